// The age a document prints (the layouts' shared reports/PatientAge.sql) is
// the age the chart, the patient index and the slips show
// (registry::stayAge): taken on the server's day from the birth date, the
// age the stay recorded only without one.

#include "platform/report/Report.h"

#include "support/HospitalRows.h"
#include "support/TestSupport.h"
#include "wider/PatientRecords.h"

using namespace report;

namespace {

class DocumentAge : public testsupport::StationTest {};

// A stay's age as a document prints it.
const char *const ageLayout = R"({
  "parameters": [{"name": "IDNum"}],
  "sources": {"stay": {"sql": [
      "SELECT {PatientAge} AS Age FROM PATIENT_DATA..tbPatient AS p",
      "  LEFT JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum WHERE p.IDNum = @IDNum"],
    "include": {"PatientAge": {"BirthDate": "m.BirthDate", "RecordedAge": "p.Age"}}}},
  "body": [{"text": "Age=[{stay.Age}]"}]
})";

TEST_F(DocumentAge, IsTheChartsAgeOnTheDayPrinted)
{
    struct Case {
        const char *what;
        QVariant birth;      // as stored (text: the forms the hospital's rows hold)
        QVariant recorded;   // the stay's own age
        QDate printed;
    };
    const QDate december(2026, 12, 14);
    const std::vector<Case> cases = {
        {"birthday earlier in the year", QDateTime(QDate(1996, 4, 12), QTime(0, 0)), QStringLiteral("29"), december},
        {"birthday later in the year", QDateTime(QDate(1985, 12, 24), QTime(0, 0)), QStringLiteral("39"), december},
        {"birthday on the day", QDateTime(QDate(1990, 12, 14), QTime(0, 0)), QStringLiteral("35"), december},
        {"born last 31 December, printed on 1 January", QDateTime(QDate(2025, 12, 31), QTime(23, 30)), QStringLiteral("0"),
         QDate(2027, 1, 1)},
        {"born on 29 February", QDateTime(QDate(2000, 2, 29), QTime(0, 0)), QStringLiteral("25"), QDate(2026, 2, 28)},
        {"a birth date stored without its time", QStringLiteral("1993-08-21"), QStringLiteral("31"), december},
        {"no birth date: the recorded age", QVariant(), QStringLiteral(" 29 "), december},
        {"no birth date, no recorded age", QVariant(), QVariant(), december},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        const QString hospNum = QStringLiteral("97000%1").arg(i);
        const QString idNum = QStringLiteral("97010%1").arg(i);
        testsupport::addMother(conn(), {.hospNum = hospNum, .lastName = QStringLiteral("AGE"), .birthDate = c.birth});
        testsupport::addAdmission(conn(), {.idNum = idNum, .hospNum = hospNum,
                                           .admitted = QDateTime(c.printed.addDays(-2), QTime(8, 0)), .age = c.recorded});
        conn().setFixedServerTime(QDateTime(c.printed, QTime(23, 59, 30)));

        auto r = std::make_shared<Report>(parseLayout(QByteArray(ageLayout), QStringLiteral("AgeTest.json")));
        r->setConnection(&conn());
        r->setParameterValues({idNum});
        const QDate birth = c.birth.typeId() == QMetaType::QString ? QDate::fromString(c.birth.toString(), Qt::ISODate)
                                                                   : c.birth.toDateTime().date();
        const QString expected = registry::stayAge(birth, c.recorded.toString(), c.printed);
        EXPECT_TRUE(r->toText().contains(QStringLiteral("Age=[%1]").arg(expected))) << r->toText().toStdString();
    }
}

} // namespace
