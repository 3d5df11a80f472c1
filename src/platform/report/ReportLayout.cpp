/*
 * Finds the JSON layout of a report, turns it into a Layout and refuses one whose parts do not fit
 * together. loadLayout() looks up the file and hands out the layout parsed earlier while the files
 * behind it are unchanged; otherwise parse() has a Reader build a new one. In each section the
 * parameters and sources are read before the elements, which are checked against them. The first
 * problem the Reader finds ends the reading with a ReportError, so no half-read layout gets out.
 * The parsed layouts sit in one static hash without a lock, so calls to loadLayout() must not
 * overlap between threads.
 */
#include "ReportLayout.h"

#include "platform/core/ProgramFolder.h"

#include <QHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace report {

namespace {

// "<name><extension>" in `folder`, its name compared without case; the
// file of exactly that name when there is one. Empty when none.
QString findIn(const QString &folder, const QString &name, const QString &extension)
{
    // An empty path would make QDir use the current working folder, and a file lying there by
    // chance would be found.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString wanted = name + extension;
    // Nearly always spelt as on disk: no need to list the folder.
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    if (!dir.exists())
        return {};
    // QDir compares the filter without case too, so "nurselogs.JSON" is listed for ".json" and can
    // match below.
    for (const QString &file : dir.entryList({QLatin1Char('*') + extension}, QDir::Files)) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return {};
}

// The order of the folders is their precedence: a file in an earlier folder hides one of the same
// name in a later one.
QString findFirstIn(const QStringList &folders, const QString &name, const QString &extension)
{
    for (const QString &folder : folders) {
        const QString found = findIn(folder, name, extension);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Every problem of one layout is reported with the layout's name in front.
class Reader {
public:
    // The name serves the messages only; the folders are where shared statements are looked for,
    // in that order.
    explicit Reader(QString name, QStringList folders = {}) : m_name(std::move(name)), m_folders(std::move(folders)) {}

    // Being [[noreturn]] lets the callers go on as if the value were good, and lets alignment()
    // end without a return.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("The report layout %1 is broken: %2").arg(m_name, what));
    }

    // A missing or null key gives the fallback, while an empty text is a value and is returned as
    // it is. Another type fails instead of being converted: "title": 12 is an error, not "12".
    QString string(const QJsonObject &o, const char *key, const QString &fallback = {}) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a text.").arg(QLatin1String(key)));
        return v.toString();
    }

    // Missing and null both mean an empty list, so callers can loop over the result without a
    // check.
    QJsonArray array(const QJsonObject &o, const char *key) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" must be a list.").arg(QLatin1String(key)));
        return v.toArray();
    }

    // Unlike string() and array() this has no default: a missing value is not an object and fails
    // as well.
    QJsonObject object(const QJsonValue &v, const QString &what) const
    {
        if (!v.isObject())
            fail(QStringLiteral("%1 must be an object.").arg(what));
        return v.toObject();
    }

    Qt::Alignment alignment(const QJsonObject &o) const
    {
        const QString a = string(o, "align", QStringLiteral("left")).toLower();
        if (a == QLatin1String("left"))
            return Qt::AlignLeft;
        if (a == QLatin1String("right"))
            return Qt::AlignRight;
        if (a == QLatin1String("center"))
            return Qt::AlignHCenter;
        fail(QStringLiteral("unknown alignment \"%1\".").arg(a));
    }

    // Without a "when" the returned condition has an empty parameter, which is how elements()
    // tells that there is none to check.
    Condition condition(const QJsonObject &o) const
    {
        Condition c;
        const QJsonValue w = o.value(QLatin1String("when"));
        if (w.isUndefined() || w.isNull())
            return c;
        const QJsonObject when = object(w, QStringLiteral("\"when\""));
        c.parameter = string(when, "parameter");
        if (c.parameter.isEmpty())
            fail(QStringLiteral("\"when\" needs a \"parameter\"."));
        // Takes one text or a list of them, so "equals": "A" and "equals": ["A"] mean the same.
        // QJsonValue::toString() does not convert, so a number has to be written as a text to be
        // compared.
        auto values = [&](const char *key) {
            const QJsonValue v = when.value(QLatin1String(key));
            QStringList list;
            if (v.isArray()) {
                for (const QJsonValue &x : v.toArray())
                    list << x.toString();
            } else {
                list << v.toString();
            }
            return list;
        };
        // The keys are tried in this order and the first one found decides. "empty" and "notEmpty"
        // count only when they are true: "empty": false on its own ends in the failure below.
        if (when.contains(QLatin1String("equals"))) {
            c.op = Condition::Op::Equals;
            c.values = values("equals");
        } else if (when.contains(QLatin1String("notEquals"))) {
            c.op = Condition::Op::NotEquals;
            c.values = values("notEquals");
        } else if (when.value(QLatin1String("empty")).toBool()) {
            c.op = Condition::Op::Empty;
        } else if (when.value(QLatin1String("notEmpty")).toBool()) {
            c.op = Condition::Op::NotEmpty;
        } else {
            fail(QStringLiteral("\"when\" needs \"equals\", \"notEquals\", \"empty\" or \"notEmpty\"."));
        }
        return c;
    }

    // The section's sources must have been read already, because the table and its groups are
    // checked against them.
    TableDef table(const QJsonObject &o, const Section &section) const
    {
        TableDef t;
        t.source = string(o, "source");
        if (!section.source(t.source))
            fail(QStringLiteral("the table reads the unknown source \"%1\".").arg(t.source));
        t.emptyText = string(o, "empty");
        // The fallback is the label that TableDef itself starts with.
        t.totalLabel = string(o, "totalLabel", t.totalLabel);
        for (const QJsonValue &v : array(o, "columns")) {
            const QJsonObject c = object(v, QStringLiteral("A column"));
            ColumnDef col;
            col.caption = string(c, "caption");
            col.field = string(c, "field");
            col.text = string(c, "text");
            col.format = string(c, "format");
            col.align = alignment(c);
            // Gives 0 when the width is missing or is not a whole number.
            col.width = c.value(QLatin1String("width")).toInt(0);
            // One of the two has to supply the cells; a caption alone would leave the column
            // without content.
            if (col.field.isEmpty() && col.text.isEmpty())
                fail(QStringLiteral("the column \"%1\" needs a \"field\" or a \"text\".").arg(col.caption));
            t.columns.append(col);
        }
        if (t.columns.isEmpty())
            fail(QStringLiteral("a table needs at least one column."));
        for (const QJsonValue &v : array(o, "groups")) {
            const QJsonObject g = object(v, QStringLiteral("A group"));
            GroupDef group;
            // "by" may be one field or a list of fields. Left out, it stays empty, which is
            // accepted only for a group with a source of its own.
            const QJsonValue by = g.value(QLatin1String("by"));
            if (by.isArray()) {
                for (const QJsonValue &x : by.toArray())
                    group.by << x.toString();
            } else if (by.isString()) {
                group.by << by.toString();
            }
            group.source = string(g, "source");
            if (!group.source.isEmpty() && !section.source(group.source))
                fail(QStringLiteral("the group reads the unknown source \"%1\".").arg(group.source));
            if (group.by.isEmpty() && group.source.isEmpty())
                fail(QStringLiteral("a group needs \"by\" or a \"source\"."));
            group.header = string(g, "header");
            group.totals = g.value(QLatin1String("totals")).toBool(false);
            t.groups.append(group);
        }
        // Checked once all groups are read, since the number of groups is only final then. Two
        // groups fail when either of them has a source, whichever comes first.
        for (const GroupDef &g : t.groups)
            if (!g.source.isEmpty() && t.groups.size() > 1)
                fail(QStringLiteral("a group with a source of its own must be the table's only group."));
        for (const QJsonValue &v : array(o, "totals")) {
            const QJsonObject x = object(v, QStringLiteral("A total"));
            TotalDef total;
            total.field = string(x, "field");
            total.function = string(x, "function", QStringLiteral("sum")).toLower();
            total.format = string(x, "format");
            if (total.function != QLatin1String("sum") && total.function != QLatin1String("count"))
                fail(QStringLiteral("unknown total function \"%1\".").arg(total.function));
            // The total stands under the column that shows its field (or the
            // one named by "column"); a count without a field goes under the last.
            const QString under = string(x, "column", total.field);
            // Compared without case: with columns showing Name and Amount, a total of "amount"
            // gets column 1. The loop runs to its end, so when two columns show the same field the
            // later one is taken.
            for (int i = 0; i < t.columns.size(); ++i) {
                if (!under.isEmpty() && t.columns[i].field.compare(under, Qt::CaseInsensitive) == 0)
                    total.column = i;
            }
            // Only a total that names neither a field nor a column falls back to the last one,
            // index 2 of 3 columns. One that names a column the table lacks fails below instead of
            // standing under the wrong figures.
            if (total.column < 0 && under.isEmpty())
                total.column = int(t.columns.size()) - 1;
            if (total.column < 0)
                fail(QStringLiteral("the total of \"%1\" has no column to stand under.").arg(under));
            // Needed in addition to the column check, which a sum without a field passes by naming
            // a "column" or by falling back to the last.
            if (total.function == QLatin1String("sum") && total.field.isEmpty())
                fail(QStringLiteral("a sum needs a \"field\"."));
            t.totals.append(total);
        }
        return t;
    }

    // The kind follows from the key present, tried in the order table, fields, subreport, text; an
    // element with two of them is read as the earlier kind.
    QVector<Element> elements(const QJsonArray &list, const Section &section) const
    {
        QVector<Element> out;
        for (const QJsonValue &v : list) {
            const QJsonObject o = object(v, QStringLiteral("An element"));
            Element e;
            e.when = condition(o);
            // The parameter is looked up in the element's own section, so an element of a
            // subreport cannot test a parameter of the main report.
            if (!e.when.parameter.isEmpty() && section.parameterIndex(e.when.parameter) < 0)
                fail(QStringLiteral("\"when\" names the unknown parameter \"%1\".").arg(e.when.parameter));
            e.source = string(o, "source");
            if (!e.source.isEmpty() && !section.source(e.source))
                fail(QStringLiteral("unknown source \"%1\".").arg(e.source));
            if (o.contains(QLatin1String("table"))) {
                e.kind = Element::Kind::Table;
                e.table = table(object(o.value(QLatin1String("table")), QStringLiteral("\"table\"")), section);
            } else if (o.contains(QLatin1String("fields"))) {
                e.kind = Element::Kind::Fields;
                // Kept at 1 or more because the HTML of a fields grid divides by it.
                e.fieldColumns = qMax(1, o.value(QLatin1String("columns")).toInt(2));
                for (const QJsonValue &f : array(o, "fields")) {
                    const QJsonObject field = object(f, QStringLiteral("A field"));
                    e.fields.append({string(field, "label"), string(field, "text"),
                                     field.value(QLatin1String("optional")).toBool(false)});
                }
            } else if (o.contains(QLatin1String("subreport"))) {
                e.kind = Element::Kind::Subreport;
                // Only the name is noted here. The subreports are read after the main section, so
                // checkSubreports() looks the name up later.
                e.subreport = string(o, "subreport");
            } else if (o.contains(QLatin1String("text"))) {
                e.kind = Element::Kind::Text;
                e.text = string(o, "text");
                // Put in lower case because styles are compared exactly from here on, in the list
                // below and when the HTML is made.
                e.style = string(o, "style", e.style).toLower();
                static const QStringList styles = {QStringLiteral("title"), QStringLiteral("subtitle"),
                                                   QStringLiteral("heading"), QStringLiteral("normal"),
                                                   QStringLiteral("bold"), QStringLiteral("small")};
                if (!styles.contains(e.style))
                    fail(QStringLiteral("unknown text style \"%1\".").arg(e.style));
                e.align = alignment(o);
                e.optional = o.value(QLatin1String("optional")).toBool(false);
            } else {
                fail(QStringLiteral("an element needs \"text\", \"fields\", \"table\" or \"subreport\"."));
            }
            out.append(e);
        }
        return out;
    }

    // Fills `s` in a fixed order: parameters, sources, then elements. Reading the elements earlier
    // would make their lookups of parameters and sources fail.
    void section(const QJsonObject &o, Section &s) const
    {
        for (const QJsonValue &v : array(o, "parameters")) {
            ParameterDef p;
            // A parameter written as a bare text is just a name and keeps the defaults of
            // ParameterDef.
            if (v.isString()) {
                p.name = v.toString();
            } else {
                const QJsonObject x = object(v, QStringLiteral("A parameter"));
                p.name = string(x, "name");
                const QString type = string(x, "type", QStringLiteral("text")).toLower();
                if (type == QLatin1String("text"))
                    p.type = ParameterType::Text;
                else if (type == QLatin1String("number"))
                    p.type = ParameterType::Number;
                else if (type == QLatin1String("date"))
                    p.type = ParameterType::Date;
                else if (type == QLatin1String("boolean"))
                    p.type = ParameterType::Boolean;
                else
                    fail(QStringLiteral("unknown parameter type \"%1\".").arg(type));
                p.endOfDay = x.value(QLatin1String("endOfDay")).toBool(false);
            }
            if (p.name.isEmpty())
                fail(QStringLiteral("a parameter needs a name."));
            // The lookup ignores case, so "From" and "from" count as the same parameter.
            if (s.parameterIndex(p.name) >= 0)
                fail(QStringLiteral("the parameter \"%1\" is listed twice.").arg(p.name));
            // The order in the layout is kept because callers give parameter values by position:
            // value 0 goes to the first one listed.
            s.parameters.append(p);
        }
        const QJsonValue sources = o.value(QLatin1String("sources"));
        // Only a missing key is passed over; "sources": null goes on to object() and fails.
        if (!sources.isUndefined()) {
            const QJsonObject map = object(sources, QStringLiteral("\"sources\""));
            for (auto it = map.begin(); it != map.end(); ++it) {
                SourceDef d;
                d.name = it.key();
                if (it.value().isString()) {
                    d.sql = it.value().toString();
                } else {
                    const QJsonObject x = object(it.value(), QStringLiteral("A source"));
                    const QJsonValue sql = x.value(QLatin1String("sql"));
                    // Long statements may be written as a list of lines.
                    if (sql.isArray()) {
                        QStringList lines;
                        for (const QJsonValue &l : sql.toArray())
                            lines << l.toString();
                        d.sql = lines.join(QLatin1Char('\n'));
                    } else {
                        d.sql = sql.toString();
                    }
                    const QJsonValue include = x.value(QLatin1String("include"));
                    if (!include.isUndefined())
                        d.sql = withSharedStatements(d, object(include, QStringLiteral("\"include\"")));
                }
                // Tested after the includes are in place, so it is the complete statement that
                // must not be blank.
                if (d.sql.trimmed().isEmpty())
                    fail(QStringLiteral("the source \"%1\" has no \"sql\".").arg(d.name));
                // Must follow the includes: a shared statement may bring parameters of its own,
                // and the positional form has to cover them.
                d.positional = db::toPositional(d.sql);
                // Stored under the lower-case name, since Section::source() puts the name it is
                // asked for in lower case.
                s.sources.insert(d.name.toLower(), d);
            }
        }
        s.header = elements(array(o, "header"), s);
        s.body = elements(array(o, "body"), s);
        s.footer = elements(array(o, "footer"), s);
    }

    // To be called once all subreports are in the layout; before that, a good name would be
    // reported as unknown.
    void checkSubreports(const QVector<Element> &list, const Layout &layout) const
    {
        for (const Element &e : list) {
            if (e.kind == Element::Kind::Subreport && !layout.subreport(e.subreport))
                fail(QStringLiteral("unknown subreport \"%1\".").arg(e.subreport));
        }
    }

    // A statement several layouts share, "<name>.sql" beside the layouts:
    // its comment lines dropped, its holes ("{Rows}") filled with the
    // source's texts.
    QString sharedStatement(const QString &name, const QJsonObject &holes) const
    {
        const QString file = findFirstIn(m_folders, name, QStringLiteral(".sql"));
        QFile f(file);
        if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the shared statement \"%1.sql\" was not found.").arg(name));
        const QByteArray bytes = f.readAll();
        // Noted as read, before comments are dropped and holes filled, so that stillAsRead() can
        // compare it with the file's bytes later.
        m_statementsRead.append({name, file, bytes});
        QStringList kept;
        // Only whole comment lines go; a "--" after code on the same line stays. trimmed() takes
        // off a "\r" too, so blank lines are recognised in files with Windows line breaks.
        for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")) && !line.trimmed().isEmpty())
                kept << line;
        QString sql = kept.join(QLatin1Char('\n'));
        for (auto it = holes.begin(); it != holes.end(); ++it) {
            const QString hole = QLatin1Char('{') + it.key() + QLatin1Char('}');
            // A text for a hole the statement lacks is an error, so a misspelt name is reported
            // instead of being ignored.
            if (!sql.contains(hole))
                fail(QStringLiteral("the shared statement \"%1\" has no %2.").arg(name, hole));
            sql.replace(hole, lines(it.value()));
        }
        static const QRegularExpression unfilled(QStringLiteral("\\{(\\w+)\\}"));
        // Looks at the filled statement, so a "{Name}" brought in by a hole's text and not filled
        // by a later one is caught too. With "{Rows}" left over, the message says that "Rows" is
        // needed.
        const QRegularExpressionMatch left = unfilled.match(sql);
        if (left.hasMatch())
            fail(QStringLiteral("the shared statement \"%1\" needs \"%2\".").arg(name, left.captured(1)));
        return sql;
    }

