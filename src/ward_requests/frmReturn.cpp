/*
 * Takes back medicines or supplies issued to a patient, or adjusts what was posted, line by line
 * in a grid. A line starts with a pick from the issued items, which fills its slip, code and
 * issued quantity; then Enter on a quantity prices it. Posting goes through account, user and
 * supervisor checks, sends the complete lines to postReturns, prints a slip where one is due and
 * reloads the window. CompleteRow decides throughout which lines count. m_entries remembers the
 * grid as last loaded, so that closing can ask about unposted work.
 */
#include "ward_requests/frmReturn.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/checks/PatientChecks.h"
#include "services/reportcalls/ReportCall.h"
#include "ward_requests/RequestSend.h"
#include "ward_requests/frmListPosted.h"
#include "wider/PatientCard.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace wardrequests;

QString hashAmount(double value, bool fixedDecimals)
{
    QString text = QString::number(std::abs(value), 'f', 2);
    // Trailing zeros go but the point stays: 12.50 becomes "12.5" and 12.00 becomes "12.". The
    // point also stops the loop, so the zeros of 100 are kept.
    if (!fixedDecimals) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    // The zero before the point is dropped: 0.50 reads ".50" with fixed decimals and ".5" without.
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    // The text was made from the absolute value, so the sign is put back here. A value that rounds
    // to nothing gets none: -0.001 gives ".00", not "-.00".
    return value < 0 && numberValue(text) != 0 ? QStringLiteral("-") + text : text;
}

namespace {

// A line's amount: blank while nothing is returned (never the point alone).
QString lineAmount(double value, bool fixedDecimals)
{
    return value == 0 ? QString() : hashAmount(value, fixedDecimals);
}

}   // namespace

// What cmdEntry_Click keeps as the line's unit amount, looked up by slip and code together. With
// no row found the answer is "0", so the line's price works out as nothing.
QString GetActualAmount(const QString &chargeSlip, const QString &code)
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("INVENTORY..Pharma_GetActualAmount"),
                                                  {chargeSlip.trimmed(), code.trimmed()});
    if (rs.eof())
        return QStringLiteral("0");
    return hashAmount(rs.number(QStringLiteral("Amount")), false);
}

