#include "PagedDocument.h"

#include "ReportHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>

// The screen resolution QTextDocument lays documents out for (QtGui's own).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace report {

PagedDocument::PagedDocument(const Report &report, QPagedPaintDevice *device, Build build)
    : m_report(report.rendered()), m_title(report.title()), m_device(device)
{
    QMarginsF margins = device->pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        device->setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    m_geometry = geometry(device);

    // 2 cm margins in screen units (the layout scales them to the device).
    const qreal screenDpiX = qt_defaultDpiX();
    const qreal screenDpiY = qt_defaultDpiY();
    m_horizontalMargin = int(2 / 2.54 * screenDpiX);
    m_verticalMargin = int(2 / 2.54 * screenDpiY);
    m_body = QRectF(0, 0, device->width(), device->height());
    const qreal toDeviceY = device->logicalDpiY() / screenDpiY;
    m_bottomMargin = m_verticalMargin * toDeviceY;
    startDocument();
    m_pageNumberAt = QPointF(m_body.width() - m_horizontalMargin * (device->logicalDpiX() / screenDpiX),
                             m_body.height() - m_bottomMargin + QFontMetrics(m_document->defaultFont(), device).ascent()
                                 + 5 * int(device->logicalDpiY()) / 72.0);
    const QFontMetricsF metrics(m_document->defaultFont(), device);
    // A table row is at least a line of text within its padding (3 above,
    // 3 below) and its border; somewhat less, to be sure to reach the foot.
    m_leastRowHeight = qMax<qreal>(1, 0.9 * (metrics.ascent() + metrics.descent()) + 6 * toDeviceY);

    switch (build) {
    case Build::Whole:
        layOutWhole();
        break;
    case Build::Complete:
        finish();
        break;
    case Build::Progressive:
        while (pageCount() == 0 && layOutMore()) {
        }
        break;
    }
}

PagedDocument::~PagedDocument() = default;

void PagedDocument::startDocument()
{
    m_document = html::blankDocument(m_title);
    // Nothing is ever undone in a report: no copy of what goes in is kept.
    m_document->setUndoRedoEnabled(false);
    m_document->documentLayout()->setPaintDevice(m_device);
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setLeftMargin(m_horizontalMargin);
    frame.setRightMargin(m_horizontalMargin);
    frame.setTopMargin(m_verticalMargin);
    frame.setBottomMargin(m_verticalMargin);
    m_document->rootFrame()->setFrameFormat(frame);
    // The report goes into a document already on its pages, so that it is
    // laid out once. Set as the content of a document, or given its pages
    // after, it is laid out in steps, and each step lays out again the
    // table it stopped after: twice the work.
    m_document->setPageSize(m_body.size());
}

void PagedDocument::insert(const QString &body)
{
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertFragment(QTextDocumentFragment::fromHtml(html::wholeDocument(body)));
}

qreal PagedDocument::endOfContent() const
{
    return m_document->documentLayout()->blockBoundingRect(m_document->lastBlock()).bottom();
}

int PagedDocument::documentPages() const
{
    return m_document->pageCount();
}

int PagedDocument::rowsToFill(qreal top) const
{
    const qreal pageHeight = m_body.height();
    const qreal foot = (std::floor(top / pageHeight) + 1) * pageHeight - m_bottomMargin;
    return int(std::ceil(qMax<qreal>(0, foot - top) / m_leastRowHeight)) + 2;
}

void PagedDocument::numberPages(int lastDocumentPage)
{
    for (; m_nextDocumentPage <= lastDocumentPage; ++m_nextDocumentPage)
        m_pages << m_nextDocumentPage;
}

void PagedDocument::layOutWhole()
{
    startDocument();
    m_pages.clear();
    m_pageFoot.clear();
    m_nextDocumentPage = 1;
    QString pending;
    for (const RenderedBlock &b : std::as_const(m_report.blocks))
        pending += html::blockHtml(b);
    insert(pending);
    numberPages(documentPages());
    m_block = int(m_report.blocks.size());
    m_complete = true;
}

