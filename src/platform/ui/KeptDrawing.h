#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace ui {

// Draws in `rect` what `draw` paints into a pixmap of that size (given the
// pixmap's own rectangle, at the origin), keeping the pixmap in Qt's pixmap
// cache under `key` (with the device's pixel ratio), so that the same
// drawing is made once and copied after. `ground` fills the pixmap first:
// transparent for a drawing with a shape of its own, the ground it lies on
// for text, which is smoothed against it. `key` must name everything the
// drawing depends on.
void drawKept(QPainter &painter, const QString &key, const QRect &rect, const QColor &ground,
              const std::function<void(QPainter &onPixmap, const QRect &atOrigin)> &draw);

// True when a painter can take a kept drawing as it would the drawing
// itself (nothing scales or turns it).
bool canDrawKept(const QPainter &painter);

} // namespace ui
