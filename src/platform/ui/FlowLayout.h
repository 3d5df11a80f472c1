#pragma once

#include <QLayout>
#include <QList>

namespace ui {

// A row of widgets (a window's command buttons, say) that continues on a
// new line where the window is too narrow for all of them, instead of
// squeezing them until their captions are cut off. Each line is spread
// over the full width, as a box layout would.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // The number of lines the items take at `width`.
    int lineCount(int width) const;

private:
    // Places the items within `rect` (or only measures when `apply` is
    // false); returns the height used and the number of lines.
    int arrange(const QRect &rect, bool apply, int *lines = nullptr) const;
    int gap() const;

    QList<QLayoutItem *> m_items;
};

} // namespace ui
