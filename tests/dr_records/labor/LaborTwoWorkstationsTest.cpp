// Two workstations on one mother's labor: the labor window and the list of
// mothers in labor store only over what they read. Another workstation's
// entry, revoke or discharge in between stores nothing of this one's; the
// nurse is told what happened and by whom, and the window shows it.

#include "support/GridClicks.h"
#include "support/KeptEntries.h"
#include "support/TestSupport.h"

#include "dr_records/LaborRecord.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "services/ProgramState.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

const QString kOverwrite =
    QStringLiteral("Previous labor record will be overwritten. Are you sure to perform this transaction?");
const QString kTagged = QStringLiteral("Mother successfully tagged as in labor.");

class LaborTwoWorkstations : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        validations->always(QStringLiteral("N001"));
        other = database->open();
    }

    // The labor window of 600011 ALPHA, in labor for three hours.
    std::unique_ptr<frmLabor> openAlphas()
    {
        auto w = std::make_unique<frmLabor>();
        w->setIDNum(QStringLiteral("600011"));
        w->lblHeading[0]->setText(QStringLiteral("Mother in Labor - ALPHA, BETA C"));
        w->Form_Load();
        return w;
    }

    // The other workstation ends the mother's labor an hour after it began.
    void otherEndsLabor(const QString &idNum)
    {
        const dr_records::LaborAsRead asRead{dr_records::ReadCurrentLabor(*other, idNum), QString()};
        const QDateTime started =
            other->query(QStringLiteral("SELECT STARTEDLABOR FROM STATION..TBMOTHERLABOR WHERE IDNUM = ? "
                                        "AND ISNULL(PREVIOUS,0) = 0"),
                         {idNum})
                .dateTime(QStringLiteral("STARTEDLABOR"));
        dr_records::SaveLabor(*other, idNum, {started, started.addSecs(3600)}, QStringLiteral("N002"), asRead);
    }

    QStringList currentRows(const QString &idNum) { return dr_records::ReadCurrentLabor(conn(), idNum); }

    std::unique_ptr<db::Connection> other;   // the other workstation
};

TEST_F(LaborTwoWorkstations, HerLaborSavedOrRevokedElsewhereMeanwhileIsShownNotOverwritten)
{
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
        const char *message;
        bool shownEnded;
    };
    const std::vector<Case> cases = {
        {"ended elsewhere", [&] { otherEndsLabor(QStringLiteral("600011")); },
         "ALPHA's labor record was saved meanwhile on another workstation by REYES. The window now shows it.", true},
        {"revoked elsewhere",
         [&] {
             dr_records::RevokeLabor(*other, QStringLiteral("600011"),
                                     {dr_records::ReadCurrentLabor(*other, QStringLiteral("600011")), QString()});
         },
         "ALPHA's labor record was revoked meanwhile on another workstation. The window now shows it.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both workstations start from her row as the demo has it.
        conn().execute(QStringLiteral("DELETE FROM STATION..TBMOTHERLABOR WHERE IDNUM IN ('600011', 'X600011')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, TRANSDATE, USERID, PREVIOUS) "
                                      "VALUES ('600011', DATEADD(hour, -3, GETDATE()), DATEADD(hour, -3, GETDATE()), 'N001', 0)"));
        prompts->clear();
        auto w = openAlphas();
        w->chkEnded->setChecked(true);   // this nurse records the end too
        w->chkEnded_Click();
        QStringList theirs;
        validations->whileShown = [&] {
            c.meanwhile();
            theirs = currentRows(QStringLiteral("600011"));
        };
        testsupport::emptyClipboard();
        w->lblHeading_Click(2);
        validations->whileShown = {};

        EXPECT_EQ(prompts->texts(),
                  (QStringList{kOverwrite, testsupport::refusalKeeping(QLatin1String(c.message), {"Labor ended?: ticked"})}));
        EXPECT_EQ(testsupport::clipboardText(), "Labor ended?: ticked");
        EXPECT_EQ(currentRows(QStringLiteral("600011")), theirs) << "nothing of this window's stored";
        EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE USERID = 'N001' AND ENDLABOR IS NOT NULL "
                                       "AND IDNUM LIKE '%600011'")),
                  0);
        // The window stays, showing her labor as stored now.
        EXPECT_NE(w->result(), int(QDialog::Accepted));
        EXPECT_EQ(w->chkEnded->isChecked(), c.shownEnded);
        EXPECT_EQ(w->DTPicker1[2]->isEnabled(), c.shownEnded);
    }
}

// Tagging a mother discharged meanwhile as in labor would keep the alert
// blinking for her; recording the end of her labor stays possible.
TEST_F(LaborTwoWorkstations, AMotherDischargedMeanwhileIsNotTaggedInLaborButHerLaborMayEnd)
{
    conn().execute(QStringLiteral("DELETE FROM STATION..TBMOTHERLABOR WHERE IDNUM = '600011'"));
    auto w = openAlphas();
    // Her labor began yesterday at ten; she was discharged at eight today.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    w->DTPicker1[0]->setDate(yesterday);
    w->DTPicker1[1]->setTime(QTime(10, 0));
    const QDateTime discharged(yesterday.addDays(1), QTime(8, 0));
    validations->whileShown = [&] {
        other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, DischargedBy = 'N002' "
                                      "WHERE IDNum = '600011'"),
                       {discharged});
    };
    // Her start, as the two boxes show it, within her reach after the refusal.
    const QString typed =
        "Date and time the patient started laboring: " + w->DTPicker1[0]->text() + ' ' + w->DTPicker1[1]->text();
    testsupport::emptyClipboard();
    w->lblHeading_Click(2);
    validations->whileShown = {};
    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(
                                    QStringLiteral("ALPHA was discharged on ") + formats::formatDateTime(discharged)
                                        + QStringLiteral(" meanwhile on another workstation by REYES. "
                                                         "The window now shows it."),
                                    {typed})});
    EXPECT_EQ(testsupport::clipboardText(), typed);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = '600011'")), 0);

    // The end of her labor is recorded all the same.
    prompts->clear();
    w->DTPicker1[0]->setDate(yesterday);
    w->DTPicker1[1]->setTime(QTime(10, 0));
    w->chkEnded->setChecked(true);
    w->chkEnded_Click();
    w->DTPicker1[2]->setDate(yesterday);
    w->DTPicker1[3]->setTime(QTime(11, 0));
    w->lblHeading_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{kTagged});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = '600011' AND ENDLABOR IS NOT NULL")), 1);
}

TEST_F(LaborTwoWorkstations, ARevokeAfterAnotherWorkstationEndedHerLaborStoresNothing)
{
    frmLaborComm w;
    w.Form_Load();
    const int row = w.mshflexLabor->findRow(6, QStringLiteral("600012"));
    ASSERT_GT(row, 0);
    testsupport::clickGridRow(*w.mshflexLabor, row);
    validations->whileShown = [&] { otherEndsLabor(QStringLiteral("600012")); };
    w.lblbutton_Click(2);
    validations->whileShown = {};

    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("BAUTISTA's labor record was saved meanwhile on another "
                                                           "workstation by REYES. The window now shows it.")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM LIKE 'X%'")), 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = '600012' AND ENDLABOR IS NOT NULL "
                                   "AND ISNULL(PREVIOUS,0) = 0")),
              1);
    // The list shows her as stored: no longer in labor.
    EXPECT_LT(w.mshflexLabor->findRow(6, QStringLiteral("600012")), 1);
    EXPECT_GT(w.mshflexLabor->findRow(6, QStringLiteral("600011")), 0);
}

} // namespace
