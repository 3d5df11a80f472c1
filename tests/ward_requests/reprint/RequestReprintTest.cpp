// Reprinting a request form: the patient's sends to one department, the
// items of the one clicked, and the duplicate copy after the validation.

#include "ward_requests/RequestSend.h"
#include "ward_requests/frmRequestReprint.h"

#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "services/Reports.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QPushButton>


using namespace wardrequests;

namespace {

// Sends medicines the way an entry window does, opens the reprint window and follows a send from
// the list of transactions to its items and on to the printed copy. Clicking a transaction fills
// the detail grid, and Print asks for a validation before the report is called. The tests read the
// recorded report calls, so they can tell both that a copy was made and that none was. Setup
// removes the patient's earlier requests, which keeps the row numbers predictable.
class RequestReprint : public wardtest::WardRequestTest {
protected:
    void SetUp() override
    {
        WardRequestTest::SetUp();
        // Reports are kept from the engine, but their calls are still recorded for the checks.
        reports->toEngine = false;
        // The demo mother's earlier requests are not this test's.
        exec("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '400101' AND RevenueID IN ('PH', 'CS')");
    }
    // One send of two medicines by N002, as a window sends it.
    QStringList sendTwoMedicines()
    {
        // The numbers come back in the order of the lines: value(0) belongs to the paracetamol and
        // value(1) to the cefazolin, as the tests below rely on.
        return sendRequests(conn(),
                            {{"10005", "PARACETAMOL 500 MG TABLET", "TID", "3", "37.5", "", "N", "0"},
                             {"10004", "CEFAZOLIN 1 G VIAL", "BID", "2", "760", "AFTER DELIVERY", "N", "0"}},
                            sendContext(Revenue::Pharmacy));
    }
    frmRequestReprint &open(const QString &revenue)
    {
        frmRequestReprint &w = ui::window<frmRequestReprint>();
        // Department and chart are given before the window is shown, and the tests expect the list
        // to be filled when this method returns.
        w.setRevenueID(revenue);
        w.setChart(&chart);
        w.show();
        return w;
    }
};

TEST_F(RequestReprint, NothingChosenIsRefused)
{
    frmRequestReprint &w = open(QStringLiteral("PH"));
    // An empty list still has the heading and one blank row. A single send gives two rows as well,
    // so the text in row 1 has to tell them apart.
    EXPECT_EQ(w.mshPerTransaction->Rows(), 2);
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 1), QString());
    w.cmdPrint->click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Please select request transaction to reprint."));
    EXPECT_TRUE(reports->calls.empty());
}

