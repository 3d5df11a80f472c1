#include "SqliteFunctions.h"

#include "DateText.h"
#include "LikePattern.h"

#include <QSysInfo>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>

namespace db::sqlite {

namespace {

// --- values ----------------------------------------------------------------

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString numberText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString text(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return numberText(sqlite3_value_double(v));
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray b = message.toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

const char *const badDate = "Conversion failed when converting date and/or time from character string.";

// A date argument: text in any accepted form, or a number of days since 1900-01-01.
QDateTime date(sqlite3_value *v, datetext::Order order = datetext::Order::MonthFirst)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        const double whole = std::floor(days);
        const QDate d = QDate(1900, 1, 1).addDays(qint64(whole));
        const int ms = int(std::llround((days - whole) * 86400000.0));
        return QDateTime(d, QTime(0, 0)).addMSecs(ms);
    }
    case SQLITE_TEXT:
        return datetext::parse(text(v), order);
    default:
        return {};
    }
}

// Milliseconds since the start of the Julian calendar: calendar arithmetic
// without time zones or daylight saving.
qint64 naiveMs(const QDateTime &dt)
{
    return dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
}

QDateTime fromNaiveMs(qint64 ms)
{
    const qint64 day = ms >= 0 ? ms / 86400000LL : (ms - 86399999LL) / 86400000LL;
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * 86400000LL)));
}

// --- date parts --------------------------------------------------------------

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Unknown };

Part partOf(const QString &name)
{
    static const struct { const char *name; Part part; } parts[] = {
        {"year", Part::Year}, {"yy", Part::Year}, {"yyyy", Part::Year},
        {"quarter", Part::Quarter}, {"qq", Part::Quarter}, {"q", Part::Quarter},
        {"month", Part::Month}, {"mm", Part::Month}, {"m", Part::Month},
        {"dayofyear", Part::DayOfYear}, {"dy", Part::DayOfYear}, {"y", Part::DayOfYear},
        {"day", Part::Day}, {"dd", Part::Day}, {"d", Part::Day},
        {"week", Part::Week}, {"wk", Part::Week}, {"ww", Part::Week},
        {"weekday", Part::Weekday}, {"dw", Part::Weekday}, {"w", Part::Weekday},
        {"hour", Part::Hour}, {"hh", Part::Hour},
        {"minute", Part::Minute}, {"mi", Part::Minute}, {"n", Part::Minute},
        {"second", Part::Second}, {"ss", Part::Second}, {"s", Part::Second},
        {"millisecond", Part::Millisecond}, {"ms", Part::Millisecond},
    };
    const QString key = name.trimmed().toLower();
    for (const auto &p : parts)
        if (key == QLatin1String(p.name))
            return p.part;
    return Part::Unknown;
}

// Sunday = 1 … Saturday = 7 (the server's default first day of the week).
int weekday(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

qint64 weekIndex(const QDate &d)
{
    // Julian day 0 is a Monday; weeks begin on Sunday.
    const qint64 jd = d.toJulianDay() + 1;
    return jd >= 0 ? jd / 7 : (jd - 6) / 7;
}

qint64 datePart(Part part, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    switch (part) {
    case Part::Year: return d.year();
    case Part::Quarter: return (d.month() - 1) / 3 + 1;
    case Part::Month: return d.month();
    case Part::DayOfYear: return d.dayOfYear();
    case Part::Day: return d.day();
    case Part::Week: return (d.dayOfYear() + weekday(QDate(d.year(), 1, 1)) - 2) / 7 + 1;
    case Part::Weekday: return weekday(d);
    case Part::Hour: return t.hour();
    case Part::Minute: return t.minute();
    case Part::Second: return t.second();
    case Part::Millisecond: return t.msec();
    case Part::Unknown: break;
    }
    return 0;
}

const char *const monthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
const char *const dayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

bool partArgument(sqlite3_context *ctx, sqlite3_value *v, Part &part)
{
    part = partOf(text(v));
    if (part == Part::Unknown) {
        resultError(ctx, QStringLiteral("'%1' is not a recognized datepart option.").arg(text(v)));
        return false;
    }
    return true;
}

// Reads argument `i` as a date; false (NULL or an error already set) when there is none.
bool dateArgument(sqlite3_context *ctx, sqlite3_value *v, QDateTime &dt)
{
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return false;
    }
    dt = date(v);
    if (!dt.isValid()) {
        resultError(ctx, QString::fromLatin1(badDate));
        return false;
    }
    return true;
}

