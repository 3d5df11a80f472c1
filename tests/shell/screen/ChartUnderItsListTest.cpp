// A nurse in a code box of the chart types `4`, Alt+B ("&Back to Patient
// List") and Return at once. The keys act in the order she typed them:
// Back asks its questions and, answered Yes and Yes, closes the chart; the
// Return, typed for the chart, opens no list over a chart that is going.
// Were Back's click to come 100 ms late, as Qt animates it, it would come
// under the list the Return opened, and the chart would go while the list
// ran inside its box's key handler.

#include "PickerWindows.h"

#include "chart/pages/orschedule/ORSchedulePage.h"
#include "wider/CodeSearchPicker.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString kClose = QStringLiteral("Do you want to close the current window?");

// Keys as the display hands them over: queued at once, each given to the
// widget that has the keyboard when the program reads it. No message box
// holds keys typed ahead of a question here (the fake prompts show none),
// so a key meant for the chart that reaches it after it closed goes nowhere,
// as the program's boxes see to.
class Keyboard : public QObject {
public:
    explicit Keyboard(QWidget *typedIn) : m_typedIn(typedIn) {}

    void typeAll(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
    {
        for (const auto &[key, modifiers] : keys) {
            ++keysLeft;
            QCoreApplication::postEvent(this, new Typed(key, modifiers));
        }
    }
    int keysLeft = 0;
    int keysForNobody = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != Typed::type())
            return QObject::event(event);
        const auto *typed = static_cast<Typed *>(event);
        --keysLeft;
        QWidget *focus = QApplication::focusWidget();
        if (!m_typedIn || !m_typedIn->isVisible() || !focus || !m_typedIn->isAncestorOf(focus)) {
            ++keysForNobody;
            return true;
        }
        QTest::keyClick(focus, typed->key, typed->modifiers);
        return true;
    }

private:
    struct Typed : QEvent {
        Typed(Qt::Key key, Qt::KeyboardModifiers modifiers) : QEvent(type()), key(key), modifiers(modifiers) {}
        static QEvent::Type type()
        {
            static const auto registered = QEvent::Type(QEvent::registerEventType());
            return registered;
        }
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    QPointer<QWidget> m_typedIn;
};

struct CodeBox {
    const char *name;
    std::array<QLineEdit *, 2> ORSchedulePage::*pair;
};

void PrintTo(const CodeBox &box, std::ostream *os)
{
    *os << box.name;
}

// The chart on "Schedule Operation", the keyboard in the code box of `pair`
// (its description, where the Return opens the list); null when it is not.
QLineEdit *keyboardInScheduleBox(frmFinal &chart, std::array<QLineEdit *, 2> ORSchedulePage::*pair)
{
    chart.setMainTab(int(ChartSlot::ScheduleOperation));
    screentest::PickerWindowsTest::settle();
    auto *page = chart.pageAs<ORSchedulePage>(ChartSlot::ScheduleOperation);
    if (!page)
        return nullptr;
    QLineEdit *box = (page->*pair)[1];
    box->setFocus();
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 3000) ? box : nullptr;
}

class ChartUnderItsList : public screentest::PickerWindowsTest, public ::testing::WithParamInterface<CodeBox> {};

TEST_P(ChartUnderItsList, BackTypedBeforeTheListsReturnLeavesTheChartAndNothingCrashes)
{
    QPointer<frmFinal> chart = &openChart(QStringLiteral("400101"));
    ASSERT_NE(keyboardInScheduleBox(*chart, GetParam().pair), nullptr);

    // Any list that opens is watched, and let go once Back has asked (or
    // it waited in vain): the test never hangs on it.
    bool listed = false;
    QTimer watch;
    QElapsedTimer listUp;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
        if (!list || !list->isVisible())
            return;
        if (!listed)
            listUp.start();
        listed = true;
        if (!chart || prompts->contains(kClose) || listUp.elapsed() > 5000)
            list->reject();
    });
    watch.start();

    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    Keyboard keyboard(chart);
    keyboard.typeAll({{Qt::Key_4, Qt::NoModifier}, {Qt::Key_B, Qt::AltModifier}, {Qt::Key_Return, Qt::NoModifier}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyboard.keysLeft == 0 && !QApplication::activeModalWidget(); }, 15000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    watch.stop();

    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kClose}));
    EXPECT_FALSE(chart) << "the chart stayed";
    EXPECT_FALSE(listed) << "a list opened over the chart she was leaving";
    EXPECT_EQ(keyboard.keysForNobody, 1) << "the Return went somewhere";
}

// While the list of the operation box is up, no way of closing the chart
// closes it: Back (a click that came under the list, answered Yes and Yes),
// the main window's Exit, the registry's unload, the chart's own close. The
// list then goes back into the box as always.
using ChartUnderItsOpenList = screentest::PickerWindowsTest;

TEST_F(ChartUnderItsOpenList, NoWayOfClosingItClosesItWhileTheListIsUp)
{
    QPointer<frmFinal> chart = &openChart(QStringLiteral("400101"));
    QLineEdit *box = keyboardInScheduleBox(*chart, &ORSchedulePage::txtOperation);
    ASSERT_NE(box, nullptr);
    auto *page = chart->pageAs<ORSchedulePage>(ChartSlot::ScheduleOperation);
    QTest::keyClicks(box, QStringLiteral("4"));

    struct Closing {
        const char *what;
        std::function<void()> close;
    };
    const std::vector<Closing> closings = {
        {"Back, answered Yes and Yes",
         [&] {
             prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
             chart->cmdExit->click();
         }},
        {"the main window's Exit", [&] { menu->mnuExitApps_Click(); }},
        {"the registry's unload", [] { ui::unload<frmFinal>(); }},
        {"the chart's own close", [&] { chart->close(); }},
    };
    QStringList closedUnderTheList;
    bool listed = false;
    screentest::onModalOver(nullptr, [&](QWidget *list) {
        listed = qobject_cast<CodeSearchPicker *>(list) != nullptr;
        for (const Closing &closing : closings) {
            closing.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!chart || !chart->isVisible() || !menu->isVisible())
                closedUnderTheList << QString::fromLatin1(closing.what);
            if (!chart)
                break;
        }
        static_cast<QDialog *>(list)->reject();
    });
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(listed) << "no list opened";
    EXPECT_TRUE(closedUnderTheList.isEmpty()) << closedUnderTheList.join(", ").toStdString();
    ASSERT_TRUE(chart);
    EXPECT_EQ(box->text(), QStringLiteral("4"));
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kClose})) << "Back asked, and nothing was dropped";
    EXPECT_TRUE(page->hasUnsavedEntries());
}

INSTANTIATE_TEST_SUITE_P(EveryCodeBoxWithAList, ChartUnderItsList,
                         ::testing::Values(CodeBox{"operation", &ORSchedulePage::txtOperation},
                                           CodeBox{"surgeon", &ORSchedulePage::txtSurgeon},
                                           CodeBox{"anesthesiologist", &ORSchedulePage::txtAnesthesiologist}),
                         [](const ::testing::TestParamInfo<CodeBox> &info) { return std::string(info.param.name); });

} // namespace
