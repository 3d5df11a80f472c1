// The baby grid of the delivery window: its layout, the stored babies, the
// in-place editors (one entry box, the sex and delivery-mode lists) and the
// check of the rows before a save.

#include "dr_records/frmDelivery.h"

#include "dr_records/DeliveryRecord.h"
#include "dr_records/DrRecords.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

// Column 1 left-aligned ("<"); the blanks after "Remarks" widen that column.
const char *const kBabyGridFormat =
    "|<Baby Number |Sex |Baby Out|APGAR|Placent Out|Weight(kg)|Length (cm) |Head C.|Chest C.|Abdominal C.|Arm C."
    "|Rectal C.|Temperature|BP of Mother|Delivery Mode|Remarks           ";

constexpr int kNameCol = 1;
constexpr int kSexCol = 2;
constexpr int kModeCol = 15;
constexpr int kRemarksCol = 16;
constexpr int kBabyCols = 17;

QStringList babyGridCaptions()
{
    QStringList captions = QString::fromLatin1(kBabyGridFormat).split(QLatin1Char('|'));
    for (QString &caption : captions) {
        if (caption.startsWith(QLatin1Char('<')) || caption.startsWith(QLatin1Char('^'))
            || caption.startsWith(QLatin1Char('>')))
            caption.remove(0, 1);
    }
    return captions;
}

} // namespace

void frmDelivery::LoadDeliveryModes()
{
    guarded([&] {
        lstDeliveryModes->clear();
        m_deliveryModes.clear();
        // In key order: a baby's mode is stored as its place in this list.
        db::Recordset rs = sqlconnection().query(
            QStringLiteral("Select Description from STATION..tbBuildDeliveryMode Where Status = 1 Order By ModeID"));
        for (; !rs.eof(); rs.moveNext()) {
            m_deliveryModes << rs.text(QStringLiteral("Description"));
            lstDeliveryModes->addItem(m_deliveryModes.last());
        }
    });
}

void frmDelivery::SetBabyGridHeader(int count)
{
    m_loadingGrid = true;
    hideEditors();
    const QStringList captions = babyGridCaptions();
    mshflexEntry->setRows(1);
    mshflexEntry->setHeaders(captions);
    mshflexEntry->setColAlignment(kNameCol, Qt::AlignLeft | Qt::AlignVCenter);
    mshflexEntry->setRows(2);
    const QFontMetrics metrics(mshflexEntry->horizontalHeader()->font());
    for (int c = 0; c < kBabyCols; ++c)
        mshflexEntry->setColWidth(c, metrics.horizontalAdvance(captions.value(c)) + 12);
    mshflexEntry->setColWidthTwips(kSexCol, 1000);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            mshflexEntry->setRows(mshflexEntry->Rows() + 1);
        mshflexEntry->setTextMatrix(i, kNameCol, QStringLiteral("Baby #%1").arg(i));
    }
    m_loadingGrid = false;
}

void frmDelivery::LoadBabyInfo()
{
    guarded([&] {
        db::Recordset rs = sqlconnection().call(QStringLiteral("Station..LoadDeliveryBabyInfo"), {m_deliveryNum});
        // Rows nobody filled, stored by an older save, are no babies: they
        // are not shown, and without a real one the layout stays.
        bool anyBaby = false;
        for (int row = 0; row < rs.rowCount() && !anyBaby; ++row) {
            QStringList cells;
            for (int col = 0; col < rs.fieldCount(); ++col)
                cells << rs.textAt(row, col);
            anyBaby = !dr_records::isBlankBaby(cells);
        }
        if (!anyBaby)
            return;
        m_loadingGrid = true;
        ui::bindRecordset(*mshflexEntry, rs,
                          {.columns = ui::GridColumns::allFields(1, kBabyCols - 1), .captions = true, .fitCols = true});
        for (int row = mshflexEntry->Rows() - 1; row >= 1 && mshflexEntry->Rows() > 2; --row) {
            if (dr_records::isBlankBaby(babyCells(row)))
                mshflexEntry->RemoveItem(row);
        }
        m_loadingGrid = false;
    });
    m_loadingGrid = false;
}

bool frmDelivery::cellRefused(int row, int col) const
{
    // A row is filled from the left: the name first, then the sex.
    if (col > kNameCol && mshflexEntry->TextMatrix(row, kNameCol).trimmed().isEmpty())
        return true;
    if (col > kSexCol && mshflexEntry->TextMatrix(row, kSexCol).trimmed().isEmpty())
        return true;
    return false;
}

