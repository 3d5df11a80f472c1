// The missing-information dialog: what it shows, a save that keeps the
// stored diet without a search, the refusals, the header copy and a failed
// save that leaves the admission as it was.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/checkdata/frmCheckData.h"
#include "platform/ui/WindowRegistry.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// A FakeChart stands in for the chart window: the dialog takes its starting values from
// chart.shown and copies saved ones back to it. The fixture puts matching values in the tables and
// in that header, so a test can tell a database write from a header update.
class CheckDataTest : public testsupport::MotherWithHistoryTest {
protected:
    void SetUp() override
    {
        MotherWithHistoryTest::SetUp();
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ChiefComplaint = 'LABOR PAINS' WHERE IDNum = ?"),
                       {Admission});
        // The table holds the code REG while the header holds the name REGULAR, so a save without
        // a search has to keep a code the header does not show.
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES (?, 'REG')"), {Admission});
        chart.shown.txtId = Admission;
        chart.shown.txtAdiet = QStringLiteral("REGULAR");
        chart.shown.txtADMDiagnosis = QStringLiteral("G1P0 PU 39 WKS");
        chart.shown.txtDiagnosis = QStringLiteral("G1P0 PU 39 WKS");
        chart.shown.txtChiefComplaints = QStringLiteral("LABOR PAINS");
        // Prepares the answer to a diet search. If a plain save searched by mistake, SOFT would be
        // stored in place of REG.
        pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("SOFT"), QString()});
    }
    void TearDown() override
    {
        // The registration belongs to the Connection class and not to one connection, so a
        // procedure replaced by a test would otherwise carry over into later tests.
        db::Connection::registerNativeProcedure(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), nullptr);
        MotherWithHistoryTest::TearDown();
    }

    frmCheckData &openDialog()
    {
        auto &dialog = ui::window<frmCheckData>();
        // The chart is handed over before the dialog is shown, because its starting values come
        // from there.
        dialog.setChart(&chart);
        dialog.show();
        return dialog;
    }
    // Joins the three saved fields into one string, such as REG|G1P0 PU 39 WKS|LABOR PAINS, so one
    // comparison covers them all. The inner join needs both the history and the diet row, which
    // SetUp provides.
    QString stored()
    {
        return scalar(QStringLiteral("SELECT CONCAT(p2.DietID, '|', h.ADMDiagnosis, '|', h.ChiefComplaint) "
                                     "FROM PATIENT_DATA..tbPatientHistory h JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = h.IDNum "
                                     "WHERE h.IDNum = ?"),
                      {Admission}).toString();
    }
    // The diagnosis appears twice because the single diagnosis entry feeds both header fields.
    QStringList header() const
    {
        const ChartHeader &h = chart.shown;
        return {h.txtAdiet, h.txtADMDiagnosis, h.txtDiagnosis, h.txtChiefComplaints};
    }

    testsupport::FakeChart chart;
};

