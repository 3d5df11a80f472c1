#include "platform/report/PagedDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"
#include "services/reports/frmStockMonitoring.h"
#include "support/PrintedPages.h"
#include "support/TestSupport.h"

#include <QAction>
#include <algorithm>
#include <functional>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTreeWidget>


using testsupport::LetterPages;
using testsupport::PrintedText;
using testsupport::RecordingDevice;
using testsupport::printedTexts;

namespace {

const QString HospitalName = QStringLiteral("ST. BRIGID GENERAL HOSPITAL");
const QString HospitalAddress = QStringLiteral("1200 Magsaysay Avenue, San Roque, Cebu City");

// The dark dots of every other row and column of `image`: a page with lines on it, not a blank sheet.
int inkIn(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return dark;
}

class ReportWindows : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        session().ServerDate = QDateTime(QDate(2026, 12, 12), QTime(9, 30));
        conn().setFixedServerTime(session().ServerDate);
    }
    void TearDown() override
    {
        CurrentReport().reset();
        report::setDirectPrintFile({});
        DemoStationTest::TearDown();
    }
    void prepareLogs(const QString &letter = QStringLiteral("V"), const QString &user = QStringLiteral("N001"))
    {
        PrepareReport(QStringLiteral("C:\\Station\\Reports\\NurseLogs.RPT"),
                      {QString(), HospitalAddress, letter, QStringLiteral("12/01/2026"), QStringLiteral("12/03/2026"), user, QString()});
    }
    static bool isPdf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.size() > 1000 && f.read(5) == "%PDF-";
    }
};

} // namespace

TEST_F(ReportWindows, TheStockMonitoringReportListsTheStationsStock)
{
    struct Case { const char *revenue; QStringList rows; const char *count; };
    const Case cases[] = {
        {"DF",
         {QStringLiteral("DF0004 | CEFAZOLIN 1 G VIAL | VIAL | 0 |  | 25 | 10 | "),
          QStringLiteral("DF0002 | METHYLERGONOVINE 0.2 MG/ML AMPULE | AMP | 0 |  | 6 | 10 | REORDER"),
          QStringLiteral("DF0001 | OXYTOCIN 10 IU/ML AMPULE | AMP | 3 | 12/02/2026 | 48 | 20 | ")},
         "Items | 5 |"},
        {"VS", {QStringLiteral("VS0002 | UMBILICAL CORD CLAMP | PC | 2 | 12/02/2026 | 18 | 30 | REORDER")}, "Items | 4 |"},
    };
    for (const Case &c : cases) {
        const QString text = ReportText(QStringLiteral("\\Reports\\StockMonitoring.RPT"), {QLatin1String(c.revenue)});
        EXPECT_TRUE(text.startsWith(HospitalName + QLatin1Char('\n') + HospitalAddress + QStringLiteral("\nDR STOCK MONITORING\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("As of: 12/12/2026"))) << text.toStdString();
        for (const QString &row : c.rows)
            EXPECT_TRUE(text.contains(row)) << row.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.count))) << text.toStdString();
    }
}

TEST_F(ReportWindows, TheUserLogReportPrintsTheUsersRowsUnderTheHospitalHeader)
{
    prepareLogs();
    const QString text = CurrentReport()->toText();
    EXPECT_TRUE(text.startsWith(HospitalName + QLatin1Char('\n') + HospitalAddress + QStringLiteral("\nNURSE LOGS\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Period: 12/01/2026 to 12/03/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/03/2026 07:00:52 AM | N001 | Log In: Version: 8.0.1 | DR | DR-WS01")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12/03/2026 11:26:09 AM | 2026120011 | CANCEL REQUEST: XR CHEST PA")));
}

TEST_F(ReportWindows, AMissingLayoutIsAnErrorAndTheEarlierReportStays)
{
    prepareLogs();
    auto earlier = CurrentReport();
    try {
        PrepareReport(QStringLiteral("\\Reports\\NoSuchLayout.RPT"), {});
        FAIL() << "no error";
    } catch (const report::ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NoSuchLayout"))) << e.message().toStdString();
    }
    EXPECT_EQ(CurrentReport(), earlier);
    EXPECT_THROW(PrepareSubreport(QStringLiteral("Nope"), {}), report::ReportError);
}

TEST_F(ReportWindows, EveryPreviewIsAWindowOfItsOwnAndFollowsAllowReportPrint)
{
    session().AllowReportPrint = false;
    prepareLogs(QStringLiteral("V"), QStringLiteral("N001"));
    ShowReport(false, QStringLiteral("First"), false, false);
    QPointer<report::frmReportViewer> first = lastReportViewer();
    ASSERT_TRUE(first);
    EXPECT_EQ(CurrentReport(), first->CRViewer1->report());

    session().AllowReportPrint = true;
    prepareLogs(QStringLiteral("A"), QString());
    ShowReport(true, QStringLiteral("Second"), false, false);
    QPointer<report::frmReportViewer> second = lastReportViewer();
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);

    EXPECT_EQ(first->windowTitle(), QStringLiteral("First"));
    EXPECT_FALSE(first->CRViewer1->printEnabled());
    EXPECT_FALSE(first->CRViewer1->printToPdf(QTemporaryDir().filePath(QStringLiteral("x.pdf"))));
    EXPECT_TRUE(second->CRViewer1->printEnabled());
    EXPECT_GT(first->CRViewer1->zoomFactor(), 0.0);
    EXPECT_LE(first->CRViewer1->zoomFactor(), 1.25);
    // The group tree lists the report's groups (one per day of the log).
    EXPECT_FALSE(first->CRViewer1->groupTreeShown());
    EXPECT_TRUE(second->CRViewer1->groupTreeShown());
    EXPECT_EQ(second->CRViewer1->report()->rendered().groups,
              (QStringList{QStringLiteral("12/01/2026"), QStringLiteral("12/03/2026")}));

    first->close();
    QApplication::processEvents();
    EXPECT_EQ(CurrentReport(), nullptr) << "a closing preview empties the slot";
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->CRViewer1->report()->toText().contains(QStringLiteral("CANCEL REQUEST: LB CBC")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("second.pdf"));
    EXPECT_TRUE(second->CRViewer1->printToPdf(pdf));
    EXPECT_TRUE(isPdf(pdf));
    second->close();
}

TEST_F(ReportWindows, ThePreviewShowsTheTopOfThePageAndFirstReturnsToIt)
{
    prepareLogs();
    report::ReportPreview preview;
    preview.setReport(CurrentReport());
    preview.setZoomPercent(125);   // as the preview window opens it: the page is taller than the view
    preview.resize(900, 450);
    preview.show();
    QApplication::processEvents();
    preview.resize(900, 500);   // as the MDI area maximizes it
    QApplication::processEvents();
    ASSERT_GE(preview.pageCount(), 1);
    EXPECT_LT(preview.visibleTop(), 20) << "a fresh preview opens on the page's heading";

    auto *view = preview.previewWidget()->findChild<QGraphicsView *>();
    ASSERT_TRUE(view);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_GT(preview.visibleTop(), 100);
    preview.showPageTop(1);
    EXPECT_LT(preview.visibleTop(), 20) << "First scrolls back to the top even on the same page";
    preview.showPageTop(99);
    EXPECT_EQ(preview.currentPage(), preview.pageCount());
}

TEST_F(ReportWindows, TheModalPreviewCanAlwaysPrint)
{
    session().AllowReportPrint = false;
    prepareLogs();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    bool seen = false;
    testsupport::onNextModal([&](QWidget *w) {
        auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(w);
        ASSERT_NE(sheet, nullptr);
        seen = true;
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Medication Sheet"));
        EXPECT_TRUE(sheet->CRViewer1->printEnabled());
        EXPECT_LE(sheet->CRViewer1->zoomFactor(), 1.0) << "its zoom level, or less for the page's width to fit";
        EXPECT_GT(sheet->CRViewer1->zoomFactor(), 0.5);
        EXPECT_TRUE(sheet->CRViewer1->printToPdf(pdf));
        sheet->close();
    });
    ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_EQ(CurrentReport(), nullptr);
}

TEST_F(ReportWindows, ADirectPrintOpensNoWindowAndReleasesTheReport)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    report::setDirectPrintFile(pdf);
    prepareLogs();
    const int windows = QApplication::topLevelWidgets().size();
    ShowReport(false, QString(), true, false);
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_EQ(CurrentReport(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_THROW(ShowReport(false, QString(), true, false), report::ReportError);
}

TEST_F(ReportWindows, TheDateRangeDialogAcceptsEqualDatesAndRefusesAReversedRange)
{
    struct Case { QDate from, to; bool accepted; };
    const Case cases[] = {
        {QDate(2026, 12, 5), QDate(2026, 12, 1), false},
        {QDate(2026, 12, 5), QDate(2026, 12, 5), true},
        {QDate(2026, 11, 28), QDate(2026, 12, 12), true},
    };
    frmReport dialog;
    for (const Case &c : cases) {
        dialog.setWindowTitle(QStringLiteral("Enter Report Date for Delivery List Report"));
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Report Date for Delivery List Report"));
        EXPECT_EQ(dialog.dtpFrom->date(), QDate(2026, 12, 12));
        EXPECT_EQ(dialog.dtpTo->maximumDate(), QDate(2026, 12, 12));
        dialog.dtpFrom->setDate(c.from);
        dialog.dtpTo->setDate(c.to);
        prompts->clear();
        dialog.cmdOption[0]->click();
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(prompts->shown.isEmpty());
            EXPECT_EQ(reportDates().ReportDateFrom, c.from.toString(QStringLiteral("MM/dd/yyyy")));
            EXPECT_EQ(reportDates().ReportDateTo, c.to.toString(QStringLiteral("MM/dd/yyyy")));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ENTER Report Date"));
        } else {
            EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Invalid dates.")});
            EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Information);
            EXPECT_TRUE(reportDates().ReportDateFrom.isEmpty());
            dialog.cmdOption[1]->click();   // "&Close"
            EXPECT_TRUE(reportDates().ReportDateTo.isEmpty());
        }
    }
}

