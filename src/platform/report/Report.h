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

    // Runs the sources (once; invalidated by any change) and lays the report out.
    const RenderedReport &rendered() const;
    void invalidate() { m_rendered.reset(); }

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
};

// A report laid out on the pages of one device (a printer, a PDF writer, the
// preview's printer): 2 cm margins and the page number at the foot of every
// page, as QTextDocument::print() lays out a document without a page size.
// print() copies the document and lays the copy out three times at each
// call; this lays it out once, and a preview keeps it while its printer's
// pages stay the same.
//
// A table longer than a page is laid out a page of rows at a time: Qt lays a
// table out in one piece, each row again with every row added, so one long
// table cost more per page the longer it was. Each run of rows is a table of
// its own that begins a new page with the heading row, as the long table's
// pages begin; it also holds the rows that run onto the next page, so that
// the foot of its page is laid out as the long table's was (the last row
// drawn to the foot, without its lower border). That next page is never
// shown: the run after it starts there. The columns take the layout's
// percentages on every page (a word wider than its column widens the column
// on the pages that hold it). A table with a column without a width is laid
// out whole (its columns are as wide as their texts).
class PagedDocument {
public:
    enum class Build {
        Complete,      // every page now (printing, PDF files)
        Progressive,   // the first page now, the rest with layOutMore()
        Whole,         // each table in one piece, every page now
    };
    // Gives `device` 2 mm page margins when it has none, as print() does.
    // `device` must outlive this.
    PagedDocument(const Report &report, QPagedPaintDevice *device, Build build = Build::Complete);
    ~PagedDocument();

    // Whether `device` has the pages this was laid out on.
    bool fits(const QPagedPaintDevice *device) const;
    // The pages laid out so far; no later layout changes them.
    int pageCount() const { return int(m_pages.size()); }
    bool complete() const { return m_complete; }
    // Lays out the next run (about a page of a table, or the text after
    // it); false when the report is laid out whole.
    bool layOutMore();
    void finish();
    // Paints every page laid out (or the device's page ranges) on `device`.
    void print(QPagedPaintDevice *device) const;
    // Paints page `page` (from 1) with `painter`, its origin at the page's
    // printable area, in the device's pixels; only what lies in `part` of
    // it when given (the part of a page in sight).
    void paintPage(QPainter *painter, int page, const QRectF &part = {}) const;
    // The page (from 1) that shows the document position `position`; 0 when
    // that page is not laid out yet.
    int pageOf(int position) const;
    const QTextDocument &document() const { return *m_document; }

private:
    static QString geometry(const QPagedPaintDevice *device);
    void startDocument();
    void insert(const QString &html);
    qreal endOfContent() const;
    int documentPages() const;
    // Rows that may fit between `top` and the foot of its page, at least.
    int rowsToFill(qreal top) const;
    bool layOutRun(const RenderedBlock &table);
    void numberPages(int lastDocumentPage);
    void layOutWhole();

    RenderedReport m_report;
    QString m_title;
    QPagedPaintDevice *m_device;
    std::unique_ptr<QTextDocument> m_document;
    QString m_geometry;
    QRectF m_body;
    QPointF m_pageNumberAt;
    qreal m_bottomMargin = 0;
    qreal m_leastRowHeight = 1;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;

    QVector<int> m_pages;   // page - 1 -> the document's page (from 1) that shows it
    // Document page (from 1) -> where its run's last whole row ends: the
    // row the page would begin at its foot is shown whole on the next page.
    QHash<int, qreal> m_pageFoot;
    int m_nextDocumentPage = 1;
    int m_block = 0;        // the next block to lay out
    int m_row = 0;          // its next row, when it is a table laid out in runs
    int m_pageRows = 0;     // the rows the last page of that table held
    bool m_complete = false;
};

// Value formats of columns, totals and templates ("{Amount:amount}"):
// "" (as stored), "date" (MM/dd/yyyy), "datetime" (MM/dd/yyyy hh:mm:ss AP),
// "time" (hh:mm AP), "amount" (###,###,##0.00), "fixed2" (#0.00),
// "integer", "upper", "trim". Throws ReportError for another name.
QString formatValue(const QVariant &value, const QString &format);

// Plain text and PDF without a window, for tests and tools.
namespace ReportEngine {
QString renderText(const QString &layoutName, const QVariantList &params, db::Connection *connection,
                   const QMap<QString, QString> &texts = {});
void renderPdf(const QString &layoutName, const QVariantList &params, db::Connection *connection,
               const QString &pdfPath, const QMap<QString, QString> &texts = {});
} // namespace ReportEngine

// Prints without a dialog on the workstation's default printer, or into the
// PDF file set with setDirectPrintFile() (tests, workstations without a
// printer that keep their prints as files). Throws ReportError when there is
// nowhere to print.
void printDirect(const Report &report);
void setDirectPrintFile(const QString &pdfPath);
QString directPrintFile();

} // namespace report
