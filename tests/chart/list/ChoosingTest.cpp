/*
 * Drives the patient list (frmSearch) over seeded rows and checks what choosing a row does to the
 * patient context, the main window's menus and the chart window (frmFinal). A test finds a row by
 * its admission or visit number with rowOf(), chooses it with choose(), and may then send a double
 * click or a link click to open the chart. The handlers under test write to shared state:
 * patient(), the registered main window and the recorded prompts. The chart loads its patient
 * after it opens, so waitForChart() has to run before the loaded header fields are read.
 */
#include "support/chart/ChartFixtures.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The three patients differ in their account: 510001 has its own hospital number, 510002 has C1
// and 510003 has none. The first two have admissions and the third only a visit, so one fixture
// serves both the in-patient and the out-patient tests.
class ChoosingTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        addPatient("510001", "DELA ROSA", "MARICEL", "BAUTISTA", "510001");
        addPatient("510002", "VILLAREAL", "JOCELYN", "MERCADO", "C1");
        addPatient("510003", "CABRERA", "ROWENA", "DIMAGIBA");
        // The 26 is the age of the stay in hours, and the chart test works out the days confined
        // from the same figure.
        addAdmission("510101", "510001", "DR-01", 26, QVariant(), QVariant(), QVariant(), "PHIC-MEMBER");   // blank account
        addAdmission("510102", "510002", "DR-02", 30, "C1");
        addVisit("510201B", "510003", 2);
        // DT02 ties this stay to the diet row inserted next, which is how the chart comes to show
        // SOFT DIET. Admission 510102 gets no such row, and its diet stays blank.
        setCashBasis("510101", 0, QVariant(), "DT02");
        exec("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('DT02', 'SOFT DIET')");
        exec("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, ADMImpression) "
             "VALUES ('510101', 'G1P0 PU 39 WEEKS IN LABOR', 'LABOR PAINS', 'IN ACTIVE LABOR')");

        // A main window carrying the patient menus, as the program's has.
        main = std::make_unique<QMainWindow>();
        inquiry = main->menuBar()->addMenu("&Inquiry");
        inquiry->setObjectName("mnuInquiry");
        // Every action starts disabled, so one found enabled later was enabled by the list. The
        // menu and its first action share the object name mnuInquiry, which is harmless because
        // menuEnabled() searches for a QAction and not a QMenu.
        for (const char *name : {"mnuInquiry", "mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"}) {
            QAction *action = inquiry->addAction(name);
            action->setObjectName(name);
            action->setEnabled(false);
        }
        ui::WindowRegistry::instance().setMainWindow(main.get());
    }

    void TearDown() override
    {
        // The base fixture is torn down while the main window still exists, and the registry lets
        // go of its raw pointer before the window is destroyed. Another order would leave a
        // dangling pointer within reach.
        PatientChartTest::TearDown();
        ui::WindowRegistry::instance().setMainWindow(nullptr);
        main.reset();
    }

    // The name must be one of those given in SetUp, since the result of the lookup is used without
    // a null check.
    bool menuEnabled(const char *name) { return main->findChild<QAction *>(name)->isEnabled(); }

    std::unique_ptr<QMainWindow> main;
    // Owned by the menu bar of main, so it is not valid after main.reset().
    QMenu *inquiry = nullptr;
};

TEST_F(ChoosingTest, AnInPatientFillsThePatientContextAndTheMenus)
{
    frmSearch &list = openList();
    ASSERT_TRUE(choose(list, rowOf(list, "510101")));
    const PatientContext &p = patient();
    EXPECT_EQ(p.HospNum, "510001");
    EXPECT_EQ(p.IDNum, "510101");
    EXPECT_EQ(p.PatientType, "I");
    EXPECT_EQ(p.PatientName, "DELA ROSA, MARICEL BAUTISTA");
    EXPECT_EQ(p.RoomClass, "A");
    EXPECT_EQ(p.RoomID, "DR-01");
    EXPECT_DOUBLE_EQ(p.RoomRate, 1500);
    EXPECT_FALSE(p.AdmissionDate.isEmpty());
    EXPECT_TRUE(p.DischargeDate.isEmpty());
    // A blank account is the patient's own.
    EXPECT_EQ(p.AccountNum, "510001");
    // The guarantor follows from the account: the patient's own hospital number gives PERSONAL,
    // while C1, chosen below, gives the name of the company.
    EXPECT_EQ(p.Guarantor, "PERSONAL");
    for (const char *menu : {"mnuInquiry", "mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"})
        EXPECT_TRUE(menuEnabled(menu)) << menu;
    for (QLabel *link : list.lblProcedures)
        EXPECT_TRUE(link->isEnabled());

    ASSERT_TRUE(choose(list, rowOf(list, "510102")));
    EXPECT_EQ(patient().AccountNum, "C1");
    EXPECT_EQ(patient().Guarantor, "MEDICARE HEALTH PLANS INC.");

    // Closing the list disables the patient menus; Inquiry stays.
    list.close();
    // Lets work queued by close() finish before the menus are read.
    QApplication::processEvents();
    EXPECT_TRUE(menuEnabled("mnuInquiry"));
    for (const char *menu : {"mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"})
        EXPECT_FALSE(menuEnabled(menu)) << menu;
}

