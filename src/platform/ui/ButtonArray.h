#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

#include <array>
#include <cstddef>

namespace ui {

// A control array of push buttons (`cmdOption(0)`, `cmdOption(1)`, …) added
// to `row` after what it holds. Button i is named `name` with "%1" taken by
// i (or `name` followed by i), shows `captions[i]` and calls `clicked(i)`.
// None is an auto-default, so Enter in a field does not press one.
template <std::size_t N, class Handler>
void addButtonArray(QBoxLayout *row, QWidget *parent, std::array<QPushButton *, N> &buttons,
                    const std::array<const char *, N> &captions, const QString &name, Handler clicked)
{
    const bool numbered = name.contains(QLatin1String("%1"));
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), parent);
        buttons[i]->setObjectName(numbered ? name.arg(i) : name + QString::number(i));
        buttons[i]->setAutoDefault(false);
        const int index = int(i);
        QObject::connect(buttons[i], &QPushButton::clicked, parent, [clicked, index] { clicked(index); });
        row->addWidget(buttons[i]);
    }
}

// The same array in a right-aligned row of its own.
template <std::size_t N, class Handler>
QHBoxLayout *buttonArray(QWidget *parent, std::array<QPushButton *, N> &buttons,
                         const std::array<const char *, N> &captions, const QString &name, Handler clicked)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    addButtonArray(row, parent, buttons, captions, name, clicked);
    return row;
}

} // namespace ui
