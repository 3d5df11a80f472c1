// Saving a cash assessment: its number in every form from the counter row
// it shares with charge slips, the rows and oxygen readings under one number
// in one transaction, the slip of that number, the refusals before any
// write, a station without a counter row, a fault at any write, and two
// workstations numbering assessments and charge slips at once.

#include "AssessmentFixture.h"

#include "assessments/CashAssessmentSave.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/numbering/AssessmentNumbering.h"
#include "support/FaultInjection.h"
#include "support/StationRuns.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

using namespace assesstest;
using numbering::SlipCounter;
namespace col = charging::col;

namespace {

// Saves assessments by two routes and checks what reaches the station's tables. The helper calls
// the save directly with a made-up context, for tests of numbering and faults; the window tests
// click its save button, which adds the questions, the validation and the printed slip. Both
// routes take a number from the station's counter row, which starts at 41 and holds the next
// number to give. Because that row is shared state, the order of saves within a test decides the
// numbers expected.
class CashAssessmentSaveTest : public AssessmentTest {
protected:
    // Returns the number the save issued. The patient's number goes both into the context and into
    // the choice of number form, so changing it can change which counter is used. The date is
    // fixed, so the result does not depend on the day of the run.
    QString save(const QString &idNum = Admission)
    {
        assessments::AssessmentContext context;
        context.HospNum = QStringLiteral("700001");
        context.IDNum = idNum;
        context.PatientName = QStringLiteral("LIMBAGA, TERESA A");
        context.UserCode = QStringLiteral("N001");
        context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(9, 30));
        context.form = numbering::cashAssessmentForm(idNum);
        return assessments::saveAssessmentRows(conn(), grid, context);
    }
    // A recovery room and an oxygen row read by PSI.
    void fillGrid()
    {
        enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        // The oxygen consumed and the answer must be ready before the row is entered, since
        // entering it asks for them. A reading that starts at 2000 ends at 1750 after these 250.
        dialogs.oxygenConsumed = 250;
        prompts->answers = {prompts::Answer::Yes};   // "Is this a PSI Oxygen?"
        enterRow(grid, QStringLiteral("OX"), QStringLiteral("OX001"), QStringLiteral("1"));
        // The heading, two complete rows and the empty row after them.
        ASSERT_EQ(grid.Rows(), 4) << messages().join('|').toStdString();
    }
    // The tables a save may write: the counter row, the assessment rows, the oxygen readings and
    // the slip's print rows. A snapshot of them shows any trace a failed or refused save leaves.
    QStringList tables() const
    {
        return {"STATION.tbDRChargeSlip", "STATION.tbDRAssessment", "STATION.tbDROxygenMonitoring", "STATION.tbDRAssessPrint"};
    }
};

} // namespace

TEST_F(CashAssessmentSaveTest, TheNumberTakesEveryFormFromItsOwnCounter)
{
    struct Case {
        const char *format;
        bool fifteen;
        const char *idNum;
        const char *number;
        SlipCounter moved;
    };
    // The order matters, as the first three cases draw on one counter in turn: 41 plain, 42 padded
    // to six digits by the pattern, then 43 plain again because the pattern is blank. With both a
    // pattern and the fifteen-digit setting, the patient's number decides: 700201B moves one
    // counter and 700101 another.
    const Case cases[] = {
        {"", false, "700101", "DR41", SlipCounter::AssessNum},
        {"000000", false, "700101", "DR000042", SlipCounter::AssessNum},
        {"", true, "700101", "DR43", SlipCounter::AssessNum},   // the fifteen-digit form needs a pattern too
        {"000000", true, "700201B", "DR10021", SlipCounter::OChargeSlip},
        {"000000", true, "700101", "DR20011", SlipCounter::IChargeSlip},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        useSlipFormat(QLatin1String(c.format), c.fifteen, QStringLiteral("0000"));
        // Read before the save, so the check below can tell one step from two, two rows being
        // saved.
        const qint64 before = numbering::counterValue(conn(), c.moved);
        // Clears the rows of the case before, which would otherwise be saved again under this
        // number.
        grid.FormatEntryGrid();
        enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("1"));
        EXPECT_EQ(save(QLatin1String(c.idNum)), QLatin1String(c.number));
        EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = ? AND AssessType = 'A'", {QLatin1String(c.number)}), 2);
        EXPECT_EQ(numbering::counterValue(conn(), c.moved), before + 1) << "one number for the whole save";
    }
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 41) << "the charge slips' own counter never moved";

    // The clinical and walk-in forms come from the same row.
    EXPECT_EQ(numbering::takeAssessmentNumber(conn(), numbering::clinicalAssessmentForm(QString())), QStringLiteral("DR44"));
    // The walk-in form draws on the charge slips' counter instead. Set to 1500, it gives C1500D
    // and is left at 1501: the value is used first and then raised.
    exec(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1500"));
    EXPECT_EQ(numbering::takeAssessmentNumber(conn(), numbering::walkInAssessmentForm()), QStringLiteral("C1500D"));
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 1501);
}

