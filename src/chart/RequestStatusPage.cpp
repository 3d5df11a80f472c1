/*
 * Builds the request-status tab and loads its four lists. Get_CanPenProc() is the one loader: it
 * resets the three request grids, fills them and the assessment list, then keeps the database
 * marks by which listsAsRead() tells whether the lists are still current. Refresh and a
 * double-click on grid 0 or 2 run it. A double-click on grid 1 leads to revokeSelectedRequest(),
 * which checks rights and asks for validation before revoke() writes in one transaction, and then
 * loads the lists again.
 */
#include "chart/RequestStatusPage.h"

#include "chart/ChartComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/MeterPacer.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/checks/RequestChecks.h"
#include "wider/clsRequest.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Headers of the processed and result lists, and the recordset field of each
// column (column 0 is the fixed column).
struct RequestColumn {
    const char *header;
    const char *field;
};
// The position in this table is the grid column, so the cases of requestColumnWidth() must move
// along with a row inserted here. The header only captions the column; the field is the name
// looked up in the recordset.
constexpr RequestColumn requestColumns[] = {
    {"", ""},
    {"ITEM DESCRIPTION", "ITEM DESCRIPTION"},
    {"QTY", "QTY"},
    {"DEPT", "DEPT"},
    {"REQUEST DATE/TIME", "Request Date/Time"},
    {"Code", "Code"},
    {"REQUESTED BY", "REQUESTED BY"},
    {"PROCESS DATE/TIME", "PROCESS DATE/TIME"},
    {"PROCESSED BY", "PROCESSED BY"},
    {"RESULT DATE/TIME", "RESULT DATE/TIME"},
    {"RESULT BY", "RESULT BY"},
    {"REMARKS", "Remarks"},
};
constexpr int requestColumnCount = int(std::size(requestColumns));

// Assessment list widths in twips, columns 0 to 11 (column 5 follows IsShowAmount).
constexpr int assessmentWidths[12] = {1, 0, 0, 1000, 0, 3000, 0, 0, 2500, 1000, 0, 1000};

ui::FlexGrid *makeGrid(QWidget *parent, const QString &name)
{
    auto *grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    grid->setFixedCols(1);
    return grid;
}

// The request lists' widths: fixed amounts and shares of the grid's own width W.
int requestColumnWidth(int column, int gridWidthTwips, int column0)
{
    // For a grid of 9000 twips and column0 = 1, columns 2, 3 and 5 get 9000 / 13 = 692, columns 6,
    // 8 and 10 get 1800, and columns 1 and 11 get 3001.
    switch (column) {
    case 0: return column0;
    case 1: case 11: return column0 + 3000;
    case 4: case 7: case 9: return column0 + 2000;
    case 2: case 3: case 5: return qRound(gridWidthTwips / 13.0);
    case 6: case 8: case 10: return qRound(gridWidthTwips / 5.0);
    default: return 1000;
    }
}

// Shows a recordset as it comes: its field names head columns 1 onward,
// its rows are the data rows.
void showAsItComes(ui::FlexGrid *grid, const db::Recordset &rs)
{
    ui::bindRecordset(*grid, rs,
                      {.columns = ui::GridColumns::allFields(1), .minRows = 2, .captions = true, .fitCols = true});
}

// Widens the columns whose caption or texts would be cut off.
void fitColumns(ui::FlexGrid *grid)
{
    // Starts at 1 because column 0 is the fixed column and keeps the width it was given.
    for (int c = 1; c < grid->Cols(); ++c)
        grid->fitColWidth(c);
}

} // namespace

