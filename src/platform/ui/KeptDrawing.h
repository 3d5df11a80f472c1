#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QPalette;

namespace ui {

// Draws in `rect` what `draw` paints into a pixmap of that size (given the
// pixmap's own rectangle, at the origin), keeping the pixmap in Qt's pixmap
// cache under `key` (with the device's pixel ratio), so that the same
// drawing is made once and copied after. `ground` fills the pixmap first:
// transparent for a drawing with a shape of its own, the ground it lies on
// for text, which is smoothed against it. `key` must name everything the
// drawing depends on. When `usable`, asked right after a drawing is made,
// says no, the drawing is neither kept nor drawn.
void drawKept(QPainter &painter, const QString &key, const QRect &rect, const QColor &ground,
              const std::function<void(QPainter &onPixmap, const QRect &atOrigin)> &draw,
              const std::function<bool()> &usable = {});

// A palette by its colours, for a key: palettes of the same colours made
// apart (a window frame's title bar, a list whose palette is set again at
// each chosen row, a window opened again) each have a cache key of their own.
size_t paletteDigest(const QPalette &palette);

// Draws in `rect` a frame (an outline around an empty middle) from a small
// square drawing of it that `draw` makes once per `key`: the corners, `band`
// pixels square, are copied, and each line of the edges, one opaque colour
// along its length, is filled to the length of `rect`'s sides. A tall frame
// then costs a few fills in place of a stroked outline. Draws nothing and
// returns false when the small drawing is not such a frame, when `rect` is
// smaller than it, or when the device is scaled; the caller then draws the
// frame itself.
bool drawKeptFrame(QPainter &painter, const QString &key, const QRect &rect, int band,
                   const std::function<void(QPainter &onImage, const QRect &atOrigin)> &draw);

// True when a painter can take a kept drawing as it would the drawing
// itself (nothing scales or turns it).
bool canDrawKept(const QPainter &painter);

} // namespace ui
