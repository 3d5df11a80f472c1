#pragma once

// The main window's fixture: the window (not shown) with the hooks other
// subsystems set on it recorded, on the schema only or on the demo hospital.

#include "support/TestSupport.h"

#include "shell/MenuHooks.h"
#include "shell/mdiDRMenu.h"

#include <QMetaObject>
#include <QStringList>

#include <memory>

namespace testsupport {

// Records which hooks were called; restores empty hooks afterwards.
struct HookLog {
    QStringList calls;
    HookLog()
    {
        shell::MenuHooks &h = shell::menuHooks();
        h = {};
        h.openChargeSlipVerification = [this] { calls << "ChargeSlipVerification"; };
        h.openMarkupSettings = [this] { calls << "MarkupSettings"; };
        h.openBuildPackage = [this] { calls << "BuildPackage"; };
        h.openAssessmentEntry = [this] { calls << "AssessmentEntry"; };
        h.openReceivableUpdate = [this] { calls << "ReceivableUpdate"; };
        h.openReprintLabForm = [this](const QString &name, const QString &id) {
            calls << QStringLiteral("ReprintLabForm %1 %2").arg(name, id);
        };
        h.openVerifiedResults = [this] { calls << "VerifiedResults"; };
        h.openDischargeList = [this] { calls << "DischargeList"; };
        h.openDischargeNoticeList = [this] {
            calls << "DischargeNoticeList";
            return noticeChoice;
        };
        h.openClearPatient = [this](const QString &id) { calls << QStringLiteral("ClearPatient ") + id; };
    }
    HookLog(const HookLog &) = delete;
    HookLog &operator=(const HookLog &) = delete;
    ~HookLog() { shell::menuHooks() = {}; }
    shell::DischargeNoticeChoice noticeChoice;
};

class MainWindowTest : public StationTest {
protected:
    explicit MainWindowTest(bool withDemo = false) : StationTest(withDemo) {}
    void SetUp() override
    {
        StationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        hooks = std::make_unique<HookLog>();
    }
    void TearDown() override
    {
        hooks.reset();
        menu.reset();
        StationTest::TearDown();
    }
    // Runs a command slot of the main window by its name.
    void run(const char *slot) { ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), slot)) << slot; }

    std::unique_ptr<mdiDRMenu> menu;
    std::unique_ptr<HookLog> hooks;
};

class DemoMainWindowTest : public MainWindowTest {
protected:
    DemoMainWindowTest() : MainWindowTest(true) {}
};

} // namespace testsupport
