// A box that opens by itself while the nurse types on (a notice, a question
// raised by her Enter, a refusal) never takes the keys she typed before it
// appeared as its answer, and never gives them to anything afterwards: the
// status line tells how many were not used. The run of typing that answered
// a box ends with it.

#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Posts key presses to `to`, as the window system queues what the nurse
// types while the program is busy.
void queueKeys(QWidget *to, const QList<std::pair<int, QString>> &keys)
{
    for (const auto &[key, text] : keys) {
        auto *typed = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        QSpontaneKeyEvent::setSpontaneous(typed);
        QCoreApplication::postEvent(to, typed);
    }
}

void onNextBox(std::function<void(QMessageBox *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(box);
        }
    });
    timer->start();
}

class KeysTypedAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompts::install(nullptr);
        ui::watchKeyboardHandoff();   // as the program does at start
        auto *layout = new QVBoxLayout(&window);
        cell = new QLineEdit(&window);
        layout->addWidget(cell);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        cell->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ui::setNoteLine([this](const QString &text) { shown = text; });
    }
    void TearDown() override
    {
        ui::setNoteLine({});
        ASSERT_TRUE(QTest::qWaitFor([] { return ui::heldKeyCount() == 0; }, 3000));
    }

    QString shown;   // what the status line shows now
    QWidget window;
    QLineEdit *cell = nullptr;
};