// --- CONVERT -------------------------------------------------------------------

QString pad(qint64 value, int width, QChar fill = u'0') { return QString::number(value).rightJustified(width, fill); }

// The character forms of a date-time by style number; empty when the style is unknown.
QString formatStyle(const QDateTime &dt, int style)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QString mon = QString::fromLatin1(monthNames[d.month() - 1]).left(3);
    const QString yy = pad(d.year() % 100, 2), yyyy = pad(d.year(), 4);
    const QString MM = pad(d.month(), 2), dd = pad(d.day(), 2);
    const QString HHmmss = pad(t.hour(), 2) + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2);
    const QString h12 = pad(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2, u' ');
    const QString ap = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    const QString mmm = pad(t.msec(), 3);
    const bool century = style >= 100;
    const QString y = century ? yyyy : yy;
    switch (style) {
    case 0: case 100:
        return mon + u' ' + pad(d.day(), 2, u' ') + u' ' + yyyy + u' ' + h12 + u':' + pad(t.minute(), 2) + ap;
    case 9: case 109:
        return mon + u' ' + pad(d.day(), 2, u' ') + u' ' + yyyy + u' ' + h12 + u':' + pad(t.minute(), 2) + u':'
               + pad(t.second(), 2) + u':' + mmm + ap;
    case 1: case 101: return MM + u'/' + dd + u'/' + y;
    case 2: case 102: return y + u'.' + MM + u'.' + dd;
    case 3: case 103: return dd + u'/' + MM + u'/' + y;
    case 4: case 104: return dd + u'.' + MM + u'.' + y;
    case 5: case 105: return dd + u'-' + MM + u'-' + y;
    case 6: case 106: return dd + u' ' + mon + u' ' + y;
    case 7: case 107: return mon + u' ' + dd + QStringLiteral(", ") + y;
    case 8: case 108: return HHmmss;
    case 10: case 110: return MM + u'-' + dd + u'-' + y;
    case 11: case 111: return y + u'/' + MM + u'/' + dd;
    case 12: case 112: return y + MM + dd;
    case 13: case 113: return dd + u' ' + mon + u' ' + yyyy + u' ' + HHmmss + u':' + mmm;
    case 14: case 114: return HHmmss + u':' + mmm;
    case 20: case 120: return yyyy + u'-' + MM + u'-' + dd + u' ' + HHmmss;
    case 21: case 121: return yyyy + u'-' + MM + u'-' + dd + u' ' + HHmmss + u'.' + mmm;
    case 126: return yyyy + u'-' + MM + u'-' + dd + u'T' + HHmmss + (t.msec() ? u'.' + mmm : QString());
    default: return {};
    }
}

struct TypeName {
    QString base;
    int length = -1;   // (n); -1 when not given, 0 for (max)
    int scale = -1;    // (p, s)
};

TypeName parseType(const QString &spec)
{
    TypeName type;
    QString s = spec.toLower();
    s.remove(u' ');
    const qsizetype open = s.indexOf(u'(');
    type.base = open < 0 ? s : s.left(open);
    if (open >= 0) {
        const QStringList args = s.mid(open + 1).chopped(s.endsWith(u')') ? 1 : 0).split(u',');
        type.length = args.value(0) == QLatin1String("max") ? 0 : args.value(0).toInt();
        if (args.size() > 1)
            type.scale = args.value(1).toInt();
    }
    return type;
}

bool oneOf(const QString &s, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (s == QLatin1String(n))
            return true;
    return false;
}

double roundTo(double value, int places)
{
    const double f = std::pow(10.0, places);
    return std::round(value * f) / f;
}