TEST_F(ReportWindows, TheMonthDialogGivesTheFirstAndLastDayOfTheMonth)
{
    struct Case { QDate picked; const char *from; const char *to; };
    const Case cases[] = {
        {QDate(2024, 2, 10), "02/01/2024", "02/29/2024"},   // a leap year
        {QDate(2026, 2, 1), "02/01/2026", "02/28/2026"},
        {QDate(2025, 12, 31), "12/01/2025", "12/31/2025"},
        {QDate(2026, 4, 30), "04/01/2026", "04/30/2026"},
    };
    frmReportMonth dialog;
    for (const Case &c : cases) {
        dialog.show();
        EXPECT_EQ(dialog.dtpMonth->maximumDate(), QDate(2026, 12, 12));
        EXPECT_FALSE(dialog.txtCase->isVisible());
        dialog.dtpMonth->setDate(c.picked);
        dialog.cmdOption[0]->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(reportDates().ReportDateFrom, QLatin1String(c.from));
        EXPECT_EQ(reportDates().ReportDateTo, QLatin1String(c.to));
    }
    // "Cancel" leaves both dates empty, whatever an earlier dialog left.
    dialog.show();
    dialog.cmdOption[1]->click();
    EXPECT_TRUE(reportDates().ReportDateFrom.isEmpty());
    EXPECT_TRUE(reportDates().ReportDateTo.isEmpty());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(ReportWindows, TheStartingNumberMustBeAWholeNumberFrom1To32767)
{
    struct Case { const char *typed; const char *refusal; int number; };
    const Case cases[] = {
        {"0", "Starting no. should be > 0", 0},
        {"-3", "Starting no. should be > 0", 0},
        {"", "Starting no. should be > 0", 0},   // an empty box reads as 0
        {"  ", "Starting no. should be > 0", 0},
        {"1/2", "Starting no. should be a number from 1 to 32767.", 0},
        {"40000", "Starting no. should not be more than 32767.", 0},
        {"32767", nullptr, 32767},
        {"2.5", nullptr, 2},   // a half goes to the even neighbour
        {"3.5", nullptr, 4},
        {"17", nullptr, 17},
    };
    frmReportMonth dialog;
    for (const Case &c : cases) {
        reportDates().LogbookStartNumber = 99;
        dialog.Label2->show();
        dialog.txtCase->show();
        dialog.txtCase->setEnabled(true);
        dialog.show();
        EXPECT_EQ(dialog.txtCase->text(), QStringLiteral("1"));
        dialog.txtCase->setText(QLatin1String(c.typed));
        prompts->clear();
        dialog.cmdOption[0]->click();
        if (c.refusal) {
            EXPECT_EQ(prompts->texts(), QStringList{QLatin1String(c.refusal)}) << c.typed;
            EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Critical);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(reportDates().LogbookStartNumber, 99);
            EXPECT_TRUE(reportDates().ReportDateFrom.isEmpty());
            dialog.cmdOption[1]->click();
        } else {
            EXPECT_TRUE(prompts->shown.isEmpty()) << c.typed;
            EXPECT_EQ(reportDates().LogbookStartNumber, c.number) << c.typed;
            EXPECT_EQ(reportDates().ReportDateFrom, QStringLiteral("12/01/2026"));
        }
        EXPECT_FALSE(dialog.txtCase->isVisibleTo(&dialog)) << "hidden again at the next showing";
    }
    // Only digits, "." and "/" can be typed.
    dialog.txtCase->show();
    dialog.txtCase->setEnabled(true);
    dialog.show();
    dialog.txtCase->clear();
    QTest::keyClicks(dialog.txtCase, QStringLiteral("a1-2.b/3 "));
    EXPECT_EQ(dialog.txtCase->text(), QStringLiteral("12./3"));
    dialog.cmdOption[1]->click();
}

