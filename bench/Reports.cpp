// Every report preview of the main window's report menus and of the chart's
// report list, from the command to the preview shown (built, filled, laid
// out and painted), the Patient's Ledger first. The dialogs a command asks
// for are answered at once: the period (the last seven days; the Audit
// Report also the last 31, with its last page reached with Last), the
// month, the user validation (the logged-in nurse signs).

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "chart/pages/reports/StationReportsPage.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"
#include "shell/ReportMenus.h"
#include "shell/mdiDRMenu.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGraphicsView>
#include "platform/report/PageView.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// The days of the period the period dialog is answered with.
int periodDays = 7;

// The report dialogs answered as a nurse answers them.
bool answerReportDialog(QWidget *modal)
{
    const QDate today = session().ServerDate.date().isValid() ? session().ServerDate.date() : QDate::currentDate();
    if (auto *period = qobject_cast<frmReport *>(modal)) {
        period->dtpFrom->setDate(today.addDays(-periodDays));
        period->dtpTo->setDate(today);
        period->cmdOption_Click(0);
        return true;
    }
    if (auto *month = qobject_cast<frmReportMonth *>(modal)) {
        month->dtpMonth->setDate(today);
        month->txtCase->setText(QStringLiteral("1"));
        month->cmdOption_Click(0);
        return true;
    }
    if (auto *validation = qobject_cast<frmTransaction_UserValidation *>(modal)) {
        validation->txtUserID->setText(QStringLiteral("N001"));
        validation->txtAccessCode->setText(QStringLiteral("nurse1"));
        validation->cmdOK_Click();
        return true;
    }
    return false;
}

int previewsShown()
{
    int shown = 0;
    if (QMdiArea *area = ui::WindowRegistry::instance().mdiArea()) {
        for (QMdiSubWindow *w : area->subWindowList()) {
            if (qobject_cast<report::frmReportViewer *>(w->widget()))
                ++shown;
        }
    }
    return shown;
}

// The station's list with its first in-patient chosen, as a click leaves it.
void chooseFirstInPatient(Station &s)
{
    s.showPatientList();
    frmSearch &list = ui::window<frmSearch>();
    if (list.mshflexList->Rows() > 1) {
        list.mshflexList->setRow(1);
        list.mshflexList_EnterCell();
        list.mshflexList_Click();
    }
    QApplication::processEvents();
}

// The runs a preview lays out after its first page, one after another:
// which of the first `Explored` is the longest (the one the benchmark then
// times), and natively how long the whole report takes (at most five
// seconds: under callgrind a report of thousands of pages would take hours).
constexpr int Explored = 20;

struct LaterRuns {
    int longest = -1;   // from 0, the first run after the first page
    int runs = 0;
    double totalMs = 0;
    bool complete = false;
    QString note() const
    {
        if (runs == 0)
            return {};
        return QStringLiteral("%1%2 more runs laid out in %3 ms%4")
            .arg(complete ? QString() : QStringLiteral("at least "))
            .arg(runs)
            .arg(totalMs, 0, 'f', 0)
            .arg(underCallgrind() ? QStringLiteral(" (under callgrind)") : QString());
    }
};

LaterRuns exploreLaterRuns()
{
    LaterRuns found;
    report::frmReportViewer *viewer = lastReportViewer();
    if (!viewer)
        return found;
    QElapsedTimer wall;
    wall.start();
    double longestMs = -1;
    while (!viewer->CRViewer1->layoutComplete()) {
        if (found.runs >= Explored && (underCallgrind() || wall.elapsed() > 5000))
            return found;
        const double start = threadCpuMs();
        viewer->CRViewer1->layOutMore();
        QApplication::processEvents();
        const double took = threadCpuMs() - start;
        if (found.runs < Explored && took > longestMs) {
            longestMs = took;
            found.longest = found.runs;
        }
        found.totalMs += took;
        ++found.runs;
    }
    found.complete = true;
    return found;
}

