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

// parse() without a time zone, straight from UTF-8 text (the stored form is
// read without a detour through QString): the date and the time of day, or
// false when nothing fits.
bool parseParts(const char *utf8, qsizetype size, Order order, QDate &date, QTime &time);

// The stored form alone, "yyyy-MM-dd[ HH:mm:ss[.zzz]]", read into its parts
// without making a QDate (a report reads thousands): false for any other
// form, and for a day or a time of day that does not exist.
struct StoredParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
};
bool readStoredParts(const char *utf8, qsizetype size, StoredParts &parts);

// storage() of a date and a time of day into `out` (room for 32 bytes); its
// length, 0 when either is invalid.
int storageInto(const QDate &date, const QTime &time, char *out);

// Writes `value` in decimal into `out`, filled on the left with `fill` up to
// `width` (a minus sign counts as a digit, as QString::rightJustified has it);
// returns the bytes written. `out` needs room for max(width, 20) bytes.
int padded(qint64 value, int width, char fill, char *out);

} // namespace db::datetext
