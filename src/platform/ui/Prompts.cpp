#include "platform/ui/Prompts.h"

#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace prompts {

namespace {

QMessageBox::Icon toBoxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toBoxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
    case Buttons::YesOrNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The window the box belongs to: the active window, so it stays on top of
// the window that asked (and of the main window in the MDI area). Just
// after a dialog closed no window may be active yet (the window manager
// gives the activation back a moment later): then the main window, as a box
// without an owner may open anywhere and fall behind the program.
QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    QWidget *main = ui::WindowRegistry::instance().mainWindow();
    return main && main->isVisible() ? main : nullptr;
}

class MessageBoxService : public PromptService {
public:
    Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title) override
    {
        return show(text, buttons, icon, title, DefaultButton::First);
    }

    Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title,
                DefaultButton defaultButton) override
    {
        QMessageBox box(toBoxIcon(icon), title, text, toBoxButtons(buttons), ownerWindow());
        const bool second = defaultButton == DefaultButton::Second;
        switch (buttons) {
        case Buttons::Ok: box.setDefaultButton(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setDefaultButton(second ? QMessageBox::Cancel : QMessageBox::Ok); break;
        case Buttons::YesNo:
        case Buttons::YesOrNo:
        case Buttons::YesNoCancel: box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes); break;
        }
        if (buttons == Buttons::Ok) {
            box.setEscapeButton(QMessageBox::Ok);
        } else if (buttons == Buttons::YesNo) {
            box.setEscapeButton(QMessageBox::No);
        } else if (buttons == Buttons::YesOrNo) {
            // Both answers act: Escape (and the close box) press a Cancel
            // the nurse does not see, so nothing is done.
            QAbstractButton *neither = box.addButton(QMessageBox::Cancel);
            neither->hide();
            box.setEscapeButton(neither);
        } else {
            box.setEscapeButton(QMessageBox::Cancel);
        }
        // Keys the nurse typed before the box appeared are not her answer,
        // nor typing for anything after it.
        const ui::HoldKeysTypedAhead typedAhead(&box);
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::Ok;
        }
    }

    QString input(const QString &text, const QString &title, const QString &defaultText, bool *accepted) override
    {
        bool ok = false;
        const QString answer = QInputDialog::getText(ownerWindow(), title, text, QLineEdit::Normal, defaultText, &ok);
        if (accepted)
            *accepted = ok;
        return ok ? answer : QString();
    }
};

MessageBoxService &messageBoxes()
{
    static MessageBoxService instance;
    return instance;
}

PromptService *g_installed = nullptr;

} // namespace

PromptService &service()
{
    return g_installed ? *g_installed : messageBoxes();
}

void install(PromptService *replacement)
{
    g_installed = replacement;
}

Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title, DefaultButton defaultButton)
{
    // Most boxes take the first button; services that only know show() stay served.
    if (defaultButton == DefaultButton::First)
        return service().show(text, buttons, icon, title);
    return service().show(text, buttons, icon, title, defaultButton);
}

QString input(const QString &text, const QString &title, const QString &defaultText, bool *accepted)
{
    return service().input(text, title, defaultText, accepted);
}

} // namespace prompts
