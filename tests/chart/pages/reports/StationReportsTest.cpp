// The chart's station-report list: what it offers, and what a double-click on
// each report type opens.

#include "support/HistoryReads.h"
#include "support/ReportCommandTest.h"
#include "support/chart/ChartFixtures.h"

#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/pages/reports/StationReportsPage.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QRegularExpression>

using namespace testsupport;

namespace {

// Says whether a report type asks for a period before it opens. For Period the test queues a modal
// answer beforehand and checks the dialog's caption; for None it requires that no dialog caption
// was recorded at all.
enum class Dialog { None, Period };

// One row of the table that drives the test of all report types: what the double-click may ask on
// its way, and what must reach the report.
struct TypeCase {
    const char *type;
    Dialog dialog;
    // When this is null for a Period type, the test expects "ENTER Report Date"; type 3 is the row
    // that relies on it.
    const char *caption;     // nullptr: the dialog's own
    const char *path;
    // Expected report values, in the order they are passed. It is a function because the period's
    // dates, passed as month-first text, are known only while the test runs; types without a
    // period ignore both arguments.
    std::function<QVariantList(const QString &from, const QString &to)> values;
    const char *title;
    bool tree;
    QStringList prints;
    QStringList omits;
};

class StationReports : public ReportCommandTest {
protected:
    // Builds a chart whose extensions hold this one page. The registration has to come before
    // frmFinal is constructed and asked for the page, otherwise pageAs has nothing to return and
    // the assertion stops the test.
    void SetUp() override
    {
        ReportCommandTest::SetUp();
        chartExtensions() = ChartExtensions{};
        registerStationReportsPage(chartExtensions());
        chart = std::make_unique<frmFinal>();
        page = chart->pageAs<StationReportsPage>(ChartSlot::StationReports);
        ASSERT_NE(page, nullptr);
        // Fills the report list from its table. Tests that change tbNurse_ReportList call this
        // again, because the grid shows the rows as they were at the last call.
        page->Form_Initialize();
        // The trailing blank matters: the values expected of type 0 hold "800002" without it, so
        // the number has to be trimmed on the way to the report.
        patient().HospNum = QStringLiteral("800002 ");
        patient().IDNum = QStringLiteral("800102");
        // The chart's own patient: the reports of her chart are hers.
        chart->setPatient(QStringLiteral("800002 "), QStringLiteral("800102"));
        // Tabs stay disabled until a patient is loaded, so the tests start only after the chart
        // has settled.
        waitForChart(*chart);
    }
    void TearDown() override
    {
        // The chart goes first, while the extensions it was built with and the base fixture still
        // exist. The page pointer must not be used after this.
        chart.reset();
        chartExtensions() = ChartExtensions{};
        ReportCommandTest::TearDown();
    }

    // Double-clicks the row of the report type.
    void open(const QString &type)
    {
        // Finds the row by the type code in hidden column 1. Row 0 is the heading and -1 means not
        // found, so only a result above 0 is a report. The assertion leaves this helper only: the
        // calling test is marked failed but carries on with its next line.
        ui::FlexGrid *grid = page->mshflexReports;
        const int row = grid->findRow(1, type, Qt::CaseSensitive);
        ASSERT_GT(row, 0) << "no row of type " << str(type);
        grid->setRow(row);
        // The handler takes no argument and works on the grid's current row, which is why the row
        // is set just before.
        page->mshflexReports_DblClick();
    }

