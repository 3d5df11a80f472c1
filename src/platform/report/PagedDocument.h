#pragma once

#include "Report.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace report {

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
    void insert(const QString &body);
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

} // namespace report
