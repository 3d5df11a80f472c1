#include "wider/clsListDrugs.h"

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
    return m_connectionString.isEmpty() ? s_libraryConnection : m_connectionString;
}
