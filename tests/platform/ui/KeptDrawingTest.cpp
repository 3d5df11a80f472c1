// Drawings kept between paints: made once per key, copied exactly.
#include "platform/ui/KeptDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

namespace {

// Has smoothed curves as well as text, the parts most likely to change if a copy were shifted or
// blended differently.
void drawSample(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkBlue);
    painter.drawRoundedRect(rect.adjusted(1, 1, -2, -2), 3, 3);
    painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Chest pa"));
}

QImage canvas()
{
    // Filled with opaque white, the same colour the tests hand to drawKept as the ground.
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(KeptDrawing, IsMadeOncePerKeyAndCopiedAsDrawn)
{
    // QPixmapCache is shared by the whole process; a drawing left under the same key would make
    // the count below wrong.
    QPixmapCache::clear();
    const QRect rect(10, 5, 90, 24);
    QImage direct = canvas();
    {
        QPainter painter(&direct);
        // The direct drawing moves the painter and draws at the origin, just as the callback is
        // asked to, so both start from the same coordinates.
        painter.translate(rect.topLeft());
        drawSample(painter, QRect(QPoint(0, 0), rect.size()));
    }

    int made = 0;
    const auto draw = [&](QPainter &onPixmap, const QRect &atOrigin) {
        // Counts how often the drawing is really made; the second round must be served from the
        // copy.
        ++made;
        drawSample(onPixmap, atOrigin);
    };
    for (int i = 0; i < 2; ++i) {
        QImage kept = canvas();
        QPainter painter(&kept);
        ASSERT_TRUE(ui::canDrawKept(painter));
        ui::drawKept(painter, QStringLiteral("sample"), rect, Qt::white, draw);
        // Painting has to be finished before the image is compared.
        painter.end();
        EXPECT_EQ(kept, direct) << "drawing " << i;
    }
    EXPECT_EQ(made, 1);

    QImage other = canvas();
    QPainter painter(&other);
    // Same place, size and ground; only the key differs, and that alone must cause a new drawing.
    ui::drawKept(painter, QStringLiteral("sample, another look"), rect, Qt::white, draw);
    EXPECT_EQ(made, 2);
}

TEST(KeptDrawing, NotForAScaledPainter)
{
    QImage image = canvas();
    QPainter painter(&image);
    EXPECT_TRUE(ui::canDrawKept(painter));
    // Moving leaves the pixels one to one, whereas scaling would stretch a copy made at the normal
    // size.
    painter.translate(3, 4);
    EXPECT_TRUE(ui::canDrawKept(painter));
    painter.scale(2, 2);
    EXPECT_FALSE(ui::canDrawKept(painter));
}
