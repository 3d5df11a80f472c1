#include "SqliteFunctions.h"

#include "DateText.h"
#include "LikePattern.h"

#include <QSysInfo>
#include <QUuid>

#include <sqlite3.h>

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace db::sqlite {

namespace {

// --- values ----------------------------------------------------------------
//
// A function runs once for each row a statement reads, so the common values
// (stored dates, ASCII text, the type and part names of the statement) are
// read and written as the UTF-8 bytes SQLite holds; QString is the road only
// for what is rare (text beyond ASCII, real numbers, messages).

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// --- numbers as text -----------------------------------------------------------
//
// The embedded schema declares the server's money and decimal columns REAL,
// so a real number is one of those unless a CONVERT or CAST around it said
// otherwise, and the server writes those in plain decimal, never with an
// exponent ("100000", not "1e+05"). A CONVERT to money, decimal(p, s) or
// float marks its result with that type (SQLite keeps the mark while the
// value goes straight into another function), so that a CONVERT to text
// around it writes what the server writes for the type.

// The mark of a real number (an SQLite subtype, eight bits).
enum NumberType : unsigned {
    Unmarked = 0,      // a column's value, or arithmetic on values
    MoneyType = 'M',   // money, smallmoney
    FloatType = 'F',   // float, real
    ScaledType = 0x80  // decimal(p, s), numeric(p, s): ScaledType + s
};

// A double as the digits it holds for certain (15 significant), in plain
// decimal: 100000, 12500.5, 0.1, -250000.
QByteArray plainDecimal(double d)
{
    if (!std::isfinite(d))
        return QByteArray::number(d);
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 14);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    if (rounded == 0)
        return QByteArrayLiteral("0");   // no "-0"
    written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    return QByteArray(buffer, written.ptr - buffer);
}

// Plain decimal text rounded half away from zero to `places` decimals and
// written with exactly that many, with commas between the thousands when
// `grouped`.
QByteArray withPlaces(QByteArray plain, int places, bool grouped = false)
{
    const bool negative = plain.startsWith('-');
    if (negative)
        plain.remove(0, 1);
    qsizetype whole = plain.indexOf('.');
    if (whole < 0)
        whole = plain.size();
    QByteArray digits = plain.left(whole) + plain.mid(whole + 1);
    const qsizetype kept = whole + places;
    const bool up = kept < digits.size() && digits[kept] >= '5';
    digits = digits.leftJustified(kept, '0', true);
    for (qsizetype i = kept - 1; up; --i) {
        if (i < 0) {
            digits.prepend('1');
            ++whole;
            break;
        }
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
    }
    QByteArray out = digits.left(whole);
    if (grouped)
        for (qsizetype at = out.size() - 3; at > 0; at -= 3)
            out.insert(at, ',');
    if (places > 0)
        out += '.' + digits.mid(whole);
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    return negative && !zero ? '-' + out : out;
}

// A float as the server writes it: at most six significant digits, or 8,
// 16 or 17 by style, with an exponent of at least three digits ("1e+006").
QByteArray floatText(double d, int style)
{
    char buffer[64];
    std::to_chars_result written;
    switch (style) {
    case 1: written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 7); break;
    case 2: written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 15); break;
    case 3: written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 17); break;
    default: written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 6); break;
    }
    QByteArray out(buffer, written.ptr - buffer);
    const qsizetype e = out.indexOf('e');
    if (e >= 0)
        while (out.size() - e - 2 < 3)
            out.insert(e + 2, '0');
    return out;
}

// A real number as a CONVERT to text writes it (`style` as given, -1 for none).
QByteArray numberBytes(sqlite3_value *v, int style = -1)
{
    const double d = sqlite3_value_double(v);
    const unsigned type = sqlite3_value_subtype(v);
    if (type == MoneyType) {
        if (style == 2 || style == 126)
            return withPlaces(plainDecimal(d), 4);
        return withPlaces(plainDecimal(d), 2, style == 1);
    }
    if (type == FloatType)
        return floatText(d, style);
    if (type >= ScaledType && type <= ScaledType + 38)
        return withPlaces(plainDecimal(d), int(type - ScaledType));
    return plainDecimal(d);
}

