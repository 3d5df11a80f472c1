/*
 * Drives the prompt functions against real Qt boxes and against a fake service. A real box holds
 * its caller until it is answered, so a test first arms onNextModal, whose timer then fires inside
 * the box's own event loop, inspects the box and answers it. Only then does the prompt call
 * return, and the test compares its result with what was recorded on the way. The installed
 * service outlives a single test, so tests that need real boxes start with install(nullptr).
 */
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"
#include "support/WaitsOfThisTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace prompts;

namespace {

// Runs `action` on the next modal dialog, polling the event loop.
void onNextModal(std::function<void(QWidget *)> action)
{
    // The box opens only after this function has returned, so the timer lives on the heap, owned
    // by its parent until it deletes itself.
    auto *timer = new QTimer(testsupport::waitsOfThisTest());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before the action runs: an action may wait in the event loop itself, as the
            // Escape test does, and another tick would then run it a second time on the same box.
            // The timer is inside its own signal here, hence deleteLater() and not delete.
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Values copied out of the box while it is up, so the checks made after it has closed need not
// touch it.
struct Seen {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows a real box, records what it looked like and presses `press`.
Answer showAndPress(Buttons buttons, Icon icon, QMessageBox::StandardButton press, Seen &seen)
{
    // Capturing `seen` by reference works because show() does not return before the click made in
    // here.
    onNextModal([&seen, press](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        // Everything is read before the click, which ends the box.
        seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        box->button(press)->click();
    });
    return show(QStringLiteral("Save the changes?"), buttons, icon, QStringLiteral("Notification"));
}

// Answers without opening a box: No to each message, and "typed", accepted, to each request for
// input.
class RecordingPrompts : public PromptService {
public:
    Answer show(const QString &text, Buttons, Icon, const QString &) override
    {
        // Only show() records its text; what input() is asked leaves no trace in the list.
        texts << text;
        return Answer::No;
    }
    QString input(const QString &, const QString &, const QString &, bool *accepted) override
    {
        // The flag is optional, so a null pointer is skipped.
        if (accepted)
            *accepted = true;
        return QStringLiteral("typed");
    }
    QStringList texts;
};

} // namespace

// The two YesNo/Question rows differ only in the button pressed, which ties the answer to the
// click and not to the button set. Exclamation is expected to appear as Qt's Warning icon.
TEST(Prompts, RealBoxesShowTheExactTextTitleIconAndButtons)
{
    install(nullptr);
    const struct {
        Buttons buttons;
        Icon icon;
        QMessageBox::StandardButton press;
        QMessageBox::Icon expectedIcon;
        QMessageBox::StandardButtons expectedButtons;
        Answer expectedAnswer;
    } cases[] = {
        {Buttons::Ok, Icon::Information, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, Answer::Ok},
        {Buttons::Ok, Icon::Exclamation, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, Answer::Ok},
        {Buttons::Ok, Icon::Critical, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, Answer::Ok},
        {Buttons::YesNo, Icon::Question, QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, Answer::No},
        {Buttons::YesNo, Icon::Question, QMessageBox::Yes, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, Answer::Yes},
        {Buttons::OkCancel, Icon::None, QMessageBox::Cancel, QMessageBox::NoIcon,
         QMessageBox::Ok | QMessageBox::Cancel, Answer::Cancel},
        {Buttons::YesNoCancel, Icon::Exclamation, QMessageBox::Cancel, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Answer::Cancel},
    };
    for (const auto &c : cases) {
        Seen seen;
        EXPECT_EQ(showAndPress(c.buttons, c.icon, c.press, seen), c.expectedAnswer);
        EXPECT_EQ(seen.text, QStringLiteral("Save the changes?"));
        EXPECT_EQ(seen.title, QStringLiteral("Notification"));
        EXPECT_EQ(seen.icon, c.expectedIcon);
        EXPECT_EQ(seen.buttons, c.expectedButtons);
    }
}

// The dialog starts with the default "X1"; the edited "X25" must come back on accept.
TEST(Prompts, RealInputBoxReturnsTheTextOrNothingWhenCancelled)
{
    install(nullptr);
    onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Enter the code"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("X1"));
        dialog->setTextValue(QStringLiteral("X25"));
        dialog->accept();
    });
    bool accepted = false;
    EXPECT_EQ(input(QStringLiteral("Enter the code"), QStringLiteral("Code"), QStringLiteral("X1"), &accepted),
              QStringLiteral("X25"));
    EXPECT_TRUE(accepted);

