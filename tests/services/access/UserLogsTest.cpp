/*
 * Exercises the user logs window, from the choice between its transaction report and its user
 * report to the text each one prints. The fixture opens the window for each test, and previewOf
 * catches the modal preview, copies its text and closes it so that the test can go on. The first
 * tests compare rows the test database already holds. The last fixture pins the server's clock and
 * has the log lines written by the procedures themselves, then checks which transaction type lists
 * each line.
 */
#include "support/services/AccessFixtures.h"
#include "support/services/UserLogs.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/frmUser.h"
#include "services/access/frmUserLogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Tests act on the live window, so what one step leaves in it (the chosen option, the picked user)
// is the starting point of the next step in the same test.
class UserLogs : public AccessTest {
protected:
    // AccessTest::SetUp runs before the window is built, so the window loads in the state the base
    // fixture prepares.
    void SetUp() override
    {
        AccessTest::SetUp();
        window = std::make_unique<frmUserLogs>();
        window->show();
    }
    // Takes the pair of date boxes to fill because the window has one pair for the transaction
    // report and another for the user report.
    void period(QDateEdit *from, QDateEdit *to)
    {
        from->setDate(QDate(2026, 12, 1));
        to->setDate(QDate(2026, 12, 3));
    }
    // Runs `view` and returns the text of the modal preview it opens.
    QString previewOf(const std::function<void()> &view, QString *title = nullptr)
    {
        // Stays empty when no medication sheet preview opens, so a caller's checks for expected
        // text then fail instead of passing unnoticed.
        QString text;
        // The handler has to be in place before view() runs, because the modal preview holds
        // control until it is closed. It captures locals by reference, so it must fire while this
        // method is still running.
        testsupport::onNextModal([&](QWidget *w) {
            auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(w);
            if (sheet) {
                text = sheet->CRViewer1->report()->toText();
                if (title)
                    *title = sheet->windowTitle();
                EXPECT_TRUE(sheet->CRViewer1->printEnabled());
            }
            // Whatever modal came up is closed, even one of another type; otherwise view() would
            // not return and the test would hang.
            w->close();
        });
        view();
        return text;
    }
    std::unique_ptr<frmUserLogs> window;
};

} // namespace

