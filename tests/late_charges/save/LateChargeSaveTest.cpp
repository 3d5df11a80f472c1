// Saving late charges: one slip number for the save in the "C<n>D" forms,
// stock and service rows posted under it with the patient's LateCharges
// mark cleared, the original slip printed from the values shown when it
// was saved, the refusals before any write, the reprint, and a fault at
// any write leaving the database as it was.

#include "LateChargeFixture.h"

#include "charges/frmListPackage.h"
#include "late_charges/LateChargeCancel.h"
#include "late_charges/LateChargeSave.h"
#include "late_charges/frmRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"
#include "support/FaultInjection.h"
#include "support/StationRuns.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <memory>
#include <tuple>

using namespace latetest;
namespace col = charging::col;

namespace {

class LateChargeSaveTest : public LateChargeTest {
protected:
    void SetUp() override
    {
        LateChargeTest::SetUp();
        showAmountsValidatingAs001(true);
    }

    // Types one row into a grid: department, item, quantity.
    static void enterRow(charging::ChargeEntryGrid &g, const QString &department, const QString &item, const QString &quantity)
    {
        // Each Enter moves the editor on, so the order of the three texts matters, and the editor
        // must stand on the department cell of an empty row when this is called. It drives the
        // grid directly, without the window's text box, so it serves the fixture's own grid and a
        // window's grid alike.
        for (const QString &text : {department, item, quantity}) {
            g.setEditorText(text);
            g.keyEnter();
        }
    }

    // A recovery room and two gauzes of the admission, in the fixture's grid.
    void fillFixtureGrid()
    {
        enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        pickers->pickItem(QStringLiteral("GZ01"));   // a code that is no number opens the item list
        enterRow(grid, QStringLiteral("CS"), QStringLiteral("GZ01"), QStringLiteral("2"));
        // Four rows are the heading, the two charges and the empty row opened for the next one.
        // The ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(grid.Rows(), 4) << messages().join('|').toStdString();
    }

    // Posts the fixture's grid straight through the service, without a window and its questions.
    // Nothing is caught here, so an error from the posting reaches the caller, which the fault
    // test relies on to see a failed run. The user and the server date are fixed to keep runs
    // alike.
    charging::PostedSlip post()
    {
        charging::PostingContext context = latecharges::lateChargeContext(QStringLiteral("700001"), Admission, QStringLiteral("R-A"));
        context.UserCode = QStringLiteral("N001");
        context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(9, 30));
        return latecharges::postLateCharges(conn(), drug, grid, context);
    }

    // Covers the slip counter, the bill lines, the stock card, the print rows and the patient.
    // Comparing two of these shows whether a refused or failed save left anything behind,
    // including a slip number taken for nothing. A table that a save newly writes to belongs in
    // this list too.
    QStringList snapshot()
    {
        return LateChargeTest::snapshot({"STATION..tbDRChargeSlip", "BILLING..tbBillDailyBill", "INVENTORY..tbInvStockCard",
                                         "STATION..tbDRChargePrint", "PATIENT_DATA..tbPatient"});
    }
};

} // namespace

