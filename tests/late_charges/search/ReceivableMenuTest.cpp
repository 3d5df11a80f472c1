// The main window's "Receivable Update": opened for right "13", with the
// station patient's menus off while it is open and back when it closes.

#include "support/HospitalRows.h"
#include "support/shell/MainWindowFixtures.h"

#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Subsystems.h"

#include <QAction>
#include <QApplication>

namespace {
class ReceivableMenuTest : public testsupport::MainWindowTest {
protected:
    void TearDown() override
    {
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }
};
} // namespace

TEST_F(ReceivableMenuTest, KeepsThePatientMenusOffWhileOpen)
{
    connectSubsystems(*menu);
    testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|13|"));
    patient().IDNum = QStringLiteral("400101");   // the station's chosen patient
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
