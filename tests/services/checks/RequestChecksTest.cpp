// Pending, processed-today and revocable requests, and not-administered medicines.

#include "support/services/ChecksFixtures.h"

#include "services/checks/RequestChecks.h"

#include <vector>

namespace {

// Checks the questions asked before a request is made, repeated or revoked, and whether issued
// medicines are still waiting to be given. Each test writes its own request, bill or medicine
// rows, calls a check, and compares both the returned value and the prompts recorded on the way.
// In the pending, processed and posted checks true means that the caller should stop, and in
// CannotRevokeRequest that the revocation is refused. The prompts accumulate within a test, so
// their count also shows which calls stayed silent.
class RequestChecksTest : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        standInRequests();
        // Fixes "today" at 12 March 2024, the date of the rows below. Rows dated 11 March are
        // therefore yesterday's whenever the tests run.
        conn().setFixedServerTime(QDateTime(QDate(2024, 3, 12), QTime(14, 0)));
    }

    // Each request is dated 09:05 on the fixed day. A null QVariant is stored as Null, which
    // differs from an empty status.
    void addRequest(const QString &number, const QString &idNum, const QString &revenue, const QString &item,
                    const QVariant &status, const QVariant &station = "DR")
    {
        // The values are bound by position, and the station comes before the status here, the
        // reverse of the parameter order.
        exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, StationID, "
             "RecordStatus) VALUES (?, ?, ?, ?, '2024-03-12 09:05:00', ?, ?)",
             {number, idNum, revenue, item, station, status});
    }
};

TEST_F(RequestChecksTest, PendingExamStopsWithAnOkOnlyMessage)
{
    // One row for each kind of status: Null and empty both count as pending, "X" is processed and
    // "R" is revoked.
    addRequest("R1", "300101", "LB", "CBC", QVariant());
    addRequest("R2", "300101", "LB", "FBS", "");
    addRequest("R3", "300101", "LB", "UA", "X");
    addRequest("R4", "300101", "LB", "BT", "R");

    EXPECT_TRUE(IsExamPending(" 300101 ", " CBC ", "LB"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->last(), "The same exam had been requested at...03/12/2024 09:05:00 AM   and it is Pending...");
    EXPECT_EQ(prompts->shown[0].buttons, prompts::Buttons::Ok);
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::None);
    EXPECT_EQ(prompts->shown[0].title, "Message ");

    EXPECT_TRUE(IsExamPending("300101", "FBS", "LB"));
    EXPECT_FALSE(IsExamPending("300101", "UA", "LB"));   // processed
    EXPECT_FALSE(IsExamPending("300101", "BT", "LB"));   // revoked
    EXPECT_FALSE(IsExamPending("300101", "CBC", "XR"));  // another department
    // One prompt each for CBC and FBS; the three refused matches showed nothing.
    EXPECT_EQ(prompts->shown.size(), 2);

    // The words around the time are read from the check values at each call, so a change takes
    // effect at once. The blanks belong to these texts, as nothing is put between them and the
    // time.
    checkValues().PendingExamPrefix = "Requested ";
    checkValues().PendingExamSuffix = ".";
    IsExamPending("300101", "CBC", "LB");
    EXPECT_EQ(prompts->last(), "Requested 03/12/2024 09:05:00 AM.");
}

TEST_F(RequestChecksTest, ProcessedTodayAsksWhetherToRepeat)
{
    addRequest("R1", "300101", "LB", "CBC", "X");
    // Without a WHERE this marks all the rows, which works because R1 is the only one yet. R2 has
    // to be added afterwards or it would be dated today as well.
    exec("UPDATE STATION..tbNurseCommunicationFile SET ProcessBy = 'L001', ProcessDate = '2024-03-12 10:30:00'");
    addRequest("R2", "300101", "LB", "UA", "X");
    exec("UPDATE STATION..tbNurseCommunicationFile SET ProcessDate = '2024-03-11 10:30:00' WHERE RequestNum = 'R2'");

    // The answers are used up in order, one for each question. The third call finds nothing from
    // today and asks nothing, so two are enough.
    prompts->answers = {prompts::Answer::No, prompts::Answer::Yes};
    EXPECT_TRUE(CheckExamProcessedToday("300101", "CBC", "LB"));    // No: do not repeat
    EXPECT_FALSE(CheckExamProcessedToday("300101", "CBC", "LB"));   // Yes: repeat it
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->last(), "This Request has been PROCCESSED TODAY AT 03/12/2024 10:30:00 AM! Do you wish to REPEAT it ?");
    EXPECT_EQ(prompts->shown[0].buttons, prompts::Buttons::YesNo);
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, "Message ");
    EXPECT_FALSE(CheckExamProcessedToday("300101", "UA", "LB"));    // processed yesterday
    EXPECT_EQ(prompts->shown.size(), 2);
}

