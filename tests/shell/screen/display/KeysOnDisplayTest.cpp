// On a real X display with a window manager, keys sent as the nurse types
// them (through the X server, to the window with the input focus):
// - in every window whose entry grid takes items through a list, a code
//   typed with Enter opens the list with the item highlighted, and "Return 4
//   Return" takes the item with its first Return (the only row, or the row
//   of that very code) and puts 4 in the quantity, typed at once (while the
//   list opens) or once the list is in sight;
// - the medicine request's high-alert notice, which opens after the code
//   while the nurse types the dosage and quantity on, is closed only by the
//   key she presses once she has read it; what she typed ahead is not used,
//   and she is told;
// - Post Charges' stat question, asked as a quantity is entered while she
//   types the next row on, waits for her answer the same way.

#include "DisplayTyping.h"

#include "services/HospitalSettings.h"
#include "chart/frmFinal.h"
#include "services/access/frmMessage.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

using namespace displaytest;
using screentest::PickerWindowsTest;

enum class Typing { AtOnce, OnceTheListShows };

class KeysOnDisplay : public TypingOnDisplay {};

struct ListWindow {
    const char *name;
    PickerWindowsTest::Opener open;
    QStringList before;   // typed before the item, each with Return
    QString search;       // the item's code or name, typed with the Return that opens the list
    QString code;         // the item the list highlights
    QStringList after;    // the keys typed after it: the list's Return, the cells on to the quantity
    bool byName = false;  // the search is a name: the list's Return is hers once she has seen it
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
        {"central supply", &T::supplyRequest, {}, "GLOV", "20001", returnFour, true},
        // The dosage comes between the medicine and its quantity.
        {"pharmacy", &T::medicineRequest, {}, "PARA", "10005", {"Return", "P", "R", "N", "Return", "4", "Return"}, true},
    };
}

// The list in front, in sight long enough to be read, her typing ended.
bool listReadable()
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return list && list->isVisible() && ui::takesKeys(list) && displaytest::typingDone() && !ui::keysInFlight();
}

// A name's list takes no Return typed on before she has seen it: the list
// waits with its row highlighted, she takes it with Return once she sees
// it, is told of the keys, and types the rest again.
TEST_P(ListWindows, ReturnFourReturnAfterTheCodePutsFourInTheQuantity)
{
    const auto &[window, typing] = GetParam();
    const bool typedAheadOfAName = window.byName && typing == Typing::AtOnce;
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
            whenReady(window.byName ? listReadable : listInSight, [&] {
                listSeen = true;
                displaytest::typeOnDisplay({keys(window.after)});
            });
        }
        int held = -1;
        QString told;
        if (typedAheadOfAName) {
            whenReady(listReadable, [&] {
                held = ui::heldKeyCount();
                displaytest::typeOnDisplay({keys({"Return"})});
            });
            closeNoticeOnceRead(told);
            whenReady([&] { return !told.isEmpty() && !ui::keysNotUsedNotice() && displaytest::typingDone(); },
                      [&] { displaytest::typeOnDisplay({keys(window.after.mid(1))}); });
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
        if (typedAheadOfAName) {
            EXPECT_EQ(held, int(window.after.size()));
            EXPECT_TRUE(told.startsWith(QStringLiteral("Not used: %1 keys typed while \"List of ").arg(window.after.size())))
                << told.toStdString();
        }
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

// --- a list her Enter opened is a box until she has seen it --------------------------------

// What she meant and what she typed in Post Charges: the department, her
// code with Return, and on.
struct TypedOn {
    const char *name;
    QList<QStringList> keys;
    bool listStays;         // the list stays for her, her code highlighted
    const char *quantity;   // of CS0002 once she has taken it
    int told;               // the keys the notice tells
};

void PrintTo(const TypedOn &c, std::ostream *os)
{
    *os << c.name;
}

class ItemListTypedAhead : public KeysOnDisplay, public ::testing::WithParamInterface<TypedOn> {};

// "CS" Return "CS0002" Return opens the item list on her code, highlighted.
// A quantity typed on (at once, or 0.3 s later: before she can have read
// the list) is never its search nor its pick: no row is taken, the list
// stays with CS0002 highlighted, and once she has taken it herself the
// notice tells the 2 keys. The Return on her very code typed at once takes
// it, and the quantity typed on lands.
TEST_P(ItemListTypedAhead, NeverSearchesOrPicksWithWhatSheTypedBeforeSeeingIt)
{
    const TypedOn &c = GetParam();
    bool reached = false;
    postCharges(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        auto *grid = opened->findChild<ui::FlexGrid *>(QStringLiteral("mshflexEntry"));
        ASSERT_NE(grid, nullptr);
        QString highlighted, search, codeMeanwhile = QStringLiteral("?");
        int held = -1;
        if (c.listStays) {
            // She reads the list, then takes her code with Return.
            whenReady(
                [] {
                    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
                    return list && list->isVisible() && ui::takesKeys(list) && displaytest::typingDone()
                           && !ui::keysInFlight();
                },
                [&] {
                    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
                    highlighted = list->rows().value(list->grdList->Row() - 1).value(QStringLiteral("ResultCode")).toString();
                    search = list->txtSearch->text();
                    codeMeanwhile = grid->TextMatrix(1, 2);   // the item code
                    held = ui::heldKeyCount();
                    displaytest::typeOnDisplay({keys({"Return"})});
                });
        }
        QString told;
        closeNoticeOnceRead(told);
        ASSERT_TRUE(displaytest::typeOnDisplay(c.keys));
        ASSERT_TRUE(waitFor([&] {
            QWidget *modal = QApplication::activeModalWidget();
            return (!modal || modal == opened->window()) && !quantityOf(opened, QStringLiteral("CS0002")).isEmpty()
                   && (c.told == 0 || !told.isEmpty());
        })) << "in front: " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle().toStdString() : "")
            << "; " << gridsOf(opened) << "; said: " << said().toStdString();
        settle();
        EXPECT_EQ(quantityOf(opened, QStringLiteral("CS0002")).toStdString(), c.quantity) << gridsOf(opened);
        EXPECT_FALSE(columnHolds(opened, {QStringLiteral("Item Code")}, QStringLiteral("CS0001"))) << gridsOf(opened);
        if (c.listStays) {
            EXPECT_EQ(highlighted.trimmed().toStdString(), "CS0002");
            EXPECT_EQ(search.toStdString(), "CS0002");
            EXPECT_TRUE(codeMeanwhile.trimmed().isEmpty()) << "a row was taken: " << codeMeanwhile.toStdString();
            EXPECT_EQ(held, c.told);
        }
        EXPECT_EQ(told.toStdString(),
                  c.told == 0 ? ""
                              : QStringLiteral("Not used: %1 keys typed while \"List of Medicines and Supplies\" was up. Type them again.")
                                    .arg(c.told)
                                    .toStdString());
        prompts->answers << prompts::Answer::Yes;   // the typed row let go
    });
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(
    PostCharges, ItemListTypedAhead,
    ::testing::Values(TypedOn{"TheQuantityAtOnce", typedFast(QStringLiteral("CS\nCS0002\n4\n")), true, "1", 2},
                      TypedOn{"TheQuantityAfterAShortPause",
                              typedFast(QStringLiteral("CS\nCS0002\n")) << pause(300) << typedFast(QStringLiteral("4\n")),
                              true, "1", 2},
                      TypedOn{"ReturnOnHerCodeAndTheQuantityAtOnce", typedFast(QStringLiteral("CS\nCS0002\n\n4\n")), false,
                              "4", 0}),
    [](const ::testing::TestParamInfo<TypedOn> &info) { return std::string(info.param.name); });