private:
    // Lets a hole's text be written as one text or as a list of lines, which are joined with line
    // breaks.
    static QString lines(const QJsonValue &v)
    {
        if (!v.isArray())
            return v.toString();
        QStringList out;
        for (const QJsonValue &l : v.toArray())
            out << l.toString();
        return out.join(QLatin1Char('\n'));
    }

    // "{Name}" in a source's statement stands for the shared statement Name.
    QString withSharedStatements(const SourceDef &d, const QJsonObject &include) const
    {
        QString sql = d.sql;
        for (auto it = include.begin(); it != include.end(); ++it) {
            const QString place = QLatin1Char('{') + it.key() + QLatin1Char('}');
            // An include the statement does not mention would have no effect, so it is refused.
            if (!sql.contains(place))
                fail(QStringLiteral("the source \"%1\" does not place %2.").arg(d.name, place));
            // Puts the statement in at every mention of its name, while its file is read once per
            // include. Includes do not nest: a "{Other}" inside the shared file is a hole to be
            // filled by this include's texts.
            sql.replace(place, sharedStatement(it.key(), object(it.value(), QStringLiteral("An include"))));
        }
        return sql;
    }

    QString m_name;
    QStringList m_folders;

public:
    // Every shared statement file read, as it was read.
    struct StatementRead {
        // The name as it was asked for, so that the same search can be repeated later; `file` is
        // what that search found.
        QString name;
        QString file;
        QByteArray bytes;
    };
    // Mutable because the reading methods are const yet have to note each file.
    mutable QList<StatementRead> m_statementsRead;
};

