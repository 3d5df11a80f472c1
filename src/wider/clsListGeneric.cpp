/*
 * Offers the active generic names through the code search and returns the picked one's code,
 * leaving the connection check and the dialog to the base class's pick.
 */
#include "wider/clsListGeneric.h"

#include "wider/CodeSearchKinds.h"

namespace {

const CodeSearchKind &genericNames()
{
    // A row with no status counts as active. The kind names no section column, which is why
    // ShowList passes an empty section.
    static const CodeSearchKind kind{
        0,
        QStringLiteral("Generic Names"),
        QStringLiteral("INVENTORY..tbInvGenericName"),
        QStringLiteral("GenericID"),
        {{QStringLiteral("ISNULL(GenericName, '')"), QStringLiteral("GenericName"), QStringLiteral("Generic Name"), 3800},
         {QStringLiteral("ISNULL(ClassificationName, '')"), QStringLiteral("ClassificationName"),
          QStringLiteral("Classification"), 2600}},
        QStringLiteral("ISNULL(Status, 'A') = 'A'"),
        QString(),
        QStringLiteral("GenericName"),
        {}};
    return kind;
}

} // namespace

QString clsListGeneric::ShowList(const QString &searchText, bool)
{
    return pick(genericNames(), QString(), searchText, QStringLiteral("GenericListPicker"));
}