void timePreview(Station &s, const QString &key, const QString &what, const std::function<void()> &before,
                 const std::function<void()> &command)
{
    LaterRuns laterRuns;
    bool explored = false;
    s.sent->where = what;
    int missing = 0;
    QStringList messages;
    Series series;
    series.group = QStringLiteral("reports");
    series.key = key;
    series.what = what;
    series.target = QStringLiteral("< 40 ms");
    series.goalMs = 40;
    series.rawGoalMs = 30;
    series.runs = s.runs(5);
    series.before = [&] {
        s.prompts.clear();
        before();
    };
    series.action = [&] {
        command();
        waitForFirstPage();
    };
    series.after = [&] {
        if (qEnvironmentVariableIsSet("DR_GRAB") && !explored) {
            if (report::frmReportViewer *viewer = lastReportViewer()) {
                QString name = key;
                name.replace(QLatin1Char(':'), QLatin1Char('_'));
                const QString dir = qEnvironmentVariable("DR_GRAB") + QLatin1Char('/') + name;
                viewer->CRViewer1->previewWidget()->graphicsView()->viewport()->grab().save(dir + QStringLiteral("-1.png"));
                viewer->grab().save(dir + QStringLiteral("-w.png"));
                viewer->CRViewer1->findChild<QAction *>(QStringLiteral("cmdNext"))->trigger();
                QApplication::processEvents();
                viewer->CRViewer1->previewWidget()->graphicsView()->viewport()->grab().save(dir + QStringLiteral("-2.png"));
                viewer->CRViewer1->findChild<QAction *>(QStringLiteral("cmdFirst"))->trigger();
                QApplication::processEvents();
                viewer->CRViewer1->previewWidget()->graphicsView()->viewport()->grab().save(dir + QStringLiteral("-3.png"));
            }
        }
        if (!explored) {
            explored = true;
            laterRuns = exploreLaterRuns();
        }
        if (previewsShown() == 0) {
            ++missing;
            messages << s.prompts.texts;
        }
        closeWindows();
    };
    Row &r = run(series);
    if (missing == int(r.samples.size()) && messages.isEmpty()) {
        r.kind = GoalKind::Info;   // a list entry without a report of its own
        r.note = QStringLiteral("opens no preview");
    } else if (missing > 0) {
        r.ok = false;
        r.note = (r.note.isEmpty() ? QString() : r.note + QStringLiteral("; "))
                 + QStringLiteral("NO PREVIEW %1 times: %2").arg(missing).arg(messages.join(QStringLiteral(" | ")));
        std::printf("    %s\n", qPrintable(r.note));
    }
    if (laterRuns.runs == 0)
        return;
    std::printf("    %s\n", qPrintable(laterRuns.note()));
    // The longest of the first runs after the first page, laid out while the
    // nurse reads: short enough not to hold up her scrolling.
    Series runs;
    runs.group = QStringLiteral("reports");
    runs.key = QStringLiteral("%1:later-run").arg(key);
    runs.what = QStringLiteral("%1, longest later run").arg(what);
    runs.target = QStringLiteral("< 16 ms");
    runs.goalMs = 16;
    runs.runs = s.runs(3);
    runs.memory = false;
    runs.before = [&] {
        s.prompts.clear();
        before();
        command();
        waitForFirstPage();
        report::frmReportViewer *viewer = lastReportViewer();
        for (int i = 0; viewer && i < laterRuns.longest; ++i) {
            viewer->CRViewer1->layOutMore();
            // As between the runs laid out in idle time: the pages added shown.
            QApplication::processEvents();
        }
    };
    runs.action = [&] {
        if (report::frmReportViewer *viewer = lastReportViewer())
            viewer->CRViewer1->layOutMore();
    };
    runs.after = [&] { closeWindows(); };
    Row &timed = run(runs);
    timed.note = QStringLiteral("run %1 of the first %2; %3").arg(laterRuns.longest + 1).arg(qMin(Explored, laterRuns.runs)).arg(laterRuns.note());
}

