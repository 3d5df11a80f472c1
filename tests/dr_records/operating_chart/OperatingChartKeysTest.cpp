// The operating chart from the keyboard: a date typed into a date box, then
// Alt+S, saves with that date; Shift+Tab leaves a box being typed into
// backwards, as it leaves the box itself.

#include "support/dr_records/OperatingChartFixtures.h"

#include "platform/ui/DateBoxes.h"

#include <QApplication>
#include <QDateEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using testsupport::OperatingChartTest;

namespace {

// Brings the tab page holding `w` to the front.
void showPageOf(QWidget *w)
{
    for (QWidget *p = w; p && p->parentWidget(); p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(p);
    }
}

void typeAtFocus(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

void pressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

TEST_F(OperatingChartTest, ADateTypedThenAltSSavesItAndShiftTabGoesBack)
{
    ui::acceptTypedDates();
    auto w = openNew();
    fillValid(*w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::setActiveWindow(w.get());
    showPageOf(w->dtpOut);

    // Where Shift+Tab goes from the box itself.
    w->dtpOut->setFocus();
    w->dtpOut->setCurrentSectionIndex(0);
    pressAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget *previous = QApplication::focusWidget();
    ASSERT_NE(previous, nullptr);
    ASSERT_FALSE(previous == w->dtpOut || w->dtpOut->isAncestorOf(previous));
    // A lone digit typed into it is no date: Shift+Tab is told so and stops,
    // as Tab does (the Shift pressed on the way ends nothing); Escape drops
    // the digit and Shift+Tab moves back.
    w->dtpOut->setFocus();
    typeAtFocus(QStringLiteral("1"));
    pressAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(prompts->texts().size(), 1) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ui::typedDateText(w->dtpOut), QStringLiteral("1"));
    EXPECT_EQ(w->dtpOut->date(), kNow.date()) << "a lone digit is no date";
    pressAtFocus(Qt::Key_Escape, Qt::NoModifier);
    pressAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), previous) << "Shift+Tab after the digit was dropped moves back";

    const int before = charts();
    w->dtpOut->setFocus();
    typeAtFocus(QStringLiteral("12/13/2026"));
    pressAtFocus(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return charts() == before + 1; }, 5000))
        << "Alt+S saved nothing; said " << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(chart(QStringLiteral("IDNUM = '600011'")).text("OperationDateEnd"), QStringLiteral("2026-12-13 00:00:00"))
        << "the save has the typed date";
    EXPECT_TRUE(prompts->contains(QStringLiteral("Details of operation saved.")));
}
