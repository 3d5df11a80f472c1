// The printed operating chart lists the team without stray separators where
// a name is missing.

#include "support/dr_records/OperatingChartFixtures.h"

#include "services/Reports.h"

namespace {

using OperatingChartPrint = testsupport::OperatingChartTest;

TEST_F(OperatingChartPrint, MissingNamesLeaveNoStrayCommasOrSemicolons)
{
    const QString text = ReportText(QStringLiteral("\\Reports\\OperationProcedure.RPT"), {"600014", 7001});
    EXPECT_TRUE(text.contains(QStringLiteral("Scrub Nurses: TOLENTINO, IRENE ")))
        << "one scrub nurse, no others:\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Circulating Nurses: RAMIREZ, JOAN; STUDENT NURSE DELA PAZ")));
    for (const char *stray : {"; ,", ", ;", ";;", "; ;"})
        EXPECT_FALSE(text.contains(QLatin1String(stray))) << stray << "\n" << text.toStdString();
    // A name that is not there prints nothing, not a lone comma.
    for (const QString &line : text.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.contains(QStringLiteral(": ,")) || line.trimmed().endsWith(QLatin1Char(','))) << line.toStdString();
}

} // namespace
