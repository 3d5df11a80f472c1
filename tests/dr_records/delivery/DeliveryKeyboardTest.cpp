// The delivery window under a nurse's hands: a baby row filled with the
// keyboard alone, the editors over the highlighted cell, numbers only in the
// measurement columns, the field checks before the access code and the
// question before typed entries are dropped.

#include "support/Components.h"
#include "support/TestSupport.h"
#include "support/TypedKeys.h"
#include "support/dr_records/DeliveryFixtures.h"

#include "services/ProgramState.h"

#include "dr_records/frmDelivery.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

class DeliveryKeyboard : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        conn().setFixedServerTime(QDateTime(QDate(2023, 6, 15), QTime(14, 5, 9)));
        components.install(conn());
        w = testsupport::openDelivery(QStringLiteral("600011"), QStringLiteral("600001"), QStringLiteral("0"),
                                      QStringLiteral("DRREF1"), QStringLiteral("DR001"));
        w->resize(1000, 680);
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        grid = w->mshflexEntry;
    }

    static QWidget *focus() { return testsupport::focusedWidget(); }
    static void enter(const QString &text = {}) { testsupport::typeThenEnter(text); }

    // The editor that has the focus lies over the highlighted cell.
    void expectEditorOverCurrentCell(const char *where)
    {
        QWidget *editor = focus();
        ASSERT_TRUE(editor == w->txtEntryBaby || editor == w->lstSex || editor == w->lstDeliveryModes)
            << where << ": the focus is on " << (editor ? editor->objectName().toStdString() : "nothing");
        ASSERT_TRUE(editor->isVisible()) << where;
        const QRect cell = grid->visualRect(grid->model()->index(grid->tableRow(grid->Row()), grid->Col()));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell.center())) << where << ": the cell is scrolled away";
        const QPoint editorAt = editor->mapToGlobal(QPoint(0, 0));
        const QPoint cellAt = grid->viewport()->mapToGlobal(cell.topLeft());
        EXPECT_LE((editorAt - cellAt).manhattanLength(), 4) << where;
    }

    testsupport::RegistryComponents components;
    std::unique_ptr<frmDelivery> w;
    ui::FlexGrid *grid = nullptr;
};

TEST_F(DeliveryKeyboard, TheKeyboardAloneCompletesABabyRow)
{
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(1);
    expectEditorOverCurrentCell("name");
    enter(QStringLiteral("Baby Ana"));

    // The sex list opens on nothing chosen for her empty cell: Enter closes
    // it, writes nothing and moves on (the next cell waits for a sex: no
    // editor there). Back on the sex, Down highlights the first entry, which
    // Enter takes.
    ASSERT_EQ(focus(), w->lstSex);
    EXPECT_TRUE(w->lstSex->selectedItems().isEmpty());
    enter();
    EXPECT_EQ(grid->TextMatrix(1, 2), QString());
    EXPECT_FALSE(w->lstSex->isVisible());
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(focus(), grid);
    grid->setCol(2);
    ASSERT_EQ(focus(), w->lstSex);
    QTest::keyClick(w->lstSex, Qt::Key_Down);
    enter();
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Male"));

    const QStringList typed = {QStringLiteral("10:15"), QStringLiteral("9"),   QStringLiteral("10:20"),
                               QStringLiteral("3.1"),   QStringLiteral("50"),  QStringLiteral("33"),
                               QStringLiteral("32"),    QStringLiteral("30"),  QStringLiteral("11"),
                               QStringLiteral("36.9"),  QStringLiteral("36.8"), QStringLiteral("120/80")};
    for (int i = 0; i < typed.size(); ++i) {
        const std::string where = "column " + std::to_string(3 + i);
        expectEditorOverCurrentCell(where.c_str());
        enter(typed[i]);
    }
    // After "BP of Mother" the mode list opens, wide enough for its entries.
    ASSERT_EQ(focus(), w->lstDeliveryModes);
    expectEditorOverCurrentCell("delivery mode");
    EXPECT_GE(w->lstDeliveryModes->width(), w->lstDeliveryModes->sizeHintForColumn(0));
    EXPECT_TRUE(w->lstDeliveryModes->selectedItems().isEmpty());
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Down);
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Down);
    enter();   // the second mode
    expectEditorOverCurrentCell("remarks");
    enter(QStringLiteral("good cry"));

    // Enter in the remarks opens the name of a new row.
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    expectEditorOverCurrentCell("next row");
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Baby Ana"));
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(grid->TextMatrix(1, 3 + i), typed[i]) << "column " << 3 + i;
    EXPECT_EQ(grid->TextMatrix(1, 15), w->lstDeliveryModes->item(1)->text());
    EXPECT_EQ(grid->TextMatrix(1, 16), QStringLiteral("good cry"));
}

