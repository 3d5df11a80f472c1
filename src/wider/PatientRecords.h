#pragma once

// The records the patient-search component loads: a patient, an admission,
// an out-patient visit and a room, read from the patient registry on the
// shared connection. Each load replaces what the record held; a failed load
// leaves it empty. Dates that are not recorded are "zero": an invalid
// QDateTime (isZero()).

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace registry {

inline bool isZero(const QDateTime &value) { return !value.isValid(); }

// A patient's age as the station shows it everywhere: the year of `on` less
// the year of birth (the birthday within the year is not looked at), so the
// chart, the patient list and the patient index agree. Empty without a
// birth date. The report layouts print the same age through
// reports/PatientAge.sql: a change here is a change there.
QString ageInYears(const QDate &birth, const QDate &on);
// The age an admission or visit shows: ageInYears() of the patient's birth
// date, or the age the stay recorded when the birth date is not recorded.
QString stayAge(const QDate &birth, const QString &recorded, const QDate &on);

// A coded value with its description (civil status, manner of admission,
// station, accommodation, nationality, religion).
struct Described {
    QString Code;
    QString Description;
};

struct Doctor {
    QString Code;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString CompleteName;   // "LAST, FIRST MIDDLE"; empty when no doctor
};

struct Account {
    QString AccountNumber;
    QString Company;        // empty for the patient's own account
};

struct Address {
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
    QString CompleteAddress;   // the parts that are not empty, joined by ", "
};

struct Room {
    QString RoomID;
    QString RoomClassID;
    double RoomRate = 0;
    Described Station;
    Described Accomodation;
};

struct AdmissionHistory {
    QString AdmittingDiagnosis;
    QString ChiefComplaint;
    QString AdmittingImpression;
    QString FinalDiagnosis;
    QString Procedures;
};

struct OPDHistory {
    QString ChiefComplaint;
    Described HowAdmitted;
};

struct Spouse { QString SpouseName; };
struct Father { QString FatherName; };
struct Mother { QString MotherName; };

// Base of the records: the connection they read through (not owned).
class RecordBase {
public:
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection *connection() const { return m_connection; }

protected:
    db::Connection &conn() const;   // throws db::DbError when none was given
    // The rows of `sql` for the trimmed `key`; none for an empty key.
    db::Recordset lookUp(const QString &sql, const QString &key) const;
    // Empties a record, keeping its connection.
    template <class R>
    static void reset(R &record)
    {
        db::Connection *connection = record.m_connection;
        record = R();
        record.m_connection = connection;
    }

    db::Connection *m_connection = nullptr;
};

// A patient's master record (PATIENT_DATA..tbMaster).
class PatientRecord : public RecordBase {
public:
    // True when the hospital number exists; the record then holds it.
    bool LoadPatient(const QString &hospitalNumber);
    // The statement it runs (one `?`, the hospital number).
    static QString statement();
    // Reads the held patient again.
    void Refresh();
    bool loaded() const { return !HospitalNumber.isEmpty(); }
    void clear();

    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;               // "M" male, "F" female
    QDateTime BirthDate;       // zero when not recorded
    QString Age;               // ageInYears() on the server's date of loading
    QString BloodType;
    Described CivilStatus;
    registry::Address Address;
    registry::Account Account;
    QString BirthPlace;
    Described Nationality;
    Described Religion;
    registry::Spouse Spouse;
    registry::Father Father;
    registry::Mother Mother;
};

// What an admission and an out-patient visit have in common.
class StayRecord : public RecordBase {
public:
    bool loaded() const { return !IDNumber.isEmpty(); }

    QString IDNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;   // zero while not discharged
    QDateTime BillingDate;     // zero while not billed
    QString Age;               // the patient's ageInYears(); the stay's own column without a birth date
    registry::Account Account;
    PatientRecord Patient;

protected:
    // The common columns IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age,
    // BirthDate (the patient's), AccountNum and Company of the first row.
    void readStay(const db::Recordset &rs);
};

// An admission (PATIENT_DATA..tbPatient with its room, history and doctors).
class AdmissionRecord : public StayRecord {
public:
    // True when the admission exists; loads it and its patient.
    bool load(const QString &idNum);
    // The statement it runs (one `?`, the admission number).
    static QString statement();
    void Refresh();
    void clear();

    // Discharges the admission `idNum` at `dischargeDateTime` with its result
    // and disposition codes, by `userCode`. Only an admission not yet
    // discharged and still in `roomID` is discharged (the list it was chosen
    // from may be older than a transfer); false changes nothing. The
    // attending doctor is the one the admission names. Writes on the
    // shared connection, inside the caller's transaction when one is open.
    bool DischargePatient(const QString &idNum, const QDateTime &dischargeDateTime, const QString &resultCode,
                          const QString &dispositionCode, const QString &userCode, const QString &roomID,
                          const QString &attendingDoctorCode);

    registry::Room Room;
    Doctor AttendingDoctor1;
    Doctor AttendingDoctor2;
    Doctor AdmittingDoctor;
    AdmissionHistory History;
    Described HowAdmitted;

    // Cash-basis approvals: true when the department may charge the account.
    bool OkeyLab = true, OkeyXray = true, OkeyUltra = true, OkeyCT = true, OkeyPT = true, OkeyHS = true,
         OkeyRTS = true, OkeyNU = true, OkeyAU = true, OkeyPH = true, OkeyCS = true;
};

// An out-patient visit (PATIENT_DATA..tbOutPatient); its number ends in "B".
class OutPatientVisit : public StayRecord {
public:
    // True when the visit exists for that hospital number (an empty hospital
    // number accepts the visit's own); loads the visit, not its patient
    // (Patient.LoadPatient does).
    bool OpenOutPatient(const QString &idNum, const QString &hospitalNumber);
    // The statement it runs (one `?`, the visit number).
    static QString statement();
    void Refresh();
    void clear();

    QString RateType;
    QString StationID;
    Doctor Doctor1;
    Doctor Doctor2;
    Doctor Doctor3;
    registry::OPDHistory OPDHistory;
};

// A room with its station and accommodation (BUILD_FILE..tbCoRoom).
class RoomRecord : public RecordBase {
public:
    bool load(const QString &roomID);
    void clear();

    QString RoomID;
    QString RoomClassID;
    double RoomRate = 0;
    Described Station;
    Described Accomodation;
};

// The account a stay is charged to: the trimmed account number, or the
// trimmed hospital number when the stay has none (the patient's own account).
QString chargedAccountNumber(const Account &account, const QString &hospitalNumber);
// Who pays: "PERSONAL" when the charged account is the patient's own, else
// the account's company.
QString guarantorOf(const Account &account, const QString &hospitalNumber);

// "LAST, FIRST MIDDLE" of a name's parts (right-trimmed), as the station writes names.
QString completeName(const QString &last, const QString &first, const QString &middle);

// The description of a civil-status code ("S" SINGLE, "M" MARRIED, ...); other texts as stored.
QString civilStatusDescription(const QString &code);

} // namespace registry
