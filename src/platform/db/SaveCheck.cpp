/*
 * Stops a save when its record is no longer what the window showed: `readToSave` reads it under
 * lock, and `requireStillAsRead` throws on a difference.
 */
#include "SaveCheck.h"

namespace db {

namespace {

void requireTransaction(const Connection &connection, const QString &what)
{
    if (!connection.inTransaction())
        throw DbError(QStringLiteral("%1 must run inside the save's transaction.").arg(what));
}

} // namespace

Recordset readToSave(Connection &connection, const QString &sql, const QVariantList &params)
{
    requireTransaction(connection, QStringLiteral("A save's check"));
    // Tested whatever the dialect, so a statement without the hint fails on the embedded database
    // too.
    if (!sql.contains(QLatin1String("UPDLOCK"), Qt::CaseInsensitive))
        throw DbError(QStringLiteral("A save's check must lock what it reads (WITH (UPDLOCK, HOLDLOCK)): ") + sql);
    return connection.query(sql, params);
}

void requireStillAsRead(const Connection &connection, bool stillAsRead, const QString &message)
{
    // Comes first, so a call outside a transaction fails even when the record is unchanged.
    requireTransaction(connection, QStringLiteral("A save's check"));
    if (!stillAsRead)
        throw ChangedMeanwhile(message);
}

QString changedMeanwhileMessage(const QString &whatHappened, const QString &byWhom)
{
    QString text = whatHappened + QStringLiteral(" meanwhile on another workstation");
    if (!byWhom.trimmed().isEmpty())
        text += QStringLiteral(" by ") + byWhom.trimmed();
    return text + QStringLiteral(". The window now shows it.");
}

} // namespace db
