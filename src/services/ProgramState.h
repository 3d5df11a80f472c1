#pragma once

// The program-wide values every window reads: the session, the current
// patient, the results of the validation and requesting-doctor prompts and
// the report dates. One instance each; everything runs on the UI thread.
// Hospital settings live in HospitalSettings.h, feature flags in Parameters.h.

#include <QDate>
#include <QDateTime>
#include <QString>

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
    KeyPressHelper *KeyPressHelper1 = nullptr;  // `KeyPressHelper` of the documents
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

// The chosen patient.
struct PatientContext {
    QString HospNum;
    QString IDNum;
    QString PatientType;      // "I" or "O"
    QString PatientName;
    QString RoomClass;
    QString AdmissionDate;
    QString DischargeDate;
    QString RoomID;           // room, or "OPD"
    double RoomRate = 0;
    QString Age;
    QString AccountNum;
    QString Guarantor;        // company, or "PERSONAL"
    int ListRow = 0;

    bool chosen() const { return !IDNum.isEmpty(); }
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

// Left by the report dialogs.
struct ReportDates {
    QString ReportDateFrom;         // empty when closed without a period
    QString ReportDateTo;
    int LogbookStartNumber = 0;
};

SessionContext &session();
PatientContext &patient();
UserValidationResult &validation();
RequestPrompts &requestPrompts();
ReportDates &reportDates();

// The one shared connection (`sqlconnection` of `CurrentUser`). Throws
// db::DbError when nobody is logged in.
db::Connection &sqlconnection();

// True for a visit number whose last character is "B" (an out-patient visit).
bool IsOutPatientVisit(const QString &idNum);

// Puts every program-wide value back to its state before start-up (tests).
void resetProgramState();