void convertToText(sqlite3_context *ctx, const TypeName &type, sqlite3_value *v, int style)
{
    QString out = text(v);
    if (style >= 0 && sqlite3_value_type(v) == SQLITE_TEXT) {
        const QDateTime dt = datetext::parse(out);
        if (dt.isValid()) {
            const QString formatted = formatStyle(dt, style);
            if (formatted.isEmpty()) {
                resultError(ctx, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
                return;
            }
            out = formatted;
        }
    }
    const bool fixed = oneOf(type.base, {"char", "nchar"});
    const bool unlimited = oneOf(type.base, {"text", "ntext"}) || type.length == 0;
    if (!unlimited) {
        const int length = type.length > 0 ? type.length : (fixed && type.length < 0 ? 1 : 30);
        out.truncate(length);
        if (fixed)
            out = out.leftJustified(length, u' ');
    }
    resultText(ctx, out);
}

void convertToInteger(sqlite3_context *ctx, const TypeName &type, sqlite3_value *v)
{
    qint64 value = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        value = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        value = qint64(std::trunc(sqlite3_value_double(v)));
        break;
    default: {
        const QString s = text(v).trimmed();
        bool ok = true;
        if (!s.isEmpty()) {
            value = s.toLongLong(&ok);
            if (!ok) {
                const double d = s.toDouble(&ok);
                value = qint64(std::trunc(d));
            }
            if (!ok && type.base == QLatin1String("bit")) {
                ok = s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                     || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
                value = s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            }
        }
        if (!ok) {
            resultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                                 .arg(s, type.base));
            return;
        }
    }
    }
    if (type.base == QLatin1String("bit"))
        value = value != 0;
    sqlite3_result_int64(ctx, value);
}

void convertToReal(sqlite3_context *ctx, const TypeName &type, sqlite3_value *v)
{
    double value = 0;
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
        value = sqlite3_value_double(v);
    } else {
        const QString s = text(v).trimmed();
        bool ok = true;
        if (!s.isEmpty())
            value = s.toDouble(&ok);
        if (!ok) {
            resultError(ctx, QStringLiteral("Error converting data type varchar to %1.").arg(type.base));
            return;
        }
    }
    if (oneOf(type.base, {"money", "smallmoney"}))
        value = roundTo(value, 4);
    else if (oneOf(type.base, {"decimal", "numeric", "dec"}))
        value = roundTo(value, type.scale < 0 ? 0 : type.scale);
    sqlite3_result_double(ctx, value);
}

void convertToDate(sqlite3_context *ctx, const TypeName &type, sqlite3_value *v, int style)
{
    const bool dayFirst = oneOf(QString::number(style), {"3", "4", "5", "103", "104", "105"});
    QDateTime dt = date(v, dayFirst ? datetext::Order::DayFirst : datetext::Order::MonthFirst);
    if (!dt.isValid()) {
        resultError(ctx, QString::fromLatin1(badDate));
        return;
    }
    if (type.base == QLatin1String("date")) {
        dt.setTime(QTime(0, 0));
    } else if (type.base == QLatin1String("time")) {
        dt.setDate(QDate(1900, 1, 1));
    } else if (type.base == QLatin1String("smalldatetime")) {
        const QTime t = dt.time();
        dt = QDateTime(dt.date(), QTime(t.hour(), t.minute())).addSecs(t.second() >= 30 ? 60 : 0);
    } else if (type.base == QLatin1String("datetime")) {
        dt.setTime(QTime::fromMSecsSinceStartOfDay(dt.time().msecsSinceStartOfDay()));
    }
    resultText(ctx, datetext::storage(dt));
}

// --- the registered functions ----------------------------------------------------

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *clock = static_cast<ServerClock *>(sqlite3_user_data(ctx));
    resultText(ctx, datetext::storage(clock->now()));
}

void fnHostName(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QSysInfo::machineHostName());
}

