// Cancelling a posted late charge: its gates, the typed reason kept, the
// patient type and room of the loaded patient, another workstation's
// cancellation or Billing's invoice meanwhile found inside the
// cancellation's transaction, and a fault at any write leaving the database
// as it was.

#include "LateChargeFixture.h"

#include "late_charges/LateChargeCancel.h"
#include "late_charges/LateChargeSave.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "support/HospitalRows.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

using namespace latetest;

namespace {

// The answer to a second revoke of one charge: once the reversal of -500 stands beside the posted
// 500, the total is zero and nothing is left to cancel.
const QString NothingStands = QStringLiteral("Can't cancel these Charges. The Total Amount is already zero!");

// A cancellation of the admission's charge by `user`.
charging::RevocationContext cancellationBy(const QString &user, const QString &reason = {})
{
    // These values must agree with what postAndOpen posts for the admission, because tests hand
    // this context straight to revokeLateCharge without a window that would fill it in. The hour,
    // 10:00, is half an hour after the posting at 9:30.
    charging::RevocationContext context;
    context.HospNum = QStringLiteral("700001");
    context.IDNum = QStringLiteral("700101");
    context.RoomID = QStringLiteral("R-A");
    context.PatientType = QStringLiteral("I");
    context.UserCode = user;
    context.Remarks = reason;
    context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(10, 0));
    return context;
}

// Each test starts from charges really posted through the grid, then cancels them through the
// window's list or by calling revokeLateCharge directly. The patient's rows, the slip number C41D
// and the scripted prompts and validations are shared state, so a test that posts twice has to put
// them back itself.
class LateChargeCancelTest : public LateChargeTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the two steps below already use the test's database
        // connection.
        LateChargeTest::SetUp();
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, IsShowAmount, IsPrintChargeSlip) VALUES ('H', 1, 1)"));
        // Only N001 is given right 22 here. The gate test relies on N002 going without it.
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|22|"));
    }

    // Posts a recovery room (service) and two gauzes (stock) for `idNum`
    // under slip C41D and opens the window on the patient.
    frmRecievable &postAndOpen(const QString &idNum = Admission)
    {
        // A visit and an admission differ in three places: the room priced for, the patient type
        // and the room of the posting. The first room is "OPD" for a visit while the posting takes
        // "ER/OPD", so the two are not interchangeable.
        const bool visit = idNum == Visit;
        priceFor(idNum, visit ? QStringLiteral("OPD") : QStringLiteral("R-A"), visit ? "O" : "I");
        // Department, item and quantity are entered one after the other, each entry moving the
        // grid on to the next cell that is typed.
        for (const char *text : {"OR", "OR002", "1"})
            type(QLatin1String(text));
        // The pick is queued before the item code is typed, because the picker asks for it during
        // that entry.
        pickers->pickItem(QStringLiteral("GZ01"));
        for (const char *text : {"CS", "GZ01", "2"})
            type(QLatin1String(text));
        charging::PostingContext context =
            latecharges::lateChargeContext(QStringLiteral("700001"), idNum, visit ? QStringLiteral("ER/OPD") : QStringLiteral("R-A"));
        context.UserCode = QStringLiteral("N001");
        context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(9, 30));
        // EXPECT rather than ASSERT throughout this helper: GoogleTest's ASSERT macros return
        // without a value and so cannot stand in a function that returns a reference.
        EXPECT_EQ(latecharges::postLateCharges(conn(), drug, grid, context).slipNumber, QStringLiteral("C41D"));
        frmRecievable &window = openWithPatient(idNum);
        // The list is read again here so that it surely holds the charges just posted. Three rows
        // are the heading and the two charges.
        window.Command1[5]->click();   // "&Refresh"
        EXPECT_EQ(window.mshflexList->Rows(), 3);
        // Whatever was shown while posting is dropped, so that messages() later holds the
        // cancellation's prompts alone.
        prompts->clear();
        return window;
    }

    // Double-clicks the posted row of `item`.
    void revoke(frmRecievable &window, const QString &item)
    {
        // Column 2 of the list holds the item code. The row is made current first, then the click
        // and double-click handlers run in the order a real double-click brings them.
        window.mshflexList->setRow(window.mshflexList->findRow(2, item));
        window.mshflexList_Click();
        window.mshflexList_DblClick();
    }

    // Adds up every place where a reversal can leave a row, so 0 proves that nothing at all was
    // stored. It counts rows, not charges: a cancelled service adds 1, its negative bill row,
    // while a cancelled stock item adds 2, its negative stock card row and its bill adjustment.
    int cancellations() { return count("BILLING..tbBillDailyBill WHERE Amount < 0") + count("BILLING..tbBillOPDailyOut WHERE Amount < 0")
                                 + count("INVENTORY..tbInvStockCard WHERE Quantity < 0") + count("BILLING..tbBillAdjustInfo"); }
};

} // namespace

