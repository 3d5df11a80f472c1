// The verified-results window: its tabs, what each print hands over, the
// marking that takes an item out of the queue, and two workstations on one queue.
#include "../ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/print/VerifiedResultQueue.h"
#include "results/print/frmAutoPrint.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/Labresultviewer.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using results::print::frmAutoPrint;
using results::print::QueueKind;

namespace {

class VerifiedResults : public testsupport::ResultTabsTest {
protected:
    void SetUp() override
    {
        ResultTabsTest::SetUp();
        reports->toEngine = false;
        session().LabResultViewer = &viewer;
    }
    void TearDown() override
    {
        session().LabResultViewer = nullptr;
        ResultTabsTest::TearDown();
    }
    // A verified request of the station waiting in the queue.
    void queue(const QString &requestNum, const QString &revenue, const QString &station = QStringLiteral("DR"))
    {
        exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, Description, StationID, "
             "RecordStatus, ResultDate, ReferenceNum) VALUES (?, ?, ?, ?, ?, ?, 'X', ?, 'C100')",
             {requestNum, HospNum, Admission, revenue, QStringLiteral("EXAM ") + requestNum, station, Released});
    }
    bool printedMark(const QString &requestNum)
    {
        return !scalar("SELECT PrintedDate FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?", {requestNum}).isNull();
    }
    QVariant claim(const QString &requestNum)
    {
        return scalar("SELECT PrintClaim FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?", {requestNum});
    }
    // What the main window's results alert polls.
    bool alertShows() { return !conn().call("Station..sp_Nurse_Get_ResultsAutoPrint", {"DR"}).isEmpty(); }
    // Closes every laboratory viewer window the prints open.
    void closeViewers()
    {
        auto *timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->objectName() == "LabResultViewerWindow")
                w->close();
        });
        timer->start(20);
    }
    Labresultviewer viewer;
    frmAutoPrint window;
};

struct TabsCase {
    std::vector<std::pair<const char *, const char *>> items;   // request number, revenue
    int selected;
    std::array<bool, 4> enabled;
};

class QueueTabs : public VerifiedResults, public ::testing::WithParamInterface<TabsCase> {};

} // namespace

TEST_P(QueueTabs, OnlyTheKindsWithItemsAreOfferedTheFirstSelected)
{
    const TabsCase &c = GetParam();
    for (const auto &[request, revenue] : c.items)
        queue(request, revenue);
    ASSERT_TRUE(window.LoadQueues());
    EXPECT_EQ(window.tabViewResults->currentIndex(), c.selected);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(window.tabViewResults->isTabEnabled(tab), c.enabled[tab]) << tab;
    for (QPushButton *tagged : {window.cmdPrint, window.cmdPrintTag, window.cmdPrintCT, window.cmdPrintUltra})
        EXPECT_FALSE(tagged->isEnabled());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QueueTabs,
    ::testing::Values(TabsCase{{{"CT1", "CT"}}, 2, {false, false, true, false}},
                      TabsCase{{{"L1", "LB"}, {"US1", "US"}}, 0, {true, false, false, true}},
                      TabsCase{{{"XR1", "XR"}, {"US1", "US"}}, 1, {false, true, false, true}}));

// Nothing waiting: the message alone, no window; a printed item is no longer
// listed, nor an item of another station.
TEST_F(VerifiedResults, AnEmptyQueueOnlySaysSo)
{
    queue("XR1", "XR", "MIC");
    queue("XR2", "XR");
    exec("UPDATE STATION..tbNurseCommunicationFile SET PrintedDate = GETDATE() WHERE RequestNum = 'XR2'");
    results::print::OpenVerifiedResults();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown.front().text, "No results are available for printing.");
    EXPECT_EQ(prompts->shown.front().title, "Notification");
    EXPECT_EQ(prompts->shown.front().icon, prompts::Icon::Information);
    EXPECT_FALSE(alertShows());
}

