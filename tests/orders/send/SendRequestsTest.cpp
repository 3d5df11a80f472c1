// Sending the order list: what one send writes, that it is all or nothing,
// and what the page does around it (refusals, the request form, the list).

#include "orders/OrdersFixture.h"

#include "orders/LabRequestForm.h"
#include "orders/SendRequests.h"
#include "orders/SendRequestsPage.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Reports.h"
#include "services/Parameters.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/checks/CheckValues.h"
#include "chart/ChartComponents.h"
#include "wider/clsPatientSearch.h"

#include "support/KeptEntries.h"
#include "support/Dialogs.h"
#include "support/chart/ChartFixtures.h"
#include "support/services/UserLogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using namespace orders;
using namespace testsupport;

namespace {

// Builds an order row for the tests. Department, code, amount, section and stat vary; quantity,
// remarks, specimen and pick-up stay fixed. The description is made from the code, so "CBC"
// becomes "EXAM CBC", the text that the transfer message and the User Logs listing are later
// checked for.
OrderLine line(const char *dept, const char *code, const char *amount, const char *section = "", const char *stat = "N")
{
    OrderLine l;
    l.dept = QString::fromLatin1(dept);
    l.code = QString::fromLatin1(code);
    l.description = QStringLiteral("EXAM ") + l.code;
    l.qty = QStringLiteral("1");
    l.amount = QString::fromLatin1(amount);
    l.section = QString::fromLatin1(section);
    l.stat = QString::fromLatin1(stat);
    l.remarks = QStringLiteral("before breakfast");
    l.specimen = QStringLiteral("WB");
    l.amPickUp = QStringLiteral("0");
    return l;
}

// The tables a send writes, and a count of each.
const QStringList sendTables{"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook", "STATION.tbNurse_StatRequest",
                             "STATION.tbNurse_DepartmentCharging", "BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut",
                             "BILLING.tbBillAdjustInfo", "LABORATORY.tbLabRequestForm", "STATION.tbStationLogs"};

// Holds what a send needs for the demo mother: the context, three order lines, a row count of the
// tables written and a way to make a chosen write fail. Its own tests call sendOrders directly.
// PageSendTest builds on it and reaches the same send through the page's Save button.
class SendTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        context.txtPno = QStringLiteral("400001");
        context.txtId = QStringLiteral("400101");
        context.patientType = QStringLiteral("I");
        context.stationCode = QStringLiteral("DR");
        context.userCode = QStringLiteral("N001");
        context.doctorCode = QStringLiteral("D001");
        context.doctorName = QStringLiteral("REYES, ANA");
        context.transplantID = QStringLiteral("0");
        context.dialysisID = QStringLiteral("1");
        // A fixed server time, so that the RequestDate stored with each request can be compared
        // for equality instead of within a range.
        context.serverDate = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9));
        // The STAT rows of a send are stored under this key, and the first test reads them back by
        // it.
        context.sendId = QStringLiteral("SEND-1");
        // Must be read before the test sends anything: a request counts as sent by the test when
        // its number is above this one. The numbers are text in the table, so the mark is kept and
        // bound as text as well.
        lastBefore = scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toString();
    }
    // The requests sent by the test (the demo mother has earlier ones).
    int sentRequests() { return count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE RequestNum > ?"), {lastBefore}); }
    QString lastBefore;

    // Row counts in the order of sendTables, so two snapshots can be compared as lists. It sees
    // rows that were added or removed, not values changed within a row.
    QList<int> snapshot()
    {
        QList<int> counts;
        // The table names are kept with one dot because the triggers need them so. The counting
        // queries use the two-dot form, so "BILLING.tbBillDailyBill" is asked for as
        // "BILLING..tbBillDailyBill".
        for (const QString &table : sendTables)
            counts.append(count(QString(table).replace(QLatin1Char('.'), QStringLiteral(".."))));
        return counts;
    }

    // A temporary trigger on every table of a send makes its n-th write fail.
    void failNthWrite(int n)
    {
        // One counter serves all the tables: each trigger adds a row to it, so n counts writes
        // across the whole send and not per table. It is a temporary table and so exists for this
        // connection alone.
        conn().execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tbWrites (n INTEGER)"));
        // The count starts again at zero on each call; otherwise writes left from an earlier send
        // would bring the fault forward.
        conn().execute(QStringLiteral("DELETE FROM temp.tbWrites"));
        for (const QString &table : sendTables) {
            // The dot becomes an underscore because the name goes into the trigger's own name,
            // where a dot would be read as a schema prefix.
            const QString name = QString(table).replace(QLatin1Char('.'), QLatin1Char('_'));
            for (const char *event : {"INSERT", "UPDATE"}) {
                // Dropped first in every case, so a call with a new n replaces the old triggers
                // and a call with 0 just removes them.
                conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.fault_%1_%2").arg(name, QLatin1String(event)));
                // The test is for equality, so with n = 3 the first two rows written pass and the
                // third raises the fault. The triggers fire per row: a statement that writes two
                // rows counts as two writes.
                if (n > 0)
                    conn().execute(QStringLiteral("CREATE TEMP TRIGGER fault_%1_%2 AFTER %2 ON %3 BEGIN "
                                                  "INSERT INTO tbWrites VALUES (1); "
                                                  "SELECT RAISE(ABORT, 'injected fault') WHERE (SELECT COUNT(*) FROM tbWrites) = %4; END")
                                       .arg(name, QLatin1String(event), table)
                                       .arg(n));
            }
        }
    }

    // Two laboratory lines that differ in section and stat, and one X-ray line with neither given.
    // The order matters: tests compare line r with the r-th request number. The amounts carry a
    // leading blank, which must not disturb the number read from them.
    const QList<OrderLine> labAndXray{line("LB", "CBC", " 350", "HEMA", "Y"), line("LB", "FBS", " 180", "CHEM", "N"),
                                      line("XR", "CXR", " 550")};
    SendContext context;
};

