// Posting a grid under one charge slip and revoking its charges: what each
// kind of row writes, the refusals that come before any write, and a fault
// at any write leaving the database (and the grid) as they were.

#include "ChargingFixture.h"
#include "charges/support/WriteFaults.h"

#include "services/charging/ChargePosting.h"
#include "services/charging/ChargeRevocation.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"

#include <memory>

namespace chargetest {
namespace {

// Charge rows are typed into the entry grid as text, posted through charging::postCharges, and
// checked by querying the billing, stock and station tables afterwards. The revocation tests go a
// step further: they post first, then hand revokeCharge a PostedCharge naming slip C1234D, so they
// depend on the slip counter standing at 1234 when that posting starts. One PostingContext, filled
// in SetUp and adjusted by a test before it posts, supplies the patient, the station and the
// options. The fault tests compare snapshots of a fixed list of tables, taken before the save and
// again after a write was made to fail.
struct Row {
    QString department, code, description, quantity, unitPrice, amount;
    QString location = {};
    QString dosage = {};
    QMap<int, QString> more = {};
};

class ChargePostingTest : public PricingTest {
protected:
    // Runs after the catalogue and the patient are in place, because the base SetUp opens the way
    // for exec and binds the drug component. The context describes the admission; a test for the
    // out-patient visit must change both IDNum and PatientType.
    void SetUp() override
    {
        PricingTest::SetUp();
        // The counter holds the next number to give out: the first posting becomes C1234D and
        // leaves 1235 behind. The literal slip numbers in the tests rest on this row.
        exec(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) "
                            "VALUES (1234, 1, 1, 1)"));
        grid.FormatEntryGrid();
        context.HospNum = QStringLiteral("700001");
        context.IDNum = Admission;
        context.RoomID = QStringLiteral("R-A");
        context.StationCode = QStringLiteral("DR");
        context.PatientType = QStringLiteral("I");
        context.UserCode = QStringLiteral("N001");
        context.RequestingDoctorCode = QStringLiteral("D9002");
        context.RequestingDoctorName = QStringLiteral("LIM, BEN C.");
        // A fixed time, not the clock, so that the TransDate of the bill rows can be compared for
        // equality.
        context.ServerDate = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 30));
    }

    // Writes the rows from grid row 1 downwards, since row 0 is the heading. It overwrites cells
    // but removes no rows, so a test that fills a shorter list after a longer one must call
    // FormatEntryGrid first.
    void fill(const QList<Row> &rows)
    {
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 1;
            // The grid grows only when it has no row r yet; the entry rows it already has are
            // reused, which lets a test fill the same grid again.
            if (r >= grid.Rows())
                grid.appendRow(QString::number(r));
            const Row &row = rows[i];
            const QStringList cells{row.department, row.code, row.description, row.quantity, row.unitPrice, row.amount,
                                    row.location};
            // The seven texts go to columns 1 to 7 in the order of the list, so this list must
            // follow the grid's column order. Column 0 is left alone.
            for (int c = 0; c < cells.size(); ++c)
                grid.setTextMatrix(r, c + 1, cells[c]);
            grid.setTextMatrix(r, col::Dosage, row.dosage);
            // Written last, so an entry in `more` wins over a value set above for the same column.
            for (auto it = row.more.begin(); it != row.more.end(); ++it)
                grid.setTextMatrix(r, it.key(), it.value());
        }
    }

    // Takes the heading row and column 0 along with the entries, so a comparison also notices a
    // row added or removed by a save.
    QList<QStringList> gridCells() const
    {
        QList<QStringList> cells;
        for (int r = 0; r < grid.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.Cols(); ++c)
                row << grid.TextMatrix(r, c);
            cells << row;
        }
        return cells;
    }

    // The drug component was bound to conn() in PricingTest::SetUp, so stock and bill writes go
    // through one connection. The test calls postCharges directly; checkBeforePosting is called
    // separately where a test wants it.
    charging::PostedSlip post()
    {
        return charging::postCharges(conn(), drug, grid, context, numbering::chargeSlipForm(QString(), false, QString(), false));
    }

    // A service, a medicine, a supply, oxygen by PSI and a supervised price.
    QList<Row> fullSlip() const
    {
        // The PSIMark column serves two kinds of row here: "1" marks the oxygen row that has
        // readings, while on OR002 it holds the supervisor's code. The oxygen figures agree with
        // each other: 1000 - 800 = 200 PSI, which is quantity 2 at 200 per 100 PSI, amount 400.
        return {
            {"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "1000"},
            {"PH", "2001", "SYNTOCINON AMPULE", "2", "170", "340", "PH01", "TID"},
            {"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01"},
            {"OX", "OX001", "OXYGEN PER 100 PSI", "2", "200", "400", "", "",
             {{col::PSIMark, "1"}, {col::InitialReading, "1000"}, {col::LastReading, "800"}, {col::TankNumber, "101"}}},
            {"OR", "OR002", "RECOVERY ROOM", "1", "450", "450", "", "",
             {{col::PSIMark, "SUP01"}, {col::LookedUpPrice, "500"}}},
        };
    }

    // Every row of the tables a posting or revocation writes.
    QStringList snapshot() { return WriteFaults(conn(), writtenTables).snapshot(); }
    // Runs `save` again and again with a different write failing, calling `check` after a failure,
    // and ends with a save that goes through. The result counts the writes tried, so tests can
    // tell that the faults really reached them.
    int failEachWriteInTurn(const std::function<void()> &save, const std::function<void()> &check)
    {
        return WriteFaults(conn(), writtenTables).failEachWriteInTurn(save, check);
    }

    charging::PostingContext context;

private:
    // A snapshot sees these tables and no others. A table that a posting or revocation newly
    // writes has to be added here, or a leftover row in it would go unnoticed.
    const QStringList writtenTables{"STATION.tbDRChargeSlip", "BILLING.tbBillDailyBill", "BILLING.tbBillAdjustInfo",
                                    "INVENTORY.tbInvStockCard", "INVENTORY.tbInvOnHand", "STATION.tbDRChargePrint",
                                    "STATION.tbDROxygenMonitoring",
                                    "STATION.tbDRSupervisorTransaction", "STATION.tbStationLogs"};
};

