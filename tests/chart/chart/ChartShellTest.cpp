/*
 * Opens the patient chart window against rows placed in a test database and checks what the nurse
 * would see and what shared state it leaves behind. A test first sets rights, settings and page or
 * action hooks, then opens the chart, then drives it by tab, key or button. The results are read
 * back from the widgets, from the recorded prompts, and from the patient() and session() contexts
 * that the chart shares with the patient list. The order matters, because rights, hooks and
 * settings are read while the chart opens or acts. Loading finishes on a timer, so tests that open
 * or reload the chart by hand wait for it before reading.
 */
#include "support/chart/ChartFixtures.h"

#include "chart/RequestStatusPage.h"
#include "platform/report/ReportViewer.h"
#include "services/HospitalSettings.h"
#include "services/Reports.h"
#include "services/Parameters.h"
#include "discharge/DischargeActions.h"
#include "platform/ui/WindowRegistry.h"
#include "services/access/CurrentDoctors.h"
#include "wider/clsPatientSearch.h"
#include "chart/ChartComponents.h"
#include "chart/ChartExtensions.h"
#include "wider/ICDCodeSearch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A page another subsystem supplies, counting what the chart asks of it.
class CountingPage : public ChartPage {
public:
    // The slot is passed in rather than fixed, so one class can stand on whichever tab a test
    // wants to watch.
    CountingPage(ChartContext &chart, ChartSlot slot) : ChartPage(chart, slot) {}
    void Form_Initialize() override { ++initialized; }
    void loadPage() override { ++loads; }
    void chartActivated() override { ++activations; }
    // Records the slot, not the page, so a test can check in which order the pages heard of the
    // patient.
    void patientLoaded() override { order().push_back(slot()); }
    bool hasUnsavedEntries() const override { return unsaved; }
    // One list shared by the pages of the whole process. It outlives a single test, so a test that
    // reads it must clear it before opening its chart.
    static std::vector<ChartSlot> &order()
    {
        static std::vector<ChartSlot> calls;
        return calls;
    }
    int initialized = 0;
    int loads = 0;
    int activations = 0;
    // Set by a test to make the page claim typed entries, which the chart asks about through
    // hasUnsavedEntries() when it closes.
    bool unsaved = false;
};

} // namespace

// Common ground for the chart tests: three patients, two admissions and two out-patient visits.
// 520002 has both an admission and a visit, so the same person can be opened either way. Visit
// numbers end in B.
class ChartShellTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the rows below are added through it.
        PatientChartTest::SetUp();
        addPatient("520001", "DELA ROSA", "MARICEL", "BAUTISTA", "520001");
        addPatient("520002", "PANGILINAN", "HAZEL", "RAMOS", "520002");
        addPatient("520003", "BONGHANOY", "CHERRY", "LUMAPAS", "520003");
        // The last argument is the membership text. Of the admissions, 520101 has one and 520102
        // has a blank; of the visits, 520202B has one and 520201B has a blank. The membership
        // cases depend on these pairs.
        addAdmission("520101", "520001", "DR-01", 4, "520001", QVariant(), QVariant(), "PHIC-MEMBER");
        addAdmission("520102", "520002", "DR-02", 4, "520002", QVariant(), QVariant(), "");
        addVisit("520201B", "520002", 1, "P", "520002", "");
        addVisit("520202B", "520003", 1, "P", "520003", "PHIC-DEPENDENT");
    }

    // The main window's area of the given size, where the chart opens; taken
    // away again with the window.
    struct Area {
        // Declared before the area because the area's initializer takes its address as parent. The
        // window owns the area, so the raw pointer below needs no delete.
        QMainWindow main;
        QMdiArea *area = new QMdiArea(&main);
        Area(int width, int height)
        {
            main.setCentralWidget(area);
            main.resize(width, height);
            main.show();
            // Lets the window take its size before the area is registered, so a chart opened in it
            // is measured against the real room.
            QApplication::processEvents();
            ui::WindowRegistry::instance().setMdiArea(area);
        }
        // The destructor's body runs before the members are destroyed, so the registry drops its
        // pointer while the area still exists.
        ~Area() { ui::WindowRegistry::instance().setMdiArea(nullptr); }
    };

    // Inserts a new master row rather than changing one, so it is meant to be called once for a
    // patient in a test. An invalid QVariant is stored as NULL.
    void setPhilhealth(const QString &hospNum, const QVariant &value)
    {
        exec("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES (?, ?)", {hospNum, value});
    }
};

struct PhicCase {
    const char *name;
    const char *hospNum;
    const char *idNum;
    // False means that there is no master row at all, which is a different case from a row whose
    // Philhealth is NULL.
    bool masterRow;
    QVariant philhealth;
    bool sameChecking;
    // The expected caption, including the leading space that the label carries.
    const char *label;
};

class PhicLabel : public ChartShellTest, public ::testing::WithParamInterface<PhicCase> {};

TEST_P(PhicLabel, FollowsMembershipOrTheMasterFile)
{
    const PhicCase &c = GetParam();
    if (c.masterRow)
        setPhilhealth(c.hospNum, c.philhealth);
    // The setting is kept in a table and read by LoadParameters(), so it must be inserted, then
    // loaded, and both before the chart opens.
    if (c.sameChecking) {
        exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('OutInPHICSameChecking', '1', '1')");
        Parameters().LoadParameters();
    }
    frmFinal &chart = openChart(c.hospNum, c.idNum);
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), QString::fromUtf8(c.label)) << c.name;
}