TEST_F(KeysTypedAhead, AQuestionRaisedByEnterTakesNoneOfTheKeysTypedAfterTheEnter)
{
    // "5" Enter, then "N" Enter at once: the Enter raises the PNF question,
    // whose No the "N" would answer, and whose Yes the Enter would.
    int entered = 0;
    std::optional<bool> answer;
    QObject::connect(cell, &QLineEdit::returnPressed, cell, [&] {
        if (++entered == 1)
            answer = prompts::question(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                                       QStringLiteral("Confirmation"));
    });
    bool stayedOpen = false;
    int held = 0;
    onNextBox([&](QMessageBox *box) {
        // Typed on while it appears: the burst goes on and is held too.
        QTest::keyClick(box, Qt::Key_Escape);
        stayedOpen = box->isVisible();
        held = ui::heldKeyCount();
        // The nurse reads it and answers Yes herself.
        if (QTest::qWaitFor([box] { return ui::takesKeys(box); }, 3000))
            QTest::keyClick(box, Qt::Key_Y);
        else
            box->button(QMessageBox::Yes)->click();
    });
    queueKeys(cell, {{Qt::Key_5, "5"}, {Qt::Key_Return, "\r"}, {Qt::Key_N, "n"}, {Qt::Key_Return, "\r"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_TRUE(stayedOpen) << "a key typed on as the box appeared answered it";
    EXPECT_EQ(held, 3) << "N and Enter, and the Escape";
    EXPECT_TRUE(*answer) << "the typed-ahead N answered the question";
    EXPECT_EQ(cell->text().toStdString(), "5") << "a held key was used after the answer";
    EXPECT_EQ(ui::lastNote().toStdString(),
              "Not used: 3 keys typed before you answered \"Item is not under PNF list. Would you like to\u2026\".");
}

// The vital signs' form: the first box's value is questioned; Yes moves on,
// No keeps the keyboard there.
class QuestionedForm : public KeysTypedAhead {
protected:
    void SetUp() override
    {
        KeysTypedAhead::SetUp();
        second = new QLineEdit(&window);
        third = new QLineEdit(&window);
        window.layout()->addWidget(second);
        window.layout()->addWidget(third);
        QObject::connect(cell, &QLineEdit::returnPressed, cell, [this] {
            if (prompts::question(QStringLiteral("Is this Entry Correct ?"), QStringLiteral("Notification")))
                second->setFocus(Qt::TabFocusReason);
            else
                cell->setFocus();
        });
        QObject::connect(second, &QLineEdit::returnPressed, second, [this] { third->setFocus(Qt::TabFocusReason); });
    }

    QString boxes() const { return QStringList{cell->text(), second->text(), third->text()}.join('|'); }

    QLineEdit *second = nullptr;
    QLineEdit *third = nullptr;
};

// "42" Enter and the next values typed at once: whatever the answer, the
// values typed before it land nowhere (never one box early), and she is told.
TEST_F(QuestionedForm, TheKeysTypedBeforeTheAnswerAreNeverUsed)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ui::forgetTyping();   // she has paused since
        cell->clear();
        second->clear();
        cell->setFocus();
        bool asked = false;
        onNextBox([&](QMessageBox *box) {
            asked = true;
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"},
                         {Qt::Key_Return, "\r"}, {Qt::Key_8, "8"}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked && !QApplication::activeModalWidget(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes().toStdString(), "42||");
        EXPECT_EQ(window.focusWidget(), yes ? second : cell) << "the answer did not act";
        EXPECT_EQ(ui::lastNote().toStdString(), "Not used: 4 keys typed before you answered \"Is this Entry Correct ?\".");
    }
}

// Once the run of typing that raised the question has ended, a key that
// begins the next run answers it only when it is an answer (Return, Space,
// Escape, the letter of a button); any other key begins typing meant for
// her boxes, held with the rest and never used. What she types with the
// key that answered goes nowhere either, told: no word is split between
// the question and the box beneath.
struct RunCase {
    const char *name;
    QString typed;                 // her run, once the question is in sight
    bool answered;                 // its first key answered the question
    bool yes;                      // the answer (a click on it when the run did not answer)
    const char *told;              // the status line afterwards
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

class ARunBegunOnceTheQuestionIsInSight : public QuestionedForm, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ARunBegunOnceTheQuestionIsInSight, AnswersItOnlyWithAnAnswerKeyAndEndsThere)
{
    const RunCase &c = GetParam();
    bool typed = false;
    bool stayedOpen = false;
    onNextBox([&](QMessageBox *box) {
        // Her run ends; she begins the next one.
        if (!QTest::qWaitFor([box] { return ui::takesKeys(box); }, 5000))
            return;
        for (const QChar ch : c.typed) {
            QWidget *to = box->isVisible() ? (box->focusWidget() ? box->focusWidget() : box) : QApplication::focusWidget();
            const int key = ch == QLatin1Char('\r') ? int(Qt::Key_Return)
                          : ch == QLatin1Char('\x1b') ? int(Qt::Key_Escape)
                          : ch == QLatin1Char('\t') ? int(Qt::Key_Tab)
                          : ch == QLatin1Char('\b') ? int(Qt::Key_Backspace)
                          : ch == QLatin1Char(' ') ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
            QTest::keyClick(to ? to : &window, Qt::Key(key), Qt::NoModifier);
            // A button's letter clicks it a moment later, as Qt animates it.
            if (ch == c.typed.front())
                QTest::qWaitFor([box] { return !box->isVisible(); }, 300);
        }
        typed = true;
        stayedOpen = box->isVisible();
        if (stayedOpen)
            box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !QApplication::activeModalWidget(); }, 8000));
    QCoreApplication::processEvents();
    EXPECT_EQ(stayedOpen, !c.answered);
    EXPECT_EQ(boxes().toStdString(), "42||") << "a key was used after the question";
    EXPECT_EQ(window.focusWidget(), c.yes ? second : cell) << "the answer did not act";
    EXPECT_EQ(shown.toStdString(), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ARunBegunOnceTheQuestionIsInSight,
    ::testing::Values(
        RunCase{"Return", "\r", true, true, ""},
        RunCase{"Space", " ", true, true, ""},
        RunCase{"Escape", "\x1b", true, false, ""},
        RunCase{"TheLetterOfYes", "y", true, true, ""},
        RunCase{"TheLetterOfNo", "n", true, false, ""},
        RunCase{"AWordBeginningWithTheLetterOfYes", "yellow", true, true,
                "Not used: 5 keys typed as you answered \"Is this Entry Correct ?\"."},
        RunCase{"ReturnAndTheNextValue", "\r20\r", true, true,
                "Not used: 3 keys typed as you answered \"Is this Entry Correct ?\"."},
        RunCase{"ADigit", "5", false, true, "Not used: 1 key typed before you answered \"Is this Entry Correct ?\"."},
        RunCase{"ALetterThatAnswersNothing", "x", false, true,
                "Not used: 1 key typed before you answered \"Is this Entry Correct ?\"."},
        RunCase{"Tab", "\t", false, true, "Not used: 1 key typed before you answered \"Is this Entry Correct ?\"."},
        RunCase{"Backspace", "\b", false, false, "Not used: 1 key typed before you answered \"Is this Entry Correct ?\"."}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// A refusal raised by a click (a Save clicked with the access code typed
// on) puts the keyboard back in the refused box: what was typed ahead goes
// nowhere, however the work moved the keyboard.
TEST_F(KeysTypedAhead, KeysTypedAheadOfARefusalRaisedByAClickAreNotUsed)
{
    auto *later = new QLineEdit(&window);
    auto *save = new QPushButton(QStringLiteral("&Save"), &window);
    window.layout()->addWidget(later);
    window.layout()->addWidget(save);
    cell->setText(QStringLiteral("09:00 AM"));
    bool refused = false;
    QObject::connect(save, &QPushButton::clicked, save, [&] {
        prompts::exclamation(QStringLiteral("The labor cannot start after the present time."));
        refused = true;
        later->setFocus();   // to the box to put right
    });
    onNextBox([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    queueKeys(later, {{Qt::Key_N, "N"}, {Qt::Key_0, "0"}, {Qt::Key_1, "1"}});
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused && ui::heldKeyCount() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(cell->text().toStdString(), "09:00 AM");
    EXPECT_EQ(later->text().toStdString(), "");
    EXPECT_TRUE(ui::lastNote().startsWith(QStringLiteral("Not used: 3 keys typed before you closed \"The labor cannot start")))
        << ui::lastNote().toStdString();
}

TEST_F(KeysTypedAhead, KeysTypedForAWindowThatClosedGoNowhereElse)
{
    QWidget other;
    auto *otherCell = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(otherCell);
    bool answered = false;
    QObject::connect(cell, &QLineEdit::returnPressed, cell, [&] {
        prompts::information(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!"));
        answered = true;
        // The work after the notice closes the window and puts another in front.
        window.close();
        other.show();
        other.activateWindow();
        otherCell->setFocus();
    });
    onNextBox([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    queueKeys(cell, {{Qt::Key_Return, "\r"}, {Qt::Key_4, "4"}, {Qt::Key_Return, "\r"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered && ui::heldKeyCount() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(otherCell->text(), QString()) << "a key typed for the closed window reached another";
}

} // namespace

namespace {

// Keys that no box of the window takes (the keyboard on a button, in a box
// that only shows, Alt with a letter no command has) go nowhere, and she is
// told how many; the line goes when
// she types where typing is taken.
TEST_F(KeysTypedAhead, TypingThatGoesNowhereIsTold)
{
    window.setWindowTitle(QStringLiteral("CASH Assessment Entry"));
    auto *save = new QPushButton(QStringLiteral("&Save"), &window);
    window.layout()->addWidget(save);
    save->setFocus();
    QTest::keyClicks(save, QStringLiteral("12"));
    EXPECT_EQ(ui::lastNote().toStdString(), "Not used: 2 keys typed where nothing takes typing, in \"CASH Assessment Entry\".");
    auto *header = new QLineEdit(QStringLiteral("DELA ROSA, MARICEL"), &window);
    window.layout()->addWidget(header);
    ui::makeDisplayOnly(header);
    QTest::keyClicks(header, QStringLiteral("MARICEL"));
    EXPECT_EQ(header->text().toStdString(), "DELA ROSA, MARICEL");
    EXPECT_EQ(ui::lastNote().toStdString(), "Not used: 7 keys typed in a box that only shows, in \"CASH Assessment Entry\".");
    // Alt with a letter no command of the window has.
    QTest::keyClick(cell, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(cell->text().toStdString(), "");
    EXPECT_EQ(ui::lastNote().toStdString(), "Not used: 1 key typed where nothing takes typing, in \"CASH Assessment Entry\".");
    QString shown = QStringLiteral("?");
    ui::setNoteLine([&](const QString &text) { shown = text; });
    QTest::keyClicks(cell, QStringLiteral("3"));
    ui::setNoteLine({});
    EXPECT_EQ(cell->text().toStdString(), "3");
    EXPECT_EQ(shown.toStdString(), "") << "the line stayed";
}

} // namespace