// Follows one save through the window from typing to paper: the rows go into the grid, the save
// posts them under one number, the report gets its values, and the window is emptied for the next
// charges. A second save then shows that the counter and the grid are ready again.
TEST_F(LateChargeSaveTest, TheWindowPostsOneSlipAndPrintsItAsShownWhenSaved)
{
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    // The pick has to be waiting before the code is entered, because entering GZ01 opens the item
    // list at once.
    pickers->pickItem(QStringLiteral("GZ01"));
    enterRow(window.entryGrid(), QStringLiteral("CS"), QStringLiteral("GZ01"), QStringLiteral("2"));
    ASSERT_EQ(window.entryGrid().Rows(), 4) << messages().join('|').toStdString();
    prompts->clear();
    window.Command1[0]->click();

    // Only the first 40 characters of the question are compared here; the zero amount test checks
    // its full wording.
    EXPECT_EQ(messages().value(0).left(40), QStringLiteral("Please verify that the item(s) entered a"));
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D' AND ItemID = 'OR002' AND Amount = 500 AND StationID = 'DR'"
                    " AND RequestDocCode = ' ' AND UserID = 'N001' AND ARCode = 'AR-OR'"),
              1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE RefNum = 'C41D' AND ItemID = 'GZ01' AND Quantity = 2 AND Amount = 25.5"), 1);
    EXPECT_EQ(count("STATION..tbDRChargePrint WHERE ChargeSlip = 'C41D'"), 1) << "a print row for the stock row, by slip";
    EXPECT_EQ(scalar(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {Admission}).toInt(), 0);
    // The counter holds the next number to give out: it stood at 41, the slip became C41D, and 42
    // is left for the save after it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toInt(), 42);

    // An ASSERT, since taking the front of an empty list of calls is undefined.
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &slip = reports->calls.front();
    EXPECT_EQ(slip.fileName(), QStringLiteral("Charge_Slip_New.RPT"));
    EXPECT_EQ(slip.title, QStringLiteral("Print ChargeSlip"));
    // The report's values are known by position, so a value added or moved in the slip shifts the
    // numbers used here. A missing position gives an empty value, which fails these comparisons
    // instead of crashing.
    EXPECT_EQ(slip.values.value(0).toString(), QStringLiteral("C41D"));
    EXPECT_EQ(slip.values.value(1).toString(), QStringLiteral("LIMBAGA, TERESA A"));
    EXPECT_EQ(slip.values.value(4).toString(), QStringLiteral("PHIC-MEMBER")) << "taken before the window reset";
    EXPECT_EQ(slip.values.value(5).toString(), QString()) << "an in-patient's slip names no guarantor";
    EXPECT_EQ(slip.values.value(11).toString(), QStringLiteral("NEW ADMISSION"));
    EXPECT_EQ(slip.values.value(15).toString(), QStringLiteral("ORIGINAL COPY"));

    // Two rows are the heading and one empty row. The list below counts its heading as well, so
    // the slip's two charges make three.
    EXPECT_EQ(window.entryGrid().Rows(), 2) << "the window is reset for the next charges";
    EXPECT_EQ(window.txtId->text(), Admission) << "the header keeps the patient";
    EXPECT_EQ(window.mshflexList->Rows(), 3) << "the posted list shows the slip's two charges";

    // A further save takes the next number.
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("1"));
    // Both rows are services this time, so both are bill lines and the count for C42D is 2,
    // whereas the first slip had one bill line and one stock card.
    enterRow(window.entryGrid(), QStringLiteral("DR"), QStringLiteral("DR002"), QStringLiteral("1"));
    window.Command1[0]->click();
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C42D'"), 2);
    EXPECT_EQ(reports->calls.back().values.value(0).toString(), QStringLiteral("C42D"));
}

TEST_F(LateChargeSaveTest, TheSlipNumberTakesTheChargeSlipForms)
{
    struct Case {
        const char *format;
        bool fifteen;
        const char *number;
    };
    // The rounds share one counter that is not set back, so their order is part of the expected
    // numbers: 41, then 42, then 43. The zeros of the format give the least width, so 42 under
    // "000000" becomes C000042D and 43 under "0000" becomes C0043D. Without a format the number is
    // not padded.
    const Case cases[] = {{"", false, "C41D"}, {"000000", false, "C000042D"}, {"0000", true, "C0043D"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        // Starts the round from an empty setup table, so the format of the round before does not
        // carry over.
        exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (*c.format)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CSlipFormat', ?, '1')"),
                 {QLatin1String(c.format)});
        if (c.fifteen)
            setSwitch(QStringLiteral("FifteenCSlipFormat"));
        // The settings are loaded after the table has been changed and before posting, or the
        // round would run with the format of the one before.
        Parameters().LoadParameters();
        // The fixture's grid still holds the row posted in the last round. It is laid out anew
        // here, where a window would have reset itself after its save.
        grid.FormatEntryGrid();
        enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        EXPECT_EQ(post().slipNumber, QLatin1String(c.number));
        EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = ?", {QLatin1String(c.number)}), 1);
    }
}