// Follows one send with all its options on through the tables it writes, and ties their rows
// together by the request numbers that sendOrders returns.
TEST_F(SendTest, OneSendWritesEachRowWithItsStatListNoteAndDirectCharges)
{
    // A supervisor's code is what brings in the billing notes: with it there is one note per line,
    // and the next test shows none without it.
    context.supervisorCode = QStringLiteral("N010");
    // The trailing blank is deliberate. The remark is put directly in front of the fixed note
    // text, so "urgent " gives "urgent Note: By pass ...".
    context.validationRemarks = QStringLiteral("urgent ");
    // Both departments of the list are charged directly here, which fills
    // tbNurse_DepartmentCharging and gives the laboratory lines a reference number.
    context.lbDirect = context.xrDirect = true;
    // The mother's earlier requests were billed already.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ReferenceNum = RequestNum"));
    const SentRequests sent = sendOrders(conn(), labAndXray, context);

    ASSERT_EQ(sent.requestNumbers.size(), 3);
    EXPECT_TRUE(sent.laboratory);
    // Sorted by request number, the rows come back in the order of the lines, because the numbers
    // rise from line to line. Row r can therefore be checked against labAndXray[r].
    const db::Recordset rows = conn().query(QStringLiteral(
        "SELECT RequestNum, RevenueID, ItemID, Amount, RecordStatus, RequestDate, RequestDoctorCode, UserID FROM "
        "STATION..tbNurseCommunicationFile WHERE RequestNum > ? ORDER BY RequestNum"), {lastBefore});
    ASSERT_EQ(rows.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows.textAt(r, QStringLiteral("RequestNum")), sent.requestNumbers[r]);
        EXPECT_EQ(rows.textAt(r, QStringLiteral("ItemID")), labAndXray[r].code);
        EXPECT_TRUE(rows.textAt(r, QStringLiteral("RecordStatus")).isEmpty()) << "pending";
        EXPECT_EQ(rows.dateTimeAt(r, QStringLiteral("RequestDate")), context.serverDate);
        EXPECT_EQ(rows.textAt(r, QStringLiteral("RequestDoctorCode")), QStringLiteral("D001"));
    }
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseLogBook WHERE RequestNum > ? AND Portable = 0 AND DialysisID = '1'"), {lastBefore}), 3);

    // RowID gives the order of insertion, so row 0 is CBC and row 1 is FBS. The X-ray has no row
    // here, hence two rows for three lines.
    const db::Recordset stat = conn().query(QStringLiteral(
        "SELECT ExamID, Stat, RequestNum FROM STATION..tbNurse_StatRequest WHERE SendID = 'SEND-1' ORDER BY RowID"));
    ASSERT_EQ(stat.rowCount(), 2) << "every laboratory row, routine ones too";
    EXPECT_EQ(stat.textAt(1, QStringLiteral("Stat")), QStringLiteral("N"));
    EXPECT_EQ(stat.textAt(1, QStringLiteral("RequestNum")), sent.requestNumbers[1]);

    // The notes carry the request number as RefNum. Sorted by it, row 2 belongs to the third line,
    // the X-ray of 550.
    const db::Recordset notes = conn().query(QStringLiteral(
        "SELECT Amount, RefNum, Remarks FROM BILLING..tbBillAdjustInfo WHERE SupervisorCode = 'N010' ORDER BY RefNum"));
    ASSERT_EQ(notes.rowCount(), 3);
    EXPECT_EQ(notes.numberAt(2, QStringLiteral("Amount")), 550);
    EXPECT_EQ(notes.textAt(2, QStringLiteral("RefNum")), sent.requestNumbers[2]);
    EXPECT_EQ(notes.textAt(0, QStringLiteral("Remarks")), QStringLiteral("urgent Note: By pass Cash Basis Condition For STAT Request."));

    EXPECT_EQ(count(QStringLiteral("STATION..tbNurse_DepartmentCharging WHERE RevenueID = 'XR' AND RequestNum = ?"), {sent.requestNumbers[2]}), 1);
    // The laboratory lines share one reference number, made of "L" and the first laboratory
    // request number. That is why it finds two charging rows below, while the X-ray's row is found
    // by its own request number.
    EXPECT_EQ(sent.labReferenceNum, QStringLiteral("L") + sent.requestNumbers[0]);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurse_DepartmentCharging WHERE RevenueID = 'LB' AND ReferenceNum = ?"), {sent.labReferenceNum}), 2);
}

