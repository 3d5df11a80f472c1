#include "support/TestSupport.h"

#include "chart/StatementPlans.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureScript.h"
#include "shell/Alerts.h"

#include <QDirIterator>

namespace {

const QString ResultsQueue = QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint");

class StandIns : public testsupport::DemoStationTest {};

// The demo station's one request with released laboratory lines and a result
// date waits; the other station's processed request has no result yet.
TEST_F(StandIns, VerifiedResultsOfTheStationWaitForPrinting)
{
    const db::Recordset rs = conn().call(ResultsQueue, {QStringLiteral("DR")});
    ASSERT_EQ(rs.rowCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 6);
    EXPECT_EQ(rs.text(0), QStringLiteral("TABANAS, EVANGELINE CORTES"));
    EXPECT_EQ(rs.text(1), QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_TRUE(rs.dateTime(2).isValid());
    EXPECT_EQ(rs.text(4), QStringLiteral("80000001"));
    EXPECT_EQ(rs.text(5), QStringLiteral("800102"));
    EXPECT_TRUE(shell::HasVerifiedResults(conn(), QStringLiteral("DR")));
    EXPECT_FALSE(shell::HasVerifiedResults(conn(), QStringLiteral("MIC")));

    // Without released lines a result date alone is no verified result.
    conn().execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResult WHERE RequestNum = ?"), {QStringLiteral("80000001")});
    EXPECT_FALSE(shell::HasVerifiedResults(conn(), QStringLiteral("DR")));
}

// The alert polls it every few seconds: it reads no whole table.
TEST_F(StandIns, TheResultsPollGoesByIndex)
{
    const auto script = db::ProcedureScripts(testsupport::scriptsFolder()).script(ResultsQueue);
    for (const db::ProcedureScript::Statement &statement : script->statements) {
        const QStringList plan = chart::queryPlan(
            conn(), {ResultsQueue, statement.sql, db::ProcedureScript::bound(statement, {QStringLiteral("DR")})});
        EXPECT_TRUE(chart::fullScans(plan).isEmpty()) << plan.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The embedded rewrite takes every statement of every stand-in, also those
// of procedures no test calls.
TEST(StandInScripts, EveryStatementTranslatesForTheEmbeddedDatabase)
{
    int statements = 0;
    QDirIterator it(QDir(testsupport::scriptsFolder()).filePath(QStringLiteral("procedures")), {QStringLiteral("*.sql")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        try {
            for (const db::ProcedureScript::Statement &statement : db::ProcedureScript::read(file).statements) {
                db::dialect::translateToSqlite(statement.sql);
                ++statements;
            }
        } catch (const db::DbError &e) {
            ADD_FAILURE() << file.toStdString() << ": " << e.message().toStdString();
        }
    }
    EXPECT_GT(statements, 60);
}

} // namespace