    // `accepted` is still true from the first call, so the check for false below proves that a
    // cancel writes the flag. The default "X1" must not come back either, only an empty string.
    onNextModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(input(QStringLiteral("Enter the code"), QStringLiteral("Code"), QStringLiteral("X1"), &accepted),
              QString());
    EXPECT_FALSE(accepted);
}

TEST(Prompts, AnInstalledServiceReceivesEveryMessage)
{
    RecordingPrompts fake;
    install(&fake);
    information(QStringLiteral("one"));
    // False because the fake answers No.
    EXPECT_FALSE(question(QStringLiteral("two?")));
    bool accepted = false;
    EXPECT_EQ(input(QStringLiteral("three"), QStringLiteral("t"), {}, &accepted), QStringLiteral("typed"));
    // "three" is absent since it went through input(), which does not record.
    EXPECT_EQ(fake.texts, (QStringList{QStringLiteral("one"), QStringLiteral("two?")}));
    EXPECT_EQ(&service(), &fake);
    // The fake is a local object, so it is taken out before it goes out of scope; service() must
    // then refer to another one.
    install(nullptr);
    EXPECT_NE(&service(), &fake);
}

// Second means the second button of the set, not the last: with YesNoCancel it is No. A box with
// Ok alone has no second button and falls back to Ok.
TEST(Prompts, EnterPressesTheDefaultButtonTheQuestionAsksFor)
{
    install(nullptr);
    const struct {
        Buttons buttons;
        DefaultButton defaultButton;
        QMessageBox::StandardButton expected;
    } cases[] = {
        {Buttons::YesNo, DefaultButton::First, QMessageBox::Yes},
        {Buttons::YesNo, DefaultButton::Second, QMessageBox::No},
        {Buttons::OkCancel, DefaultButton::Second, QMessageBox::Cancel},
        {Buttons::YesNoCancel, DefaultButton::Second, QMessageBox::No},
        {Buttons::Ok, DefaultButton::Second, QMessageBox::Ok},
    };
    for (const auto &c : cases) {
        QMessageBox::StandardButton seen = QMessageBox::NoButton;
        onNextModal([&seen](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            // Reads which button is the default, then clicks that same button, so no key has to
            // reach the box.
            seen = box->standardButton(box->defaultButton());
            box->defaultButton()->click();
        });
        show(QStringLiteral("Is it Stat/Holiday?"), c.buttons, Icon::Question, QStringLiteral("Confirmation"),
             c.defaultButton);
        EXPECT_EQ(seen, c.expected);
    }
}

// A question whose two answers both act: Escape and the close box answer
// neither (the nurse sees Yes and No only); a plain Yes/No takes Escape as No.
TEST(Prompts, EscapeAtAQuestionWhoseAnswersBothActAnswersNeither)
{
    install(nullptr);
    const struct {
        Buttons buttons;
        bool closeBox;
        Answer expected;
    } cases[] = {
        {Buttons::YesOrNo, false, Answer::Cancel},
        {Buttons::YesOrNo, true, Answer::Cancel},
        {Buttons::YesNo, false, Answer::No},
    };
    for (const auto &c : cases) {
        QStringList visible;
        onNextModal([&visible, closeBox = c.closeBox](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            // Counts only what the user can see, so a button the box carries but hides is left
            // out. The mnemonic mark is removed to compare plain captions.
            for (QAbstractButton *button : box->buttons())
                if (!button->isHidden())
                    visible << button->text().remove(QLatin1Char('&'));
            if (closeBox) {
                box->close();
            } else {
                // Her Escape once she can have read it (a key in the run
                // that answered the box before is not an answer).
                ASSERT_TRUE(QTest::qWaitFor([box] { return ui::takesKeys(box); }, 3000));
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(show(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), c.buttons,
                       Icon::Information, QStringLiteral("Confirmation")),
                  c.expected);
        // The order of the buttons in a box depends on the platform's style, so the captions are
        // compared sorted.
        visible.sort();
        EXPECT_EQ(visible, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    }
}
