// Dates and times typed as a whole into the program's date boxes.

#include "platform/ui/DateBoxes.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Dates are read as month, day, year, with slashes, hyphens, dots, blanks or nothing between the
// parts. A refusal is an invalid QDate, and two invalid dates compare equal, so refused texts fit
// in the same table as accepted ones.
TEST(TypedDates, ReadsDatesAsANurseTypesThem)
{
    // Digits without separators are split by their count: 12202026 gives 12, 20 and 2026, while
    // the six digits of 122026 give 12, 20 and 26, read as 2026. Four digits leave no year and are
    // refused. Years have two or four digits, so 026 is refused, and a day must exist in its
    // month: February 29 passes in 2024 but not in 2026.
    const struct {
        const char *text;
        QDate expected;   // invalid = refused
    } cases[] = {
        {"12/20/2026", QDate(2026, 12, 20)},
        {"12202026", QDate(2026, 12, 20)},
        {"12012026", QDate(2026, 12, 1)},
        {"122026", QDate(2026, 12, 20)},
        {"1/5/2026", QDate(2026, 1, 5)},
        {"1-5-26", QDate(2026, 1, 5)},
        {"01.05.2026", QDate(2026, 1, 5)},
        {" 12 20 2026 ", QDate(2026, 12, 20)},
        {"2/29/2024", QDate(2024, 2, 29)},
        {"2/29/2026", QDate()},
        {"13/01/2026", QDate()},
        {"12/20", QDate()},          // no year to take
        {"1220", QDate()},
        {"12/20/026", QDate()},
        {"123/1/2026", QDate()},
        {"12/x0/2026", QDate()},
        {"", QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formats::parseTypedDate(QString::fromLatin1(c.text)), c.expected) << c.text;
    // The second argument supplies the year that the text lacks; the same "12/20" is refused in
    // the table above, where no year is given.
    EXPECT_EQ(formats::parseTypedDate(QStringLiteral("12/20"), 2026), QDate(2026, 12, 20));
}

TEST(TypedDates, ReadsTimesAsANurseTypesThem)
{
    // Digits without a colon are split in pairs from the right: 230p is 2 and 30 in the afternoon,
    // 143015 is 14, 30 and 15. A lone 9 is a full hour. Twelve AM becomes hour 0 and twelve PM
    // stays 12, while 13:00 PM contradicts itself and is refused. Minutes after a colon need two
    // digits, so 2:3 is refused as well.
    const struct {
        const char *text;
        QTime expected;
    } cases[] = {
        {"2:30 PM", QTime(14, 30)},
        {"2:30pm", QTime(14, 30)},
        {"02:30:15 AM", QTime(2, 30, 15)},
        {"12:05 AM", QTime(0, 5)},
        {"12:05 PM", QTime(12, 5)},
        {"2 PM", QTime(14, 0)},
        {"230p", QTime(14, 30)},
        {"14:30", QTime(14, 30)},
        {"1430", QTime(14, 30)},
        {"143015", QTime(14, 30, 15)},
        {"9", QTime(9, 0)},
        {"24:00", QTime()},
        {"13:00 PM", QTime()},
        {"2:3", QTime()},
        {"2:61", QTime()},
        {"abc", QTime()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formats::parseTypedTime(QString::fromLatin1(c.text)), c.expected) << c.text;

    EXPECT_EQ(formats::parseTypedDateTime(QStringLiteral("12/20/2026 2:30 PM")),
              QDateTime(QDate(2026, 12, 20), QTime(14, 30)));
    // Blanks separate the date parts as well as the time, so the last group has to be recognised
    // as the time: 12, 20 and 2026 make the date, and 1430 is left as 14:30.
    EXPECT_EQ(formats::parseTypedDateTime(QStringLiteral("12 20 2026 1430")),
              QDateTime(QDate(2026, 12, 20), QTime(14, 30)));
    // The parser refuses a date without a time, whereas a date-time box accepts one and keeps the
    // time of day it already had.
    EXPECT_FALSE(formats::parseTypedDateTime(QStringLiteral("12/20/2026")).isValid());
}

// The messages the boxes show, answered at once.
class TellingPrompts : public prompts::PromptService {
public:
    // Answering at once keeps a refusal from waiting on a message box that nobody would close.
    prompts::Answer show(const QString &text, prompts::Buttons, prompts::Icon, const QString &) override
    {
        told << text;
        return prompts::Answer::Ok;
    }
    QString input(const QString &, const QString &, const QString &, bool *accepted) override
    {
        // Input is always answered as cancelled, and the pointer is checked because a caller may
        // pass null.
        if (accepted)
            *accepted = false;
        return {};
    }
    // Messages in the order told. Tests compare the whole list, so a message told twice fails as
    // surely as a missing one.
    QStringList told;
};

// Gives each test three boxes in one window, starting at December 12, 2026 and 8:00, with messages
// caught in a list. The window is not shown here; a test that depends on keyboard focus shows and
// activates it itself.
class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompts::install(&messages);
        // SetUp() runs before each test, so within one process this call is repeated and has to
        // bear that.
        ui::acceptTypedDates();
        auto *layout = new QVBoxLayout(&window);
        // The boxes are made in the order date, time, both, which is also their tab order; the Tab
        // test expects the time box to follow the date box.
        date = new QDateEdit(&window);
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        date->setCalendarPopup(true);
        date->setDate(QDate(2026, 12, 12));
        time = new QTimeEdit(&window);
        time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        time->setTime(QTime(8, 0));
        both = new QDateTimeEdit(&window);
        both->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        both->setDateTime(QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
        layout->addWidget(date);
        layout->addWidget(time);
        layout->addWidget(both);
    }

    // The installed service is a member of the fixture, so it must be uninstalled here, before the
    // fixture and the member are destroyed.
    void TearDown() override { prompts::install(nullptr); }

    // Sends the keys straight to the given widget, so a box can be typed into even while its
    // window is hidden. The closing key is Return unless a test passes Tab or Escape.
    static void type(QWidget *box, const QString &text, Qt::Key end = Qt::Key_Return)
    {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, end);
    }

    TellingPrompts messages;
    QWidget window;
    // The window owns the boxes as their parent, so these pointers are never deleted here.
    QDateEdit *date = nullptr;
    QTimeEdit *time = nullptr;
    QDateTimeEdit *both = nullptr;
};

