#pragma once

// The program-wide values every window reads: the session, the current
// patient, the results of the validation and requesting-doctor prompts and
// the report dates. One instance each; everything runs on the UI thread.
// Hospital settings live in HospitalSettings.h, feature flags in Parameters.h.

#include "wider/VisitNumber.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Connection; }
class clsCurrentUser;
class clsListDrugs;
class clsListGeneric;
class clsPatientSearch;
class clsDrug;
class Labresultviewer;
class KeyPressHelper;
class clsCodeSearch;
class ICDCodeSearch;
class clsRequest;
class clsResults;
class clsConfinementResults;
class clsConfinement;
class RVS;
class clsChargeSlip;
class clsIssuedMedicines;
class PatientCard;
class clsCF4;

struct SessionContext {
    clsCurrentUser *CurrentUser = nullptr;
    QString DepartmentCode;
    QString DepartmentName;
    QDateTime ServerDate;
    bool SessionCreated = false;
    bool AllowReportPrint = false;

    // The wider system's components, created at start-up (not owned here).
    QObject *DrugList = nullptr;              // clsListGeneric or clsListDrugs
    clsPatientSearch *PatientSearch = nullptr;
    clsDrug *DrugComponent = nullptr;
    clsListDrugs *ItemList = nullptr;
    Labresultviewer *LabResultViewer = nullptr;
    KeyPressHelper *KeyPressHelper1 = nullptr;  // the first input helper (`KeyPressHelper`)
    clsCodeSearch *CodeSearch = nullptr;
    KeyPressHelper *KeyPressHelper2 = nullptr;
    ICDCodeSearch *ICDSearch = nullptr;
    clsRequest *NurseRequests = nullptr;
    clsResults *NurseResults = nullptr;
    clsConfinementResults *NurseConfinementResults = nullptr;
    clsConfinement *NurseConfinement = nullptr;
    RVS *RVSLookup = nullptr;
    clsChargeSlip *ChargeSlipList = nullptr;
    clsIssuedMedicines *IssuedMedicines = nullptr;
    PatientCard *PatientInfo = nullptr;
    clsCF4 *CF4Entry = nullptr;
};

// The lists of the chart that load again the next time their tab is shown.
// Choosing a patient in the list sets them; the chart clears each one once
// its list has loaded.
struct ChartReloadFlags {
    bool Xray = false;
    bool Ultrasound = false;
    bool CT = false;
    bool Lab = false;
    bool Heart = false;
    bool PT = false;
    bool Nuclear = false;
    bool Pulmonary = false;
    bool ClinicalSummary = false;
    bool Neurology = false;

    void setAll(bool value)
    {
        Xray = Ultrasound = CT = Lab = Heart = PT = Nuclear = Pulmonary = ClinicalSummary = Neurology = value;
    }
};

// One patient as a window that works on her keeps her: the patient a chart
// was opened for (ChartContext::chartPatient()), handed to every window the
// chart opens and kept there, so that choosing another row or category in
// the patient list meanwhile changes nothing of that work. It is also the
// shape of the program's chosen patient (PatientContext).
struct ChartPatient {
    QString HospNum;          // CurrentHospNum
    QString IDNum;            // CurrentIDNum: admission, or out-patient visit ending in "B"
    QString PatientType;      // "I" or "O"; empty while a chosen row's stay was not found
    QString PatientName;      // "LAST, FIRST MIDDLE"
    QString RoomClass;        // the admission's room class; "A" (or "H") for a visit
    QString AdmissionDate;    // CurrentAdmissionInfo(0)
    QString DischargeDate;    // CurrentAdmissionInfo(1): empty while not discharged
    QString RoomID;           // CurrentAdmissionInfo(2): the admission's room, or "OPD"
    double RoomRate = 0;
    QString RoomRateText;     // CurrentRoomRate as the slips print it; empty for a visit
    QString Age;
    QString AccountNum;       // the stay's account, or the hospital number when it has none
    QString Guarantor;        // company, or "PERSONAL"

    // Computed when a chart (or the late-charge header) loads her.
    int DaysConfined = 0;
    QString StationName;      // CurrentStationName
    QString PatientAddress;   // CurrentPatientAddress
    QStringList Doctors;      // CurrentDoctors: first entry the attending doctor's code
    QString SlipHeaderText;   // membership text printed on slips
    QString SlipAccountText;  // admission-type text printed on slips