// A tagged CT result goes straight to the printer with the queue row's
// values, trimmed, and leaves the queue; the window stays on its tab.
TEST_F(VerifiedResults, PrintTaggedPrintsAtOnceAndMarksTheItem)
{
    exec("UPDATE RADIOLOGY..tbCTResult SET Remarks = '  Contrast given  ', XrayNum = ' F-9 ' WHERE RequestNum = 'CT1'");
    queue("CT1", "CT");
    ASSERT_TRUE(alertShows());
    ASSERT_TRUE(window.LoadQueues());
    window.mshflexRadiology[1]->setRow(1);
    emit window.mshflexRadiology[1]->Click();
    ASSERT_TRUE(window.cmdPrintCT->isEnabled());
    window.cmdPrintCT->click();

    ASSERT_EQ(reports->calls.size(), 1u);
    const auto &call = reports->calls.front();
    EXPECT_EQ(call.fileName(), "RadioResult.Rpt");
    EXPECT_TRUE(call.printDirectly);
    EXPECT_EQ(call.title, "CT Result");
    EXPECT_EQ(call.values.value(0).toString(), "CT-SCAN SECTION");
    EXPECT_EQ(call.values.value(4).toString(), Admission);
    const auto printed = [&](const char *column) {
        return scalar(QStringLiteral("SELECT %1 FROM RADIOLOGY..tbRadioResult WHERE AdmNum = ?").arg(column), {Admission}).toString();
    };
    EXPECT_EQ(printed("PatientName"), "QUIJANO, ROSARIO LEGASPI");
    EXPECT_EQ(printed("HospNum"), HospNum);
    EXPECT_EQ(printed("TransDate"), ReleasedText);
    EXPECT_EQ(printed("Remarks"), "Contrast given");
    EXPECT_EQ(printed("XrayNum"), "F-9");
    EXPECT_EQ(printed("FilmNum"), " F-9 ") << "the second film number is passed as it stands";

    EXPECT_TRUE(printedMark("CT1"));
    EXPECT_TRUE(claim("CT1").isNull());
    EXPECT_FALSE(window.cmdPrintCT->isEnabled());
    EXPECT_FALSE(window.tabViewResults->isTabEnabled(2));
    EXPECT_TRUE(prompts->shown.isEmpty()) << "the window stays open after a tagged radiology print";
    EXPECT_FALSE(alertShows());
}

// A print that fails is reported; its item stays in the queue, unclaimed,
// and Print All goes on with the next.
TEST_F(VerifiedResults, AFailedPrintLeavesItsItemInTheQueue)
{
    queue("XR1", "XR");
    queue("XR2", "XR");
    ASSERT_TRUE(window.LoadQueues());
    int shown = 0;
    testsupport::ProcedureOverride failOnce("RADIOLOGY..SPRADIO_ResultPrint", [&](db::Connection &c, const QVariantList &values) {
        if (shown++ == 0)
            throw db::DbError(QStringLiteral("printer offline"));
        c.execute("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum) VALUES (?, ?)", {values.value(17), values.value(7)});
        return db::Recordset();
    });
    window.cmdXrayPrintAll->click();

    EXPECT_EQ(shown, 2);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains("printer offline"));
    EXPECT_EQ(reports->calls.size(), 1u);
    const QString failed = printedMark("XR1") ? QStringLiteral("XR2") : QStringLiteral("XR1");
    EXPECT_FALSE(printedMark(failed));
    EXPECT_TRUE(claim(failed).isNull());
    EXPECT_EQ(window.mshflexRadiology[0]->Rows(), 2) << "one item left after the reload";
    EXPECT_TRUE(window.HasXrayItems());
}

// Print All of the laboratory hands each item to the viewer to print and
// marks it; the list then empties and the window closes with the message.
TEST_F(VerifiedResults, LaboratoryItemsPrintThroughTheViewer)
{
    queue("L1", "LB");
    queue("L2", "LB");
    ASSERT_TRUE(window.LoadQueues());
    closeViewers();
    window.cmdAll->click();

    EXPECT_TRUE(window.PrintingAll);
    EXPECT_TRUE(viewer.AutoPrint);
    EXPECT_EQ(viewer.ViewMode, 1);
    EXPECT_EQ(viewer.UserID, "N001");
    EXPECT_EQ(viewer.CSNumber, "C100");
    EXPECT_EQ(viewer.IDNumber, Admission);
    EXPECT_TRUE(printedMark("L1"));
    EXPECT_TRUE(printedMark("L2"));
    EXPECT_EQ(prompts->last(), "No results are available for printing.");
    // Each went straight to the printer as the laboratory's result report.
    ASSERT_EQ(reports->calls.size(), 2u);
    for (const reportcalls::ReportCall &call : reports->calls) {
        EXPECT_EQ(call.fileName(), "LaboratoryResult.rpt");
        EXPECT_TRUE(call.printDirectly);
    }
}

