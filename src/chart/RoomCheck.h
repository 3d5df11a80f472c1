#pragma once

// Whether the mother has left the room the chart shows, as the station asks
// before it sends (STATION..Nurse_CheckPatientRoom).

#include "platform/ui/KeptEntries.h"

#include <QList>
#include <QString>

namespace chart {

// True when the admission `idNum` of `hospNum` is no longer in `room`.
// `tell`: the nurse is told where she is now ("Patient is transfered to
// room DR-05  -DR", an OK box without icon or title of its own), with
// `kept` (what the move takes off the window) under it and on the clipboard.
bool movedFromRoom(const QString &idNum, const QString &hospNum, const QString &room, bool tell,
                   const QList<ui::TypedEntry> &kept = {});

// The room the admission `idNum` of `hospNum` is in now: `room` while she
// is still in it, else the one she was moved to, whichever workstation
// moved her.
QString roomNow(const QString &idNum, const QString &hospNum, const QString &room);

} // namespace chart
