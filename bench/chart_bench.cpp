// Fills a hospital-sized embedded database (scripts/generate-hospital-data),
// checks that the patient list's and the chart's statements use indexes, and
// times filling the patient list and opening a chart on it. Prints the medians
// against the targets (list under 100 ms, chart under 300 ms).
//
//   chart_bench [--data=<folder>] [--patients=<n>] [benchmark options]
//
// Without --data a temporary folder is created and filled; with it an
// existing generated folder is used as it is (and filled when empty).

#include "chart/StatementPlans.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The source folder is fixed at build time, so the bench finds the database scripts and the
// generator from whatever folder it is started in, as long as the source tree is still in place.
const QString sourceDir = QStringLiteral(DR_SOURCE_DIR);
QString scriptsFolder() { return QDir(sourceDir).filePath(QStringLiteral("db")); }

// Message boxes answer at once (none is expected on the main road).
class SilentPrompts : public prompts::PromptService {
public:
    // The text goes to stderr and so stays out of the result table on stdout. Answering Yes
    // without waiting keeps a message from stalling a timed run.
    prompts::Answer show(const QString &text, prompts::Buttons, prompts::Icon, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return prompts::Answer::Yes;
    }
    // Reports the input as cancelled with an empty text; a caller that does not ask for the flag
    // may pass null.
    QString input(const QString &, const QString &, const QString &, bool *accepted) override
    {
        if (accepted)
            *accepted = false;
        return {};
    }
};

bool generate(const QString &folder, int patients)
{
    // The databases are created here; the generator fills them.
    db::Connection::createEmbedded(folder, scriptsFolder());
    QProcess generator;
    // The generator writes straight to this program's own output, which is why main flushes its
    // "Generating" line first.
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(QStringLiteral("python3"),
                    {QDir(sourceDir).filePath(QStringLiteral("scripts/generate-hospital-data")), folder,
                     QStringLiteral("--patients=%1").arg(patients)});
    // Waits without a time limit, since a large hospital may take long. A generator that cannot be
    // started makes the wait return false and counts as a failure too.
    return generator.waitForFinished(-1) && generator.exitCode() == 0;
}

// Owns the logged-in user, while the session holds only a plain pointer to it.
std::unique_ptr<clsCurrentUser> user;

// The station's current in-patients as the list shows them.
QStringList currentAdmissions(QStringList *hospitalNumbers)
{
    // Both lists are filled row by row, so the same index gives one patient's IDNum and HospNum.
    // The numbers are appended, so the caller must pass an empty list for the indexes to match.
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Get_DR_PatientList"),
                                                  {QStringLiteral("A"), QString(), QString(), QString()});
    QStringList ids;
    for (int r = 0; r < rs.rowCount(); ++r) {
        ids << rs.textAt(r, QStringLiteral("IDNum"));
        hospitalNumbers->append(rs.textAt(r, QStringLiteral("HospNum")));
    }
    return ids;
}