void frmDelivery::hideEditor(QWidget *editor)
{
    // A focused widget that hides passes the focus on as Tab would, and Tab
    // in the grid moves its cell: the grid takes the focus back first.
    if (editor->hasFocus())
        mshflexEntry->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

void frmDelivery::hideEditors()
{
    for (QWidget *editor : {static_cast<QWidget *>(txtEntryBaby), static_cast<QWidget *>(lstSex),
                            static_cast<QWidget *>(lstDeliveryModes)})
        hideEditor(editor);
}

void frmDelivery::mshflexEntry_EnterCell()
{
    if (m_loadingGrid)
        return;
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    if (!mshflexEntry->isDataRow(row) || col < kNameCol || cellRefused(row, col)) {
        hideEditors();
        return;
    }
    if (col == kSexCol || col == kModeCol) {
        hideEditor(txtEntryBaby);
        hideEditor(col == kSexCol ? lstDeliveryModes : lstSex);
        PutPickList(col, row);
        return;
    }
    hideEditor(lstSex);
    hideEditor(lstDeliveryModes);
    PutEntryBox(col, row);
    txtEntryBaby->selectAll();
    txtEntryBaby->setFocus();
}

void frmDelivery::mshflexEntry_Click()
{
    mshflexEntry_EnterCell();
}

QRect frmDelivery::cellArea(int row, int col) const
{
    // The cell scrolled into view first, so the editor lands on it.
    const QModelIndex index = mshflexEntry->model()->index(mshflexEntry->tableRow(row), col);
    mshflexEntry->scrollTo(index);
    return mshflexEntry->visualRect(index);
}

void frmDelivery::PutEntryBox(int col, int row)
{
    // The measurements take numbers only; names, times and remarks any text.
    switch (col) {
    case 4: case 14:   // APGAR, BP of Mother: 8/9, 120/80
        ui::acceptNumbersOnly(txtEntryBaby, ui::Numbers::Reading);
        break;
    case 6: case 7: case 8: case 9: case 10: case 11: case 13:   // weight, lengths, temperature
        ui::acceptNumbersOnly(txtEntryBaby, ui::Numbers::Decimal);
        break;
    default:
        ui::acceptAnyText(txtEntryBaby);
        break;
    }
    txtEntryBaby->setGeometry(cellArea(row, col));
    txtEntryBaby->show();
    txtEntryBaby->raise();
    txtEntryBaby->setText(mshflexEntry->TextMatrix(row, col));
}

void frmDelivery::PutPickList(int col, int row)
{
    QListWidget *list = nullptr;
    if (mshflexEntry->Col() == kSexCol)
        list = lstSex;
    else if (mshflexEntry->Col() == kModeCol)
        list = lstDeliveryModes;
    if (!list)
        return;
    placePickList(list, row, col);
    if (list->isHidden()) {
        m_listPressed = false;
        list->show();
        list->raise();
        list->setFocus();
    }
    // The cell's entry highlighted; on an empty cell none, so Enter writes
    // nothing she did not choose (Down highlights the first). Set through
    // the view: the list's keyboard would otherwise make the first entry
    // current unseen as it takes the focus.
    const QString text = mshflexEntry->TextMatrix(row, col);
    QModelIndex entry;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) {
            entry = list->model()->index(i, 0);
            break;
        }
    }
    list->setCurrentIndex(entry);
    if (!entry.isValid())
        list->clearSelection();
}

void frmDelivery::placePickList(QListWidget *list, int row, int col)
{
    // The list lies on the window, not in the grid, so that it is never cut
    // by the grid's edge, and it is as wide as its longest entry.
    const QRect cell = cellArea(row, col);
    const QPoint at = mshflexEntry->viewport()->mapTo(this, cell.topLeft());
    const int entries = list->sizeHintForColumn(0) + 2 * list->frameWidth()
                        + (list->verticalScrollBar()->isVisible() ? list->verticalScrollBar()->width() : 0) + 4;
    list->setGeometry(at.x(), at.y(), qMax(cell.width(), entries), list->height());
}

void frmDelivery::placeEditors()
{
    // The open editor follows its cell when the grid scrolls or resizes.
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    if (!mshflexEntry->isDataRow(row))
        return;
    if (!txtEntryBaby->isHidden())
        txtEntryBaby->setGeometry(cellArea(row, col));
    for (QListWidget *list : {lstSex, lstDeliveryModes}) {
        if (!list->isHidden())
            placePickList(list, row, col);
    }
}

void frmDelivery::txtEntryBaby_KeyDown()
{
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    if (!mshflexEntry->isDataRow(row) || cellRefused(row, col))
        return;
    MovedByEnter = true;
    mshflexEntry->setTextMatrix(row, col, txtEntryBaby->text());
    if (col < kRemarksCol && cellRefused(row, col + 1)) {
        // A name emptied (the numbered "Baby #" one too): the rest of the
        // row waits for a name, so the editor stays for the one she types.
        PutEntryBox(col, row);
        txtEntryBaby->selectAll();
        txtEntryBaby->setFocus();
        return;
    }
    m_loadingGrid = true;   // one editor for the cell we end on, not one per step
    if (col >= kRemarksCol) {
        mshflexEntry->setRows(mshflexEntry->Rows() + 1);
        mshflexEntry->setRow(row + 1);
        mshflexEntry->setCol(kNameCol);
    } else {
        mshflexEntry->setCol(col + 1);
    }
    m_loadingGrid = false;
    mshflexEntry_EnterCell();
}

void frmDelivery::commitBabyEntry()
{
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    if (txtEntryBaby->isHidden() || !txtEntryBaby->isModified() || !mshflexEntry->isDataRow(row)
        || cellRefused(row, col))
        return;
    mshflexEntry->setTextMatrix(row, col, txtEntryBaby->text());
}

