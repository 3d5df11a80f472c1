// In every window that takes items through a list (the item list, the drug
// list, the issued items), the nurse chooses with one Enter in the list as it
// opened on her item's code (the keyboard in its search box, the row of that
// code highlighted) and
// types the next value on: the window is in front and its cell editor has
// the keyboard once the list has closed, and the value lands in the cell,
// whether typed seconds later or at once (while the list was still closing).

#include "PickerWindows.h"

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using screentest::onModalOver;
using KeyboardAfterPicker = screentest::PickerWindowsTest;

enum class Typing { SecondsLater, AtOnce };

// Types into the window's cell editor as the nurse does: each text and Enter,
// then `pickerText` and the Enter that opens the list, Enter in the list, and
// "4" at once or afterwards.
void typeThroughPicker(QWidget *window, const QStringList &before, const QString &pickerText, Typing typing)
{
    QLineEdit *editor = KeyboardAfterPicker::cellEditor(window);
    ASSERT_NE(editor, nullptr);
    QWidget *top = window->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 3000)) << "no cell editor in " << window->windowTitle().toStdString();
    editor->setFocus();
    for (const QString &text : before) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    bool listed = false;
    onModalOver(QApplication::activeModalWidget(), [&](QWidget *list) {
        listed = true;
        // One Enter where the list has put the keyboard (its search box)
        // takes the row of the code she typed.
        QWidget *keyboard = list->focusWidget();
        ASSERT_NE(keyboard, nullptr) << list->windowTitle().toStdString();
        QTest::keyClick(keyboard, Qt::Key_Return);
        if (list->isVisible()) {
            list->close();
            FAIL() << "Enter did not choose in " << list->windowTitle().toStdString();
        }
        // Typed before the list's closing reached the screen: the keys come to the closed list.
        if (typing == Typing::AtOnce)
            QTest::keyClick(keyboard, Qt::Key_4);
    });
    editor->selectAll();
    QTest::keyClicks(editor, pickerText);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(listed) << "no list opened";

    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == top; }, 3000))
        << "the window is not in front after the list";
    if (typing == Typing::SecondsLater) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, 3000))
            << "the cell editor has not the keyboard after the list";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->text() == QLatin1String("4"); }, 3000))
        << "the cell shows \"" << editor->text().toStdString() << "\"";
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

struct PickerWindow {
    const char *name;
    KeyboardAfterPicker::Opener open;
    QStringList before;   // typed before the list's key, each with Enter
    QString pickerText;   // typed with the Enter that opens the list
};

class KeyboardAfterPickerTable : public KeyboardAfterPicker,
                                 public ::testing::WithParamInterface<std::tuple<PickerWindow, Typing>> {};

std::vector<PickerWindow> pickerWindows()
{
    using T = KeyboardAfterPicker;
    return {
        {"post charges", &T::postCharges, {"CS"}, "CS0001"},
        {"receivable update", &T::receivableUpdate, {"CS"}, "CS0001"},
        {"cash assessment", &T::cashAssessment, {"CS"}, "CS0001"},
        {"walk-in assessment", &T::walkInAssessment, {"CS"}, "CS0001"},
        {"supply request", &T::supplyRequest, {}, "GAUZ"},
        {"transcription", &T::transcription, {}, "SYNT"},
    };
}

TEST_P(KeyboardAfterPickerTable, TheValueTypedAfterTheListLandsInTheCell)
{
    const auto &[window, typing] = GetParam();
    bool reached = false;
    window.open(*this, [&](QWidget *opened) {
        reached = true;
        typeThroughPicker(opened, window.before, window.pickerText, typing);
    });
    EXPECT_TRUE(reached) << prompts->texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindowWithAList, KeyboardAfterPickerTable,
    ::testing::Combine(::testing::ValuesIn(pickerWindows()), ::testing::Values(Typing::SecondsLater, Typing::AtOnce)),
    [](const ::testing::TestParamInfo<KeyboardAfterPickerTable::ParamType> &info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return (name + (std::get<1>(info.param) == Typing::AtOnce ? QStringLiteral("_AtOnce") : QStringLiteral("_Later")))
            .toStdString();
    });

} // namespace