TEST_F(CashAssessmentSaveTest, TheWindowSavesItsCompleteRowsUnderOneNumberAndPrintsThatSlip)
{
    frmCashAssessment &window = openWindow();
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("3"));
    ASSERT_EQ(window.entryGrid().Rows(), 4) << messages().join('|').toStdString();
    // Drops the messages from entering the rows, so that the first one left is the save's own
    // question.
    prompts->clear();
    window.Command1[0]->click();

    EXPECT_EQ(messages().value(0).left(40), QStringLiteral("Please verify that the item(s) entered a"));
    // Two, not three: the empty last row of the grid is not saved.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'DR41' AND IDNum = '700101' AND HospNum = '700001'"
                    " AND UserID = 'N001' AND StationID = 'DR'"),
              2);
    // Three units for 99.99 are 33.33 each, so the amount is the row's total and not the unit
    // price.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'DR41' AND ItemID = 'OR005' AND Quantity = 3 AND Amount = 99.99"), 1);
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::AssessNum), 42);
    EXPECT_EQ(count("STATION..tbDRAssessPrint WHERE AssessNum = 'DR41'"), 2) << "the slip's rows, by its number";

    // Must hold before the first call is read below.
    ASSERT_EQ(reports->calls.size(), 1u);
    // A reference into the recorded calls, so it is read only before the second save adds another
    // call.
    const reportcalls::ReportCall &slip = reports->calls.front();
    EXPECT_EQ(slip.fileName(), QStringLiteral("Assessment_Slip_BlankForm.rpt"));
    EXPECT_EQ(slip.title, QStringLiteral("Print Assessment Slip"));
    // The checks below read places up to 16, the last of these seventeen values.
    ASSERT_EQ(slip.values.size(), 17);
    EXPECT_EQ(slip.values.value(0).toString(), QStringLiteral("DR41"));
    EXPECT_EQ(slip.values.value(1).toString(), QStringLiteral("LIMBAGA, TERESA A"));
    EXPECT_EQ(slip.values.value(13).toString().left(7), QStringLiteral("(N001) "));
    EXPECT_EQ(slip.values.value(15).toString(), QStringLiteral("ORIGINAL COPY"));
    EXPECT_EQ(slip.values.value(16).toString(), QString());

    EXPECT_EQ(window.entryGrid().Rows(), 2) << "one empty row for the next assessment";
    EXPECT_EQ(window.mshflexList->Rows(), 3) << "the list shows the two rows saved";
    EXPECT_EQ(window.mshflexList->TextMatrix(1, 6), QStringLiteral("DR41"));

    // Another slip printed on another workstation meanwhile leaves this one's rows.
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    // The second save takes the next number, 42. The print rows are kept by slip number, so the
    // two of DR41 stay beside the one of DR42.
    window.Command1[0]->click();
    EXPECT_EQ(reports->calls.back().values.value(0).toString(), QStringLiteral("DR42"));
    EXPECT_EQ(count("STATION..tbDRAssessPrint WHERE AssessNum = 'DR41'"), 2);
    EXPECT_EQ(count("STATION..tbDRAssessPrint WHERE AssessNum = 'DR42'"), 1);
}

