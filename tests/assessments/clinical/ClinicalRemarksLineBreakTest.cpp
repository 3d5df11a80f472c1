// Remarks typed on two lines into the clinical remarks dialog, as a nurse
// types them: the line break is a carriage return and a line feed, each
// of which travels as a blank.

#include "ChargingFixture.h"

#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "platform/ui/WindowRegistry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace chargetest;

namespace {

class ClinicalRemarksTyped : public PricingTest {
protected:
    void TearDown() override
    {
        ui::unload<assessments::frmClinicalAssessmentRemarks>();
        PricingTest::TearDown();
    }
};

} // namespace

TEST_F(ClinicalRemarksTyped, ALineBreakTravelsAsTheTwoBlanksOfACarriageReturnAndALineFeed)
{
    auto &dialog = ui::window<assessments::frmClinicalAssessmentRemarks>();
    dialog.ExamID = QStringLiteral("X1");
    dialog.DeptID = QStringLiteral("XR");
    dialog.show();
    dialog.txtRemarks->setFocus();
    QTest::keyClicks(dialog.txtRemarks, QStringLiteral("it's"));
    QTest::keyClick(dialog.txtRemarks, Qt::Key_Return);
    QTest::keyClicks(dialog.txtRemarks, QStringLiteral("urgent"));
    dialog.cmdOption->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.answer().ClinicalRemarks, QStringLiteral("it`s  urgent"));
}
