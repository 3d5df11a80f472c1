#pragma once

#include <QStyledItemDelegate>

namespace ui {

// An item view's items drawn once and copied after (ui::drawKept): each
// item's drawing is kept by everything it depends on (size, state, tick,
// palette, font, text), so a list painted again, or another list showing
// the same items, copies them instead of laying their text out anew. What
// it draws is the standard delegate's drawing, on the list's own ground or
// the item's own background of one opaque colour (another background, or
// an icon, is drawn as the standard delegate draws it).
class KeptItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace ui