// An admission goes by its membership text: 520102 has none, so it shows NON-PHIC although its
// master row says 1. A visit goes by the master row, 1 giving WITH-PHIC and 0 or NULL giving
// NON-PHIC; without a row, a membership such as PHIC-DEPENDENT still gives WITH-PHIC. With same
// checking on, a visit follows the membership text as an admission does, so master 1 with a blank
// membership gives NON-PHIC.
INSTANTIATE_TEST_SUITE_P(
    Chart, PhicLabel,
    ::testing::Values(
        PhicCase{"admission_member", "520001", "520101", false, QVariant(), false, " PHIC-MEMBER"},
        PhicCase{"admission_without_membership", "520002", "520102", true, "1", false, " NON-PHIC"},
        PhicCase{"visit_master_1", "520002", "520201B", true, "1", false, " WITH-PHIC"},
        PhicCase{"visit_master_0", "520002", "520201B", true, "0", false, " NON-PHIC"},
        PhicCase{"visit_master_null", "520002", "520201B", true, QVariant(), false, " NON-PHIC"},
        PhicCase{"visit_without_master_keeps_membership", "520003", "520202B", false, QVariant(), false, " WITH-PHIC"},
        PhicCase{"visit_same_checking_uses_membership", "520002", "520201B", true, "1", true, " NON-PHIC"},
        PhicCase{"visit_same_checking_member", "520003", "520202B", true, "0", true, " PHIC-DEPENDENT"}),
    [](const ::testing::TestParamInfo<PhicCase> &info) { return std::string(info.param.name); });

TEST_F(ChartShellTest, AnOutPatientChartShowsTheVisit)
{
    frmFinal &chart = openChart("520002", "520201B");
    EXPECT_EQ(chart.txtRoom->text(), "ER/OPD");
    EXPECT_EQ(chart.txtDoctor1->text(), "MENDOZA, LOURDES AQUINO");
    // The visit's one doctor is repeated in the other two boxes, while CurrentDoctors() below
    // keeps the second and third places blank.
    EXPECT_EQ(chart.txtDoctor2->text(), chart.txtDoctor1->text());
    EXPECT_EQ(chart.txtDoctor3->text(), chart.txtDoctor1->text());
    EXPECT_EQ(chart.txtDateAdmitted->text().size(), 10);   // date only
    EXPECT_EQ(chart.txtPxAccount->text(), "PERSONAL");   // the visit's own account
    EXPECT_EQ(CurrentDoctors(), (QStringList{"D1", "", ""}));
    EXPECT_EQ(patient().StationName, "ER/OP Department");
    EXPECT_EQ(patient().RoomID, "OPD");
    EXPECT_EQ(patient().RoomClass, "A");
    EXPECT_FALSE(chart.cmdNextPatient[4]->isEnabled());   // no room transfer for a visit
    // The chart opened for an out-patient: no diet change, no clearance.
    EXPECT_FALSE(chart.cmdNextPatient[3]->isEnabled());
    EXPECT_FALSE(chart.cmdNextPatient[6]->isEnabled());
    // isHidden() tells whether the button itself was hidden. isVisible() would not do here, as it
    // is also false for a child of a window that is not on screen.
    EXPECT_TRUE(chart.cmdNextPatient[6]->isHidden());
}

// A tab, a set of rights that falls short of it, and the message the user should get.
struct TabRightCase {
    int tab;
    // The rights that are granted, as a list between bars. It leaves out the one that the tab
    // needs.
    const char *missingRights;
    const char *refusal;
};

class TabRights : public ChartShellTest, public ::testing::WithParamInterface<TabRightCase> {};

TEST_P(TabRights, AMissingRightRefusesAndFallsBackToTabZero)
{
    const TabRightCase &c = GetParam();
    // Replaces the nurse's rights before the chart opens, so the tab is judged by this list alone.
    grantRights("N001", c.missingRights);
    // Counting pages take the three guarded slots, so that the loads can be read back at the end.
    chartExtensions().setPage(ChartSlot::ResultXray, [](ChartContext &f) { return new CountingPage(f, ChartSlot::ResultXray); });
    chartExtensions().setPage(ChartSlot::Profile, [](ChartContext &f) { return new CountingPage(f, ChartSlot::Profile); });
    chartExtensions().setPage(ChartSlot::ScheduleOperation,
                              [](ChartContext &f) { return new CountingPage(f, ChartSlot::ScheduleOperation); });
    frmFinal &chart = openChart("520001", "520101");
    // Drops whatever was shown while opening, so the last prompt can only come from the tab
    // change.
    prompts->clear();
    chart.setMainTab(c.tab);
    EXPECT_EQ(prompts->last(), QString::fromUtf8(c.refusal));
    EXPECT_EQ(prompts->shown.last().title, "Notification");
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 0);
    // Asking for a page may build it, but building does not call loadPage(), so the count stays at
    // 0 unless the refused tab loaded something.
    for (ChartSlot slot : {ChartSlot::ResultXray, ChartSlot::Profile, ChartSlot::ScheduleOperation})
        EXPECT_EQ(chart.pageAs<CountingPage>(slot)->loads, 0);   // nothing loaded
}

// Tab 2 needs right 10, tab 5 needs 11 and tab 7 needs 12. Each case grants the other two, which
// shows that neither of them stands in for the one left out.
INSTANTIATE_TEST_SUITE_P(Chart, TabRights,
                         ::testing::Values(TabRightCase{2, "|11|12|", "Sorry, you don't have access right to View Results!"},
                                           TabRightCase{5, "|10|12|", "Sorry, you don't have access right to Update Patient Profile!"},
                                           TabRightCase{7, "|10|11|", "Sorry, you don't have access right to Schedule Operation!"}));

