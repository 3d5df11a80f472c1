// The main window's "Receivable Update": opened for right "13", with the
// station patient's menus off while it is open and back when it closes;
// once a late-charge patient is chosen, "Patient's Ledger" and "Request
// Status" act on that patient while the window holds her, and on the
// station's patient again once it has closed.

#include "LateChargeFixture.h"

#include "support/HospitalRows.h"
#include "support/shell/MainWindowFixtures.h"

#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Subsystems.h"

#include <QAction>
#include <QApplication>

namespace {
// The main window's fixture that closes the windows a test left open.
template <class MainWindowFixture>
class ClosingWindows : public MainWindowFixture {
protected:
    void TearDown() override
    {
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
    }
};
using ReceivableMenuTest = ClosingWindows<testsupport::MainWindowTest>;
using ReceivablePatientMenus = ClosingWindows<testsupport::DemoMainWindowTest>;
} // namespace

TEST_F(ReceivableMenuTest, KeepsThePatientMenusOffWhileOpen)
{
    connectSubsystems(*menu);
    testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|13|"));
    patient().IDNum = QStringLiteral("400101");   // the station's chosen patient, on the list's row 1
    patient().ListRow = patient().ListRow2 = 1;
    for (QAction *item : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        item->setEnabled(true);

    run("mnuRUpdate_Click");
    ASSERT_TRUE(ui::isLoaded<frmRecievable>());
    for (QAction *item : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_EQ(ui::window<frmRecievable>().windowTitle(), QStringLiteral("Receivable Update"));

    ui::window<frmRecievable>().close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QAction *item : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(ReceivablePatientMenus, TheLedgerAndRequestStatusShowTheLateChargePatientOnceChosen)
{
    connectSubsystems(*menu);
    reports->toEngine = false;
    PatientContext &station = patient();   // the station's chosen patient
    station.HospNum = QStringLiteral("400001");
    station.IDNum = QStringLiteral("400101");
    station.PatientName = QStringLiteral("DELA ROSA, MARICEL");
    station.ListRow2 = 1;

    run("mnuRUpdate_Click");
    ASSERT_TRUE(ui::isLoaded<frmRecievable>());
    frmRecievable &window = ui::window<frmRecievable>();
    latetest::searchAndChooseReceivable(window, QStringLiteral("ALCANTARA"), true, QStringLiteral("900101"));
    ASSERT_EQ(window.txtId->text(), QStringLiteral("900101"));
    EXPECT_TRUE(menu->mnuLedger->isEnabled());
    EXPECT_TRUE(menu->mnuRS->isEnabled());
    EXPECT_FALSE(menu->mnuInfo->isEnabled()) << "Personal Info keeps its state";

    run("mnuLedger_Click");
    ASSERT_EQ(reports->calls.size(), 1u) << prompts->texts().join('|').toStdString();
    const QVariantList ledger = reports->calls.back().values;
    EXPECT_EQ(ledger.value(4).toString(), QStringLiteral("ALCANTARA, LOURDES PACQUIAO"));
    EXPECT_EQ(ledger.value(6).toString(), QStringLiteral("900001"));
    EXPECT_EQ(ledger.value(7).toString(), QStringLiteral("PERSONAL"));
    EXPECT_EQ(ledger.value(8).toString(), QStringLiteral("900101"));
    EXPECT_EQ(ledger.value(9).toString(), QStringLiteral("900001"));
    EXPECT_EQ(ledger.value(13).toString(), QStringLiteral("900001"));
    EXPECT_EQ(ledger.value(14).toString(), QStringLiteral("900101"));

    run("mnuRS_Click");
    ASSERT_EQ(reports->calls.size(), 2u) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(reports->calls.back().values, QVariantList{QStringLiteral("900101")});

    // Closed, the window gives the station's patient back whole: the menus,
    // the ledger and Request Status are hers again.
    window.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(patient().IDNum, QStringLiteral("400101"));
    EXPECT_EQ(patient().HospNum, QStringLiteral("400001"));
    EXPECT_EQ(patient().PatientName, QStringLiteral("DELA ROSA, MARICEL"));
    EXPECT_EQ(patient().ListRow2, 1);
    EXPECT_TRUE(menu->mnuLedger->isEnabled());
    EXPECT_TRUE(menu->mnuRS->isEnabled());
    run("mnuLedger_Click");
    ASSERT_EQ(reports->calls.size(), 3u) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(reports->calls.back().values.value(8).toString(), QStringLiteral("400101"));
    EXPECT_EQ(reports->calls.back().values.value(9).toString(), QStringLiteral("400001"));
    run("mnuRS_Click");
    ASSERT_EQ(reports->calls.size(), 4u);
    EXPECT_EQ(reports->calls.back().values, QVariantList{QStringLiteral("400101")});
}
