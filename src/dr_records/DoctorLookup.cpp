#include "dr_records/DoctorLookup.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"

namespace dr_records {

namespace {

bool firstDoctor(const db::Recordset &rs, DoctorInfo &out)
{
    if (rs.eof())
        return false;
    out.code = rs.text(QStringLiteral("DoctorID"));
    out.lastName = rs.text(QStringLiteral("LastName"));
    out.firstName = rs.text(QStringLiteral("FirstName"));
    return true;
}

} // namespace

bool FindDoctor(const QString &code, DoctorInfo &out)
{
    return firstDoctor(sqlconnection().query(QStringLiteral("SELECT DoctorID, LastName, FirstName "
                                                            "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                                             {code.trimmed()}),
                       out);
}

bool SearchDoctor(const QString &text, DoctorInfo &out)
{
    if (FindDoctor(text, out))
        return true;
    return firstDoctor(sqlconnection().query(QStringLiteral("SELECT DoctorID, LastName, FirstName "
                                                            "FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE ? "
                                                            "ORDER BY LastName, FirstName"),
                                             {text.trimmed() + QLatin1Char('%')}),
                       out);
}

} // namespace dr_records