TEST_F(DateBoxTest, ATypedDateIsTakenWholeAndShownInTheBoxFormat)
{
    const struct {
        const char *typed;
        QDate expected;
    } cases[] = {
        {"12/20/2026", QDate(2026, 12, 20)},   // part by part it became 12/12/2020
        {"12012026", QDate(2026, 12, 1)},      // part by part it changed nothing
        {"1/5/26", QDate(2026, 1, 5)},
    };
    for (const auto &c : cases) {
        // No expected date equals this starting date, so typing that had no effect would show up
        // as a failure.
        date->setDate(QDate(2026, 12, 12));
        type(date, QString::fromLatin1(c.typed));
        EXPECT_EQ(date->date(), c.expected) << c.typed;
        // The text is rewritten in the box's own format whatever short form was typed: 1/5/26
        // reads 01/05/2026 afterwards.
        EXPECT_EQ(date->text(), formats::formatDate(c.expected)) << c.typed;
        EXPECT_TRUE(ui::typedDateRefusal(date).isEmpty());
    }
}

TEST_F(DateBoxTest, TimesAndDateTimesAreTypedTheSameWay)
{
    type(time, QStringLiteral("230p"));
    EXPECT_EQ(time->time(), QTime(14, 30));
    // Without AM or PM the digits are read on the 24-hour clock, though the box displays an AM/PM
    // time.
    type(time, QStringLiteral("0915"));
    EXPECT_EQ(time->time(), QTime(9, 15));
    EXPECT_EQ(time->text(), QStringLiteral("09:15:00 AM"));

    type(both, QStringLiteral("12/20/2026 2:30 PM"));
    EXPECT_EQ(both->dateTime(), QDateTime(QDate(2026, 12, 20), QTime(14, 30)));
    // A date alone keeps the time of day.
    type(both, QStringLiteral("12/21/2026"));
    EXPECT_EQ(both->dateTime(), QDateTime(QDate(2026, 12, 21), QTime(14, 30)));
}

