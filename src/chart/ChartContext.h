#pragma once

// What a page, an action button or a key of the patient chart may use of the
// chart: the header's values, the patient's category, reloading, leaving, the
// progress meter, the request lists and the other pages (the send-requests
// page holds the order grid). The chart (frmFinal) implements it; a page
// never receives the chart window itself. See docs/chart.md.

#include "services/ProgramState.h"

#include <QList>
#include <QString>

#include <utility>

class ChartPage;
class QLineEdit;
class QProgressBar;
namespace ui { class FlexGrid; class TypedEntries; }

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

// The header's values by the names of the boxes that show them: the numbers
// the patient list wrote and her record as the chart loaded it. The boxes
// only show them (they take no keys), so whatever reads the header (a
// document, a message, a save's check) reads her record, never a box.
struct ChartHeader {
    QString txtPatient;
    QString txtDoctor1;          // admitting doctor (a visit: doctor 1)
    QString txtDoctor2;          // attending doctors
    QString txtDoctor3;
    QString txtId;               // admission number, or a visit number ending in "B"
    QString txtPno;              // hospital number
    QString txtDateAdmitted;     // "MM/dd/yyyy hh:mm:ss AP" (a visit: the date)
    QString txtDateDischarged;
    QString txtDob;
    QString txtRoom;
    QString txtAge;
    QString txtSex;
    QString txtBloodType;
    QString txtStatus;
    QString txtAdiet;            // the current diet
    QString txtDiagnosis;
    QString txtPxAccount;        // the guarantor
    QString txtADMDiagnosis;     // the admission texts the profile page shows
    QString txtChiefComplaints;
    QString txtImpression;
    QString txtMannerOfAdmission;

    // The sixteen boxes that the charge and assessment windows copy into
    // boxes of the same names, in the order they are copied: (name, text).
    QList<std::pair<QString, QString>> copiedBoxes() const;
    // The Exit buttons of the notes and profile pages do nothing while the
    // name starts with a blank (an empty name does not).
    bool nameStartsWithBlank() const;
    // How a message names the mother: her last name ("" while the header
    // shows no name).
    QString lastName() const;
    // The header shows her stay without a discharge date: a save that
    // counts on that checks she is still admitted.
    bool readAsAdmitted() const { return txtDateDischarged.trimmed().isEmpty(); }
};

class ChartContext {
public:
    virtual ~ChartContext() = default;

    // Her header as loaded (ChartHeader): never read back from a box.
    virtual ChartHeader header() const = 0;
    // The patient this chart was opened for: her type, room class, room,
    // visit, account and the values the chart computed as it loaded her.
    // Whatever the chart does, and every window it opens, works on this
    // patient, never on the patient list's chosen patient (patient()), which
    // moves with the list's cursor and category. A window opened from the
    // chart is handed it and keeps it.
    virtual ChartPatient chartPatient() const = 0;
    // True when the chart was loaded for an in-patient (the patient list
    // showed in-patients); its buttons and pages follow that category.
    virtual bool inPatientChart() const = 0;

    // Loads the chart's patient again: the header, the request lists and
    // every page's patientLoaded(), keeping what the nurse typed on the
    // pages (F5 asks first, and may drop it).
    virtual void reloadPatient() = 0;
    // "&Back to Patient List": the chart's own leaving, with its question.
    virtual void exitChart() = 0;
    // Reloads the request-status lists (Get_CanPenProc).
    virtual void reloadRequestLists() = 0;

    // The request lists mshflexProcessed(index): 0 processed, 1 pending,
    // 2 with results, 3 the vital signs (placed on the vital-signs page).
    // Null where there is none (a page on its own).
    virtual ui::FlexGrid *requestList(int index) const = 0;
    // The chart's progress meter; null where there is none.
    virtual QProgressBar *progressMeter() const = 0;

    // The header's admitting-diagnosis and chief-complaint boxes, which the
    // profile page shows in its layout; null where there are none.
    struct AdmittingBoxes {
        QLineEdit *txtADMDiagnosis = nullptr;
        QLineEdit *txtChiefComplaints = nullptr;
    };
    virtual AdmittingBoxes admittingBoxes() const = 0;

    // Write what a window changed into the header: the diet (txtAdiet); the
    // admitting diagnosis (txtADMDiagnosis and txtDiagnosis) and the chief
    // complaints.
    virtual void showDiet(const QString &diet) = 0;
    virtual void showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints) = 0;

    // Enables or disables the action button cmdNextPatient(index), 1 to 9.
    virtual void setActionEnabled(int index, bool enabled) = 0;
    // Shows or hides the action button cmdNextPatient(index), 1 to 9.
    virtual void setActionShown(int, bool) {}
    // Closes the chart without asking "Do you want to close the current
    // window?" (e.g. its patient has moved to another station's room).
    // Typed entries not yet saved are still asked about: false when the
    // nurse keeps them and the chart stays open.
    virtual bool closeChart() { return false; }

    // The account number of the shown patient: the admission's (the patient
    // master's once loaded) or the visit's; "" where there is none.
    virtual QString accountNumber() const { return QString(); }
    // The chart's room check (CheckPatientRoom): true, after telling the
    // nurse, when the admission is now in another room than the header's;
    // `kept`, what the move drops of her work, is listed under the message
    // and put on the clipboard (ui::keepWithinReach).
    virtual bool patientMovedRoom(const ui::TypedEntries &kept) { (void)kept; return false; }
    // Brings the page of a main tab forward (e.g. the send-requests tab).
    virtual void showPage(ChartSlot) {}

    // Another page of the chart (e.g. the send-requests page and its order
    // grid); null where there is none. While the chart is being built a
    // page's constructor may not see the pages after it: use them from
    // Form_Initialize() on.
    virtual ChartPage *page(ChartSlot slot) const = 0;
    template <class P> P *pageAs(ChartSlot slot) const { return dynamic_cast<P *>(page(slot)); }
};