// The direct-charging flags and the supervisor are left as the context has them by default, so the
// same three lines are sent without a charge or a note.
TEST_F(SendTest, DepartmentsAreChargedOnlyWhenTheHospitalChargesThemDirectly)
{
    // The demo holds what the hospital's direct charging wrote before.
    const int billedBefore = count(QStringLiteral("STATION..tbNurse_DepartmentCharging"));
    const SentRequests sent = sendOrders(conn(), labAndXray, context);
    EXPECT_TRUE(sent.labReferenceNum.isEmpty());
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurse_DepartmentCharging")), billedBefore);
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillAdjustInfo")), 0) << "no supervisor, no notes";
}

// Fails write 1, then write 2, and so on, until a send gets through because it has fewer writes
// than n. If a send made 20 writes, passes 1 to 20 would fail and pass 21 would end the loop with
// n = 21.
TEST_F(SendTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    context.supervisorCode = QStringLiteral("N010");
    context.lbDirect = context.xrDirect = true;
    const QList<int> before = snapshot();
    int n = 1;
    // The upper bound stops the loop should the sends go on failing. Each failed pass leaves the
    // tables as they were, so the next one repeats the same writes from the same start.
    for (; n < 60; ++n) {
        SCOPED_TRACE(n);
        failNthWrite(n);
        bool failed = false;
        try {
            sendOrders(conn(), labAndXray, context);
        } catch (const db::DbError &e) {
            failed = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("injected fault"))) << e.message().toStdString();
        }
        // The triggers are removed before the outcome is judged, so they cannot touch anything
        // done after the send.
        failNthWrite(0);
        if (!failed)
            break;
        // A transaction left open would swallow the next pass's send, and the counts below would
        // be read inside it instead of from the stored state.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_GT(n, 10) << "every write of the send was failed once";
}

