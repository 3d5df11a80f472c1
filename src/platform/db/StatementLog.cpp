#include "StatementLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace db::statementlog {

namespace {

struct Log {
    QString path = qEnvironmentVariable("DR_SQL_LOG");
    QSet<QString> written;
};

Log &log()
{
    static Log instance;
    return instance;
}

} // namespace

void record(const QString &tsql)
{
    Log &l = log();
    if (l.path.isEmpty() || l.written.contains(tsql))
        return;
    l.written.insert(tsql);
    QFile f(l.path);
    // Unbuffered append: each line goes out in one write, so the lines of
    // processes writing at once do not interleave.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("sql"), tsql}}).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace db::statementlog
