// A chart's work belongs to the patient the chart was opened for: the
// patient list beside it may change its category or its chosen row, and
// two charts of two patients may be open at once, without one patient's
// prices, patient type, ledger or gates reaching another's work.

#include "support/Components.h"
#include "support/Dialogs.h"
#include "support/StatementCount.h"
#include "support/chart/ChartFixtures.h"

#include "assessments/frmCashAssessment.h"
#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "orders/OpenCashAssessment.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/charging/ChargeEntryGrid.h"
#include "ward_requests/WardRequestGates.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

const QString CashBasisForXray = QStringLiteral("The patient's account has been placed under cash basis ");

// The demo hospital with the chart built as the program builds it (orders,
// charges, assessments, ward requests), every validation passing as N001.
// 400104 is an admission in DR-04, room class B; 400201B an out-patient
// visit; 400102 an admission already billed.
class ChartPatientTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        chartExtensions() = ChartExtensions{};
        orders::registerSendRequestsPage(chartExtensions());
        orders::registerCashAssessmentCommand(chartExtensions());
        assessments::registerCashAssessmentWindow();
        registerPostCharges(chartExtensions());
        wardrequests::registerWardRequests(chartExtensions());
        validations->always(QStringLiteral("N001"));
        reports->toEngine = false;
    }
    void TearDown() override
    {
        charts.clear();
        ui::unload<frmCharge>();
        ui::unload<frmCashAssessment>();
        ui::unload<frmFinal>();
        ui::unload<frmSearch>();
        orders::cashAssessmentOpener() = {};
        chartExtensions() = ChartExtensions{};
        DemoStationTest::TearDown();
    }

    void exec(const QString &sql) { conn().execute(sql); }
    frmSearch &list() { return ui::window<frmSearch>(); }
    // Chooses a row of the list as a click does.
    void choose(const QString &idNum)
    {
        const int row = list().mshflexList->findRow(frmSearch::ColIDNum, idNum);
        ASSERT_GT(row, 0) << idNum.toStdString();
        list().mshflexList->setRow(row);
        ASSERT_TRUE(list().mshflexList_Click());
    }
    void showCategory(int option)
    {
        list().optPatientType[std::size_t(option)]->click();
    }
    // The list's chart, opened on a row with Enter.
    frmFinal &openFromList(const QString &idNum)
    {
        const int row = list().mshflexList->findRow(frmSearch::ColIDNum, idNum);
        EXPECT_GT(row, 0) << idNum.toStdString();
        list().mshflexList->setRow(row);
        list().mshflexList_KeyDown(Qt::Key_Return, {});
        frmFinal &chart = ui::window<frmFinal>();
        waitForChart(chart);
        return chart;
    }
    // A second chart beside the list's own, loaded for the row chosen now.
    frmFinal &openAnotherChart(const QString &idNum)
    {
        choose(idNum);
        auto &chart = *charts.emplace_back(std::make_unique<frmFinal>());
        chart.setPatient(patient().HospNum, patient().IDNum);
        waitForChart(chart);
        return chart;
    }

    static orders::SendRequestsPage &sendPage(frmFinal &chart)
    {
        return *chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
    }
    // Ticks an exam of the chart's X-ray list, the remarks dialog answered.
    void tickXray(frmFinal &chart, const QString &code) { tickExam(*sendPage(chart).lstListXray, code); }
    QString orderedAmount(frmFinal &chart, const QString &code)
    {
        for (const orders::OrderLine &line : sendPage(chart).orders().lines())
            if (line.code.trimmed() == code)
                return line.amount;
        return QStringLiteral("(not ordered)");
    }
    // The requesting-doctor prompt, whenever it shows, answered with a
    // doctor typed by hand.
    static void answerRequestingDoctor(QTimer &timer)
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            auto *prompt = qobject_cast<frmRequestingDoctor *>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            prompt->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
            prompt->txtRequestingDoctor[0]->setEnabled(true);
            prompt->txtRequestingDoctor[0]->setText(QStringLiteral("REYES, ANA"));
            prompt->cmdOption->click();
        });
        timer.start(20);
    }
    void send(frmFinal &chart)
    {
        QTimer doctor;
        answerRequestingDoctor(doctor);
        sendPage(chart).cmdSave_Click();
    }
    // Types into a charge window's cell editor and presses Enter.
    static void key(QLineEdit *editor, const QString &text)
    {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Posts one recovery-room hour (OR010: class A 450, class B 500) from the chart.
    frmCharge &postRecoveryRoomHour(frmFinal &chart)
    {
        chart.cmdNextPatient_Click(5);
        frmCharge *window = ui::WindowRegistry::instance().find<frmCharge>();
        EXPECT_NE(window, nullptr) << prompts->texts().join(" | ").toStdString();
        if (!window)
            throw std::runtime_error("no charge window");
        prompts->answers = {prompts::Answer::No};   // "Is it Stat/Holiday?"
        key(window->txtEntry, QStringLiteral("or"));
        key(window->txtEntry, QStringLiteral("or010"));
        key(window->txtEntry, QStringLiteral("1"));
        QTimer doctor;
        answerRequestingDoctor(doctor);
        window->Command1_Click(0);
        return *window;
    }
    int rows(const QString &tableWithWhere, const QVariantList &params) { return count(tableWithWhere, params); }

    RegistryComponents components;
    std::vector<std::unique_ptr<frmFinal>> charts;
};

