#include "orders/ExamList.h"

#include <QListWidget>

namespace orders {

QListWidget *makeExamList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSortingEnabled(true);
    // One line per item: the list need not measure each one to lay itself out.
    list->setUniformItemSizes(true);
    return list;
}

void fillUnticked(QListWidget &list, const QStringList &items)
{
    // Items are made whole before they join the list, and the list is sorted
    // once: a hospital's catalogue fills hundreds at every chart opening.
    list.setSortingEnabled(false);
    list.clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        list.addItem(item);
    }
    list.sortItems();
    list.setSortingEnabled(true);
}

}   // namespace orders