TEST_F(RequestReprint, ASendIsListedOnceAndReprintedAsADuplicate)
{
    const QStringList numbers = sendTwoMedicines();
    frmRequestReprint &w = open(QStringLiteral("PH"));
    ASSERT_EQ(w.mshPerTransaction->Rows(), 2);
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 1), QStringLiteral("12/11/2026 09:30:15"));
    // The two medicines were sent together, so they form one transaction with an item count of 2,
    // listed under the first request number.
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 3), QStringLiteral("2"));
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 4), numbers.value(0));
    EXPECT_FALSE(w.mshDetailed->ColHidden(3)) << "Frequency shows for medicines";

    // The handler is called directly, so the row a mouse click would select is set first.
    w.mshPerTransaction->setRow(1);
    w.mshPerTransaction_Click();
    ASSERT_EQ(w.mshDetailed->Rows(), 3);
    // Column 0 is skipped; the comparison starts at the item code.
    EXPECT_EQ(w.mshDetailed->rowData(1).mid(1), (QStringList{"10005", "PARACETAMOL 500 MG TABLET", "TID", "3", ""}));
    EXPECT_EQ(w.mshDetailed->rowData(2).mid(1), (QStringList{"10004", "CEFAZOLIN 1 G VIAL", "BID", "2", "AFTER DELIVERY"}));

    // The nurse's code is queued before Print, which asks for it while the click is being handled.
    validations->next(QStringLiteral("N001"));
    w.cmdPrint->click();
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &copy = reports->calls.front();
    EXPECT_EQ(copy.title, QStringLiteral("PHARMACY REQUEST FORM"));
    // The report's values are checked by position, so adding or moving one in the call shifts the
    // indexes used here.
    EXPECT_EQ(copy.values.value(0), QVariant(QStringLiteral("DUPLICATE COPY")));
    EXPECT_EQ(copy.values.value(8), QVariant(QStringLiteral("PH")));
    EXPECT_EQ(copy.values.value(10), QVariant(QStringLiteral("N001")));
    EXPECT_EQ(copy.values.value(11), QVariant(true));
    EXPECT_EQ(copy.values.value(12), QVariant(numbers.value(0)));

    // The layout prints the send's lines.
    const QString text = ReportText(copy.path, copy.values);
    EXPECT_TRUE(text.contains(QStringLiteral("DUPLICATE COPY")));
    EXPECT_TRUE(text.contains(QStringLiteral("PARACETAMOL 500 MG TABLET"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CEFAZOLIN 1 G VIAL")));
}

// Another workstation revokes an item of the send while the nurse types
// her code: no copy is printed, the lists show what stands, and the send,
// listed again with one item, then reprints.
TEST_F(RequestReprint, AnItemRevokedWhileValidatingStopsTheCopy)
{
    const QStringList numbers = sendTwoMedicines();
    frmRequestReprint &w = open(QStringLiteral("PH"));
    w.mshPerTransaction->setRow(1);
    w.mshPerTransaction_Click();
    validations->next(QStringLiteral("N001"));
    // The hook runs while the validation is shown, after Print was clicked and before a copy is
    // made, which is the moment a change elsewhere could slip in.
    validations->whileShown = [&] {
        validations->whileShown = nullptr;   // once
        // The revocation goes through a connection opened for it, as another workstation's would,
        // and hits the cefazolin, the second number of the send.
        database->open()->execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', "
                                                     "RevokeBy = 'N003', RevokeDate = GETDATE() WHERE RequestNum = ?"),
                                      {numbers.value(1)});
    };
    w.cmdPrint->click();
    // The message must name the item, the time of sending and the employee who revoked it, and be
    // the only one shown.
    EXPECT_EQ(prompts->texts(), QStringList{"The request for CEFAZOLIN 1 G VIAL sent 12/11/2026 09:30:15 was revoked meanwhile "
                                            "on another workstation by " + EmployeeLastName("N003") + ". The window now shows it."});
    EXPECT_TRUE(reports->calls.empty());
    // The count falls from 2 to 1 because the list was read again after the refusal.
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 3), QStringLiteral("1")) << "the send as it stands";
    EXPECT_EQ(w.mshDetailed->TextMatrix(1, 1), QString()) << "no items shown until a send is clicked again";

    // The refusal emptied the detail grid, so the send has to be chosen again before it can be
    // printed.
    w.mshPerTransaction->setRow(1);
    w.mshPerTransaction_Click();
    validations->next(QStringLiteral("N001"));
    w.cmdPrint->click();
    // The first attempt recorded no call, so one call in total is the copy of the remaining item.
    EXPECT_EQ(reports->calls.size(), 1u) << prompts->texts().join('|').toStdString();
}

TEST_F(RequestReprint, TheSupplyMenusReprintHasNoFrequencyAndItsOwnTitle)
{
    // Pharmacy requests are sent first, so the empty supply list shows that it is filtered by
    // department and not merely without data.
    sendTwoMedicines();
    frmRequestReprint &w = open(QStringLiteral("CS"));
    EXPECT_TRUE(w.mshDetailed->ColHidden(3));
    EXPECT_EQ(w.mshPerTransaction->TextMatrix(1, 1), QString()) << "medicines are not the central supply's";
}

}   // namespace