// The Audit Report of the last 31 days: its first page, and its last page
// reached with Last right after (the rest of the report laid out then).
void timeAuditMonth(Station &s)
{
    const auto command = [&] { QMetaObject::invokeMethod(s.menu.get(), "mnuAudit_Click"); };
    periodDays = 31;
    timePreview(s, QStringLiteral("report:mnuAudit:31days"), QStringLiteral("Audit Report, 31 days (mnuAudit)"),
                [&] { chooseFirstInPatient(s); }, command);
    Series last;
    last.group = QStringLiteral("reports");
    last.key = QStringLiteral("report:mnuAudit:31days:last");
    last.what = QStringLiteral("Audit Report, 31 days, last page reached with Last");
    last.target = QStringLiteral("< 0.5 s");
    last.goalMs = 500;
    last.rawGoalMs = 400;
    last.runs = s.runs(5);
    last.memory = false;
    QString reached;
    last.before = [&] {
        s.prompts.clear();
        chooseFirstInPatient(s);
        command();
        waitForFirstPage();
    };
    last.action = [&] {
        if (report::frmReportViewer *viewer = lastReportViewer())
            viewer->CRViewer1->findChild<QAction *>(QStringLiteral("cmdLast"))->trigger();
    };
    last.after = [&] {
        if (report::frmReportViewer *viewer = lastReportViewer())
            reached = viewer->CRViewer1->pageText();
        closeWindows();
    };
    Row &r = run(last);
    r.note = reached;
    periodDays = 7;
}

} // namespace

void timeReports(Station &s)
{
    ModalAnswerer answerer(answerReportDialog);
    // A preview's wait ends at its first page; the rest is timed run by run.
    report::setLayoutInIdleTime(false);
    closeWindows();
    std::printf("\nReport previews of the main window's menus (first, then %d more)\n", s.runs(5) - 1);
    QStringList controls = reportmenus::reportControls();
    // The ledger first; the stock monitoring prints from its own window, no preview.
    controls.removeAll(QStringLiteral("mnuLedger"));
    controls.removeAll(QStringLiteral("mnuPHCS"));
    controls.prepend(QStringLiteral("mnuLedger"));
    for (const QString &control : controls) {
        QAction *action = s.menu->findChild<QAction *>(control);
        const QString caption = action ? action->text().remove(QLatin1Char('&')) : control;
        timePreview(s, QStringLiteral("report:%1").arg(control), QStringLiteral("%1 (%2)").arg(caption, control),
                    [&] { chooseFirstInPatient(s); },
                    [&] { QMetaObject::invokeMethod(s.menu.get(), (control + QStringLiteral("_Click")).toLatin1().constData()); });
    }

    timeAuditMonth(s);

    std::printf("\nReport previews of the chart's report list\n");
    if (s.admissions.isEmpty())
        return;
    StationReportsPage *page = nullptr;
    auto openList = [&] {
        frmFinal &chart = openChart(s.hospitalNumbers.at(0), s.admissions.at(0));
        chart.showPage(ChartSlot::StationReports);
        QApplication::processEvents();
        page = chart.pageAs<StationReportsPage>(ChartSlot::StationReports);
    };
    openList();
    if (!page)
        return;
    struct Listed {
        QString type, name;
    };
    std::vector<Listed> listed;
    for (int r = 1; r < page->mshflexReports->Rows(); ++r)
        listed.push_back({page->mshflexReports->TextMatrix(r, 1).trimmed(), page->mshflexReports->TextMatrix(r, 3).trimmed()});
    closeWindows();
    for (const Listed &l : listed) {
        timePreview(s, QStringLiteral("chart-report:%1").arg(l.type), QStringLiteral("%1 (chart list, type %2)").arg(l.name, l.type),
                    [&] {
                        openList();
                        const int row = page->mshflexReports->findRow(1, l.type, Qt::CaseSensitive);
                        page->mshflexReports->setRow(row);
                    },
                    [&] { page->mshflexReports_DblClick(); });
    }
}

} // namespace bench
