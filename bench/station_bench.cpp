// What a nurse's station does all day, timed on a hospital-sized embedded
// database (bench/run makes one with scripts/generate-hospital-data):
//
//  - each alert poll of the main window, as its timer runs it;
//  - the patient list shown and filled (in-patients, out-patients);
//  - a name search by prefix, as the patient-search component runs it;
//  - a point lookup through db::Connection beside the same statement on raw
//    SQLite with a statement prepared once, and their ratio;
//  - the polls and the list while another workstation holds the write lock;
//  - the patient chart opened as the program opens it (start-up registers
//    the pages; each chart is closed and deleted before the next), with the
//    statements one opening sends and the resident memory before and after
//    a hundred openings;
//  - the result tabs of the mother with the longest result list (the
//    generator gives one 500 laboratory examinations): her laboratory list
//    loaded with its colours and tabular view, within the chart-open goal;
//  - the query plan of every statement the above sent: none may read a
//    whole table that grows with the hospital's history.
//
//   station_bench --data=<folder> [--opens=100] [--seconds=2] [--plans] [--chart-only] [--statement-times]
//
// --plans prints the plan of every statement sent; --chart-only measures the
// list and the chart alone (for a profiler).
// Prints a summary against the targets; exits 1 when a plan reads a whole
// history table or a target is missed.

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "dr_records/LaborRecord.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/QueryPlan.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "results/LaboratoryResultsPage.h"
#include "services/ProgramState.h"
#include "shell/Alerts.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "wider/CurrentUser.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRadioButton>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>
#include <ctime>
#include <unistd.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Message boxes answer at once; none is expected on the main road, so each is printed.
class SilentPrompts : public prompts::PromptService {
public:
    prompts::Answer show(const QString &text, prompts::Buttons, prompts::Icon, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++shown;
        return prompts::Answer::Yes;
    }
    QString input(const QString &, const QString &, const QString &, bool *accepted) override
    {
        if (accepted)
            *accepted = false;
        return {};
    }
    int shown = 0;
};

double seconds = 2.0;   // time given to each measured action

struct Timing {
    double median = -1;   // milliseconds
    double max = -1;
    int runs = 0;
};

// Runs `action` until `seconds` have passed (at least 5, at most `maxRuns`
// times) and gives the median and the slowest run.
Timing measure(const std::function<void()> &action, int maxRuns = 1000)
{
    std::vector<double> ms;
    QElapsedTimer total;
    total.start();
    while (int(ms.size()) < maxRuns && (ms.size() < 5 || total.elapsed() < seconds * 1000)) {
        QElapsedTimer one;
        one.start();
        action();
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return {sorted[sorted.size() / 2], sorted.back(), int(ms.size())};
}

// The processor time this thread has used: unlike the clock, not inflated
// by other programs on a busy machine.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// Resident memory with Qt's pixmap cache emptied and the freed memory handed
// back: what the openings keep, not what the caches hold for the next.
double settledMegabytes()
{
    QPixmapCache::clear();
    malloc_trim(0);
    return residentMegabytes();
}

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The same point lookup on a raw SQLite handle of its own, prepared once.
class RawLookup {
public:
    RawLookup(const QString &dataFolder, const QString &sql)
    {
        sqlite3_open_v2(":memory:", &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        QString error;
        db::sqlite::registerServerFunctions(m_handle, &m_clock, &error);
        const QByteArray attach = QStringLiteral("ATTACH DATABASE 'file:%1?mode=ro' AS PATIENT_DATA")
                                      .arg(QDir(dataFolder).absoluteFilePath(QStringLiteral("PATIENT_DATA.db")))
                                      .toUtf8();
        sqlite3_exec(m_handle, attach.constData(), nullptr, nullptr, nullptr);
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(m_handle));
    }
    ~RawLookup()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_handle);
    }
    // The length of the row's texts, so that the values are read.
    qsizetype lookup(const QByteArray &key)
    {
        qsizetype read = 0;
        sqlite3_bind_text(m_statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_statement); ++c) {
                sqlite3_column_text(m_statement, c);
                read += sqlite3_column_bytes(m_statement, c);
            }
        }
        sqlite3_reset(m_statement);
        return read;
    }