QString text(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return QString::fromLatin1(numberBytes(v));
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

constexpr quint64 highBits = 0x8080808080808080ull;

// Eight bytes at a time: names and codes are read for every row.
bool isAscii(const char *p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & highBits)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// The bytes of a value that is not a real number: what text() gives, as UTF-8.
struct Bytes {
    const char *data = nullptr;
    qsizetype size = 0;
    bool ascii = false;
};

// Text as SQLite holds it (the databases and the bound values are UTF-8),
// read as a blob: a column's text is then not copied to add the closing NUL
// that sqlite3_value_text() promises.
const char *textBytes(sqlite3_value *v)
{
    return static_cast<const char *>(sqlite3_value_type(v) == SQLITE_TEXT ? sqlite3_value_blob(v)
                                                                         : sqlite3_value_text(v));
}

// False for a real number (its text is numberBytes()'s, not SQLite's).
bool bytesOf(sqlite3_value *v, Bytes &b)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return false;
    b.data = textBytes(v);
    b.size = sqlite3_value_bytes(v);
    if (!b.data)
        b.data = "";
    b.ascii = isAscii(b.data, b.size);
    return true;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultBytes(sqlite3_context *ctx, const char *p, qsizetype n)
{
    sqlite3_result_text(ctx, p, int(n), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray b = message.toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

const char *const badDate = "Conversion failed when converting date and/or time from character string.";

// A date and time of day as the stored texts hold them: no time zone, so no
// daylight saving moves it.
struct Stamp {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

// Milliseconds since the start of the Julian calendar: calendar arithmetic
// without time zones or daylight saving.
qint64 naiveMs(const Stamp &dt)
{
    return dt.date.toJulianDay() * 86400000LL + dt.time.msecsSinceStartOfDay();
}

Stamp fromNaiveMs(qint64 ms)
{
    const qint64 day = ms >= 0 ? ms / 86400000LL : (ms - 86399999LL) / 86400000LL;
    return {QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * 86400000LL))};
}

// A date argument: text in any accepted form, or a number of days since 1900-01-01.
Stamp date(sqlite3_value *v, datetext::Order order = datetext::Order::MonthFirst)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        const double whole = std::floor(days);
        const QDate d = QDate(1900, 1, 1).addDays(qint64(whole));
        if (!d.isValid())
            return {};
        const int ms = int(std::llround((days - whole) * 86400000.0));
        return fromNaiveMs(d.toJulianDay() * 86400000LL + ms);
    }
    case SQLITE_TEXT: {
        Stamp s;
        const char *p = textBytes(v);
        if (!datetext::parseParts(p ? p : "", sqlite3_value_bytes(v), order, s.date, s.time))
            return {};
        return s;
    }
    default:
        return {};
    }
}

void resultStamp(sqlite3_context *ctx, const Stamp &dt)
{
    char out[32];
    resultBytes(ctx, out, datetext::storageInto(dt.date, dt.time, out));
}

// --- date parts --------------------------------------------------------------

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Unknown };

