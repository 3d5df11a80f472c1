// The examination lists: filled sorted and unticked, without a word to the
// page, which then hears each tick of the nurse.

#include "orders/ExamList.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Checks one examination list through several fills in a row. texts reads the shown order back,
// while a listener on itemChanged collects what a page would hear. Each case empties that record,
// fills the list, expects silence, then ticks one entry and expects exactly that entry to be
// heard.
QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

TEST(ExamList, AFillShowsTheItemsSortedAndUntickedAndOnlyTheNursesTicksAreHeard)
{
    QWidget window;
    QListWidget *list = orders::makeExamList(&window, QStringLiteral("lstListTest"));
    QStringList heard;
    // The listener is connected before the first fill, so a signal raised while the items are put
    // in would be recorded too.
    QObject::connect(list, &QListWidget::itemChanged, [&heard](QListWidgetItem *item) { heard << item->text(); });
    window.show();
    struct Case {
        const char *label;
        QStringList items, shown;
    };
    // The cases share one list and build on each other: the entry ticked at the end of one case is
    // still there when the next fill replaces it. Capitals sort before small letters, so "b", "B",
    // "a", "A" come out as "A", "B", "a", "b".
    const Case cases[] = {
        {"unsorted, by text and case", {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {"sorted already, over ticked items", {"A", "c"}, {"A", "c"}},
        {"none", {}, {}},
        {"refilled", {"x", "w", "v"}, {"v", "w", "x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        heard.clear();
        orders::fillUnticked(*list, c.items);
        QApplication::processEvents();
        EXPECT_EQ(texts(*list), c.shown);
        EXPECT_TRUE(heard.isEmpty()) << heard.join(u',').toStdString();
        EXPECT_TRUE(list->isSortingEnabled());
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
            EXPECT_TRUE(list->item(i)->flags() & Qt::ItemIsUserCheckable);
        }
        if (list->count() > 1) {
            // The rows must lie below one another without overlapping, which needs the window
            // shown and the events processed first.
            EXPECT_LT(list->visualItemRect(list->item(0)).bottom(), list->visualItemRect(list->item(1)).top());
            list->item(1)->setCheckState(Qt::Checked);   // as a click does
            EXPECT_EQ(heard, QStringList{c.shown.at(1)});
        }
    }
}

}   // namespace
