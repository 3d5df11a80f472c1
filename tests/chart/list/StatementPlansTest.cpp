#include "support/TestSupport.h"

#include "chart/StatementPlans.h"

// Every statement of the patient list and the chart finds its rows through an
// index: on a hospital-sized database nothing reads a whole table.
class StatementPlans : public testsupport::StationTest {};

TEST_F(StatementPlans, ListAndChartStatementsUseIndexes)
{
    const auto statements = chart::chartStatements(testsupport::scriptsFolder(), "400001", "400101");
    ASSERT_GE(statements.size(), 14);
    for (const chart::PlannedStatement &statement : statements) {
        const QStringList plan = chart::queryPlan(conn(), statement);
        EXPECT_FALSE(plan.isEmpty()) << statement.name.toStdString();
        if (qEnvironmentVariableIsSet("DR_SHOW_PLANS"))
            qInfo().noquote() << statement.name << "\n  " << plan.join("\n  ");
        EXPECT_TRUE(chart::fullScans(plan).isEmpty())
            << statement.name.toStdString() << ":\n  " << plan.join("\n  ").toStdString();
    }
}
