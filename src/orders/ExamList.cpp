#include "orders/ExamList.h"

#include "platform/ui/KeptDrawing.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace orders {

namespace {

// An item's text keeps the codes the ordering reads back by position after
// its first 50 characters; the nurse sees the name alone.
//
// Every chart shows the same common exams, and the style lays out, elides
// and draws each item's text and tick box anew at every paint (a quarter of
// a chart opening's painting): an item is drawn once per look (text, tick,
// state, size, palette, font) and kept with the style's drawings.
class ExamNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (item.rect.isEmpty() || !ui::canDrawKept(*painter)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString key = QStringLiteral("exam-item-%1x%2-%3-%4-%5-%6-%7-%8-%9|")
                                .arg(item.rect.width())
                                .arg(item.rect.height())
                                .arg(uint(item.state))
                                .arg(int(item.checkState))
                                .arg(uint(item.features))
                                .arg(item.palette.cacheKey())
                                .arg(int(item.direction))
                                .arg(int(item.viewItemPosition))
                                .arg(qHash(item.font))
                            + item.text;
        // On the list's own ground, so the text is smoothed as it would be there.
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : !(item.state & QStyle::State_Active) ? QPalette::Inactive
                                                                                  : QPalette::Active;
        ui::drawKept(*painter, key, item.rect, item.palette.color(group, QPalette::Base),
                     [&](QPainter &onPixmap, const QRect &atOrigin) {
                         QStyleOptionViewItem moved = option;
                         moved.rect = atOrigin;
                         QStyledItemDelegate::paint(&onPixmap, moved, index);
                     });
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = option->text.left(50).trimmed();
    }
};

}   // namespace

QListWidget *makeExamList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setItemDelegate(new ExamNameDelegate(list));
    list->setSortingEnabled(true);
    // One line per item: the list need not measure each one to lay itself out.
    list->setUniformItemSizes(true);
    return list;
}

void fillUnticked(QListWidget &list, const QStringList &items)
{
    // The items join the list in one insertion, in the order the list sorts
    // them (by text, case-sensitively; the shared catalogues come sorted), and
    // take their tick boxes before anything lays them out or paints them:
    // told item by item, the view and the list's itemChanged would hear of
    // each of the hundreds a chart opening fills.
    QStringList sorted = items;
    if (!std::is_sorted(sorted.cbegin(), sorted.cend()))
        sorted.sort();
    list.setSortingEnabled(false);
    list.clear();
    list.addItems(sorted);
    {
        const QSignalBlocker unheard(list.model());
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem *item = list.item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    list.setSortingEnabled(true);
}

}   // namespace orders