TEST_F(ChartShellTest, TabsRunTheirPagesLoadersAsTheReloadFlagsSay)
{
    // The slot is captured by value because the factory runs later, when the chart builds the page
    // and the loop variable is gone.
    for (ChartSlot slot : {ChartSlot::ResultXray, ChartSlot::VitalSigns, ChartSlot::ClinicalSummary,
                           ChartSlot::ScheduleOperation, ChartSlot::SendRequests})
        chartExtensions().setPage(slot, [slot](ChartContext &f) { return new CountingPage(f, slot); });
    CountingPage::order().clear();
    frmFinal &chart = openChart("520001", "520101");
    // Fetches a page by slot. The first call for a slot that has no page yet also builds it, which
    // the checks below rely on.
    auto page = [&](ChartSlot slot) { return chart.pageAs<CountingPage>(slot); };
    // The send-requests page hears of the patient last.
    ASSERT_FALSE(CountingPage::order().empty());
    EXPECT_EQ(CountingPage::order().back(), ChartSlot::SendRequests);
    // A page built after the load (the first time it is asked for) is
    // initialised and hears of the patient as it is built.
    EXPECT_EQ(page(ChartSlot::VitalSigns)->initialized, 1);
    EXPECT_TRUE(page(ChartSlot::VitalSigns)->parentWidget() != nullptr);
    EXPECT_EQ(CountingPage::order().back(), ChartSlot::VitalSigns);

    // Two rounds over the tabs tell the two kinds of page apart. Tabs 2 and 6 load while their
    // reload flag is set, so the second round adds nothing; tabs 3 and 7 have no such flag and
    // load on both visits.
    for (int i = 0; i < 2; ++i) {
        chart.setMainTab(2);
        chart.setMainTab(6);
        chart.setMainTab(3);
        chart.setMainTab(7);
        chart.setMainTab(0);
    }
    EXPECT_EQ(page(ChartSlot::ResultXray)->loads, 1);        // once per opening
    EXPECT_EQ(page(ChartSlot::ClinicalSummary)->loads, 1);   // once per opening
    EXPECT_EQ(page(ChartSlot::VitalSigns)->loads, 2);        // every time
    EXPECT_EQ(page(ChartSlot::ScheduleOperation)->loads, 2);
    // Loading a page clears its flag, and this is what keeps the second visit from loading it
    // again.
    EXPECT_FALSE(patient().Reload.Xray);
    EXPECT_FALSE(patient().Reload.ClinicalSummary);
    EXPECT_TRUE(session().AllowReportPrint);   // the results tab: right 16
}

// On a small screen the chart opens inside the MDI area whole: a page
// taller or wider than the room scrolls in its tab, and the buttons take a
// second line rather than cutting their captions.
TEST_F(ChartShellTest, ChartFitsASmallMdiAreaWithItsButtonsWhole)
{
    // At 1200 by 700 the page is wider than the whole area of 1024, so it can only fit by
    // scrolling inside its tab.
    chartExtensions().setPage(ChartSlot::Profile, [](ChartContext &f) {
        auto *page = new CountingPage(f, ChartSlot::Profile);
        page->setMinimumSize(1200, 700);
        return page;
    });
    discharge::registerDischargeActions(chartExtensions());   // "Send Clearance" shown too
    // Must exist before the chart is made, because the window registry places new windows in the
    // area it knows at that time.
    Area mdi(1024, 700);
    QMdiArea *area = mdi.area;

    // Fills the patient context by hand, since this test opens the chart through the registry, as
    // the program does, and not through openChart().
    patient().HospNum = "520001";
    patient().IDNum = "520101";
    patient().PatientType = "I";
    frmFinal &chart = ui::window<frmFinal>();
    chart.setPatient("520001", "520101");
    ui::showModeless(&chart);
    // The chart fills itself after it is shown, so sizes and captions are only read once the load
    // is done.
    waitForChart(chart);
    chart.setMainTab(5);
    QApplication::processEvents();

    // Inside an MDI area the chart's parent is its subwindow, whose geometry is in the coordinates
    // of the area's viewport. The check therefore covers the frame as well as the chart.
    auto *frame = chart.parentWidget();
    EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        if (chart.cmdNextPatient[i]->isHidden())
            continue;   // the cytology button is never shown
        // A button narrower than its size hint would cut its caption; one outside the chart's
        // rectangle would be out of reach.
        EXPECT_GE(chart.cmdNextPatient[i]->width(), chart.cmdNextPatient[i]->sizeHint().width());
        EXPECT_TRUE(chart.rect().contains(chart.cmdNextPatient[i]->geometry()));
    }
    EXPECT_TRUE(chart.rect().contains(chart.cmdExit->geometry()));

    // Unloaded here because the chart sits in the area, which is destroyed with mdi when the test
    // ends.
    ui::unload<frmFinal>();
}