TEST_F(ReportWindows, StockMonitoringAsksForTheRevenueAndPreviewsItsStock)
{
    frmStockMonitoring window;
    window.show();
    window.cmdBtn[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select revenue to view stock monitoring.")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(CurrentReport(), nullptr);

    window.optLocations[1]->click();
    QString title, text;
    testsupport::onNextModal([&](QWidget *w) {
        auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(w);
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle();
        text = sheet->CRViewer1->report()->toText();
        sheet->close();
    });
    window.cmdBtn[0]->click();
    EXPECT_EQ(title, QStringLiteral("Stocks Monitoring"));
    EXPECT_TRUE(text.contains(QStringLiteral("VS - STATION SUPPLIES"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STERILE GLOVES SIZE 7")));
    EXPECT_FALSE(text.contains(QStringLiteral("OXYTOCIN")));
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_FALSE(window.optLocations[0]->isChecked());
    EXPECT_FALSE(window.optLocations[1]->isChecked());
}

// A preview opens on the top of its first page, whatever its zoom.
TEST_F(ReportWindows, APreviewOpensOnTheTopOfItsFirstPage)
{
    prepareLogs();
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    viewer->resize(1000, 700);
    QApplication::processEvents();
    auto *view = viewer->CRViewer1->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the page is taller than the window";
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
    viewer->close();
}

// A preview opens at its zoom level of 125 only where the page's width
// fits the window at it; in a narrower window at the zoom that fits, kept
// as the window is resized, until the nurse zooms herself.
TEST_F(ReportWindows, APreviewOpensWithThePagesWholeWidthInTheWindow)
{
    prepareLogs();
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    QGraphicsView *view = viewer->CRViewer1->previewWidget()->graphicsView();
    // The right edge of the pages (with the grey around them) on the screen, in the view's viewport.
    auto paperRight = [&] { return view->mapFromScene(view->scene()->itemsBoundingRect()).boundingRect().right(); };
    viewer->resize(900, 700);
    viewer->show();
    QApplication::processEvents();
    ASSERT_GE(viewer->CRViewer1->pageCount(), 1);
    EXPECT_LT(viewer->CRViewer1->zoomFactor(), 1.25);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "no part of the page's width is out of the window";
    EXPECT_LT(paperRight(), view->viewport()->width());
    EXPECT_GT(paperRight(), view->viewport()->width() * 3 / 4) << "the page fills the window's width";

    viewer->resize(1800, 1000);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(viewer->CRViewer1->zoomFactor(), 1.25) << "a window wide enough shows the zoom level";
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    viewer->resize(700, 600);
    QApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "narrowed, the page narrows with it";
    EXPECT_LT(paperRight(), view->viewport()->width());

    const double fitted = viewer->CRViewer1->zoomFactor();
    viewer->CRViewer1->previewWidget()->zoomIn();
    viewer->resize(800, 600);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(viewer->CRViewer1->zoomFactor(), fitted * 1.1) << "the nurse's own zoom stays";
    viewer->close();
}

// The group tree goes to the page where the group's heading is printed: the
// days of a long log follow one another down the pages.
TEST_F(ReportWindows, TheGroupTreeGoesToThePageOfTheGroupsHeading)
{
    for (int day = 5; day <= 7; ++day)
        for (int i = 0; i < 70; ++i)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                          "VALUES ('800102', ?, ?, 'N001', 'WS1', 'DR')"),
                           {QDateTime(QDate(2026, 12, day), QTime(8, 0).addSecs(i * 60)),
                            QStringLiteral("LOG ENTRY %1 OF DAY %2").arg(i).arg(day)});
    PrepareReport(QStringLiteral("NurseLogs.RPT"), {QString(), HospitalAddress, QStringLiteral("V"), QStringLiteral("12/05/2026"),
                                                    QStringLiteral("12/07/2026"), QStringLiteral("N001"), QString()});
    ShowReport(true, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    viewer->resize(1000, 700);
    QApplication::processEvents();
    report::ReportPreview *preview = viewer->CRViewer1;
    QTreeWidget *tree = preview->groupTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3) << "every day in the tree while its pages are laid out";
    // Tab goes from the tree to the page.
    QList<QWidget *> tabbed;
    for (QWidget *w = viewer->nextInFocusChain(); w != viewer; w = w->nextInFocusChain())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            tabbed << w;
    ASSERT_GE(tabbed.size(), 2);
    EXPECT_EQ(tabbed.at(0), tree);
    EXPECT_EQ(tabbed.at(1), preview->previewWidget()->graphicsView());

    // A day whose heading is not laid out yet waits for the rest.
    QList<int> pages;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
        QApplication::processEvents();
        pages << preview->currentPage();
    }
    ASSERT_TRUE(preview->layoutComplete());
    ASSERT_GE(preview->pageCount(), 6) << "seventy lines a day fill more than two pages";
    EXPECT_EQ(pages.first(), 1);
    // Seventy lines a day are between two and three pages: each day's heading
    // stands two or three pages after the one before it.
    for (int i = 1; i < pages.size(); ++i) {
        EXPECT_GE(pages[i] - pages[i - 1], 2) << "day " << i;
        EXPECT_LE(pages[i] - pages[i - 1], 3) << "day " << i;
    }
    EXPECT_LT(pages.last(), preview->pageCount()) << "the last day's lines follow its heading";
    viewer->close();
}

// The preview paints a page only when it comes into sight: every page the
// nurse moves to shows its lines, and the preview has the pages the PDF file
// of the same report has.
TEST_F(ReportWindows, EveryPageTheNurseMovesToIsPaintedAndTheSameAsPrinted)
{
    session().AllowReportPrint = true;
    for (int i = 0; i < 200; ++i)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                      "VALUES ('800102', ?, ?, 'N001', 'WS1', 'DR')"),
                       {QDateTime(QDate(2026, 12, 5), QTime(8, 0).addSecs(i * 60)), QStringLiteral("LOG ENTRY %1").arg(i)});
    PrepareReport(QStringLiteral("NurseLogs.RPT"), {QString(), HospitalAddress, QStringLiteral("V"), QStringLiteral("12/05/2026"),
                                                    QStringLiteral("12/05/2026"), QStringLiteral("N001"), QString()});
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    viewer->resize(1000, 700);
    viewer->show();
    QApplication::processEvents();
    report::ReportPreview *preview = viewer->CRViewer1;
    // The rest of the pages come while the nurse reads the first.
    while (!preview->layoutComplete())
        QApplication::processEvents();
    ASSERT_GE(preview->pageCount(), 5) << "two hundred lines fill several pages";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("logs.pdf"));
    ASSERT_TRUE(preview->printToPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromLatin1(bytes);
    EXPECT_EQ(preview->pageCount(), int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))))
        << "the preview shows the printed pages";

    // Ink on the view: the lines of the page in sight, not a blank sheet.
    auto inkOnView = [&] { return inkIn(preview->previewWidget()->graphicsView()->viewport()->grab().toImage()); };
    auto trigger = [&](const QString &text) {
        for (QAction *action : preview->findChildren<QAction *>())
            if (action->text() == text)
                action->trigger();
        QApplication::processEvents();
    };
    EXPECT_GT(inkOnView(), 200) << "page 1";
    trigger(QStringLiteral("Next"));
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_GT(inkOnView(), 200) << "page 2";
    trigger(QStringLiteral("Last"));
    EXPECT_EQ(preview->currentPage(), preview->pageCount());
    EXPECT_GT(inkOnView(), 100) << "the last page";
    viewer->close();
}

namespace {

// Four hundred log lines over four days: a report of a dozen pages, one long table.
void addLongLog(db::Connection &connection)
{
    for (int day = 5; day <= 8; ++day)
        for (int i = 0; i < 100; ++i)
            connection.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                              "VALUES ('800102', ?, ?, 'N001', 'WS1', 'DR')"),
                               {QDateTime(QDate(2026, 12, day), QTime(8, 0).addSecs(i * 60)),
                                // Now and then a line long enough to take two.
                                i % 9 == 0 ? QStringLiteral("LOG ENTRY %1 OF DAY %2 ").arg(i).arg(day).repeated(6)
                                           : QStringLiteral("LOG ENTRY %1 OF DAY %2").arg(i).arg(day)});
}

const QVariantList LongLogValues = {QString(), QStringLiteral("Address"), QStringLiteral("V"), QStringLiteral("12/05/2026"),
                                    QStringLiteral("12/08/2026"), QStringLiteral("N001"), QString()};

QImage pageImage(const report::PagedDocument &pages, QPagedPaintDevice &device, int page)
{
    QImage image(QSize(device.width(), device.height()) / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    pages.paintPage(&painter, page);
    return image;
}

// One day's log entries, entry i with the remarks `remarks(i)`, and the
// nurse log of that day prepared.
void prepareOneDaysLog(db::Connection &connection, int entries, const std::function<QString(int)> &remarks)
{
    for (int i = 0; i < entries; ++i)
        connection.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                          "VALUES ('800102', ?, ?, 'N001', 'WS1', 'DR')"),
                           {QDateTime(QDate(2026, 12, 5), QTime(0, 0).addSecs(i * 60)), remarks(i)});
    PrepareReport(QStringLiteral("NurseLogs.RPT"), {QString(), QStringLiteral("Address"), QStringLiteral("V"), QStringLiteral("12/05/2026"),
                                                    QStringLiteral("12/05/2026"), QStringLiteral("N001"), QString()});
}

QFont reportFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.5);
    return font;
}

} // namespace