    std::unique_ptr<frmFinal> chart;
    // Borrowed from the chart, which SetUp creates anew for each test; never delete it here.
    StationReportsPage *page = nullptr;
};

// Formats the session's server date rather than the workstation's clock, since the census reports
// are expected to carry the server's day. With "MM/dd/yyyy", 5 March starts "03/05/".
QString day(const char *format) { return session().ServerDate.date().toString(QLatin1String(format)); }

// One row for each of the 14 active report types; the numbers have gaps, with no 11, 12 or 15. A
// new active type needs a row here and a higher row count in the list test.
std::vector<TypeCase> typeCases()
{
    // These three patients tell the reports apart. Tabanas is in house at DR, Ybanez is in house
    // in room MICU-01, and Magbanua is on the day's discharge list. So the station census prints
    // the first two and omits Magbanua, while the discharge list does the reverse with Magbanua
    // and Tabanas.
    const QString tabanas = QStringLiteral("TABANAS, EVANGELINE CORTES");
    const QString magbanua = QStringLiteral("MAGBANUA, ROSARIO LLANES");
    const QString ybanez = QStringLiteral("YBANEZ, CONSUELO RIVERA");
    // Wraps a fixed list as a function that ignores the dates. The list is captured by value, so
    // it outlives this call. It is fixed when the table is built; rows that depend on settings or
    // the server date use their own lambda, which reads them when the case runs.
    auto none = [](QVariantList values) { return [values](const QString &, const QString &) { return values; }; };
    return {
        {"0", Dialog::None, nullptr, "\\Reports\\Diet_List.Rpt",
         [](const QString &, const QString &) {
             return QVariantList{QStringLiteral("800002"), settings().HospitalAddress, QStringLiteral("DR"),
                                 QStringLiteral("Delivery Room - Diet List")};
         },
         "Diet List", false, {"Delivery Room - Diet List", "> | DR-04 | 800102 | " + tabanas, "LOW SALT, LOW FAT DIET", "SOFT DIET"},
         {ybanez, magbanua}},
        {"1", Dialog::None, nullptr, "\\Reports\\CensusByStation_KWZ.rpt",
         [](const QString &, const QString &) { return QVariantList{day("MM/dd/yyyy")}; }, "Census Report by Station", false,
         {"DELIVERY ROOM", "MEDICAL ICU", tabanas, ybanez}, {magbanua}},
        {"2", Dialog::None, nullptr, "\\Reports\\NurseDischargeReport.rpt",
         [](const QString &, const QString &) {
             return QVariantList{QStringLiteral("Delivery Room"), settings().HospitalName, settings().HospitalAddress};
         },
         "Discharged List", false, {magbanua, "QUINTO, LEAH AMPER", "FALSE LABOR", "IN-PATIENTS", "OUT-PATIENTS"}, {tabanas}},
        {"3", Dialog::Period, nullptr, "\\Reports\\List_Of_Proccess_Request_AllPatient.rpt",
         [](const QString &f, const QString &t) {
             // The period comes first, then both the code and the name of the station. The income
             // reports also begin with the period but take only the code.
             return QVariantList{f, t, QStringLiteral("DR"), QStringLiteral("Delivery Room")};
         },
         "List of Request and Orders", true, {"DR - Delivery Room", "CREATININE", tabanas}, {ybanez}},
        {"4", Dialog::None, nullptr, "\\Reports\\Posted Medicines.RPT", none({true, QStringLiteral("800102")}), "", false,
         {"MAGNESIUM SULFATE 4 G/100 ML PREMIX", "HYDRALAZINE 20 MG/ML AMPULE", "1,040.00"}, {"FOLEY", "IV CANNULA"}},
        {"5", Dialog::None, nullptr, "\\Reports\\Posted Supplies.RPT", none({true, QStringLiteral("800102")}), "", false,
         {"FOLEY CATHETER FR 16", "IV CANNULA G20"}, {"HYDRALAZINE"}},
        {"6", Dialog::None, nullptr, "\\Reports\\List_Of_Proccess_Request_New.rpt",
         none({QStringLiteral("800102"), QStringLiteral("DR")}), "List of Processed Request", false,
         {"COMPLETE BLOOD COUNT", "CREATININE", "L001"}, {"URINALYSIS", "OBSTETRIC ULTRASOUND"}},
        {"7", Dialog::None, nullptr, "\\Reports\\PatientDischargeNoticeStatus.RPT", none({QStringLiteral("DR")}),
         "Patient Discharge Notice Status", false, {"VILLAREAL, JOCELYN MERCADO", "Station: DR"}, {ybanez, magbanua}},
        {"8", Dialog::Period, "Enter Report Date for Income Report", "\\Reports\\Nurse_Station_Income_Detailed.RPT",
         [](const QString &f, const QString &t) { return QVariantList{f, t, QStringLiteral("DR"), true}; },
         "Income Report (Detailed)", false, {"PULSE OXIMETER MONITOR", "Total Income"}, {"MECHANICAL VENTILATOR"}},
        {"9", Dialog::Period, "Enter Report Date for Income Report", "\\Reports\\Nurse_Station_Income_Summary.RPT",
         [](const QString &f, const QString &t) { return QVariantList{f, t, QStringLiteral("DR"), true}; },
         "Income Report (Summary)", false, {"DELIVERY ROOM", "Total Income"}, {}},
        {"10", Dialog::None, nullptr, "\\Reports\\LevelOfCare.RPT", none({QStringLiteral("DR")}), "Level Of Care", false,
         {"LEVEL 3 - HIGH DEPENDENCY", tabanas, "LEVEL 2 - MODERATE"}, {ybanez}},
        {"13", Dialog::None, nullptr, "\\Reports\\CensusAllPatient_KWZ.rpt",
         [](const QString &, const QString &) { return QVariantList{day("MM/dd/yyyy"), QString("")}; },
         "Census Report (All Station)", false, {tabanas, ybanez, "MEDICAL ICU"}, {magbanua}},
        {"14", Dialog::Period, "Enter Report Date for Room Transfer", "\\Reports\\DailySummaryOfRoomTransfer.rpt",
         [](const QString &f, const QString &t) { return QVariantList{f, t, 2}; }, "Room Transfer (By Date)", false,
         {"PRIVATE ROOM REQUESTED AFTER OPERATION", "DR-01 (DR)", tabanas}, {}},
        {"16", Dialog::None, nullptr, "\\Reports\\DoctorPxList.rpt",
         [](const QString &, const QString &) { return QVariantList{day("MM/dd/yyyy"), QString("")}; },
         "Patient List (Group by doctor)", true, {"DR. ABELLA, RAMON", tabanas, "DR. ESPINOSA, MIGUEL"}, {magbanua}},
    };
}

} // namespace

