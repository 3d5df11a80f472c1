#include "platform/ui/KeptItemDelegate.h"

#include "platform/ui/KeptDrawing.h"

#include <QApplication>
#include <QPainter>

namespace ui {

namespace {

// The standard delegate's drawing of an item whose option is filled in.
void drawItem(QPainter *painter, const QStyleOptionViewItem &item)
{
    QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

} // namespace

void KeptItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // An icon or a decoration of the item's own is not in the key; a
    // background of one opaque colour (a result list's section colour) is,
    // and it covers the item's whole ground.
    const QBrush &back = item.backgroundBrush;
    const bool colouredGround = back.style() == Qt::SolidPattern && back.color().alpha() == 255;
    // An item's own text colour is set into a copy of the list's palette,
    // which gets a new cache key at every paint: the key takes the list's
    // palette, by its colours, and that colour instead. The focused item's
    // smoothed frame blends a shade differently on a pixmap: that one item
    // is drawn in place.
    const QBrush &textBrush = item.palette.brush(QPalette::Text);
    if (item.rect.isEmpty() || !canDrawKept(*painter) || item.features.testFlag(QStyleOptionViewItem::HasDecoration)
        || (back.style() != Qt::NoBrush && !colouredGround) || textBrush.style() != Qt::SolidPattern
        || item.state.testFlag(QStyle::State_HasFocus)) {
        drawItem(painter, item);
        return;
    }
    // Where the window's palette is the same active or not, neither is the
    // drawing: an item drawn while the window was active serves it inactive.
    if (item.palette.isEqual(QPalette::Active, QPalette::Inactive))
        item.state |= QStyle::State_Active;
    // The values in their bits, each as two characters: a key made at every
    // paint of every item, so no number is written out as text.
    const size_t listPalette = paletteDigest(option.palette);
    const quint32 values[] = {quint32(item.rect.width()),     quint32(item.rect.height()),
                              quint32(item.state),            quint32(item.checkState),
                              quint32(item.features),         quint32(listPalette),
                              quint32(listPalette >> 32),     quint32(textBrush.color().rgba()),
                              quint32(item.direction),        quint32(item.viewItemPosition),
                              quint32(qHash(item.font)),      quint32(item.displayAlignment),
                              colouredGround ? quint32(back.color().rgba()) : 0u};
    const QString key = QStringLiteral("kept-item-")
                        + QString(reinterpret_cast<const QChar *>(values), qsizetype(sizeof values / (sizeof(QChar))))
                        + QLatin1Char('|') + item.text;
    // On the list's own ground, so the text is smoothed as it would be there.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : !(item.state & QStyle::State_Active) ? QPalette::Inactive
                                                                              : QPalette::Active;
    const QPalette::ColorRole ground =
        item.features.testFlag(QStyleOptionViewItem::Alternate) ? QPalette::AlternateBase : QPalette::Base;
    drawKept(*painter, key, item.rect, colouredGround ? back.color() : item.palette.color(group, ground), [&](QPainter &onPixmap, const QRect &atOrigin) {
        QStyleOptionViewItem moved = item;
        moved.rect = atOrigin;
        drawItem(&onPixmap, moved);
    });
}

} // namespace ui
