/*
 * Keeps a picker's connection string and runs the modal code search for the list kind a derived
 * picker supplies. The string only decides whether the picker counts as connected; pick reads
 * through the connection set by setConnection and throws without it.
 */
#include "wider/clsDrugPicker.h"

#include "platform/db/Connection.h"
#include "wider/CodeSearchPicker.h"

#include <QApplication>

bool clsDrugPicker::InitConnection(const QString &connectionString)
{
    // A string of blanks alone is stored as empty; any other text is kept as given, untrimmed.
    m_connectionString = connectionString.trimmed().isEmpty() ? QString() : connectionString;
    return isConnected();
}

QString clsDrugPicker::pick(const CodeSearchKind &kind, const QString &section, const QString &searchText,
                            const QString &objectName) const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The list of %1 is not connected.").arg(kind.title));
    CodeSearchPicker picker(*m_connection, kind, section, QApplication::activeWindow());
    picker.setObjectName(objectName);
    const std::optional<CodeRow> picked = picker.pick(searchText);
    return picked ? picked->value(QStringLiteral("ResultCode")).toString() : QString();
}