void fnConvert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const TypeName type = parseType(text(argv[0]));
    const int style = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int(argv[2]) : -1;
    if (oneOf(type.base, {"varchar", "nvarchar", "char", "nchar", "text", "ntext", "sysname"}))
        convertToText(ctx, type, argv[1], style);
    else if (oneOf(type.base, {"int", "integer", "bigint", "smallint", "tinyint", "bit"}))
        convertToInteger(ctx, type, argv[1]);
    else if (oneOf(type.base, {"float", "real", "money", "smallmoney", "decimal", "numeric", "dec"}))
        convertToReal(ctx, type, argv[1]);
    else if (oneOf(type.base, {"datetime", "smalldatetime", "datetime2", "date", "time"}))
        convertToDate(ctx, type, argv[1], style);
    else
        resultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(type.base));
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    QDateTime dt;
    if (partArgument(ctx, argv[0], part) && dateArgument(ctx, argv[1], dt))
        sqlite3_result_int64(ctx, datePart(part, dt));
}

void fnDateName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    QDateTime dt;
    if (!partArgument(ctx, argv[0], part) || !dateArgument(ctx, argv[1], dt))
        return;
    if (part == Part::Month)
        resultText(ctx, QString::fromLatin1(monthNames[dt.date().month() - 1]));
    else if (part == Part::Weekday)
        resultText(ctx, QString::fromLatin1(dayNames[dt.date().dayOfWeek() - 1]));
    else
        resultText(ctx, QString::number(datePart(part, dt)));
}

void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    QDateTime a, b;
    if (!partArgument(ctx, argv[0], part) || !dateArgument(ctx, argv[1], a) || !dateArgument(ctx, argv[2], b))
        return;
    const QDate da = a.date(), db = b.date();
    const qint64 days = db.toJulianDay() - da.toJulianDay();
    qint64 diff = 0;
    switch (part) {
    case Part::Year: diff = db.year() - da.year(); break;
    case Part::Quarter: diff = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Part::Month: diff = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday: diff = days; break;
    case Part::Week: diff = weekIndex(db) - weekIndex(da); break;
    case Part::Hour: diff = days * 24 + b.time().hour() - a.time().hour(); break;
    case Part::Minute:
        diff = (days * 24 + b.time().hour() - a.time().hour()) * 60 + b.time().minute() - a.time().minute();
        break;
    case Part::Second:
        diff = ((days * 24 + b.time().hour() - a.time().hour()) * 60 + b.time().minute() - a.time().minute()) * 60
               + b.time().second() - a.time().second();
        break;
    case Part::Millisecond: diff = naiveMs(b) - naiveMs(a); break;
    case Part::Unknown: break;
    }
    sqlite3_result_int64(ctx, diff);
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    QDateTime dt;
    if (!partArgument(ctx, argv[0], part))
        return;
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!dateArgument(ctx, argv[2], dt))
        return;
    const qint64 n = qint64(std::trunc(sqlite3_value_double(argv[1])));
    switch (part) {
    case Part::Year: dt.setDate(dt.date().addYears(int(n))); break;
    case Part::Quarter: dt.setDate(dt.date().addMonths(int(n * 3))); break;
    case Part::Month: dt.setDate(dt.date().addMonths(int(n))); break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday: dt.setDate(dt.date().addDays(n)); break;
    case Part::Week: dt.setDate(dt.date().addDays(n * 7)); break;
    case Part::Hour: dt = fromNaiveMs(naiveMs(dt) + n * 3600000LL); break;
    case Part::Minute: dt = fromNaiveMs(naiveMs(dt) + n * 60000LL); break;
    case Part::Second: dt = fromNaiveMs(naiveMs(dt) + n * 1000LL); break;
    case Part::Millisecond: dt = fromNaiveMs(naiveMs(dt) + n); break;
    case Part::Unknown: break;
    }
    resultText(ctx, datetext::storage(dt));
}

template <Part P>
void fnPartOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime dt;
    if (dateArgument(ctx, argv[0], dt))
        sqlite3_result_int64(ctx, datePart(P, dt));
}

QString trimmedRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, trimmedRight(text(argv[0])).size());
}

template <bool Left>
void fnLeftRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        resultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.")
                             .arg(Left ? QLatin1String("left") : QLatin1String("right")));
        return;
    }
    const QString s = text(argv[0]);
    resultText(ctx, Left ? s.left(n) : s.right(n));
}

