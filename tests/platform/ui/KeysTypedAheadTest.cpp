// A box that opens by itself while the nurse types on (a notice, a question
// raised by her Enter, a refusal) never takes the keys she typed before it
// appeared as its answer: they wait, and once she has answered it herself
// they go on only where the work went on as she typed it (the next box, as
// her Enter would have taken them), never into the box that was questioned
// or refused; keys not used are told.

#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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
    for (const auto &[key, text] : keys)
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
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
    }
    void TearDown() override { ASSERT_TRUE(QTest::qWaitFor([] { return ui::heldKeyCount() == 0; }, 3000)); }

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
    EXPECT_EQ(held, 4) << "N and Enter, and the Escape pressed and let go";
    EXPECT_TRUE(*answer) << "the typed-ahead N answered the question";
}

// A form of separate boxes, as the vital signs are: Enter in a box asks
// about a value out of range, and moves on to the next box once the value
// stands; the keys typed on land in the next boxes, or nowhere.
struct AheadCase {
    const char *name;
    bool yes;                  // the nurse's answer to the question on the first box
    QStringList boxes;         // what the three boxes hold at the end
    bool told;                 // the nurse is told that keys were not used
};

void PrintTo(const AheadCase &c, std::ostream *os)
{
    *os << c.name;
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

    QLineEdit *second = nullptr;
    QLineEdit *third = nullptr;
};

class KeysAfterAQuestion : public QuestionedForm, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(KeysAfterAQuestion, LandWhereTheWorkWentOnOrNowhere)
{
    const AheadCase &c = GetParam();
    bool asked = false;
    const QString noteBefore = ui::lastNote();
    onNextBox([&](QMessageBox *box) {
        asked = true;
        box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"},
                     {Qt::Key_Return, "\r"}, {Qt::Key_8, "8"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked && ui::heldKeyCount() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ((QStringList{cell->text(), second->text(), third->text()}).join('|').toStdString(),
              c.boxes.join('|').toStdString());
    const QString told = c.told ? QStringLiteral("Not used: 4 keys typed before you answered \"Is this Entry Correct ?\".")
                                : noteBefore;
    EXPECT_EQ(ui::lastNote().toStdString(), told.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeysAfterAQuestion,
    ::testing::Values(AheadCase{"YesTheNextBoxesTakeThem", true, {"42", "20", "8"}, false},
                      AheadCase{"NoTheQuestionedBoxKeepsItsValueAndTheKeysAreNotUsed", false, {"42", "", ""}, true}),
    [](const ::testing::TestParamInfo<AheadCase> &info) { return std::string(info.param.name); });

// Once the run of typing that raised the question has ended, a key that
// begins the next run answers it only when it is an answer (Return, Space,
// Escape, the letter of a button); any other key begins typing for her
// boxes, held with the rest and used where the work goes on once she has
// answered.
struct RunCase {
    const char *name;
    int key;
    bool answered;                          // the key answered the question
    std::optional<bool> clickYes;           // else the nurse clicks Yes or No
    QStringList boxes;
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
    onNextBox([&](QMessageBox *box) {
        // Her run ends; she begins the next one with the key.
        if (!QTest::qWaitFor([box] { return ui::takesKeys(box); }, 5000))
            return;
        // Where her key goes: the button that has the keyboard.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(c.key), Qt::NoModifier);
        typed = true;
        // A button's letter clicks it a moment later, as Qt animates it.
        stayedOpen = !QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
        if (stayedOpen)
            box->button(c.clickYes.value_or(false) ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    queueKeys(cell, {{Qt::Key_4, "4"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !QApplication::activeModalWidget() && ui::heldKeyCount() == 0; }, 8000));
    QCoreApplication::processEvents();
    EXPECT_EQ(stayedOpen, !c.answered);
    EXPECT_EQ((QStringList{cell->text(), second->text(), third->text()}).join('|').toStdString(),
              c.boxes.join('|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ARunBegunOnceTheQuestionIsInSight,
    ::testing::Values(RunCase{"Return", Qt::Key_Return, true, {}, {"42", "20", ""}},
                      RunCase{"Space", Qt::Key_Space, true, {}, {"42", "20", ""}},
                      RunCase{"Escape", Qt::Key_Escape, true, {}, {"42", "", ""}},
                      RunCase{"TheLetterOfYes", Qt::Key_Y, true, {}, {"42", "20", ""}},
                      RunCase{"TheLetterOfNo", Qt::Key_N, true, {}, {"42", "", ""}},
                      RunCase{"ADigit", Qt::Key_5, false, true, {"42", "205", ""}},
                      RunCase{"ALetterThatAnswersNothing", Qt::Key_X, false, true, {"42", "20x", ""}},
                      RunCase{"Tab", Qt::Key_Tab, false, true, {"42", "20", ""}},
                      RunCase{"Backspace", Qt::Key_Backspace, false, true, {"42", "2", ""}},
                      RunCase{"ADigitAndNo", Qt::Key_5, false, false, {"42", "", ""}}),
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
// that only shows) go nowhere, and she is told how many; the line goes when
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
    QString shown = QStringLiteral("?");
    ui::setNoteLine([&](const QString &text) { shown = text; });
    QTest::keyClicks(cell, QStringLiteral("3"));
    ui::setNoteLine({});
    EXPECT_EQ(cell->text().toStdString(), "3");
    EXPECT_EQ(shown.toStdString(), "") << "the line stayed";
}

} // namespace