const struct {
    const char *name;
    Part part;
} partNames[] = {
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

Part partOf(const QString &name)
{
    const QString key = name.trimmed().toLower();
    for (const auto &p : partNames)
        if (key == QLatin1String(p.name))
            return p.part;
    return Part::Unknown;
}

// The part named by an ASCII argument, read from its bytes.
Part partOf(const Bytes &b)
{
    qsizetype from = 0, to = b.size;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (from < to && blank(b.data[from]))
        ++from;
    while (to > from && blank(b.data[to - 1]))
        --to;
    char key[16];
    if (to - from >= qsizetype(sizeof key))
        return Part::Unknown;
    for (qsizetype i = from; i < to; ++i)
        key[i - from] = char(b.data[i] >= 'A' && b.data[i] <= 'Z' ? b.data[i] + ('a' - 'A') : b.data[i]);
    key[to - from] = '\0';
    for (const auto &p : partNames)
        if (std::strcmp(key, p.name) == 0)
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

qint64 datePart(Part part, const Stamp &dt)
{
    const QDate &d = dt.date;
    const QTime &t = dt.time;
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

Part partOf(sqlite3_value *v)
{
    Bytes b;
    return bytesOf(v, b) && b.ascii ? partOf(b) : partOf(text(v));
}

// The part named by argument 0, kept with the statement while that argument
// is constant (it is always written as a name).
bool partArgument(sqlite3_context *ctx, sqlite3_value *v, Part &part)
{
    if (const auto *kept = static_cast<const Part *>(sqlite3_get_auxdata(ctx, 0))) {
        part = *kept;
        return true;
    }
    part = partOf(v);
    if (part != Part::Unknown)
        sqlite3_set_auxdata(ctx, 0, new Part(part), [](void *p) { delete static_cast<Part *>(p); });
    if (part == Part::Unknown) {
        resultError(ctx, QStringLiteral("'%1' is not a recognized datepart option.").arg(text(v)));
        return false;
    }
    return true;
}

// Reads argument `i` as a date; false (NULL or an error already set) when there is none.
bool dateArgument(sqlite3_context *ctx, sqlite3_value *v, Stamp &dt)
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

// A short ASCII text built in place.
struct Writer {
    char data[64];
    int size = 0;
    Writer &put(char c) { data[size++] = c; return *this; }
    Writer &put(const char *s) { while (*s) data[size++] = *s++; return *this; }
    Writer &put(const char *s, int n) { while (n--) data[size++] = *s++; return *this; }
    Writer &pad(qint64 value, int width, char fill = '0')
    {
        size += datetext::padded(value, width, fill, data + size);
        return *this;
    }
};

// The character forms of a date-time by style number into `w`; false when the style is unknown.
bool formatStyle(const Stamp &dt, int style, Writer &w)
{
    int year = 0, month = 0, day = 0;
    dt.date.getDate(&year, &month, &day);   // one calendar reckoning for all three
    const int ms = dt.time.msecsSinceStartOfDay();
    const int hour = ms / 3600000, minute = ms / 60000 % 60, second = ms / 1000 % 60, msec = ms % 1000;
    const char *mon = monthNames[month - 1];
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    const char *ap = hour < 12 ? "AM" : "PM";
    const bool century = style >= 100;
    auto y = [&] { century ? w.pad(year, 4) : w.pad(year % 100, 2); };
    auto yyyy = [&] { w.pad(year, 4); };
    auto MM = [&] { w.pad(month, 2); };
    auto dd = [&] { w.pad(day, 2); };
    auto HHmmss = [&] { w.pad(hour, 2).put(':').pad(minute, 2).put(':').pad(second, 2); };
    auto mmm = [&] { w.pad(msec, 3); };
    switch (style) {
    case 0: case 100:
        w.put(mon, 3).put(' ').pad(day, 2, ' ').put(' ');
        yyyy();
        w.put(' ').pad(h12, 2, ' ').put(':').pad(minute, 2).put(ap);
        return true;
    case 9: case 109:
        w.put(mon, 3).put(' ').pad(day, 2, ' ').put(' ');
        yyyy();
        w.put(' ').pad(h12, 2, ' ').put(':').pad(minute, 2).put(':').pad(second, 2).put(':');
        mmm();
        w.put(ap);
        return true;
    case 1: case 101: MM(); w.put('/'); dd(); w.put('/'); y(); return true;
    case 2: case 102: y(); w.put('.'); MM(); w.put('.'); dd(); return true;
    case 3: case 103: dd(); w.put('/'); MM(); w.put('/'); y(); return true;
    case 4: case 104: dd(); w.put('.'); MM(); w.put('.'); y(); return true;
    case 5: case 105: dd(); w.put('-'); MM(); w.put('-'); y(); return true;
    case 6: case 106: dd(); w.put(' ').put(mon, 3).put(' '); y(); return true;
    case 7: case 107: w.put(mon, 3).put(' '); dd(); w.put(", "); y(); return true;
    case 8: case 108: HHmmss(); return true;
    case 10: case 110: MM(); w.put('-'); dd(); w.put('-'); y(); return true;
    case 11: case 111: y(); w.put('/'); MM(); w.put('/'); dd(); return true;
    case 12: case 112: y(); MM(); dd(); return true;
    case 13: case 113:
        dd(); w.put(' ').put(mon, 3).put(' '); yyyy(); w.put(' '); HHmmss(); w.put(':'); mmm();
        return true;
    case 14: case 114: HHmmss(); w.put(':'); mmm(); return true;
    case 20: case 120: yyyy(); w.put('-'); MM(); w.put('-'); dd(); w.put(' '); HHmmss(); return true;
    case 21: case 121: yyyy(); w.put('-'); MM(); w.put('-'); dd(); w.put(' '); HHmmss(); w.put('.'); mmm(); return true;
    case 126:
        yyyy(); w.put('-'); MM(); w.put('-'); dd(); w.put('T'); HHmmss();
        if (msec) {
            w.put('.');
            mmm();
        }
        return true;
    default: return false;
    }
}

// The target type of a CONVERT, read once for each statement (it is always
// written as a literal).
struct TargetType {
    enum class Kind { Text, Integer, Real, Date, Unknown };
    enum class Rounding { None, Money, Scale };
    enum class DatePart { Whole, DateOnly, TimeOnly, Minutes, Milliseconds };
    QString base;
    int length = -1;   // (n); -1 when not given, 0 for (max)
    int scale = -1;    // (p, s)
    Kind kind = Kind::Unknown;
    bool fixed = false;       // char, nchar: filled with blanks
    bool unlimited = false;   // text, ntext, (max)
    bool bit = false;
    Rounding rounding = Rounding::None;
    DatePart datePart = DatePart::Whole;
};

bool oneOf(const QString &s, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (s == QLatin1String(n))
            return true;
    return false;
}

TargetType parseType(const QString &spec)
{
    TargetType type;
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
    const QString &b = type.base;
    if (oneOf(b, {"varchar", "nvarchar", "char", "nchar", "text", "ntext", "sysname"})) {
        type.kind = TargetType::Kind::Text;
        type.fixed = oneOf(b, {"char", "nchar"});
        type.unlimited = oneOf(b, {"text", "ntext"}) || type.length == 0;
    } else if (oneOf(b, {"int", "integer", "bigint", "smallint", "tinyint", "bit"})) {
        type.kind = TargetType::Kind::Integer;
        type.bit = b == QLatin1String("bit");
    } else if (oneOf(b, {"float", "real", "money", "smallmoney", "decimal", "numeric", "dec"})) {
        type.kind = TargetType::Kind::Real;
        type.rounding = oneOf(b, {"money", "smallmoney"})          ? TargetType::Rounding::Money
                        : oneOf(b, {"decimal", "numeric", "dec"}) ? TargetType::Rounding::Scale
                                                                  : TargetType::Rounding::None;
    } else if (oneOf(b, {"datetime", "smalldatetime", "datetime2", "date", "time"})) {
        type.kind = TargetType::Kind::Date;
        type.datePart = b == QLatin1String("date")            ? TargetType::DatePart::DateOnly
                        : b == QLatin1String("time")          ? TargetType::DatePart::TimeOnly
                        : b == QLatin1String("smalldatetime") ? TargetType::DatePart::Minutes
                        : b == QLatin1String("datetime")      ? TargetType::DatePart::Milliseconds
                                                              : TargetType::DatePart::Whole;
    }
    return type;
}

// The type of argument 0, kept with the statement while that argument is constant.
const TargetType &targetType(sqlite3_context *ctx, sqlite3_value *v)
{
    if (auto *kept = static_cast<TargetType *>(sqlite3_get_auxdata(ctx, 0)))
        return *kept;
    auto *type = new TargetType(parseType(text(v)));
    sqlite3_set_auxdata(ctx, 0, type, [](void *p) { delete static_cast<TargetType *>(p); });
    // SQLite may have dropped it at once (an argument that is not constant)
    // and freed it: ask again.
    if (auto *kept = static_cast<TargetType *>(sqlite3_get_auxdata(ctx, 0)))
        return *kept;
    thread_local TargetType once;
    once = parseType(text(v));
    return once;
}

double roundTo(double value, int places)
{
    const double f = std::pow(10.0, places);
    return std::round(value * f) / f;
}

// The character length a CONVERT keeps; -1 for all of it.
int keptLength(const TargetType &type)
{
    if (type.unlimited)
        return -1;
    return type.length > 0 ? type.length : 30;   // CONVERT(char, x) keeps 30, as CONVERT(varchar, x) does
}

// ASCII text cut or filled to the target's length.
void resultSized(sqlite3_context *ctx, const TargetType &type, const char *p, qsizetype n)
{
    const int length = keptLength(type);
    if (length < 0 || n == length || (n < length && !type.fixed)) {
        resultBytes(ctx, p, n);
        return;
    }
    if (n > length) {
        resultBytes(ctx, p, length);
        return;
    }
    QByteArray filled(length, ' ');
    std::memcpy(filled.data(), p, size_t(n));
    resultBytes(ctx, filled.constData(), length);
}

// A number longer than the text it goes into: the server refuses it, except
// a whole number going into char or varchar, which becomes "*".
void resultOverflow(sqlite3_context *ctx, const TargetType &type, sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        if (!oneOf(type.base, {"nchar", "nvarchar"})) {
            resultSized(ctx, type, "*", 1);
            return;
        }
        resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(type.base));
        return;
    }
    switch (sqlite3_value_subtype(v)) {
    case MoneyType:
        resultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(type.base));
        break;
    case FloatType:
        resultError(ctx, QStringLiteral("Arithmetic overflow error for type %1, value = %2.")
                             .arg(type.base, QString::number(sqlite3_value_double(v), 'f', 6)));
        break;
    default:
        resultError(ctx, QStringLiteral("Arithmetic overflow error converting numeric to data type %1.").arg(type.base));
        break;
    }
}

