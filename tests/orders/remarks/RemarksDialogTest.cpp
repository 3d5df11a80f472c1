// The remarks dialog: specimens, priority, the required reason, and a
// cancel that answers nothing.

#include "orders/frmRemarks.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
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

class RemarksDialogTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        remarksValues() = RemarksValues();
    }
    // Shows the dialog for an exam and runs `steps` on it while it is open.
    bool ask(const QString &dept, const QString &exam, std::function<void(frmRemarks &)> steps)
    {
        dialog.DeptID = dept;
        dialog.ExamID = exam;
        onNextModal([&](QWidget *) { steps(dialog); });
        return dialog.ask();
    }
    frmRemarks dialog;
};

TEST_F(RemarksDialogTest, ALaboratoryExamWithOneSpecimenIsReadyToEnter)
{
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

TEST_F(RemarksDialogTest, SeveralSpecimensMustBeChosenFromTheList)
{
    EXPECT_TRUE(ask(QStringLiteral("LB"), QStringLiteral("FBS"), [&](frmRemarks &d) {
        EXPECT_TRUE(d.Picture1->isVisible());
        EXPECT_EQ(d.lblSpecimen[1]->text(), QString());
        d.Command1->click();
        EXPECT_EQ(prompts->last(), QStringLiteral("Please select specimen!"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(d.mshflexSpecimen->Rows(), 3);
        d.mshflexSpecimen->setRow(2);
        d.mshflexSpecimen_Click();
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
    EXPECT_FALSE(ask(QStringLiteral("US"), QString(), [&](frmRemarks &d) { QTest::keyClick(&d, Qt::Key_Escape); }));
    EXPECT_FALSE(remarksValues().RemarksCancelled) << "the caller's read sets it back";
    EXPECT_EQ(remarksValues().ExamStatFlag, QStringLiteral("Y"));
}

}   // namespace
