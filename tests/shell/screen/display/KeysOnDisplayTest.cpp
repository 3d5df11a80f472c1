// On a real X display with a window manager, keys sent as the nurse types
// them (through the X server, to the window with the input focus):
// - in every window whose entry grid takes items through a list, a code
//   typed with Enter opens the list with the item highlighted, and "Return 4
//   Return" takes the item with its first Return and puts 4 in the quantity,
//   typed at once (while the list opens) or once the list is in sight;
// - the medicine request's high-alert notice, which opens after the drug list
//   while the nurse types the dosage and quantity on, is closed only by the
//   key she presses once she has read it; what she typed ahead lands in the
//   dosage and quantity;
// - Post Charges' stat question, asked as a quantity is entered while she
//   types the next row on, waits for her answer the same way.

#include "XDisplay.h"

#include "shell/screen/PickerWindows.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "services/HospitalSettings.h"
#include "services/access/frmMessage.h"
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

namespace {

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
        EXPECT_TRUE(inFront(top) && QTest::qWaitFor([&] { return editor->hasFocus(); }, 10000))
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
QString cellOf(QWidget *window, const QString &code, const QStringList &headers)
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

QString quantityOf(QWidget *window, const QString &code)
{
    return cellOf(window, code, {QStringLiteral("Quantity"), QStringLiteral("Qty")});
}

// xdotool typing `text`, then Return, at a nurse's pace.
QList<QStringList> typed(const QString &text)
{
    return {{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("90"), text},
            {QStringLiteral("key"), QStringLiteral("Return")}};
}

// xdotool pressing the keys `names` one after the other.
QStringList keys(const QStringList &names)
{
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names;
}

bool listInSight()
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return list && list->isVisible() && list->isActiveWindow() && list->txtSearch->hasFocus();
}

// The `Box` in front, once it takes keys (the nurse can have read it).
template <class Box>
Box *readableBox()
{
    auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
    return box && box->isVisible() && ui::takesKeys(box) ? box : nullptr;
}

struct ListWindow {
    const char *name;
    PickerWindowsTest::Opener open;
    QStringList before;   // typed before the item, each with Return
    QString search;       // the item's code or name, typed with the Return that opens the list
    QString code;         // the item the list highlights
    QStringList after;    // the keys typed after it: the list's Return, the cells on to the quantity
};

void PrintTo(const ListWindow &window, std::ostream *os)
{
    *os << window.name;
}

void PrintTo(Typing typing, std::ostream *os)
{
    *os << (typing == Typing::AtOnce ? "typed at once" : "typed once the list shows");
}

class ListWindows : public KeysOnDisplay, public ::testing::WithParamInterface<std::tuple<ListWindow, Typing>> {};

std::vector<ListWindow> listWindows()
{
    using T = PickerWindowsTest;
    const QStringList returnFour{"Return", "4", "Return"};
    return {
        {"post charges", &T::postCharges, {"CS"}, "CS0002", "CS0002", returnFour},
        {"post charges pharmacy", &T::postCharges, {"PH"}, "PH0001", "PH0001", returnFour},
        {"receivable update", &T::receivableUpdate, {"CS"}, "CS0001", "CS0001", returnFour},
        {"cash assessment", &T::cashAssessment, {"CS"}, "CS0002", "CS0002", returnFour},
        {"walk-in assessment", &T::walkInAssessment, {"CS"}, "CS0002", "CS0002", returnFour},
        {"central supply", &T::supplyRequest, {}, "GLOV", "20001", returnFour},
        // The dosage comes between the medicine and its quantity.
        {"pharmacy", &T::medicineRequest, {}, "PARA", "10005", {"Return", "P", "R", "N", "Return", "4", "Return"}},
    };
}

