#include "platform/ui/KeptItemDelegate.h"

#include "platform/ui/KeptDrawing.h"

#include <QPainter>

namespace ui {

void KeptItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // An icon or a decoration of the item's own is not in the key; a
    // background of one opaque colour (a result list's section colour) is,
    // and it covers the item's whole ground.
    const QBrush &back = item.backgroundBrush;
    const bool colouredGround = back.style() == Qt::SolidPattern && back.color().alpha() == 255;
    if (item.rect.isEmpty() || !canDrawKept(*painter) || item.features.testFlag(QStyleOptionViewItem::HasDecoration)
        || (back.style() != Qt::NoBrush && !colouredGround)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The values in their bits, each as two characters: a key made at every
    // paint of every item, so no number is written out as text.
    const quint32 values[] = {quint32(item.rect.width()),     quint32(item.rect.height()),
                              quint32(item.state),            quint32(item.checkState),
                              quint32(item.features),         quint32(item.palette.cacheKey()),
                              quint32(item.palette.cacheKey() >> 32), quint32(item.direction),
                              quint32(item.viewItemPosition), quint32(qHash(item.font)),
                              quint32(item.displayAlignment),  colouredGround ? quint32(back.color().rgba()) : 0u};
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
        QStyleOptionViewItem moved = option;
        moved.rect = atOrigin;
        QStyledItemDelegate::paint(&onPixmap, moved, index);
    });
}

} // namespace ui
