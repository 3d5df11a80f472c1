#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through here, with its exact text,
// icon and title. Tests install a fake that records what was shown and
// answers questions from a script. A box never takes as its answer keys the
// nurse typed before it appeared (ui::HoldKeysTypedAhead), and they are never
// used afterwards: the status bar tells how many.
namespace prompts {

enum class Icon { None, Information, Exclamation, Critical, Question };
// YesOrNo: Yes and No where both answers act (a slip on the preprinted form
// or on blank paper); Escape and the close box answer Cancel, which does
// neither. A plain YesNo question takes Escape as No.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesOrNo };
enum class Answer { Ok, Cancel, Yes, No };
// The button Enter presses. Most boxes default to their first button; a
// question whose safe answer is No (a surcharge, a layout that wastes a
// preprinted form) defaults to the second.
enum class DefaultButton { First, Second };

class PromptService {
public:
    virtual ~PromptService() = default;
    virtual Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title) = 0;
    // The same box with a chosen default button. Services that have no
    // default button (a scripted fake) answer as show() does.
    virtual Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title,
                        DefaultButton defaultButton)
    {
        (void)defaultButton;
        return show(text, buttons, icon, title);
    }
    // A one-line text entry; `accepted` false when cancelled.
    virtual QString input(const QString &text, const QString &title, const QString &defaultText, bool *accepted) = 0;
};

// The service in use: real message boxes unless a test installed another.
PromptService &service();
// Installs `replacement` (not owned); nullptr restores the message boxes.
void install(PromptService *replacement);

Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title,
            DefaultButton defaultButton = DefaultButton::First);

inline void information(const QString &text, const QString &title = QStringLiteral("Notification"))
{ show(text, Buttons::Ok, Icon::Information, title); }
inline void exclamation(const QString &text, const QString &title = QStringLiteral("Notification"))
{ show(text, Buttons::Ok, Icon::Exclamation, title); }
inline void critical(const QString &text, const QString &title = QStringLiteral("Notification"))
{ show(text, Buttons::Ok, Icon::Critical, title); }
// Yes/No question; true for Yes.
inline bool question(const QString &text, const QString &title = QStringLiteral("Notification"),
                     Icon icon = Icon::Question, DefaultButton defaultButton = DefaultButton::First)
{ return show(text, Buttons::YesNo, icon, title, defaultButton) == Answer::Yes; }
// A question whose two answers both act: Yes, No, or Cancel when the nurse
// escapes it, which must do neither.
inline Answer eitherOr(const QString &text, const QString &title, Icon icon,
                       DefaultButton defaultButton = DefaultButton::First)
{ return show(text, Buttons::YesOrNo, icon, title, defaultButton); }
QString input(const QString &text, const QString &title, const QString &defaultText = {}, bool *accepted = nullptr);

// A question about one line with the line's item under it, so that the
// nurse sees what goes before she answers.
inline QString naming(const QString &question, const QString &item)
{
    const QString shown = item.trimmed();
    return shown.isEmpty() ? question : question + QLatin1Char('\n') + shown;
}

} // namespace prompts
