#include "Report.h"

#include "PagedDocument.h"
#include "ReportHtml.h"

#include "platform/db/Connection.h"
#include "platform/db/NamedParameters.h"
#include "platform/ui/Formats.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace report {

namespace {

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

QString formatValue(const QVariant &value, const QString &format)
{
    const QString f = format.trimmed().toLower();
    if (f.isEmpty())
        return db::Recordset::toText(value);
    if (f == QLatin1String("upper"))
        return db::Recordset::toText(value).toUpper();
    if (f == QLatin1String("trim"))
        return db::Recordset::toText(value).trimmed();
    if (db::Recordset::isNullValue(value) || db::Recordset::toText(value).trimmed().isEmpty()) {
        if (f == QLatin1String("date") || f == QLatin1String("datetime") || f == QLatin1String("time")
            || f == QLatin1String("amount") || f == QLatin1String("fixed2") || f == QLatin1String("integer"))
            return {};
    }
    if (f == QLatin1String("date") || f == QLatin1String("datetime") || f == QLatin1String("time")) {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else
            dt = db::Recordset::toDateTime(value);
        if (!dt.isValid())
            return db::Recordset::toText(value);
        if (f == QLatin1String("date"))
            return formats::formatDate(dt);
        if (f == QLatin1String("datetime"))
            return formats::formatDateTime(dt);
        return formats::formatTime(dt);
    }
    if (f == QLatin1String("amount"))
        return formats::formatAmount(db::Recordset::toNumber(value));
    if (f == QLatin1String("fixed2"))
        return formats::formatFixed2(db::Recordset::toNumber(value));
    if (f == QLatin1String("integer"))
        return QString::number(qRound64(db::Recordset::toNumber(value)));
    throw ReportError(QStringLiteral("Unknown value format \"%1\".").arg(format));
}

// --- the report --------------------------------------------------------------

Report::Report(std::shared_ptr<const Layout> layout) : m_layout(std::move(layout))
{
    m_main.values.resize(m_layout->parameters.size());
}

std::shared_ptr<Report> Report::open(const QString &asked)
{
    return std::make_shared<Report>(loadLayout(asked));
}

void Report::setText(const QString &name, const QString &value)
{
    m_texts.insert(name.toLower(), value);
    invalidate();
}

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
    const int count = int(qMin(given.size(), qsizetype(section.parameters.size())));
    for (int i = 0; i < count; ++i) {
        const ParameterDef &p = section.parameters[i];
        const QVariant &v = given[i];
        auto refuse = [&](const char *what) {
            throw ReportError(QStringLiteral("The value \"%1\" cannot be given to the parameter field %2 of %3: %4.")
                                  .arg(describe(v), p.name, reportName, QLatin1String(what)));
        };
        // A given Null keeps the field set, with no value (the sources see NULL).
        QVariant converted = QVariant(QMetaType(QMetaType::QString));
        if (!db::Recordset::isNullValue(v)) {
            switch (p.type) {
            case ParameterType::Text:
                if (v.typeId() == QMetaType::QDate)
                    converted = formats::formatDate(v.toDate());
                else if (v.typeId() == QMetaType::QDateTime)
                    converted = formats::formatDateTime(v.toDateTime());
                else if (v.typeId() == QMetaType::Bool)
                    converted = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
                else
                    converted = v.toString();
                break;
            case ParameterType::Number: {
                if (v.typeId() == QMetaType::Bool) {
                    converted = v.toBool() ? -1.0 : 0.0;
                    break;
                }
                const QString text = v.toString().trimmed();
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
    m_main = convert(*m_layout, values, m_layout->name);
    invalidate();
}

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

class Renderer {
public:
    Renderer(const Layout &layout, db::Connection *connection, const QMap<QString, QString> &texts)
        : m_layout(layout), m_connection(connection), m_texts(texts)
    {
    }

    RenderedReport run(const QVector<QVariant> &mainValues, const QMap<QString, QVector<QVariant>> &subValues)
    {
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
        return m_out;
    }

private:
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
        renderElements(section.footer, scope);
    }

    QVariant bindValue(const ParameterDef &p, const QVariant &v) const
    {
        if (!v.isValid() || v.isNull())
            return QVariant();
        if (p.type == ParameterType::Date) {
            const QDate d = v.toDate();
            return QDateTime(d, p.endOfDay ? QTime(23, 59, 59) : QTime(0, 0));
        }
        return v;
    }

    const db::Recordset &fetch(Scope &scope, const QString &name)
    {
        const QString key = name.toLower();
        auto it = scope.fetched.find(key);
        if (it != scope.fetched.end())
            return it.value();
        const SourceDef *src = scope.section->source(name);
        if (!src)
            fail(scope, QStringLiteral("unknown source \"%1\".").arg(name));
        const db::PositionalStatement statement = db::toPositional(src->sql);
        QVariantList bound;
        for (const QString &n : statement.names) {
            const int i = scope.section->parameterIndex(n);
            if (i < 0)
                fail(scope, QStringLiteral("the source \"%1\" uses the unknown parameter @%2.").arg(src->name, n));
            bound << bindValue(scope.section->parameters[i], scope.values->value(i));
        }
        if (!m_connection)
            throw ReportError(QStringLiteral("The report %1 has no database connection.").arg(m_layout.name));
        return scope.fetched.insert(key, m_connection->query(statement.sql, bound)).value();
    }

    QString parameterText(const Scope &scope, int index, const QString &format) const
    {
        const QVariant v = scope.values->value(index);
        if (!v.isValid() || v.isNull())
            return {};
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
            QStringList values;
            for (const QString &part : token.split(QLatin1Char('|'))) {
                const QString value = resolve(scope, part).trimmed();
                if (!value.isEmpty())
                    values << value;
            }
            return values.join(QStringLiteral("; "));
        }
        QString name = token.trimmed();
        QString format;
        const int colon = int(name.indexOf(QLatin1Char(':')));
        if (colon >= 0) {
            format = name.mid(colon + 1).trimmed();
            name = name.left(colon).trimmed();
        }
        {
            if (name.startsWith(QLatin1Char('@'))) {
                const int i = scope.section->parameterIndex(name.mid(1));
                if (i < 0)
                    fail(scope, QStringLiteral("unknown parameter {%1}.").arg(name));
                return parameterText(scope, i, format);
            }
            if (name.contains(QLatin1Char('.'))) {
                const QString source = name.section(QLatin1Char('.'), 0, 0);
                const QString field = name.section(QLatin1Char('.'), 1);
                const db::Recordset &rs = fetch(scope, source);
                if (!rs.hasField(field))
                    fail(scope, QStringLiteral("the source \"%1\" has no column \"%2\".").arg(source, field));
                return rs.isEmpty() ? QString() : formatValue(rs.valueAt(0, field), format);
            }
            if (scope.row && scope.row->hasField(name))
                return formatValue(scope.row->valueAt(scope.rowIndex, name), format);
            if (name.compare(QLatin1String("PrintDate"), Qt::CaseInsensitive) == 0)
                return formatValue(QDateTime::currentDateTime(), format.isEmpty() ? QStringLiteral("datetime") : format);
            if (name.compare(QLatin1String("ReportTitle"), Qt::CaseInsensitive) == 0)
                return m_layout.title;
            if (m_texts.contains(name.toLower()) || name.compare(QLatin1String("HospitalName"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("HospitalAddress"), Qt::CaseInsensitive) == 0) {
                // Only the main report carries the report-level texts.
                return scope.inSubreport ? QString() : formatValue(m_texts.value(name.toLower()), format);
            }
            if (!scope.defaultSource.isEmpty()) {
                const db::Recordset &rs = fetch(scope, scope.defaultSource);
                if (rs.hasField(name))
                    return rs.isEmpty() ? QString() : formatValue(rs.valueAt(0, name), format);
            }
        }
        fail(scope, QStringLiteral("unknown name {%1}.").arg(token));
    }

    QString expand(Scope &scope, const QString &tpl)
    {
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
                out += resolve(scope, tpl.mid(i + 1, end - i - 1));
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
            scope.defaultSource = e.source;
            switch (e.kind) {
            case Element::Kind::Text:
                addText(expand(scope, e.text), e.style, e.align, scope.inSubreport);
                break;
            case Element::Kind::Fields: {
                RenderedBlock b;
                b.kind = RenderedBlock::Kind::Fields;
                b.inSubreport = scope.inSubreport;
                b.fieldColumns = e.fieldColumns;
                for (const FieldDef &f : e.fields)
                    b.fields.append({f.label, expand(scope, f.text)});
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
                values.resize(sub->parameters.size());
                Scope inner{sub, &values, true, {}, nullptr, -1, {}};
                renderSection(*sub, inner);
                break;
            }
            }
            scope.defaultSource.clear();
        }
    }

    QString cell(Scope &scope, const ColumnDef &col)
    {
        if (!col.field.isEmpty()) {
            if (!scope.row->hasField(col.field))
                fail(scope, QStringLiteral("the column \"%1\" reads the unknown field \"%2\".").arg(col.caption, col.field));
            return formatValue(scope.row->valueAt(scope.rowIndex, col.field), col.format);
        }
        return expand(scope, col.text);
    }

    RenderedRow totalsRow(const TableDef &t, const QVector<double> &sums, int rows, RenderedRow::Kind kind,
                          const QString &label) const
    {
        RenderedRow r;
        r.kind = kind;
        r.cells = QStringList(QVector<QString>(t.columns.size()));
        for (int k = 0; k < t.totals.size(); ++k) {
            const TotalDef &total = t.totals[k];
            const QString value = total.function == QLatin1String("count")
                                      ? QString::number(rows)
                                      : formatValue(sums[k], total.format);
            r.cells[total.column] = value;
        }
        if (r.cells[0].isEmpty())
            r.cells[0] = label;
        return r;
    }

    void renderTable(const TableDef &t, Scope &scope)
    {
        const db::Recordset &rs = fetch(scope, t.source);
        RenderedBlock b;
        b.kind = RenderedBlock::Kind::Table;
        b.inSubreport = scope.inSubreport;
        for (const ColumnDef &c : t.columns) {
            b.headers << c.caption;
            b.aligns << c.align;
            b.widths << c.width;
        }
        for (const GroupDef &g : t.groups)
            for (const QString &f : g.by)
                if (!rs.hasField(f))
                    fail(scope, QStringLiteral("the group reads the unknown field \"%1\".").arg(f));
        for (const TotalDef &total : t.totals)
            if (!total.field.isEmpty() && !rs.hasField(total.field))
                fail(scope, QStringLiteral("the total reads the unknown field \"%1\".").arg(total.field));

        if (rs.isEmpty()) {
            if (!t.emptyText.isEmpty()) {
                RenderedRow r;
                r.kind = RenderedRow::Kind::Empty;
                r.cells << expand(scope, t.emptyText);
                b.rows.append(r);
            }
            m_out.blocks.append(b);
            return;
        }

        const int levels = int(t.groups.size());
        QStringList keys(levels);
        QVector<QVector<double>> groupSums(levels, QVector<double>(t.totals.size(), 0.0));
        QVector<int> groupRows(levels, 0);
        QVector<double> sums(t.totals.size(), 0.0);
        int rows = 0;

        auto closeGroup = [&](int level) {
            if (t.groups[level].totals && !t.totals.isEmpty())
                b.rows.append(totalsRow(t, groupSums[level], groupRows[level], RenderedRow::Kind::Subtotal,
                                        QStringLiteral("Subtotal")));
        };

        const db::Recordset *savedRow = scope.row;
        const int savedIndex = scope.rowIndex;
        for (int r = 0; r < rs.rowCount(); ++r) {
            scope.row = &rs;
            scope.rowIndex = r;
            int changed = levels;
            QStringList now(levels);
            for (int level = 0; level < levels; ++level) {
                QStringList parts;
                for (const QString &f : t.groups[level].by)
                    parts << db::Recordset::toText(rs.valueAt(r, f));
                now[level] = parts.join(QChar(0x1f));
                if (changed == levels && (r == 0 || now[level] != keys[level]))
                    changed = level;
            }
            if (r > 0)
                for (int level = levels - 1; level >= changed; --level)
                    closeGroup(level);
            for (int level = changed; level < levels; ++level) {
                keys[level] = now[level];
                groupSums[level].fill(0.0);
                groupRows[level] = 0;
                RenderedRow g;
                g.kind = RenderedRow::Kind::Group;
                g.cells << expand(scope, t.groups[level].header);
                g.groupIndex = int(m_out.groups.size());
                m_out.groups << g.cells.first();
                b.rows.append(g);
            }
            RenderedRow d;
            for (const ColumnDef &c : t.columns)
                d.cells << cell(scope, c);
            b.rows.append(d);
            for (int k = 0; k < t.totals.size(); ++k) {
                const double v = t.totals[k].function == QLatin1String("sum")
                                     ? db::Recordset::toNumber(rs.valueAt(r, t.totals[k].field))
                                     : 0.0;
                sums[k] += v;
                for (int level = 0; level < levels; ++level)
                    groupSums[level][k] += v;
            }
            ++rows;
            for (int level = 0; level < levels; ++level)
                ++groupRows[level];
        }
        for (int level = levels - 1; level >= 0; --level)
            closeGroup(level);
        if (!t.totals.isEmpty())
            b.rows.append(totalsRow(t, sums, rows, RenderedRow::Kind::Total, t.totalLabel));
        scope.row = savedRow;
        scope.rowIndex = savedIndex;
        m_out.blocks.append(b);
    }

    const Layout &m_layout;
    db::Connection *m_connection;
    const QMap<QString, QString> &m_texts;
    QMap<QString, QVector<QVariant>> m_subValues;
    RenderedReport m_out;
};

} // namespace

const RenderedReport &Report::rendered() const
{
    if (!m_rendered) {
        QMap<QString, QVector<QVariant>> subs;
        for (auto it = m_subreports.begin(); it != m_subreports.end(); ++it)
            subs.insert(it.key(), it.value().values);
        Renderer renderer(*m_layout, m_connection, m_texts);
        m_rendered = renderer.run(m_main.values, subs);
    }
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
    printer->setPageOrientation(m_layout->orientation);
    printer->setDocName(title().isEmpty() ? m_layout->name : title());
    PagedDocument(*this, printer).print(printer);
}

void Report::writePdf(const QString &path) const
{
    {
        QPdfWriter writer(path);
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Delivery Room station"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(m_layout->orientation);
        writer.setResolution(300);
        PagedDocument(*this, &writer).print(&writer);
    }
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
    r->setParameterValues(params);
    return r;
}
} // namespace

QString renderText(const QString &layoutName, const QVariantList &params, db::Connection *connection,
                   const QMap<QString, QString> &texts)
{
    return prepare(layoutName, params, connection, texts)->toText();
}

void renderPdf(const QString &layoutName, const QVariantList &params, db::Connection *connection,
               const QString &pdfPath, const QMap<QString, QString> &texts)
{
    prepare(layoutName, params, connection, texts)->writePdf(pdfPath);
}

} // namespace ReportEngine

void setDirectPrintFile(const QString &pdfPath)
{
    g_directPrintFile = pdfPath;
}

QString directPrintFile()
{
    return g_directPrintFile;
}

void printDirect(const Report &report)
{
    if (!g_directPrintFile.isEmpty()) {
        report.writePdf(g_directPrintFile);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("There is no printer to print the report %1 on.").arg(report.layout().name));
    QPrinter printer(info, QPrinter::HighResolution);
    report.print(&printer);
}

} // namespace report