TEST_F(StationReports, TheListOffersTheActiveReportsByName)
{
    ui::FlexGrid *grid = page->mshflexReports;
    // (The chart keeps its tabs disabled until a patient is loaded: test the list's own state.)
    EXPECT_FALSE(grid->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->Rows(), 15);   // 14 active reports and the heading row
    // Rows stand in order of name, not of type: "Census Report (All Station)" comes ahead of
    // "Census Report by Station", so type 13 is in row 1 and type 0 is not.
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("Census Report (All Station)"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("13"));
    EXPECT_EQ(grid->findRow(3, QStringLiteral("Nursing Care Plan")), -1);
    // Hidden from the user, but still needed: the type in this column identifies the report of a
    // row.
    EXPECT_TRUE(grid->ColHidden(1));
    // At 1440 twips to the inch this is 3 1/3 inches, or 320 pixels at 96 dots per inch.
    EXPECT_EQ(grid->ColWidthTwips(3), 4800);

    // No active report: an empty, disabled list.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET RecordStatus = 0"));
    page->Form_Initialize();
    EXPECT_TRUE(grid->testAttribute(Qt::WA_ForceDisabled));
    // An empty list keeps one blank row below the heading, so the count is 2 and not 1, and the
    // type in that row is empty.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
}

// Runs all types on the same chart, one after the other, so whatever a round leaves behind has to
// be cleared or set again before the next.
TEST_F(StationReports, EachTypeOpensItsReportWithItsValuesInOrder)
{
    const QDate from = today.addDays(-7);
    for (const TypeCase &c : typeCases()) {
        SCOPED_TRACE(c.type);
        // Without clearing, the calls, captions and prompts of the previous type would be counted
        // for this one.
        reports->calls.clear();
        captions.clear();
        prompts->clear();
        // Starts each round at another station. If "DR" were left from the round before, the check
        // after the double-click would pass even when the handler had set nothing.
        session().DepartmentCode = QStringLiteral("MIC");
        if (c.dialog == Dialog::Period)
            answerModals({period(from, today)});

        open(QLatin1String(c.type));

        EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
        EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
        if (c.dialog == Dialog::Period)
            EXPECT_EQ(captions, QStringList{c.caption ? QLatin1String(c.caption) : QStringLiteral("ENTER Report Date")});
        else
            EXPECT_TRUE(captions.isEmpty());
        // The expected dates are formatted from the same two days that answered the dialog, so a
        // swapped or reformatted period shows up as a difference in the values.
        expectOneReport({QLatin1String(c.path), c.values(mmddyyyy(from), mmddyyyy(today)), c.tree, QLatin1String(c.title),
                         c.prints, c.omits});
    }
}