TEST_F(ChartPatientTest, TheListsCategoryAndChoiceNeverReachTheOpenChartsWork)
{
    frmFinal &chart = openFromList(QStringLiteral("400104"));
    ASSERT_EQ(chart.txtRoom->text(), QStringLiteral("DR-04"));

    // Beside the chart the nurse looks up an out-patient in the list.
    showCategory(1);
    choose(QStringLiteral("400201B"));
    ASSERT_EQ(patient().PatientType, QStringLiteral("O"));

    // An X-ray from the chart is priced for her room class B, and her
    // admission's cash basis for X-ray still refuses another.
    tickXray(chart, QStringLiteral("CXR"));
    EXPECT_EQ(orderedAmount(chart, QStringLiteral("CXR")), QStringLiteral(" 500"));
    exec("UPDATE PATIENT_DATA..tbPatient SET OkeyXray = 0 WHERE IDNum = '400104'");
    prompts->clear();
    tickXray(chart, QStringLiteral("CXRL"));
    EXPECT_EQ(orderedAmount(chart, QStringLiteral("CXRL")), QStringLiteral("(not ordered)"));
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_TRUE(prompts->last().startsWith(CashBasisForXray)) << prompts->last().toStdString();

    // Sent as an in-patient's request, its direct charge on her bill.
    prompts->clear();
    send(chart);
    EXPECT_EQ(scalar("SELECT PatientType FROM STATION..tbNurseCommunicationFile WHERE IDNum = '400104' AND ItemID = 'CXR'")
                  .toString(),
              QStringLiteral("I"));
    EXPECT_EQ(rows("BILLING..tbBillDailyBill WHERE IDNum = '400104' AND ItemID = 'CXR' AND Amount = 500", {}), 1);
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400104'", {}), 0);

    // Back to in-patients, where the nurse chooses a mother whose account is
    // billed: the chart's own account is open, and its charges go to its bill.
    showCategory(0);
    choose(QStringLiteral("400102"));
    prompts->clear();
    frmCharge &charges = postRecoveryRoomHour(chart);
    EXPECT_EQ(charges.openedFor().IDNum, QStringLiteral("400104"));
    EXPECT_EQ(rows("BILLING..tbBillDailyBill WHERE IDNum = '400104' AND ItemID = 'OR010' AND Amount = 500", {}), 1)
        << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400104'", {}), 0);
    charges.close();

    // A supply request goes by her admission's cash basis for supplies.
    exec("UPDATE PATIENT_DATA..tbPatient SET OkeyCS = 0 WHERE IDNum = '400104'");
    prompts->clear();
    QTimer closeAnyWindow;
    QObject::connect(&closeAnyWindow, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closeAnyWindow.start(50);
    chart.Form_KeyDown(Qt::Key_F7, {});
    closeAnyWindow.stop();
    ASSERT_EQ(prompts->shown.size(), 1) << prompts->texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The patient's account has been placed under cash basis")))
        << prompts->last().toStdString();

    // The cash assessment is opened for her too.
    exec("UPDATE PATIENT_DATA..tbPatient2 SET OkeyDR = 0 WHERE IDNum = '400104'");
    prompts->clear();
    chart.cmdNextPatient_Click(7);
    auto *assessment = ui::WindowRegistry::instance().find<frmCashAssessment>();
    ASSERT_NE(assessment, nullptr) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(assessment->openedFor().IDNum, QStringLiteral("400104"));
    EXPECT_EQ(assessment->openedFor().PatientType, QStringLiteral("I"));
    key(assessment->txtEntry, QStringLiteral("or"));
    key(assessment->txtEntry, QStringLiteral("or010"));
    EXPECT_EQ(assessment->mshflexEntry->TextMatrix(1, charging::col::ItemCode).trimmed(), QStringLiteral("OR010"));
    EXPECT_EQ(assessment->mshflexEntry->TextMatrix(1, charging::col::UnitPrice).trimmed().toDouble(), 500.0);
}

TEST_F(ChartPatientTest, TwoChartsOfTwoKindsOfPatientEachWorkForTheirOwn)
{
    frmFinal &admission = openAnotherChart(QStringLiteral("400104"));
    showCategory(1);
    frmFinal &visit = openAnotherChart(QStringLiteral("400201B"));
    ASSERT_TRUE(admission.chartPatient().inPatient());
    ASSERT_FALSE(visit.chartPatient().inPatient());

    tickXray(admission, QStringLiteral("CXR"));
    tickXray(visit, QStringLiteral("CXR"));
    EXPECT_EQ(orderedAmount(admission, QStringLiteral("CXR")), QStringLiteral(" 500"));
    EXPECT_EQ(orderedAmount(visit, QStringLiteral("CXR")), QStringLiteral(" 450"));
    send(visit);
    send(admission);
    EXPECT_EQ(rows("BILLING..tbBillDailyBill WHERE IDNum = '400104' AND ItemID = 'CXR' AND Amount = 500", {}), 1);
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400201B' AND ItemID = 'CXR' AND Amount = 450", {}), 1);
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400104'", {}), 0);
    EXPECT_EQ(rows("BILLING..tbBillDailyBill WHERE IDNum = '400201B'", {}), 0);

    // The charge window, opened from one chart and then from the other,
    // knows each time which patient it was opened for.
    postRecoveryRoomHour(visit);
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400201B' AND ItemID = 'OR010' AND Amount = 450", {}), 1)
        << prompts->texts().join(" | ").toStdString();
    frmCharge &charges = postRecoveryRoomHour(admission);
    EXPECT_EQ(charges.openedFor().IDNum, QStringLiteral("400104"));
    EXPECT_EQ(rows("BILLING..tbBillDailyBill WHERE IDNum = '400104' AND ItemID = 'OR010' AND Amount = 500", {}), 1)
        << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(rows("BILLING..tbBillOPDailyOut WHERE IDNum = '400104'", {}), 0);
}

TEST_F(ChartPatientTest, TheCytologyButtonIsNeverShown)
{
    frmFinal &chart = openFromList(QStringLiteral("400104"));
    EXPECT_TRUE(chart.cmdNextPatient[8]->isHidden());
    for (int i : {1, 2, 3, 4, 5, 7, 9})
        EXPECT_FALSE(chart.cmdNextPatient[std::size_t(i)]->isHidden()) << i;
}

// The chart's examination lists are kept between charts. Another
// workstation's save elsewhere in the station's database reads no catalogue
// again; its change of a catalogue shows in the next chart, whose opening
// reads that catalogue alone.
TEST_F(ChartPatientTest, TheNextChartReadsOnlyTheCatalogueAnotherWorkstationChanged)
{
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    const auto listed = [](frmFinal &chart, const QString &name) {
        const QListWidget &lab = *sendPage(chart).lstListLaboratory;
        for (int i = 0; i < lab.count(); ++i)
            if (lab.item(i)->text().startsWith(name))
                return true;
        return false;
    };
    const auto reads = [](const StatementCount &sent, const char *table) {
        return sent.timesOf(QStringLiteral("FROM STATION..%1 WHERE Status").arg(QLatin1String(table)))
               + sent.timesOf(QStringLiteral("SELECT * FROM STATION..%1").arg(QLatin1String(table)));
    };
    const auto reopen = [&] {
        ui::unload<frmFinal>();
        return &openFromList(QStringLiteral("400104"));
    };
    frmFinal *chart = &openFromList(QStringLiteral("400104"));
    ASSERT_GT(sendPage(*chart).lstListLaboratory->count(), 0);

    otherWorkstation->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                             "StationID) VALUES ('400104', GETDATE(), 'LOOKED', 'N002', 'OTHER', 'DR')"));
    {
        const StatementCount sent(conn());
        chart = reopen();
        for (const char *table : {"LaboratoryExams", "XrayExams", "UltraExams", "OtherExams"})
            EXPECT_EQ(reads(sent, table), 0) << table;
        EXPECT_FALSE(listed(*chart, QStringLiteral("Serum zinc")));
    }

    otherWorkstation->execute(QStringLiteral("INSERT INTO STATION..LaboratoryExams (Code, Description, sectioncode, Status, Common) "
                                             "VALUES ('ZN', 'SERUM ZINC', 'CHE', 'A', 'Y')"));
    {
        const StatementCount sent(conn());
        chart = reopen();
        EXPECT_EQ(reads(sent, "LaboratoryExams"), 1);
        for (const char *table : {"XrayExams", "UltraExams", "OtherExams"})
            EXPECT_EQ(reads(sent, table), 0) << table;
        EXPECT_TRUE(listed(*chart, QStringLiteral("Serum zinc")));
    }

    otherWorkstation->execute(QStringLiteral("UPDATE STATION..LaboratoryExams SET Common = 'N' WHERE Code = 'ZN'"));
    chart = reopen();
    EXPECT_FALSE(listed(*chart, QStringLiteral("Serum zinc"))) << "no longer common";
}

}   // namespace