TEST_F(ChargePostingTest, OneSlipCarriesServicesStockCardsPrintRowsAndLogs)
{
    context.IsAllowEditAmount = true;
    fill(fullSlip());
    ASSERT_FALSE(charging::checkBeforePosting(grid, context));

    const charging::PostedSlip posted = post();
    EXPECT_EQ(posted.slipNumber, "C1234D");
    // Oxygen counts as a service: OR001, OX001 and OR002 make three, and the medicine and the
    // gauze are the two stock items.
    EXPECT_EQ(posted.services, 3);
    EXPECT_EQ(posted.stockItems, 2);
    EXPECT_EQ(scalar("SELECT Chargeslip FROM STATION..tbDRChargeSlip").toInt(), 1235);   // one number for the save

    // Ordered by BillID so that row 0 is the first service of the grid, OR001.
    const db::Recordset bill = conn().query(
        "SELECT ItemID, Amount, Quantity, RefNum, TransDate, StationID, RequestDocCode, ARCode FROM BILLING..tbBillDailyBill"
        " WHERE IDNum = '700101' ORDER BY BillID");
    ASSERT_EQ(bill.rowCount(), 3);
    EXPECT_EQ(bill.textAt(0, "ItemID"), "OR001");
    EXPECT_EQ(bill.numberAt(0, "Amount"), 1000);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(bill.textAt(r, "RefNum"), "C1234D");
        EXPECT_EQ(bill.dateTimeAt(r, "TransDate"), context.ServerDate);
        EXPECT_EQ(bill.textAt(r, "RequestDocCode"), "D9002");
    }

    // The stock cards are expected in grid order, the medicine before the gauze. RevenueID comes
    // from the row's department and DosageID from its dosage cell.
    const db::Recordset stock = conn().query(
        "SELECT ItemID, Quantity, Amount, RefNum, RevenueID, DosageID, StationID FROM INVENTORY..tbInvStockCard ORDER BY SequenceNumber");
    ASSERT_EQ(stock.rowCount(), 2);
    EXPECT_EQ(stock.textAt(0, "RevenueID"), "PH");
    EXPECT_EQ(stock.textAt(0, "DosageID"), "TID");
    EXPECT_EQ(stock.textAt(1, "RevenueID"), "CS");
    EXPECT_EQ(stock.textAt(1, "StationID"), "DR");
    EXPECT_EQ(stock.numberAt(1, "Amount"), 140);

    // Five charge rows give two print rows, as many as there are stock items.
    EXPECT_EQ(count("STATION..tbDRChargePrint WHERE ChargeSlip = 'C1234D'"), 2);
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'C1234D' AND InitialReading = 1000"
                    " AND LastReading = 800 AND TankNumber = 101"),
              1);
    // The supervised price leaves its own log row: the code from PSIMark, the looked-up 500 as the
    // old price and the typed 450 as the new one.
    EXPECT_EQ(count("STATION..tbDRSupervisorTransaction WHERE ItemID = 'OR002' AND SupervisorCode = 'SUP01'"
                    " AND Remarks = 'Editing of Unit Price' AND OldPrice = 500 AND NewPrice = 450"),
              1);
}

