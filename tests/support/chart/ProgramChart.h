#pragma once

// The demo hospital with the chart built as the program builds it: the main
// window's subsystems connected (every page, button and key), every
// validation passing as N001, the requesting doctor answered. A mother's
// chart is opened from the patient list as the nurse opens it.
//
// Header only: the executables that use it link the shell.

#include "support/Dialogs.h"
#include "support/chart/ChartFixtures.h"
#include "support/shell/StationSteps.h"

#include "chart/ChartPage.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace testsupport {

class ProgramChartTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        menu->setInstanceLockFolder(lockFolder.path());
        connectSubsystems(*menu);
        validations->always(QStringLiteral("N001"));
        answerRequestingDoctor(doctorPrompt, QStringLiteral("REYES, ANA"));
    }
    void TearDown() override
    {
        doctorPrompt.stop();
        // Whatever a case left typed goes with the windows.
        prompts->answers.clear();
        for (int i = 0; i < 8; ++i)
            prompts->answers << prompts::Answer::Yes;
        ui::UnloadAllForms();
        menu.reset();
        DemoStationTest::TearDown();
    }

    // Enter on the mother's row of the patient list, as the nurse opens a chart.
    frmFinal &choose(const QString &idNum) { return testsupport::chooseOnPatientList(idNum); }

    // The chart's page of a slot, built.
    template <class P>
    static P &pageOf(frmFinal &chart, ChartSlot slot)
    {
        P *page = chart.pageAs<P>(slot);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Brings the page's tab forward, as the nurse does before typing on it.
    static void showPage(frmFinal &chart, ChartPage &page)
    {
        const int slot = int(page.slot());
        if (slot < int(ChartSlot::ResultXray)) {
            chart.setMainTab(slot);
        } else if (page.slot() == ChartSlot::StationReports) {
            chart.setMainTab(int(ChartSlot::RequestStatus));
        } else {
            chart.setMainTab(int(ChartSlot::Results));
            chart.tabSSTab2->setCurrentIndex(slot - int(ChartSlot::ResultXray));
        }
    }

    // The nurse leaves the chart for another window and comes back to it.
    static void leaveAndComeBack(QWidget &window)
    {
        QEvent away(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &away);
        QEvent back(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &back);
    }

    // Another workstation on the same data folder.
    db::Connection &otherWorkstation()
    {
        if (!m_other)
            m_other = database->open();
        return *m_other;
    }

    std::unique_ptr<mdiDRMenu> menu;
    QTemporaryDir lockFolder;
    QTimer doctorPrompt;

private:
    std::unique_ptr<db::Connection> m_other;
};

} // namespace testsupport