TEST_F(LateChargeSaveTest, RefusalsComeBeforeAnyWriteAndNothingIsPrinted)
{
    frmRecievable &window = openWithPatient(Admission);
    // Taken once, before the first attempt, and compared after each refusal, so a write slipping
    // through in any of them shows even if the next attempt writes nothing.
    const QStringList before = snapshot();
    prompts->clear();
    window.Command1[0]->click();
    EXPECT_EQ(messages(), QStringList{"Can't Save a Blank Charge! Enter a Charge first."});

    // One good row, so that the refusals below come from what each case arranges and not from a
    // blank grid.
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString shown;
    };
    // The cases run on one window and their effects add up: the missing validator stays in force
    // for the last case, and the row set there stays in the grid. That case has to come last,
    // because its row without a quantity would stop the others before they reach their own
    // refusal.
    const Case cases[] = {
        {"declined", [this] { prompts->answers = {prompts::Answer::No}; }, QString()},
        {"nobody validated",
         [this] {
             // An empty user code stands for nobody validating. The first answer accepts the save
             // question and the second declines to go on with the charges that would not be saved.
             validations->always(QString());
             prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
         },
         QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?")},
        {"a described row without quantity",
         [&] { window.entryGrid().setTextMatrix(2, col::Description, QStringLiteral("GAUZE")); },
         QStringLiteral("Please enter quantity to request for GAUZE.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        // Comes after the prompts are cleared, because two of the cases set the answers here.
        c.arrange();
        window.Command1[0]->click();
        // The declined case has no text of its own to look for; what counts there is that nothing
        // was written or printed.
        if (!c.shown.isEmpty()) {
            EXPECT_TRUE(prompts->contains(c.shown)) << messages().join('|').toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(reports->calls.empty());
    }
}

TEST_F(LateChargeSaveTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    // The grid is filled once and used for all the runs, so a failed posting must leave its rows
    // in place for the next one to post.
    fillFixtureGrid();
    const QStringList before = snapshot();
    // The first callback is the save and the second checks the database after a failure. Five
    // kinds of write fail in turn and one more run goes through, which makes at least 6.
    const int failAt = failEachWriteInTurn({"STATION.tbDRChargeSlip", "BILLING.tbBillDailyBill", "INVENTORY.tbInvStockCard",
                                            "STATION.tbDRChargePrint", "PATIENT_DATA.tbPatient"},
                                           [&] { post(); }, [&] { EXPECT_EQ(snapshot(), before); });
    EXPECT_GE(failAt, 6) << "the counter, the bill line, the stock card, the print row and the LateCharges mark each failed once";
    // The number is still C41D after all the failed runs, so each of them gave its number back
    // together with the other writes.
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D'"), 1) << "then the whole slip posted once";
}

// With the stock tests on, the save tests the store's stock again: another
// workstation took gauzes after the nurse typed her two, leaving one. The
// save posts nothing, takes no number, says what is left, and her rows stay.
TEST_F(LateChargeSaveTest, WithTheStockTestsOnASaveTheStockNoLongerCoversPostsNothing)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));   // read as the window loads
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    pickers->pickItem(QStringLiteral("GZ01"));
    enterRow(window.entryGrid(), QStringLiteral("CS"), QStringLiteral("GZ01"), QStringLiteral("2"));
    ASSERT_EQ(window.entryGrid().Rows(), 4) << messages().join('|').toStdString();
    {
        // A connection of its own plays the other workstation. The block closes it before the
        // window saves.
        const std::unique_ptr<db::Connection> other = database->open();
        other->execute(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = 1 WHERE LocationID = 'CS01' AND ItemID = 'GZ01'"));
    }
    const QStringList before = snapshot();
    prompts->clear();
    window.Command1[0]->click();
    ASSERT_FALSE(prompts->shown.isEmpty());
    // Only the last message is compared, because the question whether to proceed may be shown
    // before it. The remaining stock of 1 is what the other connection left, against the 2 typed.
    EXPECT_EQ(prompts->shown.last().text, QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 1"));
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Notification"));
    EXPECT_EQ(snapshot(), before) << "nothing posted, no number taken, the LateCharges mark kept";
    EXPECT_TRUE(reports->calls.empty());
    // The gauzes are in row 2, below the recovery room in row 1, and keep the quantity typed
    // although it can no longer be met.
    EXPECT_EQ(window.entryGrid().TextMatrix(2, col::ItemCode), QStringLiteral("GZ01"));
    EXPECT_EQ(window.entryGrid().TextMatrix(2, col::Quantity), QStringLiteral("2"));
}

TEST_F(LateChargeSaveTest, AReprintPrintsTheListsSlipOnTheFormChosen)
{
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    window.Command1[0]->click();
    ASSERT_EQ(reports->calls.size(), 1u);

    // Yes and No both print here and differ in the form alone: Yes takes the layout of the
    // original slip, No the one for blank paper.
    for (auto [answer, layout] : {std::pair{prompts::Answer::Yes, "Charge_Slip_New.RPT"},
                                  std::pair{prompts::Answer::No, "Charge_Slip_BlankForm.RPT"}}) {
        SCOPED_TRACE(layout);
        prompts->clear();
        prompts->answers = {answer};
        window.mshflexList->setRow(1);
        // Setting the row does not pick the slip by itself; the click handler does, and without a
        // picked slip there is nothing to reprint.
        window.mshflexList_Click();
        window.cmdOption[0]->click();
        EXPECT_EQ(messages(), QStringList{"Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"});
        // The save's own slip is the first call recorded, so the reprint is the last one.
        const reportcalls::ReportCall &reprint = reports->calls.back();
        EXPECT_EQ(reprint.fileName(), QLatin1String(layout));
        EXPECT_EQ(reprint.title, QStringLiteral("Reprint ChargeSlip"));
        EXPECT_EQ(reprint.values.value(0).toString(), QStringLiteral("C41D"));
        EXPECT_EQ(reprint.values.value(15).toString(), QStringLiteral("REPRINTED COPY"));
        // Seven characters are the user code in its brackets and the blank after it; what follows
        // is left open.
        EXPECT_EQ(reprint.values.value(13).toString().left(7), QStringLiteral("(N001) "));
    }
}

// Two workstations on one data folder: Billing invoices the account while
// the nurse validates her save. Nothing is posted and no number taken; the
// rows stay in sight and the window takes no more charges for her.
TEST_F(LateChargeSaveTest, AnAccountInvoicedMeanwhileTakesNothing)
{
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    const QStringList before = snapshot();
    // Runs while the validation is on the screen, that is, after the save has begun and before it
    // writes. The account was still open when the window loaded, so the save itself has to look at
    // it again.
    validations->whileShown = [this] {
        validations->whileShown = nullptr;
        database->open()->execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2026-03-11 10:15:00' WHERE IDNum = ?"), {Admission});
    };
    prompts->clear();
    window.Command1[0]->click();

    // The save question is message 0, so the refusal is message 1. Its date is the invoice date
    // written above, shown with the month first and a 12-hour clock.
    EXPECT_EQ(messages().value(1), "LIMBAGA, TERESA A's account was invoiced on 03/11/2026 10:15:00 AM meanwhile on another "
                                   "workstation. The window now shows it.");
    // The patient table is part of the snapshot. The test's own change has to be undone first, or
    // the comparison would fail although the save wrote nothing.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = NULL WHERE IDNum = ?"), {Admission});
    EXPECT_EQ(snapshot(), before) << "nothing posted, no number taken";
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR002")) << "the rows stay";
    EXPECT_FALSE(window.Command1[0]->isEnabled()) << "her account takes no more late charges";
}

// The slip of a charge another workstation cancelled after this window
// listed it is not reprinted as a valid copy.
TEST_F(LateChargeSaveTest, AReprintOfASlipCancelledMeanwhileIsRefused)
{
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    window.Command1[0]->click();
    // Drops the original slip's call, so that the empty list checked at the end speaks for the
    // reprint alone.
    reports->calls.clear();
    charging::RevocationContext context;
    context.HospNum = QStringLiteral("700001");
    context.IDNum = Admission;
    context.RoomID = QStringLiteral("R-A");
    context.PatientType = QStringLiteral("I");
    // A different user from the one who saved, because the refusal must name the person who
    // revoked the slip.
    context.UserCode = QStringLiteral("N003");
    context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(10, 0));
    // The charge is given as the texts of a list row: department, item, description, quantity,
    // amount and slip number, with the rest empty. It goes through another connection that lasts
    // for this statement, so the window still lists the charge as valid when it is clicked below.
    latecharges::revokeLateCharge(*database->open(), drug, {"OR", "OR002", "RECOVERY ROOM", "1", "500", "C41D", "", "", ""},
                                  context);

    prompts->clear();
    window.mshflexList->setRow(1);
    window.mshflexList_Click();
    window.cmdOption[0]->click();
    EXPECT_EQ(messages(), QStringList{"Slip C41D was revoked meanwhile on another workstation by N003. The window now shows it."});
    EXPECT_TRUE(reports->calls.empty());
    // A revoked charge is not removed from the list: the heading and the charge made two rows, and
    // the cancellation adds a third.
    EXPECT_EQ(window.mshflexList->Rows(), 3) << "the list read again shows the cancellation";
}

// Two separate processes save against the same data folder at the same time, so the numbers are
// contested between real connections and not merely between two objects in one program.
TEST_F(LateChargeSaveTest, TwoWorkstationsSavingAtOnceNeverShareASlipNumber)
{
    const int perStation = 100;
    std::vector<testsupport::StationCommand> commands;
    // Each process gets the scripts folder, the data folder, a user code and the number of saves
    // to make. The codes are N001 and N002.
    for (int i = 0; i < 2; ++i)
        commands.push_back({QStringLiteral("late_charge_station_process"),
                            {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("N00%1").arg(i + 1),
                             QString::number(perStation)}});
    QSet<QString> issued;
    for (const testsupport::StationRun &station : testsupport::runStationsAtOnce(commands)) {
        testsupport::expectDone(station);
        // A set keeps equal numbers once, so it reaches 200 only if the two stations' 100 slips
        // each all differ.
        for (const QString &slip : station.printed("slip "))
            issued.insert(slip);
    }
    EXPECT_EQ(issued.size(), 2 * perStation) << "no number twice, none empty";
    EXPECT_FALSE(issued.contains(QString()));
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), 2 * perStation) << "no save lost";
    // The row count above shows that no save was lost; this one shows that no two of the 200 rows
    // share a number, whatever the processes printed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbBillDailyBill")).toInt(), 2 * perStation);
    // The counter started at 41 and moved by one for each save: 41 + 200 = 241. A skipped number
    // would show here even if no slip was shared.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toInt(), 41 + 2 * perStation);
}