// At site YUF a tagged laboratory result is shown in the viewer.
TEST_F(VerifiedResults, AtTheViewingSiteATaggedLaboratoryResultIsShown)
{
    settings().SiteCode = "YUF";
    queue("L1", "LB");
    ASSERT_TRUE(window.LoadQueues());
    closeViewers();
    window.grdResults->setRow(1);
    window.cmdPrint_Click();
    EXPECT_FALSE(viewer.AutoPrint);
    EXPECT_EQ(viewer.ViewMode, 0);
    EXPECT_EQ(viewer.RequestNum, "L1");
    EXPECT_TRUE(printedMark("L1"));
}

// Two workstations on one queue: one claim wins; the loser skips the item,
// and after the winner's mark nobody can claim it.
TEST_F(VerifiedResults, TwoWorkstationsNeverPrintOneItemTwice)
{
    queue("XR1", "XR");
    std::unique_ptr<db::Connection> other = database->open();
    const QString mine = results::print::newClaimToken();
    const QString theirs = results::print::newClaimToken();
    ASSERT_TRUE(results::print::claimQueueItem(*other, "XR1", theirs));
    EXPECT_FALSE(results::print::claimQueueItem(conn(), "XR1", mine));

    // This workstation's window lists it and skips it: the other prints it.
    ASSERT_TRUE(window.LoadQueues());
    window.mshflexRadiology[0]->setRow(1);
    window.cmdPrintTag_Click();
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_FALSE(printedMark("XR1"));
    EXPECT_EQ(claim("XR1").toString(), theirs);

    results::print::markQueueItemPrinted(*other, "XR1", QueueKind::Xray);
    EXPECT_TRUE(printedMark("XR1"));
    EXPECT_FALSE(results::print::claimQueueItem(conn(), "XR1", mine));
    // A claim left by a workstation that stopped mid-print is taken over later.
    queue("XR2", "XR");
    ASSERT_TRUE(results::print::claimQueueItem(*other, "XR2", theirs));
    exec("UPDATE STATION..tbNurseCommunicationFile SET PrintClaimDate = DATEADD(minute, -11, GETDATE()) WHERE RequestNum = 'XR2'");
    EXPECT_TRUE(results::print::claimQueueItem(conn(), "XR2", mine));
}

// A queued laboratory result whose lines cannot be found for its patient
// (here they were written under another visit) prints nothing: it is named
// and stays in the queue; the others print.
TEST_F(VerifiedResults, AResultThatCannotBeFoundIsNamedAndStaysQueued)
{
    exec("INSERT INTO LABORATORY..tbLabResult (IDNum, HospNum, RequestNum, Section, LabExamID, Exam, Parameter, Result) "
         "VALUES ('999999', ?, 'L9', 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 'Hemoglobin', '130')",
         {HospNum});
    queue("L9", "LB");
    queue("L1", "LB");
    ASSERT_TRUE(window.LoadQueues());
    ASSERT_EQ(window.grdResults->Rows(), 3);
    closeViewers();
    window.cmdAll->click();
    EXPECT_EQ(prompts->texts().value(0),
              "The result of QUIJANO, ROSARIO LEGASPI's EXAM L9 (request L9) could not be found. "
              "It stays in the list to be printed later.");
    EXPECT_FALSE(printedMark("L9"));
    EXPECT_TRUE(claim("L9").isNull()) << "free for the next print";
    EXPECT_TRUE(printedMark("L1"));
    EXPECT_EQ(window.grdResults->Rows(), 2) << "still listed";
}
