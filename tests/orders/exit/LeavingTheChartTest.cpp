// Leaving the chart with rows not sent: "IMPORTANT MESSAGE" comes first and
// its YES sends them; the chart's closing question follows in either case.
// Also the page's small commands: Refresh, Exit and the pending-requests report.

#include "support/chart/ChartFixtures.h"
#include "support/Dialogs.h"

#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "orders/SendRequestsPage.h"
#include "platform/ui/FlexGrid.h"
#include "services/access/frmMessage.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/Reports.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace testsupport;

namespace {

// Drives the chart's Exit button with an unsent row in the order list, and the small commands of
// the send-requests page. The modal windows are answered by steps handed over before the click,
// because the click returns only after they are closed; the plain questions are answered from the
// prompts recorder. What was really sent is read from the request table, and the page's list, the
// current tab and the number of validations are compared with it.
ModalStep answerImportantMessage(int option)
{
    return [option](QWidget *modal) {
        auto *message = qobject_cast<frmMessage *>(modal);
        ASSERT_NE(message, nullptr) << modal->metaObject()->className();
        message->cmdOption[std::size_t(option)]->click();
    };
}

// Answers the requesting-doctor prompt, which follows YES on the important message. It puts "0" in
// one field and a typed name in the other, then presses the prompt's button, so no doctor has to
// be found by a search.
ModalStep closeRequestingDoctor()
{
    return [](QWidget *modal) {
        auto *prompt = qobject_cast<frmRequestingDoctor *>(modal);
        ASSERT_NE(prompt, nullptr) << modal->metaObject()->className();
        prompt->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
        prompt->txtRequestingDoctor[0]->setEnabled(true);
        prompt->txtRequestingDoctor[0]->setText(QStringLiteral("REYES, ANA"));
        prompt->cmdOption->click();
    };
}

// Adds a patient of its own with one admission, so the count of requests for 820101 depends on
// nothing but these tests.
class LeavingTheChart : public PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        // The page has to be registered before a chart is opened, since the tests fetch it from
        // the opened chart by its slot.
        orders::registerSendRequestsPage(chartExtensions());
        addPatient("820001", "SALAZAR", "LIZA", "DIAZ");
        addAdmission("820101", "820001", "DR-01", 20);
    }
    // Puts a complete row straight into the page's order list. No examination is ticked and no
    // price is looked up, so the exit tests depend only on a row being there.
    orders::SendRequestsPage &orderOneXray(frmFinal &chart)
    {
        auto *page = chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
        orders::OrderLine xray;
        xray.dept = QStringLiteral("XR");
        xray.code = QStringLiteral("CXR");
        xray.description = QStringLiteral("CHEST PA");
        xray.qty = QStringLiteral("1");
        xray.amount = QStringLiteral(" 550");
        xray.stat = QStringLiteral("N");
        xray.amPickUp = QStringLiteral("0");
        page->orders().add(xray);
        return *page;
    }
    int sent() { return count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE IDNum = '820101'")); }
};

TEST_F(LeavingTheChart, TheImportantMessageComesFirstAndItsYesSends)
{
    struct Case { const char *what; int option; int requests; };
    const Case cases[] = {{"YES sends the row", 0, 1}, {"NO keeps it unsent", 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run on the same database. Without this the request sent by the first case
        // would be counted in the second, which expects none.
        exec("DELETE FROM STATION..tbNurseCommunicationFile");
        frmFinal &chart = openChartOnTab("820001", "820101", 3);
        orders::SendRequestsPage &page = orderOneXray(chart);
        prompts->clear();
        validations->next(QStringLiteral("N001"));
        prompts->answers = {prompts::Answer::No};   // stay in the chart
        // The steps must match the windows that open, in their order: YES brings the message and
        // then the doctor prompt, NO the message alone.
        if (c.option == 0)
            answerModals({answerImportantMessage(0), closeRequestingDoctor()});
        else
            answerModals({answerImportantMessage(1)});
        chart.cmdExit->click();

        EXPECT_EQ(sent(), c.requests);
        // (the requesting-doctor prompt may tell that the chart's doctor is
        // unknown to the code search of this bare hospital)
        EXPECT_EQ(prompts->last(), QStringLiteral("Do you want to close the current window?"));
        // The closing question must come once and not again after the send, whatever other prompts
        // were shown before it.
        EXPECT_EQ(prompts->texts().count(QStringLiteral("Do you want to close the current window?")), 1);
        // A send empties the order list; after NO the row is still there, and the chart stays open
        // with it.
        EXPECT_EQ(page.orders().isEmpty(), c.option == 0);
        EXPECT_EQ(chart.tabSSTab1->currentIndex(), c.option == 0 ? 0 : 3) << "the send's tab comes forward";
        // Only the send asks for a validation, so NO must leave the count at zero.
        EXPECT_EQ(validations->asked, c.option == 0 ? 1 : 0);
        // The recorder lives as long as the test, so the count is put back for the next case.
        validations->asked = 0;
    }
}

// No step for a modal window is handed over here, and the complete list of prompts is compared, so
// a message about unsent rows would show up as a difference.
TEST_F(LeavingTheChart, AnEmptyListLeavesWithTheClosingQuestionAlone)
{
    frmFinal &chart = openChart("820001", "820101");
    prompts->answers = {prompts::Answer::No};
    chart.cmdExit->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Do you want to close the current window?")});
}

TEST_F(LeavingTheChart, RefreshExitAndThePendingRequestReports)
{
    frmFinal &chart = openChart("820001", "820101");
    auto *page = chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
    reports->toEngine = false;
    page->imgPendingRequest[0]->click();
    page->imgPendingRequest[1]->click();
    // The calls are read by index below, so the test stops here when there are not two of them.
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].fileName(), QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"));
    // The first button hands the report the station code, and the second hands it an empty one and
    // changes the title.
    EXPECT_EQ(reports->calls[0].values, QVariantList{QStringLiteral("DR")});
    EXPECT_EQ(reports->calls[0].title, QStringLiteral("List of All Pending Requests By Station"));
    EXPECT_EQ(reports->calls[1].values, QVariantList{QString()});
    EXPECT_EQ(reports->calls[1].title, QStringLiteral("List of All Pending Requests By All Station"));
    EXPECT_TRUE(ReportText(reports->calls[1].path, reports->calls[1].values).contains(QStringLiteral("No pending requests.")));

    // The whole list of prompts is compared again, which also shows that neither report raised a
    // prompt of its own.
    page->cmdView[1]->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Do you want to close the current window?")});
}

}   // namespace
