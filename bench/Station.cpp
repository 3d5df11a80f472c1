/*
 * Brings the whole program up inside the benchmark's process and gives the measured groups their
 * patients, windows and statement log. A run begins with start(), which fills the connection, the
 * main window, the Recorder and the in-patient lists that the other Station methods rely on. A
 * patient is passed around as a row, an index into hospitalNumbers and admissions alike, from
 * findInPatient to openChart. The free functions work on the program's own shared windows, so a
 * chart reference they return is good only until closeWindows().
 */
#include "Station.h"

#include "Measure.h"

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/checks/PatientChecks.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace bench {

// The answer is Yes whatever buttons the box offers. Quiet messages still go into shown and texts,
// so a caller can report them later.
prompts::Answer InstantPrompts::show(const QString &text, prompts::Buttons, prompts::Icon, const QString &)
{
    if (!quiet) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++printed;
    }
    ++shown;
    texts << text;
    return prompts::Answer::Yes;
}

// Every input box is answered as if cancelled, unlike the message boxes.
QString InstantPrompts::input(const QString &, const QString &, const QString &, bool *accepted)
{
    if (accepted)
        *accepted = false;
    return {};
}

Recorder::Recorder(db::Connection &connection) : m_connection(connection)
{
    // The observer holds this object's address, so the destructor has to take it off the
    // connection.
    connection.setStatementObserver([this](const QString &tsql, const QVariantList &params) {
        // This comes before the paused check, so the benchmark's own statements are counted too
        // while counting is set.
        if (counting) {   // the same statement with the same values: read twice
            QStringList values;
            for (const QVariant &v : params)
                values << v.toString();
            // Runs of white space collapse, so a statement sent in two layouts has one key:
            // "SELECT  a" with 1 and 2 becomes "SELECT a  <- 1, 2".
            ++(*counting)[tsql.simplified() + QStringLiteral("  <- ") + values.join(QStringLiteral(", "))];
        }
        // The exact text alone decides what was seen, not its values. A statement sent while
        // paused is not marked, so its first unpaused run is still recorded.
        if (paused || m_seen.contains(tsql))
            return;
        m_seen.insert(tsql, true);
        statements.push_back({group, where, tsql, params});
    });
}

Recorder::~Recorder() { m_connection.setStatementObserver({}); }

Station::Station(Options o) : options(std::move(o))
{
    programFolder = qEnvironmentVariable("DR_PROGRAM_FOLDER");
    scripts = QDir(programFolder).filePath(QStringLiteral("db"));
}

Station::~Station()
{
    // Windows go first, while the main window, the connection and the prompts they may use still
    // exist. The Recorder lets go of the connection before the user that provides it is released,
    // and the prompts, a member of this object, are uninstalled last.
    ui::UnloadAllForms();
    deleteClosedWindows();
    sent.reset();
    menu.reset();
    prompts::install(nullptr);
}

bool Station::start()
{
    // Installed before the log-in, so that a message during start-up cannot block the run.
    prompts::install(&prompts);
    // Start-up as the program runs it: the pages are registered, the user logged in.
    QElapsedTimer clock;
    clock.start();
    user = std::make_shared<clsCurrentUser>();
    user->attach(db::Connection::openEmbedded(options.dataFolder, scripts), QStringLiteral("N001"));
    openMs = double(clock.nsecsElapsed()) / 1e6;
    conn = &user->sqlconnection();
    menu = std::make_unique<mdiDRMenu>();
    menu->setProgramFolder(programFolder);
    menu->setInstanceLockFolder(lockFolder.path());
    menu->setLoggedInUser(user);
    connectSubsystems(*menu);
    if (!menu->startUp()) {
        std::fprintf(stderr, "the program did not start\n");
        return false;
    }
    // The bench runs each poll itself; the main window's timers stay quiet.
    for (QTimer *timer : menu->findChildren<QTimer *>())
        timer->stop();
    menu->resize(1280, 900);
    menu->show();
    // Windows left by the start-up are removed, so that a group's first opening really builds its
    // window.
    ui::UnloadAllForms();
    deleteClosedWindows();
    // Created only now, so the statements of the start-up are not in the log.
    sent = std::make_unique<Recorder>(*conn);
    stopStretchesAfter(options.stopAfter * (underCallgrind() ? 90 : 1), options.results, about());

    sent->where = QStringLiteral("patient list");
    showPatientList();
    auto &list = ui::window<frmSearch>();
    // Row 0 and rows without an ID are skipped, so a grid row is not an index into the lists. Both
    // lists grow together, which keeps their indexes matched.
    for (int r = 1; r < list.mshflexList->Rows(); ++r) {
        const QString idNum = list.mshflexList->TextMatrix(r, frmSearch::ColIDNum);
        if (!idNum.isEmpty()) {
            hospitalNumbers << list.mshflexList->TextMatrix(r, frmSearch::ColHospNum);
            admissions << idNum;
        }
    }
    return true;
}

