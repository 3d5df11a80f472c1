#pragma once

// A test that types on the real X display (XDisplay.h) into the windows of
// the demo hospital (PickerWindows.h): skipped with the reason where the
// display cannot be had; a watchdog closes whatever modal window is left
// open when the typing goes wrong, so a failure never hangs the run.

#include "XDisplay.h"

#include "shell/screen/PickerWindows.h"

#include "dr_records/frmDelivery.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "support/KeysNotUsed.h"
#include "support/WaitsOfThisTest.h"
#include "wider/CodeSearchPicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <utility>

namespace displaytest {

// How long one window's typing may take on a busy machine.
constexpr int TypingDeadlineMs = 30000;

// The rows of `window`'s grids and their current cells, for a failure's message.
inline std::string gridsOf(QWidget *window)
{
    QStringList out;
    for (ui::FlexGrid *grid : window->findChildren<ui::FlexGrid *>()) {
        if (!grid->isVisible())
            continue;
        out << grid->objectName() + QStringLiteral(" at ") + QString::number(grid->Row()) + QLatin1Char(',')
                   + QString::number(grid->Col());
        for (int r = 1; r < qMin(grid->Rows(), 6); ++r)
            out << QStringLiteral("  ") + grid->rowData(r).mid(0, 8).join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// The notice of keys not used in front, once she can have read it and has
// stopped typing.
inline QWidget *readableNotice()
{
    QWidget *notice = ui::keysNotUsedNotice();
    return notice && notice->isVisible() && ui::takesKeys(notice) && displaytest::typingDone() && !ui::keysInFlight()
               ? notice
               : nullptr;
}

class TypingOnDisplay : public screentest::PickerWindowsTest {
protected:
    void SetUp() override
    {
        if (!missing().isEmpty())
            GTEST_SKIP() << missing().toStdString();
        ASSERT_TRUE(waitForWindowManager(10000)) << "openbox did not start";
        PickerWindowsTest::SetUp();
        ASSERT_TRUE(inFront(menu.get())) << "the main window never got the keyboard";
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(TypingDeadlineMs);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            // It goes on closing what the closing raised (the notice of keys
            // the closed window held), so a failure never hangs the run.
            m_watchdog.start(200);
            if (std::exchange(m_timedOut, true)) {
                if (QWidget *front = QApplication::activeModalWidget())
                    front->close();
                return;
            }
            if (QWidget *front = QApplication::activeModalWidget())
                m_stuckOn = QString::fromLatin1(front->metaObject()->className()) + QLatin1Char(' ') + front->windowTitle();
            if (QWidget *notice = ui::keysNotUsedNotice())
                m_stuckOn += QStringLiteral(" (notice: ") + testsupport::keysNotUsedText(notice) + QLatin1Char(')');
            // The entry grids as they were then.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->findChild<QLineEdit *>(QStringLiteral("txtEntry")))
                    m_stuckOn += QLatin1Char('\n') + QString::fromStdString(gridsOf(top));
            }
            if (QWidget *focus = QApplication::focusWidget())
                m_stuckOn += QStringLiteral("\nthe keyboard in ") + focus->objectName() + QLatin1Char(' ')
                             + QString::fromLatin1(focus->metaObject()->className());
            while (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                if (modal->isVisible())
                    break;
            }
        });
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        // An action still waiting for its moment (one a test expects never
        // comes) is not to act on the windows the teardown closes.
        testsupport::endWaitsOfThisTest();
        if (missing().isEmpty())
            PickerWindowsTest::TearDown();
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

    // `widget` shown in its window in front, with the keyboard, once its
    // window takes keys (a window that opens takes none typed before the
    // nurse can have seen it).
    static bool hasKeyboard(QWidget *widget)
    {
        return widget && widget->isVisible() && inFront(widget->window())
               && QTest::qWaitFor([&] { return widget->hasFocus() && ui::takesKeys(widget->window()); }, 10000);
    }

    // Opens the demo's delivery record of 600001 (delivery 600011) from the
    // patient index and runs `work` on it once it is in front.
    void onDeliveryRecordInFront(const std::function<void(frmDelivery &record)> &work)
    {
        bool reached = false;
        deliveryRecord(*this, [&](QWidget *opened) {
            reached = true;
            auto *record = qobject_cast<frmDelivery *>(opened);
            ASSERT_NE(record, nullptr);
            ASSERT_TRUE(inFront(record));
            work(*record);
        });
        EXPECT_TRUE(reached) << said().toStdString();
    }

    // Puts `window` in front with its cell editor holding the keyboard.
    static QLineEdit *readyToType(QWidget *window)
    {
        QLineEdit *editor = cellEditor(window);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 10000)) << "no cell editor";
        editor->setFocus();
        EXPECT_TRUE(hasKeyboard(editor))
            << "the window has not the keyboard: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
            << " is active, "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
            << " has the focus";
        return editor;
    }

    // Runs `action` once `ready` holds, from whatever event loop runs then
    // (a list's or a question's own).
    static void whenReady(std::function<bool()> ready, std::function<void()> action)
    {
        auto *timer = new QTimer(testsupport::waitsOfThisTest());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), action = std::move(action)] {
            if (!ready())
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
        QTimer::singleShot(TypingDeadlineMs, timer, [timer] { timer->deleteLater(); });
    }

    // She reads the next notice of keys not used (into `told`), then closes
    // it with Escape.
    static void closeNoticeOnceRead(QString &told)
    {
        whenReady([] { return readableNotice() != nullptr; },
                  [&told] {
                      told = testsupport::keysNotUsedText(readableNotice());
                      displaytest::typeOnDisplay({QStringList{QStringLiteral("key"), QStringLiteral("Escape")}});
                  });
    }

    // Waits for `done` and for the keys sent to have been typed and taken
    // by the program; false when the typing went wrong meanwhile.
    bool waitFor(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] { return m_timedOut || (typingDone() && !ui::keysInFlight() && done()); },
                               TypingDeadlineMs + 1000)
               && !m_timedOut;
    }

    // What was said, and the window left open when the typing went wrong.
    QString said() const
    {
        return prompts->texts().join(QLatin1Char('|')) + (m_stuckOn.isEmpty() ? QString() : QStringLiteral("; stuck on ") + m_stuckOn);
    }

    bool m_timedOut = false;
    QString m_stuckOn;