// F10 asks the ICD component to check the codes; the chart shows nothing of
// its answer.
TEST_F(ChartShellTest, F10AsksTheICDComponentToValidate)
{
    // Answers false, a failed check, so that a chart which reported the result would have
    // something to show. Only the calls are counted.
    struct CountingICD : ICDCodeSearch {
        bool ValidateICDCode() override
        {
            ++calls;
            return false;
        }
        int calls = 0;
    } icd;
    // The session holds a plain pointer to an object on this test's stack, so it has to be set
    // back to null before the test returns.
    session().ICDSearch = &icd;
    registerICDCheck(chartExtensions());
    frmFinal &chart = openChart("520001", "520101");
    // Kept to show that the key leaves the name box as it was.
    const QString patient = chart.txtPatient->text();
    prompts->clear();
    QTest::keyClick(chart.txtPatient, Qt::Key_F10);
    EXPECT_EQ(icd.calls, 1);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(chart.txtPatient->text(), patient);
    session().ICDSearch = nullptr;
    QTest::keyClick(chart.txtPatient, Qt::Key_F10);   // no component: nothing happens
    EXPECT_EQ(icd.calls, 1);
}

TEST_F(ChartShellTest, StatementOfAccountNeedsRightNineteen)
{
    // Holds right 17 but not 19, so printing rights do not open the statement.
    grantRights("N001", "|10|17|");
    frmFinal &chart = openChart("520001", "520101");
    prompts->clear();
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(prompts->texts(), QStringList{"Sorry, you don't have access right to View Statement Of Account!"});
    EXPECT_EQ(prompts->shown.last().title, "Notification");
}

TEST_F(ChartShellTest, StatementOfAccountPreviewsTheLedgerWithoutPrintingWithoutRightSeventeen)
{
    // Right 19 opens the statement. Right 17 is left out, so the preview must come without
    // printing.
    grantRights("N001", "|10|19|");
    exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')");
    // Two charges under different departments, 350 and 5,000, so that the total of 5,350.00
    // checked below differs from both amounts.
    exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
         "Quantity, Amount) VALUES ('520101', '520001', 'LB', 'LB01', 'COMPLETE BLOOD COUNT', 'DR000101', ?, 1, 350), "
         "('520101', '520001', 'MD', 'D1', 'MENDOZA, LOURDES - PROFESSIONAL FEE', 'DR000102', ?, 1, 5000)",
         {now, now});
    // The statement's PreparedBy is taken from this name, so it is set before the key is pressed.
    user->EmployeeName = "SANTOS, MARIA CRUZ";
    frmFinal &chart = openChart("520001", "520101");
    // Set to true first, so that finding it false afterwards proves that opening the statement
    // wrote it.
    session().AllowReportPrint = true;
    prompts->clear();
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();

    report::frmReportViewer *viewer = lastReportViewer();
    // A fatal check, since the lines below go through the pointer.
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Statement Of Accounts");
    EXPECT_FALSE(session().AllowReportPrint);
    EXPECT_FALSE(viewer->CRViewer1->printEnabled());
    auto report = viewer->CRViewer1->report();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->parameterValue("IDNum").toString(), "520101");
    EXPECT_EQ(report->parameterValue("Guarantor").toString(), "PERSONAL");
    EXPECT_EQ(report->parameterValue("DischargeDate").toString(), "");   // not discharged
    EXPECT_EQ(report->parameterValue("DischargeTime").toString(), "");
    EXPECT_EQ(report->parameterValue("Reserved1").toString(), "");
    EXPECT_EQ(report->parameterValue("PreparedBy").toString(), "SANTOS, MARIA CRUZ");
    EXPECT_EQ(report->parameterValue("AttendingDoctor").toString(), "MENDOZA, LOURDES AQUINO");
    // The subreports have parameters of their own, so the admission number has to reach both of
    // them besides the main report.
    EXPECT_EQ(report->subreportParameterValue("HospitalBill", "IDNum").toString(), "520101");
    EXPECT_EQ(report->subreportParameterValue("MedicalFee", "IDNum").toString(), "520101");
    const QString text = report->toText();
    EXPECT_TRUE(text.contains("DELA ROSA, MARICEL BAUTISTA"));
    EXPECT_TRUE(text.contains("LB - LABORATORY"));
    EXPECT_TRUE(text.contains("COMPLETE BLOOD COUNT"));
    EXPECT_TRUE(text.contains("5,000.00"));
    EXPECT_TRUE(text.contains("5,350.00"));
}

// The statement's amounts in the one number format and every department's
// heading named: by the catalogue, else by what its lines all are, else
// by its code alone, never a code with a dash and nothing after it.
TEST_F(ChartShellTest, TheStatementOfAccountNamesEveryDepartmentAndWritesAmountsAlike)
{
    grantRights("N001", "|10|19|");
    exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')");
    // Lines for each way of naming a department. LB is in the catalogue; RM and CP are not, but
    // their lines carry one description; XX has two that differ, FIRST THING and OTHER THING, so
    // its code has to stand alone.
    exec("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, "
         "Quantity, Amount) VALUES ('520101', '520001', 'LB', 'LB01', 'COMPLETE BLOOD COUNT', 'DR000101', ?, 1, 350), "
         "('520101', '520001', 'RM', 'RB01', 'ROOM AND BOARD', 'RB000101', ?, 1, 3000), "
         "('520101', '520001', 'CP', 'CDF01', 'PAYMENT FROM FUND', 'CDF00001', ?, 1, -1500), "
         "('520101', '520001', 'XX', 'X1', 'FIRST THING', 'X0001', ?, 1, 10), "
         "('520101', '520001', 'XX', 'X2', 'OTHER THING', 'X0002', ?, 1, 20)",
         {now, now, now, now, now});
    frmFinal &chart = openChart("520001", "520101");
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    report::frmReportViewer *viewer = lastReportViewer();
    ASSERT_TRUE(viewer && viewer->CRViewer1->report());
    const QString text = viewer->CRViewer1->report()->toText();
    // Split so that a heading is compared with a whole line. Searching the text for XX would also
    // accept "XX - ".
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const char *heading : {"LB - LABORATORY", "RM - ROOM AND BOARD", "CP - PAYMENT FROM FUND", "XX"})
        EXPECT_TRUE(lines.contains(QLatin1String(heading))) << heading << "\n" << text.toStdString();
    for (const QString &line : lines)
        EXPECT_FALSE(line.trimmed().endsWith(QLatin1Char('-'))) << "a heading without its name: " << line.toStdString();
    // The room rate, a plain charge and a negative payment should be written alike: -1500 becomes
    // -1,500.00, with its sign, comma and two decimals.
    EXPECT_TRUE(text.contains("Room Rate: 1,500.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("3,000.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("-1,500.00")) << text.toStdString();
    viewer->close();
}

