/*
 * Turns a report layout, its parameter values and the rows of its sources into a RenderedReport,
 * and writes that out as text, HTML, a document, a PDF or printed pages. Report keeps the
 * converted values and renders on first demand; a change of values, or of a text given by name,
 * drops what was rendered. Renderer walks the layout's elements, fills templates from parameters,
 * sources and the current row, and appends blocks. Tables whose groups come from a source of their
 * own stay open and are read a group at a time, so renderedSoFar() may give an unfinished report
 * while rendered() completes it. The formatting helpers at the top have two paths, a general one
 * over QVariant and a quicker one over stored bytes, which must show the same text.
 */
#include "Report.h"

#include "PagedDocument.h"
#include "ReportHtml.h"

#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/NamedParameters.h"
#include "platform/ui/FailureWords.h"
#include "platform/ui/Formats.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimeZone>
#include <QVarLengthArray>

#include <cstring>

namespace report {

namespace {

// Shared by the whole process. While it is not empty, printDirect() writes its PDF here and does
// not look for a printer.
QString g_directPrintFile;

// Dates the callers hand over as text: month first ("12/01/2026",
// "12/01/2026 08:00:00 AM"), or ISO.
QDate toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    // The display format is tried first, the database's reader second. When neither can read the
    // text the returned date is invalid, and convert() turns that into its "not a date" error.
    QDate d = formats::parseDate(text);
    if (!d.isValid())
        d = db::parseDateTime(text).date();
    return d;
}

QString describe(const QVariant &v)
{
    return v.toString();
}

} // namespace

// --- values ----------------------------------------------------------------