TEST_F(ChoosingTest, AnOutPatientVisit)
{
    frmSearch &list = openList();
    list.optPatientType[1]->setChecked(true);
    // setChecked() does not emit clicked(), so the click handler is called by hand with the same
    // index.
    list.optPatientType_Click(1);
    ASSERT_TRUE(choose(list, rowOf(list, "510201B")));
    const PatientContext &p = patient();
    EXPECT_EQ(p.IDNum, "510201B");
    EXPECT_EQ(p.PatientType, "O");
    EXPECT_EQ(p.RoomClass, "A");
    EXPECT_EQ(p.RoomID, "OPD");
    EXPECT_TRUE(p.RoomRateText.isEmpty());
    EXPECT_EQ(p.Guarantor, "PERSONAL");
    EXPECT_EQ(p.PatientName, "CABRERA, ROWENA DIMAGIBA");
}

TEST_F(ChoosingTest, AStayThatIsGoneClearsThePatientAndOpensNothing)
{
    frmSearch &list = openList();
    // Puts another patient in the context first, so the checks for empty fields below prove that
    // something was cleared.
    ASSERT_TRUE(choose(list, rowOf(list, "510102")));
    // Another workstation removes the admission after the list was filled.
    exec("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = '510101'");
    // The grid was filled before the delete and still shows 510101, so the row can be selected
    // although its record is gone.
    list.mshflexList->setRow(rowOf(list, "510101"));
    list.mshflexList_KeyDown(Qt::Key_Return, Qt::NoModifier);

    EXPECT_EQ(prompts->last(), "No records found.");
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown.last().title, "Notification");
    EXPECT_FALSE(patient().chosen());
    EXPECT_TRUE(patient().PatientType.isEmpty());
    EXPECT_TRUE(patient().PatientName.isEmpty());   // not the previous patient's
    EXPECT_TRUE(patient().Guarantor.isEmpty());
    EXPECT_FALSE(menuEnabled("mnuInfo"));
    EXPECT_FALSE(ui::isLoaded<frmFinal>());
    // With no patient chosen, a double click must not open a chart either.
    list.mshflexList_DblClick();
    EXPECT_FALSE(ui::isLoaded<frmFinal>());
}

TEST_F(ChoosingTest, DoubleClickOpensTheChartWithTheMothersHeader)
{
    frmSearch &list = openList();
    list.show();
    const int row = rowOf(list, "510101");
    ASSERT_TRUE(choose(list, row));
    // Clears all the reload flags, so those found set below were set by the double click.
    patient().Reload.setAll(false);
    list.mshflexList_DblClick();
    // Asserted before ui::window() is called, because that call can create the window itself and
    // would hide a failure to open.
    ASSERT_TRUE(ui::isLoaded<frmFinal>());
    frmFinal &chart = ui::window<frmFinal>();
    EXPECT_TRUE(patient().Reload.Xray);
    EXPECT_TRUE(patient().Reload.Neurology);
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 0);
    EXPECT_FALSE(chart.tabSSTab1->isEnabled());   // until the patient is loaded
    waitForChart(chart);

    EXPECT_TRUE(chart.tabSSTab1->isEnabled());
    EXPECT_EQ(chart.txtId->text(), "510101");
    EXPECT_EQ(chart.txtPno->text(), "510001");
    EXPECT_EQ(chart.txtPatient->text(), "DELA ROSA, MARICEL BAUTISTA");
    EXPECT_EQ(chart.txtRoom->text(), "DR-01");
    EXPECT_EQ(chart.txtAdiet->text(), "SOFT DIET");
    EXPECT_EQ(chart.txtDiagnosis->text(), "G1P0 PU 39 WEEKS IN LABOR");
    EXPECT_EQ(chart.txtImpression->text(), "IN ACTIVE LABOR");
    EXPECT_EQ(chart.txtDoctor1->text(), "TAN, RICARDO LIM");        // admitting
    EXPECT_EQ(chart.txtDoctor2->text(), "MENDOZA, LOURDES AQUINO"); // attending
    EXPECT_EQ(chart.txtDateDischarged->text(), "");
    // The admission time moves with the clock, so only the length is compared: 22 characters,
    // which a single-digit hour without its leading zero would miss.
    EXPECT_EQ(chart.txtDateAdmitted->text().size(), QString("12/11/2026 08:15:00 AM").size());
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), " PHIC-MEMBER");
    EXPECT_EQ(chart.txtSex->text(), "F");
    EXPECT_EQ(chart.txtStatus->text(), "MARRIED");
    EXPECT_EQ(chart.txtBloodType->text(), "O+");
    EXPECT_EQ(patient().StationName, "DELIVERY ROOM");
    // Attending 1, attending 2 (none), admitting.
    EXPECT_EQ(patient().Doctors, (QStringList{"D1", "", "D2"}));
    // Calendar dates are counted, not blocks of 24 hours. With now at 10:00 on the 10th, 26 hours
    // back is 08:00 on the 9th and gives 1; at 01:00 on the 10th it is 23:00 on the 8th and gives
    // 2.
    EXPECT_EQ(patient().DaysConfined, int(now.addSecs(-26 * 3600).date().daysTo(now.date())));
    EXPECT_EQ(patient().SlipHeaderText, "PHIC-MEMBER");
    EXPECT_EQ(patient().SlipAccountText, "NEW ADMISSION");
}

