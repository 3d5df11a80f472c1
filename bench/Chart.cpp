// The patient chart opened as the list opens it (the pages registered at
// start-up; each chart closed and deleted before the next), with the
// statements one opening sends; openings right after another workstation
// has written; the laboratory tab of the mother with the longest result
// list, first shown and loaded again.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "results/LaboratoryResultsPage.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace bench {

namespace {

struct Mother {
    QString hospNum, idNum;
};

// The in-patient with the longest laboratory list (the generator gives one
// mother 500 examinations).
Mother longestLaboratoryList(Station &s)
{
    const db::Recordset longest = s.quietQuery(QStringLiteral(
        "SELECT TOP 1 p.IDNum, p.HospNum, COUNT(DISTINCT r.RequestNum) AS Requests FROM LABORATORY..tbLabResult r "
        "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IDNum WHERE p.DcrDate IS NULL "
        "GROUP BY p.IDNum, p.HospNum ORDER BY COUNT(DISTINCT r.RequestNum) DESC"));
    if (longest.eof())
        return {};
    return {longest.text(QStringLiteral("HospNum")), longest.text(QStringLiteral("IDNum"))};
}

} // namespace

// Not inlined, so that a profiler can take it alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*chartOpening*' station_bench ...
[[gnu::noinline]] void chartOpening(const QString &hospNum, const QString &idNum)
{
    frmFinal &chart = showChart(hospNum, idNum, 0);
    if (chart.Timer1->isActive())
        chart.Timer1_Timer();
}

void timeChart(Station &s)
{
    std::printf("\nPatient chart (%d openings over the station's %d in-patients)\n", s.runs(s.options.opens),
                int(s.admissions.size()));
    if (s.admissions.isEmpty()) {
        addCheck(QStringLiteral("chart"), QStringLiteral("chart opening"), false, QString(),
                 QStringLiteral("no in-patient in the station's list: nothing to open"));
        return;
    }
    closeWindows();
    s.sent->where = QStringLiteral("chart opening");
    int opening = 0;
    QHash<QString, int> secondOpening;
    Series series;
    series.group = QStringLiteral("chart");
    series.key = QStringLiteral("chart:opening");
    series.what = QStringLiteral("opening a chart (pages registered)");
    series.target = QStringLiteral("< 10 ms");
    series.goalMs = 10;
    series.runs = s.runs(s.options.opens);
    auto rowOf = [&](int i) { return i % int(s.admissions.size()); };
    series.before = [&] {
        chooseInPatient(s.hospitalNumbers.at(rowOf(opening)), s.admissions.at(rowOf(opening)));
        if (opening == 1)
            s.sent->counting = &secondOpening;   // the second opening: the first also fills caches
    };
    series.action = [&] { chartOpening(s.hospitalNumbers.at(rowOf(opening)), s.admissions.at(rowOf(opening))); };
    series.after = [&] {
        s.sent->counting = nullptr;
        ui::unload<frmFinal>();
        deleteClosedWindows();
        ++opening;
    };
    Row &chartRow = run(series);
    chartRow.note = QString::asprintf("resident %.1f -> %.1f MB", chartRow.rssFirst, chartRow.rssLast);

    // (Kept from a run that hung, the openings were not made again: their statements were counted there and kept.)
    if (!skippedKeys().contains(series.key)) {
        int statements = 0;
        QStringList twice;
        for (auto it = secondOpening.cbegin(); it != secondOpening.cend(); ++it) {
            statements += it.value();
            if (it.value() > 1)
                twice << QStringLiteral("sent %1 times: %2").arg(it.value()).arg(it.key().left(220));
        }
        addCheck(QStringLiteral("chart"), QStringLiteral("statements of one chart opening"), twice.isEmpty(),
                 QStringLiteral("each read once"),
                 QStringLiteral("%1 statements, %2 sent twice with the same values").arg(statements).arg(twice.size()))
            .key = QStringLiteral("chart:statements");   // kept by a resumed run
        for (const QString &t : twice)
            std::printf("    %s\n", qPrintable(t));
    }

    // In a hospital another workstation writes to the station's database
    // between two openings (here: it logs an action), so what a chart keeps
    // between openings while that database is unchanged is read again.
    auto other = s.otherWorkstation();
    s.sent->paused = true;
    opening = 0;
    Series afterSave = series;
    afterSave.key = QStringLiteral("chart:after-save");
    afterSave.what = QStringLiteral("opening a chart after another station's save");
    afterSave.runs = s.runs(qMax(2, s.options.opens / 2));
    afterSave.before = [&] {
        other->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                      "Hostname, StationID) VALUES (?, GETDATE(), 'BENCH', 'N002', 'OTHER', 'DR')"),
                       {s.admissions.at(rowOf(opening))});
        chooseInPatient(s.hospitalNumbers.at(rowOf(opening)), s.admissions.at(rowOf(opening)));
    };
    run(afterSave);
    s.sent->paused = false;
}

void timeLaboratoryTab(Station &s)
{
    const Mother mother = longestLaboratoryList(s);
    if (mother.idNum.isEmpty()) {
        addCheck(QStringLiteral("windows"), QStringLiteral("laboratory tab"), false, QString(),
                 QStringLiteral("no in-patient with laboratory results"));
        return;
    }
    closeWindows();
    s.sent->where = QStringLiteral("result tabs");
    frmFinal *chart = nullptr;
    Series first;
    first.group = QStringLiteral("windows");
    first.key = QStringLiteral("window:laboratory-tab");
    first.what = QStringLiteral("laboratory tab, first shown (%1)").arg(mother.idNum);
    first.target = QStringLiteral("later < 16 ms, first < 40 ms");
    first.goalMs = 16;
    first.firstGoalMs = 40;
    first.runs = s.runs(6);
    // The results tab opens on the X-ray list; the nurse then picks the laboratory's.
    first.before = [&] { chart = &openChart(mother.hospNum, mother.idNum, 2); };
    first.action = [&] {
        chart->tabSSTab2->setTabVisible(3, true);
        chart->tabSSTab2->setCurrentIndex(3);
    };
    first.after = [&] { closeWindows(); };
    run(first);

    // The list loaded again on the shown tab, with its colours and tabular view.
    chart = &openChart(mother.hospNum, mother.idNum, 2);
    for (int tab = 1; tab < chart->tabSSTab2->count(); ++tab) {
        chart->tabSSTab2->setTabVisible(tab, true);
        chart->tabSSTab2->setCurrentIndex(tab);
    }
    QApplication::processEvents();
    auto *lab = chart->pageAs<results::LaboratoryResultsPage>(ChartSlot::ResultLaboratory);
    if (lab) {
        chart->tabSSTab2->setCurrentIndex(3);
        QApplication::processEvents();
        Series again;
        again.group = QStringLiteral("chart");
        again.key = QStringLiteral("chart:laboratory-list");
        again.what = QStringLiteral("laboratory list of %1 (%2 rows) loaded again").arg(mother.idNum).arg(lab->mshflexLab->Rows() - 1);
        again.target = QStringLiteral("< 10 ms, the chart-open goal");
        again.goalMs = 10;
        again.runs = s.runs(20);
        again.action = [&] { lab->loadPage(); };
        run(again);
    }
    closeWindows();
}

} // namespace bench
