#include "chart/RoomCheck.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

namespace chart {

namespace {

// One row (RoomID, StationID) when she is no longer in `room`.
db::Recordset roomIfMoved(const QString &idNum, const QString &hospNum, const QString &room)
{
    return sqlconnection().call(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospNum, room});
}

} // namespace

bool movedFromRoom(const QString &idNum, const QString &hospNum, const QString &room, bool tell,
                   const QList<ui::TypedEntry> &kept)
{
    const db::Recordset now = roomIfMoved(idNum, hospNum, room);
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

QString roomNow(const QString &idNum, const QString &hospNum, const QString &room)
{
    const db::Recordset now = roomIfMoved(idNum, hospNum, room);
    return now.isEmpty() ? room : now.textAt(0, QStringLiteral("RoomID"));
}

} // namespace chart