void convertToText(sqlite3_context *ctx, const TargetType &type, sqlite3_value *v, int style)
{
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        const QByteArray number = storage == SQLITE_FLOAT
                                      ? numberBytes(v, style)
                                      : QByteArray::fromRawData(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                                                sqlite3_value_bytes(v));
        const int length = keptLength(type);
        if (length >= 0 && number.size() > length)
            resultOverflow(ctx, type, v);
        else
            resultSized(ctx, type, number.constData(), number.size());
        return;
    }
    Bytes b;
    const bool hasBytes = bytesOf(v, b);
    if (style >= 0 && sqlite3_value_type(v) == SQLITE_TEXT) {
        Stamp dt;
        if (datetext::parseParts(b.data, b.size, datetext::Order::MonthFirst, dt.date, dt.time)) {
            Writer w;
            if (!formatStyle(dt, style, w)) {
                resultError(ctx, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
                return;
            }
            resultSized(ctx, type, w.data, w.size);
            return;
        }
    }
    if (hasBytes && b.ascii) {
        resultSized(ctx, type, b.data, b.size);
        return;
    }
    // Beyond ASCII the length counts characters (UTF-16 units, as before).
    QString out = text(v);
    const int length = keptLength(type);
    if (length >= 0) {
        out.truncate(length);
        if (type.fixed)
            out = out.leftJustified(length, u' ');
    }
    resultText(ctx, out);
}

