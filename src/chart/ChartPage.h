#pragma once

// A page of the patient chart. Subclass it, build the page's controls in the
// constructor and override the calls the chart makes at its moments; supply
// it through ChartExtensions. See docs/chart.md.

#include "chart/ChartContext.h"
#include "platform/ui/EntryParts.h"

#include <QWidget>

class ChartPage : public QWidget, public ui::EntryPart {
    Q_OBJECT
public:
    ChartPage(ChartContext &chart, ChartSlot slot, QWidget *parent = nullptr);

    ChartContext &chart() const { return m_chart; }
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
    // The chart window became the active window (its Form_Activate).
    virtual void chartActivated() {}
    // The chart is closing.
    virtual void chartUnloading() {}
    // Whether the page holds entries the user typed, ticked or chose and
    // has not saved (a note being written, an order not sent): the chart
    // asks before it drops them, on leaving and before another patient.
    bool hasUnsavedEntries() const override { return false; }
    // Whether loadPage() now would drop such entries: the chart asks before
    // it reloads the page. Every unsaved entry unless the page keeps some.
    virtual bool loadDropsEntries() const { return hasUnsavedEntries(); }
    // Every command that loads the page anew (a tab chosen again, its
    // Refresh) asks here first: when the load would drop typed entries,
    // "... Discard them?" once; false (No) keeps the page as it stands.
    bool mayReload() const;
    // The nurse came back to the chart (it became the active window again):
    // read again what the page shows of records other workstations write (a
    // list of notes, of vital signs), keeping what the nurse typed or chose.
    virtual void readAgain() {}
    // The chart turns to another patient (the nurse agreed to drop what was
    // typed): empty every entry, choice and list of the patient shown, so
    // nothing of hers is shown, saved, sent or printed for the next one.
    // The next patient's loaders fill the page again.
    void emptyForAnother() override {}

private:
    ChartContext &m_chart;
    ChartSlot m_slot;
};

// The stand-in page of an unsupplied slot.
class PlaceholderPage : public ChartPage {
    Q_OBJECT
public:
    PlaceholderPage(ChartContext &chart, ChartSlot slot);
    bool isPlaceholder() const override { return true; }
};
