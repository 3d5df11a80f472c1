/*
 * Checks the keyboard filters by sending simulated key presses to real widgets and reading back
 * the text and the focus. Tests on fields build a fresh Form, which returns with its first box
 * focused, then install filters on one box or on the whole form, so nothing carries over between
 * tests. The numeric rule is also called directly through a table of cases, and the key-code
 * helpers without any widget. The last test attaches the same kinds of filter through a
 * KeyPressHelper and checks that they work together.
 */
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyPressHelper.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A shown, active window with three line edits and a button.
class Form : public QWidget {
public:
    Form()
    {
        auto *layout = new QVBoxLayout(this);
        // Creation order is also Qt's default tab order, so Enter acting as Tab is expected to go
        // first, second, third.
        for (QLineEdit **e : {&first, &second, &third}) {
            *e = new QLineEdit(this);
            layout->addWidget(*e);
        }
        button = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(button);
        show();
        activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks depend on this wait. A constructor cannot use ASSERT_TRUE, which returns
        // from the function.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        first->setFocus();
    }
    // The form is the Qt parent of all four widgets and deletes them with itself.
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QLineEdit *third = nullptr;
    QPushButton *button = nullptr;
};

} // namespace

TEST(KeyFilters, EnterMovesToTheNextField)
{
    Form f;
    install<EnterAsTab>(f.first);
    QTest::keyClicks(f.first, QStringLiteral("ab"));
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.second);
    EXPECT_EQ(f.first->text(), QStringLiteral("ab"));
    // The second field has no filter: Enter stays there.
    QTest::keyClick(f.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.second);
}

TEST(KeyFilters, EnterAsTabForAWholeWindowSkipsButtons)
{
    Form f;
    install<EnterAsTab>(&f, KeyFilter::Scope::Window);
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.second);
    // Key_Enter is the keypad key and Key_Return the main one; the filter must treat both alike.
    QTest::keyClick(f.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.third);
    f.button->setFocus();
    QTest::keyClick(f.button, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.button);
}

TEST(KeyFilters, ApostropheIsDroppedInEveryFieldOfTheWindow)
{
    Form f;
    install<DropApostrophe>(&f);
    QTest::keyClicks(f.first, QStringLiteral("O'Neil"));
    EXPECT_EQ(f.first->text(), QStringLiteral("ONeil"));
    // A field added later is covered too.
    auto *late = new QLineEdit(&f);
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    late->show();
    late->setFocus();
    QTest::keyClicks(late, QStringLiteral("it's"));
    EXPECT_EQ(late->text(), QStringLiteral("its"));
    // Another window is not.
    QLineEdit outside;
    // QTest delivers keys straight to the widget it is given, so this box needs neither showing
    // nor focus.
    QTest::keyClicks(&outside, QStringLiteral("a'b"));
    EXPECT_EQ(outside.text(), QStringLiteral("a'b"));
}

TEST(KeyFilters, UpperCaseFilterTurnsLettersToCapitals)
{
    Form f;
    install<UpperCaseFilter>(f.first);
    QTest::keyClicks(f.first, QStringLiteral("abc 12-xY"));
    EXPECT_EQ(f.first->text(), QStringLiteral("ABC 12-XY"));
    // Window scope with the apostrophe dropped as well.
    install<UpperCaseFilter>(&f, KeyFilter::Scope::Window);
    install<DropApostrophe>(&f);
    f.second->setFocus();
    // The result needs both window filters on the same typing: one removes the apostrophe, the
    // other raises the letters left.
    QTest::keyClicks(f.second, QStringLiteral("o'brien"));
    EXPECT_EQ(f.second->text(), QStringLiteral("OBRIEN"));
}