// The censuses read each station's patients from its rooms: a room taken
// off every station keeps its patient in the house, under a heading of no
// station, as the rest of the hospital's.
TEST_F(StationReports, TheCensusesKeepThePatientOfARoomOfNoStation)
{
    // MICU-01 is the room of Ybanez, who stays in house; only the link from room to station is
    // cut.
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET StationID = NULL WHERE RoomID = 'MICU-01'"));
    for (const char *type : {"1", "13"}) {
        SCOPED_TRACE(type);
        open(QLatin1String(type));
        const QString text = previewText();
        // A heading is the station's code and name joined by " - ", as in "DR - Delivery Room".
        // With both empty only " - " remains, and the patient's line must follow directly below
        // it.
        EXPECT_TRUE(text.contains(QStringLiteral("\n - \nMICU-01 | 800103 | YBANEZ, CONSUELO RIVERA"))) << str(text);
        EXPECT_TRUE(text.contains(QStringLiteral("TABANAS, EVANGELINE CORTES"))) << str(text);
        EXPECT_FALSE(text.contains(QStringLiteral("MIC - MEDICAL ICU"))) << str(text);
    }
}

TEST_F(StationReports, TheCensusAndDischargePreparationsRunWithTheirDateForms)
{
    open(QStringLiteral("1"));
    // The census row is keyed by station and by the day at midnight, so the date is bound with
    // time 0:00. A result that is not valid means that opening the report wrote no such row.
    const QVariant recorded = scalar(QStringLiteral(
        "SELECT InHouse FROM PATIENT_DATA..tbAdmCensusByStation WHERE StationID = 'DR' AND CensusDate = ?"),
        {QDateTime(today, QTime(0, 0))});
    ASSERT_TRUE(recorded.isValid()) << "the census of the day was not recorded";
    EXPECT_GT(recorded.toInt(), 0);

    open(QStringLiteral("2"));
    // The prepared rows belong to the workstation that asked, by host name. The two expected here
    // match the two patients the discharge list prints, Magbanua and Quinto.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDischargeList WHERE HostName = HOST_NAME() AND StationID = 'DR'")), 2);
    // A second preparation replaces the workstation's rows.
    open(QStringLiteral("2"));
    // Counts over all stations this time. Had the second run added to the first, there would be 4
    // rows.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDischargeList WHERE HostName = HOST_NAME()")), 2);
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
}

// The discharge list of the day finds the station's visits discharged that
// day by their station and discharge date, not among every visit the
// station ever had.
TEST_F(StationReports, TheDischargeListReadsTheDaysDischargedVisitsByIndex)
{
    // Has to exist before the report is opened, as it is asked afterwards about the statements
    // that ran in between.
    HistoryReads reads(conn());
    open(QStringLiteral("2"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
    const QStringList steps = reads.plansOf(QStringLiteral("FROM PATIENT_DATA..tbOutPatient o"));
    // Matches a step of SQLite's query plan. The index must be narrowed by station and by both
    // ends of the date range; a search by station alone would end in "(StationID=?)" and not
    // match. The "o" is the table's alias in the query, so renaming it there means changing it
    // here too.
    EXPECT_FALSE(steps.filter(QRegularExpression(QStringLiteral("^SEARCH o USING .*\\(StationID=\\? AND DcrDate>\\? AND DcrDate<\\?\\)"))).isEmpty())
        << str(steps.join(QLatin1Char('\n')));
}

// The census preparation records, for the station's rooms, the stays in the
// house at the end of the day and those admitted and discharged on it.
TEST_F(StationReports, TheCensusPreparationCountsTheDaysAdmissionsDischargesAndStaysInTheHouse)
{
    // Opens the census again so that its preparation runs, then reads the day's row. Without a row
    // it returns an empty list, which the size checks catch before any element is read.
    auto recorded = [this]() -> QList<int> {
        open(QStringLiteral("1"));
        db::Recordset rs = conn().query(QStringLiteral("SELECT InHouse, Admitted, Discharged FROM PATIENT_DATA..tbAdmCensusByStation "
                                                       "WHERE StationID = 'DR' AND CensusDate = ?"),
                                        {QDateTime(today, QTime(0, 0))});
        if (rs.eof())
            return {};
        return {int(rs.number("InHouse")), int(rs.number("Admitted")), int(rs.number("Discharged"))};
    };
    // Taken first so that only differences are compared, whatever the fixture already holds: 3 in
    // house before must become 5 after. This also requires the second opening to bring the day's
    // existing row up to date.
    const QList<int> before = recorded();
    ASSERT_EQ(before.size(), 3);

    addStaysAroundTheCensusDay();

    const QList<int> after = recorded();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0] - before[0], 2) << "in the house at the end of the day";
    EXPECT_EQ(after[1] - before[1], 2) << "admitted";
    EXPECT_EQ(after[2] - before[2], 2) << "discharged";
}

