/*
 * Times stretches of work and turns the samples into judged rows, printed and written as JSON.
 * runTogether() takes each series through its before, measure() and after steps, with a fixed
 * reference workload run behind each timed stretch to tell how fast the machine was just then.
 * measure() and endWait() share the current Running record, so a modal dialog met by ModalAnswerer
 * can end the wait early. A watchdog thread follows the stretch through two atomics; it interrupts
 * SQLite first and, if that does not help, saves the rows and ends the process. resumeFrom() reads
 * such a file back and fills skippedKeys(), so it has to be called before the series run.
 */
#include "Measure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <QWidget>

#include <valgrind/callgrind.h>
#include <sqlite3.h>

#include <malloc.h>
#include <sched.h>
#include <unistd.h>
#include <ctime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bench {

// True under other Valgrind tools too: the macro tells only that the program runs on Valgrind.
bool underCallgrind() { return RUNNING_ON_VALGRIND; }

// Counts the calling thread alone, so work done on other threads shows in the wall time but not
// here.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Gives -1 when the kernel offers no such figure. The path is built once, with the id of the first
// thread that calls, so the calls belong on that one thread.
double threadRunQueueMs()
{
    // "<on cpu ns> <waiting on a run queue ns> <timeslices>"
    static const QString path = QStringLiteral("/proc/self/task/%1/schedstat").arg(gettid());
    QFile schedstat(path);
    if (!schedstat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = schedstat.readAll().split(' ');
    bool ok = false;
    const double ns = fields.size() > 1 ? fields[1].toDouble(&ok) : 0;
    return ok ? ns / 1e6 : -1;
}

// The second field of statm is the resident size in pages: 25,600 pages of 4,096 bytes give 100
// MB. Gives -1 when the file cannot be read.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// Hands freed heap memory back to the system first; otherwise memory already freed would still
// count as resident and look like growth.
double settledMegabytes()
{
    malloc_trim(0);
    return residentMegabytes();
}

// --- The reference workload --------------------------------------------------------

// A small database of its own in memory (a table of 50,000 charges) and a
// letter-sized page at the preview's scale: the query groups and sorts the
// charges of a fortnight, the paint draws three pages of a table's text and
// rules. About 6 ms on the idle benchmark machine.
struct Reference::Work {
    sqlite3 *db = nullptr;
    sqlite3_stmt *query = nullptr;
    // Letter size, 8.5 by 11 inches, at 120 dots an inch.
    QImage page{1020, 1320, QImage::Format_ARGB32_Premultiplied};
    QStringList lines;
};

Reference::Reference() : m_work(new Work)
{
    sqlite3_open(":memory:", &m_work->db);
    // Computed data, the same in each process, so that readings can be compared. Charge 1 becomes
    // ITEM 563 (7919 % 613) on 2026-01-02 at 7.75 (31 / 4.0).
    sqlite3_exec(m_work->db,
                 "CREATE TABLE charge (id INTEGER PRIMARY KEY, item TEXT, day TEXT, amount REAL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                 "INSERT INTO charge SELECT i, 'ITEM ' || (i * 7919 % 613), "
                 "date('2026-01-01', '+' || (i % 365) || ' days'), (i * 31 % 1000) / 4.0 FROM n;",
                 nullptr, nullptr, nullptr);
    // The fortnight is days 59 to 72 after 1 January, each with 137 charges: 1,918 rows. There is
    // no index on day, so the whole table is read. The item breaks ties between equal sums, which
    // keeps the order fixed.
    sqlite3_prepare_v2(m_work->db,
                       "SELECT item, COUNT(*), SUM(amount) FROM charge WHERE day BETWEEN '2026-03-01' AND '2026-03-14' "
                       "GROUP BY item ORDER BY SUM(amount) DESC, item",
                       -1, &m_work->query, nullptr);
    // Sixty lines at 20 pixels from y = 40 end at 1240, inside the page's 1320.
    for (int i = 0; i < 60; ++i)
        m_work->lines << QStringLiteral("%1  ITEM %2 OF THE FIXED PAGE   %3   %4.50")
                             .arg(i + 1, 3)
                             .arg(i * 7919 % 613)
                             .arg(QStringLiteral("12/%1/2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0')))
                             .arg(i * 37 % 1000);
}

Reference::~Reference()
{
    // The statement goes first: sqlite3_close refuses a connection that still has an unfinalized
    // statement and leaves it open.
    sqlite3_finalize(m_work->query);
    sqlite3_close(m_work->db);
    delete m_work;
}

// Does the fixed work once and keeps its CPU time as a sample for quietMs(). CPU time leaves out
// the moments the thread was off the processor, but still grows when the processor itself runs
// slower.
double Reference::run()
{
    const double start = threadCpuMs();
    double total = 0;
    // Rewinds the prepared statement to its first row; preparing it is not part of the workload.
    sqlite3_reset(m_work->query);
    while (sqlite3_step(m_work->query) == SQLITE_ROW)
        total += sqlite3_column_double(m_work->query, 2);
    QPainter painter(&m_work->page);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.5));
    for (int page = 0; page < 3; ++page) {
        painter.fillRect(m_work->page.rect(), Qt::white);
        for (int i = 0; i < m_work->lines.size(); ++i) {
            const int y = 40 + i * 20;
            painter.drawText(QRectF(40 + page, y, 940, 20), Qt::AlignLeft | Qt::AlignVCenter, m_work->lines.at(i));
            painter.drawLine(QPointF(40, y + 20), QPointF(980, y + 20));
        }
    }
    painter.end();
    const double ms = threadCpuMs() - start;
    // The amounts are never negative, so ms is stored as it is; the test only makes use of the
    // sum.
    m_samples.push_back(total < 0 ? -ms : ms);
    return m_samples.back();
}

// The sample a tenth of the way up from the quickest, rather than the minimum, so that one lucky
// reading does not set the mark. Of 25 samples it is the third quickest (index 2); below ten it is
// the quickest. Gives 0 when there are none.
double Reference::quietMs() const
{
    if (m_samples.empty())
        return 0;
    // Sorted on a copy, as nth_element reorders what it is given.
    std::vector<double> sorted(m_samples);
    const auto tenth = sorted.begin() + std::ptrdiff_t(sorted.size() / 10);
    std::nth_element(sorted.begin(), tenth, sorted.end());
    return *tenth;
}

namespace {
// Not owned: the caller of setReference() keeps the object alive while series run. Null means no
// reference readings.
Reference *g_reference = nullptr;
} // namespace

// A run whose sample is taken out again: the readings on slower processors, made while choosing
// one, must not shift quietMs().
double Reference::probe()
{
    const double ms = run();
    m_samples.pop_back();
    return ms;
}

namespace {
cpu_set_t g_allowed;   // the processors the benchmark was given
cpu_set_t g_others;    // those left to the processes it starts
// Set once a processor has been chosen; until then g_others holds nothing usable.
bool g_kept = false;
} // namespace

// Pins the calling thread to each allowed processor in turn, probes the reference there and stays
// on the quickest. It can be called again when that processor slows down. On false the thread is
// not kept to one processor.
bool keepToQuickestProcessor(Reference &reference)
{
    // Read only until the first success. After that the thread's own mask holds just the kept
    // processor, and reading it again would leave no other to choose from.
    if (!g_kept) {
        CPU_ZERO(&g_allowed);
        if (sched_getaffinity(0, sizeof g_allowed, &g_allowed) != 0)
            return false;
    }
    int quickest = -1;
    double quickestMs = 0;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (!CPU_ISSET(processor, &g_allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            continue;
        // The best of three probes, since an interruption or cold caches can only make a single
        // one slower.
        double ms = reference.probe();
        for (int i = 0; i < 2; ++i)
            ms = std::min(ms, reference.probe());
        if (quickest < 0 || ms < quickestMs) {
            quickest = processor;
            quickestMs = ms;
        }
    }
    // No processor could be set or probed, so the full mask is put back.
    if (quickest < 0) {
        sched_setaffinity(0, sizeof g_allowed, &g_allowed);
        return false;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(quickest, &one);
    sched_setaffinity(0, sizeof one, &one);
    // With processors 0 to 3 allowed and 2 the quickest, the others are 0, 1 and 3. With a single
    // processor it stays in both sets, since an empty mask would be refused.
    g_others = g_allowed;
    if (CPU_COUNT(&g_allowed) > 1)
        CPU_CLR(quickest, &g_others);
    g_kept = true;
    return true;
}

// A started process inherits the affinity mask and would compete with the benchmark for its one
// processor. This widens the child's mask to the others.
void leaveKeptProcessor()
{
    // Between fork and exec: a system call and nothing else.
    if (g_kept)
        sched_setaffinity(0, sizeof g_others, &g_others);
}

void setReference(Reference *reference) { g_reference = reference; }
Reference *reference() { return g_reference; }

// Three rounds, because handling an event may post further ones. It does not wait for timers that
// are not yet due.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// processEvents() leaves deleteLater() requests alone, so they are sent by their type. The second
// call handles what the deletions posted.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

namespace {

// The readings at the start of one stretch. It lives on the stack of measure(), and endWait()
// turns it into the sample by subtraction.
struct Running {
    QElapsedTimer wall;
    double cpuStart = 0;
    // -1 when the figure cannot be read; endWait() then computes no difference.
    double runQueueStart = -1;
    WaitTimes waitsStart;
    bool ended = false;
    Sample sample;
};
// The innermost stretch, or null between stretches. measure() puts the outer one back, as an
// action may itself measure.
Running *running = nullptr;

// The watchdog: the start of the running stretch (steady clock, ns; 0: none).
std::atomic<qint64> stretchStart{0};
// Set by the watchdog when it interrupts, cleared by measure() at the next start, so that each
// stretch is interrupted at most once.
std::atomic<bool> stretchStopped{false};

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The series running now (for the row of a stretch that hangs).
const Series *runningSeries = nullptr;

// Starts the watchdog with two limits. With 60 seconds given, SQLite is interrupted after 60 and
// the process is ended after 70. Call it once the connections are open: those opened later are not
// in the list.
void stopStretchesAfter(double seconds, const QString &results, const QJsonObject &about)
{
    // Static, because the detached thread goes on using it after this function returns. The
    // connections listed must stay open for as long as an interrupt may come.
    static std::vector<sqlite3 *> handles;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection just to look at it. The type name is
        // checked before the cast, since other drivers hold another kind of handle.
        const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            handles.push_back(*static_cast<sqlite3 *const *>(handle.data()));
    }
    const auto limit = qint64(seconds * 1e9);
    const auto hung = limit + qint64(10e9);
    // The values are captured by copy: the thread outlives the call and its arguments.
    std::thread([limit, hung, results, about] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 start = stretchStart.load();
            // The exchange lets only the first pass over the limit through; the later ones, 100 ms
            // apart, find the mark already set.
            if (start != 0 && steadyNs() - start > limit && !stretchStopped.exchange(true)) {
                // SQLite allows this call from another thread. The running statement then ends
                // with an error, but a stretch stuck outside SQLite goes on to the second limit.
                for (sqlite3 *h : handles)
                    sqlite3_interrupt(h);
            }
            // A measure() called outside runTogether(), as for the statement times, has no series
            // and is not ended here. An empty results path turns this step off too.
            if (start != 0 && steadyNs() - start > hung && runningSeries && !results.isEmpty()) {
                // The main thread is stuck inside the stretch: it touches no row meanwhile.
                Row row;
                row.group = runningSeries->group;
                row.key = runningSeries->key;
                row.what = runningSeries->what;
                row.kind = GoalKind::Milliseconds;
                row.goalMs = runningSeries->goalMs;
                row.firstGoalMs = runningSeries->firstGoalMs;
                row.target = runningSeries->target;
                const double ms = double(steadyNs() - start) / 1e6;
                // The elapsed time stands for both wall and CPU time. Having a sample also makes
                // resumeFrom() count the row as measured, so a resumed run does not hang on it
                // again.
                row.samples.push_back({ms, ms});
                row.ok = false;
                row.note = QStringLiteral("did not end within %1 s").arg(ms / 1000, 0, 'f', 0);
                addRow(row);
                std::printf("  %-60s HUNG: %s\n", qPrintable(row.what), qPrintable(row.note));
                std::fflush(stdout);
                writeResults(results, about);
                // Ends without static destructors or exit handlers, which would run while the main
                // thread is still stuck. That is why stdout is flushed and the results are written
                // first.
                std::_Exit(HungExitCode);
            }
        }
    }).detach();
}

// Speaks of the latest stretch, and holds until the next measure() clears the mark.
bool lastStretchStopped() { return stretchStopped.load(); }

// Closes the current stretch at its first call; later calls do nothing. measure() calls it after
// settling, ModalAnswerer as soon as a dialog has been shown, so the time until the dialog closes
// is not counted.
void endWait()
{
    if (!running || running->ended)
        return;
    // Flips collection rather than setting it, so it must pair with the one flip in measure(); the
    // check of ended above prevents a second one.
    CALLGRIND_TOGGLE_COLLECT;
    running->sample = {double(running->wall.nsecsElapsed()) / 1e6, threadCpuMs() - running->cpuStart};
    // Read after the times: the file's reading is no part of the stretch.
    const double runQueue = threadRunQueueMs();
    if (running->runQueueStart >= 0 && runQueue >= 0)
        running->sample.runQueueMs = runQueue - running->runQueueStart;
    running->sample.waits = waitTimesSoFar() - running->waitsStart;
    running->ended = true;
}

// Times the action together with the events it posted. The label serves only to name the callgrind
// dump.
Sample measure(const QString &label, const std::function<void()> &action)
{
    Running stretch;
    Running *outer = running;
    running = &stretch;
    // The slower readings come first and the clocks last; endWait() reads in the opposite order,
    // so reading the files falls outside the times.
    stretch.runQueueStart = threadRunQueueMs();
    stretch.waitsStart = waitTimesSoFar();
    stretch.cpuStart = threadCpuMs();
    stretch.wall.start();
    stretchStopped = false;
    stretchStart = steadyNs();
    // Expects callgrind to have been started with collection off, since this only flips the state.
    CALLGRIND_TOGGLE_COLLECT;
    action();
    // What the command posted: the deferred loads, the layout, the paint.
    settle();
    // Has no effect when a dialog already ended the wait.
    endWait();
    stretchStart = 0;
    running = outer;
    // A dump also resets the counters, so each one covers a single stretch.
    if (underCallgrind()) {
        const QByteArray name = label.toUtf8();
        CALLGRIND_DUMP_STATS_AT(name.constData());
    }
    return stretch.sample;
}

// --- Modal dialogs ------------------------------------------------------------------

struct ModalAnswerer::Poll {
    QTimer timer;
    // Becomes null when the widget is destroyed, so a new dialog at the same address is not taken
    // for the old one.
    QPointer<QWidget> last;
    int sameAgain = 0;
    QList<QWidget *> handling;   // answered now (an answer may open a modal of its own)
};

// A timer without interval also fires inside the event loop of a modal dialog, and so reaches a
// dialog that blocks the action. Each dialog is offered to the answer; one it does not take is
// closed and counted.
ModalAnswerer::ModalAnswerer(std::function<bool(QWidget *)> answer) : m_poll(new Poll)
{
    m_poll->timer.setInterval(0);
    QObject::connect(&m_poll->timer, &QTimer::timeout, [this, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_poll->handling.contains(modal))
            return;
        // Counts the turns in a row that find the same modal: 0 at first sight, then 1 and 2. At 3
        // the answer is no longer asked and the dialog is closed, so an answer that fails to close
        // it cannot loop forever.
        m_poll->sameAgain = modal == m_poll->last ? m_poll->sameAgain + 1 : 0;
        m_poll->last = modal;
        m_poll->handling << modal;
        // Answered outside the poll, so that the poll runs on (and answers)
        // inside a modal the answer opens.
        QTimer::singleShot(0, modal, [this, answer, modal] {
            // Shown and painted: the wait for it is over.
            QApplication::processEvents();
            const bool answered = m_poll->sameAgain < 3 && answer && answer(modal);
            // Lets the poll pick the dialog up again if it is still open after its answer.
            m_poll->handling.removeAll(modal);
            if (answered)
                return;
            // Before the closing, so that only the wait until the dialog was shown is timed.
            endWait();
            ++closed;
            closedNames << modal->objectName();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
    });
    m_poll->timer.start();
}

ModalAnswerer::~ModalAnswerer() { delete m_poll; }

// --- Rows ---------------------------------------------------------------------------

Row &addCheck(const QString &group, const QString &what, bool ok, const QString &target, const QString &note)
{
    Row row;
    row.group = group;
    row.what = what;
    row.kind = GoalKind::Check;
    row.ok = ok;
    row.target = target;
    row.note = note;
    Row &added = addRow(row);
    printRow(added);
    // The stored row, not a copy: timeChart() sets its key afterwards.
    return added;
}

namespace {

// With an even count the upper of the two middle values: 1, 2, 3, 4 gives 3. Gives -1 for no
// values.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// Keys of series that runTogether() must not run, filled by skipSlowRows() and resumeFrom().
// Callers also look here before doing work that depends on a series having run.
QStringList &skippedKeys()
{
    static QStringList keys;
    return keys;
}

// Texts of which a series key must contain at least one; an empty list lets every series run.
QStringList &onlyRows()
{
    static QStringList texts;
    return texts;
}

// Reads the results of a native run and skips the series whose median CPU time was far over the
// goal, as they would take very long under callgrind. If the file cannot be opened, nothing is
// skipped.
void skipSlowRows(const QString &nativeResults)
{
    QFile file(nativeResults);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonArray cpu = row.value(QStringLiteral("cpu_ms")).toArray();
        const double goal = row.value(QStringLiteral("goal_ms")).toDouble();
        if (row.value(QStringLiteral("kind")).toString() != QLatin1String("ms") || goal <= 0 || cpu.isEmpty())
            continue;
        std::vector<double> later;
        for (qsizetype i = cpu.size() > 1 ? 1 : 0; i < cpu.size(); ++i)
            later.push_back(cpu.at(i).toDouble());
        if (median(later) > OverGoalAtOnce * goal)
            skippedKeys() << row.value(QStringLiteral("key")).toString();
    }
}

// A deque, because adding at its end does not move the rows already there: callers keep references
// from addRow() and run() while more rows come.
std::deque<Row> &rows()
{
    static std::deque<Row> all;
    return all;
}

Row &addRow(Row row)
{
    rows().push_back(std::move(row));
    return rows().back();
}

namespace {

// Leaves out the first run, which also fills caches, unless it is the only one. The overload below
// reaches fields nested in the wait times.
std::vector<double> later(const Row &row, double Sample::*field)
{
    std::vector<double> values;
    for (std::size_t i = row.samples.size() > 1 ? 1 : 0; i < row.samples.size(); ++i)
        values.push_back(row.samples[i].*field);
    return values;
}

std::vector<double> later(const Row &row, const std::function<double(const Sample &)> &field)
{
    std::vector<double> values;
    for (std::size_t i = row.samples.size() > 1 ? 1 : 0; i < row.samples.size(); ++i)
        values.push_back(field(row.samples[i]));
    return values;
}

// These names go into the results file and resumeFrom() compares against them, so the two must
// change together.
const char *kindName(GoalKind kind)
{
    switch (kind) {
    case GoalKind::Milliseconds: return "ms";
    case GoalKind::Ratio: return "ratio";
    case GoalKind::Check: return "check";
    case GoalKind::Info: return "info";
    }
    return "info";
}

} // namespace

double medianWall(const Row &row) { return median(later(row, &Sample::wallMs)); }
double medianCpu(const Row &row) { return median(later(row, &Sample::cpuMs)); }

namespace {

// A timed series runs at least TimedRuns times natively (fewer under
// callgrind, whose counts repeat, or when --runs asks for fewer).
int runsOf(const Series &s)
{
    // A series without a goal, like the two sides of compareWithRaw(), keeps the count it asked
    // for.
    return s.goalMs > 0 && !underCallgrind() && maxRuns() == 0 ? std::max(s.runs, TimedRuns) : s.runs;
}

} // namespace

// 0 means that no limit was asked for.
int &maxRuns()
{
    static int runs = 0;
    return runs;
}

// Runs the series in rounds, one run of each per round, so that those to be compared meet the same
// state of the machine. Gives one row per series in the order given, skipped and unwanted ones
// included, so callers may index the result.
std::vector<Row *> runTogether(const std::vector<Series> &all)
{
    const auto wanted = [](const Series &s) {
        return onlyRows().isEmpty() || std::any_of(onlyRows().begin(), onlyRows().end(), [&](const QString &t) { return s.key.contains(t); });
    };
    std::vector<Row> made(all.size());
    int runs = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Series &s = all[k];
        Row &row = made[k];
        row.group = s.group;
        row.key = s.key;
        row.what = s.what;
        row.kind = GoalKind::Milliseconds;
        row.goalMs = s.goalMs;
        row.firstGoalMs = s.firstGoalMs;
        row.rawGoalMs = s.rawGoalMs > 0 ? s.rawGoalMs : s.goalMs;
        row.target = s.target;
        row.judgeWall = s.judgeWall;
        if (!skippedKeys().contains(s.key) && wanted(s))
            runs = std::max(runs, runsOf(s));
    }
    // A timed series runs on until nine of its later runs had the machine's
    // quiet speed (the reference right after them says so), at most
    // MostTimedRuns times: a run on a processor the host's other guests
    // slow down says little about the program.
    const auto quietLaterRuns = [](const Row &row) {
        // Needs a reference; wantsMore tests for one first. The quiet time shifts as samples come
        // in, so the count is made afresh each round.
        const double quietest = QuietBand * reference()->quietMs();
        return std::count_if(row.samples.begin() + (row.samples.empty() ? 0 : 1), row.samples.end(),
                             [quietest](const Sample &sample) { return sample.referenceMs > 0 && sample.referenceMs <= quietest; });
    };
    const auto wantsMore = [&](std::size_t k, int i) {
        const Series &s = all[k];
        if (i < runsOf(s))
            return true;
        return s.goalMs > 0 && reference() && !underCallgrind() && maxRuns() == 0 && i < MostTimedRuns
               && quietLaterRuns(made[k]) < TimedRuns - 1;
    };
    // A stretch over ten times its goal is a miss however busy the machine:
    // its first run is enough (a report that takes seconds).
    std::vector<bool> done(all.size(), false);
    // The upper bound only; the loop leaves earlier, at the first round past the basic runs in
    // which no series ran.
    for (int i = 0; i < std::max(runs, reference() && !underCallgrind() ? MostTimedRuns : 0); ++i) {
        bool ran = false;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Series &s = all[k];
            if (done[k] || skippedKeys().contains(s.key) || !wanted(s) || !wantsMore(k, i))
                continue;
            ran = true;
            if (s.before)
                s.before();
            // What the preparation posted is handled here, or it would be timed with the action.
            settle();
            // Set only around the stretch, for the watchdog to copy from if it hangs.
            runningSeries = &s;
            made[k].samples.push_back(measure(QStringLiteral("%1#%2").arg(s.key).arg(i), s.action));
            runningSeries = nullptr;
            // The machine as it ran this run: the reference at once after it.
            if (reference() && !underCallgrind() && s.goalMs > 0) {
                const double referenceMs = reference()->run();
                made[k].samples.back().referenceMs = referenceMs;
                // Its processor slowed down: another, at most once a second
                // (finding the quickest takes a fifth of a second).
                static QElapsedTimer sinceMoved;
                // Moves only a thread that was pinned before, and only when this reading lies
                // outside the quiet band.
                if (g_kept && referenceMs > QuietBand * reference()->quietMs()
                    && (!sinceMoved.isValid() || sinceMoved.hasExpired(1000))) {
                    keepToQuickestProcessor(*reference());
                    sinceMoved.start();
                }
            }
            if (lastStretchStopped()) {
                made[k].ok = false;
                made[k].note = QStringLiteral("stopped after %1 s").arg(made[k].samples.back().wallMs / 1000, 0, 'f', 0);
            }
            if (s.after)
                s.after();
            // Taken after the first run's clean-up, as the base for seeing growth by the last run.
            if (s.memory && i == 0)
                made[k].rssFirst = settledMegabytes();
            // The first run is judged on its own goal when it has one; else
            // the second decides (a first run also fills caches). Under
            // callgrind every stretch is that slow: the native run's figures
            // decide there (skipSlowRows).
            // A first run of over a second is no cache filling: it decides too.
            const double cpu = made[k].samples[std::size_t(i)].cpuMs;
            // For a chart opening (goal 10, no first goal) the second run decides; for the
            // laboratory tab (16, first 40) the first does, measured against 40. A deciding run
            // too far over ends the series.
            const bool decides = i == (s.firstGoalMs > 0 ? 0 : 1) || (i == 0 && cpu > 1000);
            done[k] = !underCallgrind() && decides && s.goalMs > 0
                      && cpu > OverGoalAtOnce * (i == 0 ? std::max(s.goalMs, s.firstGoalMs) : s.goalMs);
            // Whichever way the series ends, this is its last run.
            if (s.memory && (done[k] || !wantsMore(k, i + 1)))
                made[k].rssLast = settledMegabytes();
        }
        if (!ran && i >= runs)
            break;
    }
    std::vector<Row *> added;
    static std::deque<Row> notWanted;   // what the callers of a series left out change
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (!wanted(all[k])) {
            // Callers still write a note or kind into the row they get back, so it needs a lasting
            // place outside the results.
            notWanted.push_back(std::move(made[k]));
            added.push_back(&notWanted.back());
            continue;
        }
        // A series kept from a run that hung is its kept row.
        Row *kept = nullptr;
        // Finds the last row with samples under this key. A key from skipSlowRows() may have no
        // such row; the empty one made above is then added.
        if (skippedKeys().contains(all[k].key)) {
            for (Row &row : rows())
                kept = row.key == all[k].key && !row.samples.empty() ? &row : kept;
        }
        added.push_back(kept ? kept : &addRow(std::move(made[k])));
    }
    for (std::size_t k = 0; k < added.size(); ++k) {
        if (wanted(all[k]))
            printRow(*added[k]);
    }
    return added;
}

