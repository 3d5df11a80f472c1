// On a real X display with a window manager, keys typed with xdotool as a
// fast nurse types them, and clicks:
// - the delivery record's baby row keeps what is typed into a cell and left
//   with Tab (Abdominal C. "31", Remarks "CRIED WELL"), and a save stores it;
// - the delivery-mode list that "Please provide delivery mode." opens, no
//   mode chosen, takes Down and Return and a single click;
// - in the clinical assessment, the package builder, the transcription and
//   the laboratory's request-entry popup, an item's full code typed with
//   Return is taken, and a word opens the list, whose row she takes with
//   Return once she has seen it; the keys on to the quantity (the popup:
//   Return on its remarks too) put 4 in the quantity, typed at once or once
//   what they answer is in sight.

#include "DisplayTyping.h"

#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "dr_records/frmDelivery.h"
#include "orders/frmRemarks.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>

namespace {

using displaytest::cellBeside;
using displaytest::typedThen;
using screentest::PickerWindowsTest;

// The message box in front, once it takes keys (the nurse can have read it).
QMessageBox *readableBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() && ui::takesKeys(box) ? box : nullptr;
}

class EntryGridsOnDisplay : public displaytest::TypingOnDisplay {
protected:
    // Opens the delivery record of the demo's mother 600011 and runs `work`
    // on it once it is in front, with row 1's sex given and "Normal
    // Delivery" chosen.
    void onDeliveryRecord(const std::function<void(frmDelivery &record, ui::FlexGrid &grid)> &work)
    {
        onDeliveryRecordInFront([&](frmDelivery &record) {
            record.opt[1]->setChecked(true);
            record.mshflexEntry->setTextMatrix(1, 2, QStringLiteral("Male"));
            work(record, *record.mshflexEntry);
        });
    }
    // The cell editor on `grid`'s cell (row, col), holding the keyboard.
    static bool editing(frmDelivery &record, ui::FlexGrid &grid, int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
        return hasKeyboard(record.txtEntryBaby);
    }
    void chooseTheMissingMode(const std::function<QList<QStringList>(QListWidget &modes)> &choice);
    int storedBabies(const QString &where)
    {
        return conn().query(QStringLiteral("SELECT COUNT(*) FROM STATION..TBDELIVERYBABYINFO WHERE IDNUM = '600011' AND ")
                            + where).value(0).toInt();
    }
};

TEST_F(EntryGridsOnDisplay, TheBabyRowKeepsWhatIsTypedAndLeftWithTab)
{
    validations->always(QStringLiteral("N001"));
    onDeliveryRecord([&](frmDelivery &record, ui::FlexGrid &grid) {
        grid.setTextMatrix(1, 15, record.lstDeliveryModes->item(0)->text());
        ASSERT_TRUE(editing(record, grid, 1, 10)) << "no editor on Abdominal C.";
        ASSERT_TRUE(displaytest::typeOnDisplay(typedThen(QStringLiteral("31"), {QStringLiteral("Tab")})));
        EXPECT_TRUE(waitFor([&] { return grid.TextMatrix(1, 10) == QLatin1String("31") && grid.Col() == 11; }))
            << "Abdominal C. holds \"" << grid.TextMatrix(1, 10).toStdString() << "\", the editor is on column "
            << grid.Col();

        ASSERT_TRUE(editing(record, grid, 1, 16)) << "no editor on the Remarks";
        ASSERT_TRUE(displaytest::typeOnDisplay(typedThen(QStringLiteral("CRIED WELL"), {QStringLiteral("Tab")})));
        EXPECT_TRUE(waitFor([&] { return grid.TextMatrix(1, 16) == QLatin1String("CRIED WELL") && grid.Row() == 2; }))
            << "the Remarks hold \"" << grid.TextMatrix(1, 16).toStdString() << "\"";

        record.cmdOption_Click(0);
        EXPECT_EQ(said(), QStringLiteral("Data Successfully Saved!"));
    });
    EXPECT_EQ(storedBabies(QStringLiteral("ABDOMINALC = '31' AND REMARKS = 'CRIED WELL' AND SEX = 'Male'")), 1)
        << said().toStdString();
}