void frmDelivery::babyCellBack()
{
    if (mshflexEntry->Col() > kNameCol)
        mshflexEntry->setCol(mshflexEntry->Col() - 1);   // opens the editor of that cell
}

void frmDelivery::mshflexEntry_LeaveCell()
{
    hideEditor(txtEntryBaby);
    txtEntryBaby->clear();
}

void frmDelivery::mshflexEntry_Scroll()
{
    // The editor stays on the highlighted cell (it used to be hidden, or
    // left over another cell, by the scroll that follows a move).
    MovedByEnter = false;
    placeEditors();
}

void frmDelivery::pickFromList(QListWidget *list, int col)
{
    // The entry she sees highlighted, never one only the list's cursor is
    // on; with none, the cell keeps what it holds and the work moves on.
    const QList<QListWidgetItem *> chosen = list->selectedItems();
    hideEditor(list);
    const int row = mshflexEntry->Row();
    if (!mshflexEntry->isDataRow(row))
        return;
    if (!chosen.isEmpty())
        mshflexEntry->setTextMatrix(row, col, chosen.first()->text());
    mshflexEntry->setCol(col + 1);   // opens the editor of the next cell
    if (cellRefused(row, col + 1))
        mshflexEntry->setFocus();   // no editor there: the grid keeps the keyboard in sight
}

void frmDelivery::lstSex_DblClick()
{
    pickFromList(lstSex, kSexCol);
}

void frmDelivery::lstDeliveryModes_DblClick()
{
    pickFromList(lstDeliveryModes, kModeCol);
}

bool frmDelivery::listMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_listPressed = true;
        return false;
    case QEvent::MouseButtonDblClick:
        if (m_listPressed)
            return false;   // her double-click on an entry
        // The list opened under the pointer at the first click, on the
        // grid's cell: the second one chooses nothing.
        return true;
    default:
        return false;
    }
}

// A key the open list takes for nothing: a letter no entry begins with,
// Tab (the list is left by a choice, Enter or a click elsewhere).
bool frmDelivery::listKey(QListWidget *list, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        ui::typedWhereNothingTakesIt(*key, list);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QModelIndex before = list->currentIndex();
    list->keyboardSearch(text);
    if (list->currentIndex() == before)
        ui::typedWhereNothingTakesIt(*key, list);
    return true;
}

bool frmDelivery::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // A command key no command took types nothing into a cell.
        if (watched == txtEntryBaby && ui::isAltCharacter(static_cast<QKeyEvent *>(event)))
            return true;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == txtEntryBaby) {
            txtEntryBaby_KeyDown();
            return true;
        }
        if (watched == lstSex || watched == lstDeliveryModes) {
            auto *list = static_cast<QListWidget *>(watched);
            if (!enter)
                return listKey(list, static_cast<QKeyEvent *>(event));
            MovedByEnter = true;
            pickFromList(list, list == lstSex ? kSexCol : kModeCol);
            return true;
        }
    }
    if (watched == lstSex->viewport() || watched == lstDeliveryModes->viewport())
        return listMouse(event);
    if (watched == mshflexEntry->viewport() && event->type() == QEvent::Resize)
        placeEditors();
    return QDialog::eventFilter(watched, event);
}

int frmDelivery::DeliveryModeId(const QString &description) const
{
    const int index = m_deliveryModes.indexOf(description.trimmed());
    return index < 0 ? 0 : index + 1;
}

QStringList frmDelivery::babyCells(int row) const
{
    QStringList cells;
    for (int col = kNameCol; col <= kRemarksCol; ++col)
        cells << mshflexEntry->TextMatrix(row, col);
    return cells;
}

bool frmDelivery::ValidateBabyRows()
{
    for (int row = 1; row < mshflexEntry->Rows(); ++row) {
        // A row nobody filled (Enter at the end of the last row leaves one)
        // is no baby: it is neither refused nor stored.
        if (dr_records::isBlankBaby(babyCells(row)))
            continue;
        const QString name = mshflexEntry->TextMatrix(row, kNameCol).trimmed();
        const QString sex = mshflexEntry->TextMatrix(row, kSexCol).trimmed();
        const QString mode = mshflexEntry->TextMatrix(row, kModeCol).trimmed();
        // A row begun is refused until complete; the cursor then waits on
        // what is missing, so that the nurse finds it among several babies.
        QString refusal;
        int missing = 0;
        if (name.isEmpty()) {
            refusal = QStringLiteral("Please provide baby name.");
            missing = kNameCol;
        } else if (sex.isEmpty()) {
            refusal = QStringLiteral("Please provide sex of baby.");
            missing = kSexCol;
        } else if (mode.isEmpty()) {
            refusal = QStringLiteral("Please provide delivery mode.");
            missing = kModeCol;
        }
        if (!refusal.isEmpty()) {
            prompts::information(refusal, QStringLiteral("Notification"));
            tabDelivery->setCurrentIndex(0);
            mshflexEntry->setRow(row);
            mshflexEntry->setCol(missing);
            return false;
        }
    }
    return true;
}
