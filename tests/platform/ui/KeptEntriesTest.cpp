// A refused save keeps what the user typed within her reach: each entry she
// changed since the window's snapshot, named as the window names it, under
// the refusal's message and on the clipboard.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/UnsavedEntries.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace ui;

namespace {

// Turns entries into the lines the user would read, so a test can compare captions, values and
// order at once.
QStringList linesOf(const QList<TypedEntry> &entries)
{
    QStringList lines;
    for (const TypedEntry &entry : entries)
        lines << entry.line();
    return lines;
}

// A window laid out as the station's windows are: a form layout, a grid of
// labels and boxes in a group box, check boxes and options in group boxes,
// a tab page, a list of rights and an entry grid.
struct Window {
    // Owns everything below: the other members are plain pointers to widgets inside it and are
    // valid only as long as it lives.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QLineEdit *remarks = nullptr;        // its label's buddy
    QLineEdit *anesthesia = nullptr;     // a form layout's row
    QLineEdit *surgeonAssistant = nullptr;
    QLineEdit *anesthesiaAssistant = nullptr;   // the same label in another group
    QLineEdit *above = nullptr;          // its label above it in the grid column
    QLineEdit *password = nullptr;
    QLineEdit *named = nullptr;          // only an accessible name
    QComboBox *shift = nullptr;
    QDateEdit *date = nullptr;
    QCheckBox *hypertension = nullptr;
    QCheckBox *asthma = nullptr;
    QRadioButton *normal = nullptr;
    QRadioButton *cesarean = nullptr;
    QPlainTextEdit *skin = nullptr;      // on a tab page
    QPlainTextEdit *notes = nullptr;     // under a label of its own
    QPlainTextEdit *belowDate = nullptr; // under another box's row
    QListWidget *rights = nullptr;
    FlexGrid *items = nullptr;