// Plain decimal digits with an optional minus, short enough for 64 bits.
bool plainInteger(const Bytes &b, qint64 &value)
{
    qsizetype i = b.size > 0 && b.data[0] == '-' ? 1 : 0;
    if (b.size == i || b.size - i > 18)
        return false;
    qint64 magnitude = 0;
    for (qsizetype k = i; k < b.size; ++k) {
        if (b.data[k] < '0' || b.data[k] > '9')
            return false;
        magnitude = magnitude * 10 + (b.data[k] - '0');
    }
    value = i ? -magnitude : magnitude;
    return true;
}

void convertToInteger(sqlite3_context *ctx, const TargetType &type, sqlite3_value *v)
{
    qint64 value = 0;
    Bytes b;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        value = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        value = qint64(std::trunc(sqlite3_value_double(v)));
        break;
    default: {
        if (bytesOf(v, b) && plainInteger(b, value))
            break;
        const QString s = text(v).trimmed();
        bool ok = true;
        if (!s.isEmpty()) {
            value = s.toLongLong(&ok);
            if (!ok) {
                const double d = s.toDouble(&ok);
                value = qint64(std::trunc(d));
            }
            if (!ok && type.bit) {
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
    if (type.bit)
        value = value != 0;
    sqlite3_result_int64(ctx, value);
}

void convertToReal(sqlite3_context *ctx, const TargetType &type, sqlite3_value *v)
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
    unsigned mark = FloatType;
    if (type.rounding == TargetType::Rounding::Money) {
        value = roundTo(value, 4);
        mark = MoneyType;
    } else if (type.rounding == TargetType::Rounding::Scale) {
        const int scale = std::clamp(type.scale, 0, 38);
        value = roundTo(value, scale);
        mark = ScaledType + unsigned(scale);
    }
    sqlite3_result_double(ctx, value);
    sqlite3_result_subtype(ctx, mark);
}

void convertToDate(sqlite3_context *ctx, const TargetType &type, sqlite3_value *v, int style)
{
    const bool dayFirst = style == 3 || style == 4 || style == 5 || style == 103 || style == 104 || style == 105;
    Stamp dt = date(v, dayFirst ? datetext::Order::DayFirst : datetext::Order::MonthFirst);
    if (!dt.isValid()) {
        resultError(ctx, QString::fromLatin1(badDate));
        return;
    }
    switch (type.datePart) {
    case TargetType::DatePart::DateOnly: dt.time = QTime(0, 0); break;
    case TargetType::DatePart::TimeOnly: dt.date = QDate(1900, 1, 1); break;
    case TargetType::DatePart::Minutes: {
        const QTime t = dt.time;
        dt = fromNaiveMs(naiveMs({dt.date, QTime(t.hour(), t.minute())}) + (t.second() >= 30 ? 60000 : 0));
        break;
    }
    case TargetType::DatePart::Milliseconds:
    case TargetType::DatePart::Whole: break;
    }
    resultStamp(ctx, dt);
}

// --- the registered functions ----------------------------------------------------

// Registered as deterministic: SQLite then reads it once for each run of a
// statement, so every row of one statement sees one time, as on the server.
void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *clock = static_cast<ServerClock *>(sqlite3_user_data(ctx));
    const QDateTime now = clock->now();
    resultStamp(ctx, {now.date(), now.time()});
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
    const TargetType &type = targetType(ctx, argv[0]);
    const int style = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int(argv[2]) : -1;
    switch (type.kind) {
    case TargetType::Kind::Text: convertToText(ctx, type, argv[1], style); break;
    case TargetType::Kind::Integer: convertToInteger(ctx, type, argv[1]); break;
    case TargetType::Kind::Real: convertToReal(ctx, type, argv[1]); break;
    case TargetType::Kind::Date: convertToDate(ctx, type, argv[1], style); break;
    case TargetType::Kind::Unknown:
        resultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(type.base));
        break;
    }
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    Stamp dt;
    if (partArgument(ctx, argv[0], part) && dateArgument(ctx, argv[1], dt))
        sqlite3_result_int64(ctx, datePart(part, dt));
}