void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString find = text(argv[0]);
    const QString s = text(argv[1]);
    const qint64 start = argc > 2 ? std::max<qint64>(1, sqlite3_value_int64(argv[2])) : 1;
    if (find.isEmpty() || start > s.size()) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    sqlite3_result_int64(ctx, s.indexOf(find, start - 1, Qt::CaseInsensitive) + 1);
}

void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString s;
    for (int i = 0; i < argc; ++i)
        if (!isNull(argv[i]))
            s += text(argv[i]);
    resultText(ctx, s);
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || sqlite3_value_int64(argv[0]) < 0)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, QString(int(std::min<qint64>(sqlite3_value_int64(argv[0]), 8000)), u' '));
}

void fnReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || sqlite3_value_int64(argv[1]) < 0)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(argv[0]).repeated(std::min<qint64>(sqlite3_value_int64(argv[1]), 8000)));
}

void fnIsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool valid = sqlite3_value_type(argv[0]) == SQLITE_TEXT && date(argv[0]).isValid()
                       && date(argv[0]).date().year() >= 1753;
    sqlite3_result_int(ctx, valid ? 1 : 0);
}

void fnIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int result = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: case SQLITE_FLOAT: result = 1; break;
    case SQLITE_TEXT: {
        bool ok = false;
        text(argv[0]).trimmed().toDouble(&ok);
        result = ok ? 1 : 0;
        break;
    }
    default: break;
    }
    sqlite3_result_int(ctx, result);
}

void fnNewId(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

template <bool Ceiling>
void fnRound(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    default: break;
    }
    const double d = sqlite3_value_double(argv[0]);
    const double r = Ceiling ? std::ceil(d) : std::floor(d);
    if (std::fabs(r) < 9e15)
        sqlite3_result_int64(ctx, qint64(r));
    else
        sqlite3_result_double(ctx, r);
}

// --- LIKE as the server reads it: % and _, [set], [a-z], [^set], without regard to case.

QChar folded(QChar c) { return c.toCaseFolded(); }

// Matches one pattern element at `p` against `c`; `next` receives the index after it.
bool likeOne(const QString &pattern, qsizetype p, QChar c, QChar escape, qsizetype &next)
{
    const QChar pc = pattern.at(p);
    if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
        next = p + 2;
        return folded(pattern.at(p + 1)) == folded(c);
    }
    if (pc == u'_') {
        next = p + 1;
        return true;
    }
    if (pc == u'[') {
        const qsizetype close = pattern.indexOf(u']', p + 2);
        if (close > p) {
            next = close + 1;
            qsizetype i = p + 1;
            const bool negate = pattern.at(i) == u'^' && i + 1 < close;
            if (negate)
                ++i;
            const QChar fc = folded(c);
            bool in = false;
            for (; i < close; ++i) {
                if (i + 2 < close && pattern.at(i + 1) == u'-') {
                    if (fc >= folded(pattern.at(i)) && fc <= folded(pattern.at(i + 2)))
                        in = true;
                    i += 2;
                } else if (folded(pattern.at(i)) == fc) {
                    in = true;
                }
            }
            return in != negate;
        }
    }
    next = p + 1;
    return folded(pc) == folded(c);
}

bool likeMatch(const QString &pattern, const QString &s, QChar escape)
{
    qsizetype p = 0, i = 0, starP = -1, starI = 0;
    while (i < s.size()) {
        if (p < pattern.size() && pattern.at(p) == u'%') {
            while (p < pattern.size() && pattern.at(p) == u'%')
                ++p;
            starP = p;
            starI = i;
            continue;
        }
        qsizetype next = 0;
        if (p < pattern.size() && likeOne(pattern, p, s.at(i), escape, next)) {
            p = next;
            ++i;
            continue;
        }
        if (starP < 0)
            return false;
        p = starP;
        i = ++starI;
    }
    while (p < pattern.size() && pattern.at(p) == u'%')
        ++p;
    return p == pattern.size();
}

