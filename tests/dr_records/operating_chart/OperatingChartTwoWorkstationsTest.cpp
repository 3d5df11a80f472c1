// Two workstations on one operating chart: a save or a reset stores only
// over what its window read. Another workstation's chart saved in between
// is kept, the nurse told who saved it, and the window shows it.

#include "support/KeptEntries.h"
#include "support/dr_records/OperatingChartFixtures.h"

#include <QPushButton>

#include <functional>
#include <memory>

using testsupport::OperatingChartTest;

namespace {

// Each test opens a chart window and hangs the other workstation's SQL on the validation hook, so
// that write lands after the window has read its chart and before the window writes. The window's
// own save or reset must then be refused, and the tests compare the prompts, the stored rows and
// the boxes on screen. The save test goes on to a second save, which must succeed because the
// window has by then taken in the other chart.
class OperatingChartTwoWorkstations : public OperatingChartTest {
protected:
    void SetUp() override
    {
        OperatingChartTest::SetUp();
        // A second connection to the same database makes the foreign write visible to the window
        // only through what is stored.
        other = database->open();
    }

    std::unique_ptr<db::Connection> other;   // the other workstation
};

TEST_F(OperatingChartTwoWorkstations, AChartSavedElsewhereMeanwhileIsShownNotOverwritten)
{
    struct Case {
        const char *name;
        // A function rather than a window, so each case opens its own inside the loop and not
        // while the table is built.
        std::function<std::unique_ptr<frmChart>()> open;
        const char *meanwhile;   // the other workstation's save
        const char *message;
    };
    const std::vector<Case> cases = {
        {"a new chart", [this] { return openNew(); },
         "INSERT INTO STATION..tbDRChart (HOSPNUM, IDNUM, USERID, REFNUM, ProcedureID, Remarks, ORNumber, PHICCODE) "
         "VALUES ('600001', '600011', 'N002', 'DR600011A', 'DR001', 'theirs', 'OR 2', '59409')",
         "ALPHA's operating chart for DR600011A was saved meanwhile on another workstation by REYES. "
         "The window now shows it."},
        {"a stored chart", [this] { return openStored(); },
         "UPDATE STATION..tbDRChart SET Remarks = 'theirs', ORNumber = 'OR 2', USERID = 'N002' WHERE OPERATINGNUM = 7001",
         "DIMAANO's operating chart for DR600014A was saved meanwhile on another workstation by REYES. "
         "The window now shows it."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        auto w = c.open();
        fillValid(*w);
        w->txtRemarks->setPlainText(QStringLiteral("ours"));
        // Counted before the hook runs, so it leaves out the row that the INSERT case adds.
        const int before = charts();
        validations->whileShown = [&] { other->execute(QLatin1String(c.meanwhile)); };
        // Otherwise text left by the previous case could satisfy the clipboard check.
        testsupport::emptyClipboard();
        EXPECT_FALSE(w->SaveOperationChart());
        // The second save below validates again; a hook still set would repeat the foreign write.
        validations->whileShown = {};

        // What she entered is named under the message and on the clipboard.
        ASSERT_EQ(prompts->texts().size(), 1);
        const testsupport::RefusalShown shown = testsupport::refusalShown(prompts->last());
        EXPECT_EQ(shown.refusal, QLatin1String(c.message));
        for (const QString &typed : {QStringLiteral("Anesthesiologists, Anesthesia Type: SPINAL ANESTHESIA"),
                                    QStringLiteral("Remarks: ours")}) {
            EXPECT_TRUE(shown.entries.contains(typed)) << shown.entries.join('\n').toStdString();
            // Split into lines, so an entry must stand as a whole line and not as part of another.
            EXPECT_TRUE(testsupport::clipboardText().split('\n').contains(typed));
        }
        // From a count of 3, the INSERT case expects 4 and the UPDATE case 3; one more would mean
        // the refused save had added its own row.
        const int theirs = before + (QLatin1String(c.meanwhile).startsWith(QLatin1String("INSERT")) ? 1 : 0);
        EXPECT_EQ(charts(), theirs) << "one chart for the posting";
        EXPECT_EQ(count(QStringLiteral("STATION..tbDRChart WHERE Remarks = 'ours'")), 0);
        // The window shows their chart, as stored.
        const db::Recordset stored = chart(QStringLiteral("Remarks = 'theirs'"));
        // One match holds in the second case too, because the first ends by changing its 'theirs'
        // to 'checked'.
        ASSERT_EQ(stored.rowCount(), 1);
        // For a new chart this number exists only since the other workstation's INSERT, so the
        // window must have picked it up from the stored row.
        EXPECT_EQ(patient().OperatingNum, stored.text("OPERATINGNUM"));
        EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("theirs"));
        EXPECT_EQ(w->cboORRoom->currentText(), QStringLiteral("OR 2"));
        EXPECT_FALSE(w->cmdReset->isHidden());

        // Saved again now, it stores over their chart.
        prompts->clear();
        fillValid(*w);
        w->txtRemarks->setPlainText(QStringLiteral("checked"));
        EXPECT_TRUE(w->SaveOperationChart());
        EXPECT_EQ(charts(), theirs);
        // Looked up by the number read before this save, which proves the same row was updated and
        // passed from N002 to N001.
        const db::Recordset saved = chart(QStringLiteral("OPERATINGNUM = ?"), {stored.value("OPERATINGNUM")});
        EXPECT_EQ(saved.text("USERID"), QStringLiteral("N001"));
        EXPECT_EQ(saved.text("Remarks"), QStringLiteral("checked"));
    }
}

TEST_F(OperatingChartTwoWorkstations, AResetAfterAnotherWorkstationSavedTheChartDeletesNothing)
{
    // With this off, the confirmation and the refusal are the only prompts expected below.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = 0"));
    auto w = openStored();
    validations->whileShown = [&] {
        other->execute(QStringLiteral("UPDATE STATION..tbDRChart SET Remarks = 'theirs', USERID = 'N002' "
                                      "WHERE OPERATINGNUM = 7001"));
    };
    prompts->answers = {prompts::Answer::Yes};
    w->cmdReset_Click();
    validations->whileShown = {};

    EXPECT_EQ(prompts->texts(), (QStringList{QStringLiteral("Are you sure want to reset saved information for this operation?"),
                                             QStringLiteral("DIMAANO's operating chart for DR600014A was saved meanwhile "
                                                            "on another workstation by REYES. The window now shows it.")}));
    EXPECT_EQ(chart(QStringLiteral("OPERATINGNUM = 7001")).text("Remarks"), QStringLiteral("theirs"));
    // A refused reset must not leave a log entry for a deletion that never took place.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE 'RESET OR CHART%'")), 0);
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("theirs"));
    // The refusal must not end the dialog as if the reset had gone through.
    EXPECT_NE(w->result(), int(QDialog::Accepted));
}

} // namespace