// A row of several lines that does not end on its page is shown whole on the
// next page and not begun at the foot of this one: no entry is printed twice.
TEST_F(ReportWindows, ARowThatDoesNotEndOnItsPageIsPrintedOnceWholeOnTheNext)
{
    prepareOneDaysLog(conn(), 120, [](int i) {
        return QStringLiteral("R%1X ").arg(i, 3, 10, QLatin1Char('0')) + QStringLiteral("FOUR LINES OF WORDS ").repeated(14);
    });
    LetterPages letter;
    const report::PagedDocument pages(*CurrentReport(), &letter.device);
    ASSERT_GE(pages.pageCount(), 4);
    RecordingDevice recorder(letter.device);
    QMap<QString, QList<int>> printedOn;   // an entry's mark -> the pages it is printed on
    const QRegularExpression mark(QStringLiteral("R\\d{3}X"));
    for (int page = 1; page <= pages.pageCount(); ++page) {
        QPainter painter(&recorder);
        pages.paintPage(&painter, page);
        painter.end();
        for (const QString &text : recorder.take())
            for (auto it = mark.globalMatch(text); it.hasNext();)
                printedOn[it.next().captured()] << page;
    }
    EXPECT_EQ(printedOn.size(), 120) << "every entry printed";
    for (auto it = printedOn.cbegin(); it != printedOn.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " printed on pages " << it.value().size();
}

// A long table is laid out a page at a time: the first page the preview
// shows at once is the printed first page to the dot, and the preview lays
// out the same pages the printer gets.
// The pages Last passes over get their items only when painted: each is
// the printed page to the dot all the same, in whatever order they are painted.
void expectLaidOutAPageAtATimeAsPrinted(const report::Report &logs, int leastPages)
{
    LetterPages letter;
    const report::PagedDocument printed(logs, &letter.device, report::PagedDocument::Build::Complete);
    report::PagedDocument progressive(logs, &letter.device, report::PagedDocument::Build::Progressive);
    EXPECT_FALSE(progressive.complete()) << "the first page laid out, the rest to come";
    EXPECT_EQ(progressive.pageCount(), 1);
    const QImage firstAtOnce = pageImage(progressive, letter.device, 1);
    EXPECT_EQ(firstAtOnce, pageImage(printed, letter.device, 1));
    progressive.finish();
    ASSERT_GE(printed.pageCount(), leastPages);
    ASSERT_EQ(progressive.pageCount(), printed.pageCount());
    EXPECT_EQ(pageImage(progressive, letter.device, 1), firstAtOnce) << "no later layout changes a page";
    for (int page = printed.pageCount(); page >= 1; --page)
        EXPECT_EQ(pageImage(progressive, letter.device, page), pageImage(printed, letter.device, page)) << "page " << page;
}

TEST_F(ReportWindows, ALongTableLaidOutAPageAtATimeGivesThePrintedPages)
{
    addLongLog(conn());
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    expectLaidOutAPageAtATimeAsPrinted(*CurrentReport(), 10);
}

// Rows taller than a page, begun on one page and going on over the next,
// among pages Last passes over.
TEST_F(ReportWindows, RowsTallerThanAPageLaidOutAPageAtATimeGiveThePrintedPages)
{
    prepareOneDaysLog(conn(), 60, [](int i) {
        return i % 20 == 7 ? QStringLiteral("TALL ENTRY %1 ").arg(i).repeated(700) : QStringLiteral("ENTRY %1").arg(i);
    });
    expectLaidOutAPageAtATimeAsPrinted(*CurrentReport(), 8);
}

// The report fonts' measures are kept for the session by font and
// resolution: pages laid out on a resolution after another one's are the
// pages laid out with nothing kept, and so are pages laid out again on what
// was kept.
TEST_F(ReportWindows, MeasuresKeptForTheSessionServeOnlyTheirOwnResolution)
{
    addLongLog(conn());
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    const report::Report &logs = *CurrentReport();
    auto laidOut = [&](QPagedPaintDevice &device) {
        const report::PagedDocument pages(logs, &device, report::PagedDocument::Build::Complete);
        QList<QImage> images;
        for (int page = 1; page <= qMin(3, pages.pageCount()); ++page)
            images << pageImage(pages, device, page);
        return std::make_pair(pages.pageCount(), images);
    };
    LetterPages at300;
    LetterPages at600;
    at600.device.setResolution(600);

    report::PagedDocument::forgetKeptMeasures();
    const auto fresh300 = laidOut(at300.device);
    report::PagedDocument::forgetKeptMeasures();
    const auto fresh600 = laidOut(at600.device);
    ASSERT_GE(fresh300.first, 3);

    EXPECT_EQ(laidOut(at300.device), fresh300) << "300 dpi after 600 dpi";
    EXPECT_EQ(laidOut(at600.device), fresh600) << "600 dpi after 300 dpi";
}

// A page of long lines holds fewer rows than a page of short ones: every
// page of a long table is filled to its foot (the first row of the next page
// would not have fitted), whatever the rows before it held, and none is blank.
TEST_F(ReportWindows, EveryPageOfALongTableIsFilledToItsFoot)
{
    // Every line of an entry carries its mark, so that each line printed can be told.
    prepareOneDaysLog(conn(), 260, [](int i) {
        const QString mark = QStringLiteral("E%1X ").arg(i, 3, 10, QLatin1Char('0'));
        return mark.repeated(i < 60 ? 40 : i % 7 == 0 ? 12 : 1);
    });
    LetterPages letter;
    const report::PagedDocument pages(*CurrentReport(), &letter.device);
    ASSERT_TRUE(pages.complete());
    ASSERT_GE(pages.pageCount(), 5) << "a table of many pages";
    const QList<PrintedText> printed = printedTexts(pages, letter.device);
    const QFontMetricsF metrics(reportFont(), &letter.device);
    const qreal foot = pages.contentArea().bottom();
    const QRegularExpression mark(QStringLiteral("E\\d{3}X"));
    const qreal pixel = letter.device.logicalDpiY() / 96.0;
    for (int page = 1; page < pages.pageCount(); ++page) {
        // The foot of the lowest line of the page (its number below the foot aside).
        qreal lowest = 0;
        // The first two rows of the next page: the first one's height, borders and padding included.
        QList<qreal> rowTops;
        QStringList rows;
        for (const PrintedText &t : printed) {
            if (t.page == page && t.at.y() < foot)
                lowest = qMax(lowest, t.at.y() + metrics.descent());
            const QString entry = mark.match(t.text).captured();
            if (t.page == page + 1 && !entry.isEmpty() && !rows.contains(entry) && rows.size() < 2) {
                rows << entry;
                rowTops << t.at.y();
            }
        }
        ASSERT_EQ(rowTops.size(), 2) << "page " << page + 1 << " has rows";
        const qreal nextRow = rowTops[1] - rowTops[0];
        // Below the lowest line: the row's padding, then the next row and the border that closes the table.
        EXPECT_GT(lowest + 3 * pixel + nextRow + pixel, foot) << "page " << page << " ends before its foot";
        EXPECT_LE(lowest, foot) << "page " << page;
    }
    for (int page = 1; page <= pages.pageCount(); ++page) {
        EXPECT_GT(inkIn(pageImage(pages, letter.device, page)), 100) << "page " << page;
    }
}

// A row is as tall as the lines its cells print: the lines are counted from
// the words' widths (a word of capitals, figures and signs from its letters'
// advances and the kerning of each pair: "AV", "TY", "WA"), the printing
// lays each cell out again. Entries of kerned words end their lines on
// every kind of word; a row counted a line short or long shows as a gap
// between its rows that differs from the others'.
TEST_F(ReportWindows, EveryRowIsAsTallAsTheLinesItPrints)
{
    const QStringList words = {QStringLiteral("AVATAR"), QStringLiteral("TYPEWAY"), QStringLiteral("WAVY"),
                               QStringLiteral("LT.YVONNE"), QStringLiteral("P.O.BOX"), QStringLiteral("VAT7"),
                               QStringLiteral("YAWATA"), QStringLiteral("AWVA"), QStringLiteral("T.Y."),
                               QStringLiteral("Tylenol"), QStringLiteral("Wyeth"), QStringLiteral("KAVA,")};
    prepareOneDaysLog(conn(), 160, [&](int i) {
        // A run of kerned pairs as long as the entry's number, then words.
        const QString mark = QStringLiteral("%1Q").arg(i, 3, 10, QLatin1Char('0'));
        QStringList entry{QStringLiteral("AV").repeated(1 + i % 12) + QStringLiteral("TY").repeated(i / 12 % 4) + mark};
        for (int w = 0; w < 4 + i % 13; ++w)   // two lines at least, as the date and time take
            entry << words[(i + w * 5) % words.size()] + mark;
        // Every other entry ends in a number: measured as any entry of its
        // shape (its digits as "0"), its letters' pairs with the digits kerned.
        if (i % 2)
            entry << QStringLiteral("AV") + mark + QString::number(i * 7);
        return entry.join(QLatin1Char(' '));
    });
    LetterPages letter;
    const report::PagedDocument pages(*CurrentReport(), &letter.device);
    ASSERT_TRUE(pages.complete());
    const QRegularExpression mark(QStringLiteral("(\\d{3})Q"));
    struct Row {
        int page = 0;
        QList<qreal> lines;   // the baselines of its remarks
    };
    QMap<int, Row> rows;   // by entry
    for (const PrintedText &t : printedTexts(pages, letter.device)) {
        const QRegularExpressionMatch m = mark.match(t.text);
        if (!m.hasMatch())
            continue;
        Row &row = rows[m.captured(1).toInt()];
        row.page = t.page;
        if (!row.lines.contains(t.at.y()))
            row.lines << t.at.y();
    }
    ASSERT_EQ(rows.size(), 160) << "every entry printed";
    qreal lineStep = 0;
    for (const Row &row : rows)
        lineStep = row.lines.size() > 1 ? row.lines[1] - row.lines[0] : lineStep;
    ASSERT_GT(lineStep, 0) << "entries of several lines";
    // Between one row's first line and the next row's: its lines and the same padding.
    QList<qreal> paddings;
    for (auto it = rows.cbegin(); std::next(it) != rows.cend(); ++it) {
        const Row &row = it.value(), &next = std::next(it).value();
        if (next.page == row.page)
            paddings << next.lines.first() - row.lines.first() - row.lines.size() * lineStep;
    }
    ASSERT_GT(paddings.size(), 100);

    for (int i = 0; i < paddings.size(); ++i)
        EXPECT_NEAR(paddings[i], paddings.first(), 0.01) << "row " << i << " is not as tall as its lines";
}

// Every page of a long table in the preview opens with the table's heading
// row, above its rows; the report's own heading stands on the first page only.
TEST_F(ReportWindows, ALongTablesHeadingRowIsOnEveryPage)
{
    addLongLog(conn());
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    report::ReportPreview *preview = viewer->CRViewer1;
    preview->finishLayout();
    ASSERT_TRUE(preview->pages());
    const report::PagedDocument &pages = *preview->pages();
    ASSERT_GE(pages.pageCount(), 10);
    LetterPages letter;   // a device to record on: the texts stand where the preview's pages put them
    const QList<PrintedText> printed = printedTexts(pages, letter.device);
    for (int page = 1; page <= pages.pageCount(); ++page) {
        qreal heading = -1, firstEntry = -1;
        int titles = 0;
        for (const PrintedText &t : printed) {
            if (t.page != page)
                continue;
            if (t.text == QStringLiteral("Date / Time"))
                heading = t.at.y();
            if (t.text.startsWith(QStringLiteral("LOG ENTRY")) && firstEntry < 0)
                firstEntry = t.at.y();
            titles += t.text == QStringLiteral("NURSE LOGS") ? 1 : 0;
        }
        EXPECT_GE(heading, 0) << "page " << page << " has the heading row";
        EXPECT_LT(heading, firstEntry) << "page " << page << ": the heading row above the rows";
        EXPECT_EQ(titles, page == 1 ? 1 : 0) << "page " << page;
    }
    viewer->close();
}

// The preview shows the first page of a long report before the rest is laid
// out, says so, and lays out the rest when the nurse goes to the last page;
// the total closes the report.
TEST_F(ReportWindows, ALongReportShowsItsFirstPageAndTheRestWhenTheNurseGoesToTheLast)
{
    addLongLog(conn());
    report::setLayoutInIdleTime(false);
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    viewer->resize(1000, 700);
    QApplication::processEvents();
    report::ReportPreview *preview = viewer->CRViewer1;
    EXPECT_FALSE(preview->layoutComplete());
    const int first = preview->pageCount();
    EXPECT_GE(first, 1);
    EXPECT_TRUE(preview->previewWidget()->firstPagePainted());
    EXPECT_EQ(preview->pageLabel()->text(), QStringLiteral("Page 1 of %1...").arg(first));

    for (QAction *action : preview->findChildren<QAction *>())
        if (action->text() == QStringLiteral("Last"))
            action->trigger();
    QApplication::processEvents();
    report::setLayoutInIdleTime(true);
    ASSERT_TRUE(preview->layoutComplete());
    const int pages = preview->pageCount();
    EXPECT_GE(pages, 10);
    EXPECT_EQ(preview->currentPage(), pages);
    EXPECT_EQ(preview->pageLabel()->text(), QStringLiteral("Page %1 of %1").arg(pages));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("logs.pdf"));
    session().AllowReportPrint = true;
    viewer->CRViewer1->setPrintEnabled(true);
    ASSERT_TRUE(preview->printToPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pages, int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))));
    const QString text = CurrentReport()->toText();
    EXPECT_TRUE(text.contains(QStringLiteral("|  |  |  | 400\n"))) << text.right(200).toStdString();
    viewer->close();
}

