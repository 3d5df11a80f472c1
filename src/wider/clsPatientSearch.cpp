/*
 * Looks up patients, admissions and rooms and leaves the loaded record in a public member for the
 * caller to read. InitConnection hands one connection to these records and to the patients nested
 * in the admission and the out-patient visit, so it comes before the lookups.
 */
#include "wider/clsPatientSearch.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"

bool clsPatientSearch::InitConnection(db::Connection &connection, const QString &mtsServer)
{
    // Only the address is kept, so the connection must outlive this object's use of it.
    m_connection = &connection;
    m_mtsServer = mtsServer;
    PatientMaster.setConnection(&connection);
    Admission.setConnection(&connection);
    Admission.Patient.setConnection(&connection);
    PatientClass.clsOutPatient.setConnection(&connection);
    PatientClass.clsOutPatient.Patient.setConnection(&connection);
    Room.setConnection(&connection);
    return true;
}

bool clsPatientSearch::ValidatePatient(const QString &hospitalNumber)
{
    return PatientMaster.LoadPatient(hospitalNumber);
}

bool clsPatientSearch::ValidatePatient(QString &hospitalNumberOrLastName, QString &firstName, QString &middleName)
{
    const QString key = hospitalNumberOrLastName.trimmed();
    if (key.isEmpty())
        return false;
    // The text is tried as a hospital number first, so a match there wins over a last name that
    // begins the same way.
    if (ValidatePatient(key)) {
        hospitalNumberOrLastName = PatientMaster.HospitalNumber;
        firstName = PatientMaster.FirstName;
        middleName = PatientMaster.MiddleName;
        return true;
    }
    if (!m_connection)
        return false;
    // ISNULL keeps patients without a middle name in the search, because a LIKE test on null is
    // not true.
    db::Recordset rs = m_connection->query(
        QStringLiteral("SELECT TOP 1 HospNum FROM PATIENT_DATA..tbMaster WHERE %1 AND %2 AND %3 "
                       "ORDER BY LastName, FirstName, MiddleName, HospNum")
            .arg(db::likeCondition(QStringLiteral("LastName")), db::likeCondition(QStringLiteral("FirstName")),
                 db::likeCondition(QStringLiteral("ISNULL(MiddleName, '')"))),
        {db::likePattern(key, db::LikeMatch::Prefix), db::likePattern(firstName.trimmed(), db::LikeMatch::Prefix),
         db::likePattern(middleName.trimmed(), db::LikeMatch::Prefix)});
    // The search yields only a number; loading it through ValidatePatient fills PatientMaster just
    // as the direct path does. On failure the caller's three texts stay unchanged.
    if (rs.eof() || !ValidatePatient(rs.text(0)))
        return false;
    hospitalNumberOrLastName = PatientMaster.HospitalNumber;
    firstName = PatientMaster.FirstName;
    middleName = PatientMaster.MiddleName;
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString &idNum)
{
    return Admission.load(idNum);
}

bool clsPatientSearch::ValidateRoom(const QString &roomCode)
{
    return Room.load(roomCode);
}
