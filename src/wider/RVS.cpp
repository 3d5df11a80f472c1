/*
 * Runs the picker modally and copies its pick, after clearing the last one so that a cancel, a row
 * without a code or an error leaves no stale values.
 */
#include "RVS.h"

#include "RvsPicker.h"
#include "platform/db/Connection.h"

bool RVS::List()
{
    RVSCode.clear();
    RVSDescription.clear();
    RVSPoints.clear();
    if (!m_connection)
        throw db::DbError(QStringLiteral("The relative-value-scale lookup has no connection."));

    RvsPicker picker(*m_connection, SearchKey);
    if (picker.exec() != QDialog::Accepted || !picker.hasPick())
        return false;
    RVSCode = picker.pickedCode();
    RVSDescription = picker.pickedDescription();
    RVSPoints = picker.pickedPoints();
    return true;
}