TEST_F(ChartShellTest, FunctionKeysReachTheirActions)
{
    int pharmacy = 0;
    // The chart looks up extension keys in this map, so a counter placed here shows whether F6
    // reached it.
    chartExtensions().keys[Qt::Key_F6] = [&](ChartContext &) { ++pharmacy; };
    frmFinal &chart = openChart("520001", "520101");
    QTest::keyClick(chart.txtPatient, Qt::Key_F6);
    // F8 must not run the action registered for F6; the count stays at 1.
    QTest::keyClick(chart.txtPatient, Qt::Key_F8);
    EXPECT_EQ(pharmacy, 1);
    // F5 loads the patient again.
    exec("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'DR-02' WHERE IDNum = '520101'");
    QTest::keyClick(chart.txtPatient, Qt::Key_F5);
    // F5 only starts the timer and the load follows later, so the room box is read after waiting.
    EXPECT_TRUE(chart.Timer1->isActive());
    waitForChart(chart);
    EXPECT_EQ(chart.txtRoom->text(), "DR-02");
    // The name box only shows her: keys typed there change nothing.
    const QString name = chart.txtPatient->text();
    QTest::keyClicks(chart.txtPatient, "o'neil");
    EXPECT_EQ(chart.txtPatient->text(), name);
}

// The first call finds the same room and stays silent. The second finds the room changed in the
// table behind the open chart, so the method must read the stored room again and not trust what
// the chart loaded.
TEST_F(ChartShellTest, CheckPatientRoomTellsOfATransfer)
{
    frmFinal &chart = openChart("520001", "520101");
    prompts->clear();
    chart.CheckPatientRoom();
    EXPECT_FALSE(chart.RoomChanged);
    EXPECT_TRUE(prompts->shown.isEmpty());

    exec("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'OB-01' WHERE IDNum = '520101'");
    chart.CheckPatientRoom();
    EXPECT_TRUE(chart.RoomChanged);
    EXPECT_EQ(prompts->last(), "Patient is transfered to room OB-01  -OB");
    // An OK box alone: no icon, and no title of its own (the program's).
    EXPECT_EQ(prompts->shown.last().buttons, prompts::Buttons::Ok);
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::None);
    EXPECT_TRUE(prompts->shown.last().title.isEmpty()) << prompts->shown.last().title.toStdString();
}

// The header works on the chart's own visit, whatever the list's context holds
// by now (the nurse may have moved on to another row, or a row whose stay was
// gone has emptied the context).
struct OwnVisitCase {
    const char *name;
    // Stored as clientname in the hospital information. Together with the rate type it decides the
    // room class.
    const char *site;
    const char *rateType;
    const char *roomClass;
};

class OwnVisit : public ChartShellTest, public ::testing::WithParamInterface<OwnVisitCase> {};

TEST_P(OwnVisit, RoomClassAndGuarantorComeFromTheChartsVisit)
{
    const OwnVisitCase &c = GetParam();
    exec("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname) VALUES ('GENERAL HOSPITAL', ?)", {c.site});
    // This visit is charged to an account other than the patient's own, so the guarantor shown
    // must be the company and not PERSONAL.
    addVisit("520203B", "520003", 1, c.rateType, "C1");   // charged to a company
    frmFinal &chart = openChart("520003", "520203B");
    EXPECT_EQ(patient().RoomClass, c.roomClass) << c.name;
    EXPECT_EQ(chart.txtPxAccount->text(), "MEDICARE HEALTH PLANS INC.");

    // The list moves on to another visit of another rate; F5 reloads this one.
    patient().IDNum = c.rateType == QString("H") ? "520201B" : "520204B";
    // Used when the chart's own rate is P. When it is H, the context points to 520201B instead,
    // which has rate P. Either way the context holds a visit of the other rate, and a reload that
    // used it could give another room class. The row must be there before F5.
    addVisit("520204B", "520002", 1, "H", "520002");
    // Planted in the shared context, so a header that took its guarantor from there would show
    // PERSONAL after the reload.
    patient().Guarantor = "PERSONAL";
    QTest::keyClick(chart.txtPatient, Qt::Key_F5);
    waitForChart(chart);
    EXPECT_EQ(patient().RoomClass, c.roomClass) << c.name;
    EXPECT_EQ(chart.txtPxAccount->text(), "MEDICARE HEALTH PLANS INC.");
}

// Class H needs both the HOJIX site and rate H. Changing either one, as the second and third cases
// do, gives class A.
INSTANTIATE_TEST_SUITE_P(Chart, OwnVisit,
                         ::testing::Values(OwnVisitCase{"hmo_at_hojix", "HOJIX", "H", "H"},
                                           OwnVisitCase{"personal_rate_at_hojix", "HOJIX", "P", "A"},
                                           OwnVisitCase{"hmo_elsewhere", "OTHERS", "H", "A"}),
                         [](const ::testing::TestParamInfo<OwnVisitCase> &info) { return std::string(info.param.name); });

