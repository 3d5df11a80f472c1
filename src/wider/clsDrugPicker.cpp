#include "wider/clsDrugPicker.h"

bool clsDrugPicker::InitConnection(const QString &connectionString)
{
    m_connectionString = connectionString.trimmed().isEmpty() ? QString() : connectionString;
    return isConnected();
}