Row &run(const Series &series) { return *runTogether({series}).front(); }

// Loads the rows of an earlier results file. False only when it cannot be opened; content that
// does not parse gives no rows and still true.
bool resumeFrom(const QString &results)
{
    QFile file(results);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray()) {
        const QJsonObject o = value.toObject();
        const QString kind = o.value(QStringLiteral("kind")).toString();
        const QString key = o.value(QStringLiteral("key")).toString();
        if (key.isEmpty())
            continue;   // the checks without a key are made again
        Row row;
        row.group = o.value(QStringLiteral("group")).toString();
        row.key = key;
        row.what = o.value(QStringLiteral("what")).toString();
        row.kind = kind == QLatin1String("ms")      ? GoalKind::Milliseconds
                   : kind == QLatin1String("ratio") ? GoalKind::Ratio
                   : kind == QLatin1String("check") ? GoalKind::Check
                                                    : GoalKind::Info;
        row.goalMs = o.value(QStringLiteral("goal_ms")).toDouble();
        row.firstGoalMs = o.value(QStringLiteral("first_goal_ms")).toDouble();
        // A file without this value falls back to the ordinary goal, as runTogether() does.
        row.rawGoalMs = o.value(QStringLiteral("raw_goal_ms")).toDouble(row.goalMs);
        row.limit = o.value(QStringLiteral("limit")).toDouble();
        row.ratioOf = o.value(QStringLiteral("ratio_of")).toString();
        row.target = o.value(QStringLiteral("target")).toString();
        const QJsonArray wall = o.value(QStringLiteral("wall_ms")).toArray(), cpu = o.value(QStringLiteral("cpu_ms")).toArray();
        const QJsonArray reference = o.value(QStringLiteral("reference_ms")).toArray();
        const QJsonArray runQueue = o.value(QStringLiteral("run_queue_ms")).toArray();
        const QJsonArray lockWait = o.value(QStringLiteral("lock_wait_ms")).toArray();
        const QJsonArray lockWaitCpu = o.value(QStringLiteral("lock_wait_cpu_ms")).toArray();
        const QJsonArray lockWaits = o.value(QStringLiteral("lock_waits")).toArray();
        const QJsonArray sync = o.value(QStringLiteral("sync_ms")).toArray(), syncs = o.value(QStringLiteral("syncs")).toArray();
        const QJsonArray file = o.value(QStringLiteral("file_ms")).toArray(), fileCalls = o.value(QStringLiteral("file_calls")).toArray();
        // Rebuilds the samples by position, so the order here must follow the fields of Sample.
        // Where an array is missing or shorter its value becomes 0, or -1 for the run queue, which
        // means not read.
        for (qsizetype i = 0; i < wall.size() && i < cpu.size(); ++i)
            row.samples.push_back({wall.at(i).toDouble(), cpu.at(i).toDouble(), reference.at(i).toDouble(),
                                   runQueue.at(i).toDouble(-1),
                                   {lockWait.at(i).toDouble(), lockWaitCpu.at(i).toDouble(), lockWaits.at(i).toInt(),
                                    sync.at(i).toDouble(), syncs.at(i).toInt(), file.at(i).toDouble(), fileCalls.at(i).toInt()}});
        row.judgeWall = o.value(QStringLiteral("judge_wall")).toBool();
        row.rssFirst = o.value(QStringLiteral("rss_first_mb")).toDouble(-1);
        row.rssLast = o.value(QStringLiteral("rss_last_mb")).toDouble(-1);
        row.ok = o.value(QStringLiteral("ok")).toBool(true);
        row.note = o.value(QStringLiteral("note")).toString();
        // Only a row with samples was really timed; a keyed check is kept without marking its key
        // as done.
        if (!row.samples.empty())
            skippedKeys() << key;
        addRow(row);
    }
    return true;
}