TEST_F(ChartShellTest, TheHeaderFillsTheDoctorsAndEnablesRequestsForAnAdmission)
{
    exec("UPDATE PATIENT_DATA..tbPatient SET AttendingDr2 = 'D2', AdmittingDr = 'D1' WHERE IDNum = '520101'");
    // The registry hands out one chart window, so this is the same window that openChart() fills
    // below and the reference stays good.
    frmFinal &chart = ui::window<frmFinal>();
    // Left disabled by another patient's cash-basis approvals.
    chart.cmdNextPatient[1]->setEnabled(false);
    chart.cmdNextPatient[2]->setEnabled(false);
    openChart("520001", "520101");
    // Attending 1, attending 2, admitting: the prompts propose the first.
    EXPECT_EQ(CurrentDoctors(), (QStringList{"D1", "D2", "D1"}));
    // The patient context must carry the same three names in the same order as the prompts use.
    EXPECT_EQ(patient().Doctors, CurrentDoctors());
    EXPECT_TRUE(chart.cmdNextPatient[1]->isEnabled());
    EXPECT_TRUE(chart.cmdNextPatient[2]->isEnabled());
}

TEST_F(ChartShellTest, DaysConfinedCountToTodaysServerDate)
{
    // A date read yesterday is not today.
    session().ServerDate = now.addDays(-1);
    // Counted from the refreshed date, this admission is 0 days old. The stale date set above lies
    // one day earlier, so the chart has to renew it before counting.
    addAdmission("520103", "520003", "DR-01", 0);
    openChart("520003", "520103");
    EXPECT_EQ(patient().DaysConfined, 0);
    EXPECT_EQ(session().ServerDate.date(), conn().serverDate().date());
}

TEST_F(ChartShellTest, StatementOfAccountPrintsTheRoomRateOfTheChartsPatient)
{
    grantRights("N001", "|10|17|19|");
    frmFinal &chart = openChart("520001", "520101");   // DR-01 at 1500
    // The list's context moves on to a mother in DR-02 at 2500.
    patient().RoomRateText = "2500";
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    report::frmReportViewer *viewer = lastReportViewer();
    ASSERT_NE(viewer, nullptr);
    auto report = viewer->CRViewer1->report();
    ASSERT_TRUE(report);
    // The parameter carries the rate as plain text, 1500. The comma and decimals are added when
    // the report is written out.
    EXPECT_EQ(report->parameterValue("RoomRate").toString(), "1500");
}

TEST_F(ChartShellTest, ALinkToTheTabAlreadyShownLoadsItForTheNewPatient)
{
    chartExtensions().setPage(ChartSlot::ClinicalSummary,
                              [](ChartContext &f) { return new CountingPage(f, ChartSlot::ClinicalSummary); });
    // Opens the chart directly on tab 6, which loads the summary once and clears its flag.
    frmFinal &chart = openChart("520001", "520101", 6);
    ASSERT_EQ(chart.tabSSTab1->currentIndex(), 6);
    EXPECT_EQ(chart.pageAs<CountingPage>(ChartSlot::ClinicalSummary)->loads, 1);

    // Another mother through the "Clinical Summary" link: the list marks the
    // summary to load again and sets the tab the chart already shows.
    patient().Reload.ClinicalSummary = true;
    // The patient is set before the tab, as the list does. Choosing the current tab again does not
    // make a QTabWidget signal a change, so the chart must act on the reload flag itself.
    chart.setPatient("520002", "520102");
    chart.setMainTab(6);
    waitForChart(chart);
    // Exactly 2, one load for each patient: the tab request and the chart's own load must not both
    // load the page.
    EXPECT_EQ(chart.pageAs<CountingPage>(ChartSlot::ClinicalSummary)->loads, 2);
    EXPECT_FALSE(patient().Reload.ClinicalSummary);
}

// The chart's buttons follow the list's category as the chart loads.
struct ButtonsCase {
    const char *name;
    bool inPatients;
    bool disableDcrOrder;
    bool dietEnabled;
    bool clearanceEnabled;
    bool clearanceShown;
};

class ButtonsByCategory : public ChartShellTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(ButtonsByCategory, DietAndClearance)
{
    const ButtonsCase &c = GetParam();
    // As with other settings, the row takes effect once it is loaded, and this has to come before
    // the chart is opened.
    if (c.disableDcrOrder) {
        exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRDisableDcrOrder', '1', '1')");
        Parameters().LoadParameters();
    }
    discharge::registerDischargeActions(chartExtensions());
    frmSearch &list = openList();
    // The handler is called directly because setChecked() does not emit clicked(), so checking the
    // button alone would not switch the list's category.
    if (!c.inPatients) {
        list.optPatientType[1]->setChecked(true);
        list.optPatientType_Click(1);
    }
    frmFinal &chart = c.inPatients ? openChart("520001", "520101") : openChart("520002", "520201B");
    EXPECT_EQ(chart.openedForInPatient(), c.inPatients) << c.name;
    EXPECT_EQ(chart.cmdNextPatient[3]->isEnabled(), c.dietEnabled) << c.name;
    EXPECT_EQ(chart.cmdNextPatient[6]->isEnabled(), c.clearanceEnabled) << c.name;
    // Shown and enabled are checked apart, since a hidden button could still be enabled and answer
    // to code.
    EXPECT_EQ(!chart.cmdNextPatient[6]->isHidden(), c.clearanceShown) << c.name;
}