frmReturn::frmReturn(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));

    auto *panel = new QGridLayout;
    const char *captions[6] = {"Admission No.", "Hospital No.", "Name", "Doctor", "Room No.", "Credit Memo"};
    for (int i = 0; i < 6; ++i) {
        lblCaption[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblPatInfo[i] = new QLabel(this);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[i]->setMinimumWidth(160);
        // Three pairs to a row, caption and value side by side: index 4, "Room No.", goes to row
        // 1, with its caption in column 2 and its value in column 3.
        panel->addWidget(lblCaption[i], i / 3, (i % 3) * 2);
        panel->addWidget(lblPatInfo[i], i / 3, (i % 3) * 2 + 1);
    }
    lblPatInfo[5]->setStyleSheet(QStringLiteral("font-weight: bold; color: #8b0000;"));

    flexMSEntry = new ui::FlexGrid(this);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFrameShape(QFrame::Panel);
    lblTotal->setFrameShadow(QFrame::Sunken);
    lblTotal->setMinimumWidth(120);

    auto button = [this](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one. Here Enter belongs to the cell editor.
        b->setAutoDefault(false);
        return b;
    };
    cmdEntry = button("...", "cmdEntry");
    cmdEntry->setToolTip(QStringLiteral("List of issued items"));
    cmdEntry->hide();
    cmdPrintSave = button("&Post", "cmdPrintSave");
    cmdPrintSave->setToolTip(QStringLiteral("Print/Save Entry"));
    cmdClearRow = button("&Clear Row", "cmdClearRow");
    cmdClearRow->setToolTip(QStringLiteral("Cancel Request"));
    cmdPosted = button("List of Posted Medicines", "cmdPosted");
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));   // as the station has always read it
    cmdClose = button("&Close", "cmdClose");
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    connect(cmdEntry, &QPushButton::clicked, this, [this] { guarded([&] { cmdEntry_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::cmdPrintSave_Click);
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::cmdClearRow_Click);
    connect(cmdPosted, &QPushButton::clicked, this, &frmReturn::cmdPosted_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReturn::cmdClose_Click);

    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(lblMessage, 1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totalRow->addWidget(lblTotal);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPosted);
    buttons->addStretch(1);
    buttons->addWidget(cmdClearRow);
    buttons->addWidget(cmdPrintSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(flexMSEntry, 1);
    layout->addLayout(totalRow);
    layout->addLayout(buttons);
    resize(1040, 480);

    ui::EntryGrid::Settings s;
    s.entryColumns = ColRemarks + 1;
    // The places follow the grid's columns, so the 5 in the sixth place is the length of Qty.
    // Returned.
    s.columnMaxLength = {0, 0, 0, 0, 0, 5, 0, 0, 0};
    s.numericColumns = {ColReturned};
    s.hints = {{ColCode, QStringLiteral("Press <Enter> or click [...] to pick an issued item.")},
               {ColReturned, QStringLiteral("Type the quantity returned then press <Enter>.")},
               {ColRemarks, QStringLiteral("Type the remarks or reason then press <Enter>.")}};
    s.completeColumns = {ColCode, ColChargeSlip, ColReturned, ColAmount};
    s.lastColumn = ColRemarks;
    s.clearFrom = 1;
    s.clearTo = ColUnitAmount;
    s.exemptPlaces = 6;
    s.f3DeletesRow = false;
    // The quantity and the remarks belong to a picked item.
    s.mayEdit = [this](int row, int col) {
        return col == ColCode || !flexMSEntry->TextMatrix(row, ColCode).trimmed().isEmpty();
    };
    m_entry = new ui::EntryGrid(*flexMSEntry, *txtEntry, lblMessage, this, s, this);
    connect(m_entry, &ui::EntryGrid::KeyDown, this, &frmReturn::txtEntry_KeyDown);
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { refreshButtons(); });
    // textEdited is sent for the user's own edits and not for setText, so putting the code back
    // here does not call this again.
    connect(txtEntry, &QLineEdit::textEdited, this, [this] {
        // A code is only picked, never typed.
        if (m_entry->Col() == ColCode)
            txtEntry->setText(flexMSEntry->TextMatrix(m_entry->Row(), ColCode));
    });

    // The pick button (Code) and the spinner (Qty. Returned) lie in the
    // box's right edge, so they come and go and move with the box; the
    // focus stays in the box.
    cmdEntry->setParent(txtEntry);
    cmdEntry->setFocusPolicy(Qt::NoFocus);
    cmdEntry->setCursor(Qt::ArrowCursor);
    UpDown = new QWidget(txtEntry);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    auto arrow = [this](Qt::ArrowType type, const char *name) {
        auto *b = new QToolButton(UpDown);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::ArrowCursor);
        return b;
    };
    UpDownUp = arrow(Qt::UpArrow, "UpDownUp");
    UpDownDown = arrow(Qt::DownArrow, "UpDownDown");
    auto *spin = new QVBoxLayout(UpDown);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(UpDownUp);
    spin->addWidget(UpDownDown);
    UpDown->hide();
    connect(UpDownUp, &QToolButton::clicked, this, &frmReturn::UpDown_UpClick);
    connect(UpDownDown, &QToolButton::clicked, this, &frmReturn::UpDown_DownClick);
    // The side buttons depend on the column, so they are placed on each cell entered; eventFilter
    // covers the box being shown or resized.
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { placeSideButtons(); });
    // Scrolling the grid while a quantity is typed keeps what was typed.
    for (QScrollBar *bar : {flexMSEntry->verticalScrollBar(), flexMSEntry->horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { flexMSEntry_Scroll(); });
    // A click on the cell the editor left (after a scroll) brings it back.
    connect(flexMSEntry, &ui::FlexGrid::Click, this, [this] {
        if (flexMSEntry->isEnabled() && !m_entry->editorShown())
            m_entry->moveTo(flexMSEntry->Row(), flexMSEntry->Col());
    });
    txtEntry->installEventFilter(this);
    // The cell editor lies over the grid; what counts is what reached the cells.
    m_entries.ignore(txtEntry);
}

bool frmReturn::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched and then handed on, so the box still handles it itself.
    if (watched == txtEntry && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeSideButtons();
    return StationDialog::eventFilter(watched, event);
}

// Gives the editor the one side control its column calls for and hides the other. The text margin
// equals the control's width, so typed text never runs beneath it. In a box 20 high the pick
// button is 26 wide and the spinner 20; in other columns both width and margin are 0.
void frmReturn::placeSideButtons()
{
    QWidget *side = m_entry->Col() == ColCode ? static_cast<QWidget *>(cmdEntry)
                    : m_entry->Col() == ColReturned ? UpDown
                                                      : nullptr;
    const int height = txtEntry->height();
    const int width = side == cmdEntry ? qMax(24, height + 6) : side ? qMax(16, height) : 0;
    txtEntry->setTextMargins(0, 0, width, 0);
    for (QWidget *w : {static_cast<QWidget *>(cmdEntry), UpDown}) {
        w->setGeometry(txtEntry->width() - width, 0, width, height);
        w->setVisible(w == side);
    }
}