// Gives the bare report name: "C:\Reports\NurseLogs.RPT" becomes "NurseLogs". Backslashes are
// changed first so that such a path is split on every platform. One extension at most is cut off,
// in either case of letters.
QString baseName(const QString &asked)
{
    QString name = asked;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    if (name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    else if (name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

// The folder part of the same path, "C:/Reports" in that example. A bare name has none and gives
// an empty text, which findIn() passes over.
QString askedFolder(const QString &asked)
{
    QString path = asked;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace

// Gives code outside the layouts the same statements with the same checks. The file is read again
// on each call, and messages name "<name>.sql" in place of a layout.
QString sharedStatement(const QString &name, const QHash<QString, QString> &holes)
{
    QJsonObject filled;
    for (auto it = holes.begin(); it != holes.end(); ++it)
        filled.insert(it.key(), it.value());
    return Reader(name + QStringLiteral(".sql"), layoutFolders()).sharedStatement(name, filled);
}

// The position in the list, which is also where Report keeps the parameter's value; -1 when there
// is none.
int Section::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Null when there is no such source. The pointer leads into the section's own container, so it
// must not outlive the section or a change to its sources.
const SourceDef *Section::source(const QString &name) const
{
    auto it = sources.constFind(name.toLower());
    return it == sources.constEnd() ? nullptr : &it.value();
}

const Section *Layout::subreport(const QString &name) const
{
    auto it = subreports.constFind(name.trimmed().toLower());
    return it == subreports.constEnd() ? nullptr : &it.value();
}

// "Reports" comes first, so a layout present in both folders is taken from there.
QStringList layoutFolders()
{
    return {programFile(QStringLiteral("Reports")), programFolder()};
}

QString findLayoutFile(const QString &asked)
{
    const QString name = baseName(asked);
    // A path that ends in a slash leaves no name, and the search would otherwise be for a file
    // called just ".json".
    if (name.isEmpty())
        return {};
    // The folder named in the request goes before the usual ones, so a path to a particular copy
    // of a report is honoured when a layout lies there.
    return findFirstIn(QStringList{askedFolder(asked)} + layoutFolders(), name, QStringLiteral(".json"));
}

namespace {

// The layout's own folder comes first, so a statement beside it wins over one of the same name
// elsewhere. parse() and stillAsRead() both use this list; with different ones an unchanged layout
// could look changed.
QStringList statementFolders(const QString &folder)
{
    QStringList folders;
    if (!folder.isEmpty())
        folders << folder;
    return folders + layoutFolders();
}

// `folder` is where the layout lies, empty when it has no file. `statementsRead` may be null when
// the caller does not need to know the files used.
std::shared_ptr<const Layout> parse(const QByteArray &json, const QString &nameForMessages, const QString &folder,
                                    QList<Reader::StatementRead> *statementsRead)
{
    Reader reader(nameForMessages, statementFolders(folder));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        reader.fail(QStringLiteral("%1 at character %2.").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        reader.fail(QStringLiteral("the file must hold one JSON object."));
    const QJsonObject o = doc.object();

    auto layout = std::make_shared<Layout>();
    layout->name = nameForMessages;
    layout->title = reader.string(o, "title");
    const QString orientation = reader.string(o, "orientation", QStringLiteral("portrait")).toLower();
    if (orientation == QLatin1String("landscape"))
        layout->orientation = QPageLayout::Landscape;
    else if (orientation != QLatin1String("portrait"))
        reader.fail(QStringLiteral("unknown orientation \"%1\".").arg(orientation));
    // A Layout is a section itself, so the main report and its subreports go through the same
    // code.
    reader.section(o, *layout);

    const QJsonValue subs = o.value(QLatin1String("subreports"));
    if (!subs.isUndefined()) {
        const QJsonObject map = reader.object(subs, QStringLiteral("\"subreports\""));
        for (auto it = map.begin(); it != map.end(); ++it) {
            Section s;
            // The name keeps its spelling for messages, while the key below is in lower case for
            // the lookup.
            s.name = it.key();
            reader.section(reader.object(it.value(), QStringLiteral("A subreport")), s);
            layout->subreports.insert(s.name.toLower(), s);
        }
    }
    // Only now are all subreports known, so an element may name any of them, wherever it stands in
    // the file.
    reader.checkSubreports(layout->header, *layout);
    reader.checkSubreports(layout->body, *layout);
    reader.checkSubreports(layout->footer, *layout);
    // Subreports go one level deep. This also rules out one that contains itself, directly or
    // through another, and makes a check of the names inside them needless.
    for (const Section &s : std::as_const(layout->subreports)) {
        for (const QVector<Element> *list : {&s.header, &s.body, &s.footer})
            for (const Element &e : *list)
                if (e.kind == Element::Kind::Subreport)
                    reader.fail(QStringLiteral("the subreport \"%1\" holds another subreport.").arg(s.name));
    }
    // Asked of the main report only; a subreport may do without a body.
    if (layout->body.isEmpty())
        reader.fail(QStringLiteral("the report has no \"body\"."));
    if (statementsRead)
        *statementsRead = reader.m_statementsRead;
    return layout;
}

// The layouts read so far, by file: a report shown again (each preview, each
// print) is not parsed again. One is used only while its file and the shared
// statements it includes still hold the bytes it was read from, so an edited
// layout is read afresh.
struct ReadLayout {
    // The whole content is kept rather than a file time, so an edit counts even when the time does
    // not show it.
    QByteArray json;
    QList<Reader::StatementRead> statements;
    std::shared_ptr<const Layout> layout;
};

// The key is the path as findLayoutFile() gives it. Entries stay until the program ends or a newer
// reading replaces them.
QHash<QString, ReadLayout> &readLayouts()
{
    static QHash<QString, ReadLayout> read;
    return read;
}

bool stillAsRead(const ReadLayout &read, const QByteArray &json, const QString &folder)
{
    if (read.json != json)
        return false;
    const QStringList folders = statementFolders(folder);
    for (const Reader::StatementRead &statement : read.statements) {
        // The search is made again instead of opening the noted path: a file of that name newly
        // put in an earlier folder would now be the one used, so the layout counts as changed even
        // if the bytes are equal.
        const QString file = findFirstIn(folders, statement.name, QStringLiteral(".sql"));
        QFile f(file);
        if (file != statement.file || !f.open(QIODevice::ReadOnly) || f.readAll() != statement.bytes)
            return false;
    }
    return true;
}

} // namespace

// Reads the layout afresh each time, neither looking in the store of read layouts nor adding to
// it, and leaves the layout's `file` unset.
std::shared_ptr<const Layout> parseLayout(const QByteArray &json, const QString &nameForMessages, const QString &folder)
{
    return parse(json, nameForMessages, folder, nullptr);
}

std::shared_ptr<const Layout> loadLayout(const QString &asked)
{
    const QString file = findLayoutFile(asked);
    if (file.isEmpty()) {
        throw ReportError(QStringLiteral("The report layout for \"%1\" was not found (looked for %2.json in %3).")
                              .arg(asked, baseName(asked), layoutFolders().join(QStringLiteral(", "))));
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report layout %1 cannot be read: %2").arg(file, f.errorString()));
    // The file is read on every call, even for a known layout, because its bytes decide whether
    // that one may still be used; what is saved is the parsing.
    const QByteArray json = f.readAll();
    const QFileInfo info(file);
    auto known = readLayouts().constFind(file);
    if (known != readLayouts().cend() && stillAsRead(*known, json, info.path()))
        return known->layout;
    ReadLayout read;
    read.json = json;
    // Taking the const away is allowed because parse() creates the object as a plain Layout. The
    // path is set before anyone else holds the layout; afterwards it is shared and must not
    // change.
    auto layout = std::const_pointer_cast<Layout>(parse(json, info.fileName(), info.path(), &read.statements));
    layout->file = file;
    read.layout = layout;
    // Replaces an outdated entry. Reports still holding the former layout keep it alive through
    // their own shared pointer. When parse() throws, this line is not reached and the failed
    // reading is not stored.
    readLayouts().insert(file, std::move(read));
    return layout;
}

} // namespace report
