// A box that opens by itself while the nurse types on (a notice, a question
// raised by her Enter) never takes the keys she typed before it appeared as
// its answer: they wait, and reach the box they were typed into once she
// has answered it herself.

#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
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
    // What was typed ahead reaches the cell it was typed into, in order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return entered == 2; }, 3000)) << entered;
    EXPECT_EQ(cell->text(), QStringLiteral("5n"));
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