TEST_F(ChoosingTest, ChoosingAnotherMotherWhileTheChartIsOpenReloadsItsHeader)
{
    frmSearch &list = openList();
    ASSERT_TRUE(choose(list, rowOf(list, "510101")));
    list.mshflexList_DblClick();
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    ASSERT_EQ(chart.txtPatient->text(), "DELA ROSA, MARICEL BAUTISTA");

    // The chart stays open during this choice, so the second double click has to reuse the window
    // that still holds the first patient.
    ASSERT_TRUE(choose(list, rowOf(list, "510102")));
    list.mshflexList_DblClick();
    // Until the new load the header holds nobody, never the first mother.
    EXPECT_EQ(chart.txtId->text(), "510102");
    EXPECT_TRUE(chart.txtPatient->text().isEmpty());
    EXPECT_FALSE(chart.tabSSTab1->isEnabled());
    waitForChart(chart);
    EXPECT_EQ(chart.txtPatient->text(), "VILLAREAL, JOCELYN MERCADO");
    EXPECT_EQ(chart.txtRoom->text(), "DR-02");
    EXPECT_EQ(chart.txtAdiet->text(), "");   // no diet row for her
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), " NON-PHIC");
}

TEST_F(ChoosingTest, TheResultsLinkWithoutRightTenFallsBackToSendRequests)
{
    // The rights are numbers between bars, and 10 is left out here.
    grantRights("N001", "|1|2|11|12|");
    frmSearch &list = openList();
    ASSERT_TRUE(choose(list, rowOf(list, "510101")));
    list.lblProcedures_Click(1);
    frmFinal &chart = ui::window<frmFinal>();
    EXPECT_EQ(prompts->last(), "Sorry, you don't have access right to View Results!");
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 0);
    EXPECT_FALSE(patient().Reload.Neurology);   // the links leave Neurology alone

    // Link 2 is not refused under the same rights and moves the open chart to tab 6.
    list.lblProcedures_Click(2);
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 6);
}

TEST_F(ChoosingTest, AVisitChosenWhileAnInPatientChartIsOpenGetsAnOutPatientChart)
{
    frmSearch &list = openList();
    ASSERT_TRUE(choose(list, rowOf(list, "510101")));
    list.mshflexList_DblClick();
    frmFinal *inPatientChart = &ui::window<frmFinal>();
    waitForChart(*inPatientChart);
    ASSERT_TRUE(inPatientChart->openedForInPatient());
    // Asserted while the in-patient chart is open, so that finding the button disabled for the
    // visit shows a real difference.
    ASSERT_TRUE(inPatientChart->cmdNextPatient[3]->isEnabled());

    list.optPatientType[1]->setChecked(true);
    list.optPatientType_Click(1);
    ASSERT_TRUE(choose(list, rowOf(list, "510201B")));
    list.mshflexList_DblClick();
    // The window is looked up again instead of going through inPatientChart, which may no longer
    // point to the loaded chart.
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    EXPECT_FALSE(chart.openedForInPatient());
    EXPECT_EQ(chart.txtId->text(), "510201B");
    // The header shows ER/OPD, while the patient context holds OPD as the room of a visit.
    EXPECT_EQ(chart.txtRoom->text(), "ER/OPD");
    // No diet change and no clearance for a visit.
    EXPECT_FALSE(chart.cmdNextPatient[3]->isEnabled());
    EXPECT_FALSE(chart.cmdNextPatient[6]->isEnabled());
    EXPECT_TRUE(chart.cmdNextPatient[6]->isHidden());
}

TEST_F(ChoosingTest, TheRightButtonShowsTheInquiryMenuBeforeAnyChoice)
{
    frmSearch &list = openList();
    list.mshflexList_MouseDown(Qt::RightButton, QPoint(40, 40));
    // The handler returns with the menu still open, so the test can look at it and must hide it
    // before trying the left button.
    EXPECT_TRUE(inquiry->isVisible());
    inquiry->hide();
    list.mshflexList_MouseDown(Qt::LeftButton, QPoint(40, 40));
    EXPECT_FALSE(inquiry->isVisible());
}
