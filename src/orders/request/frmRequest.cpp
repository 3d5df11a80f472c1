/*
 * Builds the request-entry popup and carries its finished rows over to the chart. The opener calls
 * prepare to set the department and the target grids, and showing the window then sets which
 * columns are open to typing. An EntryGrid drives the cell editor over mshflexEntry, and its key
 * signal goes to txtEntry_KeyDown, which fills the rows. Accept first checks all the rows and only
 * then appends them to the chart's order list, followed by the profile members. Leaving through
 * reject drops the rows, after a question if there are entries.
 */
#include "orders/request/frmRequest.h"

#include "orders/OrderLine.h"
#include "orders/frmRemarks.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/UnsavedEntries.h"
#include "services/checks/ProfileGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

constexpr int NominalGridTwips = 11000;   // the grid's width the column widths are taken from

// The profile list's columns.
enum { ProfileExamID = 1, ProfileExamName, ProfileID, ProfileName };

// Describes the grid to the entry helper in terms of the RequestColumn positions. The inOrders
// callback answers whether a code is already in the chart's order list, which the helper cannot
// know by itself.
ui::EntryGrid::Settings entrySettings(const std::function<bool(const QString &)> &inOrders)
{
    ui::EntryGrid::Settings s;
    // Columns 0 to 7, the row number up to the remarks, take part in entry; the answer and price
    // columns behind them are filled by code.
    s.entryColumns = ReqRemarks + 1;
    // One limit for each entry column, in column order: 10 characters for the code, 2 for the
    // quantity, 1 for STAT and 100 for the remarks.
    s.columnMaxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    s.numericColumns = {ReqQty};
    s.hints = {
        {ReqCode, QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key")},
        {ReqStat, QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine")},
        {ReqRemarks, QStringLiteral("Type additional Remarks.")},
    };
    s.completeColumns = {ReqCode, ReqDescription, ReqQty, ReqAmount};
    s.lastColumn = ReqRemarks;
    s.clearFrom = ReqCode;
    s.clearTo = ReqPortable;
    s.codeExists = inOrders;
    return s;
}

}   // namespace

frmRequest::frmRequest(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmRequest"));
    setModal(true);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // An empty hint keeps its line, so the grid does not jump as the editor moves.
    lblMessage->setMinimumHeight(lblMessage->fontMetrics().height() * 2);
    auto *messageLayout = new QHBoxLayout(fraMessage);
    messageLayout->addWidget(lblMessage, 1);

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    ui::makeDisplayOnly(txtDept);
    txtDept->setMaximumWidth(60);

    fraReq = new QGroupBox(this);
    mshflexEntry = new ui::FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new QLineEdit(fraReq);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    mshflexProfileList = new ui::FlexGrid(fraReq);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    // Without focus of its own, the member list cannot take the keyboard away from the cell
    // editor.
    mshflexProfileList->setFocusPolicy(Qt::NoFocus);
    mshflexProfileList->setMaximumHeight(110);
    auto *reqLayout = new QVBoxLayout(fraReq);
    reqLayout->addWidget(mshflexEntry, 1);
    reqLayout->addWidget(new QLabel(QStringLiteral("Profile members"), fraReq));
    reqLayout->addWidget(mshflexProfileList);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Department"), this));
    buttons->addWidget(txtDept);
    buttons->addStretch(1);
    // Enter belongs to the cell editor, never to a button.
    ui::addButtonArray(buttons, this, cmdOption, {"&Accept", "&Exit", "&Delete"}, QStringLiteral("cmdOption"),
                       [this](int i) { cmdOption_Click(i); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraMessage);
    layout->addWidget(fraReq, 1);
    layout->addLayout(buttons);
    resize(900, 480);

    mshflexEntry->setFixedCols(1);
    // The row number and the amount are one twip wide: they do not show.
    for (ui::FlexGrid *grid : {mshflexEntry, mshflexProfileList})
        grid->horizontalHeader()->setMinimumSectionSize(1);
    // The callback reads m_target when it is called, not now, so a target given later through
    // prepare is the one searched. With no order list it answers false.
    m_entry = new ui::EntryGrid(*mshflexEntry, *txtEntry, lblMessage, this, entrySettings([this](const QString &code) {
        // The same department's exam already in the chart's order list.
        return m_target.orders && OrderList(*m_target.orders).contains(txtDept->text(), code);
    }), this);
    connect(m_entry, &ui::EntryGrid::KeyDown, this, &frmRequest::txtEntry_KeyDown);
}

frmRequest::~frmRequest() = default;

// The department is stored twice because both copies are read: codeEntered and accept_ take it
// from txtDept, Form_Activate and quantityEntered from Department.
void frmRequest::prepare(const QString &caption, const QString &department, const RequestTarget &target)
{
    setWindowTitle(caption);
    txtDept->setText(department);
    Department = department;
    m_target = target;
}

void frmRequest::open(const QString &caption, const QString &department, const RequestTarget &target)
{
    prepare(caption, department, target);
    exec();
}

// The typing columns are set again whenever the window is shown, since prepare may have changed
// the department and codeEntered may have changed them for a single exam.
void frmRequest::showEvent(QShowEvent *event)
{
    StationDialog::showEvent(event);
    Form_Activate();
}

void frmRequest::Form_Load()
{
    txtEntry->clear();
    {
        // The inner block ends the hold on updates before the entry helper starts on the rebuilt
        // grid.
        auto hold = mshflexEntry->holdUpdates();
        mshflexEntry->clearRows();
        mshflexEntry->setHeaders({QStringLiteral(" "), QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"),
                                  QStringLiteral("QTY"), QStringLiteral("AMOUNT"), QStringLiteral("SECTION"),
                                  QStringLiteral("STAT"), QStringLiteral("REMARKS"), QString(), QString(), QString(),
                                  QString(), QString(), QString(), QString(), QString()});
        mshflexEntry->setRows(2);
        // Integer division gives 11000 / 13 = 846 twips; the section column then gets 1046 and the
        // remarks 3496.
        const int w13 = NominalGridTwips / 13;
        mshflexEntry->setColWidthTwips(ReqNumber, 1);
        // Reads back the number column's width, so that width must be set first.
        mshflexEntry->setColWidthTwips(ReqDescription, mshflexEntry->ColWidthTwips(ReqNumber) + 4000);
        mshflexEntry->setColWidthTwips(ReqCode, w13);
        mshflexEntry->setColWidthTwips(ReqQty, w13);
        mshflexEntry->setColWidthTwips(ReqAmount, 1);   // the amount is not shown
        mshflexEntry->setColWidthTwips(ReqSection, w13 + 200);
        mshflexEntry->setColWidthTwips(ReqStat, w13);
        mshflexEntry->setColWidthTwips(ReqRemarks, w13 + 2650);
        // These columns have no width but hold the remarks' answers, the unit price and the
        // answered mark, which accept_ and quantityEntered read later.
        for (int c = ReqSpecimen; c < RequestColumnCount; ++c)
            mshflexEntry->setColWidthTwips(c, 0);
        for (int c : {ReqCode, ReqQty, ReqSection, ReqStat})
            mshflexEntry->fitColWidth(c);
    }
    m_entry->start();

    mshflexProfileList->clearRows();
    mshflexProfileList->setHeaders({QStringLiteral(" "), QStringLiteral("ExamID"), QStringLiteral("ExamName"),
                                    QStringLiteral("ProfileID"), QStringLiteral("ProfileName")});
    mshflexProfileList->setRows(2);
    mshflexProfileList->setColWidthsTwips({1, 700, 2000, 700, 2000});
}

// Quantity is open to typing only for LB, XR and US. For other departments it is exempt and keeps
// the 1 that codeEntered writes. After a code is accepted, setQuantityColumnFor refines this for
// the exam.
void frmRequest::Form_Activate()
{
    const QString dept = Department.trimmed();
    const bool quantities = dept == QLatin1String("LB") || dept == QLatin1String("XR") || dept == QLatin1String("US");
    m_entry->setExemptColumns(quantities ? QList<int>{ReqDescription, ReqAmount, ReqSection}
                                         : QList<int>{ReqDescription, ReqQty, ReqAmount, ReqSection});
}

// Created at first use and then reused, so answerRemarks must set the dialog up afresh for the
// exam at hand. The popup is its parent and deletes it.
frmRemarks &frmRequest::remarks()
{
    if (!m_remarks)
        m_remarks = new frmRemarks(this);
    return *m_remarks;
}

void frmRequest::cmdOption_Click(int index)
{
    // An access key's click lands a moment after the key: by then the window
    // may be closed, and the chart whose list it writes into with it.
    if (!isVisible())
        return;
    guarded([&] {
        switch (index) {
        case 0:
            accept_();
            break;
        case 1:
            // Goes through the override below, so the Exit button asks about unsaved rows just as
            // Escape does.
            reject();
            break;
        case 2:
            delete_();
            break;
        default:
            break;
        }
    });
}

bool frmRequest::hasEntries() const
{
    // Text typed into the cell editor reaches its cell only on Enter.
    if (!txtEntry->isHidden() && txtEntry->isModified())
        return true;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (!mshflexEntry->TextMatrix(r, ReqCode).isEmpty())
            return true;
    return false;
}

// Accepting does not pass through here, so the question comes up only when the entries would be
// lost.
void frmRequest::reject()
{
    if (hasEntries() && !ui::confirmDiscard())
        return;
    StationDialog::reject();
}

void frmRequest::delete_()
{
    const int row = mshflexEntry->Row();
    if (!m_entry->QualifiedRow(row)) {
        prompts::information(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                             QStringLiteral("MESSAGE"));
        return;
    }
    if (!prompts::question(prompts::naming(QStringLiteral("Are you sure to delete the request?"),
                                           mshflexEntry->TextMatrix(row, ReqDescription)),
                           QStringLiteral("MESSAGE")))
        return;
    // A laboratory profile takes its members with it.
    RemoveProfileRows(mshflexEntry->TextMatrix(row, ReqCode).trimmed(), *mshflexProfileList);
    // The callback returns the row to stand on afterwards. Removing row 3 of a 4-row grid leaves 3
    // rows, and min(3, 2) gives row 2; removing a middle row keeps the number, now held by the row
    // that moved up.
    m_entry->changeRows([&] {
        // Two rows mean the heading and a single entry row. That one is emptied instead of removed
        // so there is still a row to type in, and the clearing runs to the last column so the unit
        // price and answered mark go too.
        if (mshflexEntry->Rows() == 2) {
            clearRow(row, ReqCode, RequestColumnCount - 1);
            return row;
        }
        mshflexEntry->RemoveItem(row);
        return qMin(row, mshflexEntry->Rows() - 1);
    });
}

// Works in two passes: a row that fails the first one stops everything before anything has reached
// the chart.
void frmRequest::accept_()
{
    if (!ui::commitTypedCells(*this))
        return;
    // A row whose remarks were never given is not an order yet, nor is a
    // row typed into without an examination.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const QString code = mshflexEntry->TextMatrix(r, ReqCode);
        bool typed = false;
        // Row 2 with Y under STAT and no code counts as typed and is sent back to its code cell,
        // while a wholly blank row passes both checks.
        for (int c = ReqCode; c <= ReqRemarks; ++c)
            typed = typed || !mshflexEntry->TextMatrix(r, c).trimmed().isEmpty();
        if (typed && code.trimmed().isEmpty()) {
            prompts::exclamation(QStringLiteral("Please complete or delete row %1.").arg(r));
            m_entry->moveTo(r, ReqCode);
            return;
        }
        if (!code.isEmpty() && mshflexEntry->TextMatrix(r, ReqAnswered) != QLatin1String("1")) {
            prompts::exclamation(QStringLiteral("The examination ") + code.trimmed()
                                 + QStringLiteral(" has no remarks yet. Press <Enter> on its code to finish it, or delete it."));
            m_entry->moveTo(r, ReqCode);
            return;
        }
    }
    if (m_target.orders) {
        OrderList orders(*m_target.orders);
        const QString dept = txtDept->text().trimmed();
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            const QStringList cells = mshflexEntry->rowData(r);
            if (cells.value(ReqCode).isEmpty())
                continue;
            // DEPT, then CODE to REMARKS and the remarks' answers in the
            // order list's columns; the list entry columns stay empty.
            QStringList line(OrderColumnCount);
            line[ColDept] = dept;
            // Copies by offset: ReqQty is two after ReqCode, so it lands two after ColCode. Both
            // enums must keep these columns together and in the same order.
            for (int c = ReqCode; c <= ReqRemarks; ++c)
                line[ColCode + c - ReqCode] = cells.value(c);
            // The copy ends at the reason; the unit price and the answered mark serve only this
            // popup and stay behind.
            for (int c = ReqSpecimen; c <= ReqReason; ++c)
                line[ColSpecimen + c - ReqSpecimen] = cells.value(c);
            orders.add(OrderLine::fromCells(line));
        }
    }
    CopyProfileList();
    StationDialog::accept();
}

