// A window stays while a dialog or list opened from it runs; a command key
// clicks at once; a click on its way waits for a dialog that opened after it.

#include "platform/ui/OpenDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs `inside` from the event loop of the dialog `dialog` once it is up.
void whileUp(QDialog &dialog, std::function<void()> inside)
{
    QTimer::singleShot(0, &dialog, [&dialog, inside = std::move(inside)] {
        EXPECT_TRUE(dialog.isVisible());
        inside();
        if (dialog.isVisible())
            dialog.reject();
    });
}

// The program's frame: a main window whose MDI area holds a window that
// deletes itself on closing, with a box that has the keyboard.
class OpenDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = new QMainWindow;
        area = new QMdiArea(main);
        main->setCentralWidget(area);
        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        box = new QLineEdit(window);
        back = new QPushButton(QStringLiteral("&Back to Patient List"), window);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(box);
        layout->addWidget(back);
        QObject::connect(back, &QPushButton::clicked, [this] { ++clicks; });
        frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        main->resize(800, 600);
        main->show();
        QApplication::setActiveWindow(main);
        area->setActiveSubWindow(frame);
        giveKeyboardToBox();
    }
    // The nurse works in the box (the keyboard there when a list opens).
    void giveKeyboardToBox()
    {
        QApplication::setActiveWindow(main);
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == box.data(); }, 3000));
    }
    void TearDown() override
    {
        delete main.data();
        flushDeletes();
    }

    QPointer<QMainWindow> main;
    QMdiArea *area = nullptr;
    QPointer<QMdiSubWindow> frame;
    QPointer<QWidget> window;
    QPointer<QLineEdit> box;
    QPointer<QPushButton> back;
    int clicks = 0;
};

TEST_F(OpenDialogsTest, NoWindowAroundWhereTheListOpenedClosesWhileItRuns)
{
    struct Case {
        const char *what;
        QWidget *closing;
    };
    const Case cases[] = {
        {"the window itself", window},
        {"its frame in the area", frame},
        {"the main window", main},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        giveKeyboardToBox();
        // The list belongs to the main window, as the program's lists do.
        QDialog list(main);
        QWidget *closing = c.closing;
        bool closedUnder = true;
        whileUp(list, [&] {
            EXPECT_TRUE(ui::keptByOpenDialog(closing));
            closedUnder = closing->close();
            flushDeletes();
        });
        list.exec();
        EXPECT_FALSE(closedUnder);
        ASSERT_TRUE(window) << "deleted under the list";
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(area->subWindowList().size(), 1);
        EXPECT_FALSE(ui::keptByOpenDialog(closing)) << "the list has gone";
    }

    // Its handler, the list done, may close the window it runs in: deleted
    // once the handler has returned.
    QDialog list(main);
    whileUp(list, [] {});
    list.exec();
    EXPECT_TRUE(window->close());
    flushDeletes();
    EXPECT_FALSE(window);
}

TEST_F(OpenDialogsTest, TheListItselfClosesAndSoDoOtherWindows)
{
    QWidget other;
    other.setAttribute(Qt::WA_DeleteOnClose, false);
    other.show();
    QDialog list(main);
    bool listClosed = false;
    bool otherClosed = false;
    QTimer::singleShot(0, &list, [&] {
        otherClosed = other.close();
        listClosed = list.close();
    });
    list.exec();
    EXPECT_TRUE(otherClosed);
    EXPECT_TRUE(listClosed);
    EXPECT_TRUE(window);
}

// Code still running in the list's event loop after it hid (the list's own
// button handler, say) is inside the list's exec() all the same.
TEST_F(OpenDialogsTest, ACloseFromTheListsLastHandlerIsRefused)
{
    QDialog list(main);
    bool closed = true;
    QTimer::singleShot(0, &list, [&] {
        list.accept();
        closed = window->close();
    });
    list.exec();
    EXPECT_FALSE(closed);
    flushDeletes();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
}

// A question asked from the list: the list stays, and so does the window.
TEST_F(OpenDialogsTest, ANestedQuestionKeepsTheListAndTheWindow)
{
    QDialog list(main);
    QLineEdit search(&list);
    bool listClosed = true;
    bool windowClosed = true;
    QTimer::singleShot(0, &list, [&] {
        QApplication::setActiveWindow(&list);
        search.setFocus();
        QDialog question(&list);
        whileUp(question, [&] {
            listClosed = list.close();
            windowClosed = window->close();
        });
        question.exec();
        list.reject();
    });
    list.exec();
    EXPECT_FALSE(listClosed);
    EXPECT_FALSE(windowClosed);
    EXPECT_TRUE(window);
}

TEST_F(OpenDialogsTest, ACommandKeyClicksAtOnce)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "a letter two commands share" : "its own letter");
        clicks = 0;
        int boldClicks = 0;
        std::unique_ptr<QPushButton> bold;
        if (shared) {
            bold = std::make_unique<QPushButton>(QStringLiteral("&Bold"), window);
            window->layout()->addWidget(bold.get());
            bold->show();
            QObject::connect(bold.get(), &QPushButton::clicked, [&] { ++boldClicks; });
        }
        QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);
        // No event processed since: the key made the click itself.
        EXPECT_EQ(clicks + boldClicks, 1);
        EXPECT_FALSE(back->isDown());
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks + boldClicks, 1) << "one click, not a second one later";
    }
}

TEST_F(OpenDialogsTest, AClickOnItsWayWaitsUntilTheDialogThatOpenedAfterItHasGone)
{
    // Counts the ticks of the button's click, ahead of the rule.
    struct Ticks : QObject {
        QPointer<QPushButton> button;
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == button && event->type() == QEvent::Timer)
                ++count;
            return false;
        }
    } ticks;
    ticks.button = back;
    qApp->installEventFilter(&ticks);

    back->animateClick();
    QDialog list(main);
    int clicksUnder = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Its click came due twice under the list (or fired there).
        if (ticks.count < 2 && clicks == 0)
            return;
        EXPECT_TRUE(ui::coveredByOpenDialog(back));
        clicksUnder = clicks;
        list.reject();
    });
    poll.start();
    list.exec();
    poll.stop();
    qApp->removeEventFilter(&ticks);
    EXPECT_EQ(clicksUnder, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return clicks == 1; }, 3000)) << "the click never came";
}

} // namespace
