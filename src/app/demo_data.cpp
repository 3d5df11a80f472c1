// Creates the embedded hospital databases in a data folder and fills them
// with the demo hospital: `DeliveryRoomDemoData <data folder>`.
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: DeliveryRoomDemoData <data folder>\n";
        return 2;
    }
    const QString dataFolder = args.at(1);
    const QString scripts = programFile(QStringLiteral("db"));
    try {
        QDir().mkpath(dataFolder);
        auto connection = db::Connection::openEmbedded(dataFolder, scripts);
        QDir demo(QDir(scripts).filePath(QStringLiteral("demo")));
        for (const QString &name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(demo.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw db::DbError(QStringLiteral("Cannot read ") + file.fileName());
            connection->runScript(QString::fromUtf8(file.readAll()));
        }
    } catch (const db::DbError &e) {
        err << "Cannot create the demo databases: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
