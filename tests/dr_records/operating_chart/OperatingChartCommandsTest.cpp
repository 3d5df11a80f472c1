// The chart's print and reset: what the report shows, the log rows, the
// reset's validation, right and statement.

#include "support/Dialogs.h"
#include "support/dr_records/OperatingChartFixtures.h"

#include "platform/report/ReportViewer.h"
#include "services/Reports.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>


using testsupport::OperatingChartTest;

namespace {

// Runs `print` and returns the text of the modal preview it opens.
QString previewOf(const std::function<void()> &print)
{
    // The text stays empty if the modal that opens is not the report preview, so a caller's check
    // for expected words then fails.
    QString text;
    // The step is set up before print() runs, because a modal window holds print() until it is
    // closed. The close stands outside the type check so that an unexpected window is closed too
    // and the test does not hang.
    testsupport::onNextModal([&](QWidget *w) {
        if (auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(w))
            text = sheet->CRViewer1->report()->toText();
        w->close();
    });
    print();
    return text;
}

const QString kResetQuestion = QStringLiteral("Are you sure want to reset saved information for this operation?");

} // namespace

// The form scrolls on a short screen; its commands stay beside it, whole
// and in sight, when the nurse scrolls down to the circulating nurses, the
// OR room and the remarks, and Save works from there.
TEST_F(OperatingChartTest, TheCommandsStayInSightWhenTheFormScrollsToItsEnd)
{
    // A height of 420 is meant to be too short for the form; the check on the scroll bar's maximum
    // below proves it, as without scrolling the rest would show nothing.
    auto w = openStored();
    w->resize(1000, 420);
    w->show();
    auto *form = w->findChild<QScrollArea *>(QStringLiteral("scrChart"));
    ASSERT_NE(form, nullptr);
    QScrollBar *bar = form->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the form fits: nothing scrolls";
    bar->setValue(bar->maximum());
    // The scrolling has to take effect before visible regions are read.
    QApplication::processEvents();
    // The visible region leaves out what the scroll area clips, so it is empty for a box scrolled
    // out of view even though isVisible() stays true.
    EXPECT_FALSE(w->txtRemarks->visibleRegion().isEmpty()) << "scrolled down to the remarks";
    EXPECT_FALSE(w->txtCNurse[0]->visibleRegion().isEmpty()) << "scrolled down to the circulating nurses";
    // Print, Save, Reset and Close: the option buttons are indexed 2, 0 and 1, with Reset
    // separate.
    for (QPushButton *command : {w->cmdOption[2], w->cmdOption[0], w->cmdReset, w->cmdOption[1]}) {
        EXPECT_TRUE(command->isVisible()) << command->text().toStdString();
        // The two rectangles are equal when no edge of the button is clipped; a button cut by a
        // few pixels gives a smaller visible region and fails.
        EXPECT_EQ(command->visibleRegion().boundingRect(), command->rect())
            << command->text().toStdString() << " is cut or out of sight";
        // The button's corner is translated into the window's coordinates, so its whole area can
        // be compared with the window's.
        EXPECT_TRUE(w->rect().contains(QRect(command->mapTo(w.get(), QPoint(0, 0)), command->size())))
            << command->text().toStdString();
    }
    QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
    EXPECT_EQ(prompts->last(), QStringLiteral("Details of operation saved."));
}

TEST_F(OperatingChartTest, PrintingShowsTheStoredChartAndLogsIt)
{
    auto w = openStored();
    // The edit stays in the box without a save. The preview must show the stored remark about 450
    // mL and not this text, which proves that the report reads the database and not the window.
    w->txtRemarks->setPlainText(QStringLiteral("an edit not yet saved"));
    const QString text = previewOf([&] { w->cmdOption_Click(2); });
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    for (const char *expected : {"OPERATION PROCEDURE", "DIMAANO, GRACE", "600014", "DR OPERATING ROOM", "DR001 NORMAL SPONTANEOUS DELIVERY",
                                 "Minor", "59409", "VAGINAL DELIVERY ONLY", "BAUTISTA, LIZA", "FERNANDEZ, GRACE",
                                 "LOCAL ANESTHESIA", "09:00 AM", "09:45 AM", "12/11/2026", "TOLENTINO, IRENE",
                                 "Blood loss about 450 mL", "DICHORIONIC DIAMNIOTIC TWINS"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("an edit not yet saved")));

    db::Recordset log = conn().query(QStringLiteral("SELECT * FROM STATION..tbStationLogs WHERE Remarks = 'PRINT CLINICAL OPERATION' "
                                                    "AND Idnum = '600014'"));
    // Exactly one row: a single print must not be logged twice.
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text("UserID"), QStringLiteral("N001"));
    EXPECT_EQ(log.text("StationID"), QStringLiteral("OR"));

    // The layout renders on its own with the two values.
    const QString rendered = ReportText(QStringLiteral("\\Reports\\OperationProcedure.RPT"), {"600014", 7001});
    // The same layout is rendered without any window, from the patient's number and the operating
    // number 7001 alone.
    EXPECT_TRUE(rendered.contains(QStringLiteral("RAMOS, TERESA"))) << rendered.toStdString();
    EXPECT_TRUE(rendered.contains(QStringLiteral("ST. BRIGID GENERAL HOSPITAL")));
}

