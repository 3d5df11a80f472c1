#pragma once

// The benchmark's one measuring core. Every figure goes through measure():
// the wall time, the thread's processor time and, under callgrind, the
// instructions of exactly the measured stretch (collection is switched on
// at its start and off at its end, then dumped under the row's label).
//
// A measured stretch is the nurse's wait: it starts at the command and ends
// when the action returns and the events it posted (layout, paint) have
// run, or earlier, at endWait(), when a modal dialog has been shown and
// painted (the modal answerer below calls it).
//
// Rows are written to a JSON file (--results); bench/verdict.py joins the
// native run's rows with the instruction counts of the callgrind run and
// judges each goal.

#include "WaitTimes.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace bench {

// A series whose first run takes over this many times its goal in processor
// time is run once: a miss that no busy machine explains (verdict.py).
constexpr double OverGoalAtOnce = 10;

// The runs of a series with a goal in milliseconds: its verdict is the
// median of the later runs (at least nine of them).
constexpr int TimedRuns = 10;
// A run is quiet when the reference right after it took at most this many
// times the reference's quiet time (Reference::quietMs). A timed series
// runs on, up to MostTimedRuns, until nine of its later runs are quiet:
// the verdict judges those (verdict.py, QUIET).
constexpr double QuietBand = 1.3;
constexpr int MostTimedRuns = 3 * TimedRuns;

bool underCallgrind();


double threadCpuMs();
// How long the calling thread has waited for a processor, runnable but not
// running (the kernel's schedstat run-queue time), in ms; -1 when unknown.
double threadRunQueueMs();
double residentMegabytes();
// Resident memory with freed memory handed back. Qt's pixmap cache is kept:
// emptying it between two runs of a stretch made the next run draw every
// button and frame afresh, and that run is the one counted under callgrind.
double settledMegabytes();
// Runs the deferred deletes of closed windows.
void deleteClosedWindows();
// Runs what the program has posted (loads, layouts, paints) until nothing
// is left: a stretch then measures only what its own command causes.
void settle();

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double referenceMs = 0;   // the reference workload's processor time measured right after (0: none)
    double runQueueMs = -1;   // of the wall time, how long the thread waited for a processor (-1: unknown)
    WaitTimes waits{};        // of the wall time, the database's lock waits and file calls
};

// The reference workload: a fixed query on a small database of its own and
// a fixed page painted, the same work whatever the hospital or the program
// does. Measured as a row is (the main thread's processor time) right after
// each run of a timed row, it says how much slower the machine runs the
// program's kind of work at that moment than when it was idle
// (bench/recorded.json): each run is judged by its time relative to it.
// A virtual machine's processors do not all run at one speed (a host's
// other guests share some of them), and a thread moves between them: the
// reference says which speed a run had, so that the verdict can judge the
// runs made at the machine's quiet speed.
class Reference {
public:
    Reference();
    ~Reference();
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;
    // One run; its processor time in ms.
    double run();
    // Every run so far.
    const std::vector<double> &samples() const { return m_samples; }
    // The machine's quiet speed so far: the tenth percentile of the runs.
    double quietMs() const;
    // One run not counted among the samples.
    double probe();

private:
    struct Work;
    Work *m_work;
    std::vector<double> m_samples;
};
// The reference measured beside the rows (none until one is set; under callgrind none).
void setReference(Reference *reference);
Reference *reference();

// The processors of a virtual machine do not all run at one speed (a host's
// other guests share some of them for a while), and a thread stays on the
// one it landed on: a whole run could land on a slow one. Keeps the
// program's thread (the calling one) on the processor where the reference
// runs quickest now, and the processes started afterwards (the other
// workstation) off it; after a run whose reference ran slow (see QuietBand)
// the thread moves again. False when the system refuses.
bool keepToQuickestProcessor(Reference &reference);
// In a process just started (between fork and exec): the processors the
// program's thread is not kept to.
void leaveKeptProcessor();

// One measured stretch; `label` names its callgrind dump.
Sample measure(const QString &label, const std::function<void()> &action);
// Ends the running measurement now (idempotent; nothing when none runs).
void endWait();

