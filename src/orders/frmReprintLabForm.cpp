/*
 * Lists a patient's laboratory requests and rebuilds the request form for the chosen one.
 * Form_Load fills the grid from a stored procedure and keeps the request number, print group and
 * charge slip in hidden columns. The reprint step turns the selected row into a group, has the
 * user validated and passes both to reprintGroup. That checks the listed requests, reads their
 * details and writes the form's rows in one transaction, then shows the form after the commit. A
 * request revoked in the meantime stops the save and reloads the list.
 */
#include "orders/frmReprintLabForm.h"

#include "chart/ChartComponents.h"
#include "orders/LabRequestForm.h"
#include "orders/SendRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "wider/clsPatientSearch.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// These positions index both the columns table and the grid, so a change here must be made in the
// table too. Column 0 has no name because no field is loaded into it.
enum Column { LabCode = 1, LabDescription, LabDate, LabBy, LabSection, LabType, LabSpecimen, LabRequestNum, LabPrintGroup,
              LabChargeSlip, LabRemarks, LabColumnCount };

struct ColumnSpec { const char *header; int twips; const char *field; };
// A width of 0 hides a column, but its text is still loaded: reprint and reprintGroup read
// RequestNum, PrintGroup and Chargeslip from the chosen row.
const ColumnSpec columns[LabColumnCount] = {
    {"", 0, nullptr}, {"Code", 800, "Code"}, {"Description", 4000, "Description"}, {"Request Date", 2000, "Requestdate"},
    {"Requested By", 2000, "RequestedBy"}, {"Section", 2000, "Section"}, {"Type", 800, "Type"},
    {"Specimen", 1000, "Specimen"}, {"", 0, "RequestNum"}, {"", 0, "PrintGroup"}, {"", 0, "Chargeslip"},
    {"Remarks", 2000, "Remarks"},
};

// Anything other than Y, a blank included, reads as ROUTINE; spaces around the letter are ignored.
QString priority(const QString &stat)
{
    return stat.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
}

}   // namespace

frmReprintLabForm::frmReprintLabForm(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setModal(true);
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    auto *buttons = ui::buttonArray(this, cmdOption, {"&Reprint", "&Close"}, QStringLiteral("cmdOption"),
                                    [this](int i) { cmdOption_Click(i); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mshflexLabList, 1);
    layout->addLayout(buttons);
    resize(900, 420);
}

void frmReprintLabForm::Form_Load()
{
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + PxName);
    mshflexLabList->Clear();
    mshflexLabList->setCols(LabColumnCount);
    mshflexLabList->setFixedRows(1);
    // One heading row and one blank row, which is what remains when the query returns nothing.
    mshflexLabList->setRows(2);
    QStringList headers;
    for (int col = 0; col < LabColumnCount; ++col) {
        headers << QString::fromLatin1(columns[col].header);
        mshflexLabList->setColWidthTwips(col, columns[col].twips);
        mshflexLabList->setColHidden(col, columns[col].twips == 0);
    }
    mshflexLabList->setHeaders(headers);
    // What was listed stays when a later row fails to load.
    guarded([&] {
        // The empty group and "0" ask for the patient's list; reprintGroup calls the same
        // procedure with a group and "1" to get the details.
        const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..Get_LaboratoryRequests"),
                                                      {SetIDNum, session().DepartmentCode, QString(), QStringLiteral("0")});
        mshflexLabList->setEnabled(!rs.isEmpty());
        for (int r = 0; r < rs.rowCount(); ++r) {
            const int row = r + 1;
            // Keeps a blank row below the last record. With three records the last pass has row 3
            // and sets 5 rows, 0 to 4, so row 4 stays blank.
            mshflexLabList->setRows(row + 2);
            for (int col = LabCode; col < LabColumnCount; ++col) {
                const QString field = QString::fromLatin1(columns[col].field);
                const QString value = col == LabDate ? formats::formatDateTime(rs.dateTimeAt(r, field)) : rs.textAt(r, field);
                mshflexLabList->setTextMatrix(row, col, col == LabType ? priority(value) : value);
            }
        }
        for (int col = LabCode; col < LabColumnCount && !rs.isEmpty(); ++col)
            mshflexLabList->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        // The blank last row becomes the current one, so pressing Reprint before choosing an exam
        // brings up the message in reprint.
        mshflexLabList->setRow(mshflexLabList->Rows() - 1);
    });
}