// The setting touches the clearance button alone: an in-patient keeps the diet button with it on.
// An out-patient has neither button, whatever the setting.
INSTANTIATE_TEST_SUITE_P(Chart, ButtonsByCategory,
                         ::testing::Values(ButtonsCase{"in_patient", true, false, true, true, true},
                                           ButtonsCase{"in_patient_without_discharge_orders", true, true, true, false, false},
                                           ButtonsCase{"out_patient", false, false, false, false, false}),
                         [](const ::testing::TestParamInfo<ButtonsCase> &info) { return std::string(info.param.name); });

// What another subsystem's action button, key or page gets of the chart is
// the chart as a ChartContext: the header as it stands (the sixteen boxes in
// the order other windows copy them), the request lists, the progress meter
// and the other pages; it may write the header's diet and its own buttons.
TEST_F(ChartShellTest, ExtensionsGetTheChartAsTheirContext)
{
    // Keeps the address the action was given, so it can be compared with the chart and used after
    // the action has returned.
    ChartContext *seen = nullptr;
    QList<std::pair<QString, QString>> copied;
    // The boxes are copied before the diet is written, so the copy must still hold the diet as it
    // was. This shows that the header is read at the moment of the call.
    chartExtensions().actions[5] = [&](ChartContext &c) {
        seen = &c;
        copied = c.header().copiedBoxes();
        c.showDiet(QStringLiteral("NPO"));
        c.setActionEnabled(1, false);
    };
    chartExtensions().setPage(ChartSlot::SendRequests,
                              [](ChartContext &c) { return new CountingPage(c, ChartSlot::SendRequests); });
    QAbstractButton *checked = nullptr;
    chartExtensions().precautionsCheck = [&](ChartContext &, QAbstractButton &button) { checked = &button; };
    int beforeExit = 0;
    // Adds 1 only when the hook gets the same context as the action did, so one number checks both
    // the call and its argument.
    chartExtensions().beforeExit = [&](ChartContext &c) { beforeExit += &c == seen; };

    frmFinal &chart = openChart("520001", "520101");
    chart.cmdNextPatient_Click(5);
    // The cast turns the chart into its ChartContext base before the addresses are compared.
    ASSERT_EQ(seen, static_cast<ChartContext *>(&chart));
    ASSERT_EQ(copied.size(), 16);
    // These are also the object names of the line edits, so the loop can find each box and compare
    // its text with the copied value.
    const QStringList order = {"txtPatient", "txtDoctor1", "txtDoctor2", "txtDoctor3", "txtId", "txtPno",
                               "txtDateAdmitted", "txtDateDischarged", "txtDob", "txtRoom", "txtAge", "txtSex",
                               "txtBloodType", "txtStatus", "txtAdiet", "txtDiagnosis"};
    for (int i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].first, order[i]);
        // The diet was written after the header was read (this mother had none).
        const QString shown = order[i] == "txtAdiet" ? QString() : chart.findChild<QLineEdit *>(order[i])->text();
        EXPECT_EQ(copied[i].second, shown) << order[i].toStdString();
    }
    EXPECT_EQ(copied[4].second, "520101");
    EXPECT_EQ(chart.txtAdiet->text(), "NPO");
    EXPECT_FALSE(chart.cmdNextPatient[1]->isEnabled());
    // List 1 belongs to the request status page and list 3 to the chart itself, so requestList()
    // has to look in both places.
    EXPECT_EQ(seen->requestList(1), chart.requestStatus()->mshflexProcessed[1]);
    ASSERT_NE(seen->requestList(3), nullptr);
    EXPECT_EQ(seen->requestList(3), chart.mshflexProcessed[3]);
    EXPECT_EQ(seen->progressMeter(), chart.ProgressBarMeter);
    EXPECT_EQ(seen->page(ChartSlot::RequestStatus), chart.requestStatus());
    EXPECT_TRUE(seen->inPatientChart());

    chart.show();
    EXPECT_GE(chart.pageAs<CountingPage>(ChartSlot::SendRequests)->activations, 1) << "the page hears of the activation";
    chart.cmdPrecautions_Click();
    EXPECT_EQ(checked, chart.cmdPrecautions);
    // The closing question is answered No, and the hook must still have run once.
    prompts->answers = {prompts::Answer::No};
    chart.cmdExit_Click();
    EXPECT_EQ(beforeExit, 1);
}

// closeChart(): the chart goes without "Do you want to close the current
// window?"; typed entries are still asked about, and kept on No.
struct CloseChartCase {
    // The name becomes part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char *name;
    bool unsaved;
    prompts::Answer answer;
    // Both what closeChart() returns and whether the window is gone from the screen.
    bool closed;
    int questions;
};

class CloseChart : public ChartShellTest, public ::testing::WithParamInterface<CloseChartCase> {};

TEST_P(CloseChart, WithoutTheChartsQuestion)
{
    const CloseChartCase &c = GetParam();
    chartExtensions().setPage(ChartSlot::NurseNotes,
                              [](ChartContext &ctx) { return new CountingPage(ctx, ChartSlot::NurseNotes); });
    frmFinal &chart = openChart("520001", "520101");
    chart.show();
    // Set after opening, as if the nurse had typed into the page since then.
    chart.pageAs<CountingPage>(ChartSlot::NurseNotes)->unsaved = c.unsaved;
    prompts->answers = {c.answer};
    EXPECT_EQ(chart.closeChart(), c.closed) << c.name;
    // Counts every prompt, so an extra question of another wording would fail too.
    EXPECT_EQ(prompts->texts().size(), c.questions) << c.name;
    EXPECT_FALSE(prompts->texts().contains(QStringLiteral("Do you want to close the current window?")));
    EXPECT_EQ(chart.isVisible(), !c.closed) << c.name;
}