private:
    QTimer m_watchdog;
};

// xdotool typing `text` at a nurse's pace, then the keys `names`.
inline QList<QStringList> typedThen(const QString &text, const QStringList &names)
{
    QList<QStringList> runs{{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("90"), text}};
    if (!names.isEmpty())
        runs << (QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names);
    return runs;
}

// xdotool typing `text`, then Return, at a nurse's pace.
inline QList<QStringList> typed(const QString &text)
{
    return typedThen(text, {QStringLiteral("Return")});
}

// xdotool pressing the keys `names` one after the other.
inline QStringList keys(const QStringList &names)
{
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names;
}

// xdotool typing `text` as a fast nurse does, 25 ms a key: "\n" is Return
// and "\t" Tab (pressed as keys: xdotool types no Return from a text).
inline QList<QStringList> typedFast(const QString &text)
{
    QList<QStringList> runs;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            runs << QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), word};
        word.clear();
    };
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\t')) {
            flush();
            runs << QStringList{QStringLiteral("key"), ch == QLatin1Char('\n') ? QStringLiteral("Return") : QStringLiteral("Tab")};
        } else {
            word += ch;
        }
    }
    flush();
    return runs;
}

// xdotool waiting `ms` between two runs of typing.
inline QStringList pause(int ms)
{
    return {QStringLiteral("sleep"), QString::number(ms / 1000.0, 'f', 3)};
}

// The `Box` in front, once it takes keys (the nurse can have read it).
template <class Box>
inline Box *readableBox()
{
    auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
    return box && box->isVisible() && ui::takesKeys(box) ? box : nullptr;
}

// xdotool clicking the display where `widget`'s point `at` is.
inline QList<QStringList> clickAt(const QWidget *widget, const QPoint &at)
{
    const QPoint global = widget->mapToGlobal(at);
    return {{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()), QStringLiteral("click"),
             QStringLiteral("1")}};
}

// The code search's list (or an item list) in front, its search box with the keyboard.
inline bool listInSight()
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return list && list->isVisible() && list->isActiveWindow() && list->txtSearch->hasFocus();
}

// The text of the column headed by one of `headers` in the row of `window`'s
// entry grid that holds `code`; "" when no row holds it.
inline QString cellBeside(QWidget *window, const QString &code, const QStringList &headers)
{
    for (ui::FlexGrid *grid : window->findChildren<ui::FlexGrid *>()) {
        int column = -1;
        for (int c = 0; c < grid->Cols(); ++c) {
            if (headers.contains(grid->TextMatrix(0, c).trimmed(), Qt::CaseInsensitive))
                column = c;
        }
        for (int r = 1; column >= 0 && r < grid->Rows(); ++r) {
            for (int c = 0; c < grid->Cols(); ++c) {
                if (c != column && grid->TextMatrix(r, c).trimmed() == code)
                    return grid->TextMatrix(r, column).trimmed();
            }
        }
    }
    return QString();
}

// Whether a row of `window`'s entry grid holds `text` in the column headed
// by one of `headers`.
inline bool columnHolds(QWidget *window, const QStringList &headers, const QString &text)
{
    for (ui::FlexGrid *grid : window->findChildren<ui::FlexGrid *>()) {
        for (int c = 0; c < grid->Cols(); ++c) {
            if (!headers.contains(grid->TextMatrix(0, c).trimmed(), Qt::CaseInsensitive))
                continue;
            for (int r = 1; r < grid->Rows(); ++r) {
                if (grid->TextMatrix(r, c).trimmed() == text)
                    return true;
            }
        }
    }
    return false;
}

inline QString quantityOf(QWidget *window, const QString &code)
{
    return cellBeside(window, code, {QStringLiteral("Quantity"), QStringLiteral("Qty")});
}

} // namespace displaytest
