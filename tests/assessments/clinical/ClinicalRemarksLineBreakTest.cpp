// Remarks typed on two lines into the clinical remarks dialog, as a nurse
// types them: the line break is a carriage return and a line feed, each
// of which travels as a blank, into the assessment row the save writes.

#include "AssessmentFixture.h"

#include "assessments/clinical/ClinicalCellRules.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"
#include "support/TestSupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace assesstest;

namespace {

class ClinicalRemarksTyped : public AssessmentTest {
protected:
    void TearDown() override
    {
        ui::unload<assessments::frmClinicalAssessmentRemarks>();
        ui::unload<assessments::frmAssessmentClinical>();
        AssessmentTest::TearDown();
    }
    // The remarks dialog's answer when it opens: `lines` typed with Enter between them.
    static void typeRemarksWhenAsked(const QStringList &lines)
    {
        testsupport::onNextModal([lines](QWidget *w) {
            auto *dialog = qobject_cast<assessments::frmClinicalAssessmentRemarks *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->txtRemarks->setFocus();
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(dialog->txtRemarks, Qt::Key_Return);
                QTest::keyClicks(dialog->txtRemarks, lines[i]);
            }
            dialog->cmdOption->click();
        });
    }
};

} // namespace

TEST_F(ClinicalRemarksTyped, ALineBreakTravelsAsTheTwoBlanksOfACarriageReturnAndALineFeed)
{
    Parameters().LoadParameters();
    validations->always(QStringLiteral("N001"));
    reports->toEngine = false;   // the slip's modal preview would wait for the nurse
    assessments::ClinicalAssessmentOpening opening;
    opening.departments = {{QStringLiteral("OR"), QString()}};
    opening.departmentCode = QStringLiteral("DR");
    opening.headerBoxes = {{QStringLiteral("txtId"), Admission}, {QStringLiteral("txtPno"), QStringLiteral("700001")},
                           {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
    auto &window = ui::window<assessments::frmAssessmentClinical>();
    window.open(opening, false);

    typeRemarksWhenAsked({QStringLiteral("it's"), QStringLiteral("urgent")});
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    EXPECT_EQ(window.entryGrid().TextMatrix(1, assessments::clinicalcol::Remarks), QStringLiteral("it`s  urgent"));

    window.Command1[0]->click();
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE ItemID = 'OR002' AND Remarks = 'it`s  urgent'"), 1)
        << prompts->texts().join('|').toStdString();
}
