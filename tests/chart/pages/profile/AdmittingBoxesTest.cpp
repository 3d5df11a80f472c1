// The profile's admitting diagnosis and chief complaints are the chart
// header's own boxes: display-only as the chart opens, open for typing
// (letters, Backspace, Tab) once "&Edit" unlocks them for an admission
// outside site "QEBTX", display-only again once the edit ends (saved, or
// the chart turned to another mother). "Refresh" leaves them as they are.

#include "support/HospitalRows.h"
#include "support/chart/ChartFixtures.h"

#include "chart/pages/profile/ProfilePage.h"
#include "services/HospitalSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Two mothers are set up: 530001 with an admission (530101) and an out-patient visit (530202B),
// and 530002 with an admission to turn the chart to. The checks type real keys, because a box can
// report itself editable and still refuse a letter.
class AdmittingBoxes : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        // Registered before a chart opens, since profileOf asks the opened chart for the page in
        // its profile slot.
        registerProfilePage(chartExtensions());
        addPatient("530001", "DELA ROSA", "MARICEL", "BAUTISTA", "530001");
        addAdmission("530101", "530001", "DR-01", 4, "530001");
        testsupport::addHistory(conn(), "530101", QStringLiteral("G1P0 PREGNANCY"), QStringLiteral("LABOR PAINS"));
        addVisit("530202B", "530001", 2);
        testsupport::addHistory(conn(), "530202B", QStringLiteral("PRENATAL CHECK"), QStringLiteral("SPOTTING"));
        addPatient("530002", "REYES", "ANA", "CRUZ", "530002");
        addAdmission("530102", "530002", "DR-02", 3, "530002");
        // Answers the user validation of a save with N001, so the tests here don't set a user
        // themselves.
        validations->always(QStringLiteral("N001"));
    }

    // The chart on the profile, in front.
    ProfilePage &profileOf(const QString &hospNum, const QString &idNum)
    {
        frmFinal &chart = openChartOnTab(hospNum, idNum, int(ChartSlot::Profile));
        chart.show();
        // Qt gives keyboard focus only within the active window; without this the hasFocus()
        // checks on the Tab order would fail.
        QApplication::setActiveWindow(&chart);
        ProfilePage *page = chart.pageAs<ProfilePage>(ChartSlot::Profile);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Whether the box takes a letter typed at its end, and Backspace after it.
    static bool takesTyping(QLineEdit *box)
    {
        const QString before = box->text();
        // Moves the cursor to the end without selecting, so the letter is added and doesn't
        // replace the text: "LABOR PAINS" becomes "LABOR PAINSQ" and Backspace brings it back.
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("Q"));
        const bool typed = box->text() == before + QLatin1Char('Q');
        QTest::keyClick(box, Qt::Key_Backspace);
        const bool erased = box->text() == before;
        // If the letter went in but Backspace didn't take it out, the text is put back, so a
        // failed check doesn't spoil the ones after it. A read-only box ignores both keys and
        // simply gives false.
        if (typed && !erased)
            box->setText(before);
        return typed && erased;
    }

    // Whether Tab from the brief history stops at the admitting diagnosis,
    // and from there at the chief complaints.
    static bool tabReachesThem(ProfilePage &page)
    {
        page.txtBriefHistory->setFocus();
        // Focus may arrive a little after setFocus(), so this waits up to two seconds and gives up
        // with false.
        if (!QTest::qWaitFor([&] { return page.txtBriefHistory->hasFocus(); }, 2000))
            return false;
        QTest::keyClick(page.txtBriefHistory, Qt::Key_Tab);
        // Noted before the second Tab, which moves the focus on.
        const bool diagnosis = page.txtADMDiagnosis->hasFocus();
        QTest::keyClick(page.txtADMDiagnosis, Qt::Key_Tab);
        return diagnosis && page.txtChiefComplaints->hasFocus();
    }

    // The focus policy is a set of flags and only the Tab flag is tested, so a box may still take
    // the focus by a click, for example to copy its text.
    static void expectDisplayOnly(ProfilePage &page)
    {
        for (QLineEdit *box : {page.txtADMDiagnosis, page.txtChiefComplaints}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << "Tab stops there";
            EXPECT_FALSE(takesTyping(box));
        }
    }
    // The typing check leaves each text as it was. The Tab order comes last and starts from the
    // brief history box.
    static void expectEditable(ProfilePage &page)
    {
        for (QLineEdit *box : {page.txtADMDiagnosis, page.txtChiefComplaints}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_FALSE(box->isReadOnly());
            EXPECT_TRUE(takesTyping(box));
        }
        EXPECT_TRUE(tabReachesThem(page));
    }
};