TEST_F(ChargePostingTest, APackageStockRowIsTaggedAndLeftOffThePrintWhenOnlyPackagesPrint)
{
    // The options and the patient are changed before post(), which passes the context on as it
    // stands at that moment.
    context.OnlyShowPackageCSlip = true;
    context.PatientType = QStringLiteral("O");
    context.IDNum = Visit;
    fill({{"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01", "", {{col::Package, "PKG1"}}},
          {"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "1000"}});
    const QString slip = post().slipNumber;
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE PackageID = 'PKG1' AND RefNum = ?", {slip}), 1);
    // The same kind of stock row does get a print row in the full slip test, so the zero here
    // comes from the package option and the tag together.
    EXPECT_EQ(count("STATION..tbDRChargePrint"), 0);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut WHERE IDNum = ? AND RefNum = ?", {Visit, slip}), 1);   // a visit's bill
    EXPECT_EQ(count("BILLING..tbBillDailyBill"), 0);
}

// Calls checkBeforePosting alone, which is given the grid and the context but no connection, and
// compares the kind, the exact wording and the row of the refusal.
TEST_F(ChargePostingTest, RefusalsComeBeforeAnyWriteAndNameTheRow)
{
    using Kind = charging::PostingRefusal::Kind;
    struct Case {
        const char *name;
        QList<Row> rows;
        Kind kind;
        QString text;
        // The grid row counted from 1, or -1 where the refusal speaks of the grid as a whole and
        // no row can be shown to the user.
        int row;
    };
    const Row service{"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "1000"};
    const Row other{"OR", "OR004", "TUBAL LIGATION", "1", "100", "100"};
    // The same half-filled row is judged by its company: a department without a description is
    // Blank when no row has a description, but Incomplete when a complete service stands above it.
    // With no description to quote, the text falls back on "row 2". A single row is refused as
    // blank even when it is complete.
    const Case cases[] = {
        {"a single entry row", {service}, Kind::Blank, "Can't save a blank data! Please enter charges.", -1},
        {"blank descriptions", {{"OR", "", "", "", "", ""}, {"", "", "", "", "", ""}}, Kind::Blank,
         "Can't save a blank data! Please enter charges first.", -1},
        {"no quantity", {service, {"OR", "OR002", "RECOVERY ROOM", "", "500", ""}}, Kind::NoQuantity,
         "Please enter quantity to request for RECOVERY ROOM.", 2},
        {"a duplicate", {service, service}, Kind::Duplicate, "Please double-check list for duplicate items.", -1},
        {"an incomplete row", {service, {"OR", "OR002", "RECOVERY ROOM", "1", "", ""}, other}, Kind::Incomplete,
         "Please complete the entry of RECOVERY ROOM before saving.", 2},
        {"a department alone", {service, {"OR", "", "", "", "", ""}, {"", "", "", "", "", ""}}, Kind::Incomplete,
         "Please complete the entry of row 2 before saving.", 2},
        {"a medicine without dosage after two services",
         {service, other, {"PH", "2001", "SYNTOCINON AMPULE", "1", "170", "170", "PH01", ""}}, Kind::NoDosage,
         "DOSAGE ID for SYNTOCINON AMPULE is empty. The system can't process the specified item.", 3},
    };
    context.DosageRequired = true;   // the station asks for a medicine's dosage
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases differ in length, so the grid is emptied first; otherwise the rows of a longer
        // case would still stand below a shorter one.
        grid.FormatEntryGrid();
        fill(c.rows);
        const auto refusal = charging::checkBeforePosting(grid, context);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, c.kind);
        EXPECT_EQ(refusal->text, c.text);
        EXPECT_EQ(refusal->row, c.row);
    }
    // Switched on after the loop, so that the cases above are judged without the zero amount test.
    // OR003 has a quantity, a price and an amount, but the last two are "0" and not empty, so it
    // isn't an incomplete row.
    context.NotifyZeroAmount = true;
    grid.FormatEntryGrid();
    fill({service, {"OR", "OR003", "UNPRICED SERVICE", "1", "0", "0"}});
    ASSERT_TRUE(charging::checkBeforePosting(grid, context));
    EXPECT_EQ(charging::checkBeforePosting(grid, context)->text, "Please check items with zero amount.");
}

TEST_F(ChargePostingTest, AFaultAtAnyWriteLeavesEveryTableAndTheGridAsTheyWere)
{
    context.IsAllowEditAmount = true;
    // With this setting DR002 takes the path of a doctors' meal as well, which adds a station log
    // row to the writes that can fail.
    context.DoctorsMealSetting = true;
    QList<Row> rows = fullSlip();
    rows.append({"DR", "DR002", "DELIVERY ROOM FEE", "1", "2500", "2500"});   // a doctors' meal with no amount
    fill(rows);
    const QStringList before = snapshot();
    const QList<QStringList> gridBefore = gridCells();

    // The check compares with the state before the first attempt, so even a partial row left by an
    // earlier failed attempt would show up in the later ones.
    const int writes = failEachWriteInTurn([&] { post(); }, [&] {
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(gridCells(), gridBefore);
    });
    // A lower bound guards against a loop that tried nothing: with zero writes the checks would
    // never run and the test would pass emptily.
    EXPECT_GT(writes, 10);   // every write of the slip was tried as the failing one
    // Four services are billed: OR001, OX001, OR002 and DR002. That they carry C1234D also shows
    // that the failed attempts used up no slip number.
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE RefNum = 'C1234D'"), 4);   // then the whole slip posted once
    // The 0 in the remark is the meal amount, which was never entered here.
    EXPECT_EQ(count("STATION..tbStationLogs WHERE Remarks = 'DOCTOR MEAL:C1234D:DR002:0:'"), 1);
}

// With the stock tests on, the save tests the stock on hand again under its
// own lock: another workstation (a connection of its own) may have charged
// the last units since the nurse typed her quantity. The later save writes
// nothing and says what is left, in the entry's own words; the grid stays.
TEST_F(ChargePostingTest, WithTheStockTestsOnTheSecondOfTwoSavesOfTheLastUnitsIsRefused)
{
    struct Case {
        const char *name;
        double onHand;
        bool stockTest;
        QString said;             // empty: both saves post
        prompts::Icon icon = prompts::Icon::None;
        // The stock after both attempts. A refused save takes nothing, so it is 3 - 3 = 0 and 5 -
        // 3 = 2; without the test both saves count, 3 - 3 - 3 = -3.
        double onHandAfter = 0;
    };
    const Case cases[] = {
        {"the last 3, both take 3", 3, true, "GAUZE has no stocks left. The system can't process the specified item.",
         prompts::Icon::Critical, 0},
        {"5 on hand, both take 3", 5, true, "Stock is not enough for the quantity entered. Remaining stock is: 2",
         prompts::Icon::Information, 2},
        {"the stock tests off", 3, false, "", prompts::Icon::None, -3},
    };
    const QString onHand = QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = 'CS01' AND ItemID = 'GZ01'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the cards of the previous case go first; the counts of
        // 1 and 2 below rely on that.
        exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard"));
        exec(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = ? WHERE LocationID = 'CS01' AND ItemID = 'GZ01'"),
             {c.onHand});
        context.StockTest = c.stockTest;
        // One row is enough because checkBeforePosting, which refuses a grid with a single entry
        // row, isn't called on this path.
        fill({{"CS", "GZ01", "GAUZE", "3", "14", "42", "CS01"}});
        const QList<QStringList> typed = gridCells();

        // The other workstation saves its 3 first.
        const std::unique_ptr<db::Connection> other = database->open();
        // The other workstation needs a drug component of its own, since the fixture's is bound to
        // conn(). It is declared after the connection and so destroyed before it.
        clsDrug otherDrug;
        otherDrug.setConnection(other.get());
        charging::postCharges(*other, otherDrug, grid, context, numbering::chargeSlipForm(QString(), false, QString(), false));
        ASSERT_EQ(count("INVENTORY..tbInvStockCard"), 1);

        // Taken after the first save, so the comparison below covers the second save alone.
        const QStringList before = snapshot();
        if (c.said.isEmpty()) {
            post();
            EXPECT_EQ(count("INVENTORY..tbInvStockCard"), 2);
        } else {
            try {
                post();
                // ADD_FAILURE doesn't leave the test, so the remaining checks still report what
                // the unwanted save wrote.
                ADD_FAILURE() << "the second save posted";
            } catch (const SaveRefused &refused) {
                EXPECT_EQ(refused.text, c.said);
                EXPECT_EQ(refused.icon, c.icon);
                EXPECT_EQ(refused.title, QStringLiteral("Notification"));
            }
            EXPECT_EQ(snapshot(), before) << "nothing written, no slip number taken";
            EXPECT_EQ(gridCells(), typed) << "the nurse's rows stay";
        }
        EXPECT_EQ(scalar(onHand).toDouble(), c.onHandAfter);
    }
}

TEST_F(ChargePostingTest, AFaultAtAnyWriteOfASaveThatTestsTheStockLeavesEveryTableAsItWas)
{
    context.StockTest = true;
    // Both quantities are within the seeded stock, 2 of 5 ampules and 10 of 500 gauzes, so the
    // stock test itself refuses nothing and the injected faults are what stops the save.
    fill({{"PH", "2001", "SYNTOCINON AMPULE", "2", "170", "340", "PH01", "TID"},
          {"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01"}});
    const QStringList before = snapshot();
    const int writes = failEachWriteInTurn([&] { post(); }, [&] { EXPECT_EQ(snapshot(), before); });
    // 1 + 2 x 3 + 1 = 8. The number is exact, so testing the stock must add no write, and a new
    // write in the posting has to be counted here.
    EXPECT_EQ(writes, 8);   // the number, each line, its stock on hand and its print row, then the whole save
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE RefNum = 'C1234D'"), 2);
}

// The revocation of a charge of the admitted mother by the given user, dated the day after the
// posting. It is a free function and can't reach the fixture's protected Admission, so the same
// number is written out.
charging::RevocationContext revocationBy(const QString &user)
{
    charging::RevocationContext revocation;
    revocation.HospNum = QStringLiteral("700001");
    revocation.IDNum = QStringLiteral("700101");
    revocation.RoomID = QStringLiteral("R-A");
    revocation.PatientType = QStringLiteral("I");
    revocation.UserCode = user;
    // The blanks around the reason are deliberate input: the tests look for 'wrong patient'
    // without them in the saved rows.
    revocation.Remarks = QStringLiteral(" wrong patient ");
    revocation.SupervisorCode = QStringLiteral("SUP01");
    revocation.ARCode = QStringLiteral("AR-OR");
    revocation.StationCode = QStringLiteral("DR");
    revocation.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(9, 0));
    return revocation;
}