// Closing a preview while the rest of its report is being laid out stops the layout.
TEST_F(ReportWindows, APreviewClosedWhileItsPagesAreLaidOutGoesAway)
{
    addLongLog(conn());
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    ShowReport(false, QStringLiteral("Logs"), false, false);
    QPointer<report::frmReportViewer> viewer = lastReportViewer();
    ASSERT_TRUE(viewer);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(viewer->CRViewer1->layoutComplete());
    viewer->close();
    for (int i = 0; i < 5 && viewer; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_FALSE(viewer) << "the preview is deleted";
    EXPECT_FALSE(CurrentReport());
}

// A column too narrow for its longest word widens to it on the page, taking
// the room from the others: no word is split and no column's text runs into
// the next one's.
TEST_F(ReportWindows, ANarrowColumnWidensToItsLongestWordOnThePage)
{
    auto narrow = std::make_shared<report::Report>(report::parseLayout(QByteArrayLiteral(R"({
      "title": "NARROW",
      "body": [{"table": {"source": "rows", "columns": [
        {"caption": "Temperature", "text": "HYPERTHERMIA", "width": 4},
        {"caption": "Workstation", "text": "DRSTATION01", "width": 4},
        {"caption": "Remarks", "text": "Husband at bedside, patient comfortable and calm", "width": 92}
      ]}}],
      "sources": {"rows": {"sql": "SELECT 1 AS One"}}
    })"), QStringLiteral("Narrow.json")));
    narrow->setConnection(&conn());
    report::ReportPreview preview;
    preview.setReport(narrow);
    ASSERT_TRUE(preview.pages());
    LetterPages letter;
    const QList<PrintedText> printed = printedTexts(*preview.pages(), letter.device);
    QPrinter like(QPrinter::HighResolution);   // the preview's printer: its texts are measured on it
    auto at = [&](const QString &text) {
        for (const PrintedText &t : printed)
            if (t.text == text)
                return t;
        ADD_FAILURE() << text.toStdString() << " is not printed whole";
        return PrintedText{};
    };
    struct Case { const char *left; const char *right; bool bold; };
    const Case cases[] = {
        {"Temperature", "Workstation", true},
        {"HYPERTHERMIA", "DRSTATION01", false},
        {"DRSTATION01", "Husband at bedside, patient comfortable and calm", false},
    };
    for (const Case &c : cases) {
        QFont font = reportFont();
        font.setBold(c.bold);
        const QFontMetricsF metrics(font, &like);
        const PrintedText left = at(QLatin1String(c.left));
        const PrintedText right = at(QLatin1String(c.right));
        EXPECT_LE(left.at.x() + metrics.horizontalAdvance(QLatin1String(c.left)), right.at.x())
            << c.left << " runs into " << c.right;
    }
}

// A total's label reads on one line across the empty cells beside it, up to
// the first sum, however narrow its own column; the sums keep their columns.
TEST_F(ReportWindows, ATotalsLabelTakesTheEmptyCellsBesideIt)
{
    auto totals = std::make_shared<report::Report>(report::parseLayout(QByteArrayLiteral(R"({
      "title": "TOTALS",
      "body": [{"table": {"source": "rows", "columns": [
        {"caption": "Date", "field": "Day", "width": 12},
        {"caption": "Item", "field": "Item", "width": 10},
        {"caption": "Description", "field": "Description", "width": 50},
        {"caption": "Amount", "field": "Amount", "format": "amount", "align": "right", "width": 28}
      ],
      "totals": [{"field": "Amount", "function": "sum", "format": "amount"}],
      "totalLabel": "Total of the station's charges"}}],
      "sources": {"rows": {"sql": "SELECT '12/16/2026' AS Day, 'CBC' AS Item, 'Complete blood count' AS Description, 450 AS Amount"}}
    })"), QStringLiteral("Totals.json")));
    totals->setConnection(&conn());
    LetterPages letter;
    const report::PagedDocument pages(*totals, &letter.device);
    QStringList printed;
    for (const PrintedText &t : printedTexts(pages, letter.device))
        printed << t.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("Total of the station's charges"))) << printed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("450.00")), 2) << "the row's amount and the sum";
}

