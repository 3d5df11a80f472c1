#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

// Every date, time and amount the windows show or hand to the database as
// text is written here, month first and with a comma-grouped amount.
namespace formats {

// "MM/dd/yyyy"; empty for an invalid date.
QString formatDate(const QDate &date);
QString formatDate(const QDateTime &dateTime);
// "MM/dd/yyyy hh:mm:ss AP": 12-hour clock with a leading zero and upper-case
// AM/PM whatever the workstation's language ("06/15/2023 02:05:09 PM").
QString formatDateTime(const QDateTime &dateTime);
// The same of a date and a time of day (empty when either is invalid).
QString formatDateTime(const QDate &date, const QTime &time);
// formatDate() and formatDateTime() of a date given as its parts, which
// must make a valid date of the years 1 to 9999 (a report writes thousands
// of dates read from their stored text, without making a QDate for each).
QString formatDate(int year, int month, int day);
QString formatDateTime(int year, int month, int day, const QTime &time);
// A value of formatDateTime() as wide as any, for sizing the columns that show them.
QString widestDateTime();
// A date and time read from the database (stored with or without
// milliseconds, or as a date-time value) as formatDateTime() writes it,
// for a list column of them; anything else as its text, empty for Null.
QString formatStoredDateTime(const QVariant &value);
// "hh:mm AP" ("02:05 PM").
QString formatTime(const QTime &time);
QString formatTime(const QDateTime &dateTime);
// "hh:mm:ss AP" ("02:05:09 PM").
QString formatTimeSeconds(const QTime &time);
// The workstation's long date ("Saturday, December 12, 2026" in US English).
QString formatLongDate(const QDate &date, const QLocale &locale = QLocale());

// "###,###,##0.00": grouped thousands, two decimals, rounded half away from
// zero ("1,234,567.50", "0.00", "-1,234.50").
QString formatAmount(double amount);
// "#0.00": two decimals without grouping ("1234.50").
QString formatFixed2(double amount);

// A person's name as every list and document writes it, "SURNAME, GIVEN
// MIDDLE": the parts trimmed, a missing part leaving no blank or comma
// behind ("REYES, ANA LOPEZ", "REYES", "" when all are missing).
QString personName(const QString &last, const QString &first, const QString &middle);
// The same of a name already joined, however its comma and blanks were
// put ("REYES ,ANA LOPEZ", "REYES , ANA ", " , "): blanks round the comma
// and at either end dropped, a comma with nothing before or after it too.
QString personName(const QString &joined);

// Month-first texts back to values. Accept one- or two-digit month, day and
// hour, optional seconds and an optional AM/PM (without it the hour is
// 24-hour); surrounding blanks are ignored. Invalid results for anything else.
QDate parseDate(const QString &text);   // the date part of a date-time text too
QDateTime parseDateTime(const QString &text);   // a date alone gives midnight
QTime parseTime(const QString &text);
// What a nurse types into a date or time box, read as she means it. Dates
// are month first: "12/20/2026", "12-20-2026", "1.5.2026", "12 20 2026",
// "12/20/26" (a two-digit year is 20yy) or the digits alone, "12202026" or
// "122026"; "12/20" takes `defaultYear` when it is given. Times: "2:30 PM",
// "2:30pm", "2 PM", "14:30", "14:30:15", "1430", "230p" (without AM/PM the
// hour is 24-hour). Invalid for anything else or a day the calendar lacks.
QDate parseTypedDate(const QString &text, int defaultYear = 0);
QTime parseTypedTime(const QString &text);
// A typed date followed by a typed time ("12/20/2026 2:30 PM",
// "12202026 1430"); invalid unless both parts are there.
QDateTime parseTypedDateTime(const QString &text);

// An amount as the windows show it ("1,234.50", "-5", " 12.3 "); `ok` false
// (and 0 returned) when the text is not a number.
double parseAmount(const QString &text, bool *ok = nullptr);

} // namespace formats