TEST_F(OperatingChartTest, PrintingNeedsASavedChart)
{
    auto w = openNew();
    // 600011 has no chart yet, so printing must stop at the message, before a preview opens or a
    // log row is written.
    w->cmdOption_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, no clinical operation record.")});
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks = 'PRINT CLINICAL OPERATION' AND Idnum = '600011'")), 0);

    // Once saved it prints without reopening; Reset stays hidden until the next opening.
    fillValid(*w);
    // The save must leave the open window knowing its new chart's number, or the print below would
    // be refused as the first one was.
    ASSERT_TRUE(w->SaveOperationChart());
    prompts->clear();
    const QString text = previewOf([&] { w->cmdOption_Click(2); });
    EXPECT_TRUE(text.contains(QStringLiteral("ALPHA, BETA C"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OR 1")));
    EXPECT_TRUE(w->cmdReset->isHidden());
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks = 'PRINT CLINICAL OPERATION' AND Idnum = '600011'")), 1);

    // A failing report shows the error and logs nothing.
    conn().execute(QStringLiteral("ALTER TABLE STATION..tbDRChart RENAME COLUMN ORNumber TO RoomNumber"));
    prompts->clear();
    w->cmdOption_Click(2);
    // The renamed column breaks the chart's query while the log table stays writable, so a missing
    // log row means that logging was skipped, not that it failed.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department.")));
    // The count is still the 1 from the successful print above.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks = 'PRINT CLINICAL OPERATION' AND Idnum = '600011'")), 1);
}

TEST_F(OperatingChartTest, ResetNeedsTheValidatedUsersRight)
{
    // No reason is asked of a reset in this hospital.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = 0"));

    // N003 holds right 36 but not 37; the logged-in N001 holds both.
    validations->always(QStringLiteral("N003"));
    auto w = openStored();
    w->show();
    w->cmdReset_Click();
    // The order matters: the question comes first, then the validation, and then the check of the
    // right of the user who was validated.
    EXPECT_EQ(prompts->texts(), (QStringList{kResetQuestion, QStringLiteral("Sorry, you don't have access to reset clinical operations.")}));
    EXPECT_EQ(prompts->shown.first().icon, prompts::Icon::Exclamation);
    EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(charts(), 1);
    EXPECT_TRUE(w->isVisible());

    // No to the question, or no user validated: nothing happens, silently.
    prompts->clear();
    // The tally so far is kept because the refused reset above already asked for one validation.
    // No must leave it unchanged, and the next attempt must raise it by exactly one.
    const int asked = validations->asked;
    prompts->answers = {prompts::Answer::No};
    w->cmdReset_Click();
    EXPECT_EQ(validations->asked, asked);
    validations->always(QString());
    // No answer is queued for this question, and the reset goes on past it to the validation,
    // which returns no user.
    w->cmdReset_Click();
    EXPECT_EQ(validations->asked, asked + 1);
    EXPECT_EQ(prompts->texts(), (QStringList{kResetQuestion, kResetQuestion}));
    EXPECT_EQ(charts(), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE 'RESET OR CHART%'")), 0);

    // N001 resets it; no reason was asked, so none from an earlier cancellation is logged.
    prompts->clear();
    // The remark lives in shared state that outlasts a single reset. If the reset logged it
    // unasked, the row would carry another cancellation's reason, so the logged text must end
    // right after the colon and space.
    validation().ValidationRemarks = QStringLiteral("reason of an earlier cancellation");
    validations->always(QStringLiteral("N001"));
    w->cmdReset_Click();
    EXPECT_EQ(prompts->texts(), (QStringList{kResetQuestion, QStringLiteral("Information successfully reset.")}));
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks LIKE 'RESET OR CHART%'")).toString(),
              QStringLiteral("RESET OR CHART: "));

    // A new chart has no Reset and deletes nothing.
    prompts->clear();
    w = openNew();
    EXPECT_TRUE(w->cmdReset->isHidden());
    // The handler is called directly although the button is hidden. It must refuse by itself,
    // before asking the reset question.
    w->cmdReset_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, no clinical operation record.")});
}

TEST_F(OperatingChartTest, AResetOfAChartAlreadyGoneSaysSo)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = 0"));
    auto w = openStored();
    w->show();
    // Another workstation reset it meanwhile.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbDRChart WHERE OPERATINGNUM = 7001"));
    w->cmdReset_Click();
    // The question still comes first; that the chart is gone shows up only after the nurse has
    // agreed.
    EXPECT_EQ(prompts->texts(), (QStringList{kResetQuestion, QStringLiteral("DIMAANO's operating chart for DR600014A was "
                                                                            "reset meanwhile on another workstation. The "
                                                                            "window now shows it.")}));
    // This reset deleted nothing, so it may not claim a reset in the log.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE 'RESET OR CHART%'")), 0);
    EXPECT_TRUE(w->isVisible());
    // Unlike a successful reset, which closes the window, this one leaves it open without a chart:
    // the operating number goes back to 0 and Reset is hidden.
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("0"));
    EXPECT_TRUE(w->cmdReset->isHidden());
}

TEST_F(OperatingChartTest, AFailedResetLeavesTheChartAndTheLogAsTheyWere)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = 0"));
    // The reset deletes the chart, then writes its log row: each write in turn is refused.
    for (const char *trigger : {"BEFORE DELETE ON STATION.tbDRChart", "BEFORE INSERT ON STATION.tbStationLogs"}) {
        // The trigger makes SQLite abort the named write with this message. %1 takes the event and
        // table, so the first round refuses the chart's delete and the second the log's insert.
        conn().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_write %1 BEGIN SELECT RAISE(ABORT, 'Disk full.'); END")
                           .arg(QLatin1String(trigger)));
        const int logs = count(QStringLiteral("STATION..tbStationLogs"));
        auto w = openStored();
        w->show();
        prompts->clear();
        w->cmdReset_Click();
        // The trigger is dropped before the checks: a failing ASSERT leaves the test at once, and
        // the next round creates a trigger of the same name.
        conn().execute(QStringLiteral("DROP TRIGGER temp.refuse_write"));
        ASSERT_EQ(prompts->shown.size(), 2) << trigger;
        EXPECT_TRUE(prompts->last().contains(QStringLiteral("Disk full."))) << prompts->last().toStdString();
        EXPECT_FALSE(prompts->contains(QStringLiteral("Information successfully reset.")));
        // The second round tells most: the delete has already gone through when the log insert
        // fails, so the chart is still there only if both writes share one transaction that is
        // rolled back.
        EXPECT_EQ(charts(), 1) << trigger;
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), logs) << trigger;
        // A transaction left open would swallow later writes on this connection.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_TRUE(w->isVisible());
    }
}