// A subtotal or a total never begins a page alone. A day's log by
// workstation grows by an entry at a time, so that the page's foot falls
// before each row in turn: before the first workstation's subtotal, the
// second's, the day's and the report's total, the group's last entry goes
// onto the next page with them. No page ends before a row that would have
// fitted on it for any other reason. A page that sent the second
// workstation's last entry (one long word) over with the totals keeps its
// columns as the entries it prints need them.
TEST_F(ReportWindows, ASubtotalOrATotalNeverBeginsAPageAlone)
{
    auto entry = [](const QString &station, int i) {
        return QStringLiteral("%1 ENTRY %2").arg(station).arg(i, 3, 10, QLatin1Char('0'));
    };
    const int most = 100;
    const struct {
        QString station;
        int entries;
        QTime from;
    } logs[] = {{QStringLiteral("WS1"), most, QTime(0, 0)}, {QStringLiteral("WS2"), 2, QTime(12, 0)}};
    const QString longWord = QStringLiteral("WS2_ENTRY_001_") + QString(25, QLatin1Char('W'));
    for (const auto &log : logs)
        for (int i = 0; i < log.entries; ++i)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                          "VALUES ('800102', ?, ?, 'N001', ?, 'DR')"),
                           {QDateTime(QDate(2026, 12, 5), log.from.addSecs(i * 60)),
                            log.station == QLatin1String("WS2") && i == 1 ? longWord : entry(log.station, i), log.station});
    const QByteArray layout = QByteArrayLiteral(R"json({
      "title": "ENTRIES BY WORKSTATION",
      "parameters": [{"name": "From", "type": "date"}, {"name": "To", "type": "date", "endOfDay": true}, {"name": "Until"}],
      "sources": {"logs": {"sql": ["SELECT Transdate, Remarks, Hostname, CONVERT(varchar(10), Transdate, 101) AS LogDate",
                                   "  FROM STATION..tbStationLogs WHERE Transdate >= @From AND Transdate <= @To",
                                   "   AND Remarks LIKE 'WS%ENTRY%' AND (Hostname = 'WS2' OR Remarks <= @Until)",
                                   " ORDER BY Hostname, Transdate"]}},
      "body": [{"table": {"source": "logs",
        "groups": [{"by": "LogDate", "header": "{LogDate}", "totals": true},
                   {"by": "Hostname", "header": "Workstation {Hostname}", "totals": true}],
        "columns": [{"caption": "Date / Time", "field": "Transdate", "format": "datetime", "width": 30},
                    {"caption": "Remarks", "field": "Remarks", "width": 50},
                    {"caption": "Workstation", "field": "Hostname", "width": 20}],
        "totals": [{"function": "count", "column": "Hostname"}],
        "totalLabel": "Entries"}}]
    })json");
    using Kind = report::RenderedRow::Kind;
    LetterPages letter;
    QSet<QString> brokenBefore;   // the totals that did not fit below the rows before them
    // Where the workstation column begins on the pages without the long
    // word, and on those of them that sent their last rows over with a total.
    QSet<qreal> columnsWithout, columnsSentOver;
    for (int entries = 1; entries <= most; ++entries) {
        SCOPED_TRACE(entries);
        report::Report log(report::parseLayout(layout, QStringLiteral("ByWorkstation.json")));
        log.setConnection(&conn());
        log.setParameterValues({QStringLiteral("12/05/2026"), QStringLiteral("12/05/2026"), entry(QStringLiteral("WS1"), entries - 1)});
        const QVector<report::RenderedRow> rows = log.rendered().blocks.last().rows;
        ASSERT_EQ(rows.size(), entries + 9) << "two workstations of a day, their entries, subtotals and the total";
        auto isTotal = [&](qsizetype r) { return rows[r].kind == Kind::Subtotal || rows[r].kind == Kind::Total; };
        // What the row closes: "Subtotal 1" the first workstation's, "Subtotal 3" the day's.
        auto totalName = [&](qsizetype r) {
            return rows[r].kind == Kind::Total
                       ? QStringLiteral("Total")
                       : QStringLiteral("Subtotal %1").arg(std::count_if(rows.begin(), rows.begin() + r + 1, [](const report::RenderedRow &row) {
                             return row.kind == Kind::Subtotal;
                         }));
        };
        const report::PagedDocument pages(log, &letter.device);
        const QList<testsupport::PrintedLine> printed = testsupport::printedLines(pages, letter.device);
        // The table's rows as printed: the lines below its heading row on each page.
        QList<testsupport::PrintedLine> lines;
        bool inTable = false;
        for (const testsupport::PrintedLine &line : printed) {
            if (line.texts.value(0) == QLatin1String("Date / Time"))
                inTable = true;
            else if (inTable)
                lines << line;
        }
        ASSERT_EQ(lines.size(), rows.size()) << "every row printed once, on a line of its own";
        QMap<int, qreal> columnWithout;   // page -> where its workstation column begins
        for (const testsupport::PrintedLine &line : lines)
            if (line.texts.size() == 3)   // an entry: date, remarks, workstation
                columnWithout[line.page] = line.lefts.last();
        for (const testsupport::PrintedLine &line : lines)
            if (line.texts.contains(longWord))
                columnWithout.remove(line.page);
        for (const qreal column : columnWithout)
            columnsWithout << column;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            if (isTotal(r)) {
                qsizetype entry = r - 1;
                while (entry > 0 && isTotal(entry))
                    --entry;
                EXPECT_EQ(rows[entry].kind, Kind::Detail);
                EXPECT_EQ(lines[entry].page, lines[r].page) << totalName(r).toStdString() << " without its group's last entry";
            }
            if (lines[r].page == lines[r - 1].page)
                continue;
            // A page ended early only for the subtotal or the total that did
            // not fit, or for a group heading whose first entry did not.
            QList<testsupport::PrintedLine> next;
            for (qsizetype n = r; n < lines.size() && lines[n].page == lines[r].page; ++n)
                next << lines[n];
            const int fitted = testsupport::rowsThatWouldHaveFitted(lines[r - 1], next, letter.device, pages.contentArea().bottom());
            if (fitted == 0)
                continue;
            const qsizetype stopped = r + fitted;
            ASSERT_LT(stopped, rows.size());
            if (rows[r].kind == Kind::Group) {
                EXPECT_TRUE(std::all_of(rows.begin() + r, rows.begin() + stopped, [](const report::RenderedRow &row) {
                    return row.kind == Kind::Group;
                })) << "page " << lines[r - 1].page << " had room for the rows under heading " << r;
                continue;
            }
            EXPECT_TRUE(isTotal(stopped)) << "page " << lines[r - 1].page << " had room for row " << r;
            EXPECT_EQ(rows[r].kind, Kind::Detail) << "the group's last entry goes over";
            brokenBefore << totalName(stopped);
            if (std::any_of(next.begin(), next.begin() + fitted, [&](const testsupport::PrintedLine &line) {
                    return line.texts.contains(longWord);
                }) && columnWithout.contains(lines[r - 1].page))
                columnsSentOver << columnWithout[lines[r - 1].page];
            // The preview's pages, laid out a page at a time (those Last
            // passes over placed when painted), are the printed ones.
            report::PagedDocument preview(log, &letter.device, report::PagedDocument::Build::Progressive);
            preview.finish();
            const QList<testsupport::PrintedLine> previewed = testsupport::printedLines(preview, letter.device);
            EXPECT_TRUE(std::equal(previewed.begin(), previewed.end(), printed.begin(), printed.end(),
                                   [](const testsupport::PrintedLine &a, const testsupport::PrintedLine &b) {
                                       return a.page == b.page && a.baseline == b.baseline && a.texts == b.texts;
                                   }));
        }
    }
    ASSERT_FALSE(columnsSentOver.isEmpty()) << "the long word went over with a total";
    EXPECT_EQ(columnsSentOver, QSet<qreal>{*std::min_element(columnsWithout.begin(), columnsWithout.end())})
        << "the page that sent the long word over keeps its columns";
    EXPECT_EQ(brokenBefore, (QSet<QString>{QStringLiteral("Subtotal 1"), QStringLiteral("Subtotal 2"), QStringLiteral("Subtotal 3"),
                                           QStringLiteral("Total")}));
}

// A label/value grid or a text that does not fit below a table on its page
// goes whole onto the next page: none is begun at the foot of one page and
// ended on the next. Tables of more and more rows push them down the page.
TEST_F(ReportWindows, AGridOrATextThatDoesNotFitGoesWholeOntoTheNextPage)
{
    auto entry = [](int i) { return QStringLiteral("ENTRY %1").arg(i, 3, 10, QLatin1Char('0')); };
    prepareOneDaysLog(conn(), 90, entry);
    const QByteArray layout = QByteArrayLiteral(R"({
      "title": "FIT",
      "parameters": [{"name": "From", "type": "date"}, {"name": "Until"}],
      "sources": {"logs": {"sql": ["SELECT Remarks FROM STATION..tbStationLogs",
                                   " WHERE Transdate >= @From AND Remarks LIKE 'ENTRY%' AND Remarks <= @Until ORDER BY Transdate"]}},
      "body": [
        {"table": {"source": "logs", "columns": [{"caption": "Remarks", "field": "Remarks", "width": 100}]}},
        {"fields": [{"label": "Prepared by", "text": "FIELD ONE"}, {"label": "Checked by", "text": "FIELD TWO"},
                    {"label": "Noted by", "text": "FIELD THREE"}, {"label": "Received by", "text": "FIELD FOUR"},
                    {"label": "Filed by", "text": "FIELD FIVE"}, {"label": "Copied by", "text": "FIELD SIX"}], "columns": 1},
        {"text": "CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS CLOSING WORDS"}
      ]
    })");
    LetterPages letter;
    int gridsMoved = 0, textsMoved = 0;
    for (int rows = 40; rows <= 90; ++rows) {
        report::Report fit(report::parseLayout(layout, QStringLiteral("Fit.json")));
        fit.setConnection(&conn());
        fit.setParameterValues({QStringLiteral("12/05/2026"), entry(rows - 1)});
        const report::PagedDocument pages(fit, &letter.device);
        QSet<int> gridPages, textPages;
        int lastRowPage = 0;
        for (const PrintedText &t : printedTexts(pages, letter.device)) {
            if (t.text.startsWith(QStringLiteral("FIELD")) || t.text.endsWith(QLatin1Char(':')))
                gridPages << t.page;
            else if (t.text.contains(QStringLiteral("CLOSING")))
                textPages << t.page;
            else if (t.text == entry(rows - 1))
                lastRowPage = t.page;
        }
        ASSERT_EQ(gridPages.size(), 1) << rows << " rows: the grid on one page";
        ASSERT_EQ(textPages.size(), 1) << rows << " rows: the text on one page";
        ASSERT_GT(lastRowPage, 0) << rows;
        gridsMoved += *gridPages.begin() > lastRowPage ? 1 : 0;
        textsMoved += *textPages.begin() > *gridPages.begin() ? 1 : 0;
    }
    EXPECT_GT(gridsMoved, 0) << "some table ended too low for the grid";
    EXPECT_GT(textsMoved, 0) << "some grid ended too low for the text";
}

