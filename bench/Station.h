#pragma once

// The station as the benchmark starts it (as src/app/main.cpp does: the
// pages registered, the user logged in, the main window shown) on a
// generated hospital, and what every part of the benchmark shares: the
// in-patients of the station's list, the statements sent, the chart.

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class clsCurrentUser;
class frmFinal;
class mdiDRMenu;

namespace bench {

// Message boxes answer at once with Yes (a save's "Save now?"); each is
// printed, and counted, so that an unexpected refusal shows.
class InstantPrompts : public prompts::PromptService {
public:
    prompts::Answer show(const QString &text, prompts::Buttons, prompts::Icon, const QString &) override;
    QString input(const QString &, const QString &, const QString &, bool *accepted) override;
    int shown = 0;
    int printed = 0;  // of those, the unexpected ones, printed as they come
    QStringList texts;   // since the last clear()
    bool quiet = false;  // not printed (the expected ones of a save)
    void clear() { texts.clear(); }
};

// Every statement sent while it lives, once each, with the values of its first run.
struct Sent {
    QString group;   // the benchmark's group that sent it
    QString where;
    QString tsql;
    QVariantList params;
};

class Recorder {
public:
    explicit Recorder(db::Connection &connection);
    ~Recorder();
    QString group;
    QString where;
    std::vector<Sent> statements;
    QHash<QString, int> *counting = nullptr;   // also counts every statement and its values here while set
    bool paused = false;                       // the benchmark's own statements

private:
    db::Connection &m_connection;
    QHash<QString, bool> m_seen;
};

struct Options {
    QString dataFolder;
    int runs = 0;          // at most this many runs of a series (0: each series' own)
    int opens = 100;       // chart openings
    QStringList only;      // groups to run; empty: all
    bool plans = false;
    bool statementTimes = false;
    QString results;       // the JSON file of the rows
    QString resume;        // the results of a run that hung: kept, not measured again
    int referenceOnly = 0; // runs of the reference workload alone (nothing else measured)
    double stopAfter = 10; // seconds a stretch may run before it is stopped (callgrind: 90 times as long)
    bool quickestProcessor = false;   // the program's thread kept to the quickest processor (Measure.h)
    bool wants(const QString &group) const { return only.isEmpty() || only.contains(group); }
};

class Station {
    int findInPatient(const std::function<bool(int row)> &fits, bool fromEnd);

public:
    explicit Station(Options options);
    ~Station();
    bool start();

    Options options;
    QString programFolder, scripts;
    std::shared_ptr<clsCurrentUser> user;
    db::Connection *conn = nullptr;
    std::unique_ptr<mdiDRMenu> menu;
    InstantPrompts prompts;
    std::unique_ptr<Recorder> sent;
    QTemporaryDir lockFolder;
    QStringList hospitalNumbers, admissions;   // the station's in-patients, in the list's order
    double openMs = 0;
    qint64 hospitalAdmissions = 0;   // all of the hospital's (the size of the generated data)

    // What the results file says of the run.
    QJsonObject about() const;
    // A series' runs, capped by --runs (bench/run gives callgrind fewer: its counts repeat).
    int runs(int native) const;
    // Reads without recording (the benchmark's own statements).
    db::Recordset quietQuery(const QString &tsql, const QVariantList &params = {});
    // The patient list shown with the in-patients, as the nurse opens it.
    void showPatientList();
    // The first of the list's first 100 in-patients (a row of admissions) for whom `fits` holds; -1: none.
    // (The messages the checks show meanwhile are not printed.)
    int firstInPatient(const std::function<bool(int row)> &fits);
    // The same from the end of the list: the saves' patient, so that what
    // they post never lengthens the ledger and lists the previews show for
    // the first in-patient in the next run.
    int lastInPatient(const std::function<bool(int row)> &fits);
    // Whether the account of the in-patient of `row` is still open (charges may be posted).
    bool accountOpen(int row) const;
    // ... and under cash basis (the cash assessment's patients).
    bool cashBasisOpen(int row) const;
    // A new connection of another workstation on the same folder.
    std::unique_ptr<db::Connection> otherWorkstation() const;
};

// The patient list's choice of an in-patient: the chart's lists load afresh.
void chooseInPatient(const QString &hospNum, const QString &idNum);
// The chart as the list opens it (frmSearch::openChart), its deferred load still to run.
frmFinal &showChart(const QString &hospNum, const QString &idNum, int tab);
// The chart opened, loaded and painted (not measured: what a window is opened from).
frmFinal &openChart(const QString &hospNum, const QString &idNum, int tab = 0);
// Every window closed and deleted but the main window.
void closeWindows();
// Waits for the latest preview's first page to be painted (the end of the
// nurse's wait for a preview); false when no preview showed one.
bool waitForFirstPage();

} // namespace bench