// F7 on DELA ROSA's chart and "CS0002" Return "4" Return typed on: the
// window she opened takes her code (its cell keeps five characters), and
// the list her Return opened takes nothing she typed on: no row is taken,
// and she is told of the 2 keys once she has let the list go.
TEST_F(KeysOnDisplay, TheListF7sReturnOpensTakesNoneOfTheKeysTypedOn)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    ASSERT_TRUE(hasKeyboard(chart.tabSSTab1));
    QPointer<QWidget> entry;
    QString title, codeMeanwhile = QStringLiteral("?"), search, codeAfter = QStringLiteral("?");
    int held = -1;
    bool taken = true;
    whenReady(
        [] {
            auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
            return list && list->isVisible() && ui::takesKeys(list) && displaytest::typingDone() && !ui::keysInFlight();
        },
        [&] {
            auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
            entry = list->parentWidget() ? list->parentWidget()->window() : nullptr;
            if (entry)
                codeMeanwhile = entry->findChild<ui::FlexGrid *>()->TextMatrix(1, 1);
            search = list->txtSearch->text();
            held = ui::heldKeyCount();
            displaytest::typeOnDisplay({keys({"Escape"})});   // she lets the list go
        });
    QString told;
    closeNoticeOnceRead(told);
    // The window is modal: the test looks from its event loop, then closes it.
    whenReady(
        [&] {
            return !told.isEmpty() && entry && QApplication::activeModalWidget() == entry && !ui::keysNotUsedNotice()
                   && displaytest::typingDone() && !ui::keysInFlight();
        },
        [&] {
            title = entry->windowTitle();
            codeAfter = entry->findChild<ui::FlexGrid *>()->TextMatrix(1, 1);
            taken = columnHolds(entry, {QStringLiteral("Code"), QStringLiteral("Item Code")}, QStringLiteral("CS0001"))
                    || columnHolds(entry, {QStringLiteral("Code"), QStringLiteral("Item Code")}, QStringLiteral("CS0002"));
            prompts->answers << prompts::Answer::Yes;   // her code let go
            entry->close();
        });
    ASSERT_TRUE(displaytest::typeOnDisplay(QList<QStringList>{keys({"F7"})} << typedFast(QStringLiteral("CS0002\n4\n"))));
    ASSERT_TRUE(waitFor([&] { return !title.isEmpty() && !QApplication::activeModalWidget(); }))
        << "told: " << told.toStdString() << "; said: " << said().toStdString();
    settle();
    EXPECT_EQ(title.toStdString(), "Central Supply Request Entry");
    EXPECT_EQ(codeMeanwhile.toStdString(), "CS000") << "a row was taken";
    EXPECT_EQ(codeAfter.toStdString(), "CS000") << "a row was taken";
    EXPECT_FALSE(taken);
    EXPECT_EQ(search.toStdString(), "CS000") << "the list searched what she typed on";
    EXPECT_EQ(held, 2);
    EXPECT_EQ(told.toStdString(), "Not used: 2 keys typed while \"List of Medicines and Supplies\" was up. Type them again.");
}

