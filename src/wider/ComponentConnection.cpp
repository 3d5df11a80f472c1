#include "wider/ComponentConnection.h"

#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"

#include <QDir>

ComponentConnection::ComponentConnection() = default;
ComponentConnection::~ComponentConnection() = default;

db::Connection &ComponentConnection::connectionFor(const QString &connectionString)
{
    if (m_shared && m_shared->connectionString() == connectionString)
        return *m_shared;
    if (!m_own || m_own->connectionString() != connectionString) {
        m_own.reset();
        // An empty string would open the program folder's own files, or fail
        // deep in the driver: say plainly that nothing was handed over.
        if (connectionString.trimmed().isEmpty())
            throw db::DbError(QStringLiteral("The component was given no connection."));
        if (QDir(connectionString).exists())
            m_own = db::Connection::openEmbedded(connectionString, programFile(QStringLiteral("db")));
        else
            m_own = db::Connection::openOdbc(connectionString);
    }
    return *m_own;
}