// The same header number, " 800102", reaches two reports differently: type 4 passes it with its
// blank, type 6 passes "800102" trimmed.
TEST_F(StationReports, PostedItemsPassTheHeaderNumberAsItStandsAndHideAmountsWhenTheHospitalDoes)
{
    // The list wrote the number with a blank before it.
    chart->setPatient(QStringLiteral("800002 "), QStringLiteral(" 800102"));
    waitForChart(*chart);
    // Set before the double-click; it turns the first value of type 4 from true, as in the table
    // of types, to false.
    settings().IsShowAmount = false;
    open(QStringLiteral("4"));
    open(QStringLiteral("6"));
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].values, (QVariantList{false, QStringLiteral(" 800102")}));
    EXPECT_EQ(reports->calls[1].values, (QVariantList{QStringLiteral("800102"), QStringLiteral("DR")}));
    // The medicines preview (the earlier one) lists quantities without amounts.
    bool found = false;
    // Both previews are still open as top-level windows, so the medicines one is picked by its
    // report's title. The null checks come first because other windows are not viewers and a
    // viewer may hold no report.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *viewer = qobject_cast<report::frmReportViewer *>(w);
        if (!viewer || !viewer->CRViewer1->report() || viewer->CRViewer1->report()->title() != QStringLiteral("POSTED MEDICINES"))
            continue;
        found = true;
        const QString medicines = viewer->CRViewer1->report()->toText();
        EXPECT_TRUE(medicines.contains(QStringLiteral("MAGNESIUM SULFATE"))) << str(medicines);
        // This is the amount that type 4 does print when amounts are shown.
        EXPECT_FALSE(medicines.contains(QStringLiteral("1,040.00"))) << str(medicines);
    }
    // Without this, a loop that met no medicines preview would pass having checked nothing.
    EXPECT_TRUE(found);
}

TEST_F(StationReports, IncomeReportsAreRefusedWithoutTheirRightsBeforeAnyDialog)
{
    // The station becomes "DR" again before the right is asked.
    expectRefusals({{"8", "|1|3|21|", "Sorry you don't have access right to view Detailed Income Report!"},
                    {"9", "|1|3|18|", "Sorry you don't have access right to view Summary Income Report!"}},
                   [this](const QString &type) {
                       // Set before each refusal, since the first one leaves "DR" behind and would
                       // satisfy the check for the second.
                       session().DepartmentCode = QStringLiteral("MIC");
                       open(type);
                       EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
                   });
}

TEST_F(StationReports, RefusedDialogsAndUnknownTypesOpenNothingButTheStationIsDRAgain)
{
    session().DepartmentCode = QStringLiteral("MIC");
    session().DepartmentName = QStringLiteral("MICU Department");
    // The four types that ask for a period. Closing the dialog must end the command quietly, with
    // neither a report nor a message.
    for (const char *type : {"3", "8", "9", "14"}) {
        SCOPED_TRACE(type);
        answerModals({closePeriod()});
        open(QLatin1String(type));
    }
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // The type is stored with blanks around it, and the exact search in open finds it only as " 12
    // ", so the grid must keep the text as stored.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) "
                                  "VALUES (' 12 ', 'Nursing Kardex', 1)"));
    page->Form_Initialize();
    // Needed again because the loop above has left the station at "DR".
    session().DepartmentCode = QStringLiteral("MIC");
    open(QStringLiteral(" 12 "));
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
    EXPECT_EQ(session().DepartmentName, QStringLiteral("MICU Department"));   // the name is not set back
}