// Puts the quantity box away when the grid scrolls, since the box would otherwise stand over
// another cell. Other columns are left alone.
void frmReturn::flexMSEntry_Scroll()
{
    if (!m_entry->editorShown() || m_entry->Col() != ColReturned)
        return;
    const int row = m_entry->Row();
    const QString typed = txtEntry->text();
    // Stored as typed, without the test against Qty. Issued; an amount
    // worked out for another quantity goes, so the line is posted only
    // once Enter has priced what it now says.
    if (typed != flexMSEntry->TextMatrix(row, ColReturned))
        flexMSEntry->setTextMatrix(row, ColAmount, QString());
    // Written after the comparison above, which needs the old cell text. With 2 in the cell and 3
    // in the box, the amount is cleared and CompleteRow fails until Enter prices the 3; with the
    // same text, the amount stays.
    flexMSEntry->setTextMatrix(row, ColReturned, typed);
    // The focus moves to the grid before the box is hidden, because Qt passes the focus of a
    // hidden widget on to another one.
    if (txtEntry->hasFocus())
        flexMSEntry->setFocus();
    txtEntry->hide();
    lblTotal->setText(QStringLiteral(" ") + TotalReturnAmount());
    refreshButtons();
}

void frmReturn::UpDown_UpClick()
{
    // Halves round to the even number in the default rounding mode, so 2.5 counts as 2 and the
    // click gives 3. Only the box changes; the cell and its amount wait for Enter.
    const double rounded = std::nearbyint(numberValue(txtEntry->text()));
    // The box takes five digits.
    if (rounded + 1 <= 32767)
        txtEntry->setText(QString::number(qint64(rounded) + 1));
}

void frmReturn::UpDown_DownClick()
{
    const double value = numberValue(txtEntry->text());
    // From 1 the click gives 0, and at 0 it does nothing.
    if (std::nearbyint(value) > 0)
        txtEntry->setText(numberText(value - 1));
}

// Runs for the first showing and again after each posting, so it has to clear whatever the last
// entry left. The mode, the visit and the kind of posting must be set before it.
void frmReturn::Form_Load()
{
    LoadHospitalSettings();
    const QString what = isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    if (ReturnOrAdjustment == 1)
        setWindowTitle(QStringLiteral("Post Returned ") + what);
    else if (ReturnOrAdjustment == 2)
        setWindowTitle(QStringLiteral("Adjust Posted ") + what);
    if (InorOut == 1)
        lblCaption[0]->setText(QStringLiteral("Admission No."));
    else if (InorOut == 2)
        lblCaption[0]->setText(QStringLiteral("OPD No."));
    cmdPosted->setText(QStringLiteral("List of Posted ") + what);

    ui::FlexGrid &grid = *flexMSEntry;
    grid.setCols(ColUnitAmount + 1);
    grid.setRows(2);
    // The first line survives setRows(2), so after a posting its old texts have to be blanked
    // here.
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setTextMatrix(1, c, QString());
    grid.setHeaders({QStringLiteral("#"), QStringLiteral("Charge Slip"), QStringLiteral("Code"),
                     QStringLiteral("Product Description"), QStringLiteral("Qty. Issued"), QStringLiteral("Qty. Returned"),
                     QStringLiteral("Stock"), QStringLiteral("Amount"), QStringLiteral("Remarks/Reason"), QString(), QString()});
    const int widths[] = {400, 1300, 1300, 4800, 1000, 1200, 800, 1100, 2600, 0, 0};
    // Captions and the widest values read whole on any screen font.
    const char *samples[] = {"30", "C0000000D", "99999", "", "99999", "99999", "99999", "99999.00", "", "", ""};
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setFittedColWidthTwips(c, widths[c], QString::fromLatin1(samples[c]));
        // The last two columns have width 0 and are hidden; they hold working values of the line,
        // among them the unit amount.
        grid.setColHidden(c, widths[c] == 0);
    }
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    m_entry->setExemptColumns({0, ColChargeSlip, ColDescription, ColIssued, ColStock, ColAmount});
    txtEntry->clear();
    txtEntry->hide();

    for (QLabel *label : lblPatInfo)
        label->clear();
    lblTotal->clear();
    PatientCard *card = session().PatientInfo;
    // The tests run from left to right, so LoadInfo is asked only when there is a visit and a
    // card. If any of them fails, the grid and the pick button stay disabled and nothing can be
    // entered.
    const bool loaded = !visit().isEmpty() && card && card->LoadInfo(visit());
    if (loaded) {
        // Five values for labels 0 to 4; the sixth label is the memo number, which
        // showNextMemoNumber fills. The leading space set with each value is why postLines trims
        // the labels.
        const QStringList values{card->AdmissionNumber, card->HospitalNumber, card->PatientName, card->Doctor,
                                 card->RoomNumber};
        for (int i = 0; i < values.size(); ++i)
            lblPatInfo[i]->setText(QStringLiteral(" ") + values.at(i));
        showNextMemoNumber();
    }
    grid.setEnabled(loaded);
    if (loaded) {
        m_entry->start();
        m_entry->moveTo(1, ColCode);   // the slip before it comes with the pick
    }
    cmdEntry->setEnabled(loaded);
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    placeSideButtons();
    // Taken last, when the blank line is in place, so that the window's own loading does not count
    // as the nurse's entry in mayLeaveUnposted.
    m_entries.take(flexMSEntry);
}