namespace {

// A format name, decided once for a column or a template's name rather than
// compared for every value.
enum class ValueFormat { AsStored, Upper, Trim, Name, Filled, Date, DateTime, Time, Amount, Fixed2, Integer, Unknown };

// Ignores case and outer blanks, and an empty name means the value as stored. An unknown name is
// returned as Unknown and not thrown here, so the error comes when a value is formatted: a table
// column with a misspelt format raises nothing while the table has no rows.
ValueFormat valueFormat(const QString &format)
{
    const QString f = format.trimmed().toLower();
    if (f.isEmpty())
        return ValueFormat::AsStored;
    static const std::pair<const char *, ValueFormat> names[] = {
        {"upper", ValueFormat::Upper},   {"trim", ValueFormat::Trim},         {"date", ValueFormat::Date},
        {"datetime", ValueFormat::DateTime}, {"time", ValueFormat::Time},     {"amount", ValueFormat::Amount},
        {"fixed2", ValueFormat::Fixed2}, {"integer", ValueFormat::Integer}, {"name", ValueFormat::Name},
        {"filled", ValueFormat::Filled},
    };
    for (const auto &[name, kind] : names)
        if (f == QLatin1String(name))
            return kind;
    return ValueFormat::Unknown;
}

// Does not return, which is why the switches that call it can end a case with the call alone.
[[noreturn]] void unknownFormat(const QString &format)
{
    throw ReportError(QStringLiteral("Unknown value format \"%1\".").arg(format));
}

// "FOR LB: fasting, FOR XR: " -> "FOR LB: fasting": of a list of
// "LABEL: value" entries joined by ", ", those whose value is not empty.
QString filledEntries(const QString &text)
{
    // An entry's label: the text after the list's start or a ", ", up to
    // its colon, with no comma or colon of its own.
    static const QRegularExpression label(QStringLiteral("(?:^|, )\\s*([^,:]+):"));
    QStringList kept;
    QRegularExpressionMatchIterator labels = label.globalMatch(text);
    // Text without any "LABEL:" is not a list of entries, so it is kept whole apart from its outer
    // blanks.
    if (!labels.hasNext())
        return text.trimmed();
    QRegularExpressionMatch entry = labels.next();
    for (;;) {
        // A value runs from the end of its label to the start of the next match, which includes
        // the ", " before that label. In "FOR LB: fasting, FOR XR: " the first label ends at 7 and
        // the next match starts at 15, so the value is " fasting", trimmed. The second value is a
        // blank and is dropped. A comma inside a value does not end it: in "A: x, y, B: z" the
        // first value is "x, y".
        const QRegularExpressionMatch next = labels.hasNext() ? labels.next() : QRegularExpressionMatch();
        const qsizetype end = next.hasMatch() ? next.capturedStart() : text.size();
        const QString value = text.mid(entry.capturedEnd(), end - entry.capturedEnd()).trimmed();
        if (!value.isEmpty())
            kept << entry.captured(1).trimmed() + QStringLiteral(": ") + value;
        if (!next.hasMatch())
            break;
        entry = next;
    }
    return kept.join(QStringLiteral(", "));
}

// The rules of the formats, whatever the value was read from.
QString textAs(const QString &text, ValueFormat kind)
{
    switch (kind) {
    case ValueFormat::Upper:
        return text.toUpper();
    case ValueFormat::Trim:
        return text.trimmed();
    case ValueFormat::Name:
        return formats::personName(text);
    case ValueFormat::Filled:
        return filledEntries(text);
    // AsStored comes here, and so would any kind that is not about text.
    default:
        return text;
    }
}

// Every kind other than Amount and Fixed2 is rounded to a whole number, so 2.5 gives "3". Callers
// pass only the three number kinds.
QString numberAs(double number, ValueFormat kind)
{
    return kind == ValueFormat::Amount   ? formats::formatAmount(number)
           : kind == ValueFormat::Fixed2 ? formats::formatFixed2(number)
                                         : QString::number(qRound64(number));
}

// Every kind other than Date and DateTime is shown as the time alone, so callers must pass one of
// the three date kinds.
QString dateAs(const QDate &date, const QTime &time, ValueFormat kind)
{
    return kind == ValueFormat::Date       ? formats::formatDate(date)
           : kind == ValueFormat::DateTime ? formats::formatDateTime(date, time)
                                           : formats::formatTime(time);
}

// `format` is the name as the layout wrote it, for the message.
QString formatAs(const QVariant &value, ValueFormat kind, const QString &format)
{
    // The text kinds are settled before the null check below, because they take whatever toText()
    // gives. An unknown format is reported here even for a null value.
    switch (kind) {
    case ValueFormat::AsStored:
    case ValueFormat::Upper:
    case ValueFormat::Trim:
    case ValueFormat::Name:
    case ValueFormat::Filled:
        return textAs(db::Recordset::toText(value), kind);
    case ValueFormat::Unknown:
        unknownFormat(format);
    default:
        break;
    }
    // For dates and numbers a null or blank value shows nothing. Without this a blank would go on
    // to the date and number conversions.
    if (db::Recordset::isNullValue(value) || db::Recordset::toText(value).trimmed().isEmpty())
        return {};
    switch (kind) {
    case ValueFormat::Date:
    case ValueFormat::DateTime:
    case ValueFormat::Time: {
        QDateTime dt;
        // A plain date has no time of its own, so it gets midnight, which is what DateTime and
        // Time then show.
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else
            dt = db::Recordset::toDateTime(value);
        // A value that cannot be read as a date is shown as it was stored, so that the reader
        // still sees what is in the row.
        if (!dt.isValid())
            return db::Recordset::toText(value);
        return dateAs(dt.date(), dt.time(), kind);
    }
    case ValueFormat::Amount:
    case ValueFormat::Fixed2:
    case ValueFormat::Integer:
        return numberAs(db::Recordset::toNumber(value), kind);
    default:
        unknownFormat(format);
    }
}

bool zoneChanges()
{
    // Asked once for the life of the process, so a later change of the system's time zone is not
    // noticed here. In a zone without transitions no day needs to be checked.
    static const bool changes = QTimeZone::systemTimeZone().hasTransitions();
    return changes;
}

// Whether a local date and time of the day is shown as it was stored: no
// change of the clock (summer time) near that day, where a local date-time
// may move. Decided once per day, remembered for the last days asked (the
// dates of a report fall on a few days).
bool clockSteadyOn(int year, int month, int day)
{
    if (!zoneChanges())
        return true;
    struct Known {
        int day = 0;   // (year * 16 + month) * 32 + day; 0 for none
        bool steady = false;
    };
    // Each thread has its own table, so no lock is needed. A day has one possible slot: for 10
    // March 2024 the key is (2024 * 16 + 3) * 32 + 10 = 1036394, and modulo 64 that is slot 42.
    // Days of two neighbouring months never share a slot; other days may replace one another,
    // which costs only another look at the zone.
    thread_local Known known[64];
    const int key = (year * 16 + month) * 32 + day;
    Known &k = known[unsigned(key) % 64];
    if (k.day != key) {
        const QDate date(year, month, day);
        // The window runs in UTC from the start of the day before to the end of the day after.
        // Local midnight can lie up to 14 hours away from UTC midnight, so a window of the one UTC
        // day would miss changes that fall within the local day.
        const QDateTime from(date.addDays(-1), QTime(0, 0), Qt::UTC);
        const QDateTime to(date.addDays(2), QTime(0, 0), Qt::UTC);
        k = {key, QTimeZone::systemTimeZone().transitions(from, to).isEmpty()};
    }
    return k.steady;
}

bool clockSteadyOn(const QDate &date)
{
    return clockSteadyOn(date.year(), date.month(), date.day());
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The texts one column has shown, by the bytes they were made from: a value
// that comes again (a department, an item, a patient's name on each of her
// lines) shares the text made the first time instead of making another.
class ShownTexts {
public:
    // The text shown for `v` (a short stored text) when it was seen before; null when not.
    const QString *find(const db::Recordset::Stored &v, size_t hash) const
    {
        // The table has no slots until the first keep(), so an empty one means nothing was seen
        // yet.
        if (m_slots.empty())
            return nullptr;
        // One slot per hash remainder, without a search for another. The hash and the size are
        // compared first, being cheap, and the bytes decide. The pointer returned leads into the
        // slot and is good only until a later keep() fills that slot again, so the caller copies
        // the text at once.
        const Slot &slot = m_slots[hash % Slots];
        if (slot.utf8 && slot.hash == hash && slot.size == v.size && std::memcmp(slot.utf8, v.utf8, size_t(v.size)) == 0)
            return &slot.shown;
        return nullptr;
    }
    // `v` must stay where it is while this lives (the rows of the table being filled).
    void keep(const db::Recordset::Stored &v, size_t hash, const QString &shown)
    {
        if (m_slots.empty())
            m_slots.resize(Slots);
        Slot &slot = m_slots[hash % Slots];
        // Replaces whatever the slot held. Only the address of the bytes is stored, not a copy of
        // them, while the shown text shares its buffer with the caller's QString.
        slot = {hash, v.utf8, v.size, shown};
    }
    // Sizes are in bytes of UTF-8: 1 to 64 are kept. Longer texts are made anew each time, so they
    // also never match in the joined texts of a Template.
    static bool worthKeeping(const db::Recordset::Stored &v) { return v.size > 0 && v.size <= 64; }

    // The same for numbers (a quantity, a price), by their stored value.
    const QString *findNumber(const db::Recordset::Stored &v) const
    {
        if (m_numbers.empty())
            return nullptr;
        // The kind is compared along with the bits, because an integer and a real can have the
        // same 64 bits and yet be different numbers.
        const NumberSlot &slot = m_numbers[numberHash(v) % Slots];
        return slot.used && slot.kind == v.kind && slot.bits == bitsOf(v) ? &slot.shown : nullptr;
    }
    void keepNumber(const db::Recordset::Stored &v, const QString &shown)
    {
        if (m_numbers.empty())
            m_numbers.resize(Slots);
        m_numbers[numberHash(v) % Slots] = {bitsOf(v), v.kind, true, shown};
    }
    // Of the length and the first and last eight bytes: enough to tell
    // most texts apart (find() compares the whole text).
    static size_t hashOf(const db::Recordset::Stored &v)
    {
        quint64 head = 0, tail = 0;
        // From 8 to 15 bytes the head and the tail overlap, which does no harm. Below 8 the bytes
        // are shifted into the head one by one, so "AB" gives 0x4142 and nothing past the end is
        // read. The cast to uchar keeps bytes from 0x80 up from being extended with sign bits.
        if (v.size >= 8) {
            std::memcpy(&head, v.utf8, 8);
            std::memcpy(&tail, v.utf8 + v.size - 8, 8);
        } else {
            for (qsizetype i = 0; i < v.size; ++i)
                head = head << 8 | uchar(v.utf8[i]);
        }
        const quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(v.size);
        // Folds the high bits into the low ones before the hash is reduced to a slot number.
        return size_t(h ^ (h >> 29));
    }

private:
    // A fixed size, so the memory of one column stays bounded however many different values it
    // has; values beyond that replace earlier ones.
    static constexpr size_t Slots = 509;
    struct Slot {
        size_t hash = 0;
        const char *utf8 = nullptr;
        qsizetype size = 0;
        QString shown;
    };
    // Made at the first text kept: most columns show texts or numbers, not both.
    std::vector<Slot> m_slots;

    struct NumberSlot {
        quint64 bits = 0;
        db::Recordset::Stored::Kind kind = db::Recordset::Stored::Kind::Other;
        // Tells a filled slot from a fresh one. The bits alone cannot, since the number 0 has no
        // bit set.
        bool used = false;
        QString shown;
    };
    // Meant for Integer and Real values only. A real is taken by its bit pattern and not by
    // comparison, so 0.0 and -0.0 are separate entries, each with its own text.
    static quint64 bitsOf(const db::Recordset::Stored &v)
    {
        if (v.kind == db::Recordset::Stored::Kind::Integer)
            return quint64(v.integer);
        quint64 bits = 0;
        std::memcpy(&bits, &v.real, sizeof bits);
        return bits;
    }
    static size_t numberHash(const db::Recordset::Stored &v) { return size_t((bitsOf(v) * 0x9E3779B97F4A7C15ull) >> 32); }
    std::vector<NumberSlot> m_numbers;
};

// The stored form, "yyyy-MM-dd[ HH:mm:ss[.zzz]]", shown straight from its
// bytes, as dateAs() shows what the general reader makes of it. False for
// anything else: another form, a day not in the calendar, a day near a
// change of the clock (the general way decides those).
bool plainStoredDateText(const db::Recordset::Stored &v, ValueFormat kind, QString &shown)
{
    // The clock is asked about only after the parts were read, since the day comes from them. On
    // false, `shown` is left untouched and the caller goes on to the slower ways.
    db::datetext::StoredParts p;
    if (!db::datetext::readStoredParts(v.utf8, v.size, p) || !clockSteadyOn(p.year, p.month, p.day))
        return false;
    // Milliseconds since midnight: 08:30:15.250 gives ((8 * 60 + 30) * 60 + 15) * 1000 + 250 =
    // 30615250.
    const QTime time = QTime::fromMSecsSinceStartOfDay(((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.ms);
    shown = kind == ValueFormat::Date       ? formats::formatDate(p.year, p.month, p.day)
            : kind == ValueFormat::DateTime ? formats::formatDateTime(p.year, p.month, p.day, time)
                                            : formats::formatTime(time);
    return true;
}

// A stored text shown as a date, a date and time or a time.
QString storedDateText(const db::Recordset &rs, int row, int column, const db::Recordset::Stored &v, ValueFormat kind,
                       const QString &format)
{
    QString shown;
    if (plainStoredDateText(v, kind, shown))
        return shown;
    // One pass answers two questions: whether the text is blank, and whether it has bytes outside
    // ASCII. The latter go to the general reader, so parseParts() below sees only ASCII.
    bool blank = true;
    for (qsizetype i = 0; i < v.size; ++i) {
        if (uchar(v.utf8[i]) >= 0x80)
            return formatAs(rs.valueAt(row, column), kind, format);
        blank = blank && isAsciiBlank(v.utf8[i]);
    }
    if (blank)
        return {};
    QDate date;
    QTime time;
    // As in formatAs(), a text that is no date is shown as stored.
    if (!db::datetext::parseParts(v.utf8, v.size, db::datetext::Order::MonthFirst, date, time))
        return v.text();
    // Near a change of the clock a local time may not exist, and QDateTime may then move it. Date
    // and time are read back from it so that this path shows what the general one, which also goes
    // through QDateTime, would show.
    if (!clockSteadyOn(date)) {
        const QDateTime local(date, time);
        if (!local.isValid())
            return v.text();
        date = local.date();
        time = local.time();
    }
    return dateAs(date, time, kind);
}

// A cell of a source shown as formatValue() shows its value, read straight
// from what the database gave: the usual texts, numbers and stored dates
// without a QVariant, a QDateTime or a detour through text. What it does not
// read itself goes the general way.
QString formatStored(const db::Recordset &rs, int row, int column, ValueFormat kind, const QString &format,
                     ShownTexts *shown = nullptr)
{
    using Kind = db::Recordset::Stored::Kind;
    // A `break` out of this switch means the cell's kind is not handled here, and leads to the
    // general way at the end. Cases that are settled return directly.
    const db::Recordset::Stored v = rs.storedAt(row, column);
    switch (kind) {
    case ValueFormat::AsStored:
    case ValueFormat::Upper:
    case ValueFormat::Trim:
    case ValueFormat::Name:
    case ValueFormat::Filled: {
        QString text;
        // The remembered texts are looked up by the stored bytes alone, without the format. One
        // ShownTexts must therefore serve a single column with a single format; sharing it between
        // two would show the text of one in the other.
        if (v.kind == Kind::Text && shown && ShownTexts::worthKeeping(v)) {
            const size_t hash = ShownTexts::hashOf(v);
            if (const QString *known = shown->find(v, hash))
                return *known;
            text = textAs(v.text(), kind);
            shown->keep(v, hash, text);
            return text;
        }
        // Reached by texts not worth keeping, by cells without a ShownTexts, and by numbers. A
        // null leaves the text empty, and it still passes through textAs().
        if (v.kind == Kind::Text)
            text = v.text();
        else if (v.kind == Kind::Integer)
            text = QString::number(v.integer);
        else if (v.kind == Kind::Real)
            text = db::Recordset::numberText(v.real);
        else if (v.kind != Kind::Null)
            break;
        return textAs(text, kind);
    }
    case ValueFormat::Date:
    case ValueFormat::DateTime:
    case ValueFormat::Time: {
        if (v.kind == Kind::Null)
            return {};
        // Only texts are read here as dates; a number in a date column is left to formatAs().
        if (v.kind != Kind::Text)
            break;
        return storedDateText(rs, row, column, v, kind, format);
    }
    case ValueFormat::Amount:
    case ValueFormat::Fixed2:
    case ValueFormat::Integer: {
        double number = 0;
        // A null shows nothing, not a zero. A number stored as text leaves this switch, because
        // formatAs() has the check for blank text and the conversion.
        if (v.kind == Kind::Null)
            return {};
        if (v.kind == Kind::Integer)
            number = double(v.integer);
        else if (v.kind == Kind::Real)
            number = v.real;
        else
            break;
        if (shown) {
            if (const QString *known = shown->findNumber(v))
                return *known;
        }
        const QString text = numberAs(number, kind);
        if (shown)
            shown->keepNumber(v, text);
        return text;
    }
    case ValueFormat::Unknown:
        unknownFormat(format);
    }
    return formatAs(rs.valueAt(row, column), kind, format);
}

} // namespace

// Looks the format's name up on each call. The rows of a table avoid that by deciding the
// ValueFormat once in prepareColumn() and prepareTemplate().
QString formatValue(const QVariant &value, const QString &format)
{
    return formatAs(value, valueFormat(format), format);
}

// --- the report --------------------------------------------------------------

Report::Report(std::shared_ptr<const Layout> layout) : m_layout(std::move(layout))
{
    // One invalid QVariant for each parameter, meaning "not set". isParameterSet() depends on this
    // difference between invalid and merely null.
    m_main.values.resize(m_layout->parameters.size());
}

std::shared_ptr<Report> Report::open(const QString &asked)
{
    return std::make_shared<Report>(loadLayout(asked));
}

// The name is stored in lower case because resolve() and run() look it up that way. What was
// rendered may show the old text, so it is dropped.
void Report::setText(const QString &name, const QString &value)
{
    m_texts.insert(name.toLower(), value);
    invalidate();
}

// In the order of the layout, which is also the order in which setParameterValues() expects its
// values.
QStringList Report::parameterNames() const
{
    QStringList names;
    for (const ParameterDef &p : m_layout->parameters)
        names << p.name;
    return names;
}

Report::Values Report::convert(const Section &section, const QVariantList &given, const QString &reportName)
{
    Values out;
    out.values.resize(section.parameters.size());
    // Values are matched by position. With three parameters and two values the third stays
    // invalid, that is unset; values beyond the last parameter are ignored.
    const int count = int(qMin(given.size(), qsizetype(section.parameters.size())));
    for (int i = 0; i < count; ++i) {
        const ParameterDef &p = section.parameters[i];
        const QVariant &v = given[i];
        // Always throws, so the code after a call to it runs only for a value that was accepted.
        auto refuse = [&](const char *what) {
            throw ReportError(QStringLiteral("The value \"%1\" cannot be given to the parameter field %2 of %3: %4.")
                                  .arg(describe(v), p.name, reportName, QLatin1String(what)));
        };
        // A given Null keeps the field set, with no value (the sources see NULL).
        QVariant converted = QVariant(QMetaType(QMetaType::QString));
        if (!db::Recordset::isNullValue(v)) {
            switch (p.type) {
            case ParameterType::Text:
                // Dates and booleans get their display form here, because the result is plain text
                // from now on and no later format knows that it was a date.
                if (v.typeId() == QMetaType::QDate)
                    converted = formats::formatDate(v.toDate());
                else if (v.typeId() == QMetaType::QDateTime)
                    converted = formats::formatDateTime(v.toDateTime());
                else if (v.typeId() == QMetaType::Bool)
                    converted = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
                else
                    converted = db::Recordset::toText(v);
                break;
            case ParameterType::Number: {
                if (v.typeId() == QMetaType::Bool) {
                    // True becomes -1, not 1, when the parameter is a number.
                    converted = v.toBool() ? -1.0 : 0.0;
                    break;
                }
                const QString text = v.toString().trimmed();
                // Blank text leaves `converted` at the null set above: the parameter counts as
                // set, but without a value.
                if (text.isEmpty())
                    break;
                bool ok = false;
                const double d = text.toDouble(&ok);
                if (!ok)
                    refuse("not a number");
                converted = d;
                break;
            }
            case ParameterType::Date: {
                // Blank text is a date without a value, as with numbers. Anything else that gives
                // no valid date is refused.
                if (v.toString().trimmed().isEmpty() && v.typeId() == QMetaType::QString)
                    break;
                const QDate d = toDate(v);
                if (!d.isValid())
                    refuse("not a date");
                converted = d;
                break;
            }
            case ParameterType::Boolean: {
                if (v.typeId() == QMetaType::Bool) {
                    converted = v.toBool();
                    break;
                }
                // Blank text means False here, unlike for numbers and dates, where it means no
                // value. Text that is none of the known words must be a number, and any number but
                // zero is True: "0" is False and "-1" is True.
                const QString text = v.toString().trimmed().toLower();
                if (text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("y"))
                    converted = true;
                else if (text == QLatin1String("false") || text == QLatin1String("no") || text == QLatin1String("n")
                         || text.isEmpty())
                    converted = false;
                else {
                    bool ok = false;
                    const double d = text.toDouble(&ok);
                    if (!ok)
                        refuse("not True or False");
                    converted = d != 0;
                }
                break;
            }
            }
        }
        out.values[i] = converted;
    }
    return out;
}

void Report::setParameterValues(const QVariantList &values)
{
    // Replaces the whole set; values from an earlier call are not merged in. If a value is
    // refused, convert() throws before the assignment, so the former values and the rendered
    // report stay as they were.
    m_main = convert(*m_layout, values, m_layout->name);
    invalidate();
}

// An unknown name gives the same invalid QVariant as a parameter that was not set, so the two
// cannot be told apart here or through isParameterSet().
QVariant Report::parameterValue(const QString &name) const
{
    const int i = m_layout->parameterIndex(name);
    return i < 0 ? QVariant() : m_main.values.value(i);
}

bool Report::isParameterSet(const QString &name) const
{
    return parameterValue(name).isValid();
}

void Report::setSubreportParameterValues(const QString &subreport, const QVariantList &values)
{
    const Section *s = m_layout->subreport(subreport);
    if (!s)
        throw ReportError(QStringLiteral("The report %1 has no subreport named \"%2\".").arg(m_layout->name, subreport));
    // The key is the layout's own name for the subreport in lower case, the same key that the
    // renderer and subreportParameterValue() use. As with the main values, a refused value leaves
    // the former ones in place.
    m_subreports.insert(s->name.toLower(), convert(*s, values, m_layout->name + QStringLiteral(" / ") + s->name));
    invalidate();
}

QVariant Report::subreportParameterValue(const QString &subreport, const QString &name) const
{
    const Section *s = m_layout->subreport(subreport);
    if (!s)
        return {};
    const int i = s->parameterIndex(name);
    return i < 0 ? QVariant() : m_subreports.value(s->name.toLower()).values.value(i);
}

// --- rendering -----------------------------------------------------------------

namespace {

// Renders one report once: run() first, then renderNextGroup() while pending() is true. It holds
// references to the layout and the texts, and the connection as a bare pointer, so these must
// outlive it.
class Renderer {
public:
    Renderer(const Layout &layout, db::Connection *connection, const QMap<QString, QString> &texts)
        : m_layout(layout), m_connection(connection), m_texts(texts)
    {
    }

    RenderedReport run(const QVector<QVariant> &mainValues, const QMap<QString, QVector<QVariant>> &subValues)
    {
        // Kept in the object because a subreport's values are looked up only when its element is
        // reached.
        m_subValues = subValues;
        m_out.title = m_layout.title;
        m_out.orientation = m_layout.orientation;
        Scope scope{&m_layout, &mainValues, false, {}, nullptr, -1, {}};
        // Every main report opens with the hospital's name and address.
        addText(m_texts.value(QStringLiteral("hospitalname")), QStringLiteral("title"), Qt::AlignHCenter);
        addText(m_texts.value(QStringLiteral("hospitaladdress")), QStringLiteral("subtitle"), Qt::AlignHCenter);
        if (!m_layout.title.isEmpty())
            addText(m_layout.title, QStringLiteral("heading"), Qt::AlignHCenter);
        renderSection(m_layout, scope);
        // Hands the report over, so m_out is no longer the live one afterwards. That is why
        // renderNextGroup() and abandon() take the report as an argument, and why PendingTable
        // finds its block by index and not by address.
        return std::move(m_out);
    }

    // Whether groups are still to be read, a group at a time (renderNextGroup()),
    // into the report run() gave.
    bool pending() const { return !m_pending.empty(); }
    // Closes every open table with a row saying why its rest is missing.
    void abandon(RenderedReport &out, const QString &why)
    {
        // Rows already read stay in place above the new one. With m_pending cleared, pending()
        // turns false and callers that loop over the remaining groups come to an end.
        for (const std::unique_ptr<PendingTable> &p : m_pending) {
            RenderedRow r;
            r.kind = RenderedRow::Kind::Empty;
            r.cells << why;
            out.blocks[p->block].rows.append(r);
            out.blocks[p->block].open = false;
        }
        m_pending.clear();
    }

private:
    // What a name in a template can refer to at one moment. `section` and `values` are borrowed.
    // `fetched` keeps the rows of sources already run, so a section runs each of them once. `row`
    // is set only while a template or cell is expanded for a row, and `defaultSource` only while
    // one element is rendered.
    struct Scope {
        const Section *section;
        const QVector<QVariant> *values;
        bool inSubreport;
        QMap<QString, db::Recordset> fetched;   // lower-case source name
        const db::Recordset *row;
        int rowIndex;
        QString defaultSource;
    };

    [[noreturn]] void fail(const Scope &scope, const QString &what) const
    {
        QString where = m_layout.name;
        if (scope.inSubreport)
            where += QStringLiteral(" (subreport %1)").arg(scope.section->name);
        throw ReportError(QStringLiteral("The report layout %1 is broken: %2").arg(where, what));
    }

    void addText(const QString &text, const QString &style, Qt::Alignment align, bool inSub = false)
    {
        RenderedBlock b;
        b.kind = RenderedBlock::Kind::Text;
        b.text = text;
        b.style = style;
        b.align = align;
        b.inSubreport = inSub;
        m_out.blocks.append(b);
    }

    void renderSection(const Section &section, Scope &scope)
    {
        renderElements(section.header, scope);
        renderElements(section.body, scope);
        // The footer's blocks are those appended from this index on. Only the main report's footer
        // is marked as closing; the footer of a subreport is followed by more of the main report.
        const qsizetype footer = m_out.blocks.size();
        renderElements(section.footer, scope);
        if (!scope.inSubreport)
            for (qsizetype b = footer; b < m_out.blocks.size(); ++b)
                m_out.blocks[b].closing = true;
    }

    QVariant bindValue(const ParameterDef &p, const QVariant &v) const
    {
        // A parameter given as null is held as a null string; it is bound as an invalid QVariant,
        // as is one that was never set.
        if (!v.isValid() || v.isNull())
            return QVariant();
        if (p.type == ParameterType::Date) {
            const QDate d = v.toDate();
            // With endOfDay the date 12/01/2026 is bound as 23:59:59 of that day, and otherwise as
            // 00:00:00. A condition "up to this date" then takes in what happened during the day.
            return QDateTime(d, p.endOfDay ? QTime(23, 59, 59) : QTime(0, 0));
        }
        return v;
    }

    const db::Recordset &fetch(Scope &scope, const QString &name)
    {
        // The query is run without a group row, so its result depends on the section's parameters
        // alone and can be used again within the scope. The reference returned leads into the
        // scope's own map.
        const QString key = name.toLower();
        auto it = scope.fetched.find(key);
        if (it != scope.fetched.end())
            return it.value();
        return scope.fetched.insert(key, query(scope, name, nullptr, -1)).value();
    }

    // Runs source `name`. Its @-names are the section's parameters; for
    // group `index` of `groups`, that group row's fields come first.
    db::Recordset query(Scope &scope, const QString &name, const db::Recordset *groups, int index)
    {
        const SourceDef *src = scope.section->source(name);
        if (!src)
            fail(scope, QStringLiteral("unknown source \"%1\".").arg(name));
        const db::PositionalStatement &statement = src->positional;
        // The statement has placeholders by position, so the values must be appended in exactly
        // the order of `names`.
        QVariantList bound;
        for (const QString &n : statement.names) {
            // A field of the group row wins over a parameter with the same name.
            if (groups && groups->hasField(n)) {
                bound << groups->valueAt(index, n);
                continue;
            }
            const int i = scope.section->parameterIndex(n);
            if (i < 0)
                fail(scope, QStringLiteral("the source \"%1\" uses the unknown parameter @%2.").arg(src->name, n));
            bound << bindValue(scope.section->parameters[i], scope.values->value(i));
        }
        // Checked only when a source is really run, so a layout that reads no source can be
        // rendered without a connection.
        if (!m_connection)
            throw ReportError(QStringLiteral("The report %1 has no database connection.").arg(m_layout.name));
        return m_connection->query(statement.sql, bound);
    }

    // "Name:format" of a template's {...}, without the blanks round either.
    static void splitToken(const QString &token, QString &name, QString &format)
    {
        // The split is at the first colon: " @From : date " gives the name "@From" and the format
        // "date". Without a colon `format` is not touched, so the caller must pass in an empty
        // one.
        name = token.trimmed();
        const int colon = int(name.indexOf(QLatin1Char(':')));
        if (colon >= 0) {
            format = name.mid(colon + 1).trimmed();
            name = name.left(colon).trimmed();
        }
    }

    QString parameterText(const Scope &scope, int index, const QString &format) const
    {
        const QVariant v = scope.values->value(index);
        if (!v.isValid() || v.isNull())
            return {};
        // A date parameter without a format is shown as a display date and not in its stored form.
        // test() relies on this too, since it compares the text made here.
        if (scope.section->parameters[index].type == ParameterType::Date && format.isEmpty())
            return formats::formatDate(v.toDate());
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return formatValue(v, format);
    }

    QString resolve(Scope &scope, const QString &token)
    {
        // {A|B|C}: the values that are not empty, joined by "; ", so that a
        // missing name leaves no stray separator behind.
        if (token.contains(QLatin1Char('|'))) {
            // Each part may itself be any name that resolve() knows, with its own format. The
            // split leaves no "|" in the parts, so the recursion is one level deep. "{A|B|C}" with
            // an empty B gives "a; c".
            QStringList values;
            for (const QString &part : token.split(QLatin1Char('|'))) {
                const QString value = resolve(scope, part).trimmed();
                if (!value.isEmpty())
                    values << value;
            }
            return values.join(QStringLiteral("; "));
        }
        // From here the order of the checks decides which meaning of a name wins: parameter,
        // source with a dot, current row, built-in names and texts, and last the element's default
        // source.
        QString name, format;
        splitToken(token, name, format);
        {
            if (name.startsWith(QLatin1Char('@'))) {
                const int i = scope.section->parameterIndex(name.mid(1));
                if (i < 0)
                    fail(scope, QStringLiteral("unknown parameter {%1}.").arg(name));
                return parameterText(scope, i, format);
            }
            if (name.contains(QLatin1Char('.'))) {
                const QString source = name.section(QLatin1Char('.'), 0, 0);
                // All that follows the first dot is the field's name, further dots included.
                const QString field = name.section(QLatin1Char('.'), 1);
                const db::Recordset &rs = fetch(scope, source);
                // The column is checked before the rows, so a wrong name fails even when the
                // source came back empty. A known column of an empty source shows nothing.
                if (!rs.hasField(field))
                    fail(scope, QStringLiteral("the source \"%1\" has no column \"%2\".").arg(source, field));
                return rs.isEmpty() ? QString() : formatValue(rs.valueAt(0, field), format);
            }
            // A row's column comes before the built-in names, so a column called PrintDate hides
            // the print date. rowFieldPiece() follows the same order; a change here must be made
            // there too.
            if (scope.row && scope.row->hasField(name))
                return formatValue(scope.row->valueAt(scope.rowIndex, name), format);
            if (name.compare(QLatin1String("PrintDate"), Qt::CaseInsensitive) == 0)
                return formatValue(QDateTime::currentDateTime(), format.isEmpty() ? QStringLiteral("datetime") : format);
            if (name.compare(QLatin1String("ReportTitle"), Qt::CaseInsensitive) == 0)
                return m_layout.title;
            // The two hospital names are accepted even when no text was given for them and then
            // show nothing; other names that were never set go on to the default source or the
            // error.
            if (m_texts.contains(name.toLower()) || name.compare(QLatin1String("HospitalName"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("HospitalAddress"), Qt::CaseInsensitive) == 0) {
                // Only the main report carries the report-level texts.
                return scope.inSubreport ? QString() : formatValue(m_texts.value(name.toLower()), format);
            }
            // Last resort: an undotted name is read from the first row of the element's own
            // source. This may run the query, if the scope has not yet done so.
            if (!scope.defaultSource.isEmpty()) {
                const db::Recordset &rs = fetch(scope, scope.defaultSource);
                if (rs.hasField(name))
                    return rs.isEmpty() ? QString() : formatValue(rs.valueAt(0, name), format);
            }
        }
        fail(scope, QStringLiteral("unknown name {%1}.").arg(token));
    }

    // `filled`, when given, is set when any of the template's values is not empty.
    QString expand(Scope &scope, const QString &tpl, bool *filled = nullptr)
    {
        // Doubled braces stand for a single one, so "{{x}} {Name}" gives "{x} " and then the value
        // of Name. A lone closing brace is copied. A token ends at the first closing brace after
        // it, so tokens cannot be nested.
        QString out;
        const int n = int(tpl.size());
        for (int i = 0; i < n; ++i) {
            const QChar c = tpl.at(i);
            if (c == QLatin1Char('{') && i + 1 < n && tpl.at(i + 1) == QLatin1Char('{')) {
                out += c;
                ++i;
            } else if (c == QLatin1Char('}') && i + 1 < n && tpl.at(i + 1) == QLatin1Char('}')) {
                out += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                const int end = int(tpl.indexOf(QLatin1Char('}'), i + 1));
                if (end < 0)
                    fail(scope, QStringLiteral("an unclosed { in \"%1\".").arg(tpl));
                const QString value = resolve(scope, tpl.mid(i + 1, end - i - 1));
                // Literal text does not count as filled, so an optional "Phone: {Phone}" can be
                // left out when the number is missing.
                if (filled && !value.trimmed().isEmpty())
                    *filled = true;
                out += value;
                i = end;
            } else {
                out += c;
            }
        }
        return out;
    }

    bool test(const Scope &scope, const Condition &c) const
    {
        if (c.op == Condition::Op::Always)
            return true;
        // A parameter the section does not have counts as empty here; unlike in a template, it is
        // not an error.
        const int i = scope.section->parameterIndex(c.parameter);
        const QString value = i < 0 ? QString() : parameterText(scope, i, {}).trimmed();
        switch (c.op) {
        case Condition::Op::Always:
            return true;
        case Condition::Op::Empty:
            return value.isEmpty();
        case Condition::Op::NotEmpty:
            return !value.isEmpty();
        case Condition::Op::Equals:
        case Condition::Op::NotEquals: {
            // Compares texts without regard to case or outer blanks: the value "f" matches the
            // list "F", "X", so Equals is true and NotEquals false. Numbers and dates are compared
            // in the form parameterText() shows.
            bool any = false;
            for (const QString &x : c.values)
                any = any || x.trimmed().compare(value, Qt::CaseInsensitive) == 0;
            return c.op == Condition::Op::Equals ? any : !any;
        }
        }
        return true;
    }

    void renderElements(const QVector<Element> &list, Scope &scope)
    {
        for (const Element &e : list) {
            if (!test(scope, e.when))
                continue;
            // Valid for this element only and cleared at the end of the loop, so that an undotted
            // name in the next element is not looked up in this one's source.
            scope.defaultSource = e.source;
            switch (e.kind) {
            case Element::Kind::Text: {
                bool filled = false;
                const QString text = expand(scope, e.text, &filled);
                // An optional text is dropped when none of its values had content, which includes
                // a template made of literal text alone.
                if (!e.optional || filled)
                    addText(text, e.style, e.align, scope.inSubreport);
                break;
            }
            case Element::Kind::Fields: {
                RenderedBlock b;
                b.kind = RenderedBlock::Kind::Fields;
                b.inSubreport = scope.inSubreport;
                b.fieldColumns = e.fieldColumns;
                for (const FieldDef &f : e.fields) {
                    bool filled = false;
                    const QString value = expand(scope, f.text, &filled);
                    if (!f.optional || filled)
                        b.fields.append({f.label, value});
                }
                // When each of its optional fields was left out, the block is not added at all.
                if (!b.fields.isEmpty())
                    m_out.blocks.append(b);
                break;
            }
            case Element::Kind::Table:
                renderTable(e.table, scope);
                break;
            case Element::Kind::Subreport: {
                const Section *sub = m_layout.subreport(e.subreport);
                const QString key = sub->name.toLower();
                QVector<QVariant> values = m_subValues.value(key);
                // Subreport values may not have been given at all; the missing ones become
                // invalid, that is unset, so that indexing by parameter stays within range.
                values.resize(sub->parameters.size());
                // The subreport starts with a scope of its own: nothing fetched, no current row
                // and only its own parameters. Sources the main section has already read are not
                // reused. `values` is local to this case, so a table that is left open must copy
                // it.
                Scope inner{sub, &values, true, {}, nullptr, -1, {}};
                renderSection(*sub, inner);
                break;
            }
            }
            scope.defaultSource.clear();
        }
    }

    // A template made ready for the rows of one table: the names that are
    // the row's fields found once; every other name resolved as before, at
    // each expansion.
    struct Piece {
        // Choice is used only when each part of {A|B|C} is a field of the row. If a single part is
        // something else, the whole token becomes a Name and goes through resolve() for each row.
        enum class Kind { Literal, RowField, Choice, Name };
        Kind kind = Kind::Literal;
        QString text;            // Literal: the text; Name: the token as written
        int column = -1;         // RowField
        ValueFormat format = ValueFormat::AsStored;
        QString formatName;
        QVector<Piece> choices;  // Choice ({A|B|C}): row fields
        std::shared_ptr<ShownTexts> shown;   // RowField
    };
    struct Template {
        QString written;
        bool ready = false;      // false: expanded as written (an unclosed brace)
        QVector<Piece> pieces;
        // Texts made of the row's fields and literals alone, by the parts
        // they were made of: parts shared with those of an earlier row (the
        // same user, the same patient) give that row's text again.
        struct Made {
            // Holding these strings keeps their buffers alive, so no other text can come to lie at
            // the same address. sameParts() depends on that, since it compares addresses and not
            // characters.
            QVarLengthArray<QString, 8> parts;
            QString text;
        };
        // Behind a pointer so that it can be filled through a const Template and is shared by
        // copies of it. Null when joined texts are not remembered.
        std::shared_ptr<std::vector<Made>> made;
    };

    static size_t partsHash(const QVarLengthArray<QString, 8> &parts)
    {
        // Hashes where the parts lie and how long they are, not what they say. This works because
        // ShownTexts hands out the same buffer when a value comes again, and literals keep theirs.
        size_t h = 0;
        for (const QString &part : parts)
            h = (h ^ size_t(quintptr(part.constData()) >> 3) ^ size_t(part.size())) * 0x9E3779B97F4A7C15ull;
        return h >> 20;
    }

    static bool sameParts(const QVarLengthArray<QString, 8> &a, const QVarLengthArray<QString, 8> &b)
    {
        if (a.size() != b.size())
            return false;
        // Equal texts in different buffers count as different here. That costs only a new joining
        // and never gives a wrong text.
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].constData() != b[i].constData() || a[i].size() != b[i].size())
                return false;
        return true;
    }

    // A token that names a field of the row, as resolve() reads it.
    static bool rowFieldPiece(const db::Recordset &rs, const QString &token, Piece &piece)
    {
        QString name, format;
        splitToken(token, name, format);
        // These two forms belong to parameters and to other sources, so they are left to
        // resolve(). `piece` is changed only once the column is found, which lets the caller use
        // it for a Name after a false.
        if (name.startsWith(QLatin1Char('@')) || name.contains(QLatin1Char('.')))
            return false;
        const int column = rs.fieldIndex(name);
        if (column < 0)
            return false;
        piece.kind = Piece::Kind::RowField;
        piece.column = column;
        piece.format = valueFormat(format);
        piece.formatName = format;
        piece.shown = std::make_shared<ShownTexts>();
        return true;
    }

    static Template prepareTemplate(const db::Recordset &rs, const QString &tpl)
    {
        Template t;
        t.written = tpl;
        QString literal;
        // Literal text is gathered character by character and becomes a piece when a token or the
        // end of the template follows. Empty stretches give no piece.
        auto endLiteral = [&] {
            if (!literal.isEmpty()) {
                Piece p;
                p.text = literal;
                t.pieces.append(p);
                literal.clear();
            }
        };
        const int n = int(tpl.size());
        for (int i = 0; i < n; ++i) {
            const QChar c = tpl.at(i);
            // The same reading of doubled braces as in expand(); the two must agree, since a
            // template may be expanded by either.
            if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < n && tpl.at(i + 1) == c) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                const int end = int(tpl.indexOf(QLatin1Char('}'), i + 1));
                if (end < 0)
                    return t;   // the error comes when it is expanded
                endLiteral();
                const QString token = tpl.mid(i + 1, end - i - 1);
                Piece p;
                if (token.contains(QLatin1Char('|'))) {
                    p.kind = Piece::Kind::Choice;
                    for (const QString &part : token.split(QLatin1Char('|'))) {
                        Piece choice;
                        if (!rowFieldPiece(rs, part, choice)) {
                            // The choices found so far are thrown away below, and the token is
                            // kept as written.
                            p.kind = Piece::Kind::Name;
                            break;
                        }
                        p.choices.append(choice);
                    }
                    if (p.kind == Piece::Kind::Name) {
                        p.choices.clear();
                        p.text = token;
                    }
                } else if (!rowFieldPiece(rs, token, p)) {
                    p.kind = Piece::Kind::Name;
                    p.text = token;
                }
                t.pieces.append(p);
                i = end;
            } else {
                literal += c;
            }
        }
        endLiteral();
        t.ready = true;
        bool fieldsAlone = true;
        for (const Piece &p : t.pieces)
            fieldsAlone = fieldsAlone && (p.kind == Piece::Kind::Literal || p.kind == Piece::Kind::RowField);
        // Remembered only where it can help. A single piece needs no joining. A Name may change
        // between rows without the row's fields changing, and a Choice is joined into a new buffer
        // each time, so its address would not match.
        if (fieldsAlone && t.pieces.size() > 1)
            t.made = std::make_shared<std::vector<Template::Made>>();   // its slots made at the first row
        return t;
    }

    // The piece holds a column number, so scope.row must be the recordset the template was
    // prepared for, or one with the same columns.
    QString rowField(const Scope &scope, const Piece &p) const
    {
        return formatStored(*scope.row, scope.rowIndex, p.column, p.format, p.formatName, p.shown.get());
    }

    QString expand(Scope &scope, const Template &t)
    {
        // This is where the unclosed brace noticed by prepareTemplate() is reported, through the
        // slower expand().
        if (!t.ready)
            return expand(scope, t.written);
        // A single field is returned as it is, so the cell shares its buffer with earlier cells of
        // the same value.
        if (t.pieces.size() == 1 && t.pieces[0].kind == Piece::Kind::RowField)
            return rowField(scope, t.pieces[0]);
        // The parts first, so that the text is made once at its length.
        QVarLengthArray<QString, 8> parts;
        qsizetype length = 0;
        for (const Piece &p : t.pieces) {
            switch (p.kind) {
            case Piece::Kind::Literal:
                parts.append(p.text);
                break;
            case Piece::Kind::RowField:
                parts.append(rowField(scope, p));
                break;
            case Piece::Kind::Choice: {
                QStringList values;
                for (const Piece &choice : p.choices) {
                    const QString value = rowField(scope, choice).trimmed();
                    if (!value.isEmpty())
                        values << value;
                }
                parts.append(values.join(QStringLiteral("; ")));
                break;
            }
            case Piece::Kind::Name:
                parts.append(resolve(scope, p.text));
                break;
            }
            length += parts.back().size();
        }
        Template::Made *made = nullptr;
        if (t.made) {
            // The slots are made only when a first row is expanded. As in ShownTexts, each
            // combination has one slot and a newer one replaces the older.
            if (t.made->empty())
                t.made->resize(509);
            made = &(*t.made)[partsHash(parts) % t.made->size()];
            // Empty parts mark a slot not yet used; real entries have at least two, because `made`
            // exists only for templates of more than one piece.
            if (!made->parts.isEmpty() && sameParts(made->parts, parts))
                return made->text;
        }
        QString out;
        out.reserve(length);
        for (const QString &part : parts)
            out += part;
        if (made)
            *made = {parts, out};
        return out;
    }

    // A column made ready for the rows of one table.
    struct ColumnPlan {
        // MissingField is noted here but raised by cell(), so an unknown field in a column is
        // reported with the first row, and a table without rows is shown with its headers.
        enum class Kind { Field, MissingField, Text };
        Kind kind = Kind::Text;
        int column = -1;
        ValueFormat format = ValueFormat::AsStored;
        Template text;
        std::shared_ptr<ShownTexts> shown;
    };

    static ColumnPlan prepareColumn(const db::Recordset &rs, const ColumnDef &col)
    {
        ColumnPlan plan;
        // A column with a field ignores its template.
        if (!col.field.isEmpty()) {
            plan.column = rs.fieldIndex(col.field);
            plan.kind = plan.column < 0 ? ColumnPlan::Kind::MissingField : ColumnPlan::Kind::Field;
            plan.format = valueFormat(col.format);
            // A new one for each column, because the remembered texts depend on the column's
            // format.
            plan.shown = std::make_shared<ShownTexts>();
        } else {
            plan.text = prepareTemplate(rs, col.text);
        }
        return plan;
    }

    QString cell(Scope &scope, const ColumnDef &col, const ColumnPlan &plan)
    {
        switch (plan.kind) {
        case ColumnPlan::Kind::Field:
            return formatStored(*scope.row, scope.rowIndex, plan.column, plan.format, col.format, plan.shown.get());
        case ColumnPlan::Kind::MissingField:
            fail(scope, QStringLiteral("the column \"%1\" reads the unknown field \"%2\".").arg(col.caption, col.field));
        case ColumnPlan::Kind::Text:
            break;
        }
        return expand(scope, plan.text);
    }

    // Whether row `r` is in the same group as the row before it: the group's
    // fields show the same texts (stored alike, or else compared as shown).
    static bool sameGroup(const db::Recordset &rs, int r, const QVector<int> &columns)
    {
        using Kind = db::Recordset::Stored::Kind;
        // Needs r >= 1. The quick test compares stored values without making texts. Reals are
        // never alike in it and always go to the comparison by text, as do values of different
        // kinds: the integer 5 and the text "5" are one group.
        bool stored = true;
        for (int column : columns) {
            const db::Recordset::Stored a = rs.storedAt(r, column), b = rs.storedAt(r - 1, column);
            const bool alike = a.kind == b.kind
                               && (a.kind == Kind::Null || (a.kind == Kind::Integer && a.integer == b.integer)
                                   || (a.kind == Kind::Text && a.size == b.size && std::memcmp(a.utf8, b.utf8, size_t(a.size)) == 0));
            if (!alike) {
                stored = false;
                break;
            }
        }
        if (stored)
            return true;
        auto key = [&](int row) {
            QStringList parts;
            for (int column : columns)
                parts << rs.textAt(row, column);
            // The separator keeps fields apart: without it "ab", "c" and "a", "bc" would give the
            // same key.
            return parts.join(QChar(0x1f));
        };
        return key(r) == key(r - 1);
    }

    RenderedRow totalsRow(const TableDef &t, const QVector<double> &sums, int rows, RenderedRow::Kind kind,
                          const QString &label) const
    {
        RenderedRow r;
        r.kind = kind;
        // One cell for each column, empty at first. total.column is used directly as an index, so
        // it must lie within the table's columns.
        r.cells = QStringList(QVector<QString>(t.columns.size()));
        for (int k = 0; k < t.totals.size(); ++k) {
            const TotalDef &total = t.totals[k];
            const QString value = total.function == QLatin1String("count")
                                      ? QString::number(rows)
                                      : formatValue(sums[k], total.format);
            r.cells[total.column] = value;
        }
        // The label goes into the first column only if no total stands there. With three columns
        // and a sum in the last the row is label, empty, sum.
        if (r.cells[0].isEmpty())
            r.cells[0] = label;
        return r;
    }

    struct TotalPlan {
        bool sum = false;
        int column = -1;
    };
    // What every row of one recordset reads, found once.
    struct RowPlan {
        QVector<ColumnPlan> columns;
        QVector<TotalPlan> totals;
    };

    static RowPlan prepareRows(const db::Recordset &rs, const TableDef &t)
    {
        RowPlan plan;
        for (const ColumnDef &c : t.columns)
            plan.columns.append(prepareColumn(rs, c));
        // Only "sum" adds up values. A "count" is taken from the number of rows in totalsRow(), so
        // its entry here just holds the place that keeps the indexes in step with t.totals.
        for (const TotalDef &total : t.totals)
            plan.totals.append({total.function == QLatin1String("sum"), total.field.isEmpty() ? -1 : rs.fieldIndex(total.field)});
        return plan;
    }

    // The detail row of scope.row's row `scope.rowIndex`.
    RenderedRow detailRow(const TableDef &t, Scope &scope, const RowPlan &plan)
    {
        RenderedRow d;
        d.cells = QStringList(plan.columns.size());   // made at its size at once
        // Taking the pointer once detaches the list once, and not at each write.
        QString *cells = d.cells.data();
        for (int c = 0; c < plan.columns.size(); ++c)
            cells[c] = cell(scope, t.columns[c], plan.columns[c]);
        return d;
    }

    // What row `r` adds to total `k` (nothing to a count).
    static double totalValue(const TableDef &t, const RowPlan &plan, const db::Recordset &rs, int r, int k)
    {
        const TotalPlan &total = plan.totals[k];
        return !total.sum           ? 0.0
               : total.column >= 0 ? rs.numberAt(r, total.column)
                                   : rs.numberAt(r, t.totals[k].field);
    }

    RenderedBlock tableBlock(const TableDef &t, const Scope &scope) const
    {
        RenderedBlock b;
        b.kind = RenderedBlock::Kind::Table;
        b.inSubreport = scope.inSubreport;
        for (const ColumnDef &c : t.columns) {
            b.headers << c.caption;
            b.aligns << c.align;
            b.widths << c.width;
        }
        return b;
    }

    // Run before rows are rendered, and on an empty recordset too, so a wrong name does not wait
    // for data to show up. With `groups` false the group's fields are left out, since such a table
    // takes its groups from another source.
    void checkFields(const TableDef &t, const Scope &scope, const db::Recordset &rs, bool groups) const
    {
        if (groups)
            for (const GroupDef &g : t.groups)
                for (const QString &f : g.by)
                    if (!rs.hasField(f))
                        fail(scope, QStringLiteral("the group reads the unknown field \"%1\".").arg(f));
        for (const TotalDef &total : t.totals)
            if (!total.field.isEmpty() && !rs.hasField(total.field))
                fail(scope, QStringLiteral("the total reads the unknown field \"%1\".").arg(total.field));
    }

    RenderedRow emptyRow(const TableDef &t, Scope &scope)
    {
        RenderedRow r;
        r.kind = RenderedRow::Kind::Empty;
        r.cells << expand(scope, t.emptyText);
        return r;
    }

    void renderTable(const TableDef &t, Scope &scope)
    {
        // Two kinds of table: with a source for the groups the rows come in several reads, and
        // without one a single recordset is divided wherever the group's fields change.
        if (!t.groups.isEmpty() && !t.groups.first().source.isEmpty()) {
            startGroupsBySource(t, scope);
            return;
        }
        const db::Recordset &rs = fetch(scope, t.source);
        RenderedBlock b = tableBlock(t, scope);
        checkFields(t, scope, rs, true);

        // Headers are shown in any case; the text for "no rows" only if the layout has one. There
        // is no totals row.
        if (rs.isEmpty()) {
            if (!t.emptyText.isEmpty())
                b.rows.append(emptyRow(t, scope));
            m_out.blocks.append(b);
            return;
        }

        const int levels = int(t.groups.size());
        // Sums and counts are kept per level as well as for the table, so that each row is read
        // once for all of them.
        QVector<QVector<double>> groupSums(levels, QVector<double>(t.totals.size(), 0.0));
        QVector<int> groupRows(levels, 0);
        QVector<double> sums(t.totals.size(), 0.0);
        int rows = 0;

        // What every row reads, found once for the table.
        const RowPlan plan = prepareRows(rs, t);
        QVector<QVector<int>> groupColumns(levels);
        QVector<Template> groupHeaders(levels);
        for (int level = 0; level < levels; ++level) {
            for (const QString &f : t.groups[level].by)
                groupColumns[level].append(rs.fieldIndex(f));
            groupHeaders[level] = prepareTemplate(rs, t.groups[level].header);
        }

        // Writes a subtotal only where the group asks for it and the table has totals. The sums
        // are still those of the ending group, so it must run before they are reset.
        auto closeGroup = [&](int level) {
            if (t.groups[level].totals && !t.totals.isEmpty())
                b.rows.append(totalsRow(t, groupSums[level], groupRows[level], RenderedRow::Kind::Subtotal,
                                        QStringLiteral("Subtotal")));
        };

        b.rows.reserve(rs.rowCount() + 2);
        const db::Recordset *savedRow = scope.row;
        const int savedIndex = scope.rowIndex;
        for (int r = 0; r < rs.rowCount(); ++r) {
            scope.row = &rs;
            scope.rowIndex = r;
            // The outermost level that differs from the row before; `levels` means none does. Rows
            // are compared only with their neighbour, so the source must deliver them in group
            // order, or a heading will appear again further down.
            int changed = levels;
            for (int level = 0; level < levels; ++level) {
                if (r == 0 || !sameGroup(rs, r, groupColumns[level])) {
                    changed = level;
                    break;
                }
            }
            // Groups end from the innermost outwards and begin from the outside in. With two
            // levels, a change at level 0 writes the subtotals of 1 and then 0, and then the
            // headings of 0 and 1. A change at level 1 touches only that level.
            if (r > 0)
                for (int level = levels - 1; level >= changed; --level)
                    closeGroup(level);
            for (int level = changed; level < levels; ++level) {
                groupSums[level].fill(0.0);
                groupRows[level] = 0;
                RenderedRow g;
                g.kind = RenderedRow::Kind::Group;
                // Expanded with the scope already on the new group's first row, so the heading
                // shows that row's values.
                g.cells << expand(scope, groupHeaders[level]);
                // The index is taken before the heading is appended to the report's list, so that
                // it points at that heading.
                g.groupIndex = int(m_out.groups.size());
                m_out.groups << g.cells.first();
                b.rows.append(std::move(g));
            }
            b.rows.append(detailRow(t, scope, plan));
            for (int k = 0; k < plan.totals.size(); ++k) {
                const double v = totalValue(t, plan, rs, r, k);
                sums[k] += v;
                for (int level = 0; level < levels; ++level)
                    groupSums[level][k] += v;
            }
            ++rows;
            for (int level = 0; level < levels; ++level)
                ++groupRows[level];
        }
        // The last groups have no following row to end them, so they are closed here, before the
        // grand total.
        for (int level = levels - 1; level >= 0; --level)
            closeGroup(level);
        if (!t.totals.isEmpty())
            b.rows.append(totalsRow(t, sums, rows, RenderedRow::Kind::Total, t.totalLabel));
        // The scope goes on to the elements that follow. Left in place, the last row would answer
        // their undotted names.
        scope.row = savedRow;
        scope.rowIndex = savedIndex;
        m_out.blocks.append(b);
    }

    // A table whose groups are the rows of a source of their own, each
    // group's rows read by the table's source when that group is wanted:
    // the first one now (so that a broken source fails here), the others
    // through renderMore().
    struct PendingTable {
        const TableDef *table = nullptr;
        QVector<QVariant> values;   // the section's parameter values, kept for the later reads
        Scope scope;
        db::Recordset groups;
        // Made for all groups at the start, so they stand together in RenderedReport::groups and
        // group n is found at firstGroup + n.
        QStringList headings;
        int block = -1;             // in the rendered report
        int firstGroup = 0;         // its first heading in RenderedReport::groups
        int next = 0;               // the next group to read
        QVector<double> sums;
        int rows = 0;
    };

    void startGroupsBySource(const TableDef &t, Scope &scope)
    {
        const GroupDef &group = t.groups.first();
        const db::Recordset &groups = fetch(scope, group.source);
        RenderedBlock b = tableBlock(t, scope);
        if (groups.isEmpty()) {
            if (!t.emptyText.isEmpty())
                b.rows.append(emptyRow(t, scope));
            m_out.blocks.append(b);
            return;
        }
        // On the heap, so that its address stays the same when it moves into m_pending: the copied
        // scope points at values held in this very object.
        auto pending = std::make_unique<PendingTable>();
        pending->table = &t;
        pending->values = *scope.values;
        pending->scope = scope;
        // After the copy of the scope, since that brought along the pointer to the caller's
        // values, which may be gone when later groups are read.
        pending->scope.values = &pending->values;
        pending->scope.row = nullptr;
        pending->scope.rowIndex = -1;
        pending->groups = groups;
        // The index the block will have once it is appended below, so no other block may be
        // appended in between.
        pending->block = int(m_out.blocks.size());
        pending->firstGroup = int(m_out.groups.size());
        pending->sums = QVector<double>(t.totals.size(), 0.0);
        const Template heading = prepareTemplate(groups, group.header);
        Scope &inner = pending->scope;
        // Only for the headings: the group row acts as the current row here. Later the group's
        // fields reach the table's source through query(), not through the scope.
        inner.row = &pending->groups;
        for (int g = 0; g < groups.rowCount(); ++g) {
            inner.rowIndex = g;
            pending->headings << expand(inner, heading);
        }
        inner.row = nullptr;
        inner.rowIndex = -1;
        m_out.groups << pending->headings;
        // Marks the table as unfinished for whoever shows the report before it is complete.
        b.open = true;
        m_out.blocks.append(b);
        m_pending.push_back(std::move(pending));
        renderNextGroup(m_out);
    }

public:
    // Reads the next group of the first open table into `out`; false when none is left.
    bool renderNextGroup(RenderedReport &out)
    {
        if (m_pending.empty())
            return false;
        // Tables are finished one after another in the order of their blocks; a later one gets no
        // more groups until the one at the front is done.
        PendingTable &p = *m_pending.front();
        const TableDef &t = *p.table;
        RenderedBlock &b = out.blocks[p.block];
        Scope &scope = p.scope;
        // The query and the check of the fields come before the heading is appended, so a failure
        // in either adds no heading without rows.
        const db::Recordset rs = query(scope, t.source, &p.groups, p.next);
        checkFields(t, scope, rs, false);

        RenderedRow heading;
        heading.kind = RenderedRow::Kind::Group;
        heading.cells << p.headings[p.next];
        heading.groupIndex = p.firstGroup + p.next;
        b.rows.append(std::move(heading));
        // Prepared anew for each group, because the plan remembers column numbers and the
        // addresses of stored bytes, both of which belong to this one recordset.
        const RowPlan plan = prepareRows(rs, t);
        QVector<double> sums(t.totals.size(), 0.0);
        scope.row = &rs;
        for (int r = 0; r < rs.rowCount(); ++r) {
            scope.rowIndex = r;
            b.rows.append(detailRow(t, scope, plan));
            for (int k = 0; k < plan.totals.size(); ++k)
                sums[k] += totalValue(t, plan, rs, r, k);
        }
        // `rs` ends with this call, so the scope must not keep pointing at it.
        scope.row = nullptr;
        scope.rowIndex = -1;
        // The group's sums are added to the table's only after its last row, while the subtotal
        // below uses the group's own.
        for (int k = 0; k < sums.size(); ++k)
            p.sums[k] += sums[k];
        p.rows += rs.rowCount();
        if (t.groups.first().totals && !t.totals.isEmpty())
            b.rows.append(totalsRow(t, sums, rs.rowCount(), RenderedRow::Kind::Subtotal, QStringLiteral("Subtotal")));
        // After the last group comes the grand total over the groups read, and the block is
        // closed. The erase destroys `p` and its scope, so nothing may use them after it.
        if (++p.next == p.groups.rowCount()) {
            if (!t.totals.isEmpty())
                b.rows.append(totalsRow(t, p.sums, p.rows, RenderedRow::Kind::Total, t.totalLabel));
            b.open = false;
            m_pending.erase(m_pending.begin());
        }
        return true;
    }

private:
    const Layout &m_layout;
    db::Connection *m_connection;
    const QMap<QString, QString> &m_texts;
    QMap<QString, QVector<QVariant>> m_subValues;
    RenderedReport m_out;
    std::vector<std::unique_ptr<PendingTable>> m_pending;   // in the order of their blocks
};

} // namespace

