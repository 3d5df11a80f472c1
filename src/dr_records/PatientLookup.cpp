#include "dr_records/PatientLookup.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"

namespace dr_records {

namespace {

void fillMaster(const db::Recordset &rs, PatientMasterInfo &out)
{
    out.hospitalNumber = rs.text(QStringLiteral("HospNum"));
    out.lastName = rs.text(QStringLiteral("LastName"));
    out.firstName = rs.text(QStringLiteral("FirstName"));
    out.middleName = rs.text(QStringLiteral("MiddleName"));
    out.sex = rs.text(QStringLiteral("Sex"));
    out.bloodType = rs.text(QStringLiteral("BloodType"));
    out.birthDate = rs.dateTime(QStringLiteral("BirthDate")).date();
    out.houseStreet = rs.text(QStringLiteral("Address"));
    out.barangay.clear();
    out.town = rs.text(QStringLiteral("City"));
    out.province.clear();
}

const char *const kMasterColumns =
    "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BloodType, BirthDate, Address, City "
    "FROM PATIENT_DATA..tbMaster ";

void fillStay(const db::Recordset &rs, StayInfo &out)
{
    out.roomId = rs.text(QStringLiteral("RoomID"));
    out.admissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    out.dischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    out.accountNumber = rs.text(QStringLiteral("AccountNum"));
    out.company = rs.text(QStringLiteral("Company"));
}

} // namespace

bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out)
{
    db::Connection &conn = sqlconnection();
    const QString key = numberOrLastName.trimmed();
    if (key.isEmpty())
        return false;
    if (firstName.trimmed().isEmpty() && middleName.trimmed().isEmpty()) {
        db::Recordset rs = conn.query(QString::fromLatin1(kMasterColumns) + QStringLiteral("WHERE HospNum = ?"), {key});
        if (!rs.eof()) {
            fillMaster(rs, out);
            return true;
        }
    }
    db::Recordset rs = conn.query(
        QString::fromLatin1(kMasterColumns)
            + QStringLiteral("WHERE LastName = ? AND ISNULL(FirstName, '') LIKE ? AND ISNULL(MiddleName, '') LIKE ? "
                             "ORDER BY LastName, FirstName, MiddleName, HospNum"),
        {key, firstName.trimmed() + QLatin1Char('%'), middleName.trimmed() + QLatin1Char('%')});
    if (rs.eof())
        return false;
    fillMaster(rs, out);
    return true;
}

bool LookUpAdmission(const QString &idNum, StayInfo &out)
{
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT p.RoomID, p.AdmDate, p.DcrDate, p.AccountNum, c.Company "
                       "FROM PATIENT_DATA..tbPatient AS p "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany AS c ON c.CompanyID = p.AccountNum "
                       "WHERE p.IDNum = ?"),
        {idNum.trimmed()});
    if (rs.eof())
        return false;
    fillStay(rs, out);
    return true;
}

bool LookUpOutPatientVisit(const QString &idNum, const QString &hospNum, StayInfo &out)
{
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT 'OPD' AS RoomID, o.AdmDate, o.DcrDate, o.AccountNum, c.Company "
                       "FROM PATIENT_DATA..tbOutPatient AS o "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany AS c ON c.CompanyID = o.AccountNum "
                       "WHERE o.IDNum = ? AND o.HospNum = ?"),
        {idNum.trimmed(), hospNum.trimmed()});
    if (rs.eof())
        return false;
    fillStay(rs, out);
    return true;
}

} // namespace dr_records
