/*
 * Places items from left to right and starts a new line when the next item would pass the right
 * edge. Measuring and placing share arrange(): heightForWidth() and lineCount() run it without
 * moving the items, setGeometry() runs it with placing on, so the height reported is the height
 * used at the same width. Items that report themselves empty take no room. The layout owns the
 * items in its list until takeAt() hands them out.
 */
#include "platform/ui/FlowLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int FlowLayout::gap() const
{
    const int own = spacing();
    if (own >= 0)
        return own;
    // The style may answer -1 when it has no single spacing value, and 6 is used then. arrange()
    // puts the same gap between lines as between items.
    const QWidget *owner = parentWidget();
    const int styled = owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : -1;
    return styled >= 0 ? styled : 6;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

int FlowLayout::lineCount(int width) const
{
    int lines = 0;
    arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

QSize FlowLayout::minimumSize() const
{
    // The widest item on a line of its own; the height of one line, the
    // rest is asked through heightForWidth.
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    if (shown > 1)
        width += (shown - 1) * gap();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply, int *lines) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int spacing = gap();
    int top = area.top();
    int lineCountSoFar = 0;

    QList<QLayoutItem *> line;
    int lineWidth = 0;
    auto finishLine = [&] {
        if (line.isEmpty())
            return;
        int lineHeight = 0;
        for (QLayoutItem *item : line)
            lineHeight = std::max(lineHeight, item->sizeHint().height());
        // An item wider than the area would make the spare width negative; held at 0, the item
        // keeps its hinted width and runs past the edge.
        if (apply) {
            // Share what the line leaves over among its items.
            const int spare = std::max(0, area.width() - lineWidth);
            int x = area.left();
            for (int i = 0; i < line.size(); ++i) {
                // The first items take the remainder one pixel each, so the line fills exactly: 11
                // spare pixels among 3 items are given out as 4, 4 and 3.
                const int extra = spare / int(line.size()) + (i < spare % int(line.size()) ? 1 : 0);
                const int width = line[i]->sizeHint().width() + extra;
                line[i]->setGeometry(QRect(x, top, width, lineHeight));
                x += width + spacing;
            }
        }
        top += lineHeight + spacing;
        ++lineCountSoFar;
        line.clear();
        lineWidth = 0;
    };

    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        const int needed = line.isEmpty() ? width : lineWidth + spacing + width;
        // The first item of a line is taken without a width check, so one too wide for the area
        // still gets a line.
        if (!line.isEmpty() && needed > area.width()) {
            finishLine();
            lineWidth = width;
        } else {
            lineWidth = needed;
        }
        line.append(item);
    }
    finishLine();

    if (lines)
        *lines = lineCountSoFar;
    const QMargins m = contentsMargins();
    // Each finished line added a gap below itself, and the last one is taken off here: two lines
    // of 20 with a gap of 6 use 46.
    const int used = lineCountSoFar ? top - spacing - area.top() : 0;
    return used + m.top() + m.bottom();
}

} // namespace ui