TEST_F(LateChargeSaveTest, APackageChargedLateRecordsTheItemsLeftOutUnderItsSlip)
{
    exec("INSERT INTO BUILD_FILE..tbCoPackage (PackageID, DepartmentID, Description, RateA, Status) VALUES "
         "('PK1', 'DR', 'DELIVERY PACKAGE', 4000, 'A')");
    // The package holds one service and one stock item. The gauze names the store it comes from,
    // CS01, while the recovery room has no location.
    for (const auto &[revenue, item, description, location] :
         {std::tuple{"OR", "OR002", "RECOVERY ROOM", ""}, std::tuple{"CS", "GZ01", "GAUZE", "CS01"}})
        exec("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, DepartmentID, RevenueID, ItemID, Description, Quantity, "
             "LocationID, RecordStatus) VALUES ('PK1', 'DR', ?, ?, ?, 1, ?, 'A')",
             {QString::fromLatin1(revenue), QString::fromLatin1(item), QString::fromLatin1(description),
              QString::fromLatin1(location)});
    frmRecievable &window = openWithPatient(Admission);
    EXPECT_TRUE(window.Command1[1]->isEnabled());
    // Registered before the package button is clicked, because the picker is modal and that click
    // does not return until it is closed.
    testsupport::onNextModal([](QWidget *w) {
        auto *picker = qobject_cast<frmListPackage *>(w);
        ASSERT_NE(picker, nullptr);
        picker->mshflexPackage->setRow(picker->mshflexPackage->findRow(1, QStringLiteral("PK1")));
        picker->mshflexPackage_Click();
        picker->mshflexPackageItems->setRow(picker->mshflexPackageItems->findRow(frmListPackage::ItemCode, QStringLiteral("GZ01")));
        picker->mshflexPackageItems_Click();   // the gauze is left out
        picker->cmdOption[1]->click();
    });
    window.Command1[1]->click();
    // Three rows are the heading, the recovery room and the empty row. Had the gauze not been left
    // out, it would have taken a row as well.
    ASSERT_EQ(window.entryGrid().Rows(), 3) << "the package's row and an empty row for the next charge";
    EXPECT_EQ(window.entryGrid().TextMatrix(1, col::Package), QStringLiteral("PK1"));

    window.Command1[0]->click();
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D' AND ItemID = 'OR002'"), 1) << messages().join('|').toStdString();
    // The item left out is recorded under the same slip number as the charge, so the record can be
    // traced to the save that omitted it.
    EXPECT_EQ(count("STATION..tbDRPackageItemsUnused WHERE ChargeSlip = 'C41D' AND ItemID = 'GZ01' AND IDNum = ?", {Admission}), 1);
    // Only the heading remains. Leftovers kept here would be recorded again under the next slip.
    EXPECT_EQ(window.mshflexPackageItems->Rows(), 1) << "the next save starts without the package's leftovers";
}