TEST(KeyFilters, NumericFilterRefusesLettersAndASecondPoint)
{
    Form f;
    install<NumericFilter>(f.first);
    // 1, 2, the first point, 5 and 3 get in; a, x, the second point and the minus are refused, as
    // the default options allow no sign.
    QTest::keyClicks(f.first, QStringLiteral("1a2.5.x-3"));
    EXPECT_EQ(f.first->text(), QStringLiteral("12.53"));
    QTest::keyClick(f.first, Qt::Key_Backspace);
    EXPECT_EQ(f.first->text(), QStringLiteral("12.5"));
    // Replacing a selection that holds the point lets a new point in.
    f.first->selectAll();
    // The old text 12.5 already has a point, but it lies inside the selection about to be
    // replaced, so it must not count against the new one.
    QTest::keyClicks(f.first, QStringLiteral(".75"));
    EXPECT_EQ(f.first->text(), QStringLiteral(".75"));

    f.second->setFocus();
    // The first option allows a point, the second a leading minus. Here the first minus enters an
    // empty box, while the later minus and the point are dropped, leaving -421.
    install<NumericFilter>(f.second, NumericOptions{false, true});
    QTest::keyClicks(f.second, QStringLiteral("-4-2.1"));
    EXPECT_EQ(f.second->text(), QStringLiteral("-421"));
}

TEST(KeyFilters, NumericAcceptanceTable)
{
    const NumericOptions plain;
    const NumericOptions signedNumbers{true, true};
    const struct {
        char ch;
        const char *text;
        // Where the key would go in: a minus is refused at 1 in "5", and also at 0 in "-5", which
        // already has one.
        int cursor;
        NumericOptions options;
        bool accepted;
    } cases[] = {
        {'7', "", 0, plain, true},
        {'.', "12", 2, plain, true},
        {'.', "1.2", 3, plain, false},
        {'.', "12", 2, NumericOptions{false, false}, false},
        {'-', "", 0, plain, false},
        {'-', "", 0, signedNumbers, true},
        {'-', "5", 1, signedNumbers, false},
        {'-', "-5", 0, signedNumbers, false},
        {'\b', "5", 1, plain, true},
        {'\r', "5", 1, plain, true},
        {'e', "5", 1, plain, false},
        {' ', "5", 1, plain, false},
        {',', "5", 1, plain, false},
    };
    for (const auto &c : cases) {
        // The message prints the key as a number because backspace and return have no visible
        // form.
        EXPECT_EQ(NumericFilter::accepts(QLatin1Char(c.ch), QString::fromLatin1(c.text), c.cursor, -1, 0, c.options),
                  c.accepted)
            << "key " << int(c.ch) << " into \"" << c.text << "\"";
    }
}

TEST(KeyFilters, NumericFilterOnASpinBoxUsesItsText)
{
    QDoubleSpinBox box;
    box.setDecimals(2);
    box.setMaximum(1000);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    install<NumericFilter>(&box);
    // Selecting the starting zero lets the typed 4 replace it instead of being inserted beside it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);   // select all, passes the filter
    QTest::keyClicks(&box, QStringLiteral("4x2"));
    EXPECT_DOUBLE_EQ(box.value(), 42.0);
}

TEST(KeyPressHelper, AllUppersAndIsNumberWorkOnKeyCodes)
{
    int key = 'q';
    EXPECT_EQ(KeyPressHelper::AllUppers(key), int('Q'));
    EXPECT_EQ(key, int('Q'));   // changed in place, as handlers expect
    EXPECT_EQ(KeyPressHelper::AllUppers(int('5')), int('5'));
    EXPECT_EQ(KeyPressHelper::AllUppers(8), 8);
    EXPECT_EQ(KeyPressHelper::AllUppers(0x00F1), 0x00D1);   // n with tilde
    // Covers the whole 7-bit range, so the codes just outside the digits, 47 and 58, are checked
    // too.
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(KeyPressHelper::IsNumber(k), k >= '0' && k <= '9') << k;
}

TEST(KeyPressHelper, AttachesFiltersToFields)
{
    Form f;
    KeyPressHelper helper;
    helper.upperCase(f.first);
    helper.enterAsTab(f.first);
    helper.numeric(f.second, true, false);
    helper.dropApostrophe(&f);
    QTest::keyClicks(f.first, QStringLiteral("d'z"));
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), QStringLiteral("DZ"));
    ASSERT_EQ(QApplication::focusWidget(), f.second);
    // The apostrophe and the b are both lost, leaving 34.
    QTest::keyClicks(f.second, QStringLiteral("3'b4"));
    EXPECT_EQ(f.second->text(), QStringLiteral("34"));
}