    Window()
    {
        auto *layout = new QVBoxLayout(root.get());

        auto *buddy = new QLabel(QStringLiteral("&Remarks:"), root.get());
        remarks = new QLineEdit(root.get());
        buddy->setBuddy(remarks);
        auto *row = new QHBoxLayout;
        row->addWidget(buddy);
        // A gap between label and box, so they are not direct neighbours in the row; the buddy
        // link still joins them.
        row->addSpacing(20);
        row->addWidget(remarks);
        layout->addLayout(row);

        auto *form = new QFormLayout;
        anesthesia = new QLineEdit(root.get());
        // Given a text, the form layout makes the label itself and ties it to the box as its
        // buddy.
        form->addRow(QStringLiteral("Anesthesia Type"), anesthesia);
        shift = new QComboBox(root.get());
        shift->addItems({QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM")});
        form->addRow(QStringLiteral("Shift :"), shift);
        // A fixed day, so that the expected texts do not depend on when the test runs; the display
        // format is the one seen in the entry, 12/20/2026.
        date = new QDateEdit(QDate(2026, 12, 19), root.get());
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        form->addRow(QStringLiteral("Date"), date);
        password = new QLineEdit(root.get());
        password->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Access code"), password);
        layout->addLayout(form);

        // Builds a group whose caption and box look the same in both uses, so only the group's
        // title can tell the two entries apart. The box goes out through the reference, and the
        // grid is returned so that more rows can be added.
        const auto assistants = [&](const QString &title, QLineEdit *&box) {
            auto *group = new QGroupBox(title, root.get());
            auto *grid = new QGridLayout(group);
            grid->addWidget(new QLabel(QStringLiteral("1st Asst. :"), group), 0, 0);
            box = new QLineEdit(group);
            grid->addWidget(box, 0, 1);
            // A text to the right of the box, like a name shown beside a code. It must not be
            // taken for the box's caption.
            grid->addWidget(new QLabel(QStringLiteral("DELA CRUZ, ANA"), group), 0, 2);
            layout->addWidget(group);
            return grid;
        };
        assistants(QStringLiteral("Surgeons"), surgeonAssistant);
        QGridLayout *grid = assistants(QStringLiteral("Anesthesiologists"), anesthesiaAssistant);
        // Row 2 has no label to the left of its box, so the caption has to come from this label,
        // one row up in the same column.
        grid->addWidget(new QLabel(QStringLiteral("OR Room"), grid->parentWidget()), 1, 1);
        above = new QLineEdit(grid->parentWidget());
        grid->addWidget(above, 2, 1);

        named = new QLineEdit(root.get());
        named->setAccessibleName(QStringLiteral("Bed number"));
        layout->addWidget(named);

        auto *family = new QGroupBox(QStringLiteral("Family History:"), root.get());
        auto *ticks = new QVBoxLayout(family);
        hypertension = new QCheckBox(QStringLiteral("&Hypertension"), family);
        asthma = new QCheckBox(QStringLiteral("Asthma"), family);
        // Ticked from the start, so that taking the tick away counts as a change.
        asthma->setChecked(true);
        ticks->addWidget(hypertension);
        ticks->addWidget(asthma);
        layout->addWidget(family);

        auto *delivery = new QGroupBox(QStringLiteral("Delivery"), root.get());
        auto *options = new QHBoxLayout(delivery);
        normal = new QRadioButton(QStringLiteral("Normal"), delivery);
        cesarean = new QRadioButton(QStringLiteral("Cesarean"), delivery);
        // Both options share a parent and exclude each other: choosing Cesarean lets Normal go
        // without a second call.
        normal->setChecked(true);
        options->addWidget(normal);
        options->addWidget(cesarean);
        layout->addWidget(delivery);

        auto *tabs = new QTabWidget(root.get());
        // Made without a parent; addTab() below takes it into the window, and the tab's title
        // becomes the first part of the captions on this page.
        auto *exam = new QWidget;
        auto *examGrid = new QGridLayout(exam);
        examGrid->addWidget(new QLabel(QStringLiteral("Skin"), exam), 0, 0);
        skin = new QPlainTextEdit(exam);
        examGrid->addWidget(skin, 0, 1);
        // Spans both columns and has a row to itself, so it belongs to the box below it.
        examGrid->addWidget(new QLabel(QStringLiteral("Notes...."), exam), 1, 0, 1, 2);
        notes = new QPlainTextEdit(exam);
        examGrid->addWidget(notes, 2, 0, 1, 2);
        examGrid->addWidget(new QLabel(QStringLiteral("Date :"), exam), 3, 0);
        // This box uses up the Date label beside it. The next box stands right under that label,
        // yet must not be called Date.
        examGrid->addWidget(new QDateEdit(exam), 3, 1);
        belowDate = new QPlainTextEdit(exam);
        examGrid->addWidget(belowDate, 4, 0, 1, 2);
        tabs->addTab(exam, QStringLiteral("Physical Examination"));
        layout->addWidget(tabs);

        rights = new QListWidget(root.get());
        // With multiple selection each line works like a check box, and a selected line is
        // reported as ticked.
        rights->setSelectionMode(QAbstractItemView::MultiSelection);
        // The runs of spaces line up the codes in the list; in an entry they shrink to one, as in
        // "POST CHARGES 02".
        rights->addItems({QStringLiteral("ADMIT PATIENT        01"), QStringLiteral("POST CHARGES         02")});
        layout->addWidget(rights);

        auto *itemsCaption = new QLabel(QStringLiteral("Items:"), root.get());
        items = new FlexGrid(root.get());
        itemsCaption->setBuddy(items);
        items->setHeaders({QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Description"),
                           QStringLiteral("Qty."), QStringLiteral("Hidden")});
        // Column 0 only numbers the rows and is fixed, so it does not appear among a row's
        // entries.
        items->setFixedCols(1);
        items->setRows(3);
        // The hidden column has a text in each row, so the test would notice if it found its way
        // into an entry.
        items->setColHidden(4, true);
        items->setRowData(1, {QStringLiteral("1"), QStringLiteral("CS0001"), QStringLiteral("GAUZE"),
                              QStringLiteral("1"), QStringLiteral("X")});
        items->setRowData(2, {QStringLiteral("2"), QStringLiteral("CS0002"), QStringLiteral("COTTON"),
                              QStringLiteral("1"), QStringLiteral("Y")});
        layout->addWidget(itemsCaption);
        layout->addWidget(items);
    }
};

} // namespace

TEST(KeptEntries, AnEntryIsNamedAsItsWindowNamesIt)
{
    Window w;
    const struct {
        const char *how;
        QWidget *control;
        const char *caption;
    } cases[] = {
        {"its label's buddy, the mnemonic and colon dropped", w.remarks, "Remarks"},
        {"its form layout's label", w.anesthesia, "Anesthesia Type"},
        {"the label before it in its grid row, in its group", w.surgeonAssistant, "Surgeons, 1st Asst."},
        {"the same label in another group", w.anesthesiaAssistant, "Anesthesiologists, 1st Asst."},
        {"the label above it in its grid column", w.above, "Anesthesiologists, OR Room"},
        {"its accessible name", w.named, "Bed number"},
        {"a check box by its text, in its group", w.hypertension, "Family History, Hypertension"},
        {"a box on a tab page", w.skin, "Physical Examination, Skin"},
        {"a label of its own above it, its dots dropped", w.notes, "Physical Examination, Notes"},
        {"a box below another box's row: its group or page only", w.belowDate, "Physical Examination"},
        {"a grid by its label", w.items, "Items"},
    };
    // No snapshot is needed here: the caption depends only on where a control stands in its
    // window.
    for (const auto &c : cases)
        EXPECT_EQ(entryCaption(c.control), QString::fromLatin1(c.caption)) << c.how;
}

TEST(KeptEntries, TheSnapshotTellsWhatTheUserChanged)
{
    Window w;
    EntrySnapshot snapshot;
    // Set before the snapshot, so this text is part of the starting state and no entry of the
    // user's.
    w.remarks->setText(QStringLiteral("FOR OBSERVATION"));
    snapshot.take(w.root.get());
    EXPECT_TRUE(snapshot.typedEntries().isEmpty());

    w.anesthesia->setText(QStringLiteral("SPINAL"));
    // Emptying a filled box is a change as well and is reported as "(empty)", though there is no
    // text left to keep.
    w.remarks->clear();
    w.anesthesiaAssistant->setText(QStringLiteral("D004"));
    w.shift->setCurrentIndex(1);
    w.date->setDate(QDate(2026, 12, 20));
    // Changed like the others, yet it must not appear in the list, which may end up on the
    // clipboard.
    w.password->setText(QStringLiteral("secret"));
    w.hypertension->setChecked(true);
    w.asthma->setChecked(false);
    w.cesarean->setChecked(true);
    w.skin->setPlainText(QStringLiteral("PALE"));
    w.skin->setReadOnly(true);   // locked again after the typing: still hers
    w.rights->item(1)->setSelected(true);
    // One changed cell brings out the whole row: Qty. alone would not say which item it belongs
    // to, so Code and Description come along.
    w.items->setTextMatrix(2, 3, QStringLiteral("4"));
    // Makes room for row 3, which did not exist at the snapshot and counts as typed as a whole.
    w.items->setRows(4);
    w.items->setRowData(3, {QStringLiteral("3"), QStringLiteral("CS0003"), QStringLiteral("BANDAGE"),
                            QStringLiteral("2"), QStringLiteral("Z")});

    // The entries follow the window's order, not the order of the changes: Remarks was cleared
    // after Anesthesia Type was filled in and still comes first.
    EXPECT_EQ(linesOf(snapshot.typedEntries()),
              (QStringList{"Remarks: (empty)",
                           "Anesthesia Type: SPINAL",
                           "Shift: 2PM-10PM",
                           "Date: 12/20/2026",
                           "Anesthesiologists, 1st Asst.: D004",
                           "Family History, Hypertension: ticked",
                           "Family History, Asthma: not ticked",
                           "Delivery: Cesarean",
                           "Physical Examination, Skin: PALE",
                           "POST CHARGES 02: ticked",
                           "Items, row 2: Code: CS0002, Description: COTTON, Qty.: 4",
                           "Items, row 3: Code: CS0003, Description: BANDAGE, Qty.: 2"}))
        << "no password, no untouched box, no option let go, no row as it was, no hidden column";
}

TEST(KeptEntries, ATablesRowsNewChangedOrRemoved)
{
    Window w;
    // Rows 1 to 4 below the captions: three items and a blank entry row.
    w.items->setRows(5);
    w.items->setRowData(3, {QStringLiteral("3"), QStringLiteral("CS0003"), QStringLiteral("BANDAGE"), QStringLiteral("2")});
    EntrySnapshot snapshot;
    // The snapshot can start at a single control instead of a whole window.
    snapshot.take(w.items);
    // The first row removed (the others move up), the last one's quantity changed, one added, an empty entry row after.
    w.items->setRowData(1, {QStringLiteral("1"), QStringLiteral("CS0002"), QStringLiteral("COTTON"), QStringLiteral("1"),
                            QStringLiteral("Y")});
    // Rows are matched by what they contain, not by position. COTTON moves from row 2 to row 1
    // with only its number changed and gives no line, while BANDAGE moves from 3 to 2 and is
    // listed because its quantity went from 2 to 5.
    w.items->setRowData(2, {QStringLiteral("2"), QStringLiteral("CS0003"), QStringLiteral("BANDAGE"), QStringLiteral("5")});
    w.items->setRowData(3, {QStringLiteral("3"), QStringLiteral("CS0009"), QStringLiteral("TAPE"), QStringLiteral("1")});
    // Adds another blank row at the end, which is not an entry either.
    w.items->setRows(6);
    // Changed and new rows carry their present numbers. The removed one comes last with the number
    // and contents it had at the snapshot, since the table no longer holds it.
    EXPECT_EQ(linesOf(snapshot.typedEntries()),
              (QStringList{"Items, row 2: Code: CS0003, Description: BANDAGE, Qty.: 5",
                           "Items, row 3: Code: CS0009, Description: TAPE, Qty.: 1",
                           "Items, row 1 removed: Code: CS0001, Description: GAUZE, Qty.: 1"}))
        << "the row number a row has in the window; a row only moved up says nothing";
}

TEST(KeptEntries, ARowsNumberIsNoEntry)
{
    // A table of its own (no label, no fixed column) numbering its rows in its first column.
    QTableWidget table(3, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Code")});
    // Writes 1, 2 and 3 into the first column, each equal to its row's own number.
    for (int r = 0; r < 3; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    EntrySnapshot snapshot;
    snapshot.take(&table);
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("CS0002")));
    table.setItem(2, 0, new QTableWidgetItem(QStringLiteral("7")));   // a number not the row's: typed
    // In row 2 the 2 is left out as a mere row number, but in row 3 the 7 differs from the row's
    // number and is listed under its header. Without a label for the table the line begins with
    // "Row" itself.
    EXPECT_EQ(linesOf(snapshot.typedEntries()), (QStringList{"Row 2: Code: CS0002", "Row 3: #: 7"}));
}

TEST(KeptEntries, BoxesUnlockedLaterJoinTheSnapshot)
{
    Window w;
    // Locked while the snapshot is taken, as a box is that the user may not fill in yet.
    w.skin->setReadOnly(true);
    EntrySnapshot snapshot;
    snapshot.take(w.root.get());
    w.hypertension->setChecked(true);   // before the boxes are unlocked
    w.skin->setReadOnly(false);
    // Adds the starting text of this one box and leaves the earlier snapshot as it was. Taking the
    // whole window again would make the new tick part of the starting state, and it would be lost
    // from the entries.
    snapshot.takeAlso({w.skin});
    EXPECT_EQ(snapshot.typedEntries().size(), 1) << "the tick is still hers";
    w.skin->setPlainText(QStringLiteral("PALE"));
    EXPECT_EQ(linesOf(snapshot.typedEntries()),
              (QStringList{"Family History, Hypertension: ticked", "Physical Examination, Skin: PALE"}));
}

TEST(KeptEntries, BoxesAsTheyStand)
{
    Window w;
    w.skin->setPlainText(QStringLiteral("PALE"));
    w.hypertension->setChecked(true);
    w.password->setText(QStringLiteral("secret"));
    // Reads the given boxes as they are, with no snapshot to compare with. Asthma is therefore
    // listed although the window itself ticked it, and the lines follow the order of this list.
    const TypedEntries typed{w.skin, w.remarks, w.hypertension, w.asthma, w.password};
    EXPECT_EQ(linesOf(typed.read()), (QStringList{"Physical Examination, Skin: PALE", "Family History, Hypertension: ticked",
                                                  "Family History, Asthma: ticked"}))
        << "an empty box and a password say nothing";
}

TEST(KeptEntries, TheMessageListsThemAndTheClipboardHoldsThem)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString refused = QStringLiteral("The precautions of 400101 were changed meanwhile on another workstation. "
                                           "The window now shows it.");
    // A known text to begin with, so the next check can tell an untouched clipboard from an
    // emptied one.
    clipboard->setText(QStringLiteral("before"));
    EXPECT_EQ(keepWithinReach(refused, {}), refused);
    EXPECT_EQ(clipboard->text(), "before") << "nothing to keep, the clipboard as it was";

