/*
 * Lists the requests a patient's ward sent to one department, shows the items of the one clicked,
 * and prints its form again. Both grids are filled by one stored procedure. The upper grid keeps
 * the request number in a hidden column, and that number drives the item list, the check before
 * printing and the printed copy. Printing needs a shown item, then a validated user, then a
 * comparison with the database under locks. If an item was revoked in between, the window is laid
 * out afresh and nothing is printed.
 */
#include "ward_requests/frmRequestReprint.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "ward_requests/RequestForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void layOut(ui::FlexGrid &grid, const QStringList &headers, const QList<int> &widths)
{
    // Going down to the heading row and then up to two rows leaves one data row, so the rows of an
    // earlier load do not stay when Form_Load runs again.
    grid.setRows(1);
    grid.setCols(int(headers.size()));
    grid.setHeaders(headers);
    grid.setRows(2);
    for (int c = 0; c < int(widths.size()); ++c) {
        grid.setColWidthTwips(c, widths.at(c));
        // A width of 0 marks a column that holds data but is not shown.
        grid.setColHidden(c, widths.at(c) == 0);
    }
}

// Mode 1 with an empty request number gives the list of sends; mode 0 with a number gives the
// items of that send.
db::Recordset requests(const QString &revenue, const QString &idNum, int mode, const QString &requestNum)
{
    return sqlconnection().call(QStringLiteral("STATION..GetRequestByRevenueID"), {revenue, idNum, mode, requestNum});
}

}   // namespace

frmRequestReprint::frmRequestReprint(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    mshPerTransaction = new ui::FlexGrid(this);
    mshPerTransaction->setObjectName(QStringLiteral("mshPerTransaction"));
    mshDetailed = new ui::FlexGrid(this);
    mshDetailed->setObjectName(QStringLiteral("mshDetailed"));
    cmdPrint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *perTransaction = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    (new QVBoxLayout(perTransaction))->addWidget(mshPerTransaction);
    auto *detailed = new QGroupBox(QStringLiteral("Detailed list"), this);
    (new QVBoxLayout(detailed))->addWidget(mshDetailed);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(perTransaction, 1);
    layout->addWidget(detailed, 1);
    layout->addLayout(buttons);
    resize(780, 460);

    connect(cmdPrint, &QPushButton::clicked, this, &frmRequestReprint::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mshPerTransaction, &ui::FlexGrid::Click, this, &frmRequestReprint::mshPerTransaction_Click);
}

QString frmRequestReprint::idNum() const
{
    return m_chart ? m_chart->header().txtId : QString();
}

void frmRequestReprint::Form_Load()
{
    // Column 4 has no heading and no width: it carries the request number that the other methods
    // read from the current row.
    layOut(*mshPerTransaction,
           {QStringLiteral("#"), QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
            QStringLiteral("No. of Items"), QString()},
           {0, 4000, 4000, 1200, 0});
    // Frequency is hidden for the central supply ("CS") and keeps its place, so the fields bind to
    // the same columns for both departments.
    layOut(*mshDetailed,
           {QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Frequency"),
            QStringLiteral("Quantity"), QStringLiteral("Remarks")},
           {0, 1000, 5000, m_revenue == QLatin1String("CS") ? 0 : 1300, 1500, 2000});
    LoadRequestList();
}

void frmRequestReprint::LoadRequestList()
{
    // An empty answer leaves the grid as it is, which after Form_Load is the one blank row.
    const db::Recordset rs = requests(m_revenue, idNum(), 1, QString());
    if (rs.rowCount() > 0)
        ui::bindRecordset(*mshPerTransaction, rs, {.columns = ui::GridColumns::allFields(1, 4), .minRows = 2});
}

void frmRequestReprint::mshPerTransaction_Click()
{
    LoadRequestItems();
}

void frmRequestReprint::LoadRequestItems()
{
    // A list that cannot be read keeps the items it showed.
    try {
        const QString requestNum = mshPerTransaction->TextMatrix(mshPerTransaction->Row(), 4);
        const db::Recordset rs = requests(m_revenue, idNum(), 0, requestNum);
        if (rs.rowCount() > 0)
            ui::bindRecordset(*mshDetailed, rs, {.columns = ui::GridColumns::allFields(1, 5), .minRows = 2});
    } catch (const std::exception &) {
    }
}