void frmReprintLabForm::cmdOption_Click(int index)
{
    if (index == 1) {
        accept();
        return;
    }
    guarded([&] { reprint(); });
}

void frmReprintLabForm::reprint()
{
    const int line = mshflexLabList->Row();
    // Row 0 is the heading, and an empty code marks the blank row under the records.
    if (line < 1 || mshflexLabList->TextMatrix(line, LabCode).isEmpty()) {
        prompts::information(QStringLiteral("No laboratory exams was selected."));
        return;
    }
    // The user code below is read only once validation has succeeded, since it is stored with the
    // form's rows.
    if (!validateUser())
        return;
    const QString userCode = validation().ValidatedUserCode;
    // A request sent without a print group is reprinted on its own.
    QString group = mshflexLabList->TextMatrix(line, LabPrintGroup).trimmed();
    if (group.isEmpty())
        group = mshflexLabList->TextMatrix(line, LabRequestNum).trimmed();
    db::Connection &connection = sqlconnection();
    // Revoked since the list was read: said, and the list shows what stands.
    const SaveOutcome outcome = runSave([&] { reprintGroup(connection, line, group, userCode); });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        Form_Load();
}

// Walks the rows on display instead of querying the group again, so the check covers exactly what
// the user saw. It changes nothing itself; a revoked request surfaces in reprint as
// ChangedMeanwhile.
void frmReprintLabForm::requireListedRequestsStand(db::Connection &connection, const QString &group) const
{
    for (int row = 1; row < mshflexLabList->Rows(); ++row) {
        const QString requestNum = mshflexLabList->TextMatrix(row, LabRequestNum).trimmed();
        const QString rowGroup = mshflexLabList->TextMatrix(row, LabPrintGroup).trimmed();
        // Mirrors how reprint chose the group. If group is "70", a row with print group 70
        // matches, and so does request 70 when it has no print group; request 70 inside print
        // group 12 does not. The blank last row drops out through its empty request number.
        if (requestNum.isEmpty() || (rowGroup != group && !(rowGroup.isEmpty() && requestNum == group)))
            continue;
        // The lock hints hold the row until the transaction ends, so the request cannot be revoked
        // between this check and the writing of the form.
        const db::Recordset request = db::readToSave(
            connection,
            QStringLiteral("SELECT ISNULL(RecordStatus, '') AS RecordStatus, RevokeBy FROM STATION..tbNurseCommunicationFile "
                           "WITH (UPDLOCK, HOLDLOCK) WHERE RequestNum = ? AND RevenueID = 'LB'"),
            {requestNum});
        // Only status R stops the reprint; a request with no row found passes. The message is
        // built in either case, which is why eof is tested again before RevokeBy is read.
        db::requireStillAsRead(
            connection, request.eof() || request.text(QStringLiteral("RecordStatus")).trimmed() != QLatin1String("R"),
            db::changedMeanwhileMessage(QStringLiteral("The laboratory request ") + requestNum + QStringLiteral(" (")
                                            + mshflexLabList->TextMatrix(row, LabDescription).trimmed()
                                            + QStringLiteral(") was revoked"),
                                        request.eof() ? QString() : EmployeeLastName(request.text(QStringLiteral("RevokeBy")))));
    }
}

