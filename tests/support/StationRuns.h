#pragma once

// The test's side of two workstations on one data folder: the workstation
// programs (see WorkstationProcess.h) started at once, each read to its end.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// One workstation to start: a program built beside the test executable.
struct StationCommand {
    QString program;          // its file name, as "slip_station_process"
    QStringList arguments;
};

// What a workstation printed, and how it ended.
struct StationRun {
    QByteArray output;
    QByteArray errors;
    int exitCode = -1;
    bool finished = false;    // ended before the deadline

    // The values of the output's lines that begin with `prefix`, in order.
    QStringList printed(const QByteArray &prefix) const;
    // The output's end and the errors, for a failed expectation's message.
    std::string describe() const;
};

// Starts every station at once and reads each until it ends, two minutes
// for all of them at most.
std::vector<StationRun> runStationsAtOnce(const std::vector<StationCommand> &stations);

// Expects the station to have said "done" (its work ended without a failure)
// and to have ended with status 0.
void expectDone(const StationRun &run);

} // namespace testsupport
