// "&Refresh" of "Receivable Update", on the demo hospital: the posted
// charges are read anew and the rows and the cell being typed stay as they
// are (nothing is lost, so nothing is asked); the row picked in the list is
// forgotten, so "Reprint" and "Revoke" wait for the next click. Coming back
// to the window reads the list again too.

#include "support/late_charges/ReceivableDemoTest.h"

#include "platform/ui/FlexGrid.h"
#include "services/charging/ChargeEntryGrid.h"

#include <QPushButton>

using namespace testsupport;

namespace {

namespace col = charging::col;

using ReceivableReloads = ReceivableDemoTest;

} // namespace

TEST_F(ReceivableReloads, RefreshKeepsTheTypedWorkAndForgetsThePickedRow)
{
    frmRecievable &window = openWindow();
    choose(window, Alcantara);
    typeRecoveryRoom(window);
    window.Command1[0]->click();   // "&Save": one slip listed
    ASSERT_EQ(window.mshflexList->TextMatrix(1, 2), QStringLiteral("OR010")) << said();
    typeRecoveryRoom(window);
    window.txtEntry->selectAll();
    QTest::keyClicks(window.txtEntry, QStringLiteral("CS"));   // the next row's department, without Enter
    window.mshflexList->setRow(1);
    window.mshflexList_Click();
    ASSERT_TRUE(window.cmdOption[0]->isEnabled());
    prompts->clear();

    window.Command1[5]->click();   // "&Refresh"
    EXPECT_TRUE(prompts->texts().isEmpty()) << said();
    EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR010"));
    EXPECT_EQ(window.txtEntry->text(), QStringLiteral("CS")) << "the cell being typed keeps its text";
    EXPECT_TRUE(window.hasUnsavedEntries());
    EXPECT_FALSE(window.cmdOption[0]->isEnabled()) << "Reprint waits for a click on the list read again";
    EXPECT_FALSE(window.cmdOption[1]->isEnabled());

    window.cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the charge slip to reprint first."});
    EXPECT_TRUE(reports->calls.size() == 1u) << "only the save's slip";
}

// Another workstation posts a late charge for the same mother: coming back
// to the window reads the list again.
TEST_F(ReceivableReloads, ComingBackReadsWhatAnotherWorkstationPosted)
{
    frmRecievable &window = openWindow();
    choose(window, Alcantara);
    const auto send = [&window](QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(&window, &event);
    };
    send(QEvent::WindowActivate);
    ASSERT_EQ(window.mshflexList->findRow(6, QStringLiteral("C001050D")), -1);
    send(QEvent::WindowDeactivate);
    database->open()->execute(
        QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
                       "Quantity, Amount, UserID, StationID) VALUES ('900101', '900001', 'OR', 'OR011', 'STERILE INSTRUMENT PACK', "
                       "'C001050D', '2026-12-14 09:00:00', 1, 1350, 'N002', 'DR')"));
    send(QEvent::WindowActivate);
    EXPECT_GT(window.mshflexList->findRow(6, QStringLiteral("C001050D")), 0);
}
