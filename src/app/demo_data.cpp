// Creates the embedded hospital databases in a new data folder:
//   DeliveryRoomDemoData <data folder>           the demo hospital
//   DeliveryRoomDemoData --empty <data folder>   empty databases (schema only)
// The program itself never creates databases; a folder that already holds any
// of them is refused, so nothing existing is replaced.
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool empty = args.removeAll(QStringLiteral("--empty")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1String("-"))) {
        err << "usage: DeliveryRoomDemoData [--empty] <data folder>\n"
               "Creates the hospital databases in a new data folder, with the demo hospital\n"
               "(or, with --empty, without any rows but those of the schema).\n";
        return 2;
    }
    const QString dataFolder = args.first();
    const QString scripts = programFile(QStringLiteral("db"));
    std::unique_ptr<db::Connection> connection;
    try {
        connection = db::Connection::createEmbedded(dataFolder, scripts);
        QDir demo(QDir(scripts).filePath(QStringLiteral("demo")));
        const QStringList demoScripts = empty ? QStringList() : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString &name : demoScripts) {
            QFile file(demo.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw db::DbError(QStringLiteral("Cannot read ") + file.fileName());
            connection->runScript(QString::fromUtf8(file.readAll()));
        }
    } catch (const db::DbError &e) {
        err << "Cannot create the databases: " << e.message() << "\n";
        if (connection) {   // made by this run: leave no half-filled folder behind
            connection.reset();
            db::files::removeWithJournals(db::files::databaseFiles(dataFolder));
        }
        return 1;
    }
    return 0;
}