TEST_F(DeliveryKeyboard, AfterADoubleClickedSexTheNextCellTakesTyping)
{
    grid->setTextMatrix(1, 1, QStringLiteral("Baby #1"));
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(2);
    ASSERT_TRUE(w->lstSex->isVisible());
    QListWidgetItem *female = w->lstSex->item(1);
    const QPoint at = w->lstSex->visualItemRect(female).center();
    QTest::mouseClick(w->lstSex->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->lstSex->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();

    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Female"));
    EXPECT_EQ(grid->Col(), 3);
    expectEditorOverCurrentCell("baby out");
    enter(QStringLiteral("10:15"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("10:15"));
}

// However the nurse leaves a cell of the baby row, what she typed is in it.
struct LeavingCase {
    const char *name;
    int startCol;                         // row 1's cell the editor opens on
    const char *keys;                     // support/TypedKeys.h
    QList<QPair<int, QString>> cells;     // row 1 afterwards
    int row, col;                         // the current cell afterwards
    const char *editor;                   // the editor with the keyboard then
};

void PrintTo(const LeavingCase &c, std::ostream *os) { *os << c.name; }

class LeavingABabyCell : public DeliveryKeyboard, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingABabyCell, KeepsWhatWasTyped)
{
    const LeavingCase &c = GetParam();
    ASSERT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Baby #1"));   // as laid out
    grid->setTextMatrix(1, 2, QStringLiteral("Male"));
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(c.startCol);
    testsupport::typeKeys(QString::fromLatin1(c.keys), [] { return focus(); }, *grid);
    for (const auto &[col, text] : c.cells)
        EXPECT_EQ(grid->TextMatrix(1, col), text) << "column " << col;
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_EQ(grid->Col(), c.col);
    ASSERT_NE(focus(), nullptr);
    EXPECT_EQ(focus()->objectName(), QString::fromLatin1(c.editor));
    expectEditorOverCurrentCell(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LeavingABabyCell,
    ::testing::Values(
        LeavingCase{"TabPutsTheTextInAndMovesRight", 10, "31<Tab>", {{10, "31"}}, 1, 11, "txtEntryBaby"},
        LeavingCase{"TabInTheRemarksPutsThemInAndOpensTheNextRow", 16, "CRIED WELL<Tab>", {{16, "CRIED WELL"}}, 2, 1,
                    "txtEntryBaby"},
        LeavingCase{"ShiftTabPutsTheTextInAndGoesBack", 10, "31<BackTab>", {{10, "31"}}, 1, 9, "txtEntryBaby"},
        LeavingCase{"ShiftTabIntoTheSexOpensItsList", 3, "10:15<BackTab>", {{3, "10:15"}}, 1, 2, "lstSex"},
        LeavingCase{"AClickOnAnotherCellPutsTheTextInFirst", 10, "31<Click:1:13>", {{10, "31"}}, 1, 13,
                    "txtEntryBaby"},
        LeavingCase{"UpPutsTheTextIn", 10, "31<Up>", {{10, "31"}}, 1, 10, "txtEntryBaby"},
        LeavingCase{"TheNumberedNameIsTypedOver", 1, "Ana<Tab>", {{1, "Ana"}}, 1, 2, "lstSex"},
        // Emptied, the name waits for hers: the rest of the row needs one.
        LeavingCase{"TheNumberedNameCanBeEmptied", 1, "<Backspace><Enter>", {{1, ""}, {2, "Male"}}, 1, 1,
                    "txtEntryBaby"},
        LeavingCase{"AnEmptiedNameTakesHerOwn", 1, "<Backspace><Tab>Ana<Enter>", {{1, "Ana"}}, 1, 2, "lstSex"},
        // A list opens on her cell's entry, by Tab as by Enter: Enter takes it.
        LeavingCase{"TabIntoTheSexAndEnterTakesHers", 1, "<Tab><Enter>", {{2, "Male"}}, 1, 3, "txtEntryBaby"},
        // On an empty cell on none: Enter writes nothing and moves on.
        LeavingCase{"TabIntoAnEmptyModeAndEnterWritesNothing", 14, "<Tab><Enter>", {{15, ""}}, 1, 16,
                    "txtEntryBaby"},
        LeavingCase{"EnterIntoAnEmptyModeAndEnterWritesNothing", 14, "<Enter><Enter>", {{15, ""}}, 1, 16,
                    "txtEntryBaby"}),
    [](const ::testing::TestParamInfo<LeavingCase> &info) { return std::string(info.param.name); });

// The lists take Enter on the entry highlighted and a double-click; a single
// click only highlights. A key the list takes for nothing (Tab, a letter no
// entry begins with) is told, and the list keeps the keyboard; a letter an
// entry begins with highlights it. The second click of a double-click on
// the cell that opened a list takes nothing.
TEST_F(DeliveryKeyboard, TheListsTakeEnterAndADoubleClickAndAClickOnlyHighlights)
{
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(2);
    ASSERT_TRUE(w->lstSex->isVisible());
    const QPoint female = w->lstSex->visualItemRect(w->lstSex->item(1)).center();
    QTest::mouseClick(w->lstSex->viewport(), Qt::LeftButton, {}, female);
    EXPECT_EQ(grid->TextMatrix(1, 2), QString());
    EXPECT_TRUE(w->lstSex->isVisible());
    EXPECT_EQ(w->lstSex->currentRow(), 1);

    int nowhere = 0;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_X}) {
        QTest::keyClick(w->lstSex, key);
        EXPECT_TRUE(w->lstSex->isVisible());
        EXPECT_EQ(focus(), w->lstSex);
        ++nowhere;
        EXPECT_EQ(ui::lastNote().toStdString(),
                  QStringLiteral("Not used: %1 typed where nothing takes typing, in \"Delivery List Entry\".")
                      .arg(nowhere == 1 ? QStringLiteral("1 key") : QStringLiteral("%1 keys").arg(nowhere))
                      .toStdString());
    }
    w->lstSex->keyboardSearch(QString());   // a moment later: a new search
    QTest::keyClick(w->lstSex, Qt::Key_M);
    EXPECT_EQ(w->lstSex->currentRow(), 0) << "M highlights Male";
    QTest::keyClick(w->lstSex, Qt::Key_Down);

    QTest::mouseDClick(w->lstSex->viewport(), Qt::LeftButton, {}, female);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Female"));
    EXPECT_FALSE(w->lstSex->isVisible());
    EXPECT_EQ(grid->Col(), 3);

    // A double-click on the mode cell: its first click opens the list under
    // the pointer, its second lands on the list and takes nothing.
    grid->scrollTo(grid->model()->index(0, 15));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 15)).center());
    ASSERT_TRUE(w->lstDeliveryModes->isVisible());
    const QPoint onList = w->lstDeliveryModes->viewport()->mapFromGlobal(
        grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(0, 15)).center()));
    QMouseEvent secondOnList(QEvent::MouseButtonDblClick, onList, w->lstDeliveryModes->viewport()->mapToGlobal(onList),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->lstDeliveryModes->viewport(), &secondOnList);
    QTest::mouseRelease(w->lstDeliveryModes->viewport(), Qt::LeftButton, {}, onList);
    EXPECT_TRUE(w->lstDeliveryModes->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 15), QString());

    // Enter takes the entry highlighted (none at first: Down highlights the
    // first); the list opens again on the cell's mode.
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Down);
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Down);
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 15), w->lstDeliveryModes->item(1)->text());
    EXPECT_EQ(grid->Col(), 16);
    grid->setCol(15);
    ASSERT_TRUE(w->lstDeliveryModes->isVisible());
    EXPECT_EQ(w->lstDeliveryModes->currentRow(), 1);
}