// All four cases revoke the same posted charge in the same window, which works only because none
// of them may store anything. They run from the earliest gate to the latest, and the exact list of
// messages shows how far each one came.
TEST_F(LateChargeCancelTest, EachGateEndsTheCancellationBeforeAnyWrite)
{
    frmRecievable &window = postAndOpen();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QStringList shown;
    };
    const Case cases[] = {
        {"declined", [this] { prompts->answers = {prompts::Answer::No}; }, {"Are you sure you want to revoke this charge?"}},
        {"nobody validates",
         [this] {
             // An empty user stands for a validation that nobody completed. The Yes passes the
             // first question and the No answers the one that follows the failed validation, which
             // ends the attempt.
             validations->always(QString());
             prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
         },
         {"Are you sure you want to revoke this charge?",
          "Selected charge(s) will not be cancelled! \r\nAre you sure you want to cancel this Charge(s)?"}},
        {"the validated user lacks right 22 though the logged-in user holds it",
         [this] { validations->always(QStringLiteral("N002")); },
         {"Are you sure you want to revoke this charge?", "Sorry, you don't have access right to Cancel Charge(s)!"}},
        {"the supervisor is given up",
         [this] {
             // N001 holds right 22, so this case gets past the gate that stopped N002 and reaches
             // the supervisor dialog. The setting is not turned off again, so a case added after
             // this one would run with it on.
             validations->always(QStringLiteral("N001"), QStringLiteral("wrong item"));
             settings().IsAllowSupervisorCodeForCancellationOfCharges = true;
             // The handler is installed before the double-click because a modal dialog keeps
             // control until it is closed. The question that follows differs from the validation's
             // only in the capital of "Cancel", which tells the two gates apart.
             testsupport::onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
             prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
         },
         {"Are you sure you want to revoke this charge?",
          "Selected charge(s) will not be cancelled! \r\nAre you sure you want to Cancel this Charge(s)?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before arrange(), which queues the answers of the case. The third case
        // queues none and still passes the first question.
        prompts->clear();
        c.arrange();
        revoke(window, QStringLiteral("OR002"));
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(cancellations(), 0);
        EXPECT_FALSE(window.cmdOption[0]->isEnabled()) << "Reprint waits for the next click on the list";
        // A stopped cancellation does not read the list again, so the row stays picked and this
        // button stays enabled.
        EXPECT_TRUE(window.cmdOption[1]->isEnabled());
    }
}

TEST_F(LateChargeCancelTest, KeepsTheTypedReasonAndFollowsTheLoadedPatient)
{
    frmRecievable &window = postAndOpen();
    // The search's option no longer says what the loaded patient is.
    ui::window<frmSearchRecievable>().optPatientType[1]->click();
    validations->always(QStringLiteral("N001"), QStringLiteral("wrong item"));
    // The old code must neither reach the reversal nor survive it: the stored row is checked for
    // an empty supervisor code, and the shared validation state is checked afterwards.
    validation().SupervisorCode = QStringLiteral("OLD01");   // left by an earlier transaction
    revoke(window, QStringLiteral("OR002"));
    EXPECT_EQ(messages(), QStringList{"Are you sure you want to revoke this charge?"});
    // A question under the program's own title, none of its own.
    EXPECT_EQ(prompts->shown.first().icon, prompts::Icon::Question);
    EXPECT_TRUE(prompts->shown.first().title.isEmpty()) << prompts->shown.first().title.toStdString();
    // The reversal is a row of its own that mirrors the posted one with the signs turned: 1 at 500
    // becomes -1 at -500 under the same slip number. The reason is the one typed at the
    // validation.
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002' AND Amount = -500 AND Quantity = -1 AND RefNum = 'C41D'"
                    " AND Remarks = 'wrong item' AND RoomID = 'R-A' AND ISNULL(SupervisorCode, '') = '' AND UserID = 'N001'"),
              1);
    EXPECT_TRUE(validation().SupervisorCode.isEmpty());

    // A stock item is reversed on the stock card, and the bill adjustment carries the same
    // figures: two gauzes for 25.5 become -2 and -25.5 in both.
    revoke(window, QStringLiteral("GZ01"));
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Quantity = -2 AND Amount = -25.5 AND RefNum = 'C41D'"), 1);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE ItemID = 'GZ01' AND RevenueID = 'CS' AND Amount = -25.5 AND Quantity = -2"
                    " AND Remarks = 'wrong item'"),
              1);

    prompts->clear();
    // The zero total is found before the confirmation is asked, so the message stands alone in the
    // list.
    revoke(window, QStringLiteral("OR002"));
    EXPECT_EQ(messages(), QStringList{NothingStands});
}

// The patient type decides the table: an admission's service is reversed in tbBillDailyBill, a
// visit's in tbBillOPDailyOut. The room expected on the reversal is "OPD/ER", not the "ER/OPD"
// used for the posting.
TEST_F(LateChargeCancelTest, AVisitsServiceIsCancelledOnTheOutPatientBillForTheEmergencyRoom)
{
    frmRecievable &window = postAndOpen(Visit);
    validations->always(QStringLiteral("N001"), QStringLiteral("duplicate"));
    revoke(window, QStringLiteral("OR002"));
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut WHERE ItemID = 'OR002' AND Amount = -500 AND RoomID = 'OPD/ER'"
                    " AND Remarks = 'duplicate'"),
              1);
}