// A document's closing lines (its footer: "Prepared by", the print stamp)
// never stand alone on a page. A day's log grows an entry at a time, so
// that the page's foot falls on each of its last lines in turn, under four
// endings: a table with its group's subtotal and a total, a table without
// totals, a heading over a label/value grid, a text. Where the footer does
// not fit below them, the table's last entry (with the totals after it),
// the heading and its grid, or the text goes onto the next page with it;
// the pages otherwise print what the document without its footer prints,
// and the preview's pages are the printed ones.
TEST_F(ReportWindows, ADocumentsClosingLinesStayOnThePageOfTheLastLinesTheyClose)
{
    auto entry = [](int i) { return QStringLiteral("ENTRY %1").arg(i, 3, 10, QLatin1Char('0')); };
    const int most = 80;
    prepareOneDaysLog(conn(), most, entry);
    const QString table = QStringLiteral(R"({"table": {"source": "logs", %1
        "columns": [{"caption": "Date / Time", "field": "Transdate", "format": "datetime", "width": 30},
                    {"caption": "Remarks", "field": "Remarks", "width": 70}]%2}})");
    const QString untotalled = table.arg(QString(), QString());
    struct Case {
        const char *ending;
        QString body;
        std::function<QString(int entries)> firstKept;   // the first line that goes over with the footer
    };
    const Case cases[] = {
        {"a table with a subtotal and a total",
         table.arg(QStringLiteral(R"("groups": [{"by": "LogDate", "header": "Entries of {LogDate}", "totals": true}],)"),
                   QStringLiteral(R"(, "totals": [{"function": "count", "column": "Remarks"}], "totalLabel": "Entries")")),
         [&](int entries) { return entry(entries - 1); }},
        {"a table", untotalled, [&](int entries) { return entry(entries - 1); }},
        {"a heading over a grid",
         untotalled + QStringLiteral(R"(, {"text": "REMARKS", "style": "heading"},
            {"fields": [{"label": "Checked by", "text": "REYES, ANA"}, {"label": "Noted by", "text": "CRUZ, LIZA"}], "columns": 1})"),
         [](int) { return QStringLiteral("REMARKS"); }},
        {"a text", untotalled + QStringLiteral(R"(, {"text": "END OF THE DAY'S ENTRIES: THE NEXT SHIFT READS THEM AT ITS HANDOVER."})"),
         [](int) { return QStringLiteral("END OF THE DAY'S ENTRIES"); }},
    };
    const QString footer = QStringLiteral(R"(, "footer": [
        {"fields": [{"label": "Prepared by", "text": "SANTOS, MARIA CRUZ"}]},
        {"text": "Printed {PrintDate}", "style": "small", "align": "right"}])");
    auto document = [&](const Case &c, bool closed, int entries) {
        auto report = std::make_unique<report::Report>(report::parseLayout(QStringLiteral(R"({"title": "CLOSING",
          "parameters": [{"name": "From", "type": "date"}, {"name": "Until"}],
          "sources": {"logs": {"sql": ["SELECT Transdate, Remarks, CONVERT(varchar(10), Transdate, 101) AS LogDate",
                                       "  FROM STATION..tbStationLogs WHERE Transdate >= @From AND Remarks LIKE 'ENTRY%' AND Remarks <= @Until",
                                       " ORDER BY Transdate"]}},
          "body": [%1]%2})").arg(c.body, closed ? footer : QString()).toUtf8(), QStringLiteral("Closing.json")));
        report->setConnection(&conn());
        report->setParameterValues({QStringLiteral("12/05/2026"), entry(entries - 1)});
        return report;
    };
    LetterPages letter;
    // The lines a document's pages print, without the heading row each page repeats.
    auto linesOf = [&](const report::PagedDocument &pages) {
        QList<testsupport::PrintedLine> lines;
        for (const testsupport::PrintedLine &line : testsupport::printedLines(pages, letter.device))
            if (line.texts.value(0) != QLatin1String("Date / Time"))
                lines << line;
        return lines;
    };
    auto textsOf = [](const QList<testsupport::PrintedLine> &lines) {
        QStringList texts;
        for (const testsupport::PrintedLine &line : lines)
            texts << line.texts.join(QLatin1Char('|'));
        return texts;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ending);
        int kept = 0;   // the documents that sent their last lines over with the footer
        for (int entries = 20; entries <= most; ++entries) {
            SCOPED_TRACE(entries);
            const std::unique_ptr<report::Report> plain = document(c, false, entries);
            const std::unique_ptr<report::Report> closed = document(c, true, entries);
            const report::PagedDocument plainPages(*plain, &letter.device);
            const report::PagedDocument pages(*closed, &letter.device);
            const QList<testsupport::PrintedLine> without = linesOf(plainPages);
            QList<testsupport::PrintedLine> lines, closing;
            for (const testsupport::PrintedLine &line : linesOf(pages)) {
                const QString first = line.texts.value(0);
                (first == QLatin1String("Prepared by:") || first.startsWith(QLatin1String("Printed ")) ? closing : lines) << line;
            }
            const int last = pages.pageCount();
            ASSERT_EQ(closing.size(), 2) << textsOf(closing).join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(closing[0].page, last);
            EXPECT_EQ(closing[1].page, last);
            for (int page = 1; page <= last; ++page)
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const testsupport::PrintedLine &line) { return line.page == page; }))
                    << "page " << page << " holds only closing lines";
            ASSERT_EQ(textsOf(lines), textsOf(without));
            qsizetype over = 0;   // the first line on another page than without the footer
            while (over < lines.size() && lines[over].page == without[over].page)
                ++over;
            if (over == lines.size())
                continue;
            ++kept;
            EXPECT_TRUE(lines[over].texts.join(QLatin1Char('|')).contains(c.firstKept(entries)))
                << "went over first: " << lines[over].texts.join(QLatin1Char('|')).toStdString();
            for (qsizetype i = over; i < lines.size(); ++i) {
                EXPECT_EQ(lines[i].page, last) << lines[i].texts.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(without[i].page, last - 1) << lines[i].texts.join(QLatin1Char('|')).toStdString();
            }
            report::PagedDocument preview(*closed, &letter.device, report::PagedDocument::Build::Progressive);
            preview.finish();
            const QList<testsupport::PrintedLine> previewed = testsupport::printedLines(preview, letter.device);
            const QList<testsupport::PrintedLine> printed = testsupport::printedLines(pages, letter.device);
            EXPECT_TRUE(std::equal(previewed.begin(), previewed.end(), printed.begin(), printed.end(),
                                   [](const testsupport::PrintedLine &a, const testsupport::PrintedLine &b) {
                                       return a.page == b.page && a.baseline == b.baseline && a.texts == b.texts;
                                   }));
        }
        EXPECT_GT(kept, 0) << "the footer never fell below the last lines";
    }
}

