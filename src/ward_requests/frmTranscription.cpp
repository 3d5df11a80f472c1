/*
 * Runs the window where medicine orders for one patient are typed into a grid and saved together
 * under one number. showTranscription hands over the chart, Form_Load copies its header into the
 * boxes and sets up one empty line, and the modal loop then takes the typing. A single edit box
 * serves the grid: Enter passes its text to the handler for the current column, which checks it,
 * writes the cells, reprices the line and moves on. The handlers share the current row kept by
 * m_entry, while m_entries holds the grid as loaded or last saved, so that leaving with unsaved
 * orders can be asked about. Saving first commits what is still in the edit box, turns back a
 * half-filled line, and then stores the complete rows.
 */
#include "ward_requests/frmTranscription.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "services/pickers/Pickers.h"
#include "ward_requests/RequestSend.h"
#include "ward_requests/frmTranscriptionStatus.h"
#include "wider/CodeSearchRecords.h"
#include "wider/CurrentUser.h"
#include "wider/clsDrug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wardrequests;

namespace {

// The kind dosageEntry searches under; the result is then read from the DosageRecord part of the
// picked records.
constexpr int DosageKind = 16;

// A message with the program's title and no icon of its own.
void notice(const QString &text)
{
    prompts::show(text, prompts::Buttons::Ok, prompts::Icon::None, QString());
}

}   // namespace