TEST_F(DateBoxTest, ANonDateOrADateOutOfRangeLeavesTheBoxAsItWasAndSaysWhy)
{
    type(date, QStringLiteral("13/45/2026"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(ui::typedDateRefusal(date).contains(QStringLiteral("MM/dd/yyyy")))
        << ui::typedDateRefusal(date).toStdString();

    // The current date, the 12th, lies inside the new range, so setting the limits does not move
    // it, and the check below still tells whether the refused 20th changed anything. The refusal
    // quotes the limit that was passed, the 14th.
    date->setMinimumDate(QDate(2026, 12, 10));
    date->setMaximumDate(QDate(2026, 12, 14));
    type(date, QStringLiteral("12/20/2026"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(ui::typedDateRefusal(date).contains(QStringLiteral("12/14/2026")));

    type(date, QStringLiteral("12/13/2026"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 13));
    // An accepted value clears the earlier refusal, so an empty text means that the last entry was
    // taken.
    EXPECT_TRUE(ui::typedDateRefusal(date).isEmpty());

    // Enter after a refused value goes no further (a dialog's default
    // button would act on the old date).
    int entersSeen = 0;
    QObject::connect(date, &QAbstractSpinBox::editingFinished, [&] { ++entersSeen; });
    type(date, QStringLiteral("99/99/2026"));
    // The refused entry holds back editingFinished altogether; the valid date that follows brings
    // the count to exactly one.
    EXPECT_EQ(entersSeen, 0);
    type(date, QStringLiteral("12/14/2026"));
    EXPECT_EQ(entersSeen, 1);
}

TEST_F(DateBoxTest, AnImpossibleDateIsToldAndTheTypedTextStays)
{
    // The message depends on what is wrong. A real month with too high a day is told how many days
    // that month has, with the date padded, so 4/31/2026 is quoted as 04/31/2026. Month 13 does
    // not exist, so that text is quoted as typed, together with the format to use.
    const struct {
        const char *typed;
        const char *told;
    } cases[] = {
        {"02/29/2026", "02/29/2026 is not a date: February 2026 has 28 days."},
        {"4/31/2026", "04/31/2026 is not a date: April 2026 has 30 days."},
        {"02302024", "02/30/2024 is not a date: February 2024 has 29 days."},
        {"13/01/2026", "\"13/01/2026\" is not a date: type it as MM/dd/yyyy."},
    };
    // QApplication::focusWidget() gives a widget only while a window of the program is active, and
    // the keys below go to whatever holds the focus.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    for (const auto &c : cases) {
        messages.told.clear();
        date->setDate(QDate(2026, 12, 12));
        date->setFocus();
        // The focus may sit on an entry inside the box and not on the box itself, so the target is
        // asked for at the moment of typing.
        type(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.told, QStringList{QString::fromLatin1(c.told)}) << c.typed;
        EXPECT_EQ(date->date(), QDate(2026, 12, 12)) << c.typed;
        // Still typed in the box, selected, for the nurse to put right.
        EXPECT_EQ(ui::typedDateText(date), QString::fromLatin1(c.typed)) << c.typed;
        // Escape discards the refused text, so it cannot mix with what the next case types.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // Tab is stopped the same way; a shortcut is told and does not act on
    // the old date.
    messages.told.clear();
    date->setFocus();
    type(QApplication::focusWidget(), QStringLiteral("04/31/2026"), Qt::Key_Tab);
    EXPECT_EQ(messages.told, QStringList{QStringLiteral("04/31/2026 is not a date: April 2026 has 30 days.")});
    // The focus may be on a child of the date box, so being inside it is what counts.
    EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget())) << "Tab stays in the box";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    auto *save = new QPushButton(QStringLiteral("&Save"), &window);
    window.layout()->addWidget(save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    messages.told.clear();
    date->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02/29/2026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(messages.told, QStringList{QStringLiteral("02/29/2026 is not a date: February 2026 has 28 days.")});
    // An access key presses the button first and sends clicked a moment later, so a count of zero
    // alone would prove little at this point; the button must not even be down.
    EXPECT_FALSE(save->isDown()) << "Alt+S does not press Save on the old date";
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));
}

// After a refusal the typed text stays to be put right: Ctrl+A (its Ctrl
// pressed first), Ctrl+C and Shift on its own edit or do nothing, and are
// never a second refusal; what she types over the selection is taken.
TEST_F(DateBoxTest, EditingKeysInARefusedDateEditItsTextAndNothingMore)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // The typed 21st is a real date but lies past this limit, so the refusal names the latest date
    // allowed and not the format.
    date->setMaximumDate(QDate(2026, 12, 16));
    date->setFocus();
    type(QApplication::focusWidget(), QStringLiteral("12/21/2026"), Qt::Key_Tab);
    ASSERT_EQ(messages.told, QStringList{QStringLiteral("12/21/2026 is after 12/16/2026, the latest this box takes.")});
    // The widget holding the refused text is remembered, since each key below must leave the focus
    // on this very widget and not merely somewhere in the box.
    QWidget *entry = QApplication::focusWidget();
    for (const auto &[key, modifiers] : {std::pair(Qt::Key_A, Qt::KeyboardModifiers(Qt::ControlModifier)),
                                         std::pair(Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)),
                                         std::pair(Qt::Key_Shift, Qt::KeyboardModifiers(Qt::ShiftModifier))}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), entry) << QKeySequence(key | modifiers).toString().toStdString();
    }
    // The one message is the refusal by Tab above; the three keys added none.
    EXPECT_EQ(messages.told.size(), 1) << messages.told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui::typedDateText(date), QStringLiteral("12/21/2026"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));
    auto *line = qobject_cast<QLineEdit *>(entry);
    ASSERT_NE(line, nullptr);
    // The whole text is selected, so the date typed next replaces it and is not appended to it.
    EXPECT_EQ(line->selectedText(), QStringLiteral("12/21/2026"));

    type(entry, QStringLiteral("12/15/2026"), Qt::Key_Tab);
    EXPECT_EQ(messages.told.size(), 1);
    EXPECT_EQ(date->date(), QDate(2026, 12, 15));
}