// The save names the missing mode in a real message box; the nurse closes
// it, and the list it opens, no mode highlighted, takes her choice (the
// second mode), by `choice` on the display: keys, or a double-click on it.
void EntryGridsOnDisplay::chooseTheMissingMode(const std::function<QList<QStringList>(QListWidget &modes)> &choice)
{
    validations->always(QStringLiteral("N001"));
    QString chosen;
    onDeliveryRecord([&](frmDelivery &record, ui::FlexGrid &grid) {
        QListWidget *modes = record.lstDeliveryModes;
        ASSERT_GE(modes->count(), 2);
        chosen = modes->item(1)->text();
        prompts::install(nullptr);   // the real message box
        QString asked;
        whenReady([] { return readableBox() != nullptr; },
                  [&] {
                      asked = readableBox()->text();
                      displaytest::typeOnDisplay({{QStringLiteral("key"), QStringLiteral("Return")}});
                  });
        record.cmdOption_Click(0);
        prompts::install(prompts.get());
        EXPECT_EQ(asked, QStringLiteral("Please provide delivery mode."));
        ASSERT_TRUE(waitFor([&] { return modes->isVisible() && modes->hasFocus(); })) << "the mode list has not the keyboard";
        EXPECT_TRUE(modes->selectedItems().isEmpty()) << "a mode was chosen for her";
        // She looks at the list a moment: the run of typing that closed the
        // message has ended (its further keys would not be used).
        ASSERT_TRUE(displaytest::typeOnDisplay(QList<QStringList>{displaytest::pause(1000)} + choice(*modes)));
        EXPECT_TRUE(waitFor([&] { return grid.TextMatrix(1, 15) == chosen; }))
            << "the mode is \"" << grid.TextMatrix(1, 15).toStdString() << "\"";
        EXPECT_FALSE(modes->isVisible());
        EXPECT_EQ(grid.Col(), 16);
        record.cmdOption_Click(0);
    });
    EXPECT_EQ(storedBabies(QStringLiteral("DELIVERYMODE = '") + chosen + QStringLiteral("'")), 1) << said().toStdString();
}

TEST_F(EntryGridsOnDisplay, TheDeliveryModeListTakesReturn)
{
    chooseTheMissingMode([](QListWidget &) {
        return QList<QStringList>{{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}};
    });
}

TEST_F(EntryGridsOnDisplay, TheDeliveryModeListTakesADoubleClick)
{
    chooseTheMissingMode([](QListWidget &modes) {
        const QPoint at = modes.viewport()->mapToGlobal(modes.visualItemRect(modes.item(1)).center());
        return QList<QStringList>{{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                   QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                   QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}};
    });
}

enum class Typing { AtOnce, OnceInSight };

// What the keys of a step answer, in front with the keyboard: the list, a
// dialog the item asks, or the cell editor on a column.
using InSight = std::function<bool(QWidget *window)>;

// The list in sight long enough to be read, her typing ended: a list her
// Enter on a name opened takes nothing she typed on before.
bool listShown(QWidget *)
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return displaytest::listInSight() && ui::takesKeys(list) && !ui::keysInFlight();
}

// (Keys typed while another window of the program has the display's
// focus go to the modal window in front.) A dialog that opens takes no key
// typed before the nurse can have seen it: its keys wait for that.
template <class Dialog>
bool dialogShown(QWidget *)
{
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    QWidget *focus = QApplication::focusWidget();
    return dialog && dialog->isVisible() && focus && dialog->isAncestorOf(focus) && ui::takesKeys(dialog);
}

InSight editorOn(const QString &header)
{
    return [header](QWidget *window) {
        QLineEdit *editor = PickerWindowsTest::cellEditor(window);
        auto *grid = editor ? qobject_cast<ui::FlexGrid *>(editor->parentWidget()->parentWidget()) : nullptr;
        return grid && editor->isVisible() && editor->hasFocus() && window->isActiveWindow()
               && grid->TextMatrix(0, grid->Col()).trimmed().compare(header, Qt::CaseInsensitive) == 0;
    };
}

// Keys typed, in the second way, once what they answer is in sight. The
// keys of a dialog that opens by itself (the remarks) are typed once it is
// in sight in the first way too.
struct Step {
    QStringList keys;
    InSight inSight;
    bool opensByItself = false;
};

struct ListGrid {
    const char *name;
    PickerWindowsTest::Opener open;
    QStringList before;   // typed before the item, each with Return
    QString typed;        // typed with Return: the item's code, or a word only its row holds
    QString code;         // the item's code
    QList<Step> after;    // on to its quantity, the quantity and Return
    QString quantity = QStringLiteral("4");
};

void PrintTo(const ListGrid &window, std::ostream *os)
{
    *os << window.name;
}

class OtherListGrids : public EntryGridsOnDisplay, public ::testing::WithParamInterface<std::tuple<ListGrid, Typing>> {};

