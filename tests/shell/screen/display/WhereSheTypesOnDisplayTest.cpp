// On a real display, typed as a fast nurse types (xdotool):
// - CASH Assessment Entry, opened from the chart's button, takes the burst
//   she types as soon as it is in sight: it lands in its grid's first cells;
// - Ctrl+A in a date box that refused what she typed selects her text and
//   does nothing more: no second refusal, her text stays, and a date typed
//   over it is taken;
// - the baby grid's sex and delivery-mode lists, reached by Tab or by
//   Enter, open on nothing chosen for an empty cell (Enter writes nothing
//   then) and take her choice by Enter or by a double-click.

#include "DisplayTyping.h"

#include "assessments/frmCashAssessment.h"
#include "chart/ChartContext.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "dr_records/frmDelivery.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/WindowRegistry.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>

namespace {

using namespace displaytest;

class WhereSheTypes : public TypingOnDisplay {
protected:
    void TearDown() override
    {
        if (prompts)
            prompts::install(prompts.get());
        TypingOnDisplay::TearDown();
    }

    // The real message boxes, each answered OK once the nurse can have read
    // it; their texts in `told`.
    void answerEveryBoxOk()
    {
        prompts::install(nullptr);
        m_answering = std::make_unique<QTimer>();
        m_answering->setInterval(20);
        QObject::connect(m_answering.get(), &QTimer::timeout, [this] {
            QMessageBox *box = readableBox<QMessageBox>();
            if (!box || box == m_answered)
                return;
            m_answered = box;
            told << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_answering->start();
    }

    // The typing done and taken, no box up over `window` (a dialog) and no key held.
    bool quiet(QWidget *window = nullptr)
    {
        const bool done = waitFor([window] {
            QWidget *modal = QApplication::activeModalWidget();
            return ui::heldKeyCount() == 0 && (!modal || modal == window);
        });
        settle();
        return done;
    }

    QStringList told;   // what the boxes said

private:
    std::unique_ptr<QTimer> m_answering;
    QPointer<QMessageBox> m_answered;
};

// --- a window that opens -------------------------------------------------------------

// CABRERA's chart, "CASH Assessment Entry" clicked; "CS", Return and "GAUZ"
// typed at once when the window is in sight: the department stands in the
// first cell and the item's text in the editor on the next.
TEST_F(WhereSheTypes, ABurstTypedAsCashAssessmentOpensLandsInItsGrid)
{
    frmFinal &chart = openChart(QStringLiteral("400103"));
    ASSERT_TRUE(inFront(menu.get()));
    ASSERT_TRUE(typeOnDisplay(clickAt(chart.cmdNextPatient[7], chart.cmdNextPatient[7]->rect().center())));
    frmCashAssessment *cash = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        cash = ui::WindowRegistry::instance().find<frmCashAssessment>();
        return typingDone() && cash && cash->isVisible() && QApplication::activeWindow() == menu.get()
               && ui::takesKeys(cash);
    }, TypingDeadlineMs))
        << "the window did not open: " << said().toStdString();
    ASSERT_TRUE(typeOnDisplay(typedFast(QStringLiteral("CS\nGAUZ"))));
    ui::FlexGrid *grid = cash->mshflexEntry;
    EXPECT_TRUE(waitFor([&] { return grid->TextMatrix(1, 1) == QLatin1String("CS") && cash->txtEntry->text() == QLatin1String("GAUZ"); }))
        << gridsOf(cash) << "\nthe editor shows \"" << cash->txtEntry->text().toStdString() << "\"; the keyboard in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2) << "the editor is not on the item code";
    prompts::install(prompts.get());
    prompts->answers << prompts::Answer::Yes;   // its typed row let go
}

// --- Ctrl+A in a refused date --------------------------------------------------------

