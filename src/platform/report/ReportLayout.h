#pragma once

// The report layouts: JSON files of our own format in the Reports folder,
// named after the report the windows ask for ("NurseLogs.RPT" is
// Reports/NurseLogs.json). docs/reports.md describes the format.

#include "platform/db/NamedParameters.h"

#include <QHash>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <stdexcept>

namespace report {

// A layout that cannot be found, read or understood, a value a parameter
// refuses, or an output that cannot be written. Its message says which
// report and what went wrong; handlers show it with the common error message.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

enum class ParameterType { Text, Number, Date, Boolean };

struct ParameterDef {
    QString name;
    ParameterType type = ParameterType::Text;
    // Dates only: bound as the last second of the day, for inclusive "to" dates.
    bool endOfDay = false;
};

struct SourceDef {
    QString name;
    QString sql;   // T-SQL with @Parameter names
    db::PositionalStatement positional;   // `sql` as the connection binds it, rewritten once
};

// A condition on a parameter value; an element whose condition fails is left out.
struct Condition {
    enum class Op { Always, Equals, NotEquals, Empty, NotEmpty };
    Op op = Op::Always;
    QString parameter;
    QStringList values;   // Equals / NotEquals: any of these (compared without case)
};

struct ColumnDef {
    QString caption;
    QString field;      // a column of the source, or
    QString text;       // a template ("{LastName}, {FirstName}")
    QString format;     // see formatValue()
    Qt::Alignment align = Qt::AlignLeft;
    int width = 0;      // percent of the table width; 0 shares what is left
};

struct TotalDef {
    QString field;      // the source column added up (sum) or counted (count)
    QString function;   // "sum" or "count"
    QString format;
    int column = -1;    // the table column it stands under (resolved on load)
};

struct GroupDef {
    QStringList by;     // source columns; a new group starts where any of them changes
    QString header;     // template over the group's first row
    bool totals = false;   // a totals row after each group
    // A source of its own: one group per row of it, in its order, each
    // group's rows read by the table's source with that row's fields as
    // @-parameters. The table's only group; "by" is not used.
    QString source;
};

struct TableDef {
    QString source;
    QVector<ColumnDef> columns;
    QVector<GroupDef> groups;
    QVector<TotalDef> totals;
    QString totalLabel = QStringLiteral("Total");
    QString emptyText;  // shown when the source has no rows
};

struct FieldDef {
    QString label;
    QString text;       // template
    bool optional = false;   // left out, label and all, when its values are all empty
};

struct Element {
    enum class Kind { Text, Fields, Table, Subreport };
    Kind kind = Kind::Text;
    Condition when;
    // Text
    QString text;
    QString style = QStringLiteral("normal");   // title, subtitle, heading, normal, bold, small
    Qt::Alignment align = Qt::AlignLeft;
    // Text: left out, label and all, when the values in it are all empty
    bool optional = false;
    // Fields ("label: value" pairs laid out in `fieldColumns` columns)
    QVector<FieldDef> fields;
    int fieldColumns = 2;
    // Table
    TableDef table;
    // Subreport
    QString subreport;
    // Text and Fields: the source whose first row unqualified names read.
    QString source;
};

// The part shared by a main report and its subreports.
struct Section {
    QString name;
    QVector<ParameterDef> parameters;   // in the layout's order: value i fills parameter i + 1
    QMap<QString, SourceDef> sources;   // by lower-case name
    QVector<Element> header;
    QVector<Element> body;
    QVector<Element> footer;

    int parameterIndex(const QString &name) const;   // -1 when none
    const SourceDef *source(const QString &name) const;
};

struct Layout : Section {
    QString file;       // the JSON file it was read from
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMap<QString, Section> subreports;   // by lower-case name

    const Section *subreport(const QString &name) const;
};

// Where the layout for a report the windows ask for lies: the last part of
// `asked` (either slash), without an ".rpt" extension, looked up without
// regard to case as "<name>.json" in the asked folder, then in the program
// folder's Reports folder and in the program folder itself. Empty when none.
QString findLayoutFile(const QString &asked);
// The folders searched after the asked one.
QStringList layoutFolders();

// The statement several layouts share, "<name>.sql" in the layout folders,
// as a layout's include places it: comment lines dropped, each "{hole}"
// filled. For a window that must read what a document reads. Throws
// ReportError when the file is missing or a hole is left unfilled.
QString sharedStatement(const QString &name, const QHash<QString, QString> &holes);

// Reads and checks a layout (throws ReportError with a clear message).
std::shared_ptr<const Layout> loadLayout(const QString &asked);
// `folder` (else the layout folders) holds the shared statements a source
// includes.
std::shared_ptr<const Layout> parseLayout(const QByteArray &json, const QString &nameForMessages,
                                          const QString &folder = {});

} // namespace report