// Builds the widgets and the editor's rules and nothing that depends on the patient, because
// showTranscription sets the chart after construction.
frmTranscription::frmTranscription(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    auto *header = new QGridLayout;
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"Patient Name", &txtPatient}, {"Admission #", &txtId},      {"Hospital #", &txtPno},    {"Admitting Dr.", &txtDoctor1},
        {"Attending Dr.", &txtDoctor2}, {"ADM Date", &txtDateAdmitted}, {"Account #", &txtAccount}, {"Assessment #", &txtAssessment},
        {"Room #", &txtRoom},          {"Diagnosis", &txtDiagnosis}, {"Sex", &txtSex},          {"Status", &txtStatus},
        {"Age", &txtAge}};
    int i = 0;
    for (const auto &[caption, box] : boxes) {
        *box = new QLineEdit(this);
        ui::makeDisplayOnly(*box);
        header->addWidget(new QLabel(QString::fromLatin1(caption), this), i / 3, (i % 3) * 2);
        header->addWidget(*box, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    txtAssessment->setObjectName(QStringLiteral("txtAssessment"));

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto *buttons = new QHBoxLayout;
    cmdListTranscription = new QPushButton(QStringLiteral("List of Pending Transcription Notes Entered"), this);
    cmdListTranscription->setAutoDefault(false);
    // The chart is tested at the click, since it is not yet set when this connection is made.
    connect(cmdListTranscription, &QPushButton::clicked, this, [this] {
        if (m_chart)
            showTranscriptionStatus(*m_chart);
    });
    buttons->addWidget(cmdListTranscription);
    buttons->addStretch(1);
    // The order of the captions has to match the case numbers in cmdMedOption_Click: 0 saves, 1
    // closes, 2 deletes the line.
    ui::addButtonArray(buttons, this, cmdMedOption, {"&Save", "&Exit", "&Delete"}, QStringLiteral("cmdMedOption_%1"),
                       [this](int b) { cmdMedOption_Click(b); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(lblMessage);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(buttons);
    resize(920, 480);

    ui::EntryGrid::Settings s;
    s.entryColumns = ColRemarks + 1;
    // The limits follow the column order of the headings in Form_Load, starting with "#": 5
    // characters for the code, 35 for the description, 8 for the dosage, 3 for the quantity and 30
    // for the remarks.
    s.columnMaxLength = {0, 5, 35, 8, 3, 3, 30};
    s.numericColumns = {ColQuantity, ColAmount};
    s.hints = {{ColCode, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
               {ColDosage, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
               {ColQuantity, QStringLiteral("Type Quantity to request then Press <Enter>....")},
               {ColRemarks, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}};
    // Remarks are not in this list, so an order without a remark can still be complete and be
    // saved.
    s.completeColumns = {ColAmount, ColQuantity, ColDosage, ColCode};
    s.lastColumn = ColRemarks;
    s.clearFrom = 1;
    s.clearTo = ColUnitPrice;
    // Deleting a line is left to the button, whose handler asks for confirmation first.
    s.f3DeletesRow = false;
    // Dosage, quantity and remarks belong to an item.
    s.mayEdit = [this](int row, int col) {
        return col <= ColDescription || !mshflexEntry->TextMatrix(row, ColCode).trimmed().isEmpty();
    };
    m_entry = new ui::EntryGrid(*mshflexEntry, *txtEntry, lblMessage, this, s, this);
    connect(m_entry, &ui::EntryGrid::KeyDown, this, &frmTranscription::txtEntry_KeyDown);
    // The cell editor lies over the grid; what counts is what reached the cells.
    m_entries.ignore(txtEntry);
}

// Fills the header boxes and brings the grid to one blank line. The snapshot is taken last, so the
// blank grid is what later typing is compared with; taken earlier, the window's own setup would
// count as unsaved entry.
void frmTranscription::Form_Load()
{
    LoadHospitalSettings();
    if (m_chart) {
        const ChartHeader h = m_chart->header();
        txtPatient->setText(h.txtPatient);
        txtDoctor1->setText(h.txtDoctor1);
        txtDoctor2->setText(h.txtDoctor2);
        txtId->setText(h.txtId);
        txtPno->setText(h.txtPno);
        txtDateAdmitted->setText(h.txtDateAdmitted);
        txtRoom->setText(h.txtRoom);
        txtDiagnosis->setText(h.txtADMDiagnosis);
        txtSex->setText(h.txtSex);
        txtStatus->setText(h.txtStatus);
        txtAge->setText(h.txtAge);
        // The account number is looked up by admission and hospital number, apart from the values
        // copied out of the chart header.
        txtAccount->setText(loadPatientHeader(h.txtId, h.txtPno).accountNumber);
    }
    // Stays blank until save() puts the number of the stored notes here.
    txtAssessment->clear();
    ui::FlexGrid &grid = *mshflexEntry;
    grid.setCols(ColUnitPrice + 1);
    // Row 0 carries the headings, so two rows mean one line to type in.
    grid.setRows(2);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setTextMatrix(1, c, QString());
    grid.setHeaders({QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Item Description"), QStringLiteral("Dosage"),
                     QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Remarks"), QString(), QString()});
    // Amount and the two columns after Remarks get zero width: their cells carry values for
    // pricing and saving without being shown.
    grid.setColWidthsTwips({400, 900, 3600, 900, 900, 0, 2300, 0, 0});
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    // The amount is worked out by priceKeptQuantity, and Enter on it would do nothing in
    // txtEntry_KeyDown. Slot 1 is free here; codeEntry puts the description there.
    m_entry->setExemptColumns({0, 0, ColAmount});
    m_entry->start();
    m_entries.take(mshflexEntry);
}

void frmTranscription::reject()
{
    // Orders typed and not saved are asked about first.
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

// Returns the grid row of the first line that has something in it but is not complete, or 0 when
// there is none; 0 can stand for "none" because it is the heading row. Wholly blank lines, or
// cells holding just spaces, do not count as begun. A line with a remark and no code is reported.
int frmTranscription::firstIncompleteRow() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        bool typed = false;
        for (int c = ColCode; c <= ColRemarks; ++c)
            typed = typed || !mshflexEntry->TextMatrix(r, c).trimmed().isEmpty();
        if (typed && !m_entry->CompleteRow(r))
            return r;
    }
    return 0;
}

// Collects the complete lines in grid order. Blank lines drop out here; half-filled ones would
// too, which is why save() calls firstIncompleteRow before this. The cells are passed by position,
// so their order must match the fields of TranscriptionRow.
QList<TranscriptionRow> frmTranscription::completeRows() const
{
    QList<TranscriptionRow> rows;
    const ui::FlexGrid &grid = *mshflexEntry;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!m_entry->CompleteRow(r))
            continue;
        rows.append({grid.TextMatrix(r, ColCode), grid.TextMatrix(r, ColDescription), grid.TextMatrix(r, ColDosage),
                     grid.TextMatrix(r, ColQuantity), grid.TextMatrix(r, ColAmount), grid.TextMatrix(r, ColRemarks),
                     grid.TextMatrix(r, ColKind)});
    }
    return rows;
}

// Enter gives the text to the handler of the current column, and other keys go to the grid's
// navigation. A handler that refuses the text returns without advancing, so the nurse can correct
// it in the same cell.
void frmTranscription::txtEntry_KeyDown(int key)
{
    guarded([&] {
        if (key != Qt::Key_Return) {
            m_entry->navigate(key);
            return;
        }
        const int col = m_entry->Col();
        const QString text = txtEntry->text();
        switch (col) {
        case ColCode:
            codeEntry(text);
            break;
        case ColDescription:
        case ColRemarks:
            mshflexEntry->setTextMatrix(m_entry->Row(), col, text);
            m_entry->advanceAfterEnter(col);
            break;
        case ColDosage:
            dosageEntry(text);
            break;
        case ColQuantity:
            quantityEntry(text);
            break;
        default:
            break;
        }
    });
}

// Resolves the typed text to a generic name or a stocked drug. The row's cells are written after
// the checks have passed, so an unknown, inactive or duplicate drug leaves the line as it was.
void frmTranscription::codeEntry(const QString &typed)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    // Moves on without storing a code. This has to come before the number test below, where "00"
    // counts as zero and would open the drug list.
    if (typed.trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        m_entry->advanceAfterEnter(ColCode);
        return;
    }
    m_entry->setExemptColumn(1, ColDescription);
    QString code = typed;
    // Text that is not a number above zero is taken as part of a name and opens the drug list with
    // it; a typed 1234 goes straight to the lookup. Leaving the list without a pick empties the
    // box and keeps the row.
    if (numberValue(code) <= 0) {
        code = pickers::showDrugList(code);
        txtEntry->setText(code);
        if (code.isEmpty())
            return;
    }
    clsDrug *drug = session().DrugComponent;
    const bool genericList = settings().UseGenericDrugList;
    // The generic list is tried first, so a code found in both places is taken as the generic.
    if (drug && genericList && drug->Drug.Generic.Search(code)) {
        // A generic name: no price, no inactive or duplicate test.
        grid.setTextMatrix(row, ColCode, code);
        grid.setTextMatrix(row, ColDescription, drug->Drug.Generic.GenericName + QStringLiteral("(")
                                                    + drug->Drug.Generic.ClassificationName + QStringLiteral(")"));
        // With a zero unit price the repricing below also gives zero, whatever quantity the row
        // kept from an earlier item.
        grid.setTextMatrix(row, ColAmount, QStringLiteral("0"));
        grid.setTextMatrix(row, ColUnitPrice, QStringLiteral("0"));
        grid.setTextMatrix(row, ColKind, QStringLiteral("1"));
        priceKeptQuantity(row);
        m_entry->advanceAfterEnter(ColCode);
        return;
    }
    QString where = QStringLiteral("20");
    // A session without a drug component ends here with the same message as an unknown code, which
    // keeps the lines below from using a null pointer.
    if (!drug || !drug->Drug.SearchDrug(code, where)) {
        notice(QStringLiteral("Code Not Exists!"));
        return;
    }
    if (drug->Drug.Status) {
        prompts::exclamation(QStringLiteral("Record is inactive...please reenter..."));
        return;
    }
    txtEntry->setText(drug->Drug.DrugCode);
    // The duplicate test uses the code from the found record, not the text as typed.
    if (m_entry->Check_Code(drug->Drug.DrugCode)) {
        notice(QStringLiteral("Can't Request the Same Medicine!"));
        txtEntry->clear();
        return;
    }
    grid.setTextMatrix(row, ColCode, drug->Drug.DrugCode);
    grid.setTextMatrix(row, ColDescription, drug->Drug.DrugName);
    // Starts as the price of one unit and stands while the row has no quantity; priceKeptQuantity
    // replaces it otherwise. At 12.50 with a kept quantity of 3 it becomes 37.5.
    grid.setTextMatrix(row, ColAmount, drug->Drug.Invent.SellingPriceIn);
    grid.setTextMatrix(row, ColUnitPrice, drug->Drug.Invent.SellingPriceIn);
    if (genericList) {
        // A drug in the generic list's hospital: as needed, one unit, and
        // no kind (also over a generic the row held before).
        grid.setTextMatrix(row, ColDosage, QStringLiteral("PRN"));
        grid.setTextMatrix(row, ColQuantity, QStringLiteral("1"));
        grid.setTextMatrix(row, ColKind, QString());
    } else {
        grid.setTextMatrix(row, ColKind, QStringLiteral("0"));
    }
    priceKeptQuantity(row);
    m_entry->advanceAfterEnter(ColCode);
}

// Works the amount out afresh from the unit price, not from the previous amount, so calling it
// again does not multiply twice: at 12.50 a unit, changing 3 to 2 takes the amount from 37.5 to
// 25. Callers must write the quantity and unit price cells first. An empty quantity leaves the
// amount alone.
void frmTranscription::priceKeptQuantity(int row)
{
    // The amount follows the row's quantity, also one kept from an item the
    // row held before.
    const QString quantity = mshflexEntry->TextMatrix(row, ColQuantity);
    if (!quantity.isEmpty())
        mshflexEntry->setTextMatrix(row, ColAmount, numberText(numberValue(quantity)
                                                               * numberValue(mshflexEntry->TextMatrix(row, ColUnitPrice))));
}

// Stores the code found by the search rather than the typed text. The quantity is overwritten with
// the frequency of that dosage, so one typed earlier is lost and has to be entered again after the
// dosage.
void frmTranscription::dosageEntry(const QString &text)
{
    CodeSearchRecords picked;
    if (!pickers::searchCode(text, DosageKind, std::nullopt, picked)) {
        notice(QStringLiteral("Dosage Code Does not Exist !"));
        return;
    }
    const int row = m_entry->Row();
    mshflexEntry->setTextMatrix(row, ColDosage, picked.DosageRecord.ResultCode);
    mshflexEntry->setTextMatrix(row, ColQuantity, picked.DosageRecord.Frequency);
    // The quantity the dosage gives is priced at once, as the request window does.
    priceKeptQuantity(row);
    m_entry->advanceAfterEnter(ColDosage);
}

// Refuses zero, negative and non-numeric text before touching the row, so the old quantity and
// amount stay together.
void frmTranscription::quantityEntry(const QString &text)
{
    if (numberValue(text) <= 0) {
        notice(QStringLiteral("Quantity should be greater than zero!"));
        return;
    }
    const int row = m_entry->Row();
    mshflexEntry->setTextMatrix(row, ColQuantity, text);
    priceKeptQuantity(row);
    m_entry->advanceAfterEnter(ColQuantity);
}

void frmTranscription::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        close();
        break;
    case 2:
        deleteRow();
        break;
    default:
        break;
    }
}

void frmTranscription::save()
{
    // completeRows reads cells, not the edit box, so text still being typed has to reach its cell
    // first or it would be missing from the order.
    if (!ui::commitTypedCells(*this))
        return;
    // A row begun and not finished would drop silently out of the orders.
    if (const int row = firstIncompleteRow(); row > 0) {
        prompts::information(incompleteLineText(QStringLiteral("order"), mshflexEntry->TextMatrix(row, ColDescription), row));
        m_entry->moveTo(row, ColCode);
        return;
    }
    const QList<TranscriptionRow> rows = completeRows();
    // Nothing complete: nothing is saved, and nothing is said to be.
    if (rows.isEmpty()) {
        prompts::information(QStringLiteral("Please enter medicines to transcribe."));
        return;
    }
    // Declared outside the lambda because it is filled there and shown afterwards, once the
    // outcome is known to be Saved.
    QString number;
    // Rolled back, the rows stay for another try; after another
    // workstation's change the chart shows the mother as stored.
    const SaveOutcome outcome = runSave([&] {
        // Has to run before the context takes session().ServerDate below, or the notes would carry
        // the date loaded earlier.
        LoadServerDate();
        TranscriptionContext context;
        context.hospNum = txtPno->text();
        context.idNum = txtId->text();
        context.doctorCode = loadPatientHeader(txtId->text(), txtPno->text()).doctors[1].code;
        context.userCode = session().CurrentUser ? session().CurrentUser->EmployeeCode : QString();
        context.station = session().DepartmentCode;
        context.room = txtRoom->text();
        context.serverDate = session().ServerDate;
        // The gates take the patient from the chart header at the time of saving, not from the
        // boxes filled at opening. A blank discharge date counts as still admitted.
        if (m_chart) {
            const ChartHeader header = m_chart->header();
            context.gates.idNum = header.txtId;
            context.gates.name = header.txtPatient;
            context.gates.admitted = header.txtDateDischarged.trimmed().isEmpty();
        }
        number = saveTranscriptionNotes(sqlconnection(), rows, context);
    });
    if (outcome == SaveOutcome::ChangedMeanwhile && m_chart)
        m_chart->reloadPatient();
    // On any other outcome the grid and its snapshot are untouched, so the orders still count as
    // unsaved.
    if (outcome != SaveOutcome::Saved)
        return;
    txtAssessment->setText(number);
    // Makes the saved grid the new baseline before close(), so that leaving does not ask about
    // orders already stored.
    m_entries.take(mshflexEntry);
    notice(QStringLiteral("DATA Successfully Save!!"));
    close();
}

// Removes the current line after a confirmation that names its item; a line without entries is
// turned down with a message.
void frmTranscription::deleteRow()
{
    const int row = m_entry->Row();
    if (!m_entry->QualifiedRow(row)) {
        prompts::information(QStringLiteral("Row cannot be deleted because there are no entries yet."), QStringLiteral("MESSAGE"));
        return;
    }
    if (prompts::question(prompts::naming(QStringLiteral("Are you sure to delete the request?"),
                                          mshflexEntry->TextMatrix(row, ColDescription)),
                          QStringLiteral("MESSAGE")))
        m_entry->changeRows([&] {
            // The grid keeps at least one line: with several the row is removed, with just one its
            // cells are blanked. The returned row is where the editor goes next. Deleting row 3 of
            // three lines leaves Rows() at 3, so min(3, 2) puts it on row 2, the new last line.
            if (mshflexEntry->Rows() > 2) {
                mshflexEntry->RemoveItem(row);
                return std::min(row, mshflexEntry->Rows() - 1);
            }
            // Starts at column 1 to keep the line number in column 0.
            for (int c = 1; c < mshflexEntry->Cols(); ++c)
                mshflexEntry->setTextMatrix(row, c, QString());
            return row;
        });
    // Closes the gap a removed line leaves in the numbers of column 0.
    m_entry->renumber();
}

// The chart is set before exec() because Form_Load reads it. The window keeps a pointer to the
// caller's chart, which must outlive it; the modal exec() holds the caller here meanwhile, and
// unloading afterwards keeps that pointer from being used at a later opening.
void showTranscription(ChartContext &chart)
{
    frmTranscription &window = ui::window<frmTranscription>();
    window.setChart(&chart);
    window.exec();
    ui::unload<frmTranscription>();
}
