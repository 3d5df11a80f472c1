// The hospital's procedures that examination ordering calls: prices, the
// logbook append and its request numbers, the laboratory STAT list and the
// departments' direct charging.

#include "platform/db/ProcedureScript.h"
#include "platform/db/QueryPlan.h"
#include "support/StationRuns.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <QSet>


using namespace testsupport;

namespace {

// Calls the procedures directly on the demo station, without the page or sendOrders. The tests put
// requests in through append, keep the numbers it returns, and use them to find the rows that the
// charging and listing procedures then write.
class ExamOrderingStandIns : public DemoStationTest {
protected:
    // The 25 values of one examination request, as the send passes them.
    QVariantList request(const QString &dept, const QString &code, const QString &amount,
                         const QString &idNum = QStringLiteral("400101"), const QString &type = QStringLiteral("I"))
    {
        // The procedure takes its values by position, so their order must not change. Near the
        // end, "1", "2", 1 and 0 are the transplant, dialysis, morning pick-up and portable
        // values. Transplant and dialysis differ on purpose: a swap of the two would show in the
        // logbook check.
        return {QStringLiteral("400001"), idNum, type, code, amount, QStringLiteral("1"), QStringLiteral(" "),
                QStringLiteral("HEM"), QStringLiteral("03/15/2024 02:05:09 PM"), dept, QStringLiteral("D001"),
                QStringLiteral(" "), QStringLiteral("N001"), QStringLiteral("fasting"), QStringLiteral("EXAM ") + code,
                QStringLiteral("DR"), QStringLiteral("Y"), QStringLiteral("0"), QStringLiteral("WB"), QStringLiteral("1"),
                QStringLiteral("2"), 1, QStringLiteral("DR. REYES"), 0, QStringLiteral("labor")};
    }
    // Returns the request number the procedure hands back for the row it has just written, so a
    // caller need not search for it.
    QString append(const QVariantList &values)
    {
        return conn().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values).text(QStringLiteral("RequestNum"));
    }
};

TEST_F(ExamOrderingStandIns, ExamPricesFollowTheRoomClassForEveryDepartment)
{
    // One price lookup: department, room class, exam code and the amount expected. CBC appears
    // twice, at 350 for class A and 400 for "b", which shows both that the class sets the price
    // and that its letter case does not matter.
    struct Case { const char *dept, *roomClass, *code; QVariant amount; };
    const Case cases[] = {
        {"LB", "A", "CBC", 350}, {"LB", "b", "CBC", 400}, {"XR", "C", "CXR", 550}, {"US", "A", "OBUS", 1200},
        {"PT", "A", "PT01", 450}, {"CT", "B", "CT01", 5000}, {"PA", "A", "PA02", 1200}, {"AU", "A", "AU01", 800},
        {"HS", "F", "HS01", 260}, {"NU", "A", "NU01", 3000},
    };
    for (const Case &c : cases) {
        const db::Recordset rs = conn().call(QStringLiteral("STATION..Nurse_GetExamAmount"),
                                             {QString::fromLatin1(c.dept), QString::fromLatin1(c.roomClass), QString::fromLatin1(c.code)});
        ASSERT_FALSE(rs.eof()) << c.dept << ' ' << c.code;
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Amount")), c.amount.toDouble()) << c.dept << ' ' << c.code;
    }
    // Unknown code, a department priced elsewhere, and a class without a rate.
    EXPECT_TRUE(conn().call(QStringLiteral("STATION..Nurse_GetExamAmount"), {QStringLiteral("LB"), QStringLiteral("A"), QStringLiteral("NONE")}).eof());
    EXPECT_TRUE(conn().call(QStringLiteral("STATION..Nurse_GetExamAmount"), {QStringLiteral("MI"), QStringLiteral("A"), QStringLiteral("CBC")}).eof());
    // A class without a rate is answered differently from an unknown code: a row comes back, but
    // its amount is null. A caller that tests only for an empty result would take this for a
    // price.
    EXPECT_TRUE(conn().call(QStringLiteral("STATION..Nurse_GetExamAmount"), {QStringLiteral("LB"), QStringLiteral("Z"), QStringLiteral("CBC")}).isNull(QStringLiteral("Amount")));
}