struct Report::Pending {
    Pending(const Layout &layout, db::Connection *connection, const QMap<QString, QString> &texts)
        : renderer(layout, connection, texts)
    {
    }
    Renderer renderer;
};

// Stands after the definition of Pending, so that the type is complete where m_pending is
// destroyed.
Report::~Report() = default;

// Must follow each change of an input. It also ends a half-read report and forgets a failure, so
// the next request starts again from the beginning. References given out by renderedSoFar() or
// rendered() are not valid after it.
void Report::invalidate()
{
    m_rendered.reset();
    m_pending.reset();
    m_renderError.clear();
    m_renderFailure = nullptr;
}

const RenderedReport &Report::renderedSoFar() const
{
    // Rendered once and then kept. If run() throws, m_rendered stays unset and the next call tries
    // again.
    if (!m_rendered) {
        QMap<QString, QVector<QVariant>> subs;
        for (auto it = m_subreports.begin(); it != m_subreports.end(); ++it)
            subs.insert(it.key(), it.value().values);
        auto pending = std::make_unique<Pending>(*m_layout, m_connection, m_texts);
        m_rendered = pending->renderer.run(m_main.values, subs);
        m_renderError.clear();
        m_renderFailure = nullptr;
        // The renderer is kept only while tables are open; otherwise it ends here.
        if (pending->renderer.pending())
            m_pending = std::move(pending);
    }
    return *m_rendered;
}

