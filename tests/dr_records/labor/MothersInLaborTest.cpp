// The list of mothers in labor (frmLaborComm): what it lists, revoking a
// mother's labor and editing it in the labor window.

#include "support/GridClicks.h"
#include "support/TestSupport.h"

#include "dr_records/DrRecords.h"
#include "dr_records/LaborRecord.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

#include <QLabel>
#include <QTest>

namespace {

class MothersInLaborTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        validations->always(QStringLiteral("N001"));
    }

    int rowOf(frmLaborComm &w, const QString &idNum)
    {
        return w.mshflexLabor->findRow(6, idNum);
    }
};

TEST_F(MothersInLaborTest, ListsTheMothersNowInLabor)
{
    frmLaborComm w;
    w.Form_Load();
    ui::FlexGrid *grid = w.mshflexLabor;
    ASSERT_EQ(grid->Rows(), 3);   // 600011 and 600012; 600014's labor has ended
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("600012"));   // the longest in labor first
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("BAUTISTA, LIZA MENDOZA"));
    EXPECT_EQ(grid->TextMatrix(2, 6), QStringLiteral("600011"));
    EXPECT_TRUE(grid->TextMatrix(2, 3).startsWith(QStringLiteral("3 hr(s) "))) << grid->TextMatrix(2, 3).toStdString();
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("SANTOS, MARIA"));
    EXPECT_EQ(grid->ColWidth(6), 0);
    // "Edit" and "Revoke" answer a click before a mother is chosen: they say what to choose.
    EXPECT_TRUE(w.lblbutton[1]->isEnabled());
    EXPECT_TRUE(w.lblbutton[2]->isEnabled());
}

TEST_F(MothersInLaborTest, AMotherOrUserWithoutARegistryRowShowsTheirCode)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, TRANSDATE, USERID, PREVIOUS) "
                                  "VALUES ('699998', GETDATE(), GETDATE(), 'Z999', 0)"));
    frmLaborComm w;
    w.Form_Load();
    const int row = rowOf(w, QStringLiteral("699998"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.mshflexLabor->TextMatrix(row, 1), QStringLiteral("699998"));
    EXPECT_EQ(w.mshflexLabor->TextMatrix(row, 4), QStringLiteral("Z999"));
}

TEST_F(MothersInLaborTest, RevokePrefixesEveryRowOfTheMotherAndDropsHerFromTheAlert)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600012")));
    w.mshflexLabor_Click();
    w.lblbutton_Click(2);

    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Patient's labor data was deleted.\nPatient: BAUTISTA, LIZA MENDOZA")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = '600012'")), 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = 'X600012'")), 2);   // current and superseded
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // reloaded
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));   // 600011 is still in labor

    // A revoked mother counts as having no row.
    frmLabor labor;
    EXPECT_FALSE(labor.CheckPreviousLaborDate(QStringLiteral("600012")));

    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    w.mshflexLabor_Click();
    w.lblbutton_Click(2);
    EXPECT_FALSE(dr_records::IsAnyMotherInLabor(conn()));
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // the prepared blank row
    EXPECT_TRUE(w.mshflexLabor->TextMatrix(1, 1).isEmpty());
}

TEST_F(MothersInLaborTest, AbandonedRevokeAndBlankRowsWriteNothing)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    w.mshflexLabor_Click();
    validations->always(QString());
    prompts->answers = {prompts::Answer::No};
    w.lblbutton_Click(2);
    EXPECT_EQ(prompts->texts(),
              QStringList{QStringLiteral("Transaction was not saved! \nAre you sure to revoke patient's labor record?"
                                         "\nPatient: ALPHA, BETA C")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM LIKE 'X%'")), 0);

    conn().execute(QStringLiteral("DELETE FROM STATION..TBMOTHERLABOR"));
    w.LoadLaborList();
    ASSERT_EQ(w.mshflexLabor->Rows(), 2);
    w.mshflexLabor->setRow(1);
    w.mshflexLabor_Click();
    prompts->clear();
    w.lblbutton_Click(1);
    w.lblbutton_Click(2);
    for (const QString &said : prompts->texts())
        EXPECT_TRUE(said == QStringLiteral("No mother is in labor: there is nothing to choose.")
                    || said == QStringLiteral("Please click the mother in the list first."))
            << said.toStdString();
    EXPECT_EQ(prompts->shown.size(), 2);   // Edit and Revoke each say so
    EXPECT_EQ(validations->asked, 1);   // only the abandoned revoke above asked
}

TEST_F(MothersInLaborTest, AfterAReloadRevokeActsOnNobodyUntilAMotherIsClicked)
{
    frmLaborComm w;
    w.Form_Load();
    // The nurse clicks Bautista, edits her labor and ends it.
    testsupport::clickGridRow(*w.mshflexLabor, rowOf(w, QStringLiteral("600012")));
    testsupport::onNextModal([&](QWidget *modal) {
        conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET ENDLABOR = GETDATE() WHERE IDNUM = '600012'"));
        qobject_cast<frmLabor *>(modal)->lblHeading_Click(3);
    });
    w.lblbutton_Click(1);
    ASSERT_EQ(w.mshflexLabor->Rows(), 2);   // reloaded: Alpha alone, on the row Bautista had

    // Nobody is chosen now: "Revoke" (clicked as the nurse clicks it) and
    // "Edit" say what to choose, and do nothing else.
    const QString chooseFirst = QStringLiteral("Please click the mother in the list first.");
    QLabel *revoke = w.lblbutton[2];
    QTest::mousePress(revoke, Qt::LeftButton, {}, revoke->rect().center());
    QTest::mouseRelease(revoke, Qt::LeftButton, {}, revoke->rect().center());
    EXPECT_EQ(prompts->texts(), QStringList{chooseFirst});
    w.lblbutton_Click(1);
    EXPECT_EQ(prompts->texts(), (QStringList{chooseFirst, chooseFirst}));
    EXPECT_EQ(validations->asked, 0);
    prompts->clear();
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM LIKE 'X%'")), 0);
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));

    // A click on the headings chooses nobody either.
    testsupport::clickGridRow(*w.mshflexLabor, 0, 1);
    w.lblbutton_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{chooseFirst});
    prompts->clear();

    // Clicked, Alpha is revoked, and the report names her.
    testsupport::clickGridRow(*w.mshflexLabor, rowOf(w, QStringLiteral("600011")));
    w.lblbutton_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Patient's labor data was deleted.\nPatient: ALPHA, BETA C")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = 'X600011'")), 1);
    prompts->clear();
    w.lblbutton_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{chooseFirst}) << "reloaded again: nobody chosen";
}

TEST_F(MothersInLaborTest, EditOpensTheLaborWindowAndReloadsTheList)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    w.mshflexLabor_Click();
    QString title, idNum;
    testsupport::onNextModal([&](QWidget *modal) {
        auto *labor = qobject_cast<frmLabor *>(modal);
        ASSERT_NE(labor, nullptr);
        title = labor->lblHeading[0]->text();
        idNum = labor->IDNum();
        labor->lblHeading_Click(3);
    });
    conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET ENDLABOR = GETDATE() WHERE IDNUM = '600012'"));
    w.lblbutton_Click(1);
    EXPECT_EQ(title, QStringLiteral("Mother in Labor - ALPHA, BETA C"));
    EXPECT_EQ(idNum, QStringLiteral("600011"));
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // reloaded after the window closed
}

} // namespace
