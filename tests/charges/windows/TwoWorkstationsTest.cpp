// "Post Charges" on two workstations of one data folder, on the demo
// hospital (charges/support/PostChargesDemoTest.h): another workstation (a
// connection of its own) revokes DELA ROSA's recovery room of slip
// C001001D, closes her account, clears or discharges her between this
// window's reading and its command. The revocation, the reprint and the
// save then store and print nothing, say what happened and show what is
// stored.

#include "charges/support/PostChargesDemoTest.h"
#include "charges/support/RevokedElsewhere.h"
#include "support/FaultInjection.h"

#include "platform/db/Connection.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/ChargePosting.h"
#include "services/charging/ChargeRevocation.h"
#include "wider/clsDrug.h"

#include <memory>

using namespace testsupport;

namespace {

class PostChargesOnTwoWorkstations : public chargetest::PostChargesDemoTest {
protected:
    // Another workstation revokes the recovery room, as REYES (N002).
    void revokedElsewhere()
    {
        chargetest::revokedElsewhere(*database, {"OR", "OR010", RecoveryRoom, "1", "585", Slip, "", "", ""},
                                     QStringLiteral("N002"), QStringLiteral("posted twice"));
    }
    int billLines() { return count("BILLING..tbBillDailyBill WHERE IDNum = '400101' AND ItemID = 'OR010'"); }
    // Another workstation charges `quantity` gauzes (CS0001 of the central
    // supply's store) to ESPINOSA and saves.
    void gauzesChargedElsewhere(const QString &quantity)
    {
        const std::unique_ptr<db::Connection> other = database->open();
        clsDrug drug;
        drug.setConnection(other.get());
        charging::ChargeLookups lookups;
        charging::ChargeEntryGrid grid(lookups);
        grid.FormatEntryGrid();
        const QStringList row{"CS", "CS0001", "SURGICAL GAUZE 4X4", quantity, "12.75",
                              QString::number(quantity.toDouble() * 12.75), "21"};
        for (int c = 0; c < row.size(); ++c)
            grid.setTextMatrix(1, c + 1, row[c]);
        charging::PostingContext context;
        context.HospNum = QStringLiteral("400004");
        context.IDNum = QStringLiteral("400104");
        context.RoomID = QStringLiteral("DR-04");
        context.StationCode = QStringLiteral("DR");
        context.PatientType = QStringLiteral("I");
        context.UserCode = QStringLiteral("N002");
        context.ServerDate = QDateTime::currentDateTime();
        context.StockTest = true;
        charging::postCharges(*other, drug, grid, context, numbering::chargeSlipForm(QStringLiteral("400104")));
    }
};

} // namespace

// The case of the two nurses: A revokes C001001D while B, who listed it
// before, revokes it too: B's revocation stores nothing and says who did;
// the list B then sees shows the slip revoked, and its reprint is refused.
TEST_F(PostChargesOnTwoWorkstations, ASlipRevokedMeanwhileIsNeitherRevokedTwiceNorReprintedAsValid)
{
    frmCharge &w = posted();
    pickTheSlip(w);
    // A revokes it while B validates her own revocation.
    validations->whileShown = [this] {
        validations->whileShown = nullptr;
        revokedElsewhere();
    };
    w.mshflexList_DblClick();

    EXPECT_EQ(prompts->texts(), (QStringList{"Are you sure you want to revoke " + RecoveryRoom + "?",
                                             "Slip C001001D (" + RecoveryRoom + ") was revoked meanwhile on another "
                                             "workstation by REYES. The window now shows it."}));
    EXPECT_EQ(billLines(), 2) << "the posting and A's cancellation; none of B's";
    EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR010' AND Amount < 0 AND UserID = 'N002'"), 1);
    EXPECT_EQ(listed(w), (QStringList{"OR010 585", "OR010 -585"})) << "the list read again";
    EXPECT_FALSE(w.cmdOption[1]->isEnabled()) << "nothing picked in the list read again";

    // B now picks the slip's row and presses Reprint: a revoked slip is no valid copy.
    prompts->clear();
    pickTheSlip(w);
    w.cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{"Slip C001001D was revoked by REYES. A revoked slip is not reprinted."});
    EXPECT_TRUE(reports->calls.empty());
}

