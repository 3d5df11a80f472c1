/*
 * Paints a report's pages on a recording device and works the recorded texts back into lines,
 * table rows and page endings that tests can judge. printedTexts collects the texts with their
 * positions, printedLines groups them by baseline, and firstLinesOfRows finds where rows begin
 * from the distance between lines. rowsThatWouldHaveFitted and documentEnding use those lines to
 * tell whether a page ended earlier than it had to. Positions are in dots of the device, so the
 * same device must be passed at each stage.
 */
#include "support/PrintedPages.h"

#include "platform/report/PagedDocument.h"

#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QTextItem>

#include <algorithm>
#include <climits>
#include <cmath>

namespace testsupport {

LetterPages::LetterPages()
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setResolution(300);
}

void TextRecorder::drawTextItem(const QPointF &at, const QTextItem &item)
{
    texts << item.text();
    places << at;
}

// Empties both lists, so takePlaces() has to come first when the positions are wanted too.
QStringList RecordingDevice::take()
{
    QStringList texts = m_engine.texts;
    m_engine.texts.clear();
    m_engine.places.clear();
    return texts;
}

QList<QPointF> RecordingDevice::takePlaces()
{
    QList<QPointF> places = m_engine.places;
    m_engine.places.clear();
    return places;
}

// Answers with the measures of m_like, so that fonts and layout scale as on that device; m_like is
// held by reference and must outlive this one.
int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_like.width();
    case PdmHeight: return m_like.height();
    case PdmDpiX: case PdmPhysicalDpiX: return m_like.logicalDpiX();
    case PdmDpiY: case PdmPhysicalDpiY: return m_like.logicalDpiY();
    case PdmWidthMM: return m_like.widthMM();
    case PdmHeightMM: return m_like.heightMM();
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

QList<PrintedText> printedTexts(const report::PagedDocument &pages, const QPagedPaintDevice &device)
{
    QList<PrintedText> printed;
    RecordingDevice recorder(device);
    for (int page = 1; page <= pages.pageCount(); ++page) {
        QPainter painter(&recorder);
        pages.paintPage(&painter, page);
        painter.end();
        const QList<QPointF> places = recorder.takePlaces();
        const QStringList texts = recorder.take();
        for (int i = 0; i < texts.size(); ++i)
            printed << PrintedText{page, places.value(i), texts[i]};
    }
    return printed;
}

QList<PrintedLine> printedLines(const report::PagedDocument &pages, const QPagedPaintDevice &device)
{
    const QList<PrintedText> painted = printedTexts(pages, device);
    // The page number is painted last on its page.
    QList<PrintedText> texts;
    // A text is kept only when another follows it on its page, so a page with a single text gives
    // none.
    for (qsizetype i = 0; i + 1 < painted.size(); ++i)
        if (painted[i + 1].page == painted[i].page)
            texts << painted[i];
    std::stable_sort(texts.begin(), texts.end(), [](const PrintedText &a, const PrintedText &b) {
        if (a.page != b.page)
            return a.page < b.page;
        // Baselines less than half a dot apart count as one line, so that rounding does not split
        // it.
        if (qAbs(a.at.y() - b.at.y()) >= 0.5)
            return a.at.y() < b.at.y();
        return a.at.x() < b.at.x();
    });
    QList<PrintedLine> lines;
    for (const PrintedText &t : texts) {
        if (lines.isEmpty() || lines.last().page != t.page || qAbs(lines.last().baseline - t.at.y()) >= 0.5)
            lines << PrintedLine{t.page, t.at.y(), {}, {}};
        lines.last().texts << t.text;
        lines.last().lefts << t.at.x();
    }
    return lines;
}

namespace {

QFont reportFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.5);
    return font;
}

// A table row's padding above and below its texts, in screen pixels.
constexpr qreal RowPadding = 3;

} // namespace

