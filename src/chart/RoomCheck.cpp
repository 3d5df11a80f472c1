#include "chart/RoomCheck.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

namespace chart {

bool movedFromRoom(const QString &idNum, const QString &hospNum, const QString &room, bool tell,
                   const QList<ui::TypedEntry> &kept)
{
    const db::Recordset now = sqlconnection().call(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospNum, room});
    if (now.isEmpty())
        return false;
    if (tell)
        prompts::information(ui::keepWithinReach(QStringLiteral("Patient is transfered to room ")
                                                     + now.textAt(0, QStringLiteral("RoomID")) + QStringLiteral("  -")
                                                     + now.textAt(0, QStringLiteral("StationID")),
                                                 kept));
    return true;
}

} // namespace chart