private:
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    db::sqlite::ServerClock m_clock;
};

// Every statement sent while it lives, once each, with the values of its first run.
struct Sent {
    QString where;
    QString tsql;
    QVariantList params;
};

class Recorder {
public:
    explicit Recorder(db::Connection &connection) : m_connection(connection)
    {
        connection.setStatementObserver([this](const QString &tsql, const QVariantList &params) {
            if (counting) {   // the same statement with the same values: read twice
                QStringList values;
                for (const QVariant &v : params)
                    values << v.toString();
                ++(*counting)[tsql.simplified() + QStringLiteral("  <- ") + values.join(QStringLiteral(", "))];
            }
            if (paused || m_seen.contains(tsql))
                return;
            m_seen.insert(tsql, true);
            statements.push_back({where, tsql, params});
        });
    }
    ~Recorder() { m_connection.setStatementObserver({}); }
    QString where;
    std::vector<Sent> statements;
    QHash<QString, int> *counting = nullptr;   // also counts every statement and its values here while set
    bool paused = false;                       // the benchmark's own statements

private:
    db::Connection &m_connection;
    QHash<QString, bool> m_seen;
};

struct Row {
    QString what;
    QString value;
    QString target;
    bool ok = true;
};
std::vector<Row> summary;

QString ms(double value) { return QString::asprintf("%.4f ms", value); }

void report(const QString &what, const Timing &t, double targetMs, const QString &target)
{
    const bool ok = targetMs <= 0 || t.median < targetMs;
    summary.push_back({what, QStringLiteral("%1 (max %2, %3 runs)").arg(ms(t.median), ms(t.max)).arg(t.runs), target, ok});
    std::printf("  %-46s median %10.4f ms  max %10.4f ms  (%d runs)\n", qPrintable(what), t.median, t.max, t.runs);
    std::fflush(stdout);
}

// The patient list's choice of an in-patient: the chart's lists load afresh.
void chooseInPatient(const QString &hospNum, const QString &idNum)
{
    patient().HospNum = hospNum;
    patient().IDNum = idNum;
    patient().PatientType = QStringLiteral("I");
    patient().Reload.setAll(true);
}

// As the list opens the chart (frmSearch::openChart), its deferred load still to run.
frmFinal &showChart(const QString &hospNum, const QString &idNum, int tab)
{
    frmFinal &chart = ui::window<frmFinal>();
    chart.setPatient(hospNum, idNum);
    chart.setMainTab(tab);
    ui::showModeless(&chart);
    return chart;
}