void fnDateName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    Stamp dt;
    if (!partArgument(ctx, argv[0], part) || !dateArgument(ctx, argv[1], dt))
        return;
    if (part == Part::Month) {
        const char *name = monthNames[dt.date.month() - 1];
        resultBytes(ctx, name, qsizetype(std::strlen(name)));
    } else if (part == Part::Weekday) {
        const char *name = dayNames[dt.date.dayOfWeek() - 1];
        resultBytes(ctx, name, qsizetype(std::strlen(name)));
    } else {
        sqlite3_result_text(ctx, QByteArray::number(datePart(part, dt)).constData(), -1, SQLITE_TRANSIENT);
    }
}

void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    Stamp a, b;
    if (!partArgument(ctx, argv[0], part) || !dateArgument(ctx, argv[1], a) || !dateArgument(ctx, argv[2], b))
        return;
    const QDate &da = a.date, &db = b.date;
    const qint64 days = db.toJulianDay() - da.toJulianDay();
    qint64 diff = 0;
    switch (part) {
    case Part::Year: diff = db.year() - da.year(); break;
    case Part::Quarter: diff = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Part::Month: diff = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday: diff = days; break;
    case Part::Week: diff = weekIndex(db) - weekIndex(da); break;
    case Part::Hour: diff = days * 24 + b.time.hour() - a.time.hour(); break;
    case Part::Minute:
        diff = (days * 24 + b.time.hour() - a.time.hour()) * 60 + b.time.minute() - a.time.minute();
        break;
    case Part::Second:
        diff = ((days * 24 + b.time.hour() - a.time.hour()) * 60 + b.time.minute() - a.time.minute()) * 60
               + b.time.second() - a.time.second();
        break;
    case Part::Millisecond: diff = naiveMs(b) - naiveMs(a); break;
    case Part::Unknown: break;
    }
    sqlite3_result_int64(ctx, diff);
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Part part;
    Stamp dt;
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
    case Part::Year: dt.date = dt.date.addYears(int(n)); break;
    case Part::Quarter: dt.date = dt.date.addMonths(int(n * 3)); break;
    case Part::Month: dt.date = dt.date.addMonths(int(n)); break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday: dt.date = dt.date.addDays(n); break;
    case Part::Week: dt.date = dt.date.addDays(n * 7); break;
    case Part::Hour: dt = fromNaiveMs(naiveMs(dt) + n * 3600000LL); break;
    case Part::Minute: dt = fromNaiveMs(naiveMs(dt) + n * 60000LL); break;
    case Part::Second: dt = fromNaiveMs(naiveMs(dt) + n * 1000LL); break;
    case Part::Millisecond: dt = fromNaiveMs(naiveMs(dt) + n); break;
    case Part::Unknown: break;
    }
    resultStamp(ctx, dt);
}

