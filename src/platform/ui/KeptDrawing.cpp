#include "platform/ui/KeptDrawing.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>

#include <vector>

namespace ui {

namespace {

// A frame's small drawing taken apart: its corners and the colour of each
// line of its four edges (transparent where a line draws nothing).
struct FramePattern {
    bool usable = false;
    int band = 0;
    QImage sample;
    std::vector<QColor> top, bottom, left, right;
};

// Reads the colour of one edge line, which must be the same opaque (or
// fully transparent) pixel all along it.
bool edgeColour(const QImage &sample, QPoint from, QPoint step, int length, QColor &colour)
{
    const QRgb first = sample.pixel(from);
    for (int i = 1; i < length; ++i)
        if (sample.pixel(from + step * i) != first)
            return false;
    if (qAlpha(first) != 0 && qAlpha(first) != 255)
        return false;
    colour = QColor::fromRgba(first);
    return true;
}

FramePattern takeApart(QImage sample, int band)
{
    FramePattern pattern;
    pattern.band = band;
    const int size = sample.width();
    const int middle = size - 2 * band;
    for (int y = band; y < size - band; ++y)
        for (int x = band; x < size - band; ++x)
            if (qAlpha(sample.pixel(x, y)) != 0)
                return pattern;   // not an outline: something inside it
    for (int line = 0; line < band; ++line) {
        QColor top, bottom, left, right;
        if (!edgeColour(sample, {band, line}, {1, 0}, middle, top)
            || !edgeColour(sample, {band, size - 1 - line}, {1, 0}, middle, bottom)
            || !edgeColour(sample, {line, band}, {0, 1}, middle, left)
            || !edgeColour(sample, {size - 1 - line, band}, {0, 1}, middle, right))
            return pattern;
        pattern.top.push_back(top);
        pattern.bottom.push_back(bottom);
        pattern.left.push_back(left);
        pattern.right.push_back(right);
    }
    pattern.sample = std::move(sample);
    pattern.usable = true;
    return pattern;
}

const FramePattern &framePattern(const QString &key, int band,
                                 const std::function<void(QPainter &, const QRect &)> &draw)
{
    static QHash<QString, FramePattern> patterns;
    auto found = patterns.constFind(key);
    if (found != patterns.cend())
        return *found;
    if (patterns.size() > 256)
        patterns.clear();   // palettes and states come and go; a handful are in use
    const int size = 2 * band + 3;
    QImage sample(size, size, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter onImage(&sample);
        draw(onImage, sample.rect());
    }
    return *patterns.insert(key, takeApart(std::move(sample), band));
}

} // namespace

bool canDrawKept(const QPainter &painter)
{
    return painter.device() && painter.transform().type() <= QTransform::TxTranslate;
}

void drawKept(QPainter &painter, const QString &key, const QRect &rect, const QColor &ground,
              const std::function<void(QPainter &onPixmap, const QRect &atOrigin)> &draw,
              const std::function<bool()> &usable)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Written out only for a scaled screen: a key is made at every paint.
    const QString fullKey = ratio == 1.0 ? key + QLatin1String("@1") : key + QStringLiteral("@%1").arg(ratio);
    QPixmap drawn;
    if (!QPixmapCache::find(fullKey, &drawn)) {
        drawn = QPixmap((QSizeF(rect.size()) * ratio).toSize());
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(ground);
        QPainter onPixmap(&drawn);
        draw(onPixmap, QRect(QPoint(0, 0), rect.size()));
        onPixmap.end();
        if (usable && !usable())
            return;
        QPixmapCache::insert(fullKey, drawn);
    }
    // In bands of a few dozen lines: Qt hands a copy of more than about a
    // hundred lines, clipped to anything but one rectangle, to its thread
    // pool, whose wake-ups cost more than the copy.
    constexpr int band = 64;
    const int height = drawn.height();
    const int bandOnPixmap = int(band * ratio);
    for (int top = 0; top < height; top += bandOnPixmap) {
        const int lines = qMin(bandOnPixmap, height - top);
        painter.drawPixmap(QRectF(QPointF(rect.left(), rect.top() + top / ratio), QSizeF(drawn.width(), lines) / ratio),
                           drawn, QRectF(0, top, drawn.width(), lines));
    }
}

size_t paletteDigest(const QPalette &palette)
{
    // Worked out once per palette: every item or frame of a paint asks for
    // the same one (painting is done on the GUI thread alone).
    static bool known = false;
    static qint64 lastKey = 0;
    static size_t lastDigest = 0;
    if (known && palette.cacheKey() == lastKey)
        return lastDigest;
    size_t digest = 0;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            digest = qHashMulti(digest, brush.color().rgba(), int(brush.style()));
        }
    known = true;
    lastKey = palette.cacheKey();
    lastDigest = digest;
    return digest;
}

bool drawKeptFrame(QPainter &painter, const QString &key, const QRect &rect, int band,
                   const std::function<void(QPainter &onImage, const QRect &atOrigin)> &draw)
{
    if (band < 1 || !canDrawKept(painter) || painter.device()->devicePixelRatioF() != 1.0)
        return false;
    const FramePattern &pattern = framePattern(key, band, draw);
    const int size = 2 * band + 3;
    if (!pattern.usable || rect.width() < size || rect.height() < size)
        return false;
    const QImage &sample = pattern.sample;
    const int right = rect.right() - band + 1, bottom = rect.bottom() - band + 1;
    painter.drawImage(rect.topLeft(), sample, QRect(0, 0, band, band));
    painter.drawImage(QPoint(right, rect.top()), sample, QRect(size - band, 0, band, band));
    painter.drawImage(QPoint(rect.left(), bottom), sample, QRect(0, size - band, band, band));
    painter.drawImage(QPoint(right, bottom), sample, QRect(size - band, size - band, band, band));
    const int across = rect.width() - 2 * band, down = rect.height() - 2 * band;
    for (int line = 0; line < band; ++line) {
        const auto fill = [&](const QRect &r, const QColor &colour) {
            if (colour.alpha() != 0)
                painter.fillRect(r, colour);
        };
        fill(QRect(rect.left() + band, rect.top() + line, across, 1), pattern.top[std::size_t(line)]);
        fill(QRect(rect.left() + band, rect.bottom() - line, across, 1), pattern.bottom[std::size_t(line)]);
        fill(QRect(rect.left() + line, rect.top() + band, 1, down), pattern.left[std::size_t(line)]);
        fill(QRect(rect.right() - line, rect.top() + band, 1, down), pattern.right[std::size_t(line)]);
    }
    return true;
}

} // namespace ui