std::vector<ListGrid> listGrids()
{
    using T = PickerWindowsTest;
    const auto builder = [](T &t, const std::function<void(QWidget *)> &work) { T::packageBuilder(t, work); };
    const QStringList returnFour{"Return", "4", "Return"};
    const QStringList four{"4", "Return"};
    // The remarks of a clinical service ("&Ok"), of a laboratory examination ("Enter").
    const Step clinicalRemarks{{"alt+o", "4", "Return"}, dialogShown<assessments::frmClinicalAssessmentRemarks>, true};
    // The laboratory's largest quantity of the glucose tolerance test is 3.
    const Step examRemarks{{"Return", "3", "Return"}, dialogShown<orders::frmRemarks>, true};
    // A full code is taken at once; a word opens the list, whose Return takes
    // the one row it holds once she has seen it (in the first way too).
    const Step listReturn{{"Return"}, listShown, true};
    return {
        {"clinical assessment by code", &T::clinicalAssessment, {"OR"}, "OR010", "OR010", {clinicalRemarks}},
        {"clinical assessment by name", &T::clinicalAssessment, {"OR"}, "RECOVERY", "OR010",
         QList<Step>{listReturn, clinicalRemarks}},
        {"package builder by code", builder, {"OR"}, "OR010", "OR010", {Step{four, editorOn("Quantity")}}},
        {"package builder by name", builder, {"OR"}, "RECOVERY", "OR010", {Step{returnFour, listShown, true}}},
        // The dosage comes between the medicine and its quantity.
        {"transcription by code", &T::transcription, {}, "10003", "10003",
         {Step{{"P", "R", "N", "Return", "4", "Return"}, editorOn("Dosage")}}},
        {"transcription by name", &T::transcription, {}, "METHE", "PH0002",
         {Step{{"Return", "P", "R", "N", "Return", "4", "Return"}, listShown, true}}},
        {"laboratory request entry by code", &T::laboratoryRequestEntry, {}, "OGTT", "OGTT", {examRemarks}, "3"},
        {"laboratory request entry by name", &T::laboratoryRequestEntry, {}, "GLUCOSE", "OGTT",
         QList<Step>{listReturn, examRemarks}, "3"},
    };
}

QStringList pressing(const QStringList &names)
{
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + names;
}

TEST_P(OtherListGrids, TheKeysAfterTheItemPutItsQuantity)
{
    const auto &[window, typing] = GetParam();
    bool reached = false;
    window.open(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = cellEditor(opened);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 10000)) << "no cell editor";
        editor->setFocus();
        ASSERT_TRUE(hasKeyboard(editor)) << "the window has not the keyboard";
        QList<QStringList> first;
        for (const QString &text : window.before)
            first << typedThen(text, {QStringLiteral("Return")});
        first << typedThen(window.typed, {QStringLiteral("Return")});
        const QList<Step> steps = window.after;
        int stepsTyped = 0;
        QObject typingNow;   // the steps still to type go with this test
        if (typing == Typing::AtOnce) {
            while (stepsTyped < int(steps.size()) && !steps[stepsTyped].opensByItself)
                first << pressing(steps[stepsTyped++].keys);
        }
        if (stepsTyped < int(steps.size())) {
            // Each step once what it answers is in sight, and never while
            // the keys before it are still typed (the program would not take
            // them meanwhile).
            const QPointer<QWidget> alive(opened);
            auto *stepper = new QTimer(&typingNow);
            stepper->setInterval(20);
            QObject::connect(stepper, &QTimer::timeout, [&, alive, stepper] {
                if (stepsTyped == int(steps.size()))
                    stepper->stop();
                else if (alive && displaytest::typingDone() && steps[stepsTyped].inSight(opened))
                    displaytest::typeOnDisplay({pressing(steps[stepsTyped++].keys)});
            });
            stepper->start();
        }
        ASSERT_TRUE(displaytest::typeOnDisplay(first));
        // The watchdog closes the window when the typing goes wrong.
        const QPointer<QWidget> alive(opened);
        const auto quantity = [&] {
            return alive ? cellBeside(opened, window.code, {QStringLiteral("Quantity"), QStringLiteral("Qty")}) : QString();
        };
        const bool landed = waitFor([&] {
            QWidget *modal = QApplication::activeModalWidget();
            return alive && stepsTyped == int(steps.size()) && (!modal || modal == opened->window())
                   && quantity() == window.quantity;
        });
        ASSERT_TRUE(alive) << "the window went with the typing after " << stepsTyped << " steps; said: "
                           << said().toStdString();
        EXPECT_TRUE(landed) << stepsTyped << " steps typed; the quantity of " << window.code.toStdString() << " is \""
                            << quantity().toStdString() << "\"; the editor shows \"" << editor->text().toStdString()
                            << "\"; said: " << said().toStdString();
    });
    EXPECT_TRUE(reached) << said().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TheOtherGridsWithAList, OtherListGrids,
    ::testing::Combine(::testing::ValuesIn(listGrids()), ::testing::Values(Typing::AtOnce, Typing::OnceInSight)),
    [](const ::testing::TestParamInfo<OtherListGrids::ParamType> &info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return (name + (std::get<1>(info.param) == Typing::AtOnce ? QStringLiteral("_AtOnce") : QStringLiteral("_OnceInSight")))
            .toStdString();
    });

} // namespace