// F6's window, OXYTOCIN by its code 10001, then "PRN" Return "5" Return
// typed at once: the notice that opens after the code stays until the nurse,
// having read it, presses Return; the dosage and quantity typed ahead of it
// land nowhere (the medicine's own dosage stays), and a notice tells her.
// Typed again once she has closed it, they land.
TEST_F(KeysOnDisplay, TheHighAlertNoticeWaitsForTheNurseAndTheKeysTypedAheadAreNotUsed)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET HighAlert = 1"));
    LoadHospitalSettings();
    QString noticed, told;
    int heldAhead = 0;
    bool reached = false;
    medicineRequest(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        whenReady(
            [] { return readableBox<frmMessage>() != nullptr && displaytest::typingDone(); },
            [&] {
                noticed = readableBox<frmMessage>()->lblMessage->text();
                heldAhead = ui::heldKeyCount();
                // She has read it: her Return closes it.
                displaytest::typeOnDisplay({keys({"Return"})});
            });
        closeNoticeOnceRead(told);
        ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("10001"))
                                               << keys({"P", "R", "N", "Return", "5", "Return"})));
        ASSERT_TRUE(waitFor([&] {
            return !told.isEmpty() && QApplication::activeModalWidget() == opened->window();
        })) << "said: " << said().toStdString();
        EXPECT_NE(cellBeside(opened, QStringLiteral("10001"), {QStringLiteral("Dosage")}).toStdString(), "PRN");
        EXPECT_EQ(quantityOf(opened, QStringLiteral("10001")).toStdString(), "");
        EXPECT_EQ(told.toStdString(),
                  "Not used: 6 keys typed while \"IMPORTANT MESSAGE\" was up. Type them again.");
        // She types them again.
        ASSERT_TRUE(displaytest::typeOnDisplay(QList<QStringList>{pause(1000)}
                                               << keys({"P", "R", "N", "Return", "5", "Return"})));
        EXPECT_TRUE(waitFor([&] { return quantityOf(opened, QStringLiteral("10001")) == QLatin1String("5"); }))
            << "the quantity is \"" << quantityOf(opened, QStringLiteral("10001")).toStdString() << "\"";
        EXPECT_EQ(cellBeside(opened, QStringLiteral("10001"), {QStringLiteral("Dosage")}), QStringLiteral("PRN"));
        EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(noticed, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    EXPECT_EQ(heldAhead, 6) << "P, R, N, Return, 5, Return were not held";
}

// Post Charges asks "Is it Stat/Holiday?" when a quantity is entered; the
// nurse has typed on, the next row's department: the question waits for her
// answer, and the department lands nowhere, told in a notice.
TEST_F(KeysOnDisplay, TheStatQuestionTakesNoneOfTheKeysTypedForTheNextRow)
{
    QString asked, told;
    int heldAhead = 0;
    bool reached = false;
    postCharges(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        prompts::install(nullptr);   // the real question
        whenReady(
            [] { return readableBox<QMessageBox>() != nullptr && displaytest::typingDone(); },
            [&] {
                QMessageBox *box = readableBox<QMessageBox>();
                asked = box->text();
                heldAhead = ui::heldKeyCount();
                box->button(QMessageBox::No)->click();
            });
        closeNoticeOnceRead(told);
        ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("CS")) << typed(QStringLiteral("CS0002"))
                                               << keys({"Return", "4", "Return", "P", "H", "Return"})));
        EXPECT_TRUE(waitFor([&] { return !told.isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(quantityOf(opened, QStringLiteral("CS0002")).toStdString(), "4") << gridsOf(opened);
        EXPECT_FALSE(columnHolds(opened, {QStringLiteral("Dept.Code")}, QStringLiteral("PH"))) << gridsOf(opened);
        EXPECT_EQ(told.toStdString(), "Not used: 3 keys typed while \"Is it Stat/Holiday?\" was up. Type them again.");
        prompts::install(prompts.get());   // the typed rows are let go
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(asked, QStringLiteral("Is it Stat/Holiday?"));
    EXPECT_EQ(heldAhead, 3) << "P, H and Return were not held";
}

} // namespace