// Only builds the controls and heads the empty grids; the database is not read before
// Get_CanPenProc() runs.
RequestStatusPage::RequestStatusPage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::RequestStatus)
{
    setObjectName(QStringLiteral("RequestStatusPage"));
    auto *layout = new QGridLayout(this);

    const QStringList captions = {QStringLiteral("Reports"), QStringLiteral("List of Processed Requests"),
                                  QStringLiteral("List of Pending Requests"), QStringLiteral("List of Exams with Results")};
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = new QLabel(captions.at(i), this);
        imgRequest[i]->setObjectName(QStringLiteral("imgRequest_%1").arg(i));
        QFont f = imgRequest[i]->font();
        f.setBold(true);
        imgRequest[i]->setFont(f);
    }
    for (int i = 0; i < 3; ++i) {
        mshflexProcessed[i] = makeGrid(this, QStringLiteral("mshflexProcessed_%1").arg(i));
        connect(mshflexProcessed[i], &ui::FlexGrid::DblClick, this,
                [this, i] { mshflexProcessed_DblClick(i); });
    }

    auto *lists = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // imgRequest[0] heads the side column, so grid i takes caption i + 1: grid 1 sits under
        // "List of Pending Requests".
        lists->addWidget(imgRequest[i + 1]);
        lists->addWidget(mshflexProcessed[i], 1);
    }
    layout->addLayout(lists, 0, 0, 2, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(imgRequest[0]);
    reportsArea = new QVBoxLayout;
    side->addLayout(reportsArea, 1);

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto *frame = new QGridLayout(fraList);
    mshflexList = makeGrid(fraList, QStringLiteral("mshflexList"));
    txtMessage = new QLabel(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setAlignment(Qt::AlignCenter);
    frame->addWidget(mshflexList, 0, 0);
    // Shares the cell of mshflexList on purpose: fillAssessmentList() raises the message over the
    // grid or hides it.
    frame->addWidget(txtMessage, 0, 0);
    side->addWidget(fraList, 1);

    auto *buttons = new QHBoxLayout;
    const QStringList buttonCaptions = {QStringLiteral("Refresh"), QStringLiteral("&Exit")};
    for (int i = 0; i < 2; ++i) {
        cmdView[i] = new QPushButton(buttonCaptions.at(i), this);
        cmdView[i]->setObjectName(QStringLiteral("cmdView_%1").arg(i));
        // Get_CanPenProc() throws its failures to the caller, so the click is guarded here; the
        // double-click slot has its own guard inside.
        connect(cmdView[i], &QPushButton::clicked, this, [this, i] { guarded([&] { cmdView_Click(i); }); });
        buttons->addWidget(cmdView[i]);
    }
    side->addLayout(buttons);
    layout->addLayout(side, 0, 1, 2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    // The pending grid gets a 13th column, index 12, because revokeSelectedRequest() takes the
    // request number from the last column.
    for (int i = 0; i < 3; ++i)
        prepareRequestGrid(mshflexProcessed[i], i == 1 ? requestColumnCount + 1 : requestColumnCount);
}

void RequestStatusPage::prepareRequestGrid(ui::FlexGrid *grid, int columns)
{
    auto hold = grid->holdUpdates();
    grid->clearContents();
    grid->setRows(2);
    grid->setCols(columns);
    // Before the page is laid out its grids can be very narrow, so at least 600 pixels are
    // reckoned with, at 15 twips each: 600 * 15 = 9000.
    const int width = qMax(grid->width(), 600) * 15;
    for (int c = 0; c < columns; ++c) {
        // Column 12 of the pending grid lies past the end of requestColumns, so it gets an empty
        // heading and a plain width of 1000 instead of an index beyond the table.
        grid->setTextMatrix(0, c, c < requestColumnCount ? QString::fromLatin1(requestColumns[c].header) : QString());
        grid->setColHidden(c, false);
        grid->setColWidthTwips(c, c < requestColumnCount ? requestColumnWidth(c, width, 1) : 1000);
    }
    fitColumns(grid);
}

// Swaps the twelve columns for six and disables the grid. The next Get_CanPenProc() brings the
// full columns back through prepareRequestGrid(), and the grid is enabled again only when its list
// has rows.
void RequestStatusPage::showEmptyLayout(ui::FlexGrid *grid)
{
    // " |<ITEM DESCRIPTION ... |QTY|DEPT|<DATE/TIME ... |<Code"
    grid->clearContents();
    grid->setHeaders({QStringLiteral(" "), QStringLiteral("ITEM DESCRIPTION                                     "),
                      QStringLiteral("QTY"), QStringLiteral("DEPT"),
                      QStringLiteral("DATE/TIME                     "), QStringLiteral("Code")});
    for (int c : {1, 4, 5})
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setRows(2);
    fitColumns(grid);
    grid->setEnabled(false);
}

void RequestStatusPage::fillPendingList()
{
    ui::FlexGrid *grid = mshflexProcessed[1];
    const db::Recordset rs = chart::nurseRequestList(chart().header().txtId, QString::fromLatin1(clsRequest::Pending));
    if (rs.isEmpty()) {
        grid->setRows(2);
        // A disabled grid takes no double-click, so an empty list cannot start a revoke.
        grid->setEnabled(false);
        return;
    }
    // The recordset decides the column order here. revokeSelectedRequest() depends on it:
    // description in column 1, department in column 3, request number in the last column. A change
    // to the fields of the pending list must keep these places.
    showAsItComes(grid, rs);
    fitColumns(grid);
    grid->setEnabled(true);
}

void RequestStatusPage::fillProcessedList(ui::FlexGrid *grid, const QString &listType)
{
    const db::Recordset rs = chart::nurseRequestList(chart().header().txtId, listType);
    if (rs.isEmpty()) {
        showEmptyLayout(grid);
        return;
    }
    // A column whose field the list lacks stays empty.
    ui::GridColumns columns;
    // Fields are bound by name, so their order in the recordset does not matter here, unlike in
    // the pending list. Without "Remarks", for instance, column 11 stays blank and the others keep
    // their places.
    for (int c = 1; c < requestColumnCount; ++c) {
        const QString field = QString::fromLatin1(requestColumns[c].field);
        if (rs.hasField(field))
            columns.add(c, field);
    }
    // progressMeter() can be null, as it is for a CurrentPatientChart, so the pacer has to accept
    // that.
    ui::MeterPacer meter(chart().progressMeter());
    ui::bindRecordset(*grid, rs, {.columns = columns, .minRows = 2, .eachRecord = [&](int record, int) {
                                      meter.step(record + 1, rs.rowCount());
                                  }});
    fitColumns(grid);
    grid->setEnabled(true);
}

void RequestStatusPage::fillAssessmentList()
{
    auto hold = mshflexList->holdUpdates();
    mshflexList->clearContents();
    mshflexList->setRows(2);
    mshflexList->setCols(12);
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                                  {chart().header().txtId});
    // Its times (column 9) in one format, whether saved with milliseconds or not.
    ui::bindRecordset(*mshflexList, rs,
                      {.columns = ui::GridColumns::allFields(1).format(9, formats::formatStoredDateTime),
                       .minRows = 2,
                       .captions = true,
                       .fitCols = true});
    for (int c = 0; c < 12; ++c) {
        // Column 5 is 3000 wide when amounts are shown and 0 otherwise. Columns 1, 2, 4, 6, 7 and
        // 10 have width 0 in either case.
        const int width = (c == 5 && !settings().IsShowAmount) ? 0 : assessmentWidths[c];
        mshflexList->setColWidthTwips(c, width);
        // Zero width alone would not be enough: fitColumns() below visits these columns too and
        // may widen them, so they are hidden as well.
        mshflexList->setColHidden(c, width == 0);
    }
    fitColumns(mshflexList);
    if (rs.isEmpty()) {
        // Leaves the heading row alone, without the blank data row that minRows asks for.
        mshflexList->setRows(1);
        txtMessage->show();
        txtMessage->raise();
    } else {
        txtMessage->hide();
        mshflexList->setRow(1);
    }
}

void RequestStatusPage::Get_CanPenProc()
{
    // Taken before the reads: a change made meanwhile is read the next time.
    const std::optional<QList<quint64>> marks = sqlconnection().dataMarks(db::hospitalDatabases());
    // Cleared before the first read, so a load that throws halfway leaves listsAsRead() false and
    // the lists are not taken for current.
    m_readMarks.reset();
    // All three grids are emptied before the first query, so a failed read cannot leave an earlier
    // patient's requests standing in a later grid.
    prepareRequestGrid(mshflexProcessed[0], requestColumnCount);
    prepareRequestGrid(mshflexProcessed[1], requestColumnCount + 1);
    prepareRequestGrid(mshflexProcessed[2], requestColumnCount);
    fillPendingList();
    fillProcessedList(mshflexProcessed[0], QString::fromLatin1(clsRequest::Processed));
    fillProcessedList(mshflexProcessed[2], QString::fromLatin1(clsRequest::WithResults));
    fillAssessmentList();
    // Reached only when all four lists were read. If no marks could be had, the value stays empty
    // and listsAsRead() keeps answering false.
    m_readMarks = marks;
    m_readFor = chart().header().txtId;
}

bool RequestStatusPage::listsAsRead()
{
    // The cheap tests come first: the databases are asked for their marks only when a complete
    // load for this same patient exists. Marks that cannot be had now compare unequal to the
    // stored ones, which also gives false.
    return m_readMarks && m_readFor == chart().header().txtId
           && sqlconnection().dataMarks(db::hospitalDatabases()) == m_readMarks;
}

void RequestStatusPage::cmdView_Click(int index)
{
    if (index == 0)
        Get_CanPenProc();
    else
        chart().exitChart();
}

void RequestStatusPage::mshflexProcessed_DblClick(int index)
{
    guarded([&] {
        if (index == 1) {
            // The pick has to be taken first, because revokeSelectedRequest() reads the row back
            // through RowPick.
            ui::RowPick::of(*mshflexProcessed[1]).take();
            revokeSelectedRequest();
            return;
        }
        // On the processed and result lists a double-click is just another refresh.
        Get_CanPenProc();
    });
}

bool RequestStatusPage::revoke(const QString &requestNum, const QString &description)
{
    LoadServerDate();
    db::Connection &connection = sqlconnection();
    const QString number = requestNum.trimmed();
    const QString request = QStringLiteral("The request for ") + description.trimmed();
    // Only SaveOutcome::Saved gives true; any other outcome of runSave() gives false.
    return runSave([&] {
        // UPDLOCK with HOLDLOCK keeps the row locked until this transaction ends, so no other
        // workstation can process or revoke the request between the status check and the
        // procedure. Reading the status outside the transaction would lose that.
        db::Transaction transaction(connection);
        // Still pending, as the list showed it, or nothing is written.
        const db::Recordset status = db::readToSave(
            connection,
            QStringLiteral("SELECT ISNULL(RecordStatus, '') AS RecordStatus, RevokeBy, ProcessBy "
                           "FROM STATION..tbNurseCommunicationFile WITH (UPDLOCK, HOLDLOCK) WHERE RequestNum = ?"),
            {number});
        // A number without a row passes this check and is left to the proof demanded after the
        // procedure has run.
        if (!status.isEmpty()) {
            // After trimming, blank means pending and "X" processed; any other status is told as
            // revoked. A request with "X" is reported as "was processed" with the last name of
            // ProcessBy, any other with that of RevokeBy.
            const bool processed = status.text(QStringLiteral("RecordStatus")).trimmed() == QLatin1String("X");
            const bool pending = status.text(QStringLiteral("RecordStatus")).trimmed().isEmpty();
            // The message, and the employee lookup in it, is built only when the request is no
            // longer pending.
            db::requireStillAsRead(
                connection, pending,
                pending ? QString()
                        : db::changedMeanwhileMessage(
                              request + (processed ? QStringLiteral(" was processed") : QStringLiteral(" was revoked")),
                              EmployeeLastName(status.text(processed ? QStringLiteral("ProcessBy")
                                                                     : QStringLiteral("RevokeBy")))));
        }
        // The user code and remarks come from the validation the caller has just completed, so
        // revoke() must not run without one.
        const db::Recordset result = connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"),
                                                     {number, validation().ValidatedUserCode,
                                                      validation().ValidationRemarks});
        bool revoked = false;
        if (result.hasField(QStringLiteral("RowsChanged"))) {
            // An empty result or a count of 0 means the procedure changed nothing, and the revoke
            // is not taken as done.
            revoked = !result.isEmpty() && result.numberAt(0, QStringLiteral("RowsChanged")) > 0;
        } else {
            // A server procedure that reports nothing: the request must now be
            // revoked by this user.
            const db::Recordset after = connection.call(QStringLiteral("STATION..sp_Nurse_Check_Request"), {number});
            // Status "R" alone proves nothing, since another user may have revoked the request;
            // RevokeBy must also match the validated user. Both sides are trimmed so that padding
            // does not make equal codes differ.
            revoked = !after.isEmpty() && after.textAt(0, QStringLiteral("RecordStatus")).trimmed() == QLatin1String("R")
                      && after.textAt(0, QStringLiteral("RevokeBy")).trimmed() == validation().ValidatedUserCode.trimmed();
        }
        db::requireStillAsRead(connection, revoked,
                               revoked ? QString()
                                       : db::changedMeanwhileMessage(request + QStringLiteral(" was processed or revoked")));
        // Stays last, after the proof that the revoke took effect, so an unproven one is not
        // committed.
        transaction.commit();
    }) == SaveOutcome::Saved;
}