namespace {

// A table laid out in runs: longer than `rows` and every column with a width
// of its own (a column sharing what is left is as wide as its texts).
bool laidOutInRuns(const RenderedBlock &b, int rows)
{
    if (b.kind != RenderedBlock::Kind::Table || b.rows.size() <= rows)
        return false;
    return std::all_of(b.widths.begin(), b.widths.end(), [](int width) { return width > 0; });
}

} // namespace

bool PagedDocument::layOutMore()
{
    if (m_complete)
        return false;
    const QVector<RenderedBlock> &blocks = m_report.blocks;
    const int fullPage = rowsToFill(0);
    QString pending;
    for (; m_block < blocks.size(); ++m_block) {
        const RenderedBlock &b = blocks[m_block];
        if (!laidOutInRuns(b, fullPage)) {
            pending += html::blockHtml(b);
            continue;
        }
        // What comes before the table first, to know the room left on its page.
        if (!pending.isEmpty()) {
            insert(pending);
            pending.clear();
        }
        if (!layOutRun(b))
            return true;   // laid out whole instead
        if (m_row == 0)
            ++m_block;
        return !m_complete;
    }
    if (!pending.isEmpty())
        insert(pending);
    numberPages(documentPages());
    m_complete = true;
    return false;
}

bool PagedDocument::layOutRun(const RenderedBlock &b)
{
    const bool first = m_row == 0;
    const int total = int(b.rows.size());
    const qreal pageHeight = m_body.height();
    // Enough rows to run onto the next page: the room left on this page, or
    // when that is hardly a row (the rows may start on the next page) a page more.
    int enough = rowsToFill(0);
    if (first) {
        m_pageRows = 0;
        enough = rowsToFill(endOfContent());
        if (enough < 5)
            enough += rowsToFill(0);
    }
    // A page of rows as short as they can be is far more than most pages
    // hold: a quarter more than the last page held, and when the rows turn
    // out shorter, the run is laid out again with enough.
    int rows = m_pageRows > 0 ? qMin(enough, m_pageRows + m_pageRows / 4 + 3) : enough;
    for (;;) {
        rows = qMin(total - m_row, rows);
        const int start = m_document->characterCount() - 1;
        insert(html::tableStart(b, !first) + html::tableRows(b, m_row, m_row + rows) + html::tableEnd());
        const QList<QTextFrame *> frames = m_document->rootFrame()->childFrames();
        auto *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.last());
        if (!table || table->rows() != rows + 1) {
            layOutWhole();
            return false;
        }
        if (m_row + rows == total) {
            // The last run: it ends where the long table ended; the page it ends on may take more.
            m_row = 0;
            numberPages(documentPages() - 1);
            return true;
        }
        // The first row (from 1, after the heading) that does not end on the
        // page row 1 starts on. The long table begins it at the page's foot and
        // goes on with it on the next page; the next run shows it whole there.
        QAbstractTextDocumentLayout *layout = m_document->documentLayout();
        const int page = int(layout->blockBoundingRect(table->cellAt(1, 0).firstCursorPosition().block()).top() / pageHeight);
        auto endsAfterPage = [&](int row) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(row, c);
                if (cell.column() != c)
                    continue;
                const qreal bottom = layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
                if (int(bottom / pageHeight) > page)
                    return true;
            }
            return false;
        };
        int low = 1, high = rows + 1;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (endsAfterPage(mid))
                high = mid;
            else
                low = mid + 1;
        }
        if (low > rows && rows < enough) {
            // The rows were shorter than the last page's: again, with enough.
            QTextCursor run(m_document.get());
            run.setPosition(start);
            run.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            run.removeSelectedText();
            rows = enough;
            continue;
        }
        if (low > rows || low == 1) {
            // Every row fit on one page (fewer rows than a page holds), or the
            // first is taller than the room left: the table is laid out whole.
            layOutWhole();
            return false;
        }
        // Rows 1 .. low - 1 are this page's; the next run starts on a new page
        // with row `low`, after the page the rest of this run runs onto. The
        // page stops where row `low`'s text would begin, below the line that
        // closes row low - 1, so that row `low` is not shown twice (its first
        // lines here, all of it on the next page).
        qreal nextRowText = pageHeight * (page + 1);
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(low, c);
            if (cell.isValid())
                nextRowText = qMin(nextRowText, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        }
        m_pageFoot.insert(page + 1, nextRowText - table->format().cellPadding());
        numberPages(page + 1);
        m_nextDocumentPage = documentPages() + 1;
        m_row += low - 1;
        m_pageRows = low - 1;
        return true;
    }
}