// Amounts are text and may hold a leading blank or trailing characters. Reading stops at the first
// character that cannot continue the number: "12abc" gives 12, and "1.2.3" gives 1.2 because a
// second point ends it. Text without a number at its start, or no text, gives 0.
TEST_F(SendTest, AmountsAreReadUpToTheFirstCharacterThatIsNoNumber)
{
    const struct { const char *text; double value; } cases[] = {
        {" 1650", 1650}, {"135.795", 135.795}, {"", 0}, {"12abc", 12}, {"-5", -5}, {"abc", 0}, {"1.2.3", 1.2},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// --- the page's send --------------------------------------------------------

// The requesting-doctor prompt answered with a doctor typed by hand.
ModalStep typeRequestingDoctor(const QString &name)
{
    // The name is captured by value because the step runs later, when the prompt opens during the
    // save, after this function has returned.
    return [name](QWidget *modal) {
        auto *prompt = qobject_cast<frmRequestingDoctor *>(modal);
        // A failed assertion leaves this step alone and not the test. The class name tells which
        // other window was opened instead.
        ASSERT_NE(prompt, nullptr) << modal->metaObject()->className();
        prompt->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
        prompt->txtRequestingDoctor[0]->setEnabled(true);
        prompt->txtRequestingDoctor[0]->setText(name);
        prompt->cmdOption->click();
    };
}

// A chart that counts its request-list reloads and can say the patient moved.
class SendingChart : public FakeChart {
public:
    // Set by a test to make the page's question about the room answer yes, without changing the
    // stored patient.
    bool moved = false;
    QString account = QStringLiteral("ACC-400001");
    QString accountNumber() const override { return account; }
    bool patientMovedRoom(const ui::TypedEntries &) override { return moved; }
};

// Drives the send as a nurse would. A test fills the list, queues the validating code and the
// answer to the doctor prompt, and then clicks Save. The queueing must come first, because the
// click runs through those windows before it returns.
class PageSendTest : public SendTest {
protected:
    void SetUp() override
    {
        SendTest::SetUp();
        // The shared header is copied first and the mother's own fields are set over it; the
        // reverse order would lose them. Age, sex and room reappear among the values of the
        // printed form.
        chart.shown = header;
        chart.shown.txtPno = QStringLiteral("400001");
        chart.shown.txtAge = QStringLiteral("29");
        chart.shown.txtSex = QStringLiteral("F");
        chart.shown.txtRoom = QStringLiteral("DR-01");
        page = std::make_unique<SendRequestsPage>(chart);
        page->Form_Initialize();
        // These two are held outside the page and reach the form as words: "0" is printed as
        // "Non_Transplant", and the dialysis value "2" as "Post-Dialysis".
        checkValues().TransplantID = QStringLiteral("0");
        checkValues().DialysisID = QStringLiteral("2");
    }
    // Two laboratory exams ticked in the chart's list and an X-ray.
    void orderLabAndXray()
    {
        // With the list's signals blocked, ticking the item does not run the page's reaction to a
        // tick. The rows are added by hand below, and CBC would otherwise risk being ordered
        // twice. The block lasts until the method returns.
        const QSignalBlocker asIfOrdered(page->lstListLaboratory);
        page->lstListLaboratory->item(0)->setCheckState(Qt::Checked);
        for (const OrderLine &l : labAndXray) {
            OrderLine ordered = l;
            // CBC is the line tied to the ticked item, through the list's name, the item's text
            // and its index. FBS and CXR go in as plain rows. Tests look at item 0 to see whether
            // a tick is kept or taken back with its row.
            if (l.code == QLatin1String("CBC")) {
                ordered.list = QStringLiteral("lstListLaboratory");
                ordered.string = page->lstListLaboratory->item(0)->text();
                ordered.index = QStringLiteral("0");
            }
            page->orders().add(ordered);
        }
    }

    // Declared before the page, which is built on it: members are destroyed in reverse order, so
    // the chart outlives the page.
    SendingChart chart;
    std::unique_ptr<SendRequestsPage> page;
};

TEST_F(PageSendTest, ASendEmptiesTheListAndShowsTheLaboratoryRequestForm)
{
    // Stops the server clock at its present value, so time does not run on between the steps of
    // the send.
    conn().setFixedServerTime(conn().serverDate());
    // The setting has to be stored before LoadParameters is called, since that call is what takes
    // it over for the page.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRShowReprintLab', '1', '1')"));
    Parameters().LoadParameters();
    reports->toEngine = false;
    orderLabAndXray();
    validations->next(QStringLiteral("N001"));
    answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
    page->cmdSave_Click();

    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(sentRequests(), 3);
    EXPECT_TRUE(page->orders().isEmpty());
    EXPECT_EQ(page->lstListLaboratory->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(chart.requestListReloads, 1);
    EXPECT_TRUE(page->cmdSave->isEnabled());

    // The form has one row per laboratory line, in the order sent, so row 1 is FBS. The X-ray is
    // left out.
    const db::Recordset form = conn().query(QStringLiteral(
        "SELECT SendID, LabExamID, SectionID, Stat, AccountNum, RequestUserID FROM LABORATORY..tbLabRequestForm ORDER BY RowID"));
    ASSERT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.textAt(1, QStringLiteral("LabExamID")), QStringLiteral("FBS"));
    EXPECT_EQ(form.textAt(0, QStringLiteral("AccountNum")), QStringLiteral("ACC-400001"));
    const QString sendId = form.textAt(0, QStringLiteral("SendID"));
    // The form's SendID is also written to the laboratory requests as PrintGroup, which links a
    // printed form to the requests on it.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE RevenueID = 'LB' AND PrintGroup = ?"), {sendId}), 2);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurse_StatRequest")), 0) << "the STAT list goes once the form is built";

    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &call = reports->calls[0];
    EXPECT_EQ(call.fileName(), QStringLiteral("LabRequestForm.RPT"));
    EXPECT_EQ(call.title, QStringLiteral("LABORATORY REQUEST FORM"));
    ASSERT_EQ(call.values.size(), 18) << "no copy mark after a send";
    // The values are compared by position, because the layout receives them as a plain list.
    // "ROUTINE" and "CHEM" match the second laboratory line, FBS, and not the stat CBC before it.
    const QStringList expected{settings().HospitalAddress, settings().HospitalPhone, "400001", "400101", "DELA CRUZ, MARIA",
                               "29", "F", "DR-01", ::chart::patientSearch().Admission.Room.Accomodation.Description, QString(),
                               sendId, "ROUTINE", "Non_Transplant", "Post-Dialysis", "REYES, ANA", "In-Patient", "N001", "CHEM"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(call.values[i].toString(), expected[i]) << "position " << i;
    // The layout prints this send's rows.
    const QString printed = ReportText(call.path, call.values);
    EXPECT_TRUE(printed.contains(QStringLiteral("FBS"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Post-Dialysis")));
    EXPECT_FALSE(printed.contains(QStringLiteral("REPRINTED COPY")));

    // User Logs lists each examination sent under "Send Request".
    const QString listed = userLogsListing(QStringLiteral("Send Request"));
    for (const char *exam : {"LB EXAM CBC", "LB EXAM FBS", "XR EXAM CXR"})
        EXPECT_TRUE(listed.contains(QStringLiteral("| 400101 | SEND REQUEST: %1 | N001 ").arg(QLatin1String(exam))))
            << exam << "\n" << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Entries |  |  |  | 3"))) << listed.toStdString();
}

// The next number comes from the highest numeric value in the file, whichever patient it belongs
// to. Compared as text, "RX-77" would rank above "900000005", since letters sort after digits; it
// has to be passed over, so the send starts at 900000006.
TEST_F(PageSendTest, TheRequestsAreNumberedAfterEveryNumberOfTheFile)
{
    // Another department's nine-digit number and one that is no number.
    for (const char *number : {"900000005", "RX-77"})
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID) "
                                      "VALUES (?, '499999', 'LB', 'CBC')"),
                       {QString::fromLatin1(number)});
    reports->toEngine = false;
    orderLabAndXray();
    validations->next(QStringLiteral("N001"));
    answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
    page->cmdSave_Click();

    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    // The comparison with '9' is one of text: "900000006" is above it, while numbers that begin
    // with a lower digit are not. This keeps the mother's earlier requests out of the result.
    const db::Recordset sent = conn().query(QStringLiteral(
        "SELECT l.ItemID, l.RequestNum FROM STATION..tbNurseLogBook l JOIN STATION..tbNurseCommunicationFile c "
        "ON c.RequestNum = l.RequestNum WHERE l.IDNum = '400101' AND l.RequestNum > '9' ORDER BY l.LogID"));
    ASSERT_EQ(sent.rowCount(), 3);
    const QStringList expected{"900000006", "900000007", "900000008"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(sent.textAt(r, QStringLiteral("ItemID")), labAndXray[r].code);
        EXPECT_EQ(sent.textAt(r, QStringLiteral("RequestNum")), expected[r]);
    }
    EXPECT_TRUE(page->orders().isEmpty());
}

TEST_F(PageSendTest, AFailedSendIsRolledBackBeforeItIsReportedAndKeepsTheList)
{
    // The message is shown with the database already back as it was.
    struct Watching : FakePrompts {
        db::Connection *connection = nullptr;
        // Starts as true so that the check fails if no message is shown at all; only a message
        // shown outside a transaction turns it to false.
        bool inTransactionWhenShown = true;
        prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon, const QString &title) override
        {
            // The state is taken before the message is passed on, at the moment when the user
            // would see it.
            inTransactionWhenShown = connection->inTransaction();
            return FakePrompts::show(text, buttons, icon, title);
        }
    };
    // The old prompts are destroyed before the new ones are made, so the two never exist side by
    // side.
    prompts.reset();
    auto watching = std::make_unique<Watching>();
    watching->connection = &conn();
    // Kept because prompts takes over the object as a FakePrompts, through which the added field
    // cannot be reached. The pointer is valid as long as prompts holds the object.
    Watching *watch = watching.get();
    prompts = std::move(watching);

    orderLabAndXray();
    const QList<int> before = snapshot();
    // Set after the list and the snapshot are ready, so that counting starts with the send. The
    // third write fails when two have already been made, which leaves something to roll back.
    failNthWrite(3);
    validations->next(QStringLiteral("N001"));
    answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
    page->cmdSave_Click();
    failNthWrite(0);

    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains(QStringLiteral("injected fault")));
    EXPECT_FALSE(watch->inTransactionWhenShown);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(page->orders().lines().size(), 3) << "the rows stay to be sent again";
    EXPECT_EQ(page->lstListLaboratory->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(chart.requestListReloads, 0);
    EXPECT_TRUE(page->cmdSave->isEnabled());
    EXPECT_TRUE(reports->calls.empty());
}

// Another workstation discharges the mother (or moves her, closes her
// account, or a department of the list clears her) while the nurse types her
// code: nothing is sent, and the chart shows her as she is now. The list and
// its ticks stay, except after a move: its prices were her old room's.
TEST_F(PageSendTest, AMotherDischargedWhileValidatingIsSentNothing)
{
    // One change made elsewhere: the SQL that makes it, the full message expected, and whether the
    // order rows survive. They are dropped for the transfer alone, whose message therefore repeats
    // the answers given for each exam.
    struct Case {
        const char *name;
        const char *change;
        QString said;
        bool rowsStay = true;
    };
    const QString who = EmployeeLastName(QStringLiteral("N003"));
    const Case cases[] = {
        {"discharged", "UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2024-03-15 14:00:00', DischargedBy = 'N003' WHERE IDNum = '400101'",
         "DELA CRUZ, MARIA was discharged on 03/15/2024 02:00:00 PM meanwhile on another workstation by " + who
             + ". The window now shows it."},
        // The list goes with the room it was priced for: her answers under the message.
        {"transferred", "UPDATE PATIENT_DATA..tbPatient SET RoomID = 'DR-02' WHERE IDNum = '400101'",
         testsupport::refusalKeeping("DELA CRUZ, MARIA was transferred to room DR-02 meanwhile on another workstation. "
                                     "The window now shows it.",
                                     {"EXAM CBC: Stat, Remarks: before breakfast", "EXAM FBS: Routine, Remarks: before breakfast",
                                      "EXAM CXR: Routine, Remarks: before breakfast"}),
         false},
        {"account closed", "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-15 14:00:00' WHERE IDNum = '400101'",
         "DELA CRUZ, MARIA's account was closed on 03/15/2024 02:00:00 PM meanwhile on another workstation. "
         "The window now shows it."},
        {"laboratory cleared", "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                               "VALUES ('400101', 'LB', '2024-03-15 14:00:00', 'N003')",
         "DELA CRUZ, MARIA was cleared by the Laboratory Department on 03/15/2024 02:00:00 PM meanwhile on another "
         "workstation by " + who + ". The window now shows it."},
        {"x-ray cleared", "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                          "VALUES ('400101', 'XR', '2024-03-15 14:00:00', 'N003')",
         "DELA CRUZ, MARIA was cleared by the Xray Department on 03/15/2024 02:00:00 PM meanwhile on another "
         "workstation by " + who + ". The window now shows it."},
    };
    // The transfer case moves her to DR-02 and the reset below puts her back in DR-01. Both make
    // sense only if she starts in DR-01, as the chart shows her.
    const db::Recordset stay = conn().query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '400101'"));
    ASSERT_EQ(stay.text(QStringLiteral("RoomID")), QStringLiteral("DR-01"));
    reports->toEngine = false;
    orderLabAndXray();
    // One snapshot serves all the cases, because none of them may store anything of the send.
    const QList<int> before = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        validations->next(QStringLiteral("N001"));
        // Runs while the nurse's code is being asked for, that is, after the click has begun and
        // before anything is sent. A change made before the click would not test that gap.
        validations->whileShown = [&] {
            validations->whileShown = nullptr;   // once
            // A second connection stands for the other workstation, so the page has to find the
            // change in the database and not in its own connection's state.
            const auto other = database->open();
            other->execute(QString::fromLatin1(c.change));
        };
        answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
        // The counter runs on through the cases, so each one is measured from its own start.
        const int reloads = chart.patientReloads;
        prompts->clear();
        page->cmdSave_Click();
        EXPECT_EQ(prompts->texts(), QStringList{c.said});
        EXPECT_EQ(snapshot(), before) << "nothing of the send stored";
        EXPECT_EQ(page->orders().lines().size(), c.rowsStay ? 3 : 0);
        EXPECT_EQ(page->lstListLaboratory->item(0)->checkState(), c.rowsStay ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(chart.patientReloads, reloads + 1) << "the chart shows her as stored";
        EXPECT_TRUE(reports->calls.empty());
        EXPECT_TRUE(page->cmdSave->isEnabled());
        // Puts back whatever the case changed. Without this, the next case would start with a
        // mother already discharged, moved or closed, and would get the wrong message.
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, DischargedBy = NULL, RoomID = 'DR-01', "
                                      "BillingDate = NULL WHERE IDNum = '400101'"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance WHERE IDNum = '400101'"));
        // The transfer emptied the list, and the cases after it need the three rows and the tick
        // again.
        if (!c.rowsStay)
            orderLabAndXray();
    }
    // A department she has nothing ordered of may clear her meanwhile.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                                  "VALUES ('400101', 'PH', '2024-03-15 14:00:00', 'N003')"));
    // Once the chart shows her discharged, the nurse may still send (the
    // hospital's own gates decide that).
    chart.shown.txtDateDischarged = QStringLiteral("03/15/2024 02:00:00 PM");
    // The stored time, 14:00:00, is the one the chart now shows as 02:00:00 PM. The two agree, so
    // the discharge is no longer news to the nurse and does not stop the send.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2024-03-15 14:00:00' WHERE IDNum = '400101'"));
    validations->next(QStringLiteral("N001"));
    answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
    page->cmdSave_Click();
    EXPECT_EQ(sentRequests(), 3) << prompts->texts().join('|').toStdString();
}

// "Refresh" reads the chart's request lists again and leaves the order
// list, ticks and all, as the nurse built it: nothing to ask about.
TEST_F(PageSendTest, RefreshKeepsTheOrderList)
{
    orderLabAndXray();
    page->cmdView[0]->click();
    EXPECT_EQ(chart.requestListReloads, 1);
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(page->orders().lines().size(), 3);
    EXPECT_EQ(page->lstListLaboratory->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(page->hasUnsavedEntries());
}

// The requests are committed before the form is made, so a failure of the form must not undo them
// or invite a second send. It is tried at two points: while the form's rows are stored and while
// the layout is shown.
TEST_F(PageSendTest, AFormThatFailsAfterTheCommitSaysTheRequestsWereSent)
{
    struct Case { const char *what; bool layoutFails; };
    const Case cases[] = {{"the form's second row is refused", false}, {"the layout cannot be shown", true}};
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRShowReprintLab', '1', '1')"));
    Parameters().LoadParameters();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts->clear();
        // Removes the requests of the case before, so that the count of three below belongs to
        // this pass.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE RequestNum > ?"), {lastBefore});
        orderLabAndXray();
        if (c.layoutFails) {
            reports->failWith = QStringLiteral("layout missing");
        } else {
            // Lets the first form row in and refuses the second. The check for zero rows further
            // down therefore shows that the first was taken back as well.
            conn().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_form AFTER INSERT ON LABORATORY.tbLabRequestForm "
                                          "WHEN (SELECT COUNT(*) FROM LABORATORY.tbLabRequestForm) = 2 "
                                          "BEGIN SELECT RAISE(ABORT, 'form row refused'); END"));
        }
        validations->next(QStringLiteral("N001"));
        answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
        page->cmdSave_Click();
        // Dropped in both cases; IF EXISTS covers the layout case, which never creates it.
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.refuse_form"));
        reports->failWith.clear();

        EXPECT_EQ(sentRequests(), 3) << "the requests stay sent";
        ASSERT_EQ(prompts->shown.size(), 1);
        // What was saved, that only the form failed, and where to print it again.
        EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The request(s) were sent and saved")));
        EXPECT_TRUE(prompts->last().contains(QStringLiteral("Only the laboratory request form could not be printed")));
        EXPECT_TRUE(prompts->last().contains(QStringLiteral("Print it again from Inquiry, \"Reprint Laboratory Request Forms\".")))
            << prompts->last().toStdString();
        EXPECT_TRUE(page->orders().isEmpty());
        // Checked where the storing of the form failed: neither its rows nor the PrintGroup mark
        // on the requests may remain, since a mark would point to a form that does not exist.
        if (!c.layoutFails) {
            EXPECT_EQ(count(QStringLiteral("LABORATORY..tbLabRequestForm")), 0) << "no half form";
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE ISNULL(PrintGroup, '') <> ''")), 0);
        }
    }
}

