/*
 * Checks a wrapping layout in two ways: by asking what it would do at a given width, and by laying
 * out real buttons there and reading their geometry. Each test builds its own Row, so no sizes or
 * hidden states leak from one to the next. The expected heights come from 24 pixels a line plus 6
 * between lines: 24, 54 and 84 for one, two and three lines.
 */
#include "platform/ui/FlowLayout.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Three buttons of known widths (100, 150 and 200 pixels, 6 apart).
struct Row {
    // Declared before flow, whose initializer takes its address. The buttons are its children and
    // are deleted with it.
    QWidget owner;
    ui::FlowLayout *flow = new ui::FlowLayout(&owner);
    QPushButton *buttons[3];
    Row()
    {
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        const int widths[3] = {100, 150, 200};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QPushButton(QStringLiteral("B%1").arg(i), &owner);
            // A fixed size sets the minimum and the maximum together, so minimumWidth() later
            // gives back the button's original width.
            buttons[i]->setFixedSize(widths[i], 24);
            flow->addWidget(buttons[i]);
        }
    }
    void layOut(int width)
    {
        // The owner is never shown, so no layout pass comes from the event loop; the geometry is
        // handed to the layout directly.
        owner.resize(width, flow->heightForWidth(width));
        flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
    }
};

} // namespace

TEST(FlowLayout, WrapsWhereTheWidthRunsOutAndNeverCutsAnItem)
{
    struct Case {
        int width;
        int lines;
        int height;
    };
    // The widths sit on both sides of each break: 100 + 6 + 150 = 256 still holds two buttons on a
    // line, 255 holds one.
    const Case cases[] = {
        {600, 1, 24},   // 100 + 6 + 150 + 6 + 200 = 462
        {462, 1, 24},
        {461, 2, 54},   // the third button starts line 2
        {256, 2, 54},
        {255, 3, 84},
        {50, 3, 84},    // narrower than an item: one item a line, never squeezed below its size
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        Row row;
        EXPECT_EQ(row.flow->lineCount(c.width), c.lines);
        EXPECT_EQ(row.flow->heightForWidth(c.width), c.height);
        row.layOut(c.width);
        for (QPushButton *b : row.buttons)
            EXPECT_EQ(b->width(), b->minimumWidth());
    }
}

TEST(FlowLayout, KeepsTheOrderSpreadsEachLineAndSkipsHiddenItems)
{
    Row row;
    // Lifting only the maximum lets the buttons grow while their minimums stay at 100, 150 and
    // 200, the widths that decide the breaks.
    for (QPushButton *b : row.buttons)
        b->setMaximumWidth(QWIDGETSIZE_MAX);
    row.layOut(300);
    // Line 1: B0 and B1 share 300 - 256 = 44 spare pixels; line 2: B2 alone.
    EXPECT_EQ(row.buttons[0]->geometry(), QRect(0, 0, 122, 24));
    // Each button gets 44 / 2 = 22 more pixels: B0 ends at 122, so B1 starts at 122 + 6 = 128 and
    // is 150 + 22 = 172 wide.
    EXPECT_EQ(row.buttons[1]->geometry(), QRect(128, 0, 172, 24));
    EXPECT_EQ(row.buttons[2]->geometry(), QRect(0, 30, 300, 24));

    // A hidden button must cost neither its width nor a second gap, and the minimum width becomes
    // that of the widest item, 200.
    row.buttons[1]->hide();
    EXPECT_EQ(row.flow->lineCount(306), 1);   // 100 + 6 + 200
    EXPECT_EQ(row.flow->sizeHint(), QSize(306, 24));
    EXPECT_EQ(row.flow->minimumSize().width(), 200);
}