TEST_F(ExamOrderingStandIns, TheLogbookAppendReturnsTheNumberItCreatedAsAPendingRequest)
{
    const QString before = scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toString();
    const QString first = append(request(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("350")));
    // The same exam again, this time without an amount. It must get its own number, and the
    // missing amount must be stored as null and not as 0.
    const QString second = append(request(QStringLiteral("LB"), QStringLiteral("CBC"), QString()));
    // The numbers are text. While they have the same length, comparing them as text gives the same
    // order as comparing their values, which the next check relies on.
    EXPECT_EQ(first.size(), 8);
    EXPECT_GT(first, before);
    EXPECT_EQ(second.toInt(), first.toInt() + 1);

    // The same item twice: each number names its own line, no read-back needed.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE RequestNum = ? AND ISNULL(RecordStatus, '') = '' "
                                   "AND IDNum = '400101' AND RevenueID = 'LB' AND ItemID = 'CBC' AND Amount = 350 AND Stat = 'Y' "
                                   "AND Specimen = 'WB' AND RequestDoctorName = 'DR. REYES' AND UserID = 'N001'"), {first}), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Amount FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"), {second}).isNull());
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseLogBook WHERE RequestNum = ? AND TransplantID = '1' AND DialysisID = '2' "
                                   "AND AMPickup = 1 AND Portable = 0 AND Reason = 'labor' AND Remarks = 'fasting'"), {first}), 1);
}

TEST_F(ExamOrderingStandIns, TwoWorkstationsNeverShareARequestNumber)
{
    // Two separate processes, W0 and W1, append 15 requests each to the same data folder, so they
    // compete for numbers as real workstations do.
    std::vector<StationCommand> commands;
    for (int i = 0; i < 2; ++i)
        commands.push_back({QStringLiteral("orders_station_process"),
                            {scriptsFolder(), database->dataFolder(), QStringLiteral("W%1").arg(i), QStringLiteral("15")}});
    // A set keeps a repeated number once. If both stations drew the same number, fewer than 30
    // would be left.
    QSet<QString> numbers;
    for (const StationRun &station : runStationsAtOnce(commands)) {
        ASSERT_TRUE(station.finished);
        ASSERT_EQ(station.exitCode, 0) << station.describe();
        ASSERT_TRUE(station.output.contains("done")) << station.describe();
        // A station prints "started", its request numbers one to a line, and "done". Everything
        // except the two marker words is taken as a number.
        for (const QString &line : QString::fromUtf8(station.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line != QLatin1String("started") && line != QLatin1String("done"))
                numbers.insert(line);
    }
    EXPECT_EQ(numbers.size(), 30);
    // The printed numbers alone would not show that the rows were stored, so the table is counted
    // too.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE IDNum = '900101'")), 30);
}

TEST_F(ExamOrderingStandIns, TheNextRequestNumberIsFoundWithoutReadingEveryRequest)
{
    // The file holds every request of the hospital's history: numbering a
    // request must not read them all. A MAX that no index holds in order is
    // shown as a SEARCH too, over every entry of whichever index it reads, so
    // the numbering must name the index of the numbers' values.
    const auto script = db::ProcedureScripts(scriptsFolder()).script(QStringLiteral("STATION..Nurse_AppendNurseLogBook"));
    const QVariantList values = request(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("350"));
    ASSERT_FALSE(script->statements.isEmpty());
    // Every statement of the procedure is checked, not just the one that numbers, each with the
    // values it would be bound to in a real call. A failure prints the plan and the statement it
    // belongs to.
    for (const db::ProcedureScript::Statement &statement : script->statements) {
        const db::plans::Check check = db::plans::check(conn(), statement.sql, db::ProcedureScript::bound(statement, values));
        EXPECT_TRUE(check.historyScans.isEmpty())
            << check.plan.join(QStringLiteral("; ")).toStdString() << "\n    in " << statement.sql.simplified().toStdString();
    }
    // The statement that numbers the request is the communication file's insert.
    const auto numbered = std::find_if(script->statements.begin(), script->statements.end(), [](const auto &statement) {
        return statement.sql.contains(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile"));
    });
    // Must stop the test here: without a match the iterator points past the last statement and may
    // not be read below.
    ASSERT_NE(numbered, script->statements.end());
    const QStringList numbering = db::plans::check(conn(), numbered->sql, db::ProcedureScript::bound(*numbered, values)).plan;
    // Exactly one step of the plan has to name this index. The absence of a scan is not proof
    // enough, as the note above explains, so the index itself is looked for.
    EXPECT_TRUE(numbering.filter(QStringLiteral(" INDEX ix_tbNurseCommunicationFile_RequestNumValue")).size() == 1)
        << numbering.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ExamOrderingStandIns, TheStatListIsKeyedBySendAndListsItsLinesInOrder)
{
    // Saves one STAT line. Specimen, user, station, time and patient are the same for all, so the
    // send's key is what tells the lines of two sends apart.
    const auto save = [&](const QString &exam, const QString &section, const QString &stat, const QString &requestNum, const QString &send) {
        conn().call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                    {exam, QStringLiteral("WB"), section, QStringLiteral("N001"), stat, QStringLiteral("DR"),
                     QStringLiteral("03/15/2024 02:05:09 PM"), QStringLiteral("400101"), requestNum, send});
    };
    save(QStringLiteral("CBC"), QStringLiteral("HEM"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("send-1"));
    save(QStringLiteral("FBS"), QStringLiteral("CHM"), QStringLiteral("N"), QStringLiteral("2"), QStringLiteral("send-1"));
    save(QStringLiteral("UA"), QStringLiteral("CM"), QStringLiteral("N"), QStringLiteral("3"), QStringLiteral("send-2"));

    // Asks for send-1 while a line of send-2 is stored for the same patient and user. Two rows,
    // CBC and then FBS, show that the key filters and that the order of saving is kept.
    db::Recordset rs = conn().call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"), {QStringLiteral("400101"), QStringLiteral("N001"), QString(), QStringLiteral("send-1")});
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("ExamID")), QStringLiteral("CBC"));
    EXPECT_EQ(rs.text(QStringLiteral("Stat")), QStringLiteral("Y"));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("SectionID")), QStringLiteral("CHM"));
    EXPECT_EQ(rs.text(QStringLiteral("RequestNum")), QStringLiteral("2"));

    conn().call(QStringLiteral("STATION..sp_Nurse_ClearStatRequest"), {QStringLiteral("send-1")});
    // One line is left, that of send-2: clearing a send must not take away the list of another one
    // that is still in progress.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurse_StatRequest")), 1);
}

