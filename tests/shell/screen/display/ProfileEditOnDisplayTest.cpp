// The profile's "&Edit" opens the admitting diagnosis and chief complaints
// for typing, on a real display: Tab from the brief history reaches them,
// letters and Backspace change them, and "&Save" stores what she typed.
// Saved, they are display-only again.

#include "DisplayTyping.h"

#include "chart/ChartContext.h"
#include "chart/pages/profile/ProfilePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace displaytest;

class ProfileEditOnDisplay : public TypingOnDisplay {
protected:
    void SetUp() override
    {
        TypingOnDisplay::SetUp();
        if (IsSkipped())
            return;
        validations->always(QStringLiteral("N001"));
    }
    QString stored(const QString &column)
    {
        return conn()
            .query(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '400101'").arg(column))
            .text(column);
    }
};

TEST_F(ProfileEditOnDisplay, TheAdmittingDiagnosisTypedAfterEditIsSaved)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    chart.setMainTab(int(ChartSlot::Profile));
    settle();
    auto *page = chart.pageAs<ProfilePage>(ChartSlot::Profile);
    ASSERT_NE(page, nullptr);
    const QString complaints = page->txtChiefComplaints->text();
    ASSERT_TRUE(inFront(chart.window()));

    ASSERT_TRUE(typeOnDisplay(clickAt(page->cmdUpdate, page->cmdUpdate->rect().center())));
    ASSERT_TRUE(waitFor([&] { return !page->txtADMDiagnosis->isReadOnly(); })) << said().toStdString();

    // Into the brief history, then Tab on to the diagnosis (a Tab into a box
    // selects its text): her words, a slip of the finger, Backspace.
    ASSERT_TRUE(typeOnDisplay(clickAt(page->txtBriefHistory, page->txtBriefHistory->rect().center())));
    ASSERT_TRUE(waitFor([&] { return page->txtBriefHistory->hasFocus(); })) << said().toStdString();
    ASSERT_TRUE(typeOnDisplay(QList<QStringList>{keys({QStringLiteral("Tab")})} + typedFast(QStringLiteral("PREECLAMPSIAX"))
                              + QList<QStringList>{keys({QStringLiteral("BackSpace")})}));
    ASSERT_TRUE(waitFor([&] { return page->txtADMDiagnosis->text() == QLatin1String("PREECLAMPSIA"); }))
        << "the diagnosis shows \"" << page->txtADMDiagnosis->text().toStdString() << "\"; " << said().toStdString();
    EXPECT_EQ(page->txtChiefComplaints->text(), complaints) << "typing went on into the chief complaints";

    ASSERT_TRUE(typeOnDisplay(clickAt(page->cmdSaveprofile, page->cmdSaveprofile->rect().center())));
    ASSERT_TRUE(waitFor([&] { return prompts->contains(QStringLiteral("Patient Profile Successfully Updated!")); }))
        << said().toStdString();
    EXPECT_EQ(stored(QStringLiteral("ADMDiagnosis")).toStdString(), "PREECLAMPSIA");
    EXPECT_EQ(stored(QStringLiteral("ChiefComplaint")), complaints);

    // Saved: the two show her record again, display-only.
    ASSERT_TRUE(waitFor([&] { return page->txtADMDiagnosis->isReadOnly(); }));
    EXPECT_EQ(page->txtADMDiagnosis->text().toStdString(), "PREECLAMPSIA");
    EXPECT_EQ(page->txtADMDiagnosis->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(page->txtChiefComplaints->focusPolicy(), Qt::NoFocus);
}

} // namespace