QList<PrintedLine> firstLinesOfRows(const QList<PrintedLine> &lines, const QPagedPaintDevice &device)
{
    // Lines within a row lie about one font height apart, while a new row adds two paddings and a
    // border; one height and one padding falls between the two. At 300 dots an inch that padding
    // is 3 * 300 / 96 = 9.375 dots.
    const qreal apart = QFontMetricsF(reportFont(), &device).height() + RowPadding * device.logicalDpiY() / 96.0;
    QList<PrintedLine> first;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i == 0 || lines[i].page != lines[i - 1].page || lines[i].baseline - lines[i - 1].baseline > apart)
            first << lines[i];
    return first;
}

int rowsThatWouldHaveFitted(const PrintedLine &last, const QList<PrintedLine> &next, const QPagedPaintDevice &device,
                            qreal foot)
{
    // The padding and borders in screen pixels scaled to the device.
    const QFontMetricsF metrics(reportFont(), &device);
    const qreal pixel = device.logicalDpiY() / 96.0;
    const qreal padding = RowPadding * pixel;
    const qreal border = qMax<qreal>(1, std::round(pixel));
    const QList<PrintedLine> rows = firstLinesOfRows(next, device);
    qreal bottom = last.baseline + metrics.descent() + padding;
    int fitted = 0;
    // `line` enters each round at the row's first line and is moved to its last, which gives the
    // height of a row of several lines. Rows are stacked down from `bottom` until one does not
    // fit; with no rows the count is 0.
    for (qsizetype line = 0; fitted < rows.size(); ++fitted) {
        // A row from its border above to the padding below its last line.
        const qreal top = rows[fitted].baseline - metrics.ascent() - padding - border;
        // The last row has no next row to stop at and takes all the lines left. Only baselines are
        // compared, so `next` must come from a single page.
        while (line + 1 < next.size() && (fitted + 1 == rows.size() || next[line + 1].baseline < rows[fitted + 1].baseline))
            ++line;
        const qreal height = next[line].baseline + metrics.descent() + padding - top;
        // The table's closing border must fit as well, round(3.125) = 3 dots at 300 an inch; half
        // a dot is allowed for rounding.
        if (bottom + height + border > foot + 0.5)
            break;
        bottom += height;
        ++line;
    }
    return fitted;
}

DocumentEnding documentEnding(const QList<PrintedLine> &lines, const std::function<bool(const PrintedLine &)> &closing,
                              const QString &heading, const QPagedPaintDevice &device, qreal foot)
{
    DocumentEnding ending;
    QMap<int, bool> onlyClosing;   // page -> nothing but closing lines so far
    for (const PrintedLine &line : lines) {
        const bool isClosing = closing(line);
        if (isClosing)
            ending.closingPages << line.page;
        // A page starts as true, and one other line makes it false for good.
        onlyClosing[line.page] = onlyClosing.value(line.page, true) && isClosing;
    }
    ending.closingOnly = std::any_of(onlyClosing.cbegin(), onlyClosing.cend(), [](bool only) { return only; });
    if (ending.closingPages.isEmpty())
        return ending;
    const int page = ending.closingPages.first();
    // Stays null when the closing lines begin on page 1, and keptWithThem is then false.
    const PrintedLine *before = nullptr;   // the last line of the page before
    for (const PrintedLine &line : lines) {
        if (line.page == page - 1)
            before = &line;
        if (line.page == page && !closing(line))
            ending.beside << line;
    }
    // The rows below the heading row, whose lines may be more than one.
    const QList<PrintedLine> rows = firstLinesOfRows(ending.beside, device);
    if (before && rows.size() > 1 && rows.first().texts.value(0) == heading) {
        qsizetype below = 0;
        // Skips all lines of the heading row. The exact comparison is sure to match, because
        // rows[1] is a copy of a line in `beside`.
        while (ending.beside[below].baseline != rows[1].baseline)
            ++below;
        ending.keptWithThem = rowsThatWouldHaveFitted(*before, ending.beside.mid(below), device, foot) == rows.size() - 1;
    }
    return ending;
}

} // namespace testsupport
