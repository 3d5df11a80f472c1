/*
 * Sends real mouse events to a grid, working out the point to click from the heading or from the
 * cell's place on screen.
 */
#include "support/GridClicks.h"

#include "platform/ui/FlexGrid.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

void clickGridRow(ui::FlexGrid &grid, int row, int col, bool twice)
{
    QWidget *window = grid.window();
    if (!window->isVisible()) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QWidget *target = nullptr;
    QPoint point;
    if (row == 0) {
        QHeaderView *heading = grid.horizontalHeader();
        target = heading->viewport();
        point = QPoint(heading->sectionViewportPosition(col) + heading->sectionSize(col) / 2, heading->height() / 2);
    } else {
        // The grid's row number is translated to the model's by tableRow(). Scrolling comes before
        // visualRect(), which measures against the visible area.
        const QModelIndex cell = grid.model()->index(grid.tableRow(row), col);
        grid.scrollTo(cell);
        target = grid.viewport();
        point = grid.visualRect(cell).center();
    }
    // A failed assertion returns from here, so no click is sent.
    ASSERT_TRUE(target->rect().contains(point)) << "row " << row << " column " << col << " is not on screen";
    if (twice) {
        // A single click precedes the double one, so click handlers run too.
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    } else {
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }
}

} // namespace testsupport