void frmReprintLabForm::reprintGroup(db::Connection &connection, int line, const QString &group, const QString &userCode)
{
    // The form is written only for requests that still stand as the list showed them.
    db::Transaction reprint(connection);
    // Has to run inside the transaction and ahead of the writes, because its row locks last only
    // as long as the transaction.
    requireListedRequestsStand(connection, group);
    const db::Recordset detail = connection.call(QStringLiteral("STATION..Get_LaboratoryRequests"),
                                                 {SetIDNum, session().DepartmentCode, group, QStringLiteral("1")});
    if (detail.isEmpty())
        return;

    // These shared check values take the request's own answers before SetPatientTagTexts works
    // from them.
    checkValues().TransplantID = detail.textAt(0, QStringLiteral("TRANSPLANT")).trimmed();
    checkValues().DialysisID = detail.textAt(0, QStringLiteral("DIALYSIS")).trimmed();
    SetPatientTagTexts(checkValues());
    clsPatientSearch &search = chart::patientSearch();
    // The first detail row decides the patient kind for the whole form. The admission is looked up
    // only for type I, and when that lookup fails the outpatient text is used.
    const bool inPatient = detail.textAt(0, QStringLiteral("PatientType")).trimmed() == QLatin1String("I");
    const QString accommodation = inPatient && search.ValidateAdmission(SetIDNum.trimmed())
                                      ? search.Admission.Room.Accomodation.Description
                                      : QStringLiteral("OPD/HEMODIALYSIS");
    const QString account = search.ValidatePatient(patient().HospNum) ? search.PatientMaster.Account.AccountNumber.trimmed() : QString();

    QList<LabRequestFormRow> rows;
    bool anyStat = false;
    for (int r = 0; r < detail.rowCount(); ++r) {
        const auto text = [&](const char *field) { return detail.textAt(r, QString::fromLatin1(field)); };
        // Each exam keeps its own priority.
        anyStat = anyStat || text("Type").trimmed() == QLatin1String("Y");
        // Filled by position, so the order must follow the members of LabRequestFormRow. Type
        // stays per exam here, while anyStat sums up the form: one Y among three exams makes the
        // form's stat Y.
        rows.append({text("Code"), text("SpecimenID"), text("SectionID"), text("ProcessBy"), text("Type"), account,
                     text("RequestNum"), text("RequestDoctorCode"),
                     formats::formatDateTime(detail.dateTimeAt(r, QStringLiteral("Requestdate")))});
    }
    // The same key goes to the stored rows and to the form's values, which ties the two together.
    const QString formKey = newSendId();
    writeLabFormRows(connection, userCode, formKey, rows);
    // Committing before the form is shown means the row locks are not held while the user looks at
    // it.
    reprint.commit();

    LabFormValues values;
    values.txtPno = patient().HospNum;
    values.txtId = SetIDNum;
    values.txtPatient = PxName;
    values.txtAge = values.txtSex = values.txtRoom = QString(QLatin1String(""));
    values.accommodation = accommodation;
    values.referenceNum = mshflexLabList->TextMatrix(line, LabChargeSlip).trimmed();
    values.formKey = formKey;
    values.stat = anyStat ? QStringLiteral("Y") : QStringLiteral("N");
    values.doctorName = detail.textAt(0, QStringLiteral("RequestDoctorName"));
    values.patientKind = inPatient ? QStringLiteral("In-Patient") : QStringLiteral("Out-Patient");
    values.userCode = userCode;
    // There is at least one row at this point, because an empty detail set has already returned.
    values.section = rows.last().section;
    values.copyMark = QStringLiteral("D");
    showLabRequestForm(values);
}

void openReprintLabForm(const QString &patientName, const QString &idNum)
{
    // Both values have to be in place before the window runs: Form_Load puts the name in the title
    // and queries by the id.
    auto &window = ui::window<frmReprintLabForm>();
    window.PxName = patientName;
    window.SetIDNum = idNum;
    window.exec();
}

}   // namespace orders