// --- lines -------------------------------------------------------------------------------

bool frmReturn::CompleteRow(int row) const
{
    // The quantity and the amount must both be above zero, and the amount is written when Enter
    // prices the quantity. A quantity put in the cell by scrolling therefore does not count yet,
    // nor does a line that comes to nothing.
    const ui::FlexGrid &grid = *flexMSEntry;
    return numberValue(grid.TextMatrix(row, ColReturned)) > 0 && numberValue(grid.TextMatrix(row, ColAmount)) > 0
           && !grid.TextMatrix(row, ColCode).trimmed().isEmpty() && !grid.TextMatrix(row, ColChargeSlip).trimmed().isEmpty();
}

bool frmReturn::HasCompleteRow() const
{
    for (int r = 1; r < flexMSEntry->Rows(); ++r)
        if (CompleteRow(r))
            return true;
    return false;
}

QString frmReturn::TotalReturnAmount() const
{
    double total = 0;
    // Row 0 is the heading. The sum takes in the amounts of all lines, complete or not.
    for (int r = 1; r < flexMSEntry->Rows(); ++r)
        total += numberValue(flexMSEntry->TextMatrix(r, ColAmount));
    return QString::number(total, 'f', 2);
}

// Finds the line holding this item from this slip, or gives 0, which cannot be a line because row
// 0 is the heading. The same code issued on another slip is a different line, so one item can be
// returned from two slips.
int frmReturn::FindEntryLine(const QString &code, const QString &chargeSlip) const
{
    for (int r = 1; r < flexMSEntry->Rows() && r <= MaxLines; ++r)
        if (flexMSEntry->TextMatrix(r, ColChargeSlip).trimmed() == chargeSlip.trimmed()
            && flexMSEntry->TextMatrix(r, ColCode).trimmed() == code.trimmed())
            return r;
    return 0;
}

// Collects the lines to post, in grid order and with the texts as they stand in the cells. Lines
// that are not complete are left out without a word; cmdPrintSave_Click has already asked about
// the picked ones.
QList<ReturnLine> frmReturn::RebuildReturnGrid() const
{
    QList<ReturnLine> lines;
    const ui::FlexGrid &grid = *flexMSEntry;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!CompleteRow(r))
            continue;
        lines.append({grid.TextMatrix(r, ColChargeSlip), grid.TextMatrix(r, ColCode), grid.TextMatrix(r, ColDescription),
                      grid.TextMatrix(r, ColIssued), grid.TextMatrix(r, ColReturned), grid.TextMatrix(r, ColStock),
                      grid.TextMatrix(r, ColAmount)});
    }
    return lines;
}

// Post depends on the whole grid, Clear Row on the current line alone. One complete line anywhere
// is enough for Post.
void frmReturn::refreshButtons()
{
    const bool complete = HasCompleteRow();
    cmdPrintSave->setEnabled(complete);
    bool blank = true;
    const int row = flexMSEntry->Row();
    // The row is tested in the loop's condition, so with no valid row the loop does not run, the
    // line counts as blank and Clear Row stays off. Column 0 is skipped because it holds the line
    // number.
    for (int c = 1; c < flexMSEntry->Cols() && row >= 1 && row < flexMSEntry->Rows(); ++c)
        blank = blank && flexMSEntry->TextMatrix(row, c).isEmpty();
    cmdClearRow->setEnabled(!blank);
}

// --- entry -------------------------------------------------------------------------------

