// The list of cash assessments: reprint and revoke by status, the revoke
// right, a revoke that changes only the open rows and records the reason
// typed for it, and F3 on the entry grid.

#include "AssessmentFixture.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "support/HospitalRows.h"

#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <QTest>

using namespace assesstest;
namespace col = charging::col;

namespace {

// Exercises reprint, revoke and row removal in the cash window on five seeded rows, whose list row
// numbers equal their AssessID. chooseRow loads the list, sets the cursor and runs the click in
// that order, because loading the list drops an earlier choice. The revoke tests compare the
// messages with statuses(), which reads the table itself, so an unwanted write shows even where
// the window looks right. Validator answers, prompts and report calls are fakes shared by the
// steps of a test and are set or cleared before the step they matter to.
class AssessmentStatusTest : public AssessmentTest {
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        // DR30: two open rows and one the cashier processed; DR31 processed; DR32 revoked.
        exec(QStringLiteral(
            "INSERT INTO STATION..tbDRAssessment (AssessID, IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum,"
            " Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) VALUES "
            "(1, '700101', '700001', 'A', 'OR', 'OR002', 'RECOVERY ROOM', 'DR30', 1, 500, 'N001', '2026-03-10 08:00:00', 'DR', '', ''),"
            "(2, '700101', '700001', 'A', 'OR', 'OR005', 'STERILE PACK', 'DR30', 2, 66.66, 'N001', '2026-03-10 08:00:00', 'DR', NULL, ''),"
            "(3, '700101', '700001', 'A', 'OX', 'OX001', 'OXYGEN', 'DR30', 1, 200, 'N001', '2026-03-10 08:00:00', 'DR', 'Given', ''),"
            "(4, '700101', '700001', 'A', 'OR', 'OR002', 'RECOVERY ROOM', 'DR31', 1, 500, 'N001', '2026-03-10 09:15:00', 'DR', 'Given', ''),"
            "(5, '700101', '700001', 'A', 'OR', 'OR002', 'RECOVERY ROOM', 'DR32', 1, 500, 'N001', '2026-03-10 10:00:00', 'DR', 'REVOKED', 'WRONG')"));
        // N010 holds right 22 and N001 does not, so the same revoke can be tried with and without
        // the right just by changing who validates.
        testsupport::grantRights(conn(), QStringLiteral("N010"), QStringLiteral("|1|22|"));
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|1|9|"));
    }
    // The window with list row `row` chosen.
    frmCashAssessment &chooseRow(int row)
    {
        frmCashAssessment &window = openWindow();
        window.LoadAssessmentList();
        window.mshflexList->setRow(row);
        window.mshflexList_Click();
        // Drops whatever opening and clicking may have shown, so that messages() afterwards holds
        // only what the tested action said.
        prompts->clear();
        return window;
    }
    // Gives one text per row as id:status:remarks, with a NULL status read as empty, so the open
    // row 2 gives "2::". The order by AssessID fixes the positions: value(0) is row 1 and value(1)
    // is row 2.
    QStringList statuses()
    {
        QStringList rows;
        const db::Recordset rs = conn().query(QStringLiteral("SELECT AssessID, IFNULL(Status, ''), Remarks FROM STATION..tbDRAssessment ORDER BY AssessID"));
        for (int r = 0; r < rs.rowCount(); ++r)
            rows << rs.valueAt(r, 0).toString() + ":" + rs.valueAt(r, 1).toString() + ":" + rs.valueAt(r, 2).toString();
        return rows;
    }
};

} // namespace