    // One box's text goes on the clipboard as it stands, to paste back.
    EXPECT_EQ(keepWithinReach(refused, {{QStringLiteral("Precautions"), QStringLiteral("SEIZURE\nPADDED RAILS"), true}}),
              refused + "\n\nWhat you typed, copied to the clipboard:\nPrecautions: SEIZURE\nPADDED RAILS");
    EXPECT_EQ(clipboard->text(), "SEIZURE\nPADDED RAILS");

    // With more than one entry the clipboard needs the captions too, otherwise nobody could tell
    // which box a line came from.
    const QList<TypedEntry> two{{QStringLiteral("Aspirin"), QStringLiteral("ticked")},
                                {QStringLiteral("Brief History"), QStringLiteral("G2P1"), true}};
    EXPECT_EQ(keepWithinReach(refused, two),
              refused + "\n\nWhat you typed, copied to the clipboard:\nAspirin: ticked\nBrief History: G2P1");
    EXPECT_EQ(clipboard->text(), "Aspirin: ticked\nBrief History: G2P1");

    // A date and its time under one label make one line.
    const QList<TypedEntry> dated{{QStringLiteral("Started"), QStringLiteral("12/14/2026"), true},
                                  {QStringLiteral("Started"), QStringLiteral("10:00 AM"), true}};
    EXPECT_EQ(keepWithinReach(refused, dated), refused + "\n\nWhat you typed, copied to the clipboard:\nStarted: 12/14/2026 10:00 AM");
    EXPECT_EQ(clipboard->text(), "Started: 12/14/2026 10:00 AM");

