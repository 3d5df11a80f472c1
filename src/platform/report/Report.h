#pragma once

// A report: a layout, the values given to its parameter fields and
// report-level texts, filled from the database when it is first rendered.
// The same rendering feeds the preview, the printer, PDF files and the plain
// text tests read.

#include "ReportLayout.h"

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <exception>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

namespace db { class Connection; }

namespace report {

// What a report looks like once filled, before it becomes a document.
struct RenderedRow {
    enum class Kind { Detail, Group, Subtotal, Total, Empty };
    Kind kind = Kind::Detail;
    QStringList cells;   // a Group or Empty row has one text spanning the table
    int groupIndex = -1; // Group rows: index into RenderedReport::groups
};

struct RenderedBlock {
    enum class Kind { Text, Fields, Table };
    Kind kind = Kind::Text;
    bool inSubreport = false;
    // Text
    QString text;
    QString style;
    Qt::Alignment align = Qt::AlignLeft;
    // Fields
    QVector<QPair<QString, QString>> fields;
    int fieldColumns = 2;
    // Table
    QStringList headers;
    QVector<Qt::Alignment> aligns;
    QVector<int> widths;
    QVector<RenderedRow> rows;
    // A table whose groups are read one at a time (a group with a source of
    // its own) while later groups are still to be read: Report::renderMore().
    bool open = false;
    // Of the main report's footer: the document's closing lines (its total,
    // "Prepared by", the print stamp), which end on the page of its last rows.
    bool closing = false;
};

struct RenderedReport {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<RenderedBlock> blocks;
    QStringList groups;   // the group headings in order, for the group tree
};

class Report {
public:
    explicit Report(std::shared_ptr<const Layout> layout);
    ~Report();

    // Finds and reads the layout for a report the windows ask for (a path
    // ending in "NurseLogs.RPT", or the bare name). Throws ReportError.
    static std::shared_ptr<Report> open(const QString &asked);

    const Layout &layout() const { return *m_layout; }
    QString title() const { return m_layout->title; }

    // The connection the sources run on (not owned). A report whose layout
    // has no source needs none.
    void setConnection(db::Connection *connection) { m_connection = connection; invalidate(); }
    db::Connection *connection() const { return m_connection; }

    // Report-level texts, read by templates as {Name}: "HospitalName" and
    // "HospitalAddress" are set for every main report.
    void setText(const QString &name, const QString &value);
    QString text(const QString &name) const { return m_texts.value(name.toLower()); }
    bool hasText(const QString &name) const { return m_texts.contains(name.toLower()); }

    // The layout's parameter fields in their order.
    QStringList parameterNames() const;
    // Value i goes to parameter field i + 1 (the i-th in the layout's list,
    // counting from 0). Extra values are ignored; fields beyond the list keep
    // no value. A value a field cannot take (a date field given "abc")
    // throws ReportError.
    void setParameterValues(const QVariantList &values);
    // The value a field holds, converted to its type; invalid when unset.
    QVariant parameterValue(const QString &name) const;
    bool isParameterSet(const QString &name) const;

    // The same for a named subreport. Throws ReportError when there is none.
    void setSubreportParameterValues(const QString &subreport, const QVariantList &values);
    QVariant subreportParameterValue(const QString &subreport, const QString &name) const;

    // Runs the sources (once; invalidated by any change) and lays the report
    // out, every row of it. Throws ReportError or db::DbError.
    const RenderedReport &rendered() const;
    // The same, except that a table whose groups have a source of their own
    // holds its first group only (its block is `open`): a preview shows its
    // first page without reading the whole period. The group headings are
    // all there. Throws as rendered() does.
    const RenderedReport &renderedSoFar() const;
    // Reads the next group of the first open table and adds its rows; false
    // when every row is there. A group that cannot be read closes the open
    // tables with a row that says so, and its message stays in renderError()
    // (rendered() then throws it): never half a report that looks whole.
    bool renderMore() const;
    QString renderError() const { return m_renderError; }
    void invalidate();

    QString toText() const;
    QString toHtml() const;
    std::unique_ptr<QTextDocument> toDocument() const;

    // Prints on `printer` (its orientation set from the layout).
    void print(QPrinter *printer) const;
    // Writes a PDF file with the same content. Throws ReportError.
    void writePdf(const QString &path) const;

private:
    struct Values {
        QVector<QVariant> values;   // by parameter index; invalid = unset
    };
    static Values convert(const Section &section, const QVariantList &given, const QString &reportName);

    std::shared_ptr<const Layout> m_layout;
    db::Connection *m_connection = nullptr;
    QMap<QString, QString> m_texts;             // lower-case name -> text
    Values m_main;
    QMap<QString, Values> m_subreports;        // lower-case name
    mutable std::optional<RenderedReport> m_rendered;
    struct Pending;   // the reading of the groups still to come
    mutable std::unique_ptr<Pending> m_pending;
    mutable QString m_renderError;
    mutable std::exception_ptr m_renderFailure;
};

// Value formats of columns, totals and templates ("{Amount:amount}"):
// "" (as stored), "date" (MM/dd/yyyy), "datetime" (MM/dd/yyyy hh:mm:ss AP),
// "time" (hh:mm AP), "amount" (###,###,##0.00), "fixed2" (#0.00),
// "integer", "upper", "trim". Throws ReportError for another name.
QString formatValue(const QVariant &value, const QString &format);

// Plain text and PDF without a window, for tests and tools.
namespace ReportEngine {
void renderPdf(const QString &layoutName, const QVariantList &params, db::Connection *connection,
               const QString &pdfPath, const QMap<QString, QString> &texts = {});
} // namespace ReportEngine

// Prints without a dialog on the workstation's default printer, or into the
// PDF file set with setDirectPrintFile() (tests, workstations without a
// printer that keep their prints as files). Throws ReportError when there is
// nowhere to print.
void printDirect(const Report &report);
void setDirectPrintFile(const QString &pdfPath);

} // namespace report