// Two workstations on one data folder: while the nurse validates, another
// workstation (a connection of its own) cancels the same charge, or Billing
// invoices the account. The cancellation then stores nothing, says what
// happened and shows the list as it stands.
TEST_F(LateChargeCancelTest, AnotherWorkstationsCancellationOrInvoiceMeanwhileStoresNothing)
{
    struct Case {
        const char *name;
        std::function<void(db::Connection &)> meanwhile;
        QString said;
        int cancellations;   // as stored afterwards: the other workstation's only
    };
    // Filled by position, and it has to describe the recovery room exactly as postAndOpen posts
    // it, because the other workstation's cancellation works from this record and not from a list
    // row.
    const charging::PostedCharge recovery{"OR", "OR002", "RECOVERY ROOM", "1", "500", "C41D", "", "", ""};
    const Case cases[] = {
        {"cancelled on another workstation",
         [&](db::Connection &other) { latecharges::revokeLateCharge(other, drug, recovery, cancellationBy(QStringLiteral("N003"))); },
         "Slip C41D (RECOVERY ROOM) was revoked meanwhile on another workstation by N003. The window now shows it.", 1},
        {"invoiced by Billing",
         [&](db::Connection &other) {
             // The same moment comes back in the message below as 03/11/2026 10:15:00 AM.
             other.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2026-03-11 10:15:00' WHERE IDNum = ?"),
                           {Admission});
         },
         "LIMBAGA, TERESA A's account was invoiced on 03/11/2026 10:15:00 AM meanwhile on another workstation. "
         "The window now shows it.",
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRecievable &window = postAndOpen();
        validations->always(QStringLiteral("N001"), QStringLiteral("wrong item"));
        // The hook runs while the validation is on screen, after the charge was picked and
        // confirmed. The change therefore goes unseen by the earlier checks and can only be found
        // inside the transaction.
        validations->whileShown = [&] {
            validations->whileShown = nullptr;
            // The second connection lives only as long as this call, so it is closed again before
            // the nurse's cancellation goes on.
            const std::unique_ptr<db::Connection> other = database->open();
            c.meanwhile(*other);
        };
        revoke(window, QStringLiteral("OR002"));
        EXPECT_EQ(messages(), (QStringList{"Are you sure you want to revoke this charge?", c.said}));
        EXPECT_EQ(cancellations(), c.cancellations) << "nothing stored by this workstation";
        // One row is the heading. After the other workstation's cancellation the list shows 2 + 1
        // = 3 charges, after the invoice still 2.
        EXPECT_EQ(window.mshflexList->Rows() - 1, 2 + c.cancellations) << "the list read again";
        EXPECT_FALSE(window.cmdOption[1]->isEnabled()) << "the reloaded list has no row picked";
        // Set the stage again for the next case.
        exec(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill"));
        exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard"));
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = NULL"));
        // With the counter back at 41 the next posting is slip C41D again, which postAndOpen and
        // the expected messages count on.
        exec(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 41"));
        // Unloading makes the next case open a new window instead of one that still shows this
        // case's list.
        ui::unload<frmRecievable>();
        grid.FormatEntryGrid();
    }
}

// Calls revokeLateCharge directly, with no window or prompts between, so that each failing write
// is one of the cancellation's own.
TEST_F(LateChargeCancelTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    postAndOpen();
    const auto snapshot = [this] {
        // The qualified name is needed because the lambda has the same name as the fixture's
        // method and hides it.
        return LateChargeTest::snapshot({"BILLING..tbBillDailyBill", "BILLING..tbBillAdjustInfo", "INVENTORY..tbInvStockCard"});
    };
    const QStringList before = snapshot();
    const charging::RevocationContext context = cancellationBy(QStringLiteral("N001"), QStringLiteral("wrong item"));
    const charging::PostedCharge gauze{"CS", "GZ01", "GAUZE", "2", "25.5", "C41D", "CS01", "PKG1", ""};
    // The posted gauze is put into a package so that the cancellation has its third write to make,
    // the package tag on the stock card.
    exec(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = 'PKG1' WHERE ItemID = 'GZ01'"));
    // Taken after the update above. This is the state each failed attempt has to come back to.
    const QStringList tagged = snapshot();
    // The writes to the listed tables are made to fail one after another, and the check runs after
    // each failure. A result of 4 means that attempts 1 to 3 each broke at a different write and
    // the fourth went through.
    const int failAt = failEachWriteInTurn({"BILLING.tbBillDailyBill", "BILLING.tbBillAdjustInfo", "INVENTORY.tbInvStockCard"},
                                           [&] { latecharges::revokeLateCharge(conn(), drug, gauze, context); },
                                           [&] { EXPECT_EQ(snapshot(), tagged); });
    EXPECT_EQ(failAt, 4) << "the reversal, its bill adjustment and its package tag each failed once";
    EXPECT_NE(snapshot(), before);
    // A single adjustment after four attempts shows that the failed ones left none behind.
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo"), 1);
}