// Each figure gets an array of its own, with the same index for the same run. resumeFrom() reads
// these names back, so a new field has to be added in both places.
QJsonObject Row::toJson() const
{
    QJsonArray wall, cpu, reference, runQueue, lockWait, lockWaitCpu, lockWaits, sync, syncs, file, fileCalls;
    for (const Sample &s : samples) {
        wall.append(s.wallMs);
        cpu.append(s.cpuMs);
        reference.append(s.referenceMs);
        runQueue.append(s.runQueueMs);
        lockWait.append(s.waits.lockWaitMs);
        lockWaitCpu.append(s.waits.lockWaitCpuMs);
        lockWaits.append(s.waits.lockWaits);
        sync.append(s.waits.syncMs);
        syncs.append(s.waits.syncs);
        file.append(s.waits.fileMs);
        fileCalls.append(s.waits.fileCalls);
    }
    return {{QStringLiteral("group"), group},
            {QStringLiteral("key"), key},
            {QStringLiteral("what"), what},
            {QStringLiteral("kind"), QLatin1String(kindName(kind))},
            {QStringLiteral("goal_ms"), goalMs},
            {QStringLiteral("first_goal_ms"), firstGoalMs},
            {QStringLiteral("raw_goal_ms"), rawGoalMs},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("ratio_of"), ratioOf},
            {QStringLiteral("target"), target},
            {QStringLiteral("wall_ms"), wall},
            {QStringLiteral("cpu_ms"), cpu},
            {QStringLiteral("reference_ms"), reference},
            {QStringLiteral("run_queue_ms"), runQueue},
            {QStringLiteral("lock_wait_ms"), lockWait},
            {QStringLiteral("lock_wait_cpu_ms"), lockWaitCpu},
            {QStringLiteral("lock_waits"), lockWaits},
            {QStringLiteral("sync_ms"), sync},
            {QStringLiteral("syncs"), syncs},
            {QStringLiteral("file_ms"), file},
            {QStringLiteral("file_calls"), fileCalls},
            {QStringLiteral("judge_wall"), judgeWall},
            {QStringLiteral("rss_first_mb"), rssFirst},
            {QStringLiteral("rss_last_mb"), rssLast},
            {QStringLiteral("ok"), ok},
            {QStringLiteral("note"), note}};
}