// The nurses' note dated five days ahead with Tab: refused. Ctrl+A then
// selects what she typed; nothing is said again and the box keeps her
// text, not its own date. A date typed over it is taken.
TEST_F(WhereSheTypes, CtrlAInARefusedDateSelectsWhatSheTypedAndNothingMore)
{
    ui::acceptTypedDates();
    frmFinal &chart = openChart(QStringLiteral("400101"));
    chart.setMainTab(int(ChartSlot::NurseNotes));
    settle();
    auto *page = chart.pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    ASSERT_NE(page, nullptr);
    QDateTimeEdit *box = page->dtpNotes[0];
    const QDate shown = box->date();
    box->setFocus();
    ASSERT_TRUE(hasKeyboard(box));
    answerEveryBoxOk();
    const QDate today = conn().serverDate().date();
    const QString ahead = QLocale::c().toString(today.addDays(5), QStringLiteral("MM/dd/yyyy"));
    ASSERT_TRUE(typeOnDisplay(typedFast(ahead + QStringLiteral("\t"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 1; }, TypingDeadlineMs)) << "no refusal";
    ASSERT_TRUE(quiet()) << told.join('|').toStdString();
    ASSERT_EQ(ui::typedDateText(box).toStdString(), ahead.toStdString()) << "the refused text is not kept to put right";

    ASSERT_TRUE(typeOnDisplay({keys({QStringLiteral("ctrl+a")})}));
    ASSERT_TRUE(quiet()) << told.join('|').toStdString();
    EXPECT_EQ(told.size(), 1) << "refused again: " << told.join('|').toStdString();
    EXPECT_EQ(ui::typedDateText(box).toStdString(), ahead.toStdString());
    EXPECT_EQ(box->date(), shown) << box->date().toString().toStdString();
    auto *entry = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(entry, nullptr) << "the keyboard left her text";
    EXPECT_EQ(entry->selectedText().toStdString(), ahead.toStdString());

    // What she types next replaces her selected text.
    const QDate yesterday = qMax(box->minimumDate(), today.addDays(-1));
    ASSERT_TRUE(typeOnDisplay(typedFast(QLocale::c().toString(yesterday, QStringLiteral("MM/dd/yyyy")) + QStringLiteral("\t"))));
    ASSERT_TRUE(quiet()) << told.join('|').toStdString();
    EXPECT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_EQ(box->date(), yesterday) << box->date().toString().toStdString();
    EXPECT_EQ(ui::typedDateText(box).toStdString(), "");
}

// --- the baby grid's lists -----------------------------------------------------------

enum class Reached { ByTab, ByReturn };
enum class Choice { DownAndReturn, DoubleClick };

struct BabyList {
    const char *name;
    int column;      // 2 the sex, 15 the delivery mode
    Reached reached;
    Choice choice;
};

void PrintTo(const BabyList &c, std::ostream *os)
{
    *os << c.name;
}

class BabyLists : public WhereSheTypes, public ::testing::WithParamInterface<BabyList> {};

// On baby 1 of the demo's delivery of 600001 (her sex given for the
// delivery mode), the keyboard in the cell before the list: Tab or Return
// opens it on nothing chosen; Return there closes it, writes nothing and
// moves on. Opened again, Tab in it is told and it keeps the keyboard; her
// choice (the first entry by Down and Return, the second by a double-click)
// lands, and what she types next goes into the next cell.
TEST_P(BabyLists, OpenOnNothingChosenAndTakeHerChoice)
{
    const BabyList &c = GetParam();
    onDeliveryRecordInFront([&](frmDelivery &record) {
        ui::FlexGrid &grid = *record.mshflexEntry;
        QListWidget *list = c.column == 2 ? record.lstSex : record.lstDeliveryModes;
        ASSERT_GE(list->count(), 2);
        ASSERT_FALSE(grid.TextMatrix(1, 1).trimmed().isEmpty()) << "baby 1 has no name";
        grid.setTextMatrix(1, c.column, QString());
        if (c.column > 2)
            grid.setTextMatrix(1, 2, QStringLiteral("Male"));
        grid.setRow(1);
        grid.setCol(c.column - 1);
        ASSERT_TRUE(hasKeyboard(record.txtEntryBaby)) << "no editor before the list";

        ASSERT_TRUE(typeOnDisplay({keys({c.reached == Reached::ByTab ? QStringLiteral("Tab") : QStringLiteral("Return")})}));
        ASSERT_TRUE(waitFor([&] { return list->isVisible() && list->hasFocus(); }))
            << "the list has not the keyboard; the cell is " << grid.Col();
        EXPECT_TRUE(list->selectedItems().isEmpty()) << "opened on " << list->selectedItems().value(0)->text().toStdString();

        ASSERT_TRUE(typeOnDisplay({keys({QStringLiteral("Return")})}));
        ASSERT_TRUE(quiet(&record));
        EXPECT_EQ(grid.TextMatrix(1, c.column).toStdString(), "") << "Return wrote what she did not choose";
        EXPECT_FALSE(list->isVisible()) << "Return on nothing chosen left the list";
        EXPECT_EQ(grid.Col(), c.column + 1) << "Return on nothing chosen did not move on";

        grid.setCol(c.column);
        ASSERT_TRUE(waitFor([&] { return list->isVisible() && list->hasFocus(); })) << "the list did not open again";
        ASSERT_TRUE(typeOnDisplay({keys({QStringLiteral("Tab")})}));
        ASSERT_TRUE(quiet(&record));
        EXPECT_TRUE(list->isVisible() && list->hasFocus()) << "Tab took the keyboard out of sight";
        EXPECT_TRUE(ui::lastNote().startsWith(QStringLiteral("Not used: 1 key typed where nothing takes typing")))
            << ui::lastNote().toStdString();

        const int wanted = c.choice == Choice::DownAndReturn ? 0 : 1;
        const QString entry = list->item(wanted)->text();
        if (c.choice == Choice::DownAndReturn) {
            ASSERT_TRUE(typeOnDisplay({keys({QStringLiteral("Down"), QStringLiteral("Return")})}));
        } else {
            const QPoint at = list->viewport()->mapToGlobal(list->visualItemRect(list->item(wanted)).center());
            ASSERT_TRUE(typeOnDisplay({{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                        QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}}));
        }
        EXPECT_TRUE(waitFor([&] { return grid.TextMatrix(1, c.column) == entry && grid.Col() == c.column + 1; }))
            << "the cell holds \"" << grid.TextMatrix(1, c.column).toStdString() << "\", the editor is on column " << grid.Col();
        EXPECT_FALSE(list->isVisible());
        // She types on into the next cell.
        ASSERT_TRUE(typeOnDisplay(typedFast(QStringLiteral("10:15\t"))));
        EXPECT_TRUE(waitFor([&] { return grid.TextMatrix(1, c.column + 1) == QLatin1String("10:15"); }))
            << "the next cell holds \"" << grid.TextMatrix(1, c.column + 1).toStdString() << "\"";
        prompts->answers << prompts::Answer::Yes;   // her entries let go
    });
}

INSTANTIATE_TEST_SUITE_P(
    TheSexAndTheDeliveryMode, BabyLists,
    ::testing::Values(BabyList{"SexByTabChosenWithReturn", 2, Reached::ByTab, Choice::DownAndReturn},
                      BabyList{"SexByReturnChosenWithADoubleClick", 2, Reached::ByReturn, Choice::DoubleClick},
                      BabyList{"ModeByTabChosenWithReturn", 15, Reached::ByTab, Choice::DownAndReturn},
                      BabyList{"ModeByReturnChosenWithReturn", 15, Reached::ByReturn, Choice::DownAndReturn},
                      BabyList{"ModeByTabChosenWithADoubleClick", 15, Reached::ByTab, Choice::DoubleClick}),
    [](const ::testing::TestParamInfo<BabyList> &info) { return std::string(info.param.name); });

} // namespace