bool Report::renderMore() const
{
    renderedSoFar();
    if (!m_pending)
        return false;
    // A failure while reading on is not thrown: what was already shown stays, with a row that
    // gives the reason. The exception is kept for rendered(), and current_exception() must be
    // taken inside the handler.
    try {
        m_pending->renderer.renderNextGroup(*m_rendered);
    } catch (const std::exception &e) {
        m_renderError = ui::failureDescription(e);
        m_renderFailure = std::current_exception();
        m_pending->renderer.abandon(*m_rendered,
                                    QStringLiteral("The rest of the report could not be read: %1").arg(m_renderError));
    }
    if (!m_pending->renderer.pending())
        m_pending.reset();
    // True means the report has changed, also when the change is the row about a failure. The call
    // after the last step gives false.
    return true;
}

const RenderedReport &Report::rendered() const
{
    renderedSoFar();
    while (renderMore()) {
    }
    // A report that is to be printed or saved must be complete, so here the kept failure does come
    // out. It stays until invalidate(), so later calls throw it again.
    if (m_renderFailure)
        std::rethrow_exception(m_renderFailure);
    return *m_rendered;
}

QString Report::toText() const
{
    const RenderedReport &r = rendered();
    QStringList lines;
    for (const RenderedBlock &b : r.blocks) {
        switch (b.kind) {
        case RenderedBlock::Kind::Text:
            lines << b.text;
            break;
        case RenderedBlock::Kind::Fields: {
            QStringList row;
            for (int i = 0; i < b.fields.size(); ++i) {
                row << b.fields[i].first + QStringLiteral(": ") + b.fields[i].second;
                // A line is finished after fieldColumns fields or with the last field: five fields
                // in two columns give lines of 2, 2 and 1.
                if (row.size() == b.fieldColumns || i == b.fields.size() - 1) {
                    lines << row.join(QStringLiteral("    "));
                    row.clear();
                }
            }
            break;
        }
        case RenderedBlock::Kind::Table:
            lines << b.headers.join(QStringLiteral(" | "));
            for (const RenderedRow &row : b.rows)
                lines << row.cells.join(QStringLiteral(" | "));
            break;
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Report::toHtml() const
{
    QString body;
    for (const RenderedBlock &b : rendered().blocks)
        body += html::blockHtml(b);
    return html::wholeDocument(body);
}

std::unique_ptr<QTextDocument> Report::toDocument() const
{
    auto doc = html::blankDocument(title());
    doc->setHtml(toHtml());
    return doc;
}

void Report::print(QPrinter *printer) const
{
    // The orientation is set before PagedDocument is given the printer, so the pages are laid out
    // for the orientation they are printed in.
    printer->setPageOrientation(m_layout->orientation);
    printer->setDocName(title().isEmpty() ? m_layout->name : title());
    PagedDocument(*this, printer).print(printer);
}

void Report::writePdf(const QString &path) const
{
    {
        // The inner block ends the writer before the file's size is looked at; until then the PDF
        // may not be fully written.
        QPdfWriter writer(path);
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Delivery Room station"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(m_layout->orientation);
        writer.setResolution(300);
        PagedDocument(*this, &writer).print(&writer);
    }
    // QFileInfo gives the size 0 for a file that does not exist, so this covers both a missing and
    // an empty file.
    if (QFileInfo(path).size() <= 0)
        throw ReportError(QStringLiteral("The PDF file %1 could not be written.").arg(path));
}

// --- without a window -------------------------------------------------------------

namespace ReportEngine {

namespace {
std::shared_ptr<Report> prepare(const QString &layoutName, const QVariantList &params, db::Connection *connection,
                                const QMap<QString, QString> &texts)
{
    auto r = Report::open(layoutName);
    r->setConnection(connection);
    for (auto it = texts.begin(); it != texts.end(); ++it)
        r->setText(it.key(), it.value());
    // Converts the values at once, so a value that does not fit its parameter throws here, before
    // any source is read.
    r->setParameterValues(params);
    return r;
}
} // namespace

void renderPdf(const QString &layoutName, const QVariantList &params, db::Connection *connection,
               const QString &pdfPath, const QMap<QString, QString> &texts)
{
    // The report lives until the end of this statement. The sources are read during writePdf(), so
    // the connection must stay open until this returns.
    prepare(layoutName, params, connection, texts)->writePdf(pdfPath);
}

} // namespace ReportEngine

void setDirectPrintFile(const QString &pdfPath)
{
    // An empty path switches back to the printer.
    g_directPrintFile = pdfPath;
}

void printDirect(const Report &report)
{
    if (!g_directPrintFile.isEmpty()) {
        report.writePdf(g_directPrintFile);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Checked first, so that a station without a default printer gives a message that names the
    // report.
    if (info.isNull())
        throw ReportError(QStringLiteral("There is no printer to print the report %1 on.").arg(report.layout().name));
    QPrinter printer(info, QPrinter::HighResolution);
    report.print(&printer);
}

} // namespace report