// The first case has No waiting as its answer, so the chart would stay open if it asked anything.
// With typed entries, Yes drops them and closes, while No keeps both the entries and the chart.
INSTANTIATE_TEST_SUITE_P(Chart, CloseChart,
                         ::testing::Values(CloseChartCase{"nothing_typed", false, prompts::Answer::No, true, 0},
                                           CloseChartCase{"typed_and_dropped", true, prompts::Answer::Yes, true, 1},
                                           CloseChartCase{"typed_and_kept", true, prompts::Answer::No, false, 1}),
                         [](const ::testing::TestParamInfo<CloseChartCase> &info) { return std::string(info.param.name); });

// The chart's tab strips and captions are measured with shortcuts (the tabs
// once while they are added, the captions once a session): a chart shows them
// where Qt's own measuring of the same tabs and texts puts them.
TEST_F(ChartShellTest, TabStripsAndCaptionsAreWhereQtsOwnMeasuringPutsThem)
{
    frmFinal &chart = openChartOnTab("520001", "520101", 0);
    for (QTabWidget *tabs : {chart.tabSSTab1, chart.tabSSTab2}) {
        SCOPED_TRACE(tabs->objectName().toStdString());
        QTabBar *shown = tabs->tabBar();
        // A fresh bar that measures itself by Qt's normal way, given what its layout depends on:
        // font, document mode, texts, hidden tabs, current tab and size.
        QTabBar plain;
        plain.setFont(shown->font());
        plain.setDocumentMode(shown->documentMode());
        for (int i = 0; i < shown->count(); ++i) {
            plain.addTab(shown->tabText(i));
            // A hidden tab takes no room, so leaving it visible here would shift the tabs after
            // it.
            plain.setTabVisible(i, shown->isTabVisible(i));
        }
        plain.setCurrentIndex(shown->currentIndex());
        // The places of the tabs depend on the width of the bar, so the size is copied before the
        // rectangles are compared.
        plain.resize(shown->size());
        EXPECT_EQ(shown->sizeHint(), plain.sizeHint());
        EXPECT_EQ(shown->minimumSizeHint(), plain.minimumSizeHint());
        for (int i = 0; i < shown->count(); ++i)
            EXPECT_EQ(shown->tabRect(i), plain.tabRect(i)) << "tab " << i;
    }
    const QList<QLabel *> captions = chart.findChildren<QLabel *>();
    // Guards against a search that finds too few labels, which would let the loop below pass
    // without checking much.
    ASSERT_GE(captions.size(), 19);
    for (QLabel *caption : captions) {
        SCOPED_TRACE(caption->text().toStdString());
        QLabel plain(caption->text());
        plain.setFont(caption->font());
        EXPECT_EQ(caption->sizeHint(), plain.sizeHint());
        EXPECT_EQ(caption->minimumSizeHint(), plain.minimumSizeHint());
    }
    chart.close();
}

// The page in front is placed before it is first shown: laid out once, at the
// size its tab gives it, and shown with the chart; the other tabs show theirs.
TEST_F(ChartShellTest, ThePageInFrontIsLaidOutOnceAtItsPlace)
{
    // Watches the page from outside and returns false, so the resize still reaches the page and
    // the count does not disturb the layout.
    struct ResizeCount : QObject {
        int resizes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            resizes += event->type() == QEvent::Resize;
            return false;
        }
    } count;
    // The filter is installed as the page is built, before the chart places it, so the first
    // resize is counted too. The counter is captured by reference and outlives the page, which is
    // unloaded at the end.
    chartExtensions().setPage(ChartSlot::SendRequests, [&count](ChartContext &f) {
        auto *page = new CountingPage(f, ChartSlot::SendRequests);
        page->installEventFilter(&count);
        return page;
    });
    chartExtensions().setPage(ChartSlot::NurseNotes, [](ChartContext &f) { return new CountingPage(f, ChartSlot::NurseNotes); });
    Area mdi(1200, 800);

    frmFinal &chart = ui::window<frmFinal>();
    chart.setPatient("520001", "520101");
    ui::showModeless(&chart);
    waitForChart(chart);
    QApplication::processEvents();

    ChartPage *front = chart.page(ChartSlot::SendRequests);
    EXPECT_TRUE(front->isVisible());
    // One resize means the page got its final size straight away. A second would mean that it was
    // first laid out at some passing size.
    EXPECT_EQ(count.resizes, 1);
    // A scroll area puts its widget inside a viewport, so the scroll area is two parents up from
    // the page.
    auto *scroll = qobject_cast<QScrollArea *>(front->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(front->size(), scroll->viewport()->size());
    EXPECT_EQ(scroll->parentWidget()->size(), chart.tabSSTab1->currentWidget()->size());
    // The nurse notes page was not in front, so this also shows that a page placed later becomes
    // visible on its tab and hides the former one.
    chart.setMainTab(4);
    EXPECT_TRUE(chart.page(ChartSlot::NurseNotes)->isVisible());
    EXPECT_FALSE(front->isVisible());
    chart.setMainTab(0);
    EXPECT_TRUE(front->isVisible());

    // Removes the chart before the area and the counter it refers to are destroyed.
    ui::unload<frmFinal>();
}
