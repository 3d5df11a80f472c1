#pragma once

// The pages of the patient chart (frmFinal) and how other subsystems supply
// them. The chart builds every slot at load: a registered factory makes the
// page, otherwise an empty placeholder page stands in. See docs/chart.md.

#include <QWidget>

#include <functional>

class frmFinal;

// The chart's page slots: the eight tabs of the main tab strip, the nine
// result tabs inside "&View  Results" and the station-report list on the
// request-status tab.
enum class ChartSlot {
    SendRequests = 0,        // tab 0 "&Send Requests": order grid and department lists
    RequestStatus = 1,       // tab 1 "Nurses Activity Request" (built by the chart itself)
    Results = 2,             // tab 2 "&View  Results": holds the result tab strip tabSSTab2
    VitalSigns = 3,          // tab 3 "Vita&L Signs"
    NurseNotes = 4,          // tab 4 "&Nurses Notes"
    Profile = 5,             // tab 5 "Patient Pro&File"
    ClinicalSummary = 6,     // tab 6 "&Clinical Summary"
    ScheduleOperation = 7,   // tab 7 "Schedule Operation"
    ResultXray = 8,          // result tabs 0 to 8 of tabSSTab2
    ResultUltrasound,
    ResultCT,
    ResultLaboratory,
    ResultHeart,
    ResultRehabilitation,
    ResultNuclear,
    ResultPulmonary,
    ResultNeurology,
    StationReports,          // the station-report list on tab 1
    Count
};

constexpr int chartSlotCount = int(ChartSlot::Count);
constexpr ChartSlot resultSlot(int resultTab) { return ChartSlot(int(ChartSlot::ResultXray) + resultTab); }

// One page of the chart. Subclass it, build the page's controls in the
// constructor and override the calls the chart makes at its moments.
class ChartPage : public QWidget {
    Q_OBJECT
public:
    ChartPage(frmFinal &chart, ChartSlot slot);

    frmFinal &chart() const { return m_chart; }
    ChartSlot slot() const { return m_slot; }
    // True for the empty stand-in of a slot nobody has supplied yet.
    virtual bool isPlaceholder() const { return false; }

    // The chart is loading (its Form_Load, before the patient is loaded):
    // prepare lists and catalogues.
    virtual void Form_Initialize() {}
    // The tab's loader, run by the chart when the tab is selected (after its
    // rights check and reload flag), e.g. Get_VitalSigns.
    virtual void loadPage() {}
    // The chart has loaded (or reloaded, F5) its patient into the header.
    // The send-requests page is told last.
    virtual void patientLoaded() {}
    // The chart is closing.
    virtual void chartUnloading() {}

private:
    frmFinal &m_chart;
    ChartSlot m_slot;
};

// The stand-in page of an unsupplied slot.
class PlaceholderPage : public ChartPage {
    Q_OBJECT
public:
    PlaceholderPage(frmFinal &chart, ChartSlot slot);
    bool isPlaceholder() const override { return true; }
};

using ChartPageFactory = std::function<ChartPage *(frmFinal &chart)>;
// What an action button or function key of the chart runs.
using ChartAction = std::function<void(frmFinal &chart)>;