// A row taller than a whole page begins at the top of a page and goes on
// over the next, each line of it printed once; the rows after it follow.
TEST_F(ReportWindows, ARowTallerThanAPageGoesOnOverTheNextWithEveryLineOnce)
{
    // Less than 4,096 characters: a longer line of text may be printed in two pieces.
    QStringList words;
    for (int i = 0; i < 680; ++i)
        words << QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0'));
    prepareOneDaysLog(conn(), 3, [&](int i) { return i == 1 ? words.join(QLatin1Char(' ')) : QStringLiteral("SHORT ENTRY %1").arg(i); });
    LetterPages letter;
    const report::PagedDocument pages(*CurrentReport(), &letter.device);
    QMap<QString, int> printed;   // a word -> how many times it is printed
    QSet<int> pagesOfTheRow;
    int lastEntryPage = 0;
    const QRegularExpression word(QStringLiteral("W\\d{4}"));
    for (const PrintedText &t : printedTexts(pages, letter.device)) {
        for (auto it = word.globalMatch(t.text); it.hasNext();) {
            ++printed[it.next().captured()];
            pagesOfTheRow << t.page;
        }
        if (t.text == QStringLiteral("SHORT ENTRY 2"))
            lastEntryPage = t.page;
    }
    EXPECT_GE(pagesOfTheRow.size(), 2) << "the row runs over more than a page";
    QStringList missing;
    for (const QString &w : words)
        if (!printed.contains(w))
            missing << w;
    EXPECT_EQ(missing, QStringList()) << "every word printed";
    for (auto it = printed.cbegin(); it != printed.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(lastEntryPage, *std::max_element(pagesOfTheRow.begin(), pagesOfTheRow.end()))
        << "the next row follows on the page the tall row ends on";
}

// A page painted in part (the part of it in sight in the preview) draws only
// the rows that lie in that part.
TEST_F(ReportWindows, APagePaintedInPartDrawsOnlyTheRowsInThatPart)
{
    addLongLog(conn());
    PrepareReport(QStringLiteral("NurseLogs.RPT"), LongLogValues);
    LetterPages letter;
    report::PagedDocument pages(*CurrentReport(), &letter.device, report::PagedDocument::Build::Progressive);
    pages.layOutMore();
    ASSERT_GE(pages.pageCount(), 2);
    const QRectF area = pages.contentArea();
    const QRectF part(area.left(), area.top() + area.height() / 2, area.width(), area.height() / 4);
    RecordingDevice recorder(letter.device);
    auto paint = [&](const QRectF &inSight) {
        QPainter painter(&recorder);
        pages.paintPage(&painter, 2, inSight);
        painter.end();
        const QList<QPointF> places = recorder.takePlaces();
        recorder.take();
        return places;
    };
    const QList<QPointF> whole = paint({});
    const QList<QPointF> inPart = paint(part);
    ASSERT_GT(whole.size(), 40) << "a full page of rows";
    EXPECT_GT(inPart.size(), 5);
    EXPECT_LT(inPart.size(), whole.size() / 2);
    const qreal line = QFontMetricsF(reportFont(), &letter.device).height();
    for (const QPointF &at : inPart) {
        // A row that lies partly in sight is drawn whole: its lines stand within a row of the part.
        EXPECT_GT(at.y(), part.top() - 3 * line);
        EXPECT_LT(at.y(), part.bottom() + 3 * line);
    }
}

namespace {

// Three groups of eighty lines in a table of their own, and the preview
// (its pages laid out only when asked) of a layout that lists the groups
// from one statement and reads each group's lines when its turn comes.
report::frmReportViewer *showLinesByGroup(db::Connection &connection, const QTemporaryDir &dir)
{
    connection.execute(QStringLiteral("CREATE TABLE STATION..tbTestLines (Grp TEXT COLLATE CI, Line INTEGER, Item TEXT COLLATE CI)"));
    for (const QString &group : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        for (int line = 1; line <= 80; ++line)
            connection.execute(QStringLiteral("INSERT INTO STATION..tbTestLines (Grp, Line, Item) VALUES (?, ?, ?)"),
                           {group, line, QStringLiteral("ITEM %1%2").arg(group).arg(line)});
    QFile layout(QDir(dir.path()).filePath(QStringLiteral("Lines.json")));
    if (!layout.open(QIODevice::WriteOnly))
        return nullptr;
    layout.write(R"({"title": "LINES",
      "sources": {"groups": "SELECT DISTINCT Grp FROM STATION..tbTestLines ORDER BY Grp",
                  "lines": "SELECT Line, Item FROM STATION..tbTestLines WHERE Grp = @Grp ORDER BY Line"},
      "body": [{"table": {"source": "lines", "groups": [{"source": "groups", "header": "Group {Grp}", "totals": true}],
                          "columns": [{"caption": "Line", "field": "Line"}, {"caption": "Item", "field": "Item"}],
                          "totals": [{"function": "count", "column": "Item"}]}}]})");
    layout.close();
    PrepareReport(QDir(dir.path()).filePath(QStringLiteral("Lines.RPT")), {});
    report::setLayoutInIdleTime(false);
    ShowReport(true, QStringLiteral("Lines"), false, false);
    report::frmReportViewer *viewer = lastReportViewer();
    if (viewer)
        viewer->resize(1000, 700);
    QApplication::processEvents();
    return viewer;
}

void triggerAction(report::ReportPreview *preview, const QString &text)
{
    for (QAction *action : preview->findChildren<QAction *>())
        if (action->text() == text)
            action->trigger();
    QApplication::processEvents();
}

} // namespace

// A report whose table reads a group at a time shows its first page having
// read the groups that page needs only, lists every group in the tree at
// once, and reads the others as the pages come: every line printed once.
TEST_F(ReportWindows, AReportReadAGroupAtATimeShowsItsFirstPageFirstAndEveryLineOnce)
{
    QTemporaryDir dir;
    QPointer<report::frmReportViewer> viewer = showLinesByGroup(conn(), dir);
    ASSERT_TRUE(viewer);
    report::ReportPreview *preview = viewer->CRViewer1;
    EXPECT_TRUE(preview->previewWidget()->firstPagePainted());
    const report::RenderedBlock &table = CurrentReport()->renderedSoFar().blocks.last();
    EXPECT_TRUE(table.open) << "groups B and C are not read for the first page";
    EXPECT_EQ(std::count_if(table.rows.begin(), table.rows.end(),
                            [](const report::RenderedRow &r) { return r.kind == report::RenderedRow::Kind::Group; }),
              1);
    EXPECT_EQ(preview->groupTree()->topLevelItemCount(), 3);

    triggerAction(preview, QStringLiteral("Last"));
    report::setLayoutInIdleTime(true);
    ASSERT_TRUE(preview->layoutComplete());
    EXPECT_FALSE(table.open);
    session().AllowReportPrint = true;
    preview->setPrintEnabled(true);
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    ASSERT_TRUE(preview->printToPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(preview->pageCount(), int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))))
        << "the preview shows the printed pages";
    QStringList printed;
    LetterPages letter;
    for (const PrintedText &t : printedTexts(*preview->pages(), letter.device))
        printed << t.text;
    for (const QString &group : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        EXPECT_EQ(printed.count(QStringLiteral("Group ") + group), 1);
        for (int line = 1; line <= 80; ++line)
            EXPECT_EQ(printed.count(QStringLiteral("ITEM %1%2").arg(group).arg(line)), 1) << group.toStdString() << line;
    }
    EXPECT_EQ(printed.count(QStringLiteral("80")), 3 + 3) << "each group's last line and its count";
    EXPECT_EQ(printed.count(QStringLiteral("240")), 1) << "the total count";
    viewer->close();
}

// A group that cannot be read when its pages come ends the table with a row
// that says so, the nurse is told once, and the report cannot be printed as
// if it were whole.
TEST_F(ReportWindows, AGroupThatCannotBeReadWhenItsPagesComeIsToldOnceAndNotPrinted)
{
    QTemporaryDir dir;
    QPointer<report::frmReportViewer> viewer = showLinesByGroup(conn(), dir);
    ASSERT_TRUE(viewer);
    report::ReportPreview *preview = viewer->CRViewer1;
    conn().execute(QStringLiteral("DROP TABLE STATION..tbTestLines"));
    prompts->clear();

    triggerAction(preview, QStringLiteral("Last"));
    triggerAction(preview, QStringLiteral("First"));
    report::setLayoutInIdleTime(true);
    ASSERT_TRUE(preview->layoutComplete());
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(prompts->texts().first().contains(QStringLiteral("tbTestLines"))) << prompts->texts().first().toStdString();
    LetterPages letter;
    const QList<PrintedText> printed = printedTexts(*preview->pages(), letter.device);
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const PrintedText &t) {
        return t.text.startsWith(QStringLiteral("The rest of the report could not be read: "));
    }));
    session().AllowReportPrint = true;
    preview->setPrintEnabled(true);
    EXPECT_THROW(preview->printToPdf(dir.filePath(QStringLiteral("lines.pdf"))), db::DbError);
    viewer->close();
}

// An amount is printed whole on one line, in its rows and in its totals,
// however narrow its column: the column widens to it ("1,500.00", never
// "1," over "500.00").
TEST_F(ReportWindows, AnAmountIsNeverBrokenAcrossLines)
{
    auto narrow = std::make_shared<report::Report>(report::parseLayout(QByteArrayLiteral(R"({
      "title": "AMOUNTS",
      "orientation": "landscape",
      "sources": {"rows": {"sql": ["SELECT 'STATION DR' AS Station, 'DELIVERY ROOM FEE AND THE USE OF THE ROOM' AS Item, 1500 AS Amount",
                                   " UNION ALL SELECT 'STATION DR', 'OXYTOCIN 10 UNITS', 1234567.5"]}},
      "body": [{"table": {"source": "rows",
        "groups": [{"by": "Station", "header": "{Station}", "totals": true}],
        "columns": [
          {"caption": "Item", "field": "Item", "width": 97},
          {"caption": "Amount", "field": "Amount", "format": "amount", "align": "right", "width": 3}
        ],
        "totals": [{"field": "Amount", "function": "sum", "format": "amount"}]
      }}]
    })"), QStringLiteral("Amounts.json")));
    narrow->setConnection(&conn());
    LetterPages letter;
    const report::PagedDocument pages(*narrow, &letter.device);
    QStringList printed;
    for (const PrintedText &t : printedTexts(pages, letter.device))
        printed << t.text;
    for (const char *amount : {"1,500.00", "1,234,567.50", "1,236,067.50"}) {
        // The subtotal and the total both print the sum.
        EXPECT_TRUE(printed.contains(QLatin1String(amount))) << amount << " is not printed whole: " << printed.join(" / ").toStdString();
    }
    for (const QString &t : printed)
        EXPECT_FALSE(t.endsWith(QLatin1Char(','))) << "a line ends in the middle of an amount: " << t.toStdString();
}
