// The remarks dialog: specimens, priority, the required reason, and a
// cancel that answers nothing.

#include "orders/frmRemarks.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/checks/CheckValues.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orders;
using namespace testsupport;

namespace {

// Shows the remarks dialog for one exam at a time and checks the answers it leaves in two shared
// places, checkValues() and remarksValues(). The ask() helper sets the department and exam, queues
// the steps to run while the dialog is open, and returns true when it was entered and false when
// it was left with Escape. The shared values outlast a showing, and one dialog object serves every
// showing within a test, so what one showing leaves behind can be seen by the next.
class RemarksDialogTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        // Starts from default answers, so that a STAT flag or a reason given in an earlier test
        // cannot pass for this one's.
        remarksValues() = RemarksValues();
    }
    // Shows the dialog for an exam and runs `steps` on it while it is open.
    bool ask(const QString &dept, const QString &exam, std::function<void(frmRemarks &)> steps)
    {
        dialog.DeptID = dept;
        dialog.ExamID = exam;
        // The steps are captured by reference, which holds because they run inside the ask()
        // below, before this function returns.
        onNextModal([&](QWidget *) { steps(dialog); });
        return dialog.ask();
    }
    frmRemarks dialog;
};

TEST_F(RemarksDialogTest, ALaboratoryExamWithOneSpecimenIsReadyToEnter)
{
    // Starts as the opposite of what is expected, so the check after the dialog fails if the steps
    // never ran. The picture's state has to be read while the dialog is open, as a closed window's
    // children are not visible either.
    bool pictureShown = true;
    EXPECT_TRUE(ask(QStringLiteral("LB"), QStringLiteral("CBC"), [&](frmRemarks &d) {
        pictureShown = d.Picture1->isVisible();
        EXPECT_EQ(d.lblSpecimen[1]->text(), QStringLiteral("WHOLE BLOOD"));
        d.Command1->click();
    }));
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(checkValues().SpecimenCode, QStringLiteral("WB"));
    EXPECT_EQ(remarksValues().ExamStatFlag, QStringLiteral("N"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// The patient's tags go back with every exam's remarks; one another
// workstation changed since they were read is kept, not written over, the
// nurse is told, and it becomes the one the send carries.
TEST_F(RemarksDialogTest, TagsChangedMeanwhileAreNotWrittenOver)
{
    dialog.PatientID = QStringLiteral("400101");
    // These are the tags as last read, which the dialog holds against the stored ones before
    // writing them back.
    checkValues().TransplantID = QStringLiteral("0");
    checkValues().DialysisID = QStringLiteral("0");
    const auto tags = [this] {
        const db::Recordset rs = conn().query(
            QStringLiteral("SELECT TransplantID, DialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '400101'"));
        return rs.text(QStringLiteral("TransplantID")) + QLatin1Char('/') + rs.text(QStringLiteral("DialysisID"));
    };
    EXPECT_TRUE(ask(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
        // A second connection plays the other workstation. It writes after the dialog has opened
        // and before it is entered, so the stored tags 1 and 2 no longer match the 0 and 0 read
        // earlier.
        database->open()->execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '1', DialysisID = '2' WHERE IDNum = '400101'"));
        d.Command1->click();
    }));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("The patient's tags were changed to Transplant and Post-Dialysis "
                                                           "meanwhile on another workstation. The window now shows it.")});
    EXPECT_EQ(tags(), QStringLiteral("1/2"));
    EXPECT_EQ(checkValues().TransplantID, QStringLiteral("1"));
    EXPECT_EQ(checkValues().DialysisID, QStringLiteral("2"));
    EXPECT_EQ(checkValues().TransplantText, QStringLiteral("Transplant"));
    EXPECT_EQ(checkValues().DialysisText, QStringLiteral("Post-Dialysis"));

    // Unchanged since read, they are written back as ever, without a word.
    prompts->clear();
    // The values read now equal the stored ones, 1 and 2, since the showing before took them over,
    // so nothing is reported.
    EXPECT_TRUE(ask(QStringLiteral("XR"), QString(), [&](frmRemarks &d) { d.Command1->click(); }));
    EXPECT_EQ(tags(), QStringLiteral("1/2"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// A write of the tags that fails keeps the dialog open with the answers
// typed, to be entered again.
TEST_F(RemarksDialogTest, TagsThatCannotBeWrittenKeepTheDialogOpen)
{
    dialog.PatientID = QStringLiteral("400101");
    checkValues().TransplantID = QStringLiteral("0");
    checkValues().DialysisID = QStringLiteral("0");
    // A temporary trigger in SQLite belongs to the connection that made it, so it meets the
    // dialog's write because that goes over the same connection. RAISE(ABORT) makes the update
    // fail with the given text, which the prompt must pass on.
    conn().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_tags BEFORE UPDATE ON PATIENT_DATA.tbPatient2 "
                                  "BEGIN SELECT RAISE(ABORT, 'tags refused'); END"));
    bool stayedOpen = false;
    EXPECT_TRUE(ask(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
        QTest::keyClicks(d.txtRemarks, QStringLiteral("fasting"));
        d.Command1->click();
        stayedOpen = d.isVisible();
        // The remark was typed in small letters and the box holds capitals. It has to survive the
        // failed write, as the second entry sends it without retyping.
        EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral("FASTING"));
        // With the trigger gone the same update succeeds, so the second click closes the dialog
        // and adds no further prompt.
        conn().execute(QStringLiteral("DROP TRIGGER temp.refuse_tags"));
        d.Command1->click();
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains(QStringLiteral("tags refused"))) << prompts->last().toStdString();
    EXPECT_EQ(remarksValues().ExamRemarks, QStringLiteral("FASTING"));
}

TEST_F(RemarksDialogTest, SeveralSpecimensMustBeChosenFromTheList)
{
    EXPECT_TRUE(ask(QStringLiteral("LB"), QStringLiteral("FBS"), [&](frmRemarks &d) {
        EXPECT_TRUE(d.Picture1->isVisible());
        EXPECT_EQ(d.lblSpecimen[1]->text(), QString());
        // Entering without a specimen must be refused and leave the dialog open, since the choice
        // below is made in the same showing.
        d.Command1->click();
        EXPECT_EQ(prompts->last(), QStringLiteral("Please select specimen!"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(d.mshflexSpecimen->Rows(), 3);
        d.mshflexSpecimen->setRow(2);
        // Moving to the row is followed by the click handler, which takes that row as the chosen
        // specimen; here it is SER.
        d.mshflexSpecimen_Click();
        // The second option is STAT: it writes the word into the remarks and sets the priority
        // flag to Y.
        d.Option1[1]->click();
        EXPECT_EQ(d.txtRemarks->toPlainText(), QStringLiteral("STAT"));
        d.Command1->click();
    }));
    EXPECT_EQ(checkValues().SpecimenCode, QStringLiteral("SER"));
    EXPECT_EQ(remarksValues().ExamStatFlag, QStringLiteral("Y"));
    EXPECT_EQ(remarksValues().ExamRemarks, QStringLiteral("STAT"));
}

TEST_F(RemarksDialogTest, ARadiologyRequestNeedsAReasonWhenTheHospitalAsksForOne)
{
    settings().RequireRadioReason = true;
    EXPECT_TRUE(ask(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
        EXPECT_TRUE(d.chkPortable->isVisible());
        // Blanks alone do not count as a reason.
        d.txtReason->setPlainText(QStringLiteral("   "));
        d.Command1->click();
        EXPECT_EQ(prompts->last(), QStringLiteral("Please enter reason of procedure!"));
        d.txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
        d.chkPortable->setChecked(true);
        d.Command1->click();
    }));
    EXPECT_EQ(remarksValues().ProcedureReason, QStringLiteral("R/O PNEUMONIA"));
    EXPECT_TRUE(remarksValues().UsePortableMachine);
}

TEST_F(RemarksDialogTest, EscapeCancelsAndKeepsTheLastAnswers)
{
    ASSERT_TRUE(ask(QStringLiteral("US"), QString(), [&](frmRemarks &d) {
        d.Option1[1]->click();
        d.Command1->click();
    }));
    // Escape makes ask() return false and leaves the shared answers alone, so the Y entered in the
    // first showing is still there.
    EXPECT_FALSE(ask(QStringLiteral("US"), QString(), [&](frmRemarks &d) { QTest::keyClick(&d, Qt::Key_Escape); }));
    EXPECT_FALSE(remarksValues().RemarksCancelled) << "the caller's read sets it back";
    EXPECT_EQ(remarksValues().ExamStatFlag, QStringLiteral("Y"));
}


// The specimen label and "..." stay as the caller set them before ask(),
// showing after showing.
struct SpecimenStateCase {
    const char *dept;
    bool enabled;
};

// Repeats the remarks fixture for each department with the enabled state its caller chose.
class RemarksSpecimenState : public RemarksDialogTest, public ::testing::WithParamInterface<SpecimenStateCase> {};

TEST_P(RemarksSpecimenState, IsTheCallers)
{
    const SpecimenStateCase &c = GetParam();
    // The second round uses the same dialog object, to catch a state that an earlier showing left
    // behind.
    for (int showing = 0; showing < 2; ++showing) {
        dialog.lblSpecimen[1]->setEnabled(c.enabled);
        dialog.cmdSpecimen->setEnabled(c.enabled);
        // Both start as the opposite of the expected state, so a showing in which the steps did
        // not run fails the checks.
        bool labelEnabled = !c.enabled, buttonEnabled = !c.enabled;
        ask(QString::fromLatin1(c.dept), QString(), [&](frmRemarks &d) {
            labelEnabled = d.lblSpecimen[1]->isEnabled();
            buttonEnabled = d.cmdSpecimen->isEnabled();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(labelEnabled, c.enabled) << c.dept << " showing " << showing;
        EXPECT_EQ(buttonEnabled, c.enabled) << c.dept << " showing " << showing;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RemarksSpecimenState,
                         ::testing::Values(SpecimenStateCase{"XR", false}, SpecimenStateCase{"US", false},
                                           SpecimenStateCase{"CT", true}));

TEST_F(RemarksDialogTest, ANewSessionStartsWithoutTheLastAnswers)
{
    ASSERT_TRUE(ask(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
        d.Option1[1]->click();
        d.txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
        d.chkPortable->setChecked(true);
        d.Command1->click();
    }));
    // Makes sure there is an answer to lose; otherwise the comparisons below would hold even if
    // the reset did nothing.
    ASSERT_EQ(remarksValues().ExamStatFlag, QStringLiteral("Y"));
    resetProgramState();
    // Comparing with a newly made object keeps the test right when a default changes.
    const RemarksValues fresh;
    EXPECT_EQ(remarksValues().ExamStatFlag, fresh.ExamStatFlag);
    EXPECT_EQ(remarksValues().ExamRemarks, fresh.ExamRemarks);
    EXPECT_EQ(remarksValues().ProcedureReason, fresh.ProcedureReason);
    EXPECT_EQ(remarksValues().UsePortableMachine, fresh.UsePortableMachine);
    EXPECT_EQ(remarksValues().AMPickUp, fresh.AMPickUp);
}

} // namespace