template <Part P>
void fnPartOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Stamp dt;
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
    Bytes b;
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
    } else if (bytesOf(argv[0], b) && b.ascii) {
        while (b.size > 0 && b.data[b.size - 1] == ' ')
            --b.size;
        sqlite3_result_int64(ctx, b.size);
    } else {
        sqlite3_result_int64(ctx, trimmedRight(text(argv[0])).size());
    }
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
    Bytes b;
    if (bytesOf(argv[0], b) && b.ascii) {
        const qsizetype kept = std::min<qint64>(n, b.size);
        resultBytes(ctx, Left ? b.data : b.data + b.size - kept, kept);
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

// Well-formed UTF-8 that QString reads back byte for byte: no overlong
// forms, surrogates, noncharacters U+FFFE/U+FFFF or byte-order marks (those
// take QString's road, as they always did).
bool plainUtf8(const Bytes &b)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.data);
    for (qsizetype i = 0; i < b.size;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (extra < 0 || i + extra >= b.size)
            return false;
        unsigned code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code == 0xFEFF)
            return false;
        i += extra + 1;
    }
    return true;
}

// NULLs are left out; text is joined as its bytes (a real number as a
// CONVERT to text writes it, and text that is not valid UTF-8 as QString
// reads it).
void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QVarLengthArray<char, 256> joined;
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        if (type == SQLITE_NULL)
            continue;
        if (type == SQLITE_TEXT) {
            // The common part, a name or a separator: its bytes as SQLite holds them.
            const Bytes b{static_cast<const char *>(sqlite3_value_blob(argv[i])), sqlite3_value_bytes(argv[i])};
            if (b.size == 0)
                continue;
            if (isAscii(b.data, b.size) || plainUtf8(b)) {
                joined.append(b.data, b.size);
                continue;
            }
        }
        Bytes b;
        if (bytesOf(argv[i], b) && (b.ascii || plainUtf8(b))) {
            joined.append(b.data, b.size);
        } else {
            const QByteArray part = text(argv[i]).toUtf8();
            joined.append(part.constData(), part.size());
        }
    }
    resultBytes(ctx, joined.constData(), joined.size());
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
    const Stamp dt = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? date(argv[0]) : Stamp();
    const bool valid = dt.isValid() && dt.date.year() >= 1753;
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
// In ASCII case folding lowers A-Z alone.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

bool isNone(QChar c) { return c.isNull(); }
bool isNone(char16_t c) { return c == 0; }

// ASCII text as the matcher reads it, straight from SQLite's bytes: the
// common case, read without a QString for each row.
struct AsciiText {
    const char *data;
    qsizetype length;
    qsizetype size() const { return length; }
    char16_t at(qsizetype i) const { return char16_t(data[i]); }
    qsizetype indexOf(char16_t c, qsizetype from) const
    {
        for (qsizetype i = from; i < length; ++i)
            if (char16_t(data[i]) == c)
                return i;
        return -1;
    }
};

// Matches one pattern element at `p` against `c`; `next` receives the index after it.
template <typename Text, typename Char>
bool likeOne(const Text &pattern, qsizetype p, Char c, Char escape, qsizetype &next)
{
    const Char pc = pattern.at(p);
    if (!isNone(escape) && pc == escape && p + 1 < pattern.size()) {
        next = p + 2;
        return folded(Char(pattern.at(p + 1))) == folded(c);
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
            const Char fc = folded(c);
            bool in = false;
            for (; i < close; ++i) {
                if (i + 2 < close && pattern.at(i + 1) == u'-') {
                    if (fc >= folded(Char(pattern.at(i))) && fc <= folded(Char(pattern.at(i + 2))))
                        in = true;
                    i += 2;
                } else if (folded(Char(pattern.at(i))) == fc) {
                    in = true;
                }
            }
            return in != negate;
        }
    }
    next = p + 1;
    return folded(pc) == folded(c);
}