// One opening of the first tab as a nurse waits for it: built and shown,
// the deferred load run at once, laid out and painted. Not inlined, so that
// an instruction count can be taken of it alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedOpening*' station_bench ...
struct OpeningTimes {
    qint64 built = 0, loaded = 0, painted = 0;   // nanoseconds from the start
};
[[gnu::noinline]] OpeningTimes timedOpening(const QString &hospNum, const QString &idNum)
{
    OpeningTimes times;
    QElapsedTimer t;
    t.start();
    frmFinal &chart = showChart(hospNum, idNum, 0);
    times.built = t.nsecsElapsed();
    if (chart.Timer1->isActive())
        chart.Timer1_Timer();
    times.loaded = t.nsecsElapsed();
    QApplication::processEvents();
    times.painted = t.nsecsElapsed();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DR_PROGRAM_FOLDER"))
        qputenv("DR_PROGRAM_FOLDER", DR_PROGRAM_FOLDER);
    // Started as the program starts (src/app/main.cpp): its zone, its look.
    pinLocalTimeZone();
    QApplication app(argc, argv);
    ui::applyLook(app);

    QString dataFolder;
    int opens = 100;
    bool showPlans = false;
    bool chartOnly = false;
    bool statementTimes = false;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(QLatin1String("--data=")))
            dataFolder = arg.mid(7);
        else if (arg.startsWith(QLatin1String("--opens=")))
            opens = qMax(1, arg.mid(8).toInt());
        else if (arg.startsWith(QLatin1String("--seconds=")))
            seconds = arg.mid(10).toDouble();
        else if (arg == QLatin1String("--plans"))
            showPlans = true;
        else if (arg == QLatin1String("--chart-only"))
            chartOnly = true;
        else if (arg == QLatin1String("--statement-times"))
            statementTimes = true;
        else {
            std::fprintf(stderr, "usage: station_bench --data=<generated data folder> [--opens=100] [--seconds=2] [--plans] [--chart-only] [--statement-times]\n");
            return 2;
        }
    }
    if (dataFolder.isEmpty() || !QFileInfo::exists(QDir(dataFolder).filePath(QStringLiteral("PATIENT_DATA.db")))) {
        std::fprintf(stderr, "station_bench: give a data folder made by bench/run (--data=<folder>)\n");
        return 2;
    }
    const QString programFolder = qEnvironmentVariable("DR_PROGRAM_FOLDER");
    const QString scripts = QDir(programFolder).filePath(QStringLiteral("db"));

    SilentPrompts silent;
    prompts::install(&silent);

    // Start-up as the program runs it: the pages are registered, the user logged in.
    QElapsedTimer clock;
    clock.start();
    auto user = std::make_shared<clsCurrentUser>();
    user->attach(db::Connection::openEmbedded(dataFolder, scripts), QStringLiteral("N001"));
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    db::Connection &conn = user->sqlconnection();
    QTemporaryDir lockFolder;
    auto menu = std::make_unique<mdiDRMenu>();
    menu->setProgramFolder(programFolder);
    menu->setInstanceLockFolder(lockFolder.path());
    menu->setLoggedInUser(user);
    connectSubsystems(*menu);
    if (!menu->startUp()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    // The bench runs each poll itself; the main window's timers stay quiet.
    for (QTimer *timer : menu->findChildren<QTimer *>())
        timer->stop();
    menu->resize(1280, 900);
    menu->show();
    ui::UnloadAllForms();
    deleteClosedWindows();

    const auto counts = conn.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient) AS Admissions, "
        "(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster) AS Patients, "
        "(SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL) AS InHouse, "
        "(SELECT COUNT(*) FROM STATION..TBNURSEDISCHARGENOTICE) AS Notices, "
        "(SELECT COUNT(*) FROM STATION..TBMOTHERLABOR) AS LaborRows"));
    std::printf("Hospital in %s: %lld admissions, %lld patients, %lld in the house, %lld discharge notices, "
                "%lld labor rows; opened in %.1f ms\n\n",
                qPrintable(dataFolder), qlonglong(counts.number("Admissions")), qlonglong(counts.number("Patients")),
                qlonglong(counts.number("InHouse")), qlonglong(counts.number("Notices")),
                qlonglong(counts.number("LaborRows")), openMs);

    Recorder sent(conn);
    bool failed = false;

    const QString station = session().DepartmentCode;
    const std::vector<std::pair<QString, std::function<void()>>> polls = {
        {QStringLiteral("discharge-notice poll (every 15 s)"), [&] { shell::DischargeNoticeCount(conn); }},
        {QStringLiteral("labor alert poll (every 5 s)"), [&] { dr_records::IsAnyMotherInLabor(conn); }},
        {QStringLiteral("discharge poll (every 30 s)"), [&] { shell::HasPatientsForDischarge(conn, station); }},
        {QStringLiteral("verified-results poll (every 5 s)"), [&] { shell::HasVerifiedResults(conn, station); }},
    };
    if (!chartOnly) {
        // --- Alert polls -------------------------------------------------------------
        std::printf("Alert polls\n");
        for (const auto &[name, poll] : polls) {
            sent.where = name;
            report(name, measure(poll), 1.0, QStringLiteral("< 1 ms, flat with history"));
        }
        {
            // Most of the day nobody is in labor: the poll must not read the
            // history to find that out. The current rows are set aside and put back.
            sent.paused = true;
            db::Transaction setAside(conn);
            conn.execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET PREVIOUS = 1 "
                                        "WHERE ISNULL(ENDLABOR,'')='' AND ISNULL(PREVIOUS,0)= 0"));
            sent.paused = false;
            report(QStringLiteral("labor alert poll, nobody in labor"), measure(polls[1].second), 1.0,
                   QStringLiteral("< 1 ms, flat with history"));
            setAside.rollback();
        }

    }

    // --- Patient list ------------------------------------------------------------
    std::printf("\nPatient list\n");
    sent.where = QStringLiteral("patient list");
    menu->openPatientList();
    frmSearch &list = ui::window<frmSearch>();
    QApplication::processEvents();
    for (int category : {0, 1}) {
        list.optPatientType[category]->setChecked(true);
        const Timing t = measure([&] { list.Command1_Click(); }, 200);
        const int rows = list.mshflexList->Rows() - 1;
        report(QStringLiteral("patient list, %1 (%2 rows)").arg(category == 0 ? "in-patients" : "out-patients").arg(rows),
               t, 100, QStringLiteral("< 100 ms, grows with the station's census only"));
    }
    list.optPatientType[0]->setChecked(true);
    list.Command1_Click();
    QStringList hospitalNumbers, admissions;
    for (int r = 1; r < list.mshflexList->Rows(); ++r) {
        const QString idNum = list.mshflexList->TextMatrix(r, 2);
        if (!idNum.isEmpty()) {
            hospitalNumbers << list.mshflexList->TextMatrix(r, 1);
            admissions << idNum;
        }
    }

    if (!chartOnly) {
        // --- Name search by prefix -----------------------------------------------------
        std::printf("\nSearches\n");
        sent.where = QStringLiteral("name search by prefix");
        clsPatientSearch search;
        search.InitConnection(conn, QString());
        report(QStringLiteral("name search by prefix (\"VILLA\")"), measure([&] {
                   QString last = QStringLiteral("VILLA"), first, middle;
                   search.ValidatePatient(last, first, middle);
               }),
               2, QStringLiteral("uses an index, < 2 ms"));

        // --- Point lookup beside raw SQLite ---------------------------------------------
        sent.where = QStringLiteral("point lookup");
        const QString lookup =
            QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Sex FROM PATIENT_DATA..tbMaster WHERE HospNum = ?");
        QList<QByteArray> keys;
        QStringList keyTexts;
        {
            sent.paused = true;
            const db::Recordset all = conn.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster"));
            sent.paused = false;
            for (int i = 0; i < 1000 && all.rowCount() > 0; ++i) {
                keyTexts << all.textAt(int((qint64(i) * 7919) % all.rowCount()), QStringLiteral("HospNum"));
                keys << keyTexts.last().toUtf8();
            }
        }
        RawLookup raw(dataFolder, conn.translate(lookup));
        std::vector<double> throughLayer, onRaw;
        qsizetype sink = 0;
        for (int round = 0; round < 7; ++round) {
            QElapsedTimer t;
            t.start();
            for (int rep = 0; rep < 10; ++rep)
                for (const QString &key : keyTexts)
                    sink += conn.query(lookup, {key}).text(0).size();
            throughLayer.push_back(double(t.nsecsElapsed()) / 1e3 / (10.0 * keyTexts.size()));
            t.restart();
            for (int rep = 0; rep < 10; ++rep)
                for (const QByteArray &key : keys)
                    sink += raw.lookup(key);
            onRaw.push_back(double(t.nsecsElapsed()) / 1e3 / (10.0 * keys.size()));
        }
        std::sort(throughLayer.begin(), throughLayer.end());
        std::sort(onRaw.begin(), onRaw.end());
        const double layerUs = throughLayer[throughLayer.size() / 2], rawUs = onRaw[onRaw.size() / 2];
        const double ratio = layerUs / rawUs;
        std::printf("  point lookup through db::Connection          %8.2f us\n", layerUs);
        std::printf("  the same statement on raw SQLite (prepared)  %8.2f us   ratio %.2fx%s\n", rawUs, ratio,
                    sink < 0 ? " " : "");
        summary.push_back({QStringLiteral("point lookup through db::Connection"),
                           QString::asprintf("%.2f us, %.2fx raw SQLite (%.2f us)", layerUs, ratio, rawUs),
                           QStringLiteral("<= 1.5x raw"), ratio <= 1.5});

        // --- Readers while another workstation writes ----------------------------------
        std::printf("\nWhile another workstation holds the write lock\n");
        {
            auto other = db::Connection::openEmbedded(dataFolder, scripts);
            other->beginTransaction();   // BEGIN IMMEDIATE: the other station is saving
            const int timeout = conn.commandTimeout();
            conn.setCommandTimeout(1);
            int blocked = 0;
            auto tryRead = [&](const QString &name, const std::function<void()> &read) {
                QElapsedTimer t;
                t.start();
                QString outcome = QStringLiteral("read at once");
                try {
                    read();
                } catch (const db::DbError &e) {
                    outcome = e.kind() == db::DbError::Kind::Busy ? QStringLiteral("WAITED for the lock, then failed")
                                                                  : QStringLiteral("failed: ") + e.message();
                    ++blocked;
                }
                std::printf("  %-46s %8.1f ms  %s\n", qPrintable(name), double(t.nsecsElapsed()) / 1e6, qPrintable(outcome));
            };
            for (const auto &[name, poll] : polls)
                tryRead(name, poll);
            tryRead(QStringLiteral("patient list"), [&] { list.Command1_Click(); });
            other->rollback();
            conn.setCommandTimeout(timeout);
            summary.push_back({QStringLiteral("polls and list under another station's write lock"),
                               blocked == 0 ? QStringLiteral("none waits") : QStringLiteral("%1 of %2 wait").arg(blocked).arg(polls.size() + 1),
                               QStringLiteral("read-only work takes no write lock"), blocked == 0});
        }

    }

    // --- The chart ---------------------------------------------------------------------
    std::printf("\nPatient chart (%d openings over the station's %d in-patients)\n", opens, int(admissions.size()));
    if (admissions.isEmpty()) {
        std::printf("  no in-patient in the station's list: nothing to open\n");
        failed = true;
    } else {
        sent.where = QStringLiteral("chart opening");
        int statementsOfOne = 0;
        QHash<QString, int> repeated;
        std::vector<double> openMsEach, buildMs, loadMs, paintMs, cpuMs;
        const double rssStart = settledMegabytes();
        double rssAfterFirst = 0;
        for (int i = 0; i < opens; ++i) {
            const int row = i % int(admissions.size());
            chooseInPatient(hospitalNumbers.at(row), admissions.at(row));
            QHash<QString, int> thisOpening;
            if (i == 1)
                sent.counting = &thisOpening;   // the second opening: the first also fills caches
            const double cpuBefore = threadCpuMs();
            const OpeningTimes times = timedOpening(hospitalNumbers.at(row), admissions.at(row));
            openMsEach.push_back(double(times.painted) / 1e6);
            cpuMs.push_back(threadCpuMs() - cpuBefore);
            buildMs.push_back(double(times.built) / 1e6);
            loadMs.push_back(double(times.loaded - times.built) / 1e6);
            paintMs.push_back(double(times.painted - times.loaded) / 1e6);
            if (i == 1) {
                sent.counting = nullptr;
                for (auto it = thisOpening.cbegin(); it != thisOpening.cend(); ++it) {
                    statementsOfOne += it.value();
                    if (it.value() > 1)
                        repeated.insert(it.key(), it.value());
                }
            }
            ui::unload<frmFinal>();
            deleteClosedWindows();
            if (i == 0)
                rssAfterFirst = settledMegabytes();
        }
        const double rssEnd = residentMegabytes();
        std::vector<double> sorted(openMsEach.begin() + (opens > 1 ? 1 : 0), openMsEach.end());
        std::sort(sorted.begin(), sorted.end());
        const Timing chartTiming{sorted[sorted.size() / 2], sorted.back(), int(sorted.size())};
        std::printf("  first opening                                %10.3f ms\n", openMsEach.front());
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("  of which (medians): built and shown %.3f ms, patient loaded %.3f ms, laid out and painted %.3f ms\n",
                    median(buildMs), median(loadMs), median(paintMs));
        report(QStringLiteral("opening a chart (pages registered)"), chartTiming, 10, QStringLiteral("< 10 ms"));
        summary.back().value += QString::asprintf("; built and shown %.1f, loaded %.1f, painted %.1f ms; CPU %.1f ms",
                                                  median(buildMs), median(loadMs), median(paintMs), median(cpuMs));
        std::printf("  statements sent by one opening: %d\n", statementsOfOne);
        for (auto it = repeated.cbegin(); it != repeated.cend(); ++it)
            std::printf("    sent %d times: %s\n", it.value(), qPrintable(it.key().left(220)));
        std::printf("  resident memory: %.1f MB at the start, %.1f MB after the first opening, %.1f MB after %d\n",
                    rssStart, rssAfterFirst, rssEnd, opens);
        const double rssEndWithoutCaches = settledMegabytes();
        std::printf("  without Qt's pixmap cache (it keeps up to %d KB of drawn styles): %.1f MB after the first "
                    "opening, %.1f MB after %d\n",
                    QPixmapCache::cacheLimit(), rssAfterFirst, rssEndWithoutCaches, opens);
        summary.push_back({QStringLiteral("statements of one chart opening"),
                           QStringLiteral("%1, %2 sent twice with the same values").arg(statementsOfOne).arg(repeated.size()),
                           QStringLiteral("each read once"), repeated.isEmpty()});
        summary.push_back({QStringLiteral("resident memory over %1 openings").arg(opens),
                           QString::asprintf("%.1f MB -> %.1f MB; without the pixmap cache %.1f (first) -> %.1f MB",
                                             rssStart, rssEnd, rssAfterFirst, rssEndWithoutCaches),
                           QStringLiteral("flat"), rssEndWithoutCaches - rssAfterFirst < 2});

        // In a hospital another workstation writes to the station's database
        // between two openings (here: it logs an action), so what a chart
        // keeps between openings while that database is unchanged (the
        // examination catalogues) is read again.
        {
            auto other = db::Connection::openEmbedded(dataFolder, scripts);
            std::vector<double> afterWrite;
            const int runs = qMax(1, opens / 2);
            sent.paused = true;
            for (int i = 0; i < runs; ++i) {
                const int row = i % int(admissions.size());
                other->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                              "Hostname, StationID) VALUES (?, GETDATE(), 'BENCH', 'N002', 'OTHER', 'DR')"),
                               {admissions.at(row)});
                chooseInPatient(hospitalNumbers.at(row), admissions.at(row));
                afterWrite.push_back(double(timedOpening(hospitalNumbers.at(row), admissions.at(row)).painted) / 1e6);
                ui::unload<frmFinal>();
                deleteClosedWindows();
            }
            sent.paused = false;
            std::sort(afterWrite.begin(), afterWrite.end());
            report(QStringLiteral("opening a chart after another station's save"),
                   Timing{afterWrite[afterWrite.size() / 2], afterWrite.back(), int(afterWrite.size())}, 10,
                   QStringLiteral("< 10 ms"));
        }
    }

    // --- Result lists ------------------------------------------------------------------
    {
        std::printf("\nResult lists\n");
        sent.paused = true;
        const db::Recordset longest = conn.query(QStringLiteral(
            "SELECT TOP 1 p.IDNum, p.HospNum, COUNT(DISTINCT r.RequestNum) AS Requests FROM LABORATORY..tbLabResult r "
            "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IDNum WHERE p.DcrDate IS NULL "
            "GROUP BY p.IDNum, p.HospNum ORDER BY COUNT(DISTINCT r.RequestNum) DESC"));
        sent.paused = false;
        if (longest.eof()) {
            std::printf("  no in-patient with laboratory results\n");
            failed = true;
        } else {
            sent.where = QStringLiteral("result tabs");
            const QString idNum = longest.text(QStringLiteral("IDNum")), hospNum = longest.text(QStringLiteral("HospNum"));
            chooseInPatient(hospNum, idNum);
            frmFinal &chart = showChart(hospNum, idNum, 2);   // the results tab: the X-ray list
            if (chart.Timer1->isActive())
                chart.Timer1_Timer();
            for (int tab = 1; tab < chart.tabSSTab2->count(); ++tab) {
                chart.tabSSTab2->setTabVisible(tab, true);
                chart.tabSSTab2->setCurrentIndex(tab);
            }
            QApplication::processEvents();
            auto *lab = chart.pageAs<results::LaboratoryResultsPage>(ChartSlot::ResultLaboratory);
            if (!lab) {
                std::printf("  the laboratory tab is not registered\n");
                failed = true;
            } else {
                chart.tabSSTab2->setCurrentIndex(3);   // shown: its load is laid out and painted too
                QApplication::processEvents();
                std::vector<double> cpu;
                const Timing t = measure([&] {
                    const double before = threadCpuMs();
                    lab->loadPage();
                    QApplication::processEvents();
                    cpu.push_back(threadCpuMs() - before);
                }, 200);
                std::sort(cpu.begin(), cpu.end());
                report(QStringLiteral("laboratory list of %1 (%2 rows, tabular view %3 rows)")
                           .arg(idNum)
                           .arg(lab->mshflexLab->Rows() - 1)
                           .arg(lab->mshflexLabTabular->Rows() - 1),
                       t, 10, QStringLiteral("< 10 ms, the chart-open goal"));
                // Processor time, which a busy machine does not inflate.
                summary.back().value += QString::asprintf("; CPU %.1f ms", cpu[cpu.size() / 2]);
            }
            ui::unload<frmFinal>();
            deleteClosedWindows();
        }
    }

    // --- Query plans ------------------------------------------------------------------
    std::printf("\nQuery plans of the %d statements sent\n", int(sent.statements.size()));
    int scans = 0, explained = 0;
    const std::vector<Sent> toCheck = sent.statements;
    conn.setStatementObserver({});   // the checks' own statements are not checked
    if (statementTimes) {
        // Where an opening's time goes in the database: each statement the
        // chart sent, run again with the values it was first sent with.
        std::printf("\nStatements of the chart opening, each run again\n");
        for (const Sent &s : toCheck) {
            if (s.where != QLatin1String("chart opening"))
                continue;
            try {
                const Timing t = measure([&] { conn.query(s.tsql, s.params); }, 50);
                std::printf("  %9.4f ms  %s\n", t.median, qPrintable(s.tsql.simplified().left(150)));
            } catch (const std::exception &e) {
                std::printf("  (not run again: %s)  %s\n", e.what(), qPrintable(s.tsql.simplified().left(100)));
            }
        }
    }
    for (const Sent &s : toCheck) {
        const db::plans::Check check = db::plans::check(conn, s.tsql, s.params);
        if (!check.explained)
            continue;
        ++explained;
        if (showPlans)
            std::printf("  (%s) %s\n      %s\n", qPrintable(s.where), qPrintable(s.tsql.simplified().left(160)),
                        qPrintable(check.plan.join(QStringLiteral("\n      "))));
        for (const QString &step : check.historyScans) {
            ++scans;
            std::printf("  FULL SCAN (%s): %s\n      in %s\n", qPrintable(s.where), qPrintable(step),
                        qPrintable(s.tsql.simplified().left(200)));
        }
    }
    std::printf("  %d statements explained, %d read a whole history table\n", explained, scans);
    summary.push_back({QStringLiteral("query plans (%1 statements)").arg(explained),
                       scans == 0 ? QStringLiteral("every statement uses an index")
                                  : QStringLiteral("%1 full scans of history tables").arg(scans),
                       QStringLiteral("no full scan of a history table"), scans == 0});

    // --- Summary ----------------------------------------------------------------------
    std::printf("\nSummary (%s)\n", qPrintable(dataFolder));
    for (const Row &row : summary) {
        std::printf("  %-50s %-52s %-4s  target: %s\n", qPrintable(row.what), qPrintable(row.value), row.ok ? "ok" : "MISS",
                    qPrintable(row.target));
        failed = failed || !row.ok;
    }
    if (silent.shown > 0)
        std::printf("  %d message boxes were shown (see above)\n", silent.shown);

    ui::UnloadAllForms();
    deleteClosedWindows();
    menu.reset();
    prompts::install(nullptr);
    return failed ? 1 : 0;
}
