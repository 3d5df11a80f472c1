#include "platform/ui/KeptDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace ui {

bool canDrawKept(const QPainter &painter)
{
    return painter.device() && painter.transform().type() <= QTransform::TxTranslate;
}

void drawKept(QPainter &painter, const QString &key, const QRect &rect, const QColor &ground,
              const std::function<void(QPainter &onPixmap, const QRect &atOrigin)> &draw)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString fullKey = key + QStringLiteral("@%1").arg(ratio);
    QPixmap drawn;
    if (!QPixmapCache::find(fullKey, &drawn)) {
        drawn = QPixmap((QSizeF(rect.size()) * ratio).toSize());
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(ground);
        QPainter onPixmap(&drawn);
        draw(onPixmap, QRect(QPoint(0, 0), rect.size()));
        onPixmap.end();
        QPixmapCache::insert(fullKey, drawn);
    }
    painter.drawPixmap(rect.topLeft(), drawn);
}

} // namespace ui