TEST_F(LateChargeSaveTest, TheSlipNamesTheGuarantorOfAnOutPatientOnly)
{
    struct Case {
        QString idNum;
        const char *guarantor;
    };
    const Case cases[] = {{Admission, ""}, {Visit, "PERSONAL"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum.toStdString());
        // Each round must find exactly its own slip, so the calls of the round before are dropped
        // first.
        reports->calls.clear();
        frmRecievable &window = openWithPatient(c.idNum);
        enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        window.Command1[0]->click();
        ASSERT_EQ(reports->calls.size(), 1u) << messages().join('|').toStdString();
        EXPECT_EQ(reports->calls.front().values.value(5).toString(), QLatin1String(c.guarantor));
        // The next round opens the window for another patient; after the save the grid is empty,
        // so closing asks nothing.
        window.close();
    }
}

// The same two rows are saved under both settings. With the notice off the unpriced row is passed
// over and the recovery room posted; with it on the whole save is refused, so even the priced row
// stays unposted.
TEST_F(LateChargeSaveTest, AZeroAmountRowIsSkippedAndTheOthersSavedUnlessZeroAmountsAreNotified)
{
    struct Case {
        bool notifyZeroAmount;
        QStringList shown;
        int recoveryRooms, unpriced;
    };
    // The lists are compared whole. With the notice off the save question is the only message, so
    // nothing is said about the row passed over; with it on the refusal comes in place of that
    // question.
    const Case cases[] = {
        {false, {"Please verify that the item(s) entered are true and correct. Especially the Department Code and the Item "
                 "Code of the Procedure/Item.\n\rDo you want to proceed in saving this charge(s)?"},
         1, 0},
        {true, {"Please check items with zero amount."}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notifyZeroAmount);
        exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (c.notifyZeroAmount)
            setSwitch(QStringLiteral("NotifyZeroAmount"));
        // Loaded before the window is opened, so that it works under this round's setting from the
        // start.
        Parameters().LoadParameters();
        // The counts below go by item and not by slip, so the lines of the round before have to be
        // gone.
        exec(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill"));
        frmRecievable &window = openWithPatient(Admission);
        enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
        enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR003"), QStringLiteral("1"));   // priced 0
        // Three rows and not four: the priced row opened a new one below it, but the row with a
        // zero amount did not, so the grid ends with it.
        ASSERT_EQ(window.entryGrid().Rows(), 3) << messages().join('|').toStdString();
        ASSERT_EQ(window.entryGrid().TextMatrix(2, col::Amount), QStringLiteral("0"));
        prompts->clear();
        window.Command1[0]->click();
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), c.recoveryRooms);
        EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR003'"), c.unpriced) << "a zero amount is never posted";
        window.close();
    }
}

