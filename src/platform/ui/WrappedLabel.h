#pragma once

#include <QLabel>

namespace ui {

// A word-wrapped label whose sizes are measured once per text, font, width
// and margins and kept for the session. Layouts ask a wrapped label for its
// height at a width many times while a window is built and shown, and each
// answer lays the whole text out again; the notes under the charge windows'
// lists are the same at every opening.
class WrappedLabel : public QLabel {
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    QString measureKey(char what, int width) const;
};

} // namespace ui
