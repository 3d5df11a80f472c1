// What a nurse waits for, timed on a hospital-sized embedded database
// (bench/run makes one with scripts/generate-hospital-data and runs this
// natively, then under callgrind, and judges the two with bench/verdict.py):
//
//   station_bench --data=<folder> [--only=lists,chart,windows,reports,saves]
//                 [--runs=N] [--opens=100] [--results=FILE] [--skip-slow=NATIVE.json] [--resume=FILE]
//                 [--stop-after=10] [--rows=KEY,...]
//                 [--plans] [--statement-times] [--reference-only=N] [--quickest-processor]
//
// --runs caps the runs of every series (bench/run gives callgrind fewer:
// its counts repeat); --only runs some groups alone (for a profiler);
// --results writes every row with its samples as JSON; --skip-slow leaves
// out the series a native run found over ten times their goal; --resume
// keeps the rows of a run that hung (exit 3) and goes on after them;
// --stop-after is the seconds a stretch may run before it is stopped; --rows
// measures only the series whose key holds one of the texts (for a
// profiler: "--rows=report:mnuAudit"); --reference-only runs the reference
// workload N times alone and prints its quietest and median time (the scale
// recorded in bench/recorded.json, on an idle machine); --quickest-processor keeps
// the program's thread on the processor where the reference runs quickest
// (keepToQuickestProcessor). Prints each row as
// it is measured; the verdict is bench/verdict.py's. Exits 2 on a usage
// error, 1 when the program did not start.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"
#include "WaitTimes.h"

#include "platform/core/LocalTimeZone.h"
#include "platform/ui/Look.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The offscreen platform says at every window what it cannot do.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    // The other workstation of the saves: no window, no look.
    for (int i = 1; i + 2 < argc; ++i) {
        if (std::strcmp(argv[i], "--other-workstation") == 0)
            return bench::runOtherWorkstation(QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DR_PROGRAM_FOLDER"))
        qputenv("DR_PROGRAM_FOLDER", DR_PROGRAM_FOLDER);
    // Started as the program starts (src/app/main.cpp): its zone, its look.
    pinLocalTimeZone();
    // The database's waits counted from its first file on.
    bench::countWaits();
    qInstallMessageHandler(quietOffscreenWarnings);
    QApplication app(argc, argv);
    ui::applyLook(app);

    bench::Options options;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(QLatin1String("--data=")))
            options.dataFolder = arg.mid(7);
        else if (arg.startsWith(QLatin1String("--runs=")))
            bench::maxRuns() = options.runs = qMax(2, arg.mid(7).toInt());
        else if (arg.startsWith(QLatin1String("--opens=")))
            options.opens = qMax(2, arg.mid(8).toInt());
        else if (arg.startsWith(QLatin1String("--only=")))
            options.only = arg.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (arg.startsWith(QLatin1String("--results=")))
            options.results = arg.mid(10);
        else if (arg.startsWith(QLatin1String("--stop-after=")))
            options.stopAfter = qMax(1.0, arg.mid(13).toDouble());
        else if (arg.startsWith(QLatin1String("--rows=")))
            bench::onlyRows() = arg.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (arg.startsWith(QLatin1String("--resume=")))
            options.resume = arg.mid(9);
        else if (arg.startsWith(QLatin1String("--skip-slow=")))
            bench::skipSlowRows(arg.mid(12));
        else if (arg.startsWith(QLatin1String("--reference-only=")))
            options.referenceOnly = qMax(1, arg.mid(17).toInt());
        else if (arg == QLatin1String("--quickest-processor"))
            options.quickestProcessor = true;
        else if (arg == QLatin1String("--plans"))
            options.plans = true;
        else if (arg == QLatin1String("--statement-times"))
            options.statementTimes = true;
        else {
            std::fprintf(stderr, "usage: station_bench --data=<generated data folder> [--only=lists,chart,windows,reports,saves] "
                                 "[--runs=6] [--opens=100] [--results=FILE] [--rows=KEY,...] [--plans] [--statement-times] "
                                 "[--reference-only=N] [--quickest-processor]\n");
            return 2;
        }
    }
    if (options.referenceOnly > 0) {
        // The reference alone, on this machine now: its quietest and median run.
        bench::Reference reference;
        for (int i = 0; i < options.referenceOnly; ++i)
            reference.run();
        std::vector<double> ms = reference.samples();
        std::sort(ms.begin(), ms.end());
        std::printf("reference workload: %d runs, quietest %.3f ms, median %.3f ms of processor time\n", int(ms.size()),
                    ms.front(), ms[ms.size() / 2]);
        return 0;
    }
    if (options.dataFolder.isEmpty() || !QFileInfo::exists(QDir(options.dataFolder).filePath(QStringLiteral("PATIENT_DATA.db")))) {
        std::fprintf(stderr, "station_bench: give a data folder made by bench/run (--data=<folder>)\n");
        return 2;
    }

    if (!options.resume.isEmpty() && bench::resumeFrom(options.resume))
        std::printf("Resuming after a stretch that hung: %d rows kept\n", int(bench::rows().size()));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // each row as it is measured, also into a file
    bench::Station station(options);
    if (!station.start())
        return 1;
    bench::Reference reference;
    for (int i = 0; i < 5; ++i)
        reference.run();   // its caches filled, as the rows' are by their first run
    if (!bench::underCallgrind())
        bench::setReference(&reference);
    if (options.quickestProcessor && !bench::underCallgrind() && !bench::keepToQuickestProcessor(reference))
        std::fprintf(stderr, "station_bench: cannot keep to one processor; running on any\n");
    const auto counts = station.quietQuery(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient) AS Admissions, "
        "(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster) AS Patients, "
        "(SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL) AS InHouse"));
    station.hospitalAdmissions = qint64(counts.number("Admissions"));
    std::printf("Hospital in %s: %lld admissions, %lld patients, %lld in the house; opened in %.1f ms%s\n",
                qPrintable(options.dataFolder), qlonglong(counts.number("Admissions")), qlonglong(counts.number("Patients")),
                qlonglong(counts.number("InHouse")), station.openMs, bench::underCallgrind() ? " (under callgrind)" : "");

    // The wide lists come last: they take the widest statements the others sent.
    const std::vector<std::pair<const char *, void (*)(bench::Station &)>> groups = {
        {"lists", bench::timeLists},     {"chart", bench::timeChart}, {"windows", bench::timeWindows},
        {"reports", bench::timeReports}, {"saves", bench::timeSaves}, {"lists", bench::timeWideLists},
    };
    for (const auto &[group, time] : groups) {
        if (!options.wants(QLatin1String(group)))
            continue;
        station.sent->group = QLatin1String(group);
        time(station);
    }
    bench::checkPlans(station);
    if (station.prompts.shown > 0)
        std::printf("  %d message boxes were answered: %d expected questions of typed rows and saves, %d printed above\n",
                    station.prompts.shown, station.prompts.shown - station.prompts.printed, station.prompts.printed);

    if (!options.results.isEmpty()) {
        QJsonObject about = station.about();
        about.insert(QStringLiteral("reference_quiet_ms"), reference.quietMs());
        if (!bench::writeResults(options.results, about)) {
            std::fprintf(stderr, "station_bench: cannot write %s\n", qPrintable(options.results));
            return 1;
        }
    }
    return 0;
}
