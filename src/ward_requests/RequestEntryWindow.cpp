/*
 * Builds the entry grid for either request window and carries its lines through to the send. The
 * revenue given at construction picks the texts, the column layout and the required columns;
 * Form_Load then resets the grid to one blank line and takes the snapshot that reject() relies on.
 * Saving runs in a fixed order: typed cells are committed, gates and lines checked, doctor and
 * user asked for, then the lines are sent and the form is printed if the settings want it. The
 * grid's cells hold the lines, so the checks and the send both read them there.
 */
#include "ward_requests/RequestEntryWindow.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/reportcalls/ReportCall.h"
#include "ward_requests/RequestForm.h"
#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wardrequests;

namespace {

const QString SupplyNotice = QStringLiteral(
    "Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
    "Activity) and Central Supplies department will be notified. Once processed, requests will be transferred to list "
    "of processed requests.");
const QString MedicineNotice = QStringLiteral(
    "Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
    "Activity) and Pharmacy department will be notified. Once processed, requests will be transferred to list of "
    "processed requests.");

}   // namespace

// Lays the window out and configures the entry grid; rows, headings and widths come with
// Form_Load. The revenue must be known here, since it decides where STAT stands: column 9 for
// medicines, column 8 for supplies.
RequestEntryWindow::RequestEntryWindow(Revenue revenue, QWidget *parent) : StationDialog(parent), m_revenue(revenue)
{
    const bool medicine = medicineWindow();
    setObjectName(medicine ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSREntry"));
    setWindowTitle(medicine ? QStringLiteral("Pharmacy Request Entry") : QStringLiteral("Central Supply Request Entry"));

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    Label1 = new QLabel(medicine ? MedicineNotice : SupplyNotice, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label1, 1);
    // The button's index goes straight to cmdMedOption_Click, so the order of these captions and
    // the cases of its switch must agree.
    ui::addButtonArray(buttons, this, cmdMedOption, {"&Save", "&Close", "&Delete"}, QStringLiteral("cmdMedOption_%1"),
                       [this](int i) { cmdMedOption_Click(i); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(buttons);
    resize(900, 420);

    ui::EntryGrid::Settings s;
    s.entryColumns = medicine ? 10 : 9;
    s.columnMaxLength = {0, 5, 35, 8, 3, 3, 30, 0, 0, medicine ? 1 : 0};
    s.numericColumns = {ColQuantity, ColAmount};
    s.hints = {{ColCode, medicine ? QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")
                                  : QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.")},
               {ColDosage, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
               {ColQuantity, QStringLiteral("Type Quantity to request then Press <Enter>.")},
               {ColRemarks, medicine ? QStringLiteral("Type additional remarks and then press <Enter>.")
                                     : QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
               {colStat(), QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then "
                                          "Press <Enter>.")}};
    // A supply line has no dosage; asking for one here would keep supply lines from counting as
    // complete, and completeLines would send none.
    s.completeColumns = medicine ? QList<int>{ColCode, ColDosage, ColQuantity, ColAmount}
                                 : QList<int>{ColCode, ColQuantity, ColAmount};
    s.lastColumn = colStat();
    s.clearFrom = 1;
    s.clearTo = colStat();
    s.exemptPlaces = medicine ? 7 : 6;
    s.compareLastRow = medicine;
    // F3 is handled by the window instead: F3Pressed goes to deleteRequestLine, which asks before
    // it removes a line.
    s.f3DeletesRow = false;
    // Only the code of a line without an item can be typed into.
    s.mayEdit = [this](int row, int col) {
        return col <= ColCode || !mshflexEntry->TextMatrix(row, ColDescription).isEmpty();
    };
    m_entry = new ui::EntryGrid(*mshflexEntry, *txtEntry, lblMessage, this, s, this);
    connect(m_entry, &ui::EntryGrid::KeyDown, this, &RequestEntryWindow::txtEntry_KeyDown);
    connect(m_entry, &ui::EntryGrid::F3Pressed, this, [this] { deleteRequestLine(); });
    connect(txtEntry, &QLineEdit::textEdited, this, [this] { showHint(); });
    // The cell editor lies over the grid; what counts is what reached the cells.
    m_entries.ignore(txtEntry);
}

QString RequestEntryWindow::idNum() const
{
    return m_chart ? m_chart->header().txtId : QString();
}

// Puts the window back to its unsent state: sent flag, item facts, grid and snapshot. The settings
// are loaded before the button caption and the amount column, which both depend on them.
void RequestEntryWindow::Form_Load()
{
    const bool medicine = medicineWindow();
    m_sent = false;
    m_items.clear();
    LoadHospitalSettings();
    cmdMedOption[0]->setText(settings().PrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));

    ui::FlexGrid &grid = *mshflexEntry;
    grid.setCols(medicine ? 10 : 9);
    grid.setRows(2);
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setTextMatrix(1, c, QString());
    QStringList headers{QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Item Description"),
                        QStringLiteral("Dosage"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                        QStringLiteral("Remarks"), QString(), QString(), QString()};
    // Cutting the list to the grid's columns makes its last entry the STAT column in both windows:
    // index 9 of ten, or index 8 of nine.
    headers = headers.mid(0, grid.Cols());
    headers.last() = QStringLiteral("STAT");
    grid.setHeaders(headers);
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    // The amount shows only when the setting allows it and the parameter does not hide it. A
    // hidden amount is still filled in, as a complete line needs one.
    const bool showAmount = settings().IsShowAmount && !Parameters().HideCSPHRequestAmt();
    // Widths by column. Column 7 is the generic flag for medicines but the unit price for
    // supplies, and gets 1 in both; column 8 is the medicines' unit price, also 1, but the
    // supplies' STAT at 600. The loop below hides whatever is 1 or less, so the supplies' dosage,
    // at 0, goes too.
    const int widths[10] = {0, 800, 4900, medicine ? 800 : 0, 1000, showAmount ? 800 : 0, 2200, 1, medicine ? 1 : 600, 600};
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setColWidthTwips(c, widths[c]);
        grid.setColHidden(c, widths[c] <= 1);
    }
    m_entry->setExemptColumns(medicine ? QList<int>{0, 5, 7, 8} : QList<int>{0, 2, 3, 5, 7});
    m_entry->start();
    // Taken last: the row number and the blank cells written above must belong to the starting
    // state, or an untouched window could ask about unsent lines when it closes.
    m_entries.take(mshflexEntry);
}

void RequestEntryWindow::reject()
{
    // A send that went through closes the window with nothing left to lose.
    if (!m_sent && !m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void RequestEntryWindow::showHint()
{
    const int col = m_entry->Col();
    if (col == ColCode && medicineWindow())
        lblMessage->setText(QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
}

// Rows that are not complete are left out without a word, which is why linesReadyToSend has to run
// first and refuse a line only begun.
QList<RequestLine> RequestEntryWindow::completeLines() const
{
    QList<RequestLine> lines;
    const ui::FlexGrid &grid = *mshflexEntry;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!m_entry->CompleteRow(r))
            continue;
        RequestLine line;
        line.code = grid.TextMatrix(r, ColCode);
        line.description = grid.TextMatrix(r, ColDescription);
        line.dosage = grid.TextMatrix(r, ColDosage);
        line.quantity = grid.TextMatrix(r, ColQuantity);
        line.amount = grid.TextMatrix(r, ColAmount);
        line.remarks = grid.TextMatrix(r, ColRemarks);
        line.stat = grid.TextMatrix(r, colStat());
        // Column 7 holds the unit price in the supply window, so reading it there would pass a
        // price off as the flag.
        line.genericFlag = medicineWindow() ? grid.TextMatrix(r, ColGenericFlag) : QString();
        lines << line;
    }
    return lines;
}

void RequestEntryWindow::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        SaveRequests();
        break;
    case 1:
        close();
        break;
    case 2:
        deleteRequestLine();
        break;
    default:
        break;
    }
}

void RequestEntryWindow::deleteRequestLine()
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    if (!m_entry->QualifiedRow(row)) {
        prompts::information(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    if (prompts::question(prompts::naming(QStringLiteral("Are you sure to delete the request?"), grid.TextMatrix(row, ColDescription)),
                          QStringLiteral("Confirmation"))) {
        // Two rows are the headings and the only line, which is blanked rather than removed so
        // that a line to type into remains. With three or more the row goes, and the editor takes
        // the text of the cell that is current afterwards.
        if (grid.Rows() > 2) {
            grid.RemoveItem(row);
            txtEntry->setText(grid.Text());
        } else {
            txtEntry->clear();
            for (int c = 1; c < grid.Cols(); ++c)
                grid.setTextMatrix(row, c, QString());
        }
        txtEntry->hide();
    }
    m_entry->renumber();
}

// --- sending -------------------------------------------------------------------------

bool RequestEntryWindow::linesReadyToSend()
{
    const ui::FlexGrid &grid = *mshflexEntry;
    const bool medicine = medicineWindow();
    const QString nothing = medicine ? QStringLiteral("Please enter medicines to request.")
                                     : QStringLiteral("Please enter supplies to request.");
    if (grid.TextMatrix(1, ColDescription).isEmpty()) {
        prompts::information(nothing);
        return false;
    }
    bool anyComplete = false;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString item = grid.TextMatrix(r, ColDescription);
        // Dosage and quantity are tested before the general check below, so that the message can
        // say which of them is missing.
        if (medicine && !item.trimmed().isEmpty() && grid.TextMatrix(r, ColDosage).trimmed().isEmpty()) {
            prompts::information(QStringLiteral("Please provide dosage for ") + item + QStringLiteral("."));
            return false;
        }
        if (!item.isEmpty() && grid.TextMatrix(r, ColQuantity).isEmpty()) {
            prompts::information(QStringLiteral("Please enter quantity to request for ") + item + QStringLiteral("."));
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        // A line begun but not complete would drop out of the send unseen
        // (a search text left in the code cell too).
        if (m_entry->QualifiedRow(r) && !m_entry->CompleteRow(r)) {
            prompts::information(incompleteLineText(QStringLiteral("request"), item, r));
            m_entry->moveTo(r, ColCode);
            return false;
        }
        // Blank rows get here without a refusal, so the grid may end in an empty line; one
        // complete row is still required.
        anyComplete = anyComplete || m_entry->CompleteRow(r);
    }
    if (!anyComplete) {
        prompts::information(nothing);
        return false;
    }
    return true;
}

// Works in two stages. The first may stop at any check and then nothing is sent; the second sends,
// and only its success marks the window as sent, prints and closes.
void RequestEntryWindow::SaveRequests()
{
    // Has to come first, since the checks and completeLines read the grid's cells and not text
    // still standing in the editor.
    if (!ui::commitTypedCells(*this))
        return;
    const bool medicine = medicineWindow();
    QList<RequestLine> lines;
    SendContext context;
    // passed is set as the last step of the inner function, so an early return or a failure on the
    // way leaves ready false.
    const bool ready = [&] {
        bool passed = false;
        guarded([&] {
            if (!m_chart)
                return;
            // One copy of the header serves the gates, the visit's numbers and the stay gates, so
            // they all speak of the same state of the chart.
            const ChartHeader header = m_chart->header();
            if (!SendGates(m_revenue, header) || !linesReadyToSend())
                return;
            ui::window<frmRequestingDoctor>().exec();
            const QString askAgain =
                medicine ? QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?")
                         : QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! "
                                          "\r\nDo you want to save the request(s)?");
            if (!validateOrAskAgain(askAgain, QStringLiteral("Confirmation")))
                return;
            // Loaded just before the date is used, so the transaction date belongs to this save
            // and not to an earlier load.
            LoadServerDate();
            lines = completeLines();
            context.revenue = m_revenue;
            context.hospNum = header.txtPno;
            context.idNum = header.txtId;
            context.patientType = m_chart->chartPatient().PatientType;
            context.transDate = formats::formatDateTime(session().ServerDate);
            context.doctorCode = requestPrompts().RequestingDoctorCode;
            context.doctorName = requestPrompts().RequestingDoctorName;
            context.userCode = validation().ValidatedUserCode;
            context.station = session().DepartmentCode;
            context.gates = sendStayGates(m_revenue, header);
            passed = true;
        });
        return passed;
    }();
    if (!ready)
        return;
    // ready is true only with a chart set, so the code from here on uses m_chart without testing
    // it.
    try {
        sendRequests(sqlconnection(), lines, context);
    } catch (const db::ChangedMeanwhile &changed) {
        // Nothing sent: the lines stay, and the chart shows her as stored.
        ShowUnexpectedError(changed);
        m_chart->reloadPatient();
        return;
    } catch (const std::exception &e) {
        // Rolled back: the window keeps its lines for another try.
        ShowFailure(e, [medicine](const QString &description) {
            if (medicine)
                prompts::information(QStringLiteral("Error While Saving Pharmacy Requests  ") + description);
            else
                prompts::critical(QStringLiteral("Error while saving requested supplies.  ") + description,
                                  QStringLiteral("Warning!"));
        });
        return;
    }
    // Set before close(), because closing comes through reject(), which would otherwise ask about
    // the lines just sent.
    m_sent = true;
    if (settings().PrintPHCSRequest)
        PrintRequestForm();
    close();
}

void RequestEntryWindow::PrintRequestForm()
{
    const bool medicine = medicineWindow();
    // reprint and requestNum keep their defaults, false and empty, which makes this the original
    // copy.
    RequestFormCopy copy;
    copy.revenue = revenueCode(m_revenue);
    copy.userName = validation().ValidatedUserName;
    copy.userCode = validation().ValidatedUserCode;
    copy.title = medicine ? QStringLiteral("PHARMACY REQUEST FORM") : QStringLiteral("CSSR REQUEST FORM");
    if (!medicine) {
        guarded([&] { reportcalls::showReport(requestFormCall(m_chart->header(), copy)); });
        return;
    }
    try {
        reportcalls::showReport(requestFormCall(m_chart->header(), copy));
    } catch (const std::exception &e) {
        // The requests are sent; only the form failed. Its description alone:
        // the common refusal of a wait would say that nothing was saved.
        prompts::information(ErrorDescription(e) + QStringLiteral("\r\n\r\n")
                                 + QStringLiteral("Please notify your IT Department."),
                             QStringLiteral("Warning"));
    }
}

// --- opening ---------------------------------------------------------------------------

namespace {

template <class W>
void showEntry(ChartContext &chart)
{
    // The chart is set before exec(), as the lookups and the save read it. The window only borrows
    // the pointer, so the chart has to live until exec() returns. The reference must not be used
    // after the unload, which makes the next opening start with a new window.
    W &window = ui::window<W>();
    window.setChart(&chart);
    window.exec();
    ui::unload<W>();
}

}   // namespace

void showRequestEntry(Revenue revenue, ChartContext &chart)
{
    if (revenue == Revenue::Pharmacy)
        showEntry<frmPHEntry>(chart);
    else
        showEntry<frmCSREntry>(chart);
}