TEST_F(ExamOrderingStandIns, DirectChargingBillsEachPendingRequestOnce)
{
    const QString xray = append(request(QStringLiteral("XR"), QStringLiteral("CXR"), QStringLiteral("450")));
    // The same exam for an outpatient, marked by the type "O". Its charge is expected in
    // tbBillOPDailyOut, while the inpatient's goes to tbBillDailyBill.
    const QString visit = append(request(QStringLiteral("XR"), QStringLiteral("CXR"), QStringLiteral("450"), QStringLiteral("OPD900"), QStringLiteral("O")));
    conn().call(QStringLiteral("STATION..sp_Nurse_Save_XRCharging"), {QStringLiteral("400101"), QStringLiteral("N001")});
    // The repeated call is the point of the test: a request that has been billed is no longer
    // pending, so the bill below must still hold one row for it.
    conn().call(QStringLiteral("STATION..sp_Nurse_Save_XRCharging"), {QStringLiteral("400101"), QStringLiteral("N001")});
    conn().call(QStringLiteral("STATION..sp_Nurse_Save_XRCharging"), {QStringLiteral("OPD900"), QStringLiteral("N001")});
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill WHERE RefNum = ? AND Amount = 450 AND RevenueID = 'XR'"), {xray}), 1);
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillOPDailyOut WHERE RefNum = ?"), {visit}), 1);

    // Laboratory: one reference number for the batch, read back by request number.
    const QString cbc = append(request(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("350")));
    const QString fbs = append(request(QStringLiteral("LB"), QStringLiteral("FBS"), QStringLiteral("180")));
    // With the last two values left empty, the procedure returns the patient's newest request,
    // here FBS, which was appended last.
    db::Recordset newest = conn().call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                       {QStringLiteral("400101"), QStringLiteral("N001"), QString(), QString()});
    EXPECT_EQ(newest.text(QStringLiteral("RequestNum")), fbs);
    conn().call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {QStringLiteral("400101")});
    // Asked with a request number and "X", it returns that request's row, from which the reference
    // number given by the charging can be read.
    db::Recordset charged = conn().call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                        {QStringLiteral("400101"), QStringLiteral("N001"), fbs, QStringLiteral("X")});
    const QString reference = charged.text(QStringLiteral("ReferenceNum"));
    EXPECT_TRUE(reference.startsWith(QLatin1Char('L'))) << reference.toStdString();
    // CBC and FBS were charged in one run, so both bill rows carry the reference number that was
    // read through FBS alone.
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill WHERE RevenueID = 'LB' AND RefNum = ? AND ItemID IN ('CBC', 'FBS')"), {reference}), 2);
    // Counts the whole table before a second run. With no laboratory request still pending, that
    // run must add nothing.
    const int billed = count(QStringLiteral("BILLING..tbBillDailyBill"));
    conn().call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {QStringLiteral("400101")});
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill")), billed);
}

}   // namespace