// Appends the popup's profile members to the chart's list. A missing target, or a list still
// holding just its blank first row, leaves the chart as it is.
void frmRequest::CopyProfileList()
{
    ui::FlexGrid *chart = m_target.profiles;
    if (!chart || (mshflexProfileList->Rows() == 2 && mshflexProfileList->TextMatrix(1, ProfileExamID).isEmpty()))
        return;
    // Row 1 must exist before its exam ID can be tested below.
    if (chart->Rows() < 2)
        chart->setRows(2);
    for (int r = 1; r < mshflexProfileList->Rows(); ++r) {
        int target = 1;
        // A blank row 1 is filled first and later members get new rows. Into an empty chart list,
        // the first member goes to row 1; the second grows the grid to 3 rows and takes row 2.
        if (!chart->TextMatrix(1, ProfileExamID).isEmpty()) {
            chart->setRows(chart->Rows() + 1);
            target = chart->Rows() - 1;
        }
        for (int c = ProfileExamID; c <= ProfileName; ++c)
            chart->setTextMatrix(target, c, mshflexProfileList->TextMatrix(r, c));
    }
}

// Both end columns are included.
void frmRequest::clearRow(int row, int fromCol, int toCol)
{
    for (int c = fromCol; c <= toCol; ++c)
        mshflexEntry->setTextMatrix(row, c, QString());
}

}   // namespace orders
