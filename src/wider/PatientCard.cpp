/*
 * Fills the patient panel's members from the registry with one query per load. The form of the
 * number decides whether the out-patient or the admission table is read. Both statements return
 * the same column names, so one block of code copies the row of either. A connection must have
 * been set first.
 */
#include "wider/PatientCard.h"

#include "platform/db/Connection.h"
#include "wider/VisitNumber.h"

bool PatientCard::LoadInfo(const QString &idNum)
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The patient card is not connected."));
    const QString number = idNum.trimmed();
    const bool visit = IsOutPatientVisit(number);
    // Constants keep the column names equal: a visit reports room 'OPD', an admission an empty
    // station. The LEFT JOIN still returns the stay when its master row is missing.
    const QString sql = visit
        ? QStringLiteral("SELECT p.IDNum, p.HospNum, ISNULL(p.Age, '') AS Age, ISNULL(p.Doctor1, '') AS Doctor, "
                         "'OPD' AS RoomID, ISNULL(p.StationID, '') AS StationID, "
                         "ISNULL(m.LastName, '') AS LastName, ISNULL(m.FirstName, '') AS FirstName, "
                         "ISNULL(m.MiddleName, '') AS MiddleName, ISNULL(m.Sex, '') AS Sex "
                         "FROM PATIENT_DATA..tbOutPatient p LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                         "WHERE p.IDNum = ?")
        : QStringLiteral("SELECT p.IDNum, p.HospNum, ISNULL(p.Age, '') AS Age, ISNULL(p.AttendingDr1, '') AS Doctor, "
                         "ISNULL(p.RoomID, '') AS RoomID, '' AS StationID, "
                         "ISNULL(m.LastName, '') AS LastName, ISNULL(m.FirstName, '') AS FirstName, "
                         "ISNULL(m.MiddleName, '') AS MiddleName, ISNULL(m.Sex, '') AS Sex "
                         "FROM PATIENT_DATA..tbPatient p LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                         "WHERE p.IDNum = ?");
    const db::Recordset rs = m_connection->query(sql, {number});
    // Nothing is assigned before this test, so a number that is not found leaves the previous
    // patient in the members; callers must look at the result.
    if (rs.eof())
        return false;
    AdmissionNumber = rs.text(QStringLiteral("IDNum"));
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    // The parts are trimmed one by one, but an empty middle name still leaves the separating space
    // at the end.
    PatientName = rs.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")).trimmed()
                  + QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName")).trimmed();
    Doctor = rs.text(QStringLiteral("Doctor"));
    StationID = rs.text(QStringLiteral("StationID"));
    Station = StationID;
    RoomNumber = rs.text(QStringLiteral("RoomID"));
    Room = RoomNumber;
    Age = rs.text(QStringLiteral("Age"));
    Sex = rs.text(QStringLiteral("Sex"));
    return true;
}
