#pragma once

// Date and time as text: the storage form of the embedded databases and the
// forms statements and windows hand in.

#include <QDateTime>
#include <QString>

namespace db::datetext {

enum class Order { MonthFirst, DayFirst };

// "yyyy-MM-dd HH:mm:ss", with ".zzz" only when the milliseconds are not zero
// (so a value read back and bound again compares equal).
QString storage(const QDateTime &value);

// Accepts "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" (also with 'T'), "yyyyMMdd",
// "M/d/yyyy" (or d/M/yyyy for DayFirst, also with '-' or '.'; two-digit years
// below 50 are 20xx), month names ("Jan 5 2023"), then an optional time
// "h:mm[:ss[.fff|:fff]] [AM|PM]". A time alone is on 1900-01-01. Invalid when
// nothing fits.
QDateTime parse(const QString &text, Order order = Order::MonthFirst);

} // namespace db::datetext