void RequestStatusPage::revokeSelectedRequest()
{
    // The request double-clicked, never the row the list's cursor rests on.
    ui::FlexGrid *grid = mshflexProcessed[1];
    // A double-click on the heading or below the last request picks none:
    // say what to choose rather than do nothing.
    if (!ui::RowPick::of(*grid).orRefuse(QStringLiteral("request")))
        return;
    const int row = ui::RowPick::pickedRow(*grid);
    const QString description = grid->TextMatrix(row, 1);
    const QString department = grid->TextMatrix(row, 3);
    // Counts from the end, since the bound recordset may change the number of columns: with 13
    // columns the number is read from column 12.
    const QString requestNum = grid->TextMatrix(row, grid->Cols() - 1);
    // A row without a request number, such as the blank one under the headings, has nothing to
    // revoke, so the lists are only read again.
    if (row < 1 || requestNum.trimmed().isEmpty()) {
        Get_CanPenProc();
        return;
    }

    // Comes before the rights check, so the setting stops laboratory requests even for users who
    // may cancel others. This return and the next leave the lists as they are.
    if (Parameters().DisableLBCancellation() && department.trimmed() == QLatin1String("LB")) {
        prompts::information(QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator.")
                             + QStringLiteral("\r\n\r\n")
                             + QStringLiteral("Please notify the laboratory department to do the cancellation instead."));
        return;
    }
    if (!HasUserRight(QStringLiteral("2"))) {
        prompts::information(QStringLiteral("Sorry, you don't have access right to Cancel Requested Exams!"));
        return;
    }
    // The order matters, as each step runs only when the one before it passed: first whether the
    // request can still be revoked, then the confirmation, then the validation. Validation comes
    // last because revoke() stores the user code and remarks it leaves behind.
    if (!CannotRevokeRequest(requestNum)
        && prompts::question(QStringLiteral("Are you sure you want to cancel ") + description + QStringLiteral("?"),
                             QStringLiteral("Confirmation"))
        && validateOrAskAgain(QStringLiteral("Request was not revoked! ") + QStringLiteral("\r\n")
                                          + QStringLiteral("Are you sure you want to revoke this request?"),
                                      QStringLiteral("Confirmation"), ValidationFor::Cancellation))
        revoke(requestNum, description);   // a request no longer pending is told and left as it is
    // Runs after a revoke, a refusal or a "No" alike, so the list also drops a request that
    // someone else has dealt with meanwhile.
    Get_CanPenProc();
}