void frmReturn::txtEntry_KeyDown(int key)
{
    guarded([&] {
        // Keys other than Return only move about. The buttons are then refreshed through the
        // grid's EnterCell signal, not at the end of this method.
        if (key != Qt::Key_Return) {
            m_entry->navigate(key);
            return;
        }
        const int col = m_entry->Col();
        if (col == ColCode) {
            cmdEntry_Click();
        } else if (col == ColReturned) {
            quantityEntry(txtEntry->text());
        } else if (col == ColRemarks) {
            flexMSEntry->setTextMatrix(m_entry->Row(), col, txtEntry->text());
            toNextLinesCode();
        }
        refreshButtons();
    });
}

void frmReturn::quantityEntry(const QString &text)
{
    ui::FlexGrid &grid = *flexMSEntry;
    const int row = m_entry->Row();
    // A quantity below nothing would take back what was never given.
    if (numberValue(text) < 0) {
        prompts::exclamation(QStringLiteral("Please enter the quantity to be returned."));
        return;
    }
    // Returning all that was issued is allowed: with 10 issued, 10 passes and 11 is refused. A
    // refusal leaves cell and editor as they were, so the quantity can be corrected in place.
    if (numberValue(grid.TextMatrix(row, ColIssued)) < numberValue(text)) {
        prompts::exclamation(QStringLiteral("Quantity returned is greater than quantity issued."));
        return;
    }
    const double returned = numberValue(text);
    // Priced before the quantity is stored. If the lookup throws, neither cell has changed and the
    // line keeps its former quantity and amount. With a unit amount of 12.5 and 3 returned, 37.5
    // goes in as the last argument.
    grid.setTextMatrix(row, ColAmount,
                       lineAmount(wardrequests::returnedAmount(sqlconnection(), visit(), grid.TextMatrix(row, ColChargeSlip),
                                                               grid.TextMatrix(row, ColCode), returned,
                                                               numberValue(grid.TextMatrix(row, ColIssued)),
                                                               numberValue(grid.TextMatrix(row, ColUnitAmount)) * returned),
                                  true));
    // A quantity of 0 gets this far, but CompleteRow keeps such a line from being posted.
    grid.setTextMatrix(row, ColReturned, text);
    lblTotal->setText(QStringLiteral(" ") + TotalReturnAmount());
    // From the quantity the editor goes on to the next line's code.
    toNextLinesCode();
}

void frmReturn::toNextLinesCode()
{
    // Used after a quantity as well as after remarks, so remarks are optional: the nurse has to go
    // back to that cell herself to fill it.
    m_entry->advanceAfterEnter(ColRemarks);
    // The line's first column is its charge slip, which only the pick fills.
    if (m_entry->Col() < ColCode)
        m_entry->moveTo(m_entry->Row(), ColCode);
}

// Fills the current line from the list of issued items. Nothing is written to the line until an
// item is chosen, is not on another line and is found by SearchDrug, so giving up at any of these
// points leaves the line as it was.
void frmReturn::cmdEntry_Click()
{
    clsDrug *drug = session().DrugComponent;
    clsIssuedMedicines *issued = session().IssuedMedicines;
    if (!drug || !issued || !flexMSEntry->isEnabled())
        return;
    ui::FlexGrid &grid = *flexMSEntry;
    const int row = m_entry->Row();
    if (m_entry->Col() != ColCode)
        m_entry->moveTo(row, ColCode);
    // The line's own code, whatever was typed over it.
    const QString current = grid.TextMatrix(row, ColCode).trimmed();
    // Only a notice: the list opens all the same, so another item can be picked.
    if (!current.isEmpty() && drug->Drug.QuantityIssued(visit(), current) == 0)
        prompts::information(QStringLiteral("That medicine was not posted to the patient."));
    // Every pick goes through the list, so the line's slip and issued
    // quantity always belong to the item chosen.
    issued->DrugsORCSR = !isCSRMode;
    const QString lineSlip = grid.TextMatrix(row, ColChargeSlip).trimmed();
    // A line that already has a slip picks from that slip again; a new line picks from all the
    // items issued to the patient.
    const QString code = lineSlip.isEmpty()
        ? issued->ListIssuedbyDrugs(visit(), isCSRMode ? QStringLiteral("List of Issued Supplies")
                                                       : QStringLiteral("List of Issued Medicines"))
        : issued->ShowList(visit(), lineSlip, lblPatInfo[2]);
    if (code.trimmed().isEmpty())
        return;
    // Read after the list has closed, because the slip belongs to the pick just made.
    const QString slip = issued->Chargeslip;
    const int n = FindEntryLine(code, slip);
    // Three cases. The item is on another line: refused, with that line's number. It is on this
    // line: the line keeps its quantity and amount, and the cursor goes on to the quantity. It is
    // on no line (0): the line is filled below.
    if (n != 0 && n != row) {
        prompts::information(QStringLiteral("Drug code is already in line ") + QStringLiteral(" ") + QString::number(n)
                             + QStringLiteral("."));
        return;
    }
    if (n == 0) {
        QString where = location();
        const bool found = Parameters().InventoryRoomClassRate()
                               ? drug->Drug.SearchDrug(code, where, {}, lblPatInfo[0]->text().trimmed())
                               : drug->Drug.SearchDrug(code, where);
        if (!found)
            return;
        // Another item on this line: what was typed for the old one goes.
        for (int c : {ColReturned, ColAmount, ColRemarks, ColUnitAmount})
            grid.setTextMatrix(row, c, QString());
        grid.setTextMatrix(row, ColDescription, drug->Drug.DrugName + QStringLiteral(" ") + drug->Drug.Description);
        grid.setTextMatrix(row, ColStock, QString::number(drug->Drug.Invent.StockOnHand, 'g', 15));
        grid.setTextMatrix(row, ColSellPriceIn, drug->Drug.Invent.SellingPriceIn);
        // Without an issued quantity the unit amount stays blank from the clearing above.
        if (issued->IssuedQuantity > 0)
            grid.setTextMatrix(row, ColUnitAmount, GetActualAmount(slip, code));
        grid.setTextMatrix(row, ColIssued, QString::number(issued->IssuedQuantity, 'g', 15));
        grid.setTextMatrix(row, ColChargeSlip, slip);
        grid.setTextMatrix(row, ColCode, code);
        grid.setTextMatrix(row, ColAmount,
                           lineAmount(numberValue(grid.TextMatrix(row, ColReturned))
                                          * numberValue(grid.TextMatrix(row, ColUnitAmount)),
                                      false));
    }
    m_entry->moveTo(row, ColReturned);
    refreshButtons();
}

