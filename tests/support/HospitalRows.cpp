/*
 * Writes test rows straight into the hospital's tables, one INSERT per call, with grantRights()
 * also deleting first. Values are bound by position, so each list must keep the order of the
 * columns named in its statement. No function adds the rows another one refers to: a test that
 * needs a mother behind an admission calls addMother() itself, with the same hospNum.
 */
#include "HospitalRows.h"

#include "platform/core/modEncryption.h"
#include "platform/db/Connection.h"

namespace testsupport {

namespace {

QVariant orNull(const QString &text)
{
    // A QString never assigned is null and becomes an empty QVariant, while "" is kept as an empty
    // text. A test can therefore tell a missing middle name from a blank one.
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

// Only the three name parts pass through orNull(). The other optional fields are QVariants already
// and carry their own unset state, and hospNum is bound as it stands.
void addMother(db::Connection &conn, const MotherRow &row)
{
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                "BirthDate, CivilStatus, BloodType, Address, City, AccountNum) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {row.hospNum, orNull(row.lastName), orNull(row.firstName), orNull(row.middleName), row.sex, row.birthDate, row.civilStatus,
                  row.bloodType, row.address, row.city, row.account});
}

void addAdmission(db::Connection &conn, const AdmissionRow &row)
{
    // A field added to AdmissionRow reaches the table only when its column, its question mark and
    // its value are all added here, at the same position.
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, Age, AccountNum, "
                                "BillingDate, DcrDate, AttendingDr1, AdmittingDr, HowAdmitted, PatientType, Membership, "
                                "ADMType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {row.idNum, row.hospNum, row.admitted, row.room, row.age, row.account, row.billingDate,
                  row.dischargeDate, row.attendingDoctor1, row.admittingDoctor, row.howAdmitted, row.patientType,
                  row.membership, row.admissionType});
}

// The number is written as given, without a check for the final "B". addHistory() relies on that
// letter to find the visit's history table.
void addVisit(db::Connection &conn, const VisitRow &row)
{
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, Age, AccountNum, "
                                "Doctor1, PatientType, RateType, StationID, Membership, ADMType, HowAdmitted) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {row.idNum, row.hospNum, row.admitted, row.age, row.account, row.doctor1, row.patientType,
                  row.rateType, row.station, row.membership, row.admissionType, row.howAdmitted});
}

void addHistory(db::Connection &conn, const QString &idNum, const QVariant &admittingDiagnosis,
                const QVariant &chiefComplaint)
{
    // "500101B" goes to tbOutPatientHistory, with the diagnosis in its Diagnosis column; "500101"
    // goes to tbPatientHistory, where the column is ADMDiagnosis. The comparison is
    // case-sensitive, so "500101b" would count as an admission.
    if (idNum.endsWith(QLatin1Char('B'))) {
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Diagnosis, ChiefComplaint) "
                                    "VALUES (?, ?, ?)"),
                     {idNum, admittingDiagnosis, chiefComplaint});
        return;
    }
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) "
                                "VALUES (?, ?, ?)"),
                 {idNum, admittingDiagnosis, chiefComplaint});
}

void addRoom(db::Connection &conn, const RoomRow &row)
{
    // A room given only its roomId gets rate 0 and status "A" from the defaults of RoomRow.
    conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, "
                                "Status) VALUES (?, ?, ?, ?, ?, ?)"),
                 {row.roomId, row.roomClass, row.rate, row.station, row.accommodation, row.status});
}

void addDoctor(db::Connection &conn, const QString &code, const QString &lastName, const QString &firstName,
               const QString &middleName)
{
    // The names are bound directly, without orNull(), unlike those of a mother.
    conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES (?, ?, ?, ?)"),
                 {code, lastName, firstName, middleName});
}

void addCompany(db::Connection &conn, const QString &code, const QString &name, bool hmo)
{
    conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) "
                                "VALUES (?, ?, ?, ?)"),
                 {code, name, hmo ? 1 : 0, code});
}

void addNurse(db::Connection &conn, const NurseRow &row)
{
    // The access code is stored enciphered with ValidationCipherKey, the password itself never. An
    // empty password gives NULL, which leaves the employee without a code to sign with.
    const QVariant accessCode = row.password.isEmpty()
        ? QVariant()
        : QVariant(CryptText(QStringLiteral("E"), ValidationCipherKey, row.password));
    conn.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                                "OriginalDepartment, AccessCode, Status) VALUES (?, ?, ?, ?, ?, ?, 'A')"),
                 {row.code, row.lastName, row.firstName, row.middleName, row.department, accessCode});
}

void grantRights(db::Connection &conn, const QString &employee, const QString &rights)
{
    // Removing the old row first makes a second grant replace the first: "|1|2|" followed by
    // "|10|" leaves only "|10|".
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {employee, rights});
}

} // namespace testsupport