TEST_F(DeliveryKeyboard, MeasurementColumnsTakeNumbersOnly)
{
    grid->setTextMatrix(1, 1, QStringLiteral("Baby #1"));
    grid->setTextMatrix(1, 2, QStringLiteral("Male"));
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(6);   // Weight(kg)
    enter(QStringLiteral("abc3.1"));
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("3.1"));
    grid->setCol(14);   // BP of Mother
    enter(QStringLiteral("1x20/8o0"));
    EXPECT_EQ(grid->TextMatrix(1, 14), QStringLiteral("120/80"));
    grid->setCol(16);   // Remarks: free text
    enter(QStringLiteral("pink, 3.1 kg"));
    EXPECT_EQ(grid->TextMatrix(1, 16), QStringLiteral("pink, 3.1 kg"));

    // The count after "More" is a whole number.
    w->optFetus[3]->click();
    QTest::keyClicks(w->txtMore, QStringLiteral("4x.5"));
    EXPECT_EQ(w->txtMore->text(), QStringLiteral("45"));
}

TEST_F(DeliveryKeyboard, TheBabyRowsAreCheckedBeforeTheAccessCodeIsAsked)
{
    w->opt[1]->setChecked(true);
    grid->setTextMatrix(1, 1, QStringLiteral("Baby #1"));   // no sex
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please provide sex of baby.")});
    EXPECT_EQ(validations->asked, 0);
    // The cursor waits on what is missing.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(focus(), w->lstSex);

    grid->setTextMatrix(1, 2, QStringLiteral("Male"));   // no delivery mode
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Please provide delivery mode."));
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(grid->Col(), 15);
}

