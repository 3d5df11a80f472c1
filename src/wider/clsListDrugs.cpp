/*
 * Lists the items of one stock location through the code search and lets several pickers work on
 * one connection string. A string passed to InitConnection is also kept in a static member, and a
 * picker without its own answers with that shared one. The count of live objects decides when the
 * shared string is dropped.
 */
#include "wider/clsListDrugs.h"

#include "platform/db/Connection.h"
#include "wider/CodeSearchKinds.h"

QString clsListDrugs::s_libraryConnection;
int clsListDrugs::s_instances = 0;

clsListDrugs::clsListDrugs(QObject *parent) : clsDrugPicker(parent)
{
    ++s_instances;
}

clsListDrugs::~clsListDrugs()
{
    // The library's connection lives as long as one of its objects does.
    if (--s_instances == 0)
        s_libraryConnection.clear();
}

bool clsListDrugs::InitConnection(const QString &connectionString)
{
    const bool connected = clsDrugPicker::InitConnection(connectionString);
    if (connected)
        s_libraryConnection = m_connectionString;
    return connected;
}

QString clsListDrugs::connectionString() const
{
    // A picker's own string goes first; the shared one only fills in when it is empty.
    // isConnected() calls this override, so such a picker counts as connected too.
    return m_connectionString.isEmpty() ? s_libraryConnection : m_connectionString;
}

namespace {

// The items stocked at one location, for the code search's list dialog:
// code, name, generic name, stock on hand and the in-patient price.
const CodeSearchKind &stockedItems()
{
    // Built on the first call and kept, so the returned reference stays valid. An item with no
    // status counts as active, and a missing stock or price is read as 0.
    static const CodeSearchKind kind{
        0,
        QStringLiteral("Medicines and Supplies"),
        QStringLiteral("INVENTORY..tbInvOnHand h INNER JOIN INVENTORY..tbInvMaster m ON m.ItemID = h.ItemID"),
        QStringLiteral("h.ItemID"),
        {{QStringLiteral("m.Description"), QStringLiteral("Description"), QStringLiteral("Description"), 3800},
         {QStringLiteral("ISNULL(m.GenericName, '')"), QStringLiteral("GenericName"), QStringLiteral("Generic Name"), 2200},
         {QStringLiteral("ISNULL(h.OnHand, 0)"), QStringLiteral("OnHand"), QStringLiteral("On Hand"), 900, false},
         {QStringLiteral("ISNULL(h.SellingPriceIn, 0)"), QStringLiteral("SellingPriceIn"), QStringLiteral("Price"), 1000, false}},
        QStringLiteral("ISNULL(m.Status, 'A') = 'A'"),
        QStringLiteral("h.LocationID"),
        QStringLiteral("m.Description"),
        {}};
    return kind;
}

} // namespace

QString clsListDrugs::ShowList(const QString &searchText, bool, QString &locationID)
{
    return pick(stockedItems(), locationID, searchText, QStringLiteral("ItemListPicker"));
}