// The visit and the QEBTX admission differ from the editable case in one respect each, so either
// condition alone must keep the boxes locked.
TEST_F(AdmittingBoxes, EditOpensThemForTypingOnlyForAnAdmissionOutsideQEBTX)
{
    struct Case {
        const char *what;
        QString idNum;
        QString site;
        bool editable;
    };
    const Case cases[] = {
        {"an admission", "530101", "DEMO", true},
        {"an out-patient visit", "530202B", "DEMO", false},
        {"an admission at QEBTX", "530101", "QEBTX", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings().SiteCode = c.site;
        ProfilePage &page = profileOf("530001", c.idNum);
        {
            SCOPED_TRACE("as the chart opens");
            expectDisplayOnly(page);
        }
        // "&Edit" is pressed in the locked cases too: the edit begins, but these two boxes stay
        // out of it.
        page.cmdUpdate->click();
        if (c.editable)
            expectEditable(page);
        else
            expectDisplayOnly(page);
        // A new chart for each case, so boxes unlocked in one round can't be carried into the
        // next.
        ui::unload<frmFinal>();
    }
}

// One box is replaced and the other added to, so both kinds of typing reach the history row.
TEST_F(AdmittingBoxes, WhatSheTypesIsSavedAndTheSaveEndsTheEdit)
{
    ProfilePage &page = profileOf("530001", "530101");
    page.cmdUpdate->click();
    page.txtADMDiagnosis->selectAll();
    // The extra X is there for Backspace to remove; if that key were refused, the stored diagnosis
    // would end in "SIAX".
    QTest::keyClicks(page.txtADMDiagnosis, QStringLiteral("PREECLAMPSIAX"));
    QTest::keyClick(page.txtADMDiagnosis, Qt::Key_Backspace);
    page.txtChiefComplaints->end(false);
    QTest::keyClicks(page.txtChiefComplaints, QStringLiteral(", HEADACHE"));

    page.cmdSaveprofile->click();
    EXPECT_TRUE(prompts->contains(QStringLiteral("Patient Profile Successfully Updated!"))) << prompts->last().toStdString();
    EXPECT_EQ(scalar("SELECT ADMDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '530101'").toString(),
              "PREECLAMPSIA");
    EXPECT_EQ(scalar("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '530101'").toString(),
              "LABOR PAINS, HEADACHE");
    EXPECT_EQ(page.txtADMDiagnosis->text(), "PREECLAMPSIA");
    expectDisplayOnly(page);
}

// The same page object is used throughout: the edit has to survive a refresh and end when the
// chart turns to 530002.
TEST_F(AdmittingBoxes, AnotherMotherEndsTheEditAndRefreshDoesNot)
{
    ProfilePage &page = profileOf("530001", "530101");
    page.cmdUpdate->click();
    page.cmdProfileRefresh->click();
    {
        SCOPED_TRACE("refreshed");
        expectEditable(page);
    }

    // profileOf hands back only the page, so the open chart is looked up in the registry.
    frmFinal &chart = *ui::WindowRegistry::instance().find<frmFinal>();
    ASSERT_TRUE(chart.setPatient("530002", "530102"));
    // The chart has to finish loading before the boxes are checked; until then they could still
    // show the first mother's state.
    testsupport::waitForChart(chart);
    {
        SCOPED_TRACE("another mother");
        expectDisplayOnly(page);
        EXPECT_FALSE(page.cmdSaveprofile->isEnabled());
    }
}

} // namespace
