#include "platform/ui/DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

QWidget *askerOf(const QWidget *dialog)
{
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != dialog && candidate->isVisible())
            return candidate;
    }
    QWidget *parent = dialog->parentWidget();
    return parent && parent->window()->isVisible() ? parent->window() : nullptr;
}

class CentreOnAsker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto *dialog = static_cast<QWidget *>(watched);
        QWidget *asker = askerOf(dialog);
        const QRect around = asker ? asker->frameGeometry() : QRect();
        QScreen *screen = asker ? asker->screen() : dialog->screen();
        centre(dialog, around, screen);
        // The dialog's own show handling may still change its size: centre
        // it again once that is done.
        QTimer::singleShot(0, dialog, [dialog, around, screen = QPointer<QScreen>(screen)] {
            if (dialog->isVisible())
                centre(dialog, around, screen);
        });
        return false;
    }

private:
    static void centre(QWidget *dialog, const QRect &around, QScreen *screen)
    {
        QRect frame = dialog->frameGeometry();
        if (around.isValid())
            frame.moveCenter(around.center());
        else if (screen)
            frame.moveCenter(screen->availableGeometry().center());
        if (screen) {
            const QRect room = screen->availableGeometry();
            frame.moveLeft(qMax(room.left(), qMin(frame.left(), room.right() - frame.width() + 1)));
            frame.moveTop(qMax(room.top(), qMin(frame.top(), room.bottom() - frame.height() + 1)));
        }
        dialog->move(frame.topLeft());
    }
};

} // namespace

void centreOnAsker(QWidget *dialog)
{
    static const char *const installed = "centredOnAsker";
    if (!dialog || dialog->property(installed).toBool())
        return;
    dialog->setProperty(installed, true);
    dialog->installEventFilter(new CentreOnAsker(dialog));
}

} // namespace ui