TEST_F(ChargePostingTest, RevokingReversesAStockItemAndCancelsAServiceKeepingReasonAndSupervisor)
{
    fill({{"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "1000"},
          {"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01", "", {{col::Package, "PKG1"}}}});
    const QString gauzeOnHand = QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = 'CS01' AND ItemID = 'GZ01'");
    post();
    // 500 seeded less 10 issued.
    EXPECT_EQ(scalar(gauzeOnHand).toDouble(), 490) << "the issue takes its quantity from the store";
    // Must repeat what was posted: department, item, slip, store and package tag.
    const charging::PostedCharge gauze{"CS", "GZ01", "GAUZE", "10", "140", "C1234D", "CS01", "PKG1", ""};
    const charging::PostedCharge section{"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "C1234D", "", "", ""};
    EXPECT_EQ(charging::standingAmount(conn(), Admission, gauze), 140.0);
    // An item that isn't on the slip gives nullopt, which is different from the 0.0 of an item
    // charged and then taken back.
    EXPECT_EQ(charging::standingAmount(conn(), Admission, {"OR", "OR999", "", "1", "1", "C1234D", "", "", ""}), std::nullopt);

    charging::revokeCharge(conn(), drug, gauze, revocationBy("N002"));
    // The original card stays and a second one with negative quantity and amount is added, so the
    // pair sums to zero: 140 - 140.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Quantity = -10 AND Amount = -140 AND Status = 'D'"
                    " AND PackageID = 'PKG1' AND RevenueID = 'CS' AND UserID = 'N002'"),
              1);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE IDNum = ? AND RevenueID = 'CS' AND ItemID = 'GZ01' AND Amount = -140"
                    " AND Quantity = -10 AND RefNum = 'C1234D' AND Remarks = 'wrong patient' AND SupervisorCode = 'SUP01'",
                    {Admission}),
              1);
    EXPECT_EQ(charging::standingAmount(conn(), Admission, gauze), 0.0);
    EXPECT_EQ(scalar(gauzeOnHand).toDouble(), 500) << "the reversal puts it back";

    charging::revokeCharge(conn(), drug, section, revocationBy("N002"));
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR001' AND Amount = -1000 AND Quantity = -1 AND RefNum = 'C1234D'"
                    " AND Remarks = 'wrong patient' AND SupervisorCode = 'SUP01' AND RoomID = 'R-A' AND ARCode = 'AR-OR'"),
              1);
    // The one adjustment is the gauze's from above. The service was reversed in the daily bill
    // itself, which carries the reason and the supervisor.
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 1) << "a service has no bill adjustment";
    EXPECT_EQ(charging::standingAmount(conn(), Admission, section), 0.0);
}