TEST_F(StationReports, TheRoomTransferReportPassesItsDatesMonthFirstAndTheNumberTwo)
{
    // The period starts two days back so that yesterday's transfer, looked for below, falls inside
    // it.
    answerModals({period(today.addDays(-2), today)});
    open(QStringLiteral("14"));
    ASSERT_EQ(reports->calls.size(), 1u);
    ASSERT_EQ(reports->calls[0].values.size(), 3);
    EXPECT_EQ(reports->calls[0].values[0], QVariant(mmddyyyy(today.addDays(-2))));
    // Compared by type because QVariant equality converts between number types: an int 2 would
    // equal a short 2, and the table of types could not tell them apart.
    EXPECT_EQ(reports->calls[0].values[2].typeId(), QMetaType::Short);
    const QString text = previewText();
    // Grouped by the day of the transfer.
    EXPECT_TRUE(text.contains(mmddyyyy(today.addDays(-1)) + QLatin1Char('\n'))) << str(text);
}

// The processed requests are the patient's at this station: the station's
// code as the hospital compares texts (case and trailing blanks aside),
// never another station's that only begins or ends like it.
TEST_F(StationReports, TheProcessedRequestListKeepsThisStationsRequestsOnly)
{
    struct Request {
        const char *number;
        const char *station;
        const char *description;
        bool listed;
    };
    // "dr " must count as DR. The others guard against loose matching: DRX begins with the code,
    // ADR ends with it, and D is only its beginning.
    const std::vector<Request> requests = {
        {"R870001", "DR", "PROCESSED AT DR", true},
        {"R870002", "dr ", "PROCESSED AT DR TYPED SMALL", true},
        {"R870003", "DRX", "PROCESSED AT DRX", false},
        {"R870004", "D", "PROCESSED AT D", false},
        {"R870005", "ADR", "PROCESSED AT ADR", false},
    };
    // The rows differ only in number, description and station, so nothing but the station can
    // decide which are listed.
    for (const Request &r : requests)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, "
                                      "ItemID, Description, Quantity, RequestDate, StationID, RecordStatus, ProcessBy, ProcessDate) "
                                      "VALUES (?, '800002', '800102', 'LB', 'L870', ?, 1, ?, ?, 'X', 'LAB1', ?)"),
                       {QLatin1String(r.number), QLatin1String(r.description), QDateTime(today, QTime(7, 0)),
                        QLatin1String(r.station), QDateTime(today, QTime(8, 0))});
    open(QStringLiteral("6"));
    const QString text = previewText();
    for (const Request &r : requests) {
        SCOPED_TRACE(r.description);
        // The " |" that follows the description in the preview marks its end. Without it,
        // "PROCESSED AT D" would be found inside "PROCESSED AT DR" and the request of station D
        // would seem to be listed.
        EXPECT_EQ(text.contains(QLatin1String(r.description) + QStringLiteral(" |")), r.listed) << str(text);
    }
}

// The in-house lists (diet, level of care, census, patients by doctor) read
// the stays not yet discharged, the lists of a period (requests, room
// transfers) that period's rows: none reads every stay, request or transfer
// the hospital ever recorded.
TEST_F(StationReports, TheInHouseAndPeriodListsReadTheirRowsByIndex)
{
    HistoryReads reads(conn());
    for (const char *type : {"0", "3", "10", "13", "14", "16"}) {
        SCOPED_TRACE(type);
        // Of these six types only 3 and 14 ask for a period, so only they get an answer queued.
        if (QLatin1String(type) == QLatin1String("3") || QLatin1String(type) == QLatin1String("14"))
            answerModals({period(today.addDays(-7), today)});
        open(QLatin1String(type));
    }
    // Proves that every type really ran; otherwise an empty list of full reads would say nothing.
    ASSERT_EQ(reports->calls.size(), 6u);
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
    const QStringList fullReads = reads.fullReads();
    EXPECT_TRUE(fullReads.isEmpty()) << str(fullReads.join(QLatin1Char('\n')));
}
