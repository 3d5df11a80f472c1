#include "orders/ExamList.h"

#include "platform/ui/KeptItemDelegate.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace orders {

namespace {

// An item's text keeps the codes the ordering reads back by position after
// its first 50 characters; the nurse sees the name alone.
//
// Every chart shows the same common exams: each is drawn once per look and
// copied after (ui::KeptItemDelegate), a quarter of a chart opening's painting.
class ExamNameDelegate : public ui::KeptItemDelegate {
public:
    using ui::KeptItemDelegate::KeptItemDelegate;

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