// Goes through the refusals one after another on a single page. Each condition is switched off
// again before the next, so that every click is stopped by the check it is meant for.
TEST_F(PageSendTest, RefusalsSendNothingAndKeepTheRows)
{
    // An empty list, even with an amount left in its blank row.
    page->orders().add(line("XR", "CXR", " 550"));
    // Deletes the single row through the page, then writes an amount into the blank grid row that
    // is left. The refusal shows that the order list decides whether there is something to save,
    // not the text in the grid.
    page->mshflexOrders->setRow(1);
    page->mshflexOrders_Click();
    page->cmdDelete_Click();
    page->mshflexOrders->setTextMatrix(1, ColAmount, QStringLiteral(" 550"));
    page->cmdSave_Click();
    EXPECT_EQ(prompts->last(), QStringLiteral("No data to save."));

    orderLabAndXray();
    // A final discharge order, when the hospital bars requests after it.
    settings().NoRequestingAfterFinalNotice = true;
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus) VALUES ('400101', 'F')"));
    page->cmdSave_Click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Final discharge order was already sent for DELA CRUZ, MARIA.\r\n\r\n"
                                              "You have to revoke the discharge order to send additional requests."));
    settings().NoRequestingAfterFinalNotice = false;

    // A patient without an admitting diagnosis at the site that requires one.
    settings().SiteCode = QStringLiteral("BLYD");
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '400101'"));
    page->cmdSave_Click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Please provide admitting diagnosis before sending any requests."));
    settings().SiteCode.clear();

    // Nobody validates and the nurse does not try again.
    validations->next(QString());
    // The No answers the question that follows the failed validation; with it the page gives up
    // and shows the message checked below.
    prompts->answers = {prompts::Answer::No};
    page->cmdSave_Click();
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("Entered request(s) will not be save! ")));

    // Covers all the refusals so far in one check: no request was stored, and the three rows added
    // after the first refusal are still there.
    EXPECT_EQ(sentRequests(), 0);
    EXPECT_EQ(page->orders().lines().size(), 3);

    // The patient was moved to another room: nothing sent; the list priced
    // for her old room empties, ticks and all, and the chart shows her new
    // room, whose prices the exams get when ordered again.
    chart.moved = true;
    const int reloads = chart.patientReloads;
    page->cmdSave_Click();
    EXPECT_EQ(sentRequests(), 0);
    EXPECT_EQ(chart.patientReloads, reloads + 1);
    EXPECT_TRUE(page->orders().isEmpty());
    EXPECT_EQ(page->lstListLaboratory->item(0)->checkState(), Qt::Unchecked);
    chart.moved = false;
    // The rows must be ordered again because the move emptied the list. The send that follows
    // shows that a refusal leaves the page usable.
    orderLabAndXray();
    reports->toEngine = false;
    validations->next(QStringLiteral("N001"));
    answerModals({typeRequestingDoctor(QStringLiteral("REYES, ANA"))});
    page->cmdSave_Click();
    EXPECT_EQ(sentRequests(), 3);
}

}   // namespace
