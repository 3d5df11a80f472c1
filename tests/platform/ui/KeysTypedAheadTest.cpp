// A box that opens by itself while the nurse types on (a notice, a question
// raised by her Enter, a refusal) never takes the keys she typed before it
// appeared as its answer, and never gives them to anything afterwards: a
// notice she must close says how many were not used. After her answer by
// Return, Space or Escape her typing goes on where the answer leaves the
// keyboard; a run answered by a letter, or by closing her window, ends there.

#include "platform/ui/DateBoxes.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"
#include "support/KeysNotUsed.h"
#include "support/WaitsOfThisTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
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
    auto *timer = new QTimer(testsupport::waitsOfThisTest());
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

using testsupport::CloseBy;
using testsupport::closeKeysNotUsed;
using testsupport::keysNotUsedText;
using testsupport::onKeysNotUsed;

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
        ASSERT_TRUE(QTest::qWaitFor([] { return ui::heldKeyCount() == 0 && !ui::keysNotUsedNotice(); }, 3000));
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
// values typed before it land nowhere (never one box early). When the box
// goes a notice tells how many; the answer acts once she has closed it, and
// what she types meanwhile is counted there too.
TEST_F(QuestionedForm, TheKeysTypedBeforeTheAnswerAreNeverUsed)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ui::forgetTyping();   // she has paused since
        cell->clear();
        second->clear();
        cell->setFocus();
        bool asked = false;
        QString told, toldAfterMore;
        QWidget *focusWhileTold = nullptr;
        onNextBox([&](QMessageBox *box) {
            asked = true;
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        onKeysNotUsed([&](QWidget *notice) {
            told = keysNotUsedText(notice);
            focusWhileTold = window.focusWidget();
            // Her next values, typed on while it is up: Return and Space close nothing.
            for (const Qt::Key key : {Qt::Key_9, Qt::Key_Return, Qt::Key_Space})
                QTest::keyClick(notice, key);
            toldAfterMore = keysNotUsedText(notice);
            closeKeysNotUsed(notice, CloseBy::Escape);
        });
        queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"},
                         {Qt::Key_Return, "\r"}, {Qt::Key_8, "8"}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked && !QApplication::activeModalWidget(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes().toStdString(), "42||");
        EXPECT_EQ(focusWhileTold, cell) << "the answer acted before she closed the notice";
        EXPECT_EQ(window.focusWidget(), yes ? second : cell) << "the answer did not act";
        EXPECT_EQ(told.toStdString(), "Not used: 4 keys typed while \"Is this Entry Correct ?\" was up. Type them again.");
        EXPECT_EQ(toldAfterMore.toStdString(), "Not used: 7 keys typed while \"Is this Entry Correct ?\" was up. Type them again.");
        // Once it has gone, her typing lands.
        QTest::keyClicks(window.focusWidget(), QStringLiteral("20"));
        EXPECT_EQ(boxes().toStdString(), yes ? "42|20|" : "4220||");
    }
}

// Once the run of typing that raised the question has ended, a key that
// begins the next run answers it only when it is an answer (Return, Space,
// Escape, the letter of a button); any other key begins typing meant for
// her boxes, held with the rest and never used, told in the notice. After
// Return, Space or Escape her run goes on where the answer leaves the
// keyboard; after a letter (it may begin a word) it ends there, told.
struct RunCase {
    const char *name;
    QString typed;                 // her run, once the question is in sight
    bool answered;                 // its first key answered the question
    bool yes;                      // the answer (a click on it when the run did not answer)
    const char *boxes;             // the three boxes afterwards
    const char *told;              // the notice, if one came
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

class ARunBegunOnceTheQuestionIsInSight : public QuestionedForm, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ARunBegunOnceTheQuestionIsInSight, AnswersItOnlyWithAnAnswerKey)
{
    const RunCase &c = GetParam();
    bool typed = false;
    bool stayedOpen = false;
    QString told;
    onKeysNotUsed([&](QWidget *notice) {
        told = keysNotUsedText(notice);
        closeKeysNotUsed(notice, CloseBy::Click);
    });
    onNextBox([&](QMessageBox *box) {
        // Her run ends; she begins the next one.
        if (!QTest::qWaitFor([box] { return ui::takesKeys(box); }, 5000))
            return;
        for (const QChar ch : c.typed) {
            QWidget *to = box->isVisible() ? (box->focusWidget() ? box->focusWidget() : box) : window.focusWidget();
            const int key = ch == QLatin1Char('\r') ? int(Qt::Key_Return)
                          : ch == QLatin1Char('\x1b') ? int(Qt::Key_Escape)
                          : ch == QLatin1Char('\t') ? int(Qt::Key_Tab)
                          : ch == QLatin1Char('\b') ? int(Qt::Key_Backspace)
                          : ch == QLatin1Char(' ') ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
            QTest::keyClick(to ? to : &window, Qt::Key(key), Qt::NoModifier);
            // A button's letter clicks it a moment later, as Qt animates it.
            if (ch == c.typed.front())
                (void)QTest::qWaitFor([box] { return !box->isVisible(); }, 300);   // or it stays: judged below
        }
        typed = true;
        stayedOpen = box->isVisible();
        if (stayedOpen)
            box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !QApplication::activeModalWidget(); }, 8000));
    // What she typed on after her answer goes on once the answer has acted.
    (void)QTest::qWaitFor([&] { return boxes() == QLatin1String(c.boxes); }, 1000);   // asserted below
    EXPECT_EQ(stayedOpen, !c.answered);
    EXPECT_EQ(boxes().toStdString(), c.boxes);
    EXPECT_EQ(told.toStdString(), c.told);
}