TEST_F(LateChargeSaveTest, AFaultInASaveThatSkipsAZeroAmountRowLeavesTheDatabaseAndTheRowsAsTheyWere)
{
    frmRecievable &window = openWithPatient(Admission);
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    pickers->pickItem(QStringLiteral("GZ01"));
    enterRow(window.entryGrid(), QStringLiteral("CS"), QStringLiteral("GZ01"), QStringLiteral("2"));
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR003"), QStringLiteral("1"));   // priced 0
    // The heading, the two priced rows and the unpriced one make 4, again without an empty row at
    // the end. The number is kept to compare after each failed save.
    const int rows = window.entryGrid().Rows();
    ASSERT_EQ(rows, 4) << messages().join('|').toStdString();
    testsupport::FaultInjection faults(conn(), {"STATION.tbDRChargeSlip", "BILLING.tbBillDailyBill", "INVENTORY.tbInvStockCard",
                                                "STATION.tbDRChargePrint", "PATIENT_DATA.tbPatient"});
    const QStringList before = faults.snapshot();
    const int runs = faults.failEachWriteInTurn(
        [&] {
            // Clearing matters for the check below: a fault message left from an earlier run would
            // make a save that succeeded look like a failed one.
            prompts->clear();
            window.Command1[0]->click();
            // The window catches the database error and shows it as a message. It is thrown again
            // here because the helper learns of a failed run by the exception.
            if (prompts->texts().join('|').contains(QStringLiteral("injected fault")))
                throw db::DbError(QStringLiteral("injected fault"));
        },
        [&] {
            EXPECT_EQ(faults.snapshot(), before);
            // The rows are needed by the test too: the next run saves the same grid, and after a
            // reset it would be refused as blank.
            EXPECT_EQ(window.entryGrid().Rows(), rows) << "the nurse's rows stay for another try";
        });
    // Five kinds of write fail once each and a last run succeeds, so fewer than 6 runs would mean
    // that one of them was not reached.
    EXPECT_GE(runs, 6) << "the counter, the bill line, the stock card, the print row and the LateCharges mark each failed once";
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C41D'"), 1) << "the recovery room; the unpriced row is skipped";
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE RefNum = 'C41D' AND ItemID = 'GZ01'"), 1);
}