void frmReturn::cmdClearRow_Click()
{
    const int row = m_entry->Row();
    // Tested again here, so a call that does not come from the button cannot clear a blank line.
    if (!cmdClearRow->isEnabled())
        return;
    // The question names the line that goes.
    if (!prompts::question(prompts::naming(QStringLiteral("Are you sure to delete the item?"),
                                           flexMSEntry->TextMatrix(row, ColDescription)),
                           QStringLiteral("Confirmation")))
        return;
    // The line is emptied, not removed: its number in column 0 stays and the lines below keep
    // theirs. The hidden columns are cleared too, so no old unit amount is left for the next pick.
    for (int c = 1; c < flexMSEntry->Cols(); ++c)
        flexMSEntry->setTextMatrix(row, c, QString());
    lblTotal->setText(QStringLiteral(" ") + TotalReturnAmount());
    m_entry->moveTo(row, ColCode);
    refreshButtons();
}

void frmReturn::cmdPosted_Click()
{
    guarded([&] { showPostedList(isCSRMode, visit()); });
}

// --- posting -----------------------------------------------------------------------------

void frmReturn::cmdPrintSave_Click()
{
    // A cell still being edited has to reach the grid first, because all that follows reads the
    // cells.
    if (!ui::commitTypedCells(*this))
        return;
    // A return inside the lambda ends only the lambda, so this flag tells whether all the checks
    // were passed. It is set on the last line, and anything that stops earlier means no posting.
    bool ready = false;
    guarded([&] {
        if (IsAccountClosed(patientOfStay(visit())))
            return;
        if (!validateOrAskAgain(QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                               "Are you sure you want to return this medicine(s)?"),
                                QStringLiteral("Confirmation"), ValidationFor::Cancellation, prompts::Icon::Question))
            return;
        // Copied as soon as the user is validated, before the supervisor step runs. Posting and
        // printing use this copy and not validation().
        m_nurse = {validation().ValidatedUserCode, validation().ValidatedUserName, validation().ValidationRemarks, {}};
        if (!charging::supervisorAllowsCancellation(QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                                                   "Are you sure you want to save/continue this transaction(s)?"),
                                                    prompts::Icon::Question))
            return;
        // Read only after the supervisor step, which comes between the nurse's validation and the
        // posting.
        m_nurse.supervisorCode = validation().SupervisorCode;
        cmdPrintSave->setEnabled(false);
        const ui::FlexGrid &grid = *flexMSEntry;
        for (int r = 1; r < grid.Rows(); ++r) {
            const bool picked = !grid.TextMatrix(r, ColChargeSlip).isEmpty() && !grid.TextMatrix(r, ColCode).isEmpty()
                                && !grid.TextMatrix(r, ColDescription).isEmpty() && !grid.TextMatrix(r, ColIssued).isEmpty();
            // Asked for each picked line that is not complete. Yes stops the posting and returns
            // to the grid; No goes on to the next line, and RebuildReturnGrid then leaves this one
            // out.
            if (picked && !CompleteRow(r)
                && prompts::question(QStringLiteral("Row ") + QStringLiteral(" ") + QString::number(r)
                                         + QStringLiteral(" can't be saved. Please enter the quantity to be returned. "
                                                          "Do you want to enter the quantity now?"),
                                     QStringLiteral("Confirmation"), prompts::Icon::Critical)) {
                flexMSEntry->setFocus();
                return;
            }
        }
        ready = true;
    });
    if (ready)
        postLines();
}

