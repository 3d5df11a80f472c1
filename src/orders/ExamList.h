#pragma once

// The examination lists (the chart's and the pickers'): sorted lists of
// fixed-width items, each with a tick box.

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

namespace orders {

// A sorted list, named as the order rows name it (their LIST column).
QListWidget *makeExamList(QWidget *parent, const QString &name);

// Empties `list` and fills it with `items`, unticked and sorted.
void fillUnticked(QListWidget &list, const QStringList &items);

}   // namespace orders