// Rows without samples, such as checks and ratios, print only their note. For the others the first
// run stands apart, as the medians leave it out.
void printRow(const Row &row)
{
    if (row.samples.empty()) {
        std::printf("  %-60s %s%s\n", qPrintable(row.what), row.kind == GoalKind::Check ? (row.ok ? "ok " : "FAILED ") : "",
                    qPrintable(row.note));
    } else {
        std::printf("  %-60s wall %9.3f ms (first %9.3f)  CPU %9.3f ms  %d runs", qPrintable(row.what), medianWall(row),
                    row.samples.front().wallMs, medianCpu(row), int(row.samples.size()));
        if (row.rssLast >= 0)
            std::printf("  %.1f MB", row.rssLast);
        const std::vector<double> lock = later(row, [](const Sample &s) { return s.waits.lockWaitMs; });
        const std::vector<double> sync = later(row, [](const Sample &s) { return s.waits.syncMs; });
        // Shown only when the typical run waited for a lock or a sync, which keeps ordinary rows
        // short.
        if (median(lock) > 0 || median(sync) > 0)
            std::printf("  [lock waits %.2f ms (their own work %.2f), syncs %.2f ms, file calls %.2f ms, queue %.2f ms]",
                        median(lock), median(later(row, [](const Sample &s) { return s.waits.lockWaitCpuMs; })),
                        median(sync), median(later(row, [](const Sample &s) { return s.waits.fileMs; })),
                        median(later(row, [](const Sample &s) { return s.runQueueMs; })));
        std::printf("%s%s\n", row.note.isEmpty() ? "" : "  ", qPrintable(row.note));
    }
    // So that the row is seen at once, even if the next stretch hangs.
    std::fflush(stdout);
}

// Replaces the file with the fields of about and all rows so far. The watchdog calls it too, from
// its own thread, while the main thread is stuck.
bool writeResults(const QString &file, const QJsonObject &about)
{
    QJsonArray all;
    for (const Row &row : rows())
        all.append(row.toJson());
    QJsonObject doc = about;
    doc.insert(QStringLiteral("rows"), all);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(QJsonDocument(doc).toJson());
    return true;
}

} // namespace bench