const char *const TheDigitWasHeld = "Not used: 1 key typed while \"Is this Entry Correct ?\" was up. Type them again.";

INSTANTIATE_TEST_SUITE_P(
    Keys, ARunBegunOnceTheQuestionIsInSight,
    ::testing::Values(
        RunCase{"Return", "\r", true, true, "42||", ""},
        RunCase{"Space", " ", true, true, "42||", ""},
        RunCase{"Escape", "\x1b", true, false, "42||", ""},
        RunCase{"TheLetterOfYes", "y", true, true, "42||", ""},
        RunCase{"TheLetterOfNo", "n", true, false, "42||", ""},
        RunCase{"ReturnAndTheNextValues", "\r20\r18", true, true, "42|20|18", ""},
        RunCase{"EscapeAndTheValueAgain", "\x1b" "8", true, false, "428||", ""},
        RunCase{"AWordBeginningWithTheLetterOfYes", "yellow", true, true, "42||",
                "Not used: 5 keys typed as you answered \"Is this Entry Correct ?\". Type them again."},
        RunCase{"ADigit", "5", false, true, "42||", TheDigitWasHeld},
        RunCase{"ALetterThatAnswersNothing", "x", false, true, "42||", TheDigitWasHeld},
        RunCase{"Tab", "\t", false, true, "42||", TheDigitWasHeld},
        RunCase{"Backspace", "\b", false, false, "42||", TheDigitWasHeld}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// An answer that closes the window she typed in ends her run: what she
// typed on reaches no other window, and she is told.
TEST_F(QuestionedForm, AnAnswerThatClosesHerWindowEndsHerRun)
{
    QWidget other;
    auto *otherCell = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(otherCell);
    QObject::disconnect(cell, &QLineEdit::returnPressed, nullptr, nullptr);
    QObject::connect(cell, &QLineEdit::returnPressed, cell, [&] {
        if (!prompts::question(QStringLiteral("Do you want to close the current window?"), QStringLiteral("Confirmation")))
            return;
        window.close();
        other.show();
        other.activateWindow();
        otherCell->setFocus();
    });
    QString told;
    onKeysNotUsed([&](QWidget *notice) {
        told = keysNotUsedText(notice);
        closeKeysNotUsed(notice, CloseBy::Escape);
    });
    onNextBox([otherCell](QMessageBox *box) {
        if (!QTest::qWaitFor([box] { return ui::takesKeys(box); }, 5000))
            return;
        QTest::keyClick(box, Qt::Key_Return);
        for (const Qt::Key key : {Qt::Key_Y, Qt::Key_B, Qt::Key_A})
            QTest::keyClick(otherCell, key);
    });
    queueKeys(cell, {{Qt::Key_Return, "\r"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && !QApplication::activeModalWidget(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(otherCell->text().toStdString(), "") << "her run reached another window";
    EXPECT_EQ(told.toStdString(),
              "Not used: 3 keys typed as you answered \"Do you want to close the current window?\". Type them again.");
}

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
    QString told;
    onKeysNotUsed([&](QWidget *notice) {
        told = keysNotUsedText(notice);
        closeKeysNotUsed(notice, CloseBy::Click);
    });
    queueKeys(later, {{Qt::Key_N, "N"}, {Qt::Key_0, "0"}, {Qt::Key_1, "1"}});
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused && ui::heldKeyCount() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(cell->text().toStdString(), "09:00 AM");
    EXPECT_EQ(later->text().toStdString(), "");
    EXPECT_EQ(told.toStdString(),
              "Not used: 3 keys typed while \"The labor cannot start after the present time.\" was up. Type them again.");
}

// A command key typed into a date the box refuses does nothing once the
// refusal is answered: no command acts on a date she never saw. The refusal
// tells of it; only what she typed while it was up is counted.
TEST_F(KeysTypedAhead, ACommandKeyTypedIntoARefusedDateDoesNothing)
{
    ui::acceptTypedDates();
    auto *date = new QDateEdit(QDate(2026, 12, 12), &window);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    auto *save = new QPushButton(QStringLiteral("&Save"), &window);
    window.layout()->addWidget(date);
    window.layout()->addWidget(save);
    date->show();
    save->show();
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, save, [&] { ++saves; });
    const QString refusal = QStringLiteral("\"1\" is not a date: type it as MM/dd/yyyy.");
    for (const QString &typedWhileUp : {QString(), QStringLiteral("note")}) {
        SCOPED_TRACE(typedWhileUp.toStdString());
        ui::forgetTyping();
        QString refused, told;
        onNextBox([&](QMessageBox *box) {
            refused = box->text();
            QTest::keyClicks(box, typedWhileUp);
            ui::forgetTyping();   // she reads it
            QTest::keyClick(box, Qt::Key_Return);
        });
        if (!typedWhileUp.isEmpty()) {
            onKeysNotUsed([&](QWidget *notice) {
                told = keysNotUsedText(notice);
                closeKeysNotUsed(notice, CloseBy::Escape);
            });
        }
        QApplication::setActiveWindow(&window);
        date->setFocus();
        ASSERT_TRUE(QApplication::focusWidget()) << "the date has not the keyboard";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty() && !QApplication::activeModalWidget(); }, 5000))
            << "refused: " << refused.toStdString() << "; in front: "
            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none")
            << "; told: " << keysNotUsedText().toStdString();
        EXPECT_EQ(refused, refusal);
        EXPECT_EQ(saves, 0) << "Alt+S saved a date she never saw";
        EXPECT_EQ(date->date(), QDate(2026, 12, 12));
        EXPECT_EQ(told, typedWhileUp.isEmpty() ? QString()
                                               : QStringLiteral("Not used: 4 keys typed while \"%1\" was up. Type them again.")
                                                     .arg(refusal));
        EXPECT_EQ(shown.toStdString(), "") << "a key she did not type was told";
        if (auto *typing = date->findChild<QLineEdit *>(QStringLiteral("typedDateEntry")))
            QTest::keyClick(typing, Qt::Key_Escape);   // her text dropped
    }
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
    onKeysNotUsed([](QWidget *notice) { closeKeysNotUsed(notice, CloseBy::Escape); });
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
    // Digits in a list no row of which begins with them, and the Returns
    // between them that the list does nothing with; a letter that chooses a
    // row is taken (the line goes as she types it).
    const QStringList profiles{QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour")};
    auto *profile = new QComboBox(&window);
    profile->addItems(profiles);
    profile->setCurrentIndex(-1);
    window.layout()->addWidget(profile);
    QTest::keyClicks(profile, QStringLiteral("130"));
    QTest::keyClick(profile, Qt::Key_Return);
    QTest::keyClicks(profile, QStringLiteral("98"));
    QTest::keyClick(profile, Qt::Key_Return);
    EXPECT_EQ(profile->currentIndex(), -1);
    EXPECT_EQ(shown.toStdString(), "Not used: 7 keys typed where nothing takes typing, in \"CASH Assessment Entry\".");
    auto *another = new QComboBox(&window);
    another->addItems(profiles);
    window.layout()->addWidget(another);
    QTest::keyClicks(another, QStringLiteral("e"));
    EXPECT_EQ(another->currentText().toStdString(), "Every Hour");
    EXPECT_EQ(shown.toStdString(), "") << "a letter the list took was told";
    // Alt with a letter no command of the window has.
    QTest::keyClick(cell, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(cell->text().toStdString(), "");
    EXPECT_EQ(shown.toStdString(), "Not used: 1 key typed where nothing takes typing, in \"CASH Assessment Entry\".");
    QTest::keyClicks(cell, QStringLiteral("3"));
    EXPECT_EQ(cell->text().toStdString(), "3");
    EXPECT_EQ(shown.toStdString(), "") << "the line stayed";
}

} // namespace