// like(pattern, value [, escape]): SQLite's LIKE operator calls it.
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString escape = argc > 2 ? text(argv[2]) : QString();
    if (argc > 2 && escape.size() != 1) {
        resultError(ctx, QStringLiteral("The escape character must be one character."));
        return;
    }
    sqlite3_result_int(ctx, likeMatch(text(argv[0]), text(argv[1]), escape.isEmpty() ? QChar() : escape.at(0)) ? 1 : 0);
}

// LIKE_FROM(pattern, escape) and LIKE_UNTIL(pattern, escape): the range of text
// a LIKE pattern's matches lie in (db::likeRange), for the embedded rewrite of
// `col LIKE ?` (Dialect.h). Without an upper bound LIKE_UNTIL gives an empty
// blob, which sorts after every text.
template <bool Until>
void fnLikeRange(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString escape = isNull(argv[1]) ? QString() : text(argv[1]);
    const LikeRange range = likeRange(text(argv[0]), escape.size() == 1 ? escape.at(0) : QChar());
    if (Until && !range.bounded) {
        sqlite3_result_zeroblob(ctx, 0);
        return;
    }
    const QByteArray bound = (Until ? range.until : range.from).toUtf8();
    sqlite3_result_text(ctx, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
}

int collateCi(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    int i = 0;
    for (; i < n1 && i < n2; ++i) {
        unsigned ca = a[i], cb = b[i];
        if (ca >= 0x80 || cb >= 0x80) {
            // Beyond ASCII: Unicode case folding from this (common) point on.
            const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a + i), n1 - i);
            const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b + i), n2 - i);
            const int c = QString::compare(sa, sb, Qt::CaseInsensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        if (ca >= 'A' && ca <= 'Z')
            ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z')
            cb += 'a' - 'A';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

} // namespace

QDateTime ServerClock::now() const
{
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

int compareCi(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return collateCi(nullptr, int(x.size()), x.constData(), int(y.size()), y.constData());
}

bool registerServerFunctions(sqlite3 *handle, ServerClock *clock, QString *error)
{
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    struct Function {
        const char *name;
        int args;
        Fn fn;
        bool deterministic;
    };
    static const Function functions[] = {
        {"GETDATE", 0, fnGetDate, false},
        {"HOST_NAME", 0, fnHostName, false},
        {"CONVERT", 2, fnConvert, true},
        {"CONVERT", 3, fnConvert, true},
        {"DATEPART", 2, fnDatePart, true},
        {"DATENAME", 2, fnDateName, true},
        {"DATEDIFF", 3, fnDateDiff, true},
        {"DATEADD", 3, fnDateAdd, true},
        {"YEAR", 1, fnPartOf<Part::Year>, true},
        {"MONTH", 1, fnPartOf<Part::Month>, true},
        {"DAY", 1, fnPartOf<Part::Day>, true},
        {"LEN", 1, fnLen, true},
        {"TSQL_LEFT", 2, fnLeftRight<true>, true},
        {"TSQL_RIGHT", 2, fnLeftRight<false>, true},
        {"CHARINDEX", 2, fnCharIndex, true},
        {"CHARINDEX", 3, fnCharIndex, true},
        {"CONCAT", -1, fnConcat, true},
        {"SPACE", 1, fnSpace, true},
        {"REPLICATE", 2, fnReplicate, true},
        {"ISDATE", 1, fnIsDate, true},
        {"ISNUMERIC", 1, fnIsNumeric, true},
        {"NEWID", 0, fnNewId, false},
        {"CEILING", 1, fnRound<true>, true},
        {"FLOOR", 1, fnRound<false>, true},
        {"LIKE", 2, fnLike, true},
        {"LIKE", 3, fnLike, true},
        {"LIKE_FROM", 2, fnLikeRange<false>, true},
        {"LIKE_UNTIL", 2, fnLikeRange<true>, true},
    };
    int rc = sqlite3_create_collation(handle, "CI", SQLITE_UTF8, nullptr, collateCi);
    for (const Function &f : functions) {
        if (rc != SQLITE_OK)
            break;
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, clock, f.fn, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(sqlite3_errmsg(handle));
    return rc == SQLITE_OK;
}

} // namespace db::sqlite
