#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>

namespace dr_records {

// A label lying on a filled rectangle that serves as a button: pressing the
// mouse on the label paints the rectangle blue, releasing it paints it dark
// blue again and, when released over the label, emits clicked().
class LabelButton : public QObject {
    Q_OBJECT
public:
    static const QColor PressedColor;   // blue
    static const QColor FaceColor;      // dark blue, the colour at rest

    // The label becomes a child of `shape`, centred on it; both stay owned
    // by their parents.
    LabelButton(QLabel *label, QFrame *shape);

    QLabel *label() const { return m_label; }
    QFrame *shape() const { return m_shape; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint(const QColor &color);

    QPointer<QLabel> m_label;
    QPointer<QFrame> m_shape;
};

// A frame painted with the face colour, sized for a label button.
QFrame *makeButtonShape(const QString &objectName, QWidget *parent);

} // namespace dr_records