    bool inPatient() const { return PatientType == QLatin1String("I"); }
    bool chosen() const { return !IDNum.isEmpty(); }
    // The room class exams are priced for: the admission's, "A" for a visit.
    QString examRoomClass() const { return inPatient() ? RoomClass : QStringLiteral("A"); }
    // CurrentAdmissionInfo(i), i = 0..2.
    QString AdmissionInfo(int index) const
    {
        return index == 0 ? AdmissionDate : index == 1 ? DischargeDate : index == 2 ? RoomID : QString();
    }
};

// The chosen patient: the one chosen last, by a click in the patient list
// or by the late-charge search. The window that chose her writes her whole;
// the chart adds the values it computes while she is its patient, and the
// patient index lends the numbers to a record window while it is open.
struct PatientContext : ChartPatient {
    int ListRow = 0;          // CurrentPatientRow: grid row of the patient list; 0 when not chosen there
    int ListRow2 = 0;         // CurrentPatientRow2

    // The delivery record or operating chart chosen in the patient index.
    QString OperatingNum;     // CurrentOperatingNum

    ChartReloadFlags Reload;

    // True while the list's cursor stands on a row it entered without a
    // click: the numbers are that row's, the other values still those of the
    // row chosen before.
    bool NumbersOnly = false;

    // One patient throughout: both numbers given and every other value found
    // for them. What a command that prints or opens her records asks.
    bool coherent() const { return !NumbersOnly && !HospNum.trimmed().isEmpty() && !IDNum.trimmed().isEmpty(); }
};

// A window that finds a patient of its own outside the patient list (the
// late-charge search) makes her the chosen patient only while it holds her:
// the menus' ledger and request status are hers meanwhile. The station's
// patient, as the patient list chose her, is kept, and comes back whole when
// the window lets her go (a second choice keeps the same station patient).
// Should the patient list choose a mother meanwhile, she is the one chosen
// last and stays chosen.
class PatientHeldOutsideList {
public:
    PatientHeldOutsideList() = default;
    ~PatientHeldOutsideList() { letGo(); }
    PatientHeldOutsideList(const PatientHeldOutsideList &) = delete;
    PatientHeldOutsideList &operator=(const PatientHeldOutsideList &) = delete;

    // Makes `chosen` the chosen patient: she stands on no row of the list.
    void hold(const ChartPatient &chosen);
    // Gives the station's patient back (the chart's reload marks stay as
    // they are now); nothing when nothing is held.
    void letGo();

private:
    bool stillChosen() const;

    std::optional<PatientContext> m_station;
    ChartPatient m_held;
};

// Left by the validation dialogs.
struct UserValidationResult {
    QString ValidatedUserCode;   // empty when nobody was validated
    QString ValidatedUserName;
    QString ValidationRemarks;
    QString SupervisorCode;
};

// Left by the requesting-doctor and important-message prompts.
struct RequestPrompts {
    QString RequestingDoctorCode;   // "0" for a doctor typed by hand; empty when closed without OK
    QString RequestingDoctorName;
    bool SendRequestsNow = false;
};

// Left by the remarks dialog of an examination being ordered.
struct RemarksValues {
    QString ExamRemarks;
    QString ExamStatFlag = QStringLiteral("N");
    QString ProcedureReason;
    bool UsePortableMachine = false;
    bool AMPickUp = false;
    bool RemarksCancelled = false;
};

// Left by the report dialogs.
struct ReportDates {
    QString ReportDateFrom;         // empty when closed without a period
    QString ReportDateTo;
    int LogbookStartNumber = 0;
};

SessionContext &session();
PatientContext &patient();
UserValidationResult &validation();
RemarksValues &remarksValues();
RequestPrompts &requestPrompts();
ReportDates &reportDates();

// The one shared connection (`sqlconnection` of `CurrentUser`). Throws
// db::DbError when nobody is logged in.
db::Connection &sqlconnection();

// The wider system's components that work cannot go on without. Each throws
// db::DbError naming the component when it was never created, so the command
// refuses with that message before it writes anything.
clsDrug &drugComponent();
clsCodeSearch &codeSearch();

// The chosen patient (patient()) as one value: what the windows that have no
// chart of their own work on.
ChartPatient chosenPatient();
// A stay a window knows only by its numbers (a chart's header it was handed):
// an in-patient unless the number is an out-patient visit's.
ChartPatient patientOfStay(const QString &idNum, const QString &hospNum = QString());

// Puts every program-wide value back to its state before start-up (tests).
void resetProgramState();
