/*
 * Runs several workstation programs side by side and gathers what each printed and how it ended.
 * All are started before the first is read, so their work can overlap; they are then read one
 * after another, and the results keep the order of the commands.
 */
#include "support/StationRuns.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// With the prefix "id=", a line "id=12" gives "12"; lines without the prefix are skipped.
QStringList StationRun::printed(const QByteArray &prefix) const
{
    QStringList values;
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(prefix))
            values << QString::fromLatin1(line.mid(prefix.size()));
    return values;
}

std::string StationRun::describe() const
{
    return (output.right(400) + errors).toStdString();
}

std::vector<StationRun> runStationsAtOnce(const std::vector<StationCommand> &stations)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const StationCommand &station : stations) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(programs.filePath(station.program), station.arguments);
    }
    // One deadline is shared by all stations, so time spent on the first is gone for the rest.
    const QDeadlineTimer deadline(120000);
    std::vector<StationRun> runs;
    for (const auto &process : processes) {
        StationRun run;
        while (process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
            process->waitForReadyRead(50);
            run.output += process->readAllStandardOutput();
        }
        // waitForFinished() returns false for a process that has already ended, hence the look at
        // its state.
        run.finished = process->waitForFinished(1000) || process->state() == QProcess::NotRunning;
        run.output += process->readAllStandardOutput();
        run.errors = process->readAllStandardError();
        run.exitCode = run.finished ? process->exitCode() : -1;
        runs.push_back(run);
    }
    return runs;
}

void expectDone(const StationRun &run)
{
    EXPECT_TRUE(run.output.contains("done\n")) << run.describe();
    // A workstation that said "done" but failed on its way out (a leak the
    // sanitizer found at exit) failed all the same.
    EXPECT_TRUE(run.finished && run.exitCode == 0) << "exit code " << run.exitCode << ": " << run.describe();
}

} // namespace testsupport