void frmRequestReprint::cmdPrint_Click()
{
    guarded([&] {
        // Column 1 of the item list is empty until a send has been clicked and its items bound, so
        // this tells whether anything was chosen.
        if (mshDetailed->TextMatrix(mshDetailed->Row(), 1).isEmpty()) {
            prompts::information(QStringLiteral("Please select request transaction to reprint."));
            return;
        }
        if (!validateUser())
            return;
        // An item revoked since the list was read: said, and the lists show what stands.
        if (runSave([&] {
                // The check writes nothing. The transaction is there to hold the locks of the
                // query until the comparison is done, and it ends before the report opens, so no
                // lock waits on the user.
                db::Transaction check(sqlconnection());
                requireSendAsListed(sqlconnection());
                check.commit();
            })
            == SaveOutcome::ChangedMeanwhile) {
            // Form_Load and not just LoadRequestList: the item grid must be emptied too, since it
            // still shows the revoked item.
            Form_Load();
            return;
        }
        PrintRequestCopy();
        LoadRequestList();
    });
}

void frmRequestReprint::requireSendAsListed(db::Connection &connection) const
{
    const int row = mshPerTransaction->Row();
    const QString requestNum = mshPerTransaction->TextMatrix(row, 4);
    const QString listed = mshPerTransaction->TextMatrix(row, 3).trimmed();
    // Without a request number or a listed count there is nothing to compare, so the check passes.
    if (requestNum.trimmed().isEmpty() || listed.isEmpty())
        return;
    // The send is the lines one nurse sent at one time.
    const db::Recordset lines = db::readToSave(
        connection,
        QStringLiteral("SELECT c.Description, ISNULL(c.RecordStatus, '') AS RecordStatus, c.RevokeBy "
                       "FROM STATION..tbNurseCommunicationFile AS s WITH (UPDLOCK, HOLDLOCK) "
                       "INNER JOIN STATION..tbNurseCommunicationFile AS c WITH (UPDLOCK, HOLDLOCK) "
                       "ON c.IDNum = s.IDNum AND c.RevenueID = s.RevenueID AND c.RequestDate = s.RequestDate AND c.UserID = s.UserID "
                       "WHERE s.RequestNum = ? AND s.IDNum = ? AND s.RevenueID = ? ORDER BY c.RevokeDate DESC"),
        {requestNum, idNum(), m_revenue});
    // Rows come with the latest revocation first, so the first "R" row met is the one the message
    // names. The other rows are counted as standing.
    int standing = 0;
    int revoked = -1;
    for (int r = 0; r < lines.rowCount(); ++r) {
        if (lines.textAt(r, QStringLiteral("RecordStatus")).trimmed() == QLatin1String("R")) {
            if (revoked < 0)
                revoked = r;
        } else {
            ++standing;
        }
    }
    // Both signs are needed: a revoked line and a count that no longer fits. With 3 listed and one
    // revoked since, 2 stand and the print is stopped. If that line was already revoked when the
    // list was read, 2 were listed, 2 stand, and it goes on.
    if (revoked < 0 || QString::number(standing) == listed)
        return;
    db::requireStillAsRead(
        connection, false,
        db::changedMeanwhileMessage(QStringLiteral("The request for ") + lines.textAt(revoked, QStringLiteral("Description")).trimmed()
                                        + QStringLiteral(" sent ") + mshPerTransaction->TextMatrix(row, 1).trimmed()
                                        + QStringLiteral(" was revoked"),
                                    EmployeeLastName(lines.textAt(revoked, QStringLiteral("RevokeBy")))));
}

void frmRequestReprint::PrintRequestCopy()
{
    guarded([&] {
        wardrequests::RequestFormCopy copy;
        copy.reprint = true;
        copy.revenue = m_revenue;
        // The copy carries the name and code of the user just validated, so validateUser() has to
        // succeed before this runs.
        copy.userName = validation().ValidatedUserName;
        copy.userCode = validation().ValidatedUserCode;
        copy.requestNum = mshPerTransaction->TextMatrix(mshPerTransaction->Row(), 4);
        copy.title = m_revenue == QLatin1String("PH") ? QStringLiteral("PHARMACY REQUEST FORM")
                                                      : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM");
        reportcalls::showReport(wardrequests::requestFormCall(m_chart->header(), copy));
    });
}

void showRequestReprint(const QString &revenue, ChartContext &chart)
{
    frmRequestReprint &window = ui::window<frmRequestReprint>();
    // Revenue and chart go in before exec(), since Form_Load already queries with both.
    window.setRevenueID(revenue);
    window.setChart(&chart);
    window.exec();
    ui::unload<frmRequestReprint>();
}