QJsonObject Station::about() const
{
    return {{QStringLiteral("data"), options.dataFolder},
            {QStringLiteral("callgrind"), underCallgrind()},
            {QStringLiteral("admissions"), double(hospitalAdmissions)}};
}

// With a cap of 3 a series of 6 runs 3 times; with a cap of 10 it still runs 6 times.
int Station::runs(int native) const { return options.runs > 0 ? qMin(native, options.runs) : native; }

db::Recordset Station::quietQuery(const QString &tsql, const QVariantList &params)
{
    // The former state is put back, so a call made while already paused does not resume recording.
    const bool was = sent->paused;
    sent->paused = true;
    db::Recordset rs = conn->query(tsql, params);
    sent->paused = was;
    return rs;
}

void Station::showPatientList()
{
    menu->openPatientList();
    frmSearch &list = ui::window<frmSearch>();
    QApplication::processEvents();
    list.optPatientType[0]->setChecked(true);
    list.Command1_Click();
}

int Station::findInPatient(const std::function<bool(int)> &fits, bool fromEnd)
{
    const bool wasQuiet = prompts.quiet;
    prompts.quiet = true;
    const int rows = int(qMin<qsizetype>(admissions.size(), 100));
    int found = -1;
    for (int i = 0; i < rows && found < 0; ++i) {
        // With 250 in-patients the search from the end tries rows 249 down to 150, the other one 0
        // up to 99. An empty `fits` takes the first row tried.
        const int row = fromEnd ? int(admissions.size()) - 1 - i : i;
        if (!fits || fits(row))
            found = row;
    }
    prompts.quiet = wasQuiet;
    return found;
}

int Station::firstInPatient(const std::function<bool(int)> &fits) { return findInPatient(fits, false); }
int Station::lastInPatient(const std::function<bool(int)> &fits) { return findInPatient(fits, true); }

bool Station::accountOpen(int row) const
{
    return !IsAccountClosed(patientOfStay(admissions.at(row), hospitalNumbers.at(row)));
}

bool Station::cashBasisOpen(int row) const { return IsDRCashBasis(admissions.at(row)) && accountOpen(row); }

std::unique_ptr<db::Connection> Station::otherWorkstation() const
{
    return db::Connection::openEmbedded(options.dataFolder, scripts);
}

void chooseInPatient(const QString &hospNum, const QString &idNum)
{
    patient().HospNum = hospNum;
    patient().IDNum = idNum;
    patient().PatientType = QStringLiteral("I");
    patient().Reload.setAll(true);
}

frmFinal &showChart(const QString &hospNum, const QString &idNum, int tab)
{
    frmFinal &chart = ui::window<frmFinal>();
    chart.setPatient(hospNum, idNum);
    chart.setMainTab(tab);
    ui::showModeless(&chart);
    return chart;
}

frmFinal &openChart(const QString &hospNum, const QString &idNum, int tab)
{
    chooseInPatient(hospNum, idNum);
    frmFinal &chart = showChart(hospNum, idNum, tab);
    // An active timer means the load is still pending, so it is run here without waiting for the
    // interval. The events processed next let the window lay out and paint.
    if (chart.Timer1->isActive())
        chart.Timer1_Timer();
    QApplication::processEvents();
    return chart;
}

void closeWindows()
{
    ui::UnloadAllForms();
    if (QMdiArea *area = ui::WindowRegistry::instance().mdiArea()) {
        for (QMdiSubWindow *w : area->subWindowList()) {
            // Without this attribute close() would only hide the subwindow and leave it in the
            // area.
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->close();
        }
    }
    deleteClosedWindows();
}

} // namespace bench

namespace bench {

bool waitForFirstPage()
{
    // The limit is 200 passes of the event loop, not a length of time. The viewer is looked up on
    // each pass because a processed event may have created it.
    for (int i = 0; i < 200; ++i) {
        report::frmReportViewer *viewer = lastReportViewer();
        if (viewer && viewer->CRViewer1->previewWidget()->firstPagePainted())
            return true;
        QApplication::processEvents();
    }
    return false;
}

} // namespace bench