TEST_F(CashAssessmentSaveTest, RefusalsComeBeforeAnyWriteAndPrintNothing)
{
    frmCashAssessment &window = openWindow();
    testsupport::FaultInjection tables_(conn(), tables());
    // Taken once the window is open, so that only what the save button does can make a difference.
    const QStringList before = tables_.snapshot();
    charging::ChargeEntryGrid &g = window.entryGrid();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString shown;
    };
    // The cases share one grid and must run in this order, since each arranges only what differs
    // from the one before. Row 1 is completed in the second case and is still there, ready to
    // save, in the last two.
    const Case cases[] = {
        {"blank", [] {}, QStringLiteral("Can't save a blank charge! Please enter a charge first.")},
        {"a row begun but not complete",
         [&] {
             // Entering row 1 leaves an empty row 2. Writing its department, item and description
             // directly, without a quantity, makes a row that is begun but not complete.
             enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
             g.setTextMatrix(2, col::Department, QStringLiteral("OR"));
             g.setTextMatrix(2, col::ItemCode, QStringLiteral("OR005"));
             g.setTextMatrix(2, col::Description, QStringLiteral("STERILE PACK"));
         },
         QStringLiteral("Not complete: row 2 (STERILE PACK).\r\nPlease complete or delete the row(s) before saving.")},
        {"declined",
         [&] {
             // Takes away the incomplete row and puts an empty one in its place, so the save gets
             // as far as its question, which is then declined.
             g.removeRow(2);
             g.appendRow(QStringLiteral("2"));
             prompts->answers = {prompts::Answer::No};
         },
         QString()},
        {"nobody validated",
         [this] {
             // An empty user code stands for nobody validating. The Yes passes the question
             // declined in the case before, and the No answers the warning that follows.
             validations->always(QString());
             prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
         },
         QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save these Charge(s)?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        c.arrange();
        window.Command1[0]->click();
        // Declining has no message of its own to look for; the checks on the tables and the
        // reports still apply.
        if (!c.shown.isEmpty()) {
            EXPECT_TRUE(prompts->contains(c.shown)) << messages().join('|').toStdString();
        }
        // The counter row is part of the snapshot, so a refused save uses up no number either.
        EXPECT_EQ(tables_.snapshot(), before);
        EXPECT_TRUE(reports->calls.empty());
    }
    // The heading, the complete row and the empty row after it.
    EXPECT_EQ(g.Rows(), 3) << "the rows stay for the nurse to mend";
}

TEST_F(CashAssessmentSaveTest, AStationWithoutItsCounterRowSavesNothing)
{
    // Only the counter row goes; rows can still be entered, and the lack of a number is met when
    // saving.
    exec(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
    frmCashAssessment &window = openWindow();
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    prompts->clear();
    window.Command1[0]->click();
    EXPECT_TRUE(prompts->contains(QStringLiteral("The assessment was not saved: the station has no slip counter. "
                                                 "Please contact EDP for further assistance.")))
        << messages().join('|').toStdString();
    EXPECT_EQ(count("STATION..tbDRAssessment"), 0);
    EXPECT_TRUE(reports->calls.empty()) << "no slip without a number";
    EXPECT_EQ(window.entryGrid().Rows(), 3) << "the rows are kept";
}

TEST_F(CashAssessmentSaveTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    // The grid is filled once and serves every run below, so a failed save must leave its rows fit
    // to be saved again.
    fillGrid();
    testsupport::FaultInjection faults(conn(), tables());
    const QStringList before = faults.snapshot();
    // Runs the save repeatedly, failing a later write each time, and after each failure compares
    // the tables with the first snapshot. The last run meets no fault and saves.
    const int runs = faults.failEachWriteInTurn([&] { save(); }, [&] { EXPECT_EQ(faults.snapshot(), before); });
    EXPECT_GE(runs, 4) << "the counter, both rows and the oxygen reading each failed once";
    // The number is still 41 after all the failed runs, which shows that the counter's step was
    // undone along with the rows.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'DR41'"), 2) << "then the whole assessment saved once";
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'DR41' AND ItemID = 'OX001' AND InitialReading = 2000 AND LastReading = 1750"), 1);
}

TEST_F(CashAssessmentSaveTest, AssessmentsAndChargeSlipsSavedAtOnceNeverShareANumber)
{
    const int each = 80;
    // Two separate processes work on the same data folder at the same time, each asked for 80
    // numbers, so only the database itself can keep them apart.
    const std::vector<testsupport::StationRun> stations = testsupport::runStationsAtOnce(
        {{QStringLiteral("assessment_station_process"), {testsupport::scriptsFolder(), database->dataFolder(), QString::number(each)}},
         {QStringLiteral("slip_station_process"),
          {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("WS2"), QString::number(each)}}});
    // The set drops repeats while the plain count keeps them. Both reach 160 only if every number
    // printed is different.
    QSet<QString> issued;
    int numbers = 0;
    for (const testsupport::StationRun &station : stations) {
        testsupport::expectDone(station);
        for (const QString &number : station.printed("slip ")) {
            issued.insert(number);
            ++numbers;
        }
    }
    EXPECT_EQ(numbers, 2 * each);
    EXPECT_EQ(issued.size(), 2 * each) << "no number twice";
    // Checked separately, since a single empty number would pass as one more distinct value.
    EXPECT_FALSE(issued.contains(QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT AssessNum) FROM STATION..tbDRAssessment")).toInt(), each)
        << "no assessment lost";
    // Both processes draw on this one counter: from 41, 160 numbers bring it to 201, with none
    // skipped and none given twice.
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 41 + 2 * each);
}