void PagedDocument::finish()
{
    while (layOutMore()) {
    }
}

QString PagedDocument::geometry(const QPagedPaintDevice *device)
{
    const QPageLayout page = device->pageLayout();
    const QMarginsF m = page.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1 %2 %3x%4 %5 %6 %7 %8 %9 %10")
        .arg(device->logicalDpiX())
        .arg(device->logicalDpiY())
        .arg(device->width())
        .arg(device->height())
        .arg(page.pageSize().id())
        .arg(int(page.orientation()))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

bool PagedDocument::fits(const QPagedPaintDevice *device) const
{
    return geometry(device) == m_geometry;
}

int PagedDocument::pageOf(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || m_body.height() <= 0)
        return m_pages.isEmpty() ? 0 : 1;
    const qreal top = m_document->documentLayout()->blockBoundingRect(block).top();
    const int documentPage = int(top / m_body.height()) + 1;
    // A page never shown holds the rows that open the page after it.
    const auto shown = std::lower_bound(m_pages.begin(), m_pages.end(), documentPage);
    if (shown == m_pages.end())
        return m_complete && !m_pages.isEmpty() ? int(m_pages.size()) : 0;
    return int(shown - m_pages.begin()) + 1;
}

void PagedDocument::print(QPagedPaintDevice *device) const
{
    QPainter painter(device);
    if (!painter.isActive())
        return;
    const QPageRanges ranges = device->pageRanges();
    int first = ranges.firstPage();
    int last = ranges.lastPage();
    if (first == 0 && last == 0) {
        first = 1;
        last = pageCount();
    }
    first = qMax(1, first);
    last = qMin(pageCount(), last);
    if (last < first)
        return;
    for (int page = first;; ++page) {
        if (ranges.isEmpty() || ranges.contains(page))
            paintPage(&painter, page);
        if (page == last || !device->newPage())
            break;
    }
}

void PagedDocument::paintPage(QPainter *painter, int page, const QRectF &part) const
{
    if (page < 1 || page > pageCount())
        return;
    const int shown = m_pages[page - 1];
    painter->save();
    painter->translate(m_body.left(), m_body.top() - (shown - 1) * m_body.height());
    QRectF view(0, (shown - 1) * m_body.height(), m_body.width(), m_body.height());
    if (const auto foot = m_pageFoot.constFind(shown); foot != m_pageFoot.cend())
        view.setBottom(qMin(view.bottom(), *foot));
    QAbstractTextDocumentLayout::PaintContext context;
    painter->setClipRect(view, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The layout draws only the rows within the clip.
    context.clip = part.isValid() ? view & part.translated(0, view.top()) : view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(painter, context);
    painter->setClipping(false);
    painter->setFont(QFont(m_document->defaultFont()));
    const QString number = QString::number(page);
    painter->drawText(qRound(m_pageNumberAt.x() - painter->fontMetrics().horizontalAdvance(number)),
                      qRound(m_pageNumberAt.y() + view.top()), number);
    painter->restore();
}

} // namespace report