TEST_P(ListWindows, ReturnFourReturnAfterTheCodePutsFourInTheQuantity)
{
    const auto &[window, typing] = GetParam();
    bool reached = false;
    window.open(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        QList<QStringList> first;
        for (const QString &text : window.before)
            first << typed(text);
        first << typed(window.search);
        if (typing == Typing::AtOnce)
            first << keys(window.after);
        bool listSeen = typing == Typing::AtOnce;
        if (!listSeen) {
            whenReady(listInSight, [&] {
                listSeen = true;
                displaytest::typeOnDisplay({keys(window.after)});
            });
        }
        ASSERT_TRUE(displaytest::typeOnDisplay(first));
        const bool landed = waitFor([&] {
            return !QApplication::activeModalWidget() || QApplication::activeModalWidget() == opened->window()
                       ? quantityOf(opened, window.code) == QLatin1String("4")
                       : false;
        });
        EXPECT_TRUE(listSeen) << "no list in sight";
        EXPECT_TRUE(landed) << "the quantity of " << window.code.toStdString() << " is \""
                            << quantityOf(opened, window.code).toStdString() << "\"; the editor shows \""
                            << editor->text().toStdString() << "\"; said: "
                            << prompts->texts().join('|').toStdString();
    });
    EXPECT_TRUE(reached) << prompts->texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryEntryGridWithAList, ListWindows,
    ::testing::Combine(::testing::ValuesIn(listWindows()), ::testing::Values(Typing::AtOnce, Typing::OnceTheListShows)),
    [](const ::testing::TestParamInfo<ListWindows::ParamType> &info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return (name + (std::get<1>(info.param) == Typing::AtOnce ? QStringLiteral("_AtOnce") : QStringLiteral("_OnceInSight")))
            .toStdString();
    });

// F6's window, OXYTOCIN from the drug list, then "PRN" Return "5" Return
// typed at once: the notice that opens after the list stays until the nurse,
// having read it, presses Return; then the dosage is PRN and the quantity 5.
TEST_F(KeysOnDisplay, TheHighAlertNoticeWaitsForTheNurseAndTheKeysTypedAheadLandInTheirCells)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET HighAlert = 1"));
    LoadHospitalSettings();
    QString noticed;
    int heldAhead = 0;
    bool reached = false;
    medicineRequest(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        whenReady(
            [] { return readableBox<frmMessage>() != nullptr; },
            [&] {
                noticed = readableBox<frmMessage>()->lblMessage->text();
                heldAhead = ui::heldKeyCount();
                // She has read it: her Return closes it.
                displaytest::typeOnDisplay({keys({"Return"})});
            });
        ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("OXYT"))
                                               << keys({"Return", "P", "R", "N", "Return", "5", "Return"})));
        ASSERT_TRUE(waitFor([&] { return quantityOf(opened, QStringLiteral("10001")) == QLatin1String("5"); }))
            << "the quantity is \"" << quantityOf(opened, QStringLiteral("10001")).toStdString() << "\"; said: "
            << prompts->texts().join('|').toStdString();
        EXPECT_EQ(cellOf(opened, QStringLiteral("10001"), {QStringLiteral("Dosage")}), QStringLiteral("PRN"));
        EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(noticed, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    EXPECT_GT(heldAhead, 0) << "no key was typed ahead of the notice";
}

// Post Charges asks "Is it Stat/Holiday?" when a quantity is entered; the
// nurse has typed on, the next row's department: the question waits for her
// answer, and the department lands in the next row.
TEST_F(KeysOnDisplay, TheStatQuestionTakesNoneOfTheKeysTypedForTheNextRow)
{
    QString asked;
    int heldAhead = 0;
    bool reached = false;
    postCharges(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        prompts::install(nullptr);   // the real question
        whenReady(
            [] { return readableBox<QMessageBox>() != nullptr; },
            [&] {
                QMessageBox *box = readableBox<QMessageBox>();
                asked = box->text();
                heldAhead = ui::heldKeyCount();
                box->button(QMessageBox::No)->click();
            });
        ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("CS")) << typed(QStringLiteral("CS0002"))
                                               << keys({"Return", "4", "Return", "P", "H", "Return"})));
        EXPECT_TRUE(waitFor([&] {
            return quantityOf(opened, QStringLiteral("CS0002")) == QLatin1String("4")
                   && cellOf(opened, QStringLiteral("PH"), {QStringLiteral("Dept.Code")}) == QLatin1String("PH");
        })) << "the quantity is \"" << quantityOf(opened, QStringLiteral("CS0002")).toStdString() << "\"; the editor shows \""
            << editor->text().toStdString() << "\"";
        prompts::install(prompts.get());   // the typed rows are let go
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(asked, QStringLiteral("Is it Stat/Holiday?"));
    EXPECT_GT(heldAhead, 0) << "no key was typed ahead of the question";
}

} // namespace