// A stretch still running after this many seconds has its statements
// interrupted (the program's connections to SQLite), so that one report
// that would take an hour cannot hold up the benchmark: its row is a miss
// marked "stopped". One still running ten seconds later (not in SQLite: a
// preview laying out a huge report) ends the process with HungExitCode,
// its rows so far and the hung one written to `results`: bench/run runs it
// again with --resume, which keeps those rows and goes on after them.
// Call once the program's connections are open.
constexpr int HungExitCode = 3;
void stopStretchesAfter(double seconds, const QString &results, const QJsonObject &about);
bool lastStretchStopped();
// Takes the rows of an earlier run that hung; their series are not run again.
bool resumeFrom(const QString &results);

// Answers modal dialogs as they come while it lives: `answer` gets each one
// shown (after its paint) and returns true when it dealt with it; any other
// modal ends the wait and is closed.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<bool(QWidget *)> answer = {});
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;
    int closed = 0;   // modals closed unanswered (a window's own modal shown)
    QStringList closedNames;   // their object names

private:
    struct Poll;
    Poll *m_poll;
};

// A row of the summary: what was measured, its goal, its samples.
enum class GoalKind {
    Milliseconds,   // processor time relative to the reference within the goal (later runs' median; the first run too when firstGoalMs)
    Ratio,          // instructions of `key` over those of `ratioOf`
    Check,          // a yes/no found natively (a plan, a save, a lock)
    Info,           // printed, not judged
};

struct Row {
    QString group;          // windows, reports, saves, lists, chart
    QString key;            // the callgrind label (each run: key#n)
    QString what;
    GoalKind kind = GoalKind::Info;
    double goalMs = 0;      // later runs (or every run)
    double firstGoalMs = 0; // the first run, when judged apart
    // The measured processor time's goal (later quiet runs' median), unscaled:
    // the goal itself unless a tighter one leaves room for the slow processors.
    double rawGoalMs = 0;
    double limit = 0;       // Ratio: at most this
    QString ratioOf;        // Ratio: the key of the denominator
    QString target;         // the goal in words
    std::vector<Sample> samples;   // [0] the first run
    double rssFirst = -1, rssLast = -1;   // MB, settled, after the first and the last run
    bool ok = true;         // Check
    // Milliseconds: the wall time less the waits for a processor is judged
    // against the goal too (a save's commit and file reads: time the nurse
    // waits that no processor time shows).
    bool judgeWall = false;
    QString note;
    QJsonObject toJson() const;
};

// Series left out (bench/run's callgrind run leaves out those the native run
// found over ten times their goal: judged by processor time, see verdict.py).
QStringList &skippedKeys();
// When not empty, only the series whose key holds one of these texts run.
QStringList &onlyRows();
// Reads the keys to leave out from a native run's results.
void skipSlowRows(const QString &nativeResults);

std::deque<Row> &rows();   // a deque: rows added later leave earlier ones in place
Row &addRow(Row row);

// A yes/no row (found natively), printed as it is added.
Row &addCheck(const QString &group, const QString &what, bool ok, const QString &target, const QString &note);

// Runs `action` `runs` times as row `key`, each between `before` and
// `after` (not measured); the first run is kept apart from the others.
struct Series {
    QString group, key, what, target;
    double goalMs = 0, firstGoalMs = 0;
    int runs = 5;
    std::function<void()> before, action, after;
    bool memory = true;   // settled resident memory after the first and last runs
    bool judgeWall = false;   // Row::judgeWall
    double rawGoalMs = 0;     // Row::rawGoalMs (0: the goal)
};
Row &run(const Series &series);
// --runs: at most this many runs of any series (0: each series' own, a timed one at least TimedRuns).
int &maxRuns();
// Several series in turns (run i of each, then run i+1): a ratio of two
// times taken this way does not move with the machine's load.
std::vector<Row *> runTogether(const std::vector<Series> &series);

// The median of the later runs (every run when there is one).
double medianWall(const Row &row);
double medianCpu(const Row &row);

void printRow(const Row &row);
bool writeResults(const QString &file, const QJsonObject &about);

} // namespace bench
