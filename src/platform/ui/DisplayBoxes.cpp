#include "platform/ui/DisplayBoxes.h"

#include "platform/ui/KeyboardHandoff.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

// Takes the keyboard on a click (its focus policy keeps Tab and a window's
// first focus away from it), and eats what would type, press or move on
// from it: a read-only box lets such keys go on to the window around it.
class TypesNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            static_cast<QWidget *>(parent())->setFocus(Qt::MouseFocusReason);
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & commands);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            break;
        default:
            if (!typing)
                return false;
        }
        event->accept();
        ui::typedInDisplayBox(*key, static_cast<QWidget *>(parent()));
        return true;
    }
};

const char *const DisplayOnly = "displayOnly";

void setReadOnly(QWidget *box, bool readOnly)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(readOnly);
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        text->setReadOnly(readOnly);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setReadOnly(readOnly);
}

TypesNothing *filterOf(QWidget *box)
{
    return box->findChild<TypesNothing *>(QLatin1String(DisplayOnly), Qt::FindDirectChildrenOnly);
}

} // namespace

void makeDisplayOnly(QWidget *box)
{
    if (!box)
        return;
    setReadOnly(box, true);
    box->setFocusPolicy(Qt::NoFocus);
    if (!filterOf(box)) {
        auto *filter = new TypesNothing(box);
        filter->setObjectName(QLatin1String(DisplayOnly));
        box->installEventFilter(filter);
        // A text edit's clicks reach its viewport.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
            area->viewport()->installEventFilter(filter);
    }
}

void makeEditable(QWidget *box)
{
    if (!box)
        return;
    setReadOnly(box, false);
    box->setFocusPolicy(Qt::StrongFocus);
    delete filterOf(box);   // which takes it off the viewport too
}

} // namespace ui