// The reset with the real validation dialog, signed with a reason.
class OperatingChartResetTest : public OperatingChartTest {
protected:
    void SetUp() override
    {
        OperatingChartTest::SetUp();
        // The tests above script who is validated; here the dialog itself opens, so each test must
        // sign it through a modal step.
        validations->showDialog();
    }
};

TEST_F(OperatingChartResetTest, ResetDeletesTheChartAndLogsTheReason)
{
    auto w = openStored();
    w->show();
    // Starts at a value the check below rejects, so the test fails if the dialog never opens.
    int postOrCancel = -1;
    // The spaces around the reason are deliberate: the log must hold it trimmed.
    const testsupport::ModalStep sign =
        testsupport::signValidation(QStringLiteral("N010"), QStringLiteral("admin"), QStringLiteral(" Wrong posting "));
    testsupport::answerModals({[&](QWidget *modal) {
        // The dialog's mode is read before signing, while the dialog is still open.
        if (auto *dialog = qobject_cast<frmTransaction_UserValidation *>(modal))
            postOrCancel = dialog->PostOrCancel();
        sign(modal);
    }});
    w->cmdReset_Click();

    EXPECT_EQ(postOrCancel, 1);
    EXPECT_EQ(prompts->texts(), (QStringList{kResetQuestion, QStringLiteral("Information successfully reset.")}));
    EXPECT_EQ(charts(), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // After a successful reset the shared patient state keeps 7001, in contrast to the chart found
    // already gone, where it becomes 0.
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("7001"));

    db::Recordset log = conn().query(QStringLiteral("SELECT * FROM STATION..tbStationLogs WHERE Remarks LIKE 'RESET OR CHART%'"));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text("Remarks"), QStringLiteral("RESET OR CHART: Wrong posting"));
    // The row names N010, who signed the dialog, and not the logged-in N001.
    EXPECT_EQ(log.text("UserID"), QStringLiteral("N010"));
    EXPECT_EQ(log.text("Idnum"), QStringLiteral("600014"));
    EXPECT_EQ(log.text("StationID"), QStringLiteral("OR"));
}