// A mouse click on a command of the box's window while it holds an
// impossible typed date: told, and the command does not run on the old
// date, whether the control takes the focus or not.
TEST_F(DateBoxTest, AClickedCommandNeverRunsOnTheOldDate)
{
    auto *save = new QPushButton(QStringLiteral("Save"), &window);
    auto *tool = new QToolButton(&window);   // takes no focus, as on a toolbar
    tool->setFocusPolicy(Qt::NoFocus);
    window.layout()->addWidget(save);
    window.layout()->addWidget(tool);
    // Holds the box's date as it stood at each click, so an empty list means that neither command
    // ran.
    QList<QDate> ran;
    // The casts give both pointers one type, which the braced list needs to be looped over.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(save), static_cast<QAbstractButton *>(tool)})
        QObject::connect(button, &QAbstractButton::clicked, [&] { ran << date->date(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString told = QStringLiteral("02/29/2026 is not a date: February 2026 has 28 days.");
    const struct {
        const char *name;
        QAbstractButton *button;
    } cases[] = {{"button", save}, {"toolbar button", tool}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(&window);
        // Activation is granted by the window system in its own time, so it is waited for before
        // any key is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
        messages.told.clear();
        ran.clear();
        date->setDate(QDate(2026, 12, 12));
        date->setFocus();
        QTest::keyClicks(date, QStringLiteral("02/29/2026"));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(messages.told, QStringList{told});
        EXPECT_EQ(ran, QList<QDate>{}) << "ran on the old date";
        EXPECT_EQ(ui::typedDateText(date), QStringLiteral("02/29/2026")) << "still typed, to be put right";
        // Put right, the same click runs on the date typed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02/27/2026"));
        QTest::mouseClick(c.button, Qt::LeftButton);
        // The list is not cleared between the two clicks, so a single entry also shows that the
        // refused click did not run late.
        EXPECT_EQ(ran, QList<QDate>{QDate(2026, 2, 27)});
    }
}

TEST_F(DateBoxTest, EscapeDropsWhatWasTypedAndTabMovesOnWithIt)
{
    type(date, QStringLiteral("12/20/2026"), Qt::Key_Escape);
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));

    // The window is shown from here on because moving the focus with Tab needs an active window.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    date->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12/24/2026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(date->date(), QDate(2026, 12, 24));
    EXPECT_EQ(QApplication::focusWidget(), time) << (QApplication::focusWidget()
                                                          ? QApplication::focusWidget()->metaObject()->className()
                                                          : "none");
    // Leaving the box with the mouse takes the typed value too.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1015"));
    // Moving the focus by code stands in for the mouse click: losing the focus is enough to have
    // 1015 taken as 10:15.
    date->setFocus();
    EXPECT_EQ(time->time(), QTime(10, 15));
}

// Keys the typing entry does not take go where they would have gone without
// it: a shortcut or a button's access key acts on the typed value, Shift+Tab
// moves back, the rest travel up to the window. None of them may come back
// to the entry (they went round between the box and the entry until the
// stack overflowed).
TEST_F(DateBoxTest, KeysTheTypedEntryDoesNotTakeGoOnFromTheBox)
{
    auto *save = new QPushButton(QStringLiteral("&Save"), &window);
    window.layout()->addWidget(save);
    // A default QDate is invalid, so its turning valid shows that the command ran.
    QDate saved;
    QObject::connect(save, &QPushButton::clicked, [&] { saved = date->date(); });
    auto *reload = new QAction(&window);
    reload->setShortcut(Qt::Key_F5);
    // A parent alone does not make the shortcut work; the action has to be added to the window as
    // well.
    window.addAction(reload);
    QDate reloaded;
    QObject::connect(reload, &QAction::triggered, [&] { reloaded = date->date(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    // Each round starts again from the 12th with the focus in the box, so a date found afterwards
    // comes from that round's typing. The checks are left to the caller.
    const auto typeThen = [&](const QString &typed, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        date->setDate(QDate(2026, 12, 12));
        date->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // None of these keys belongs to a button or action of this window: Alt+Q matches no access
    // key, and F1 and F12 have no command. They must come to an end without moving the focus.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Q, Qt::AltModifier},     {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_F12, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_PageUp, Qt::NoModifier},
    };
    for (const auto &k : keys) {
        typeThen(QStringLiteral("12"), k.key, k.modifiers);
        EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == date)
            << "the focus stays in the box after key " << k.key;
    }

    typeThen(QStringLiteral("12/20/2026"), Qt::Key_S, Qt::AltModifier);
    // The click by access key arrives a moment after the key, so it is waited for, unlike the F5
    // command below, which has run when keyClick() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.isValid(); }, 5000)) << "Alt+S clicks Save";
    EXPECT_EQ(saved, QDate(2026, 12, 20)) << "Save sees the typed date";

    typeThen(QStringLiteral("12/21/2026"), Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(reloaded, QDate(2026, 12, 21)) << "F5 reaches its command, with the typed date";

    // Shift+Tab goes where it goes from the box itself.
    date->setFocus();
    // Inside a date box, Backtab first steps back through month, day and year; starting from the
    // first section makes it leave the box at once.
    date->setCurrentSectionIndex(0);
    QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
    // The target is recorded and not named, so the checks below hold whichever widget comes before
    // the box in the focus chain.
    QWidget *previous = QApplication::focusWidget();
    ASSERT_TRUE(previous && previous != date && !date->isAncestorOf(previous));
    // Shift+Tab can arrive as Tab with Shift or as Backtab, so both forms are sent and must take
    // the typed date and land on the same widget.
    typeThen(QStringLiteral("12/22/2026"), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), previous) << "Shift+Tab moves back";
    EXPECT_EQ(date->date(), QDate(2026, 12, 22));
    typeThen(QStringLiteral("12/23/2026"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), previous) << "Backtab moves back";
    EXPECT_EQ(date->date(), QDate(2026, 12, 23));

    // The same keys sent to the box itself while typing (as a test does).
    date->setFocus();
    // Here the keys enter at the box and not at the entry, so the hand-over between the two is
    // tried from the other side as well.
    QTest::keyClicks(date, QStringLiteral("12"));
    for (const auto &k : keys)
        QTest::keyClick(date, k.key, k.modifiers);
    QTest::keyClick(date, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), previous);
}

} // namespace
