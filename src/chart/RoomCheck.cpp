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
    // An OK box alone: no icon, and no title of its own (the program's).
    if (tell)
        prompts::show(ui::keepWithinReach(QStringLiteral("Patient is transfered to room ")
                                              + now.textAt(0, QStringLiteral("RoomID")) + QStringLiteral("  -")
                                              + now.textAt(0, QStringLiteral("StationID")),
                                          kept),
                      prompts::Buttons::Ok, prompts::Icon::None, QString());
    return true;
}

} // namespace chart