    // A long list shows its first entries, each cut short; the clipboard has them all, whole.
    QList<TypedEntry> many;
    // Each row is filled with a letter of its own, so a cut text can be traced to its row: row 15
    // gets 'A' + 15 = 'P' and row 20 gets 'U'.
    for (int i = 1; i <= 20; ++i)
        many.append({QStringLiteral("Row %1").arg(i), QString(250, QLatin1Char('A' + i % 26))});
    const QString shown = keepWithinReach(refused, many);
    // "Row 15: " has 8 characters, and with 192 letters the line is cut at 200, followed by the
    // ellipsis character U+2026.
    EXPECT_TRUE(shown.contains("Row 15: " + QString(192, QLatin1Char('P')) + QChar(0x2026)));
    EXPECT_FALSE(shown.contains("Row 16:"));
    // 15 of the 20 entries are shown, which leaves 5 for the closing line.
    EXPECT_TRUE(shown.endsWith("\n... and 5 more, on the clipboard."));
    // None of these entries has a line break inside, so the number of lines is the number of
    // entries; the last one still has all its 250 letters.
    EXPECT_EQ(clipboard->text().split('\n').size(), 20);
    EXPECT_TRUE(clipboard->text().endsWith("Row 20: " + QString(250, QLatin1Char('U'))));
}
