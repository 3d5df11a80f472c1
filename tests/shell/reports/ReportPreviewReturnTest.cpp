// Closing a report preview returns to the window it was opened from.

#include "support/TestSupport.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Reports.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Opens two windows and then a report preview in the main window's MDI area, and checks which one
// is active, and in what state, once the preview closes.
class ReportPreviewReturn : public testsupport::DemoStationTest {
protected:
    void TearDown() override
    {
        // The main window goes before the base fixture is torn down; left to the member's
        // destructor, it would outlive that.
        menu.reset();
        DemoStationTest::TearDown();
    }
    std::unique_ptr<mdiDRMenu> menu;
};

TEST_F(ReportPreviewReturn, ClosingThePreviewGoesBackToTheWindowThatOpenedIt)
{
    menu = std::make_unique<mdiDRMenu>();
    menu->resize(1366, 768);
    menu->show();
    QApplication::setActiveWindow(menu.get());

    auto *list = new QWidget;
    list->setWindowTitle(QStringLiteral("Patient List"));
    auto *chart = new QWidget;
    chart->setWindowTitle(QStringLiteral("Clinical Procedures"));
    // The chart is shown last, so it is the active one when the report opens; the list is there as
    // a wrong window to return to.
    for (QWidget *w : {list, chart}) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::showModeless(w);
    }
    QMdiSubWindow *chartFrame = menu->mdiArea->activeSubWindow();
    ASSERT_EQ(chartFrame->widget(), chart);

    PrepareReport(programFile(QStringLiteral("Reports/CashBasisAllPatients.RPT")), {});
    ShowReport(false, QStringLiteral("Audit Report"), false, false);
    QMdiSubWindow *preview = menu->mdiArea->activeSubWindow();
    // Had no preview come up, the chart would still be active and the close below would hit it
    // instead.
    ASSERT_NE(preview, chartFrame);
    EXPECT_TRUE(preview->isMaximized());

    preview->close();
    QApplication::processEvents();
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), chartFrame);
    // QMdiArea by default hands a maximized subwindow's state to the next one activated, so the
    // chart could come back maximized.
    EXPECT_FALSE(chartFrame->isMaximized());
}

} // namespace
