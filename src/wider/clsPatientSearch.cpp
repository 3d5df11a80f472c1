#include "wider/clsPatientSearch.h"

bool clsPatientSearch::InitConnection(db::Connection &connection, const QString &mtsServer)
{
    m_connection = &connection;
    m_mtsServer = mtsServer;
    return true;
}