TEST_F(RequestChecksTest, ItemPostedTodayOnTheBill)
{
    // The first bill table holds the rows of 300101 and the second that of 300201B, so the two
    // positive calls show that both tables are searched.
    exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, TransDate) VALUES "
         "('300101', 'DR', 'DR004', 'C1', '2024-03-12 11:15:00'), ('300101', 'DR', 'DR002', 'C0', '2024-03-11 11:15:00')");
    exec("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, TransDate) VALUES "
         "('300201B', 'DR', 'DR004', 'C2', '2024-03-12 08:00:00')");
    prompts->answers = {prompts::Answer::No, prompts::Answer::No};
    EXPECT_TRUE(CheckItemPostedToday("300101", "DR004", "DR"));
    EXPECT_EQ(prompts->last(), "This Item has been POSTED TODAY AT 03/12/2024 11:15:00 AM! Do you wish to REPEAT it ?");
    EXPECT_TRUE(CheckItemPostedToday("300201B", "DR004", "DR"));
    EXPECT_FALSE(CheckItemPostedToday("300101", "DR002", "DR"));   // posted yesterday
    EXPECT_EQ(prompts->shown.size(), 2);
}

TEST_F(RequestChecksTest, RevocationOnlyOfThisStationsPendingRequest)
{
    // R1 is this station's own pending request, and each of the others has one reason to be
    // refused: another station, revoked, or processed. R5 is marked processed but has no name or
    // date, to show how the message looks without them.
    addRequest("R1", "300101", "LB", "CBC", QVariant());
    addRequest("R2", "300101", "LB", "FBS", QVariant(), "OB");
    addRequest("R3", "300101", "LB", "UA", "R");
    addRequest("R4", "300101", "LB", "BT", "X");
    addRequest("R5", "300101", "LB", "HB", "X");
    exec("UPDATE STATION..tbNurseCommunicationFile SET RevokeBy = 'N002', RevokeDate = '2024-03-12 13:01:02' WHERE RequestNum = 'R3'");
    exec("UPDATE STATION..tbNurseCommunicationFile SET ProcessBy = 'L001', ProcessDate = '2024-03-12 10:30:00' WHERE RequestNum = 'R4'");

    // A null message stands for a request that may be revoked without any prompt.
    struct Case { const char *number; bool refused; const char *message; };
    const std::vector<Case> cases = {
        {"R1", false, nullptr},
        {" R1 ", false, nullptr},
        {"R9", false, nullptr},   // unknown number
        {"R2", true, "You can't revoked item(s)/exam(s) requested from station: OB"},
        {"R3", true, "Item(s)/exam(s) requested has been revoked By: N002 at 03/12/2024 01:01:02 PM"},
        {"R4", true, "Item(s)/exam(s) requested has been processed By: L001 at 03/12/2024 10:30:00 AM"},
        {"R5", true, "Item(s)/exam(s) requested has been processed By:  at "},   // Nulls show as nothing
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that the count and the first prompt belong to this request
        // alone.
        prompts->clear();
        EXPECT_EQ(CannotRevokeRequest(c.number), c.refused) << c.number;
        if (!c.message) {
            EXPECT_TRUE(prompts->shown.isEmpty()) << c.number;
            continue;
        }
        ASSERT_EQ(prompts->shown.size(), 1) << c.number;
        EXPECT_EQ(prompts->last(), c.message);
        EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
        EXPECT_EQ(prompts->shown[0].title, "Notification");
    }
}

TEST_F(RequestChecksTest, MedicinesNotYetAdministered)
{
    // Issued less administered leaves 2 for 300101, 0 for 300102 and 3 for 300103.
    exec("INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, QtyIssued, QtyAdministered) VALUES "
         "('300101', 'PH0001', 4, 2), ('300102', 'PH0001', 2, 2), ('300103', 'PH0002', 3, 0)");
    // Kind 2 ignores the item: the patient has no PH0009, yet the 2 units left of PH0001 make it
    // true.
    EXPECT_TRUE(HasNotAdministeredMeds("300101", "PH0009", 2));   // any of the patient's medicines
    EXPECT_FALSE(HasNotAdministeredMeds("300102", "PH0001", 2));
    EXPECT_FALSE(HasNotAdministeredMeds("300199", "PH0001", 2));
    EXPECT_FALSE(HasNotAdministeredMeds("300103", "PH0001", 1));  // kind 1: the same item only
    EXPECT_TRUE(HasNotAdministeredMeds("300103", "PH0002", 1));
    EXPECT_TRUE(prompts->shown.isEmpty());

    // With the table gone the query fails. The result is false, the same as when nothing is left
    // to give, and only the critical prompt tells the two apart.
    exec("DROP TABLE STATION..tbNursePatientMedicines");
    EXPECT_FALSE(HasNotAdministeredMeds("300101", "PH0001", 2));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, "Warning");
}

} // namespace
