#pragma once

// A nurse's keys and clicks on an entry grid, written as a test's table
// writes them: plain characters are typed, a name in angle brackets presses
// that key (<Enter>, <Tab>, <BackTab> for Shift+Tab, <Up>, <Down>, <Home>,
// <End>, <Left>, <Backspace>, <F3>), and <Click:row:col> clicks that cell
// of the grid.
// Header only: the platform's own tests use it too.

#include "platform/ui/FlexGrid.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <functional>

namespace testsupport {

// Presses `keys` on whatever `target` answers at each key (where the nurse's
// keys go then: the cell editor while it is shown) and clicks `grid`'s cells.
inline void typeKeys(const QString &keys, const std::function<QWidget *()> &target, ui::FlexGrid &grid)
{
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("BackTab"), Qt::Key_Backtab}, {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},   {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},     {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Backspace"), Qt::Key_Backspace}, {QStringLiteral("F3"), Qt::Key_F3},
    };
    static const QRegularExpression token(QStringLiteral("<Click:(\\d+):(\\d+)>|<(\\w+)>|(.)"));
    for (auto it = token.globalMatch(keys); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1)) {
            const QModelIndex cell = grid.model()->index(grid.tableRow(m.captured(1).toInt()), m.captured(2).toInt());
            grid.scrollTo(cell);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        } else if (m.hasCaptured(3)) {
            const Qt::Key key = named.value(m.captured(3));
            QTest::keyClick(target(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            QTest::keyClicks(target(), m.captured(4));
        }
    }
}

} // namespace testsupport