// What came back on a credit memo is off the bill and back on the shelf:
// the revocation takes back only what still stands, so that the item's
// stock card, bill adjustments and stock on hand net to nothing; of an item
// returned whole nothing stands, and nothing is taken back twice.
TEST_F(ChargePostingTest, ARevocationAfterAReturnTakesBackOnlyWhatStillStands)
{
    // With 4 of 10 returned, 140 - 4 x 14 = 84 still stands, for 6 gauzes. When all 10 are back
    // the expected amount is 0 even if the return was a centavo short, 140 - 139.99 = 0.01: with
    // no quantity out, that remainder is not a charge to revoke.
    struct Case {
        const char *name;
        double returned;          // gauzes back, at 14 each
        bool onTheStockCard;      // else told to the central supply only, not yet on its stock card
        double shortBy;           // a unit amount rounded down left this much of the slip's amount
        std::optional<double> standing;
        QString refused;          // empty: revoked
    };
    const Case cases[] = {
        {"4 of 10 back on the stock card", 4, true, 0, 84, ""},
        {"4 of 10 told to the store", 4, false, 0, 84, ""},
        {"all 10 back", 10, true, 0, 0, "Slip C1234D (GAUZE) was returned meanwhile on another workstation by REYES. "
                                        "The window now shows it."},
        {"all 10 back, a centavo short", 10, true, 0.01, 0,
         "Slip C1234D (GAUZE) was returned meanwhile on another workstation by REYES. The window now shows it."},
    };
    const QString onHand = QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = 'CS01' AND ItemID = 'GZ01'");
    // Return cards hold a positive amount and a credit memo number, so they are subtracted;
    // charges and revocations have no memo number and are added with their own sign.
    const QString bill = QStringLiteral("SELECT ISNULL(SUM(CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Amount ELSE -Amount END), 0)"
                                        " FROM INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01'");
    // The refusal names the user who made the return, N002, and not N001 who tries to revoke. His
    // last name has to exist, and the condition avoids a second row for him.
    exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName) SELECT 'N002', 'REYES'"
                        " WHERE NOT EXISTS (SELECT 1 FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'N002')"));
    const charging::PostedCharge gauze{"CS", "GZ01", "GAUZE", "10", "140", "C1234D", "CS01", "", ""};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the case back to the start: no cards, adjustments or memos, 500 on hand and the
        // counter at 1234, so that every case posts the slip C1234D that `gauze` names.
        for (const char *table : {"INVENTORY..tbInvStockCard", "BILLING..tbBillAdjustInfo", "STATION..tbNurseCreditMemoFile"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        exec(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = 500 WHERE ItemID = 'GZ01'"));
        exec(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1234"));
        fill({{"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01"}});
        post();
        if (c.onTheStockCard) {
            // The return is filed under CC although the charge was posted under CS, and it must
            // still be found as belonging to this slip and item.
            StockCardEntry back;
            back.IDNum = Admission;
            back.ItemID = QStringLiteral("GZ01");
            back.TransDate = QStringLiteral("03/10/2026 15:00:00");
            back.RefNum = QStringLiteral("C1234D");
            back.Quantity = c.returned;
            back.Amount = 14 * c.returned - c.shortBy;
            back.UserID = QStringLiteral("N002");
            back.LocationID = QStringLiteral("CS01");
            back.RevenueID = QStringLiteral("CC");
            back.CreditMemoNum = QStringLiteral("5001");
            drug.Drug.AppendStockCard(back);
        }
        // The memo is written in every case, also when the card above exists. Such a return must
        // count once: 140 - 56 = 84, and not 140 - 56 - 56 = 28.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCreditMemoFile (IDNum, RevenueID, ItemID, QtyIssued, QtyReturned, Amount,"
                            " ChargeSlip, CreditMemoNum, UserID, TransDate) VALUES (?, 'CC', 'GZ01', 10, ?, ?, 'C1234D', '5001',"
                            " 'N002', '2026-03-10 15:00:00')"),
             {Admission, c.returned, 14 * c.returned - c.shortBy});
        // Read after the return, so it is 494 when 4 gauzes went through the stock card and 490
        // when the store was merely told.
        const double onHandBefore = scalar(onHand).toDouble();
        EXPECT_EQ(charging::standingAmount(conn(), Admission, gauze), c.standing);

        if (c.refused.isEmpty()) {
            charging::revokeCharge(conn(), drug, gauze, revocationBy("N001"));
            // The empty memo number separates the reversal from the card of the return.
            EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Quantity = -6 AND Amount = -84"
                            " AND ISNULL(CreditMemoNum, '') = ''"),
                      1);
            EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE ItemID = 'GZ01' AND Quantity = -6 AND Amount = -84"), 1);
            EXPECT_EQ(scalar(onHand).toDouble(), onHandBefore + 6) << "the six still out come back; the four were back already";
            if (c.onTheStockCard) {
                EXPECT_EQ(scalar(onHand).toDouble(), 500) << "as before the charge";
                EXPECT_EQ(scalar(bill).toDouble(), 0) << "charged 140, returned 56, revoked 84";
            }
            EXPECT_EQ(charging::standingAmount(conn(), Admission, gauze), 0.0);
        } else {
            // Includes the posting and the return, so the comparison shows that the refused
            // revocation added nothing of its own.
            const QStringList before = snapshot();
            try {
                charging::revokeCharge(conn(), drug, gauze, revocationBy("N001"));
                ADD_FAILURE() << "revoked what came back whole";
            } catch (const db::ChangedMeanwhile &e) {
                EXPECT_EQ(e.message(), c.refused);
            }
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(ChargePostingTest, AFaultAtAnyWriteOfARevocationLeavesEveryTableAsItWas)
{
    fill({{"OR", "OR001", "CAESAREAN SECTION", "1", "1000", "1000"},
          {"CS", "GZ01", "GAUZE", "10", "14", "140", "CS01", "", {{col::Package, "PKG1"}}}});
    post();
    const QStringList before = snapshot();
    const charging::PostedCharge gauze{"CS", "GZ01", "GAUZE", "10", "140", "C1234D", "CS01", "PKG1", ""};
    // revokeCharge gets a fresh context at each attempt, with the same values.
    const int writes = failEachWriteInTurn([&] { charging::revokeCharge(conn(), drug, gauze, revocationBy("N002")); },
                                           [&] { EXPECT_EQ(snapshot(), before); });
    // 4 + 1 = 5. The package tag is one of them because this charge carries PKG1.
    EXPECT_EQ(writes, 5);   // the reversal, its stock on hand, its adjustment and its package tag, then the whole revocation
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 1);
}

} // namespace
} // namespace chargetest
