#pragma once

// The frame of a workstation run in a process of its own by the tests with
// two workstations on one data folder:
//
//   <program> <scripts> <data> <own arguments...>
//
// opens the data folder as user `userCode(args)`, sets the station's
// session, prints "started", runs `work`, then prints "done". A failure
// prints "failed: <message>" and ends with 1; a wrong argument count prints
// `usage` and ends with 2. Header-only: the process programs link only their
// subsystem.

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <functional>

namespace testsupport {

struct WorkstationProcess {
    const char *usage;                       // printed when the arguments do not fit
    std::function<bool(int)> argumentsFit;   // by the count of arguments, the program's name included
    std::function<QString(const QStringList &)> userCode = [](const QStringList &) { return QStringLiteral("N001"); };
};

inline int runWorkstation(int argc, char **argv, const WorkstationProcess &process,
                          const std::function<void(clsCurrentUser &, const QStringList &, QTextStream &)> &work)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (!process.argumentsFit(int(args.size()))) {
        QTextStream(stderr) << process.usage << "\n";
        return 2;
    }
    try {
        db::Connection::setSynchronousCommits(false);
        clsCurrentUser user;
        user.attach(db::Connection::openEmbedded(args.at(2), args.at(1)), process.userCode(args));
        user.sqlconnection().setCommandTimeout(60);
        session().CurrentUser = &user;
        session().DepartmentCode = QStringLiteral("DR");
        out << "started" << Qt::endl;
        work(user, args, out);
        session().CurrentUser = nullptr;
        out << "done" << Qt::endl;
        return 0;
    } catch (const db::DbError &e) {
        session().CurrentUser = nullptr;
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        session().CurrentUser = nullptr;
        out << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}

} // namespace testsupport
