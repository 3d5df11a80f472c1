// The main window takes the whole work area of the screen it starts on, and
// on a 1366x768 screen the patient list and the chart's header read whole.

#include "support/chart/ChartFixtures.h"
#include "support/shell/MainWindowFixtures.h"

#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/Subsystems.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

class ScreenFillTest : public testsupport::DemoMainWindowTest {
protected:
    void TearDown() override
    {
        ui::unload<frmFinal>();
        ui::unload<frmSearch>();
        chartExtensions() = ChartExtensions{};
        DemoMainWindowTest::TearDown();
    }
    // Where DR_SCREENSHOTS names a folder, the window as it looks.
    static void keepScreenshot(QWidget &window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("DR_SCREENSHOTS");
        if (!folder.isEmpty())
            window.grab().save(QDir(folder).filePath(name));
    }
    // The width a line edit gives its text.
    static int textRoom(const QLineEdit &box)
    {
        const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        const QMargins margins = box.textMargins();
        return box.width() - 2 * frame - 4 - margins.left() - margins.right();
    }
};

TEST_F(ScreenFillTest, TheMainWindowTakesTheScreensWorkArea)
{
    QScreen *screen = menu->screen();
    ASSERT_NE(screen, nullptr);
    menu->showFillingScreen();
    QApplication::processEvents();
    EXPECT_EQ(menu->frameGeometry(), screen->availableGeometry());
}

TEST_F(ScreenFillTest, OnA1366By768ScreenTheListAndTheChartHeaderReadWhole)
{
    connectSubsystems(*menu);
    menu->fillScreen(QRect(0, 0, 1366, 768));
    menu->show();
    QApplication::processEvents();
    EXPECT_EQ(menu->size(), QSize(1366, 768));

    menu->openPatientList();
    frmSearch &list = ui::window<frmSearch>();
    QApplication::processEvents();
    EXPECT_FALSE(list.mshflexList->horizontalScrollBar()->isVisible()) << "the list's last columns are hidden";
    keepScreenshot(*menu, QStringLiteral("list-1366x768.png"));

    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("400101"));
    ASSERT_GT(row, 0);
    list.mshflexList->setRow(row);
    list.mshflexList_KeyDown(Qt::Key_Return, {});
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    keepScreenshot(*menu, QStringLiteral("chart-1366x768.png"));

    ASSERT_EQ(chart.txtDoctor2->text(), QStringLiteral("ABELLA, RAMON CASTRO"));
    for (QLineEdit *box : {chart.txtPatient, chart.txtId, chart.txtPno, chart.txtDob, chart.txtAge, chart.txtSex,
                           chart.txtStatus, chart.txtBloodType, chart.txtRoom, chart.txtAdiet, chart.txtPxAccount,
                           chart.txtDiagnosis, chart.txtDateAdmitted, chart.txtDateDischarged, chart.txtDoctor1,
                           chart.txtDoctor2, chart.txtDoctor3}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->text().isEmpty() && box != chart.txtDateDischarged);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom(*box)) << box->text().toStdString();
    }
    EXPECT_TRUE(menu->mdiArea->viewport()->rect().contains(chart.parentWidget()->geometry()));
}

} // namespace
