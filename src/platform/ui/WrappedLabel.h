#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>

namespace ui {

// A label whose sizes are measured once per text, font, width and margins
// and kept for the session. Layouts ask a label for its sizes as a window is
// built and shown, and each answer lays the whole text out again; a window's
// captions are the same at every opening.
class KeptLabel : public QLabel {
public:
    explicit KeptLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    // Everything QLabel's measuring reads: the text and how it is read, the
    // font, the frame and margins around it and the widest it may be.
    struct Inputs {
        QString text;
        QFont font;
        QMargins contents;
        int maximumWidth = 0, margin = 0, indent = 0, alignment = 0, textFormat = 0, wrapAndFrame = 0;
        bool operator==(const Inputs &) const = default;
    };
    Inputs inputs() const;
    // The size kept for `what` ('s' size hint, 'm' minimum, 'h' height at `width`).
    QSize kept(char what, int width) const;

    // The last sizes asked for, while the inputs stay as they were.
    mutable Inputs m_inputs;
    mutable QSize m_sizeHint, m_minimumSizeHint;
};

// A word-wrapped kept label: layouts ask it for its height at a width many
// times too. The notes under the charge windows' lists are such.
class WrappedLabel : public KeptLabel {
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace ui
