/*
 * Builds the list of SQL statements that opening a patient's chart runs, asks the database for the
 * plan of one of them, and picks the full reads out of that plan. The three public functions are
 * chained by the caller: each entry of chartStatements goes to queryPlan, whose steps go to
 * fullScans. An empty result from the last means that no step scans a table. Nothing is kept
 * between calls.
 */
#include "chart/StatementPlans.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureScript.h"
#include "platform/db/QueryPlan.h"
#include "wider/PatientRecords.h"
#include "wider/clsRequest.h"

namespace chart {

namespace {

// The statements of a procedure's stand-in script, each with the arguments it binds.
QList<PlannedStatement> procedureStatements(const QString &scriptsFolder, const QString &procedure,
                                            const QVariantList &args)
{
    const auto script = db::ProcedureScripts(scriptsFolder).script(procedure);
    QList<PlannedStatement> statements;
    // A procedure gives one entry per statement of its script, all under the procedure's name, so
    // a name alone does not identify an entry.
    for (const db::ProcedureScript::Statement &statement : script->statements)
        statements << PlannedStatement{procedure, statement.sql, db::ProcedureScript::bound(statement, args)};
    return statements;
}

} // namespace

QList<PlannedStatement> chartStatements(const QString &scriptsFolder, const QString &hospNum, const QString &idNum)
{
    QList<PlannedStatement> all;
    const QString empty;
    // The same procedure is planned three times, because its arguments differ: "A", "O", and "A"
    // with "DELA" as second argument.
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Get_DR_PatientList"),
                               {QStringLiteral("A"), empty, empty, empty});
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Get_DR_PatientList"),
                               {QStringLiteral("O"), empty, empty, empty});
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Get_DR_PatientList"),
                               {QStringLiteral("A"), QStringLiteral("DELA"), empty, empty});
    // The patient load binds the hospital number, while the admission and visit loads bind idNum;
    // swapping them would still compile, as both are QString.
    all << PlannedStatement{QStringLiteral("patient"), registry::PatientRecord::statement(), {hospNum}};
    all << PlannedStatement{QStringLiteral("admission"), registry::AdmissionRecord::statement(), {idNum}};
    all << PlannedStatement{QStringLiteral("visit"), registry::OutPatientVisit::statement(), {idNum}};
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), {idNum});
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..Nurse_CheckPatientRoom"),
                               {idNum, hospNum, QStringLiteral("DR-01")});
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                               {idNum, QVariant()});
    // This argument is a fixed number, so these entries are the same for every patient.
    all << procedureStatements(scriptsFolder, QStringLiteral("STATION..sp_Nurse_Check_Request"),
                               {QStringLiteral("900000001")});
    for (const char *type : {clsRequest::Processed, clsRequest::Pending, clsRequest::WithResults, clsRequest::VitalSigns})
        all << PlannedStatement{QStringLiteral("requests %1").arg(QLatin1String(type)),
                                clsRequest::statement(QLatin1String(type)), {idNum}};
    return all;
}

QStringList queryPlan(db::Connection &connection, const PlannedStatement &statement)
{
    return db::plans::check(connection, statement.sql, statement.params).plan;
}

QStringList fullScans(const QStringList &plan)
{
    // "SCAN t" (with or without an index) reads every row of t; only a
    // constant row is no table read.
    QStringList scans;
    for (const QString &step : plan) {
        // Both tests are anchored at the start of the step and case-sensitive. "SCAN p USING INDEX
        // x" is kept, while "SEARCH p USING INDEX x" and "SCAN CONSTANT ROW" are passed over.
        if (step.startsWith(QLatin1String("SCAN ")) && !step.startsWith(QLatin1String("SCAN CONSTANT ROW")))
            scans << step;
    }
    return scans;
}

} // namespace chart
