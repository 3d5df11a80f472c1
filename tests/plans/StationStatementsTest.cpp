// What the station sends every few seconds, and for every chart it opens,
// finds its rows through an index: no statement of the alert polls, the
// patient list or the chart (its pages as start-up registers them) reads a
// whole table that grows with the hospital's history. The plans do not
// depend on how many rows there are (the embedded database keeps no
// statistics), so the demo hospital shows what a hospital of years would get.

#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"

#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "dr_records/LaborRecord.h"
#include "platform/db/QueryPlan.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Alerts.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"

#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <map>

namespace {

class StationStatements : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        connectSubsystems(*menu);   // the chart's pages, as start-up registers them
        conn().setStatementObserver([this](const QString &tsql, const QVariantList &params) {
            sent.emplace(tsql, Sent{where, params});
        });
    }
    void TearDown() override
    {
        conn().setStatementObserver({});
        ui::UnloadAllForms();
        menu.reset();
        chartExtensions() = ChartExtensions{};
        DemoStationTest::TearDown();
    }

    // Every statement sent so far whose plan reads a whole history table.
    QStringList fullReads()
    {
        conn().setStatementObserver({});
        QStringList found;
        for (const auto &[tsql, s] : sent) {
            const db::plans::Check check = db::plans::check(conn(), tsql, s.params);
            if (!check.historyScans.isEmpty())
                found << QStringLiteral("%1: %2\n    %3").arg(s.where, check.historyScans.join(QStringLiteral("; ")),
                                                             tsql.simplified().left(300));
        }
        return found;
    }

    // Opens the chart on the first in-patient of the list as the list opens
    // it, and waits for its load.
    frmFinal &openFirstListedChart()
    {
        frmSearch &list = ui::window<frmSearch>();
        const QString hospNum = list.mshflexList->TextMatrix(1, 1), idNum = list.mshflexList->TextMatrix(1, 2);
        EXPECT_FALSE(idNum.isEmpty()) << "the demo station lists an in-patient";
        patient().HospNum = hospNum;
        patient().IDNum = idNum;
        patient().PatientType = QStringLiteral("I");
        patient().Reload.setAll(true);
        frmFinal &chart = ui::window<frmFinal>();
        chart.setPatient(hospNum, idNum);
        chart.setMainTab(0);
        testsupport::waitForChart(chart);
        EXPECT_EQ(chart.txtId->text(), idNum);
        return chart;
    }

    struct Sent {
        QString where;
        QVariantList params;
    };
    QString where;
    std::map<QString, Sent> sent;   // the first run of each statement
    std::unique_ptr<mdiDRMenu> menu;
};

TEST_F(StationStatements, TheAlertPollsReadByIndex)
{
    where = QStringLiteral("alert polls");
    EXPECT_GT(shell::DischargeNoticeCount(conn()), 0);
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));
    EXPECT_TRUE(shell::HasPatientsForDischarge(conn(), QStringLiteral("DR")));
    shell::HasVerifiedResults(conn(), QStringLiteral("DR"));
    EXPECT_GE(sent.size(), 4u);
    const QStringList reads = fullReads();
    EXPECT_TRUE(reads.isEmpty()) << reads.join(QStringLiteral("\n")).toStdString();
}

TEST_F(StationStatements, ThePatientListReadsTheStationsRoomsByIndex)
{
    where = QStringLiteral("patient list");
    frmSearch &list = ui::window<frmSearch>();
    for (int category : {1, 0}) {
        list.optPatientType[category]->setChecked(true);
        for (int box = 0; box < 3; ++box) {
            for (QLineEdit *search : list.txtSearch)
                search->clear();
            list.txtSearch[box]->setText(box == 0 ? QStringLiteral("V") : QStringLiteral("4"));
            list.Command1_Click();
        }
        for (QLineEdit *search : list.txtSearch)
            search->clear();
        list.Command1_Click();
    }
    EXPECT_GT(list.mshflexList->Rows(), 2) << "the demo station's in-patients are listed";
    const QStringList reads = fullReads();
    EXPECT_TRUE(reads.isEmpty()) << reads.join(QStringLiteral("\n")).toStdString();
}

// Opening a chart reads each row it shows once: the patient's master row
// comes with the admission, the hospital settings are read by the opening
// alone.
TEST_F(StationStatements, AChartOpeningSendsNoStatementTwice)
{
    ui::window<frmSearch>();   // the list is open, as when a nurse opens a chart
    QHash<QString, int> times;
    conn().setStatementObserver([&](const QString &tsql, const QVariantList &params) {
        QStringList values;
        for (const QVariant &v : params)
            values << v.toString();
        ++times[tsql.simplified() + QStringLiteral(" <- ") + values.join(QStringLiteral(", "))];
    });
    openFirstListedChart();
    conn().setStatementObserver({});
    EXPECT_GT(times.size(), 10);
    times.remove(QStringLiteral("select GETDATE() AS Tdate <- "));   // the clock is no row: asked as each part needs it
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().left(300).toStdString();
}

TEST_F(StationStatements, TheChartAndItsPagesReadByIndex)
{
    where = QStringLiteral("patient list");
    ui::window<frmSearch>();
    where = QStringLiteral("chart");
    frmFinal &chart = openFirstListedChart();
    for (int tab = 0; tab < chart.tabSSTab1->count(); ++tab) {
        where = QStringLiteral("chart tab %1").arg(tab);
        chart.setMainTab(tab);
    }
    EXPECT_GT(sent.size(), 15u);
    const QStringList reads = fullReads();
    EXPECT_TRUE(reads.isEmpty()) << reads.join(QStringLiteral("\n")).toStdString();
}

} // namespace
