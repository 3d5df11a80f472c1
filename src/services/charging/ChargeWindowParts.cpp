/*
 * Builds the parts that charge windows share and runs the dialogs around posting and cancelling.
 * The make functions create the widgets and hand them back through the caller's arguments; clicks
 * come back as an index through a callback. loadPostedCharges then fills the list that
 * makePostedList built. The row pick kept by ui::RowPick ties that list to its commands:
 * pickPostedRow takes it and enables Revoke, pickedPostedRow reads it, and a forgotten pick
 * disables the command. Before a save, chargesConfirmed checks the grid, asks the nurse and
 * validates the user; storing the charges is left to the caller.
 */
#include "services/charging/ChargeWindowParts.h"

#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/KeyFilters.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeptItemDelegate.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "platform/ui/WrappedLabel.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/SupervisorConsent.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargePosting.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace charging {

QGroupBox *makeHeader(QWidget *parent, std::initializer_list<HeaderBox> boxes, std::initializer_list<int> stretch)
{
    auto *header = new QGroupBox(parent);
    auto *grid = new QGridLayout(header);
    grid->setVerticalSpacing(2);
    for (const HeaderBox &b : boxes) {
        b.box = new QLineEdit(header);
        b.box->setObjectName(QLatin1String(b.name));
        ui::makeDisplayOnly(b.box);
        // A text longer than its box reads from its start (a line edit
        // scrolls to the end of a text it is given).
        QObject::connect(b.box, &QLineEdit::textChanged, b.box, [box = b.box] { box->setCursorPosition(0); });
        auto *label = new QLabel(QLatin1String(b.label), header);
        label->setBuddy(b.box);
        grid->addWidget(label, b.row, b.column);
        // Each entry takes its label's column plus `span` columns for the box: column 2 with span
        // 3 puts the label in 2 and the box in 3 to 5, so the next entry of that row can start at
        // 6.
        grid->addWidget(b.box, b.row, b.column + 1, 1, b.span);
    }
    for (int c : stretch)
        grid->setColumnStretch(c, 1);
    return header;
}