// B reprints from a list read before A revoked the slip: refused, whether A
// revoked it before B pressed Reprint or while B chose the form.
TEST_F(PostChargesOnTwoWorkstations, AReprintOfASlipRevokedMeanwhileIsRefusedAndTheListReadAgain)
{
    struct Case {
        const char *name;
        bool beforeReprint;   // else while the form's question is shown
        QStringList said;
    };
    const QString question = QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
    const QString meanwhile = QStringLiteral("Slip C001001D was revoked meanwhile on another workstation by REYES. "
                                             "The window now shows it.");
    const Case cases[] = {
        {"revoked before Reprint was pressed", true, {meanwhile}},
        {"revoked while the nurse chose the form", false, {question, meanwhile}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCharge &w = posted();
        pickTheSlip(w);
        if (c.beforeReprint) {
            revokedElsewhere();
        } else {
            prompts->whileShown = [&](const QString &text) {
                if (text == question) {
                    prompts->whileShown = nullptr;
                    revokedElsewhere();
                }
            };
        }
        w.cmdOption_Click(0);
        EXPECT_EQ(prompts->texts(), c.said);
        EXPECT_TRUE(reports->calls.empty()) << "no copy of a revoked slip";
        EXPECT_EQ(listed(w), (QStringList{"OR010 585", "OR010 -585"})) << "the list read again";
        EXPECT_FALSE(w.cmdOption[0]->isEnabled());

        // The next case posts its own slip again.
        ui::unload<frmCharge>();
        conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE ItemID = 'OR010'"));
        conn().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1001"));
    }
}

// A slip that still stands is reprinted as before; the same slip after its
// one charge was revoked here is refused.
TEST_F(PostChargesOnTwoWorkstations, AStandingSlipIsReprintedForTheNurseWhoAsks)
{
    frmCharge &w = posted();
    pickTheSlip(w);
    w.cmdOption_Click(0);
    ASSERT_EQ(reports->calls.size(), 1u) << said();
    EXPECT_EQ(reports->calls[0].values.value(0), Slip);
    EXPECT_EQ(reports->calls[0].values.value(15), "REPRINTED COPY");
}

// While the nurse validates her save, another workstation closes the
// account, clears the mother for the station or discharges her: nothing is
// posted, no number is taken, the rows stay, and the message says what
// happened and by whom. A discharge shows in the header, and the rows can
// then be posted for the discharged mother whose account is still open.
TEST_F(PostChargesOnTwoWorkstations, ASaveFindsTheAccountClosedTheMotherClearedOrDischargedMeanwhile)
{
    struct Case {
        const char *name;
        const char *meanwhile;
        QString said;
        bool postsOnSecondSave;
    };
    const Case cases[] = {
        {"account closed by Billing",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-14 15:30:00' WHERE IDNum = '400101'",
         "DELA ROSA, MARICEL B's account was closed on 12/14/2026 03:30:00 PM meanwhile on another workstation. "
         "The window now shows it.",
         false},
        {"cleared by the station",
         "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
         "VALUES ('400101', 'DR', '2026-12-14 15:30:00', 'N002')",
         "DELA ROSA, MARICEL B was cleared by the DR department on 12/14/2026 03:30:00 PM meanwhile on another "
         "workstation by REYES. The window now shows it.",
         false},
        {"discharged",
         "UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-12-14 15:30:00', DischargedBy = 'N002' WHERE IDNum = '400101'",
         "DELA ROSA, MARICEL B was discharged on 12/14/2026 03:30:00 PM meanwhile on another workstation by REYES. "
         "The window now shows it.",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList stored = rowTexts(conn().query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbPatient WHERE IDNum = '400101'")));
        frmCharge &w = opened();
        typeRecoveryRoom(w);
        const QStringList rows = w.mshflexEntry->rowData(1);
        validations->whileShown = [&] {
            validations->whileShown = nullptr;
            database->open()->execute(QString::fromLatin1(c.meanwhile));
        };
        prompts->clear();
        save(w);
        EXPECT_EQ(prompts->texts().value(1), c.said) << said();
        EXPECT_EQ(billLines(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toInt(), 1001) << "no number taken";
        EXPECT_EQ(w.mshflexEntry->rowData(1), rows) << "the rows stay";
        EXPECT_TRUE(w.Command1[0]->isEnabled());

        if (c.postsOnSecondSave) {
            EXPECT_EQ(w.txtDateDischarged->text(), "12/14/2026 03:30:00 PM") << "the header shows the discharge";
            save(w);
            EXPECT_EQ(billLines(), 1) << said();
        }
        // Back to the mother as she was for the next case.
        ui::unload<frmCharge>();
        conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE ItemID = 'OR010'"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance WHERE IDNum = '400101'"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL, DcrDate = NULL, DischargedBy = NULL "
                                      "WHERE IDNum = '400101'"));
        conn().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1001"));
        EXPECT_EQ(rowTexts(conn().query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbPatient WHERE IDNum = '400101'"))), stored);
    }
}

// With the stock tests on, the nurse types the last 3 gauzes of the store
// for DELA ROSA (the entry's test passes) while another workstation charges
// them to ESPINOSA and saves first: her save tests the stock again, posts
// nothing and says so in the entry's words; her row stays, and once the
// store has stock again the same row posts.
TEST_F(PostChargesOnTwoWorkstations, TheLastUnitsChargedElsewhereMeanwhileAreRefusedAtSaveAndHerRowStays)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));   // read as the window opens
    const QString onHand = QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = '21' AND ItemID = 'CS0001'");
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = 3 WHERE LocationID = '21' AND ItemID = 'CS0001'"));
    frmCharge &w = opened();
    key(w, QStringLiteral("CS"));
    pickers->pickItem(QStringLiteral("CS0001"));   // the store's list offers it
    key(w, QStringLiteral("CS0001"));
    key(w, QStringLiteral("3"));
    ASSERT_EQ(w.mshflexEntry->TextMatrix(1, charging::col::Quantity), QStringLiteral("3")) << said();
    const QString mine = QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = '400101' AND ItemID = 'CS0001'");
    const int before = count(mine);
    const QVariant counter = scalar(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip"));

    gauzesChargedElsewhere(QStringLiteral("3"));
    ASSERT_EQ(scalar(onHand).toDouble(), 0);
    prompts->clear();
    save(w);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().text,
              QStringLiteral("SURGICAL GAUZE 4X4 has no stocks left. The system can't process the specified item."));
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Notification"));
    EXPECT_EQ(count(mine), before) << "nothing posted for her";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toInt(), counter.toInt() + 1)
        << "only the other workstation's slip was numbered";
    EXPECT_EQ(scalar(onHand).toDouble(), 0);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, charging::col::ItemCode), QStringLiteral("CS0001"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, charging::col::Quantity), QStringLiteral("3"));
    EXPECT_TRUE(w.Command1[0]->isEnabled());

    // Two come back to the store: what is left is said; with five, she posts.
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = 2 WHERE LocationID = '21' AND ItemID = 'CS0001'"));
    prompts->clear();
    save(w);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().text, QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 2"));
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = 5 WHERE LocationID = '21' AND ItemID = 'CS0001'"));
    prompts->clear();
    save(w);
    EXPECT_EQ(count(mine), before + 1) << said();
    EXPECT_EQ(scalar(onHand).toDouble(), 2);
}
