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

} // namespace testsupport