TEST_F(CheckDataTest, SaveWithoutASearchKeepsTheStoredDiet)
{
    auto &dialog = openDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Enter the Missing Information"));
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("REGULAR"));
    EXPECT_EQ(dialog.txtEntry[0]->toPlainText(), QStringLiteral("G1P0 PU 39 WKS"));
    EXPECT_EQ(dialog.txtEntry[1]->toPlainText(), QStringLiteral("LABOR PAINS"));
    // The second diet box carries the code and stays out of the user's sight.
    EXPECT_FALSE(dialog.txtDiet[1]->isVisibleTo(&dialog));

    dialog.txtEntry[0]->setPlainText(QStringLiteral("G2P1 PU 38 WKS, CEPHALIC"));
    dialog.txtEntry[1]->setPlainText(QStringLiteral("WATERY DISCHARGE"));
    dialog.cmdOption_Click(0);

    EXPECT_EQ(stored(), QStringLiteral("REG|G2P1 PU 38 WKS, CEPHALIC|WATERY DISCHARGE"));
    EXPECT_TRUE(pickers->dietSearches.isEmpty());
    EXPECT_EQ(header(), (QStringList{QStringLiteral("REGULAR"), QStringLiteral("G2P1 PU 38 WKS, CEPHALIC"),
                                     QStringLiteral("G2P1 PU 38 WKS, CEPHALIC"), QStringLiteral("WATERY DISCHARGE")}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(CheckDataTest, PickedDietIsSavedTypedOnesAreSearchedFirst)
{
    auto &dialog = openDialog();
    // Typing replaces the name: capitals, no apostrophe, and no code yet.
    dialog.txtDiet[0]->selectAll();
    QTest::keyClicks(dialog.txtDiet[0], QStringLiteral("so'f"));
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("SOF"));
    dialog.txtEntry[1]->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.txtEntry[1], QStringLiteral("mother's pain"));
    EXPECT_EQ(dialog.txtEntry[1]->toPlainText(), QStringLiteral("LABOR PAINSmothers pain"));

    // Saving a typed name searches instead; a cancelled search changes nothing.
    pickers->pickNoDiet();
    // The typed name has no code, so this click leads to a search for SOF and not to a save. As
    // the search is cancelled, the dialog stays open with its entries.
    dialog.cmdOption_Click(0);
    EXPECT_EQ(pickers->dietSearches, QStringList{QStringLiteral("SOF")});
    EXPECT_EQ(stored(), QStringLiteral("REG|G1P0 PU 39 WKS|LABOR PAINS"));
    EXPECT_TRUE(dialog.isVisible());

    // Enter in the name searches; a pick fills name and code, and is saved.
    pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("SOFT"), QString()});
    QTest::keyClick(dialog.txtDiet[0], Qt::Key_Return);
    // The count includes the cancelled search, so Enter added exactly one.
    EXPECT_EQ(pickers->dietSearches.size(), 2);
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("SOFT DIET"));
    EXPECT_EQ(dialog.txtDiet[1]->text(), QStringLiteral("SOFT"));
    dialog.cmdOption_Click(0);
    // The complaint typed before the cancelled search is saved now, which shows that cancelling
    // did not lose it.
    EXPECT_EQ(stored(), QStringLiteral("SOFT|G1P0 PU 39 WKS|LABOR PAINSmothers pain"));
    EXPECT_EQ(chart.shown.txtAdiet, QStringLiteral("SOFT DIET"));
}

TEST_F(CheckDataTest, BlankDietAndCloseWriteNothing)
{
    auto &dialog = openDialog();
    dialog.txtDiet[0]->clear();
    // An edit that must not reach the table, neither through the refused save nor through closing.
    dialog.txtEntry[0]->setPlainText(QStringLiteral("CHANGED"));
    dialog.cmdOption_Click(0);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Can't Save a Blank Diet!"));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Exclamation);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_TRUE(dialog.isVisible());

    // Option 1 closes without saving; option 0 is the save.
    dialog.cmdOption_Click(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored(), QStringLiteral("REG|G1P0 PU 39 WKS|LABOR PAINS"));
    EXPECT_EQ(header(), (QStringList{QStringLiteral("REGULAR"), QStringLiteral("G1P0 PU 39 WKS"),
                                     QStringLiteral("G1P0 PU 39 WKS"), QStringLiteral("LABOR PAINS")}));
}

TEST_F(CheckDataTest, FailedSaveRollsBackAndKeepsTheEntries)
{
    // Replaces the history procedure with one that writes the diagnosis (argument 2) for the
    // admission (argument 0) and then throws. Because a row has already changed by then, the old
    // text can only come back through a rollback.
    db::Connection::registerNativeProcedure(
        QStringLiteral("STATION..Nurse_UpdatePatientHistory"), [](db::Connection &c, const QVariantList &args) -> db::Recordset {
            c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = ? WHERE IDNum = ?"),
                      {args.value(2), args.value(0)});
            throw db::DbError(QStringLiteral("Deadlock victim."));
        });
    auto &dialog = openDialog();
    dialog.txtEntry[0]->setPlainText(QStringLiteral("PRETERM LABOR"));
    dialog.cmdOption_Click(0);

    EXPECT_EQ(stored(), QStringLiteral("REG|G1P0 PU 39 WKS|LABOR PAINS"));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(prompts->last(), QStringLiteral("Deadlock victim.\n\nPlease notify your IT department."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.txtEntry[0]->toPlainText(), QStringLiteral("PRETERM LABOR"));
    // The header is copied only after a successful save, so it still shows the old diagnosis while
    // the dialog keeps the new entry.
    EXPECT_EQ(chart.shown.txtADMDiagnosis, QStringLiteral("G1P0 PU 39 WKS"));
}

} // namespace