// Called once the checks have passed, and outside guarded(), since a changed holding, a refusal
// and any other failure each need their own answer. The handlers are tried in order, so the two
// particular ones stand before the general one.
void frmReturn::postLines()
{
    const QList<ReturnLine> lines = RebuildReturnGrid();
    if (lines.isEmpty())
        return;
    ReturnContext context;
    context.supplies = isCSRMode;
    context.hospNum = lblPatInfo[1]->text().trimmed();
    context.idNum = lblPatInfo[0]->text().trimmed();
    context.patientName = lblPatInfo[2]->text().trimmed();
    context.doctor = lblPatInfo[3]->text().trimmed();
    context.room = lblPatInfo[4]->text().trimmed();
    context.shownCreditMemo = lblPatInfo[5]->text().trimmed();
    context.userCode = m_nurse.code;
    context.userName = m_nurse.name;
    context.remarks = m_nurse.reason;
    context.supervisorCode = m_nurse.supervisorCode;
    context.station = session().DepartmentCode;
    context.noDirectReturn = Parameters().NoDirectReturnSupplies();
    context.adjustment = ReturnOrAdjustment == AdjustPosted;
    context.gates.idNum = context.idNum;
    context.gates.name = context.patientName;
    // The closed account was already turned away at the start of cmdPrintSave_Click.
    context.gates.accountOpen = true;
    QString memo;
    try {
        // The server's date is fetched first, so that the context carries a fresh one and not that
        // of an earlier load.
        LoadServerDate();
        context.serverDate = session().ServerDate;
        memo = postReturns(sqlconnection(), drugComponent(), lines, context);
    } catch (const db::ChangedMeanwhile &changed) {
        // Nothing was written: the lines now show what the patient holds.
        // Her lines as she left them are under the message and on the
        // clipboard; what the grid shows now is what later typing is told
        // from (a line still complete stays unposted work all the same).
        ShowUnexpectedError(changed, m_entries);
        showHeldNow();
        m_entries.take(flexMSEntry);
        guarded([&] { showNextMemoNumber(); });   // another workstation's memo took the one shown
        refreshButtons();
        return;
    } catch (const ReturnRefused &refused) {
        // Nothing was written: the lines stay for a correction.
        prompts::exclamation(refused.text);
        refreshButtons();
        return;
    } catch (const std::exception &e) {
        // Rolled back: the lines stay for another try.
        ShowUnexpectedError(e);
        refreshButtons();
        return;
    }
    // From here on the return is written. The slip reads its patient data from the labels, so it
    // is printed before Form_Load clears them.
    lblPatInfo[5]->setText(QStringLiteral(" ") + memo);
    if (!context.noDirectReturn)
        printSlip(memo);
    // Empties the grid and takes a new starting point, so the posted lines are not asked about on
    // closing.
    Form_Load();
}

void frmReturn::showNextMemoNumber()
{
    // The number shown is the one the next memo (or adjustment slip) is
    // likely to take; the posting takes the real one when it writes.
    if (!session().DrugComponent)
        return;
    const DrugChargeslip &numbers = session().DrugComponent->Drug.Chargeslip;
    lblPatInfo[5]->setText(QStringLiteral(" ")
                           + (ReturnOrAdjustment == AdjustPosted ? numbers.CurrentAdjustmentSlip()
                                                                 : numbers.CurrentCreditMemo()));
}