template <typename Text, typename Char>
bool likeMatch(const Text &pattern, const Text &s, Char escape)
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
        if (p < pattern.size() && likeOne(pattern, p, Char(s.at(i)), escape, next)) {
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
    Bytes pattern, value, escapeBytes;
    if (bytesOf(argv[0], pattern) && pattern.ascii && bytesOf(argv[1], value) && value.ascii
        && (argc < 3 || (bytesOf(argv[2], escapeBytes) && escapeBytes.size == 1 && escapeBytes.ascii))) {
        const char16_t escape = argc > 2 ? char16_t(escapeBytes.data[0]) : char16_t(0);
        const bool match = likeMatch(AsciiText{pattern.data, pattern.size}, AsciiText{value.data, value.size}, escape);
        sqlite3_result_int(ctx, match ? 1 : 0);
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

constexpr unsigned asciiLower(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Eight ASCII bytes with A-Z lowered at once: a byte from 'A' to 'Z' gets
// 0x20 (below 0x80 no sum carries into the next byte).
constexpr quint64 loweredWord(quint64 x)
{
    const quint64 capital = (x + 0x3f3f3f3f3f3f3f3full) & ~(x + 0x2525252525252525ull) & highBits;
    return x | (capital >> 2);
}

// Two words of ASCII bytes (the first byte lowest) in the order of their
// first byte that differs once lowered; 0 when none does. Most words differ
// first in a digit: only letters that differ in case lower the words.
inline int wordOrder(quint64 x, quint64 y)
{
    if (x == y)
        return 0;
    int shift = std::countr_zero(x ^ y) & ~7;
    unsigned ca = asciiLower(unsigned(x >> shift) & 0xff), cb = asciiLower(unsigned(y >> shift) & 0xff);
    if (ca == cb) {
        x = loweredWord(x);
        y = loweredWord(y);
        if (x == y)
            return 0;
        shift = std::countr_zero(x ^ y) & ~7;
        ca = unsigned(x >> shift) & 0xff;
        cb = unsigned(y >> shift) & 0xff;
    }
    return ca < cb ? -1 : 1;
}

inline quint64 word8(const unsigned char *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

inline quint64 word4(const unsigned char *p)
{
    quint32 w;
    std::memcpy(&w, p, 4);
    return w;
}

// Beyond ASCII: Unicode case folding from a common point on (rare, and out
// of the way of the common keys).
[[gnu::noinline]] int unicodeOrder(const unsigned char *a, int n1, const unsigned char *b, int n2)
{
    const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a), n1);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b), n2);
    const int c = QString::compare(sa, sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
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
    if constexpr (std::endian::native == std::endian::little) {
        // Keys (hospital, slip and admission numbers) are ASCII: eight bytes
        // at a time, lowered together, as the byte loop below compares them.
        const int common = std::min(n1, n2);
        bool ascii = true;
        for (; i + 8 <= common; i += 8) {
            const quint64 x = word8(a + i), y = word8(b + i);
            if ((x | y) & highBits) {
                ascii = false;   // beyond ASCII: byte by byte
                break;
            }
            if (const int order = wordOrder(x, y))
                return order;
        }
        if (ascii && i < common && common >= 4) {
            // The last bytes in one word: those it reads again agree already.
            quint64 x, y;
            if (common >= 8) {
                x = word8(a + common - 8);
                y = word8(b + common - 8);
            } else {
                x = word4(a) | word4(a + common - 4) << 32;
                y = word4(b) | word4(b + common - 4) << 32;
            }
            if (!((x | y) & highBits)) {
                if (const int order = wordOrder(x, y))
                    return order;
                i = common;
            }
        }
    }
    for (; i < n1 && i < n2; ++i) {
        unsigned ca = a[i], cb = b[i];
        if (ca == cb && ca < 0x80)   // most bytes compared are the same ASCII byte
            continue;
        if (ca >= 0x80 || cb >= 0x80)
            return unicodeOrder(a + i, n1 - i, b + i, n2 - i);
        if (asciiLower(ca) != asciiLower(cb))
            return asciiLower(ca) < asciiLower(cb) ? -1 : 1;
    }
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

// The flags of a function that marks its results with a subtype and reads
// the marks of its arguments.
#ifdef SQLITE_RESULT_SUBTYPE
constexpr int subtypeFlags = SQLITE_SUBTYPE | SQLITE_RESULT_SUBTYPE;
#else
constexpr int subtypeFlags = SQLITE_SUBTYPE;
#endif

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
        {"GETDATE", 0, fnGetDate, true},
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
        int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // CONVERT marks its numbers with their type and reads the marks.
        if (f.fn == fnConvert)
            flags |= subtypeFlags;
        rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, clock, f.fn, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(sqlite3_errmsg(handle));
    return rc == SQLITE_OK;
}

} // namespace db::sqlite