namespace {

// Keeps the code column as wide as its widest code or its heading, as the
// header's "resize to contents" would, but measures the rows once per
// change of them (the header measures them again at each of its layouts,
// several times as a window opens); while the list is hidden, once at its
// showing.
class CodeColumnFit : public QObject {
public:
    // The list is the parent, so the helper is deleted with it and the reference it keeps does not
    // outlive the list.
    explicit CodeColumnFit(QTreeWidget &list) : QObject(&list), m_list(list)
    {
        // Fixed stops the header from sizing the section itself and the user from dragging it;
        // resizeSection in fit() still works.
        list.header()->setSectionResizeMode(0, QHeaderView::Fixed);
        QAbstractItemModel *model = list.model();
        // These two signals have the same signature and can share a loop. The other two differ and
        // are connected one by one; rowsChanged takes no arguments, so it fits them all.
        for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, changed, this, &CodeColumnFit::rowsChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &CodeColumnFit::rowsChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &CodeColumnFit::rowsChanged);
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the Show event before the list handles it, so a width left due while
        // hidden is set before the pending layout runs. The event is passed on through the base
        // class.
        if (watched == &m_list && event->type() == QEvent::Show) {
            if (m_due)
                fit();
            ui::layOutPendingNow(m_list);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Filling a hidden list row by row only sets the flag each time, and the one measuring happens
    // at the showing.
    void rowsChanged()
    {
        if (m_list.isVisible())
            fit();
        else
            m_due = true;
    }
    void fit()
    {
        m_due = false;
        QHeaderView *header = m_list.header();
        // The cast is needed because QTreeView makes sizeHintForColumn protected while the base
        // class has it public; the virtual call still measures the tree's rows. Codes 48 wide
        // under a heading of 40 give 48, and with no rows the heading's width wins. The header's
        // own minimum and maximum then bound the result.
        const int width = qMax(static_cast<QAbstractItemView &>(m_list).sizeHintForColumn(0), header->sectionSizeHint(0));
        header->resizeSection(0, qBound(header->minimumSectionSize(), width, header->maximumSectionSize()));
    }

    QTreeWidget &m_list;
    // True from the start, so the first showing measures the column even if no row ever changed.
    bool m_due = true;
};

} // namespace

QGroupBox *makeDepartmentList(QWidget *parent, QTreeWidget *&list)
{
    auto *frame = new QGroupBox(QStringLiteral("Department Codes"), parent);
    frame->setObjectName(QStringLiteral("fraDepartments"));
    list = new QTreeWidget(frame);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    list->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    list->setRootIsDecorated(false);
    // A click in the list leaves the keyboard focus where it was.
    list->setFocusPolicy(Qt::NoFocus);
    // One line of text a row: the rows need not be measured one by one.
    list->setUniformRowHeights(true);
    list->setItemDelegate(new ui::KeptItemDelegate(list));
    // Created after the heading labels are set, as a change of the headings is not among the
    // signals it watches.
    new CodeColumnFit(*list);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    frame->setMinimumWidth(230);
    frame->setMaximumWidth(300);
    return frame;
}

QGroupBox *makePostedList(QWidget *parent, const PostedListParts &parts, const QString &noteText,
                          const std::function<void(int)> &optionClicked)
{
    auto *frame = new QGroupBox(QStringLiteral("List of Charges Entered"), parent);
    frame->setObjectName(QStringLiteral("fraList"));
    parts.list = new ui::FlexGrid(frame);
    parts.list->setObjectName(QStringLiteral("mshflexList"));
    // The list's own height hint is ignored: it takes whatever height the frame has left, but not
    // less than PostedListRows rows.
    parts.list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    parts.list->setMinimumHeight(parts.list->heightForRows(PostedListRows));
    parts.message = new QLineEdit(QStringLiteral("No Charges Entered"), frame);
    parts.message->setObjectName(QStringLiteral("txtMessage"));
    ui::makeDisplayOnly(parts.message);
    parts.message->setAlignment(Qt::AlignCenter);
    // Its place is kept while hidden: the frame is laid out once, not again
    // at every reading that finds the list empty or no longer empty.
    QSizePolicy keptPlace = parts.message->sizePolicy();
    keptPlace.setRetainSizeWhenHidden(true);
    parts.message->setSizePolicy(keptPlace);
    parts.message->hide();
    const char *captions[] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        parts.options[i] = new QPushButton(QLatin1String(captions[i]), frame);
        parts.options[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Without this, Enter in a dialog could press one of these buttons.
        parts.options[i]->setAutoDefault(false);
        parts.options[i]->setEnabled(false);
        // The callback gets 0 for Reprint and 1 for Revoke. It is captured by copy, since the
        // reference passed in need not live as long as the button.
        QObject::connect(parts.options[i], &QPushButton::clicked, frame, [optionClicked, i] { optionClicked(i); });
    }
    // Revoke acts only on the row the nurse picked; a reload forgets it.
    auto &pick = ui::RowPick::of(*parts.list);
    // This connection only ever disables; enabling is left to pickPostedRow, so a pick alone does
    // not open the command.
    QObject::connect(&pick, &ui::RowPick::changed, parts.options[1], [revoke = parts.options[1]](bool picked) {
        if (!picked)
            revoke->setEnabled(false);
    });
    parts.note = new ui::WrappedLabel(noteText, frame);
    parts.note->setObjectName(QStringLiteral("lblNote"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(parts.options[0]);
    buttons->addWidget(parts.options[1]);
    buttons->addStretch();
    auto *column = new QVBoxLayout;
    column->addWidget(parts.list, 1);
    column->addWidget(parts.message);
    auto *row = new QHBoxLayout;
    row->addLayout(column, 1);
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(row, 1);
    layout->addWidget(parts.note);
    return frame;
}

bool pickPostedRow(ui::FlexGrid &list, QPushButton &revoke)
{
    const bool picked = ui::RowPick::of(list).take();
    revoke.setEnabled(picked);
    return picked;
}

// Returns 0 after telling the nurse to pick first, so callers must stop at 0. Row 0 is the heading
// and cannot be a charge. `what` completes the sentence: "charge" gives "Please click the charge
// first."
int pickedPostedRow(const ui::FlexGrid &list, const QString &what)
{
    const int row = ui::RowPick::pickedRow(list);
    if (row == 0)
        prompts::information(QStringLiteral("Please click the ") + what + QStringLiteral(" first."));
    return row;
}

// The same rule as for Revoke in makePostedList, for a command made elsewhere. The command is also
// the connection's context, so the connection ends when the button is destroyed.
void disableWhenPickForgotten(ui::FlexGrid &list, QPushButton &command)
{
    QObject::connect(&ui::RowPick::of(list), &ui::RowPick::changed, &command, [&command](bool picked) {
        if (!picked)
            command.setEnabled(false);
    });
}

// The position of a caption decides its button's number: the third caption becomes Command1_2 and
// calls `clicked` with 2. Changing the order of the captions therefore changes what the callback
// must do.
QLayout *makeCommandRow(QWidget *parent, std::array<QPushButton *, 6> &buttons, const std::array<const char *, 6> &captions,
                        const std::function<void(int)> &clicked)
{
    auto *row = new ui::FlowLayout;
    for (int i = 0; i < 6; ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), parent);
        buttons[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons[i]->setAutoDefault(false);
        QObject::connect(buttons[i], &QPushButton::clicked, parent, [clicked, i] { clicked(i); });
        row->addWidget(buttons[i]);
    }
    return row;
}

namespace {

void layOutPostedList(ui::FlexGrid &list)
{
    list.setFixedCols(1);
    list.setHeaders({QStringLiteral("  "), QStringLiteral("Dept. "), QStringLiteral("Item. #"),
                     QStringLiteral(" Item   Description    "), QStringLiteral("QTY"), QStringLiteral("Amount "),
                     QStringLiteral("ChargeSlip #"), QString()});
    list.setRows(2);
    // Widths are in twips, 15 to a pixel at 96 dpi. A list 800 pixels wide gives 12000, so `dept`
    // is 800, the description 6000 and the quantity 600. With the fixed 2000 of the last column
    // the sum exceeds the list's width, which loadPostedCharges evens out at the end by narrowing
    // the description.
    const int width = int(std::lround(list.width() * 15.0));
    const int dept = width / 15;
    list.setColWidthTwips(0, 1);
    list.setColWidthTwips(1, dept);
    list.setColWidthTwips(2, width / 13);
    list.setColWidthTwips(3, int(std::nearbyint(dept * 7.5)));
    list.setColWidthTwips(4, width / 20);
    // A width of 0 instead of leaving the column out keeps the numbers of the columns after it, on
    // which the formatting of column 7 relies.
    list.setColWidthTwips(5, settings().IsShowAmount ? dept * 2 + 60 : 0);
    list.setColWidthTwips(6, dept * 2 + 160);
    list.setColWidthTwips(7, 2000);
}

} // namespace

void loadPostedCharges(ui::FlexGrid &list, QLineEdit &message, const QString &hospNum, const QString &idNum)
{
    list.hide();
    {
        // The hold lasts to the end of this block, so updates are released before the list is
        // shown again.
        auto hold = list.holdUpdates();
        // Cutting back to the heading drops the rows of the previous reading before the layout
        // adds an empty one.
        list.setRows(1);
        layOutPostedList(list);
        const db::Recordset rs =
            sqlconnection().call(QStringLiteral("STATION..List_All_DRCharges"), {hospNum, idNum, session().DepartmentCode});
        // With no charges the disabled list keeps one blank row under its heading, and the message
        // appears below it.
        if (rs.isEmpty()) {
            list.setEnabled(false);
            message.show();
            list.setRows(2);
        } else {
            // The posting time reads in the station's form beside the other rows' dates.
            ui::GridColumns columns = ui::GridColumns::allFields(1);
            columns.format(7, formats::formatStoredDateTime);
            ui::bindRecordset(list, rs, {.columns = columns, .minRows = 2, .fitCols = true});
            list.setRow(1);
            // Columns from 8 on are closed but stay in the grid, so their text remains there for
            // code that reads the row. The bound is read after the binding.
            for (int c = 8; c < list.Cols(); ++c)
                list.setColWidthTwips(c, 0);
            for (int c = 1; c <= 7; ++c)
                list.fitColWidth(c);
            message.hide();
            list.setEnabled(true);
        }
        // The description gives up its spare room before the last columns go out of sight.
        list.narrowToViewport({3});
    }
    list.show();
}

// Returns true only when a row was removed or emptied; false means it held no entry or the nurse
// declined, and the grid is as before.
bool deleteEntryRowAsked(ChargeEntryGrid &grid, const DeleteRowTexts &texts)
{
    const int row = grid.Row();
    if (!grid.HasAnyEntry(row)) {
        prompts::information(texts.noEntries, QStringLiteral("Notification"));
        return false;
    }
    if (!prompts::question(prompts::naming(texts.question, grid.TextMatrix(row, col::Description)), QStringLiteral("Confirmation")))
        return false;
    // Rows() counts the heading. At 4 there are three entries, and removing the second leaves rows
    // to be renumbered 1 and 2. At 2 the only entry row is emptied instead, so that there is still
    // a row to type in.
    if (grid.Rows() > 2) {
        grid.removeRow(row);
        // The removal puts another row under the cursor, so the editor is given that cell's text
        // and keeps none of the deleted row's.
        grid.setEditorText(grid.TextMatrix(grid.Row(), grid.Col()));
    } else {
        grid.setEditorText(QString());
        grid.clearRow(row, col::Department);
    }
    grid.HideEditor();
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, col::Number, QString::number(r));
    return true;
}

void showPostingRefusal(ChargeEntryGrid &grid, QWidget &gridView, const PostingRefusal &refusal)
{
    using Kind = PostingRefusal::Kind;
    const QString notification = QStringLiteral("Notification");
    // Blank and NoQuantity return at once without moving the current cell. The other kinds go on
    // below to the row that was refused, NoDosage differing only in its icon.
    switch (refusal.kind) {
    case Kind::Blank:
        prompts::exclamation(refusal.text, notification);
        gridView.setFocus();
        return;
    case Kind::NoQuantity:
        prompts::information(refusal.text, notification);
        grid.HideEditor();
        grid.setEditorText(QString());
        return;
    case Kind::NoDosage:
        prompts::critical(refusal.text, notification);
        break;
    default:
        prompts::information(refusal.text, notification);
        break;
    }
    // A refusal without an entry row has no cell to go to; row 0 is the heading.
    if (refusal.row <= 0)
        return;
    // The first cell the row still lacks: a row of a department alone goes on at its item.
    int column = col::Description;
    // A filled description counts as a complete item, and the cursor goes there. With the
    // description blank, a row holding a department goes to ItemCode and one without goes to
    // Department.
    if (grid.TextMatrix(refusal.row, col::Description).trimmed().isEmpty())
        column = grid.TextMatrix(refusal.row, col::Department).trimmed().isEmpty() ? col::Department : col::ItemCode;
    grid.setCurrentCell(refusal.row, column);
}

bool supervisorAllowsCancellation(const QString &notCancelledQuestion, prompts::Icon icon)
{
    if (!settings().IsAllowSupervisorCodeForCancellationOfCharges) {
        // No supervisor is asked here, so a code left from an earlier consent must not go along
        // with this cancellation.
        validation().SupervisorCode.clear();
        return true;
    }
    // Repeats until consent is given or the question is answered with no; a yes asks for the
    // supervisor again.
    for (;;) {
        if (askSupervisorConsent())
            return true;
        if (!prompts::question(notCancelledQuestion, QStringLiteral("Confirmation"), icon))
            return false;
    }
}

// The steps run from cheapest to last: a refused grid is shown before any question, and the user
// is validated only after the nurse agreed to save. False at any step means the caller must not
// post.
bool chargesConfirmed(ChargeEntryGrid &grid, QWidget &gridView, const PostingContext &context,
                      const QString &notSavedQuestion)
{
    if (const auto refusal = checkBeforePosting(grid, context)) {
        showPostingRefusal(grid, gridView, *refusal);
        return false;
    }
    if (!prompts::question(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                          "Department Code and the Item Code of the Procedure/Item.")
                               + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving this charge(s)?"),
                           QStringLiteral("Important Message"), prompts::Icon::Information))
        return false;
    return validateOrAskAgain(notSavedQuestion, QStringLiteral("Confirmation"));
}

// F3 deletes the current entry row anywhere in the window; Enter is watched on the list alone, and
// only when both a list and a handler are given. The grid is captured by reference and must live
// as long as the key action.
void watchChargeWindowKeys(QWidget &window, ChargeEntryGrid &grid, ui::FlexGrid *list, std::function<void()> listEnter)
{
    new ui::KeyAction(&window, ui::KeyFilter::Scope::Window, {Qt::Key_F3},
                      [&grid] { guarded([&grid] { grid.DeleteEntryRow(grid.Row()); }); });
    if (list && listEnter)
        new ui::KeyAction(list, ui::KeyFilter::Scope::Widget, {Qt::Key_Return, Qt::Key_Enter},
                          [list, listEnter = std::move(listEnter)] {
                              // The row is taken as the pick before the handler runs, so a handler
                              // that asks for the picked row finds the one Enter was pressed on.
                              ui::RowPick::of(*list).takeAtKey();
                              listEnter();
                          });
}

} // namespace charging
