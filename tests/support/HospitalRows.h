#pragma once

// The rows of the hospital a test writes for itself: mothers, their
// admissions and out-patient visits, rooms, doctors and companies, nurses
// and their rights. A value left unset is written as NULL.
//
//   testsupport::addMother(conn(), {.hospNum = "500001", .lastName = "LIMBAGA", .firstName = "TERESA",
//                                   .middleName = "ABELLA"});
//   testsupport::addAdmission(conn(), {.idNum = "500101", .hospNum = "500001",
//                                      .admitted = QDateTime(QDate(2026, 3, 8), QTime(22, 10)), .room = "DR-01"});

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db { class Connection; }

namespace testsupport {

// PATIENT_DATA..tbMaster (a name part left unset is NULL too).
struct MotherRow {
    QString hospNum{};
    QString lastName{};
    QString firstName{};
    QString middleName{};
    QVariant sex = QStringLiteral("F");
    QVariant birthDate{};
    QVariant civilStatus{};
    QVariant bloodType{};
    QVariant address{};
    QVariant city{};
    QVariant account{};
};
void addMother(db::Connection &conn, const MotherRow &row);

// PATIENT_DATA..tbPatient.
struct AdmissionRow {
    QString idNum{};
    QString hospNum{};
    QDateTime admitted{};
    QVariant room{};
    QVariant age{};
    QVariant account{};
    QVariant billingDate{};
    QVariant dischargeDate{};
    QVariant attendingDoctor1{};
    QVariant admittingDoctor{};
    QVariant howAdmitted{};
    QVariant patientType{};
    QVariant membership{};
    QVariant admissionType{};
};
void addAdmission(db::Connection &conn, const AdmissionRow &row);

// PATIENT_DATA..tbOutPatient.
struct VisitRow {
    QString idNum{};   // ends in "B"
    QString hospNum{};
    QDateTime admitted{};
    QVariant age{};
    QVariant account{};
    QVariant doctor1{};
    QVariant patientType{};
    QVariant rateType{};
    QVariant station{};
    QVariant membership{};
    QVariant admissionType{};
    QVariant howAdmitted{};
};
void addVisit(db::Connection &conn, const VisitRow &row);

// The history row of an admission (PATIENT_DATA..tbPatientHistory) or of a
// visit (tbOutPatientHistory, by the "B" at the end of the number).
void addHistory(db::Connection &conn, const QString &idNum, const QVariant &admittingDiagnosis = {},
                const QVariant &chiefComplaint = {});

// BUILD_FILE..tbCoRoom.
struct RoomRow {
    QString roomId{};
    QVariant roomClass{};
    QVariant rate = 0;
    QVariant station{};
    QVariant accommodation{};
    QVariant status = QStringLiteral("A");
};
void addRoom(db::Connection &conn, const RoomRow &row);

// BUILD_FILE..tbCoDoctor.
void addDoctor(db::Connection &conn, const QString &code, const QString &lastName, const QString &firstName,
               const QString &middleName);

// BUILD_FILE..tbCoCompany: a company that pays for its patients (an HMO or not),
// its account number the same as its code.
void addCompany(db::Connection &conn, const QString &code, const QString &name, bool hmo = false);

// PASSWORD..tbPasswordMain: an active employee of `department`; with a
// password, one who can sign the validation dialog.
struct NurseRow {
    QString code{};
    QString lastName{};
    QString firstName{};
    QString middleName{};
    QString department = QStringLiteral("82");
    QString password{};
};
void addNurse(db::Connection &conn, const NurseRow &row);

// The employee's rights in STATION..tbNurseUserRights ("|1|2|10|"), replacing any.
void grantRights(db::Connection &conn, const QString &employee, const QString &rights);

} // namespace testsupport
