#pragma once

// The fixture of the tests that type on a real X display (an Xvfb of their
// own with openbox, keys sent with xdotool, see XDisplay.h): the demo
// hospital's main window in front, a window's cell editor ready to type,
// and waiting for what the typing leads to.

#include "XDisplay.h"

#include "shell/screen/PickerWindows.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "wider/CodeSearchPicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace displaytest {

using screentest::PickerWindowsTest;

// How long one window's typing may take on a busy machine.
constexpr int DeadlineMs = 30000;

enum class Typing { AtOnce, OnceTheListShows };

class KeysOnDisplay : public PickerWindowsTest {
protected:
    void SetUp() override
    {
        if (!displaytest::missing().isEmpty())
            GTEST_SKIP() << displaytest::missing().toStdString();
        ASSERT_TRUE(displaytest::waitForWindowManager(10000)) << "openbox did not start";
        PickerWindowsTest::SetUp();
        ASSERT_TRUE(inFront(menu.get())) << "the main window never got the keyboard";
        // Should the typing go wrong, no dialog stays open for ever.
        watchdog.setSingleShot(true);
        watchdog.setInterval(DeadlineMs);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            timedOut = true;
            while (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                if (modal->isVisible())
                    break;
            }
        });
        watchdog.start();
    }
    void TearDown() override
    {
        watchdog.stop();
        if (displaytest::missing().isEmpty())
            PickerWindowsTest::TearDown();
    }

    // Puts `window` in front with its cell editor holding the keyboard.
    static QLineEdit *readyToType(QWidget *window)
    {
        QLineEdit *editor = cellEditor(window);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        QWidget *top = window->window();
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 10000)) << "no cell editor";
        editor->setFocus();
        // A window that opens takes no keys typed before the nurse can have seen it.
        EXPECT_TRUE(inFront(top) && QTest::qWaitFor([&] { return editor->hasFocus() && ui::takesKeys(top); }, 10000))
            << "the window has not the keyboard: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
            << " is active, "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
            << " has the focus";
        return editor;
    }

    // Gives `window` the keyboard until it is the active window (a window
    // manager busy starting may not take the first request).
    static bool inFront(QWidget *window)
    {
        QElapsedTimer asked;
        return QTest::qWaitFor(
            [&] {
                if (QApplication::activeWindow() == window)
                    return true;
                if (!asked.isValid() || asked.elapsed() > 500) {
                    ui::giveKeyboardTo(window);
                    asked.start();
                }
                return false;
            },
            15000);
    }

    // Runs `action` once `ready` holds, from whatever event loop runs then
    // (a list's or a notice's own).
    static void whenReady(std::function<bool()> ready, std::function<void()> action)
    {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), action = std::move(action)] {
            if (!ready())
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        QObject::connect(qApp, &QObject::destroyed, timer, &QObject::deleteLater);
        timer->start();
        QTimer::singleShot(DeadlineMs, timer, [timer] { timer->deleteLater(); });
    }

    // Waits for `done`, or for the typing to have gone wrong.
    bool waitFor(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] { return timedOut || (done() && displaytest::typingDone()); }, DeadlineMs + 1000)
               && !timedOut;
    }

    QTimer watchdog;
    bool timedOut = false;
};

// The row of `code` in the window's entry grid, and the text of its column headed `header`.
inline QString cellOf(QWidget *window, const QString &code, const QStringList &headers)
{
    for (ui::FlexGrid *grid : window->findChildren<ui::FlexGrid *>()) {
        int column = -1;
        for (int c = 0; c < grid->Cols(); ++c) {
            if (headers.contains(grid->TextMatrix(0, c).trimmed(), Qt::CaseInsensitive))
                column = c;
        }
        if (column < 0)
            continue;
        for (int r = 1; r < grid->Rows(); ++r) {
            for (int c = 0; c < grid->Cols(); ++c) {
                if (grid->TextMatrix(r, c).trimmed() == code)
                    return grid->TextMatrix(r, column).trimmed();
            }
        }
    }
    return QString();
}

inline QString quantityOf(QWidget *window, const QString &code)
{
    return cellOf(window, code, {QStringLiteral("Quantity"), QStringLiteral("Qty")});
}

// xdotool typing `text`, then Return, at a nurse's pace.
inline QList<QStringList> typed(const QString &text)
{
    return {{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("90"), text},
            {QStringLiteral("key"), QStringLiteral("Return")}};
}

// xdotool pressing the keys `names` one after the other.
inline QStringList keys(const QStringList &names)
{
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names;
}

inline bool listInSight()
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return list && list->isVisible() && list->isActiveWindow() && list->txtSearch->hasFocus();
}

// The `Box` in front, once it takes keys (the nurse can have read it).
template <class Box>
inline Box *readableBox()
{
    auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
    return box && box->isVisible() && ui::takesKeys(box) ? box : nullptr;
}

} // namespace displaytest