// "Save" clicked while a remark is still being typed: the remark is saved
// with its baby. Alt with a letter types nothing into the cell.
TEST_F(DeliveryKeyboard, ARemarkTypedWithoutEnterIsSaved)
{
    validations->always(QStringLiteral("N001"));
    w->opt[1]->setChecked(true);
    grid->setTextMatrix(1, 1, QStringLiteral("Baby #1"));
    grid->setTextMatrix(1, 2, QStringLiteral("Male"));
    grid->setTextMatrix(1, 15, w->lstDeliveryModes->item(0)->text());
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(16);
    ASSERT_EQ(focus(), w->txtEntryBaby);
    QTest::keyClick(w->txtEntryBaby, Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(w->txtEntryBaby->text(), QString()) << "Alt with a letter typed the letter";
    QTest::keyClicks(w->txtEntryBaby, QStringLiteral("twin B"));

    QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE IDNUM = '600011' AND BABYNAME = 'Baby #1' "
                                   "AND REMARKS = 'twin B'")),
              1);
}

TEST_F(DeliveryKeyboard, ExitWithTypedEntriesAsksBeforeDroppingThem)
{
    w->cmdOption_Click(1);   // nothing typed: closes at once
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty());

    w->show();
    w->txtRemarks->setPlainText(QStringLiteral("Uneventful"));
    w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("Female"));
    prompts->answers = {prompts::Answer::No};
    w->cmdOption_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("Uneventful"));

    prompts->answers = {prompts::Answer::Yes};
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = '600011'")), 0);
}

} // namespace