void BM_PatientListFill(benchmark::State &state)
{
    frmSearch &list = ui::window<frmSearch>();
    const bool outPatients = state.range(0) == 1;
    // Chosen before the loop, so whatever the choice itself sets off is not timed.
    list.optPatientType[outPatients ? 1 : 0]->setChecked(true);
    for (auto _ : state)
        list.Command1_Click();
    // The header row is not counted.
    state.counters["rows"] = list.mshflexList->Rows() - 1;
    ui::unload<frmSearch>();
}
// Registers two benchmarks, /0 for in-patients and /1 for out-patients, which main looks up by
// these names.
BENCHMARK(BM_PatientListFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_OpenChart(benchmark::State &state)
{
    QStringList hospitalNumbers;
    const QStringList ids = currentAdmissions(&hospitalNumbers);
    if (ids.isEmpty()) {
        state.SkipWithError("no current admission in the station's list");
        return;
    }
    // Starts at 0 in each repetition, so all repetitions open the same charts. With 8 admissions
    // the 20 iterations take 0 to 7 twice and then 0 to 3.
    int next = 0;
    for (auto _ : state) {
        const int i = next++ % ids.size();
        patient().HospNum = hospitalNumbers.at(i);
        patient().IDNum = ids.at(i);
        patient().PatientType = QStringLiteral("I");
        // The clock covers building the window, setting the patient and the load. Events are
        // processed only while it is stopped, so work left to the event loop is not in the figure.
        frmFinal &chart = ui::window<frmFinal>();
        chart.setPatient(hospitalNumbers.at(i), ids.at(i));
        chart.Timer1_Timer();   // the deferred load, run at once
        benchmark::DoNotOptimize(chart.txtPatient->text());
        // Closing the chart is not part of what is measured.
        state.PauseTiming();
        ui::unload<frmFinal>();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// The fixed count keeps the library from choosing its own. Each repetition gives the mean of 20
// openings, and the median is taken over 15 such means, 300 openings in all.
BENCHMARK(BM_OpenChart)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(15)->ReportAggregatesOnly(true);

// Keeps the medians for the closing summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class still prints the usual table; the loop below only picks values out of it.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();   // in the run's unit (ms)
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    // QApplication reads this variable when it is constructed, so it must be set before. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QString dataFolder;
    int patients = 50000;
    // Collects what is left for the benchmark library, which expects the program name first.
    // "--data=/x --benchmark_filter=Chart" leaves the name and the filter, so restCount is 2.
    std::vector<char *> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--data=")))
            dataFolder = arg.mid(7);
        else if (arg.startsWith(QLatin1String("--patients=")))
            patients = arg.mid(11).toInt();
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    // Removed with its contents when main returns.
    QTemporaryDir temporary;
    if (dataFolder.isEmpty())
        dataFolder = temporary.path();
    // This one file decides whether the folder counts as filled. If it exists, nothing is
    // generated and --patients has no effect.
    if (!QFileInfo::exists(QDir(dataFolder).filePath(QStringLiteral("PATIENT_DATA.db")))) {
        QDir().mkpath(dataFolder);
        std::printf("Generating a hospital of %d patients in %s ...\n", patients, qPrintable(dataFolder));
        std::fflush(stdout);
        if (!generate(dataFolder, patients)) {
            std::fprintf(stderr, "the generator failed\n");
            return 1;
        }
    }

    SilentPrompts silent;
    prompts::install(&silent);
    user = std::make_unique<clsCurrentUser>();
    user->attach(db::Connection::openEmbedded(dataFolder, scriptsFolder()), QStringLiteral("N001"));
    session().CurrentUser = user.get();
    session().DepartmentCode = QStringLiteral("DR");
    session().DepartmentName = QStringLiteral("Delivery Room");

    // The statements of the main road on this database.
    QStringList hospitalNumbers;
    const QStringList ids = currentAdmissions(&hospitalNumbers);
    int scans = 0;
    // value(0) gives an empty text when the station has no in-patient, so the plans are still
    // checked.
    const QString idNum = ids.value(0), hospNum = hospitalNumbers.value(0);
    for (const chart::PlannedStatement &statement : chart::chartStatements(scriptsFolder(), hospNum, idNum)) {
        const QStringList full = chart::fullScans(chart::queryPlan(sqlconnection(), statement));
        // Counts steps, not statements: one statement with two full scans adds 2.
        scans += int(full.size());
        for (const QString &step : full)
            std::printf("full scan in %s: %s\n", qPrintable(statement.name), qPrintable(step));
    }
    std::printf("Query plans: %s\n", scans == 0 ? "every statement uses an index" : "FULL SCANS FOUND");
    std::printf("Station's current in-patients: %lld\n", static_cast<long long>(ids.size()));

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Compares only the start of the name because the library appends the settings, as in
    // "BM_PatientListFill/0/repeats:15".
    auto median = [&](const std::string &prefix) {
        for (const auto &[name, value] : reporter.medians) {
            if (name.rfind(prefix, 0) == 0)
                return value;
        }
        // Stands for a benchmark that gave no median, for instance one left out by a filter; the
        // lines below then print SLOW.
        return -1.0;
    };
    const double inList = median("BM_PatientListFill/0");
    const double outList = median("BM_PatientListFill/1");
    const double chart = median("BM_OpenChart");
    std::printf("\nMedians on this database:\n");
    std::printf("  patient list (in-patients):  %8.2f ms  (target < 100 ms) %s\n", inList, inList >= 0 && inList < 100 ? "ok" : "SLOW");
    std::printf("  patient list (out-patients): %8.2f ms  (target < 100 ms) %s\n", outList, outList >= 0 && outList < 100 ? "ok" : "SLOW");
    std::printf("  opening a chart:             %8.2f ms  (target < 300 ms) %s\n", chart, chart >= 0 && chart < 300 ? "ok" : "SLOW");

    ui::UnloadAllForms();
    // The session must let go of its pointer before the user is deleted.
    session().CurrentUser = nullptr;
    // The user is a global and would otherwise outlive both the QApplication and the temporary
    // folder, which are local to main.
    user.reset();
    // The installed service is a local of main, so it is withdrawn before it goes out of scope.
    prompts::install(nullptr);
    return scans == 0 && inList < 100 && outList < 100 && chart < 300 ? 0 : 1;
}