TEST_F(UserLogs, TransactionTypesGiveTheirLetters)
{
    struct Case { const char *type; const char *letter; };
    // The last two cases are the edges: "delivery operation" in small letters must still give L,
    // though the window spells it with capitals, and an unknown type gives an empty letter.
    const Case cases[] = {{"Cancel Request", "A"}, {"Change Diet", "B"}, {"Change Height and Weight", "C"},
                          {"Edit Patient Profile", "D"}, {"Revoke Discharge Order", "E"}, {"Send Request", "F"},
                          {"delivery operation", "L"}, {"Something Else", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(frmUserLogs::transactionLetter(QLatin1String(c.type)), QLatin1String(c.letter)) << c.type;
    // Seven is the table above without "Something Else", so a type added to the window needs a
    // letter and a case here.
    EXPECT_EQ(window->cboTransactions->count(), 7);
    // Position 3 is where the name falls alphabetically, after "Change Height and Weight",
    // although its letter L comes last.
    EXPECT_EQ(window->cboTransactions->itemText(3), QStringLiteral("Delivery Operation"));
}

TEST_F(UserLogs, TheReportGetsItsSevenValuesInOrder)
{
    period(window->dtpStartDate, window->dtpEndDate);
    // Only the transaction dates have been set so far, so the expected dates show that letter A
    // reads that pair. The order is hospital number, address, letter, start, end, user code and a
    // last value that is empty in both calls; dates are written month first.
    EXPECT_EQ(window->reportValues(QStringLiteral("A")),
              (QVariantList{QString(""), settings().HospitalAddress, "A", "12/01/2026", "12/03/2026", "", ""}));
    // The first value follows the current patient and keeps its leading zeros, so it has to travel
    // as text, not as a number.
    patient().HospNum = QStringLiteral("000123");
    period(window->dtpStartUser, window->dtpEndUser);
    window->txtCode->setText(QStringLiteral("N002"));
    EXPECT_EQ(window->reportValues(QStringLiteral("V")),
              (QVariantList{"000123", settings().HospitalAddress, "V", "12/01/2026", "12/03/2026", "N002", ""}));
}

TEST_F(UserLogs, ViewRefusesWithoutATypeOrAUser)
{
    window->lblSearch->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select transaction type.")});
    // Choosing the second option hides the transaction frame and enables the user frame, so the
    // next refusal is about the employee and no longer about the type.
    window->Option1[1]->click();
    EXPECT_FALSE(window->fTransactions->isVisible());
    EXPECT_TRUE(window->fUser->isEnabled());
    window->lblViewUser->click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Please select employee."));
    // One prompt for each of the two clicks: neither refusal may be followed by a second message.
    EXPECT_EQ(prompts->shown.size(), 2);
    // No report may exist at this point, which shows that both checks stop the view before a
    // report is made.
    EXPECT_EQ(CurrentReport(), nullptr);
}

TEST_F(UserLogs, EachShowingStartsWithTheTransactionReport)
{
    // The window is put into its other state, with an employee's name filled in, so that each
    // check after the second showing has something to undo.
    window->Option1[1]->click();
    window->txtEmployee->setText(QStringLiteral("SANTOS, MARIA CRUZ"));
    window->lblClose->click();
    // If the window were still open, show() would change nothing and the checks below would say
    // nothing about a new showing.
    ASSERT_FALSE(window->isVisible());
    // The same window object is shown again, so the reset must come from showing it and cannot
    // rest on the constructor.
    window->show();
    EXPECT_TRUE(window->Option1[0]->isChecked());
    EXPECT_FALSE(window->Option1[1]->isChecked());
    EXPECT_TRUE(window->fTransactions->isVisible());
    EXPECT_FALSE(window->fUser->isEnabled());
    EXPECT_TRUE(window->txtEmployee->text().isEmpty());
}

TEST_F(UserLogs, TheTransactionReportPrintsTheMatchingLogRows)
{
    window->cboTransactions->setCurrentText(QStringLiteral("Cancel Request"));
    period(window->dtpStartDate, window->dtpEndDate);
    QString title;
    const QString text = previewOf([&] { window->lblSearch->click(); }, &title);
    EXPECT_EQ(title, QStringLiteral("Nurse Log"));
    // The text must start with the hospital's name, then its address, then the report's heading,
    // each on its own line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("ST. BRIGID GENERAL HOSPITAL\n1200 Magsaysay Avenue, San Roque, Cebu City\nNURSE LOGS\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Transaction: CANCEL REQUEST")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "12/01/2026 10:12:44 AM | 2026120011 | CANCEL REQUEST: LB CBC: DUPLICATE REQUEST | N001 SANTOS, MARIA | DR-WS01")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CANCEL REQUEST: XR CHEST PA")));
    // The log also holds a Log In row of 12/01/2026, inside this period, as the user report test
    // shows. Its absence here proves the selection by type and not just by date.
    EXPECT_FALSE(text.contains(QStringLiteral("Log In")));
    // The two entries are the cancelled CBC and the cancelled chest film checked above; the count
    // rules out further rows that the text checks would miss.
    EXPECT_TRUE(text.contains(QStringLiteral("Entries |  |  |  | 2")));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_TRUE(window->fTransactions->isVisible());
}

TEST_F(UserLogs, TheUserReportPrintsThePickedUsersRows)
{
    window->Option1[1]->click();
    // Registered before cmdSearch_Click, since the picker is modal and that call does not come
    // back until it closes. An ASSERT in here leaves just the handler; the test body goes on, and
    // its checks of the name and code boxes then fail.
    testsupport::onNextModal([](QWidget *w) {
        auto *picker = qobject_cast<frmUser *>(w);
        ASSERT_NE(picker, nullptr);
        picker->txtEmployeeID->setText(QStringLiteral("SANTOS"));
        picker->cmdSearch_Click();
        // Row 0 holds the headers, so row 1 is the first user found, and column 1 is the employee
        // code.
        ASSERT_EQ(picker->grdUsers->TextMatrix(1, 1), QStringLiteral("N001"));
        // The double-click handler takes no row, so the row has to be made current first.
        picker->grdUsers->setRow(1);
        picker->grdUsers_DblClick();
    });
    window->cmdSearch_Click();
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("SANTOS, MARIA CRUZ"));
    EXPECT_EQ(window->txtCode->text(), QStringLiteral("N001"));

    period(window->dtpStartUser, window->dtpEndUser);
    const QString text = previewOf([&] { window->lblViewUser->click(); });
    EXPECT_TRUE(text.contains(QStringLiteral("User: N001  SANTOS, MARIA CRUZ    Position: HEAD NURSE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12/01/2026 07:02:11 AM | N001 | Log In: Version: 8.0.1 | DR | DR-WS01")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/03/2026")));
    // The log has other users' rows too, so a report that ignored the picked code would show N002
    // here.
    EXPECT_FALSE(text.contains(QStringLiteral("N002")));
    EXPECT_TRUE(text.contains(QStringLiteral("Entries |  |  |  | 4"))) << text.toStdString();
    // Coming back from the preview must not switch the window to the transaction report: the user
    // option stays in force.
    EXPECT_FALSE(window->fTransactions->isVisible());
}

TEST_F(UserLogs, ThePickerClosedWithoutAChoiceLeavesNoUser)
{
    window->Option1[1]->click();
    // The picker is closed by its own button with no row taken, which is the path a user follows
    // who changes her mind.
    testsupport::onNextModal([](QWidget *w) { qobject_cast<frmUser *>(w)->cmdClose_Click(); });
    window->cmdSearch_Click();
    EXPECT_TRUE(window->txtEmployee->text().isEmpty());
    // The shared pick must be empty as well as the boxes. A code left there from an earlier pick
    // could be taken for a choice made now.
    EXPECT_TRUE(pickedUser().PickedUserCode.isEmpty());
    window->lblViewUser->click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Please select employee."));
}

// Each transaction type lists what was done with the program, written as
// its save writes it (the window's own line, or the line the procedure it
// calls writes), and nothing else: a line is listed under its type only,
// whatever words its remarks hold.
class UserLogsOfTheDay : public UserLogs {
protected:
    // Pins the server's clock to 5 December 2026 at nine, the same moment that the profile and
    // request calls below pass as text.
    void SetUp() override
    {
        UserLogs::SetUp();
        conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    }
};

TEST_F(UserLogsOfTheDay, EachTransactionTypeListsItsOwnActionsOnly)
{
    // Each case pairs an action with the exact remarks it must leave in the log and the one type
    // that must list them. Several cases may share a type: Delivery Operation has three.
    struct Case {
        const char *type;   // "" for a line no transaction type lists
        const char *remarks;
        std::function<void(db::Connection &)> action;
    };
    const Case cases[] = {
        {"Cancel Request", "CANCEL REQUEST: US PELVIC ULTRASOUND: DOCTOR CANCELLED THE ORDER",
         [](db::Connection &c) {
             // A pending request of the station, revoked from Request Status.
             c.execute("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, "
                       "ItemID, Description, Quantity, RequestDate, UserID, StationID) VALUES ('90000001', '400001', "
                       "'400101', 'I', 'US', 'US01', 'PELVIC ULTRASOUND', 1, '2026-12-05 08:00:00', 'N002', 'DR')");
             c.call("STATION..sp_Nurse_Revoke_Request", {"90000001", "N002", "DOCTOR CANCELLED THE ORDER"});
         }},
        {"Change Diet", "OLDDIET:REGULAR DIET OLDREMARKS: NEWDIET:SOFT DIET NEWREMARKS:CANCEL REQUEST OF EXTRA MEAL",
         [](db::Connection &c) {
             // The new diet's remarks contain "CANCEL REQUEST", so a search for those words
             // anywhere in a line would wrongly put this one under Cancel Request too.
             c.call("STATION..sp_Save_Station_Logs",
                    {"400101", "OLDDIET:REGULAR DIET OLDREMARKS: NEWDIET:SOFT DIET NEWREMARKS:CANCEL REQUEST OF EXTRA MEAL",
                     "N002", "DR"});
         }},
        {"Edit Patient Profile", "EDIT PATIENT PROFILE",
         [](db::Connection &c) {
             QVariantList values{"400001", "400101"};
             // The values go to the procedure by position. Two patient numbers, these 21 empty
             // ones and the four added below make 27, so the count must change together with the
             // procedure's parameters.
             for (int i = 0; i < 21; ++i)
                 values << QString();
             values << "12/05/2026 09:00:00 AM" << "N002" << QString() << QString();
             c.call("STATION..Nurse_Save_Profile", values);
         }},
        {"Revoke Discharge Order", "REVOKE DISCHARGE ORDER: WRONG PATIENT",
         [](db::Connection &c) {
             // The notice is inserted first so that the revocation has one to act on; both name
             // 409901, which ties the call to this row.
             c.execute("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, RecordStatus, StationID) "
                       "VALUES ('409901', '400001', 'F', 'DR')");
             c.call("Billing..sp_Billing_RevokeHBPS", {"409901", "N002", "WRONG PATIENT"});
         }},
        {"Send Request", "SEND REQUEST: LB CBC",
         [](db::Connection &c) {
             // The expected line is put together by the procedure: "LB" and "CBC" among these
             // values come back as "SEND REQUEST: LB CBC".
             c.call("STATION..Nurse_AppendNurseLogBook",
                    {"400001", "400101", "I", "LB01", "350", "1", "", "HEMA", "12/05/2026 09:00:00 AM", "LB", "D001", "",
                     "N002", "", "CBC", "DR", "N", "", "WB", "0", "0", "0", "REYES, ANA"});
         }},
        {"Delivery Operation", "UPDATE BABY INFO:DR-0031:41",
         [](db::Connection &c) {
             c.call("STATION..sp_Save_Station_Logs", {"400101", "UPDATE BABY INFO:DR-0031:41", "N002", "DR"});
         }},
        {"Delivery Operation", "PRINT CLINICAL OPERATION",
         [](db::Connection &) { WriteStationLog("400101", "PRINT CLINICAL OPERATION", "N002", "OR"); }},
        {"Delivery Operation", "RESET OR CHART: WRONG PATIENT",
         [](db::Connection &c) {
             c.call("STATION..sp_Save_Station_Logs", {"400101", "RESET OR CHART: WRONG PATIENT", "N002", "OR"});
         }},
        // Words of other types inside remarks of their own.
        {"", "UPDATE PRECAUTIONS: FOR DISCHARGE, NO DIET, WEIGHT CHECK, SEND REQUEST TO PROFILE",
         [](db::Connection &) {
             WriteStationLog("400101", "UPDATE PRECAUTIONS: FOR DISCHARGE, NO DIET, WEIGHT CHECK, SEND REQUEST TO PROFILE",
                             "N002", "DR");
         }},
        {"", "DELETED NURSE NOTES: CANCEL THE DISCHARGE ORDER REQUEST",
         [](db::Connection &c) {
             c.call("STATION..sp_Save_Station_Logs", {"400101", "DELETED NURSE NOTES: CANCEL THE DISCHARGE ORDER REQUEST",
                                                      "N002", "DR"});
         }},
    };
    // Every action runs before the first listing is made, so each type is listed with the lines of
    // all the others present and has something to leave out.
    for (const Case &c : cases)
        c.action(conn());

    // Goes through the types the window offers, not through the cases, so a type without a case is
    // checked too: "Change Height and Weight" expects no entry at all.
    for (int i = 0; i < window->cboTransactions->count(); ++i) {
        const QString type = window->cboTransactions->itemText(i);
        const QString listed = testsupport::userLogsListing(type);
        int expected = 0;
        for (const Case &c : cases) {
            const bool itsType = type == QLatin1String(c.type);
            expected += itsType ? 1 : 0;
            // The bars around the remarks make the whole column match, along with the user behind
            // it, so remarks that merely contain these words do not count. The check works both
            // ways: present under its own type, absent under each other one. A case with an empty
            // type must be absent everywhere.
            EXPECT_EQ(listed.contains(QStringLiteral("| %1 | N002 REYES, ANA |").arg(QLatin1String(c.remarks))), itsType)
                << type.toStdString() << ": " << c.remarks;
        }
        // With nothing to list, the report must say so in words. Otherwise its total must equal
        // the number of cases, for example 3 for Delivery Operation, which also catches stray
        // lines that are in no case.
        if (expected == 0)
            EXPECT_TRUE(listed.contains(QStringLiteral("No log entries for this transaction in the period.")))
                << type.toStdString() << "\n" << listed.toStdString();
        else
            EXPECT_TRUE(listed.contains(QStringLiteral("Entries |  |  |  | %1").arg(expected)))
                << type.toStdString() << "\n" << listed.toStdString();
    }
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}