TEST_F(AssessmentStatusTest, ARevokeIsRefusedForItsStatusOrWithoutTheRightAndWritesNothing)
{
    // Taken once for all cases, since none of them may change a row; a write by an early case
    // would also show in the later ones.
    const QStringList before = statuses();
    struct Case {
        const char *name;
        int row;
        const char *validator;
        QString shown;
    };
    // Rows 4 and 5 are refused for their status although N010 has the right. Row 1 is open, so
    // there the outcome depends on the validator alone.
    const Case cases[] = {
        {"processed", 4, "N010", QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.")},
        {"revoked", 5, "N010", QStringLiteral("Can't revoke this Assessment! It is already been REVOKED.")},
        {"validated without right 22", 1, "N001", QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!")},
        {"nobody validated", 1, "", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        validations->always(QLatin1String(c.validator));
        frmCashAssessment &window = chooseRow(c.row);
        window.cmdOption[1]->click();
        // An empty text stands for no message at all, so it is turned into an empty list and not
        // into a list holding one empty string.
        EXPECT_EQ(messages(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(statuses(), before);
    }
}

TEST_F(AssessmentStatusTest, ARevokeChangesOnlyTheOpenRowsRecordsThisReasonAndSaysHowMany)
{
    // Left there on purpose: the stored remarks must come from the validation that follows and not
    // from this older text.
    validation().ValidationRemarks = QStringLiteral("A REASON LEFT BEHIND");
    validations->next(QStringLiteral("N010"), QStringLiteral("PATIENT WENT HOME"));
    frmCashAssessment &window = chooseRow(1);
    // A double click on the list takes the same path as the revoke button.
    window.mshflexList_DblClick();
    // DR30 has three rows, but the third is already "Given". Rows 1 and 2 are revoked, one with an
    // empty status and one with NULL, which gives the count of 2.
    EXPECT_EQ(messages(), QStringList{"2 row(s) of assessment DR30 revoked."});
    EXPECT_EQ(statuses(), (QStringList{"1:REVOKED:PATIENT WENT HOME", "2:REVOKED:PATIENT WENT HOME", "3:Given:", "4:Given:",
                                       "5:REVOKED:WRONG"}));
    EXPECT_FALSE(window.cmdOption[1]->isEnabled());
    EXPECT_EQ(window.mshflexList->TextMatrix(1, assessments::ListColumn::Status), QStringLiteral("REVOKED"));

    // Revoked meanwhile elsewhere: the list still shows it open, nothing changes.
    EXPECT_THROW(assessments::revokeAssessment(conn(), Admission, QStringLiteral("2"), QStringLiteral("DR30"),
                                               QStringLiteral("N010"), QStringLiteral("AGAIN")),
                 db::ChangedMeanwhile);
    // Still the first reason and not "AGAIN": the refused second revoke left the remarks alone as
    // well as the status.
    EXPECT_EQ(statuses().value(1), QStringLiteral("2:REVOKED:PATIENT WENT HOME"));
    // A reason typed nowhere is recorded empty, not the one an earlier validation left.
    exec(QStringLiteral("UPDATE STATION..tbDRAssessment SET Status = '' WHERE AssessID = 1"));
    // Planted again, and this time the validation brings no reason of its own, so a value carried
    // over would end up in the row.
    validation().ValidationRemarks = QStringLiteral("A REASON LEFT BEHIND");
    validations->next(QStringLiteral("N010"));
    // The update above went past the window, so the list has to be read again. Reading it drops
    // the choice, hence the new click.
    window.LoadAssessmentList();
    window.mshflexList->setRow(1);
    window.mshflexList_Click();
    window.cmdOption[1]->click();
    // Nothing after the last colon. The update reset only the status, so row 1 still held "PATIENT
    // WENT HOME" and this revoke had to overwrite it with an empty reason.
    EXPECT_EQ(statuses().value(0), QStringLiteral("1:REVOKED:"));
}

TEST_F(AssessmentStatusTest, AReprintPrintsTheListsAssessmentUnlessRevoked)
{
    validations->always(QStringLiteral("N010"));
    frmCashAssessment &window = chooseRow(4);
    EXPECT_TRUE(window.cmdOption[0]->isEnabled());
    window.cmdOption[0]->click();
    ASSERT_EQ(reports->calls.size(), 1u) << messages().join('|').toStdString();
    const reportcalls::ReportCall &reprint = reports->calls.front();
    EXPECT_EQ(reprint.title, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(reprint.values.value(0).toString(), QStringLiteral("DR31"));
    EXPECT_EQ(reprint.values.value(8).toString(), QStringLiteral("03/10/2026 09:15:00 AM")) << "the assessment's own time";
    EXPECT_EQ(reprint.values.value(9).toString(), QStringLiteral("03/10/2026 09:15:00 AM"));
    // The seven characters are the code in brackets and a blank, which shows that the copy names
    // the validator; the rest of the text is left unchecked.
    EXPECT_EQ(reprint.values.value(13).toString().left(7), QStringLiteral("(N010) "));
    EXPECT_EQ(reprint.values.value(15).toString(), QStringLiteral("REPRINTED COPY"));
    EXPECT_EQ(count("STATION..tbDRAssessPrint WHERE AssessNum = 'DR31'"), 1);

    reports->calls.clear();
    // No click this time: a reprint follows the cursor, whereas a revoke insists on a clicked row.
    window.mshflexList->setRow(5);
    window.cmdOption[0]->click();
    // The prompts were not cleared after the first reprint, so this single message also shows that
    // the successful one was silent.
    EXPECT_EQ(messages(), QStringList{"You can't print this assessment. This assessment is already REVOKED."});
    EXPECT_TRUE(reports->calls.empty());

    validations->always(QString());
    prompts->clear();
    // With nobody validating, the window asks whether to go on; No ends the attempt without
    // printing.
    prompts->answers = {prompts::Answer::No};
    window.mshflexList->setRow(1);
    window.cmdOption[0]->click();
    EXPECT_EQ(messages(), QStringList{"Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?"});
    EXPECT_TRUE(reports->calls.empty());
}

TEST_F(AssessmentStatusTest, F3RemovesTheCurrentRowWhereverTheFocusIs)
{
    frmCashAssessment &window = openWindow();
    charging::ChargeEntryGrid &g = window.entryGrid();
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("1"));
    enterRow(g, QStringLiteral("DR"), QStringLiteral("DR002"), QStringLiteral("1"));
    // Heading, three entered rows and the blank row for the next entry make 5.
    ASSERT_EQ(g.Rows(), 5) << messages().join('|').toStdString();
    g.setCurrentCell(2, col::Quantity);
    // The key goes to the assessment list and not to the entry grid, yet the grid's current row 2
    // (OR005) is the one to be removed.
    QTest::keyClick(window.mshflexList, Qt::Key_F3);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, col::ItemCode), QStringLiteral("OR002"));
    EXPECT_EQ(g.TextMatrix(2, col::ItemCode), QStringLiteral("DR002")) << "the current row went, not the last";
    // The numbers close up after the removal, the blank last row included, so rows 1 to 3 read 1,
    // 2 and 3.
    for (int r = 1; r < g.Rows(); ++r)
        EXPECT_EQ(g.TextMatrix(r, col::Number), QString::number(r));
}

TEST_F(AssessmentStatusTest, ARevokeActsOnlyOnTheRowTheNurseClickedAndStillShown)
{
    // Each case leaves the list's cursor on the open assessment DR30 without
    // the nurse having chosen it (or with her choice no longer shown as she
    // chose it): "Revoke" is off, and the revoke touches nothing.
    struct Case {
        const char *name;
        std::function<void(frmCashAssessment &)> leave;
    };
    const Case cases[] = {
        {"opened, nothing clicked", [](frmCashAssessment &) {}},
        {"clicked, then the list loaded again",
         [](frmCashAssessment &w) {
             w.mshflexList->setRow(1);
             w.mshflexList_Click();
             w.LoadAssessmentList();
         }},
        {"another row clicked, then the cursor moved back by code",
         [](frmCashAssessment &w) {
             w.mshflexList->setRow(4);
             w.mshflexList_Click();
             // The clicked row is 4 but the cursor is back on 1. Revoking the clicked row or the
             // one under the cursor would both be wrong, so neither is done.
             w.mshflexList->setRow(1);
         }},
        {"clicked, then its row rewritten in place",
         [](frmCashAssessment &w) {
             w.mshflexList->setRow(1);
             w.mshflexList_Click();
             // The cursor has not moved and the row is the same, but its text no longer matches
             // what was clicked, and that alone is enough to drop the choice.
             w.mshflexList->setTextMatrix(1, assessments::ListColumn::Status, QStringLiteral(" "));
         }},
    };
    // Somebody with the right would validate at once, so if the guard let a case through, the
    // revoke would succeed and show in statuses().
    validations->always(QStringLiteral("N010"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCashAssessment &window = openWindow();
        window.LoadAssessmentList();
        c.leave(window);
        EXPECT_FALSE(window.cmdOption[1]->isEnabled());
        prompts->clear();
        validations->asked = 0;
        // Called directly because click() on a disabled Qt button does nothing, and the guard
        // inside the handler would go untested.
        window.cmdOption_Click(1);   // what the button and the list's Enter run
        EXPECT_EQ(messages(), QStringList{"Please click the assessment to revoke first."});
        // The refusal comes before the validation, so the nurse is not asked for her code in vain.
        EXPECT_EQ(validations->asked, 0);
        EXPECT_EQ(statuses(), (QStringList{"1::", "2::", "3:Given:", "4:Given:", "5:REVOKED:WRONG"}));
    }
}

// The list shows every assessment's time in one format, whether it was
// saved with milliseconds (as a save from the window stores it) or not; a
// reprint still prints that row's own time.
TEST_F(AssessmentStatusTest, TheListShowsEveryTimeInOneFormatWithoutMilliseconds)
{
    // Only row 4 gets milliseconds, so the list mixes both stored forms; 09:15:00.124 has to show
    // as 09:15:00 AM like its neighbours.
    exec(QStringLiteral("UPDATE STATION..tbDRAssessment SET AssessDate = '2026-03-10 09:15:00.124' WHERE AssessID = 4"));
    frmCashAssessment &window = openWindow();
    window.LoadAssessmentList();
    QStringList times;
    for (int r = 1; r < window.mshflexList->Rows(); ++r)
        times << window.mshflexList->TextMatrix(r, assessments::ListColumn::AssessedAt);
    EXPECT_EQ(times, (QStringList{"03/10/2026 08:00:00 AM", "03/10/2026 08:00:00 AM", "03/10/2026 08:00:00 AM",
                                  "03/10/2026 09:15:00 AM", "03/10/2026 10:00:00 AM"}));

    validations->always(QStringLiteral("N010"));
    window.mshflexList->setRow(4);
    window.mshflexList_Click();
    window.cmdOption[0]->click();
    ASSERT_EQ(reports->calls.size(), 1u) << messages().join('|').toStdString();
    EXPECT_EQ(reports->calls.front().values.value(8).toString(), QStringLiteral("03/10/2026 09:15:00 AM"));
}