// Brings the lines in step with what the patient still holds after a posting was stopped by a
// change. Lines without a code or slip have nothing to look up and are passed over.
void frmReturn::showHeldNow()
{
    guarded([&] {
        ui::FlexGrid &grid = *flexMSEntry;
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString code = grid.TextMatrix(r, ColCode).trimmed();
            const QString slip = grid.TextMatrix(r, ColChargeSlip).trimmed();
            if (code.isEmpty() || slip.isEmpty())
                continue;
            const double held = quantityHeld(sqlconnection(), visit(), slip, code);
            if (held <= 0) {
                // Nothing of it is held any more: the line has nothing to return.
                for (int c = ColChargeSlip; c < grid.Cols(); ++c)
                    grid.setTextMatrix(r, c, QString());
                continue;
            }
            grid.setTextMatrix(r, ColIssued, QString::number(held, 'g', 15));
            // With 4 still held, a typed 5 is cleared together with its amount and has to be
            // entered again, while a typed 3 keeps both and the line can be posted as it is.
            if (numberValue(grid.TextMatrix(r, ColReturned)) > held) {
                grid.setTextMatrix(r, ColReturned, QString());
                grid.setTextMatrix(r, ColAmount, QString());
            }
        }
        lblTotal->setText(QStringLiteral(" ") + TotalReturnAmount());
        m_entry->moveTo(m_entry->Row(), m_entry->Col());
    });
}

// Prints the credit memo slip of a return that is already written. It is guarded by itself, so
// trouble with the report does not keep postLines from reloading the window.
void frmReturn::printSlip(const QString &memo)
{
    guarded([&] {
        CreditMemoSlip slip;
        slip.patientName = lblPatInfo[2]->text();
        slip.admissionNumber = PatientID;
        slip.room = lblPatInfo[4]->text();
        slip.hospitalNumber = lblPatInfo[1]->text();
        slip.dispenser = QStringLiteral("INITIAL");
        slip.encoder = m_nurse.name;
        slip.userCode = m_nurse.code;
        slip.creditMemo = memo;
        slip.hospitalName = settings().HospitalName;
        slip.hospitalAddress = settings().HospitalAddress;
        // The reason stays; a supervisor's consent is said after it.
        slip.remarks = m_nurse.reason.trimmed();
        // A reason "wrong item" and supervisor 12 give "wrong item; Allowed by 12"; without a
        // reason it reads "Allowed by 12", with no separator in front.
        if (!m_nurse.supervisorCode.trimmed().isEmpty())
            slip.remarks += (slip.remarks.isEmpty() ? QString() : QStringLiteral("; "))
                            + QStringLiteral("Allowed by ") + m_nurse.supervisorCode.trimmed();
        reportcalls::showReport(creditMemoSlipCall(slip));
    });
}

// --- closing -----------------------------------------------------------------------------

void frmReturn::cmdClose_Click()
{
    if (!prompts::question(QStringLiteral("Are you sure to leave this window?"), QStringLiteral("Confirmation")))
        return;
    if (!mayLeaveUnposted())
        return;
    // done() and not reject(), because reject() is overridden to call this method and would ask
    // again.
    done(QDialog::Rejected);
}

bool frmReturn::mayLeaveUnposted() const
{
    // Any line picked or typed and not posted is asked about, a complete
    // one or not: a picked line waiting for its quantity is work too. A
    // complete line is always asked about, also one that a refused posting
    // showed again (the lines then shown are the ones compared with).
    return (!m_entries.changed() && !HasCompleteRow())
           || prompts::question(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), QStringLiteral("Confirmation"));
}

void frmReturn::reject()
{
    // Escape on the grid or in its editor: when the nurse stays, the focus
    // waits on "&Close" rather than in the line she left.
    QWidget *focus = focusWidget();
    // Noted before the questions are asked, since a message box takes the focus while it is open.
    const bool fromGrid = focus && (focus == flexMSEntry || flexMSEntry->isAncestorOf(focus));
    cmdClose_Click();
    // Still visible means one of the questions was answered with staying.
    if (fromGrid && isVisible())
        cmdClose->setFocus();
}

void frmReturn::closeEvent(QCloseEvent *event)
{
    // Closed already (the window is unloaded after it): nothing to ask.
    if (!isVisible()) {
        // done() only hides the dialog, so unloading it brings a second close event, which must
        // not ask about entries again.
        event->accept();
        return;
    }
    // The title bar's close asks only about unposted lines, without the question whether to leave
    // that cmdClose_Click puts first.
    if (!mayLeaveUnposted()) {
        event->ignore();
        return;
    }
    // Closed here: the dialog's own close would run reject() and ask again.
    event->accept();
    done(QDialog::Rejected);
}

void showReturnWindow(bool supplies, const QString &idNum, int returnOrAdjustment)
{
    frmReturn &window = ui::window<frmReturn>();
    // Set before exec(), because Form_Load reads them for the title, the captions and the patient.
    // Unloading afterwards makes the next opening start with a new window and no lines of this
    // patient.
    window.isCSRMode = supplies;
    window.PatientID = idNum;
    window.ReturnOrAdjustment = returnOrAdjustment;
    window.exec();
    ui::unload<frmReturn>();
}
