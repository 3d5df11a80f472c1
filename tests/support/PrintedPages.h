#pragma once

// What a report's pages print, line by line, as a printer would get them:
// the texts the pages paint on a device that records them instead of
// drawing.

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace report {
class PagedDocument;
}

namespace testsupport {

// Letter pages at 300 dots an inch, written nowhere that stays.
struct LetterPages {
    QTemporaryDir dir;
    QPdfWriter device{dir.filePath(QStringLiteral("unused.pdf"))};
    LetterPages();
};

// The texts a page paints, line by line.
class TextRecorder : public QPaintEngine {
public:
    QStringList texts;
    QList<QPointF> places;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override;
    Type type() const override { return QPaintEngine::User; }
};

// A device of the size and resolution of `like` that records what is painted on it.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QPagedPaintDevice &like) : m_like(like) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList take();
    QList<QPointF> takePlaces();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    const QPagedPaintDevice &m_like;
    mutable TextRecorder m_engine;
};

// A text the pages print: its page, where its line's baseline begins, its words.
struct PrintedText {
    int page = 0;
    QPointF at;
    QString text;
};

// What every page of `pages` prints, in the order it is painted.
QList<PrintedText> printedTexts(const report::PagedDocument &pages, const QPagedPaintDevice &device);

// A line the pages print: the texts of one baseline of a page, left to right,
// and where each begins.
struct PrintedLine {
    int page = 0;
    qreal baseline = 0;
    QStringList texts;
    QList<qreal> lefts;
};

// The lines every page of `pages` prints, page by page from the top, the
// page number at the foot left out.
QList<PrintedLine> printedLines(const report::PagedDocument &pages, const QPagedPaintDevice &device);

// Of `lines`, those that begin a table row: the lines of one row follow
// each other a line apart, a row's padding and border part it from the next.
QList<PrintedLine> firstLinesOfRows(const QList<PrintedLine> &lines, const QPagedPaintDevice &device);

// How many of the table rows that begin a page (`next`: their lines, below
// the table's heading row) would have fitted below `last`, the last line of
// the page before, whose foot is `foot`: each row from the border above it
// to the padding below its last line, and the border that closes the table.
int rowsThatWouldHaveFitted(const PrintedLine &last, const QList<PrintedLine> &next, const QPagedPaintDevice &device,
                            qreal foot);

// Where a document's closing lines (those `closing` picks: its total,
// "Prepared by", the print stamp) stand on its pages, and what stands with them.
struct DocumentEnding {
    QList<int> closingPages;           // the page of each closing line
    QList<PrintedLine> beside;         // the other lines of the page of the first of them
    bool closingOnly = false;          // some page holds nothing but closing lines
    // The rows of that page below its repeated heading row (its first line
    // begins with `heading`) would all have fitted on the page before: it
    // ended early only to keep them with the closing lines.
    bool keptWithThem = false;
};
DocumentEnding documentEnding(const QList<PrintedLine> &lines, const std::function<bool(const PrintedLine &)> &closing,
                              const QString &heading, const QPagedPaintDevice &device, qreal foot);

} // namespace testsupport
