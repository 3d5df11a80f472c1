#include "orders/ExamList.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace orders {

namespace {

// An item's text keeps the codes the ordering reads back by position after
// its first 50 characters; the nurse sees the name alone.
class ExamNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
    // Items are made whole before they join the list, in the order the list
    // sorts them (by text, case-sensitively): sorting the strings is cheaper
    // than sorting the items, and a hospital's catalogue fills hundreds at
    // every chart opening.
    QStringList sorted = items;
    sorted.sort();
    list.setSortingEnabled(false);
    list.clear();
    for (const QString &text : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        list.addItem(item);
    }
    list.setSortingEnabled(true);
}

}   // namespace orders
