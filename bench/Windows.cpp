// The windows a nurse opens from the chart and the main window, each opened
// as she reaches it (the chart's button or key, the main window's command),
// first and later openings: built, loaded, laid out and painted, then closed
// and deleted before the next. A window shown modally is answered (closed)
// as soon as it is shown and painted.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "discharge/DischargeActions.h"
#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/mdiDRMenu.h"
#include "ward_requests/WardRequestGates.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace bench {

namespace {

// A window and how the nurse reaches it.
struct Opening {
    QString key, name;
    // The in-patient it is opened for: the first of the list that fits (nullptr: any; none for a menu command).
    std::function<bool(Station &, int row)> fits;
    bool fromChart = true;
    std::function<void(Station &, frmFinal *)> open;
    // A modeless window: loaded after the command, unloaded after it. A
    // modal one is closed by the answerer once shown.
    std::function<bool()> isOpen;
    std::function<void()> close;
};

template <class W>
Opening modeless(const QString &key, const QString &name, std::function<void(Station &, frmFinal *)> open)
{
    Opening o;
    o.key = key;
    o.name = name;
    o.open = std::move(open);
    o.isOpen = [] { return ui::isLoaded<W>(); };
    o.close = [] { ui::unload<W>(); };
    return o;
}

Opening modal(const QString &key, const QString &name, std::function<void(Station &, frmFinal *)> open)
{
    Opening o;
    o.key = key;
    o.name = name;
    o.open = std::move(open);
    return o;
}

std::function<void(Station &, frmFinal *)> chartButton(int index)
{
    return [index](Station &, frmFinal *chart) { chart->cmdNextPatient[index]->click(); };
}

// The chart of list row `row`, shown as the nurse leaves it before the command.
frmFinal &chartOf(Station &s, int row)
{
    if (auto *open = ui::WindowRegistry::instance().find<frmFinal>()) {
        if (open->header().txtId == s.admissions.at(row))
            return *open;
        closeWindows();
    }
    return openChart(s.hospitalNumbers.at(row), s.admissions.at(row));
}

// Whether the chart of `row` passes `check` (opened and closed again, not measured).
bool chartPasses(Station &s, int row, const std::function<bool(frmFinal &)> &check)
{
    const bool passes = check(chartOf(s, row));
    closeWindows();
    return passes;
}

std::vector<Opening> openings()
{
    std::vector<Opening> all;
    Opening charges = modeless<frmCharge>(QStringLiteral("window:post-charges"), QStringLiteral("Post Charges"), chartButton(5));
    charges.fits = [](Station &s, int row) { return s.accountOpen(row); };
    all.push_back(charges);

    Opening cash = modeless<frmCashAssessment>(QStringLiteral("window:cash-assessment"),
                                               QStringLiteral("CASH Assessment Entry"), chartButton(7));
    cash.fits = [](Station &s, int row) { return s.cashBasisOpen(row); };
    all.push_back(cash);

    // Offered where a department has not approved the admission's requests.
    Opening clinical = modal(QStringLiteral("window:clinical-assessment"), QStringLiteral("Clinical Assessment"), chartButton(9));
    clinical.fits = [](Station &s, int row) {
        return chartPasses(s, row, [](frmFinal &chart) { return chart.cmdNextPatient[9]->isEnabled(); });
    };
    all.push_back(clinical);

    // The button is hidden unless the hospital sends discharge orders; the command is the chart's.
    Opening clearance = modal(QStringLiteral("window:send-clearance"), QStringLiteral("Send Clearance"),
                              [](Station &, frmFinal *chart) { chart->cmdNextPatient_Click(6); });
    clearance.fits = [](Station &s, int row) {
        return chartPasses(s, row, [](frmFinal &chart) { return !discharge::hasPendingRequests(chart); });
    };
    all.push_back(clearance);

    Opening receivable = modeless<frmRecievable>(QStringLiteral("window:receivable-update"),
                                                 QStringLiteral("Receivable Update"),
                                                 [](Station &s, frmFinal *) { s.menu->mnuRUpdate_Click(); });
    receivable.fromChart = false;
    all.push_back(receivable);

    Opening medicines = modal(QStringLiteral("window:medicine-request"), QStringLiteral("medicine request (F6)"),
                                             [](Station &, frmFinal *chart) { chart->Form_KeyDown(Qt::Key_F6, {}); });
    medicines.fits = [](Station &s, int row) {
        return chartPasses(s, row, [](frmFinal &chart) { return wardrequests::MedicineRequestGates(chart.header()); });
    };
    all.push_back(medicines);

    Opening dischargeList = modal(QStringLiteral("window:discharge-list"), QStringLiteral("discharge list"),
                                  [](Station &s, frmFinal *) { s.menu->cmdDischarge_Click(); });
    dischargeList.fromChart = false;
    all.push_back(dischargeList);
    return all;
}

void timeOpening(Station &s, const Opening &o)
{
    int row = -1;
    if (o.fromChart) {
        // The first of the list's in-patients for whom the window opens.
        row = s.firstInPatient([&](int i) { return !o.fits || o.fits(s, i); });
        if (row < 0) {
            // The hospital's data, not the program: noted, not judged.
            addCheck(QStringLiteral("windows"), o.name + QStringLiteral(" opening"), true, QString(),
                     QStringLiteral("not measured: no in-patient of the list for whom it opens"))
                .kind = GoalKind::Info;
            return;
        }
    }
    s.sent->where = o.name;
    int notOpened = 0;
    QStringList messages;
    ModalAnswerer answerer;
    Series series;
    series.group = QStringLiteral("windows");
    series.key = o.key;
    series.what = o.name + QStringLiteral(" opening");
    series.target = QStringLiteral("later < 16 ms, first < 40 ms");
    series.goalMs = 16;
    series.rawGoalMs = 12;
    series.firstGoalMs = 40;
    series.runs = s.runs(6);
    frmFinal *chart = nullptr;
    int modalsBefore = 0;
    series.before = [&] {
        s.prompts.clear();
        chart = o.fromChart ? &chartOf(s, row) : nullptr;
        modalsBefore = answerer.closed;
    };
    series.action = [&] { o.open(s, chart); };
    series.after = [&] {
        const bool opened = answerer.closed > modalsBefore || (o.isOpen && o.isOpen());
        if (!opened) {
            ++notOpened;
            messages << s.prompts.texts;
        }
        if (o.close)
            o.close();
        deleteClosedWindows();
        // The discharge command starts the main window's poll again.
        for (QTimer *timer : s.menu->findChildren<QTimer *>())
            timer->stop();
    };
    Row &r = run(series);
    if (notOpened > 0) {
        r.ok = false;
        r.note = QStringLiteral("NOT OPENED %1 times: %2").arg(notOpened).arg(messages.join(QStringLiteral(" | ")));
        std::printf("    %s\n", qPrintable(r.note));
    }
    closeWindows();
}

} // namespace

void timeWindows(Station &s)
{
    std::printf("\nWindows (first opening, then %d more)\n", s.runs(6) - 1);
    for (const Opening &o : openings())
        timeOpening(s, o);
    timeLaboratoryTab(s);
}

} // namespace bench
