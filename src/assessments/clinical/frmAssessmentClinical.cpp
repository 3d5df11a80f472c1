/*
 * Runs the window where examinations and services are charged to the chart's patient at the
 * cashier. OpenClinicalAssessment collects the departments, header boxes and patient into one
 * opening, and open() takes it over if mayTakePatient agrees, loads where needed and shows the
 * window. Typed rows go through ClinicalCellRules, which shares the window's grid and pricing and
 * asks for remarks through a replaceable callback. Below the rows, a list read from a stored
 * procedure shows what was already entered for the patient. Saving, reprinting and revoking are
 * handed to functions that receive the window itself.
 */
#include "assessments/clinical/frmAssessmentClinical.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/clinical/ClinicalAssessmentList.h"
#include "assessments/clinical/ClinicalAssessmentSave.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "chart/ChartContext.h"
#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeWindowParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace assessments {

namespace col = charging::col;

frmAssessmentClinical::frmAssessmentClinical(QWidget *parent)
    : ChartAssessmentWindow(parent)
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Department"));

    const ChartParts chart = makeChartParts();
    QLayout *middle = makeEntryArea(chart.departments);
    fraMessage->layout()->addWidget(lblDeptCode);

    makeListAndCommands({"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete", ""});
    fraList->setTitle(QStringLiteral("List of Assessment Entered"));
    m_deleteTexts = {QStringLiteral("Row can not be deleted because there are no entries yet."),
                     QStringLiteral("Are you sure to delete this item?")};

    // The entry area and the list share the spare height 3 to 1, so a taller window gives three
    // quarters of the gain to the rows being typed.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chart.header);
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(commandRow());
    resize(charging::EntryWindowSize);

    // The dialog is looked up when remarks are asked, not while this window is built. The lambda
    // captures nothing, so it holds no pointer that could outlive the dialog.
    setRemarksAsker([](const QString &examId, const QString &deptId) {
        return ui::window<frmClinicalAssessmentRemarks>().ask(examId, deptId);
    });
    watchKeys();
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

void frmAssessmentClinical::setRemarksAsker(AskClinicalRemarks ask)
{
    // A new asker means a new rules object, and the assignment destroys the former one. The rules
    // hold the grid and the pricing by reference, so they must not outlive this window. The
    // patient is passed as a function rather than a value, so a later opening for someone else
    // needs no new rules.
    m_cellRules = std::make_unique<ClinicalCellRules>(m_grid, m_pricing, std::move(ask), [this] { return chargePatient(); });
}

void frmAssessmentClinical::open(const ClinicalAssessmentOpening &opening, bool modal)
{
    // mayTakePatient answers twice: its result says whether the opening may be taken over, and
    // this flag is its second output, read further down.
    bool another = false;
    const bool take = mayTakePatient(opening.patient, another);
    if (take) {
        takeChartOpening(opening.departments, opening.departmentCode, opening.headerBoxes);
        openFor(opening.patient);
    }
    // The opening is put in place before Form_Load, which starts the entry afresh. A loaded window
    // with another still false skips this step, so reopening it does not reset the rows from here.
    // When the patient is not taken, nothing above is applied and the window comes up as it stood.
    if (take && (!isLoaded() || another)) {
        Form_Load();
        setLoaded();
    }
    // Qt applies a change of modality when a window is shown, so it is set first. show() does not
    // wait for the window to close: code after open() runs while the window is still up.
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void frmAssessmentClinical::Form_Load()
{
    // Both settings go in as functions, not as ready values. The buttons are disabled after the
    // reset, and mshflexList_Click is where they are dealt with again once a row is picked.
    resetEntry(&clinicalGridOptions, &clinicalPricingRules);
    for (QPushButton *option : cmdOption)
        option->setEnabled(false);
}

QString frmAssessmentClinical::hintFor(int column) const
{
    switch (column) {
    case col::Department: return QStringLiteral("Type the Department Code.(See Department Codes for the list)");
    case col::ItemCode: return QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
    case col::Quantity: return QStringLiteral("Type quantity to charge.");
    default: return QString();
    }
}

void frmAssessmentClinical::LoadAssessmentList()
{
    LoadClinicalAssessments();
}

void frmAssessmentClinical::LoadClinicalAssessments()
{
    // The list is cut to its heading before the query runs, so rows of an earlier patient are gone
    // by then. Updates stay held until the method returns, covering the filling and the column
    // widths.
    ui::FlexGrid &list = *mshflexList;
    auto hold = list.holdUpdates();
    list.setRows(1);
    list.setFixedCols(1);
    list.setHeaders({QStringLiteral(" "), QStringLiteral("Key"), QStringLiteral("Encoded By"), QStringLiteral("Dept."),
                     QStringLiteral("Item #"), QStringLiteral("Amount"), QStringLiteral("Assessment #"), QStringLiteral("QTY"),
                     QStringLiteral("Description"), QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("Status"),
                     QStringLiteral("Remarks")});
    const db::Recordset rs =
        sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {txtId->text(), QStringLiteral("DR")});
    if (rs.isEmpty()) {
        // With nothing entered, one blank row remains under the heading, the message is shown and
        // the list is disabled, so there is no row to pick.
        list.setRows(2);
        txtMessage->show();
        list.setEnabled(false);
    } else {
        ui::bindRecordset(list, rs,
                          {.columns = ui::GridColumns::allFields(1).format(ListColumn::AssessedAt, formats::formatStoredDateTime),
                           .minRows = 2});
        txtMessage->hide();
        list.setEnabled(true);
        cmdOption[1]->setVisible(true);
        list.setRow(1);
    }
    // The thirteen widths follow the order of the thirteen headings, so a new column needs an
    // entry in both, and the indexes given to narrowToViewport must be checked as well. Amount, at
    // index 5, gets width 0 when amounts are not to be shown; the column itself stays, so the
    // later indexes hold.
    list.setFittedColWidthsTwips(
        {1, 1000, 2500, 1000, 1000, settings().IsShowAmount ? 3000 : 0, 1000, 1000, 2500, 1000, 1000, 1000, 4000});
    // The wide columns (encoder, amount, description, remarks) give up their
    // spare room before the status goes out of sight.
    list.narrowToViewport({2, 5, 8, 12});
}

void frmAssessmentClinical::mshflexList_Click()
{
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    charging::pickPostedRow(*mshflexList, *cmdOption[1]);
}

void frmAssessmentClinical::save()
{
    SaveClinicalAssessment(*this);
}

void frmAssessmentClinical::reprint()
{
    ReprintClinicalAssessment(*this);
}

void frmAssessmentClinical::revoke()
{
    RevokeClinicalAssessment(*this);
}

void OpenClinicalAssessment(ChartContext &chart)
{
    // The validation setting travels to the procedure as the text "1" or "0". If no department
    // comes back, the window still opens, with an empty department list. The department code is
    // the session's, not the chart's, and open() is left at its modal default.
    const ChartHeader header = chart.header();
    ClinicalAssessmentOpening opening;
    const QString withoutValidation = settings().IsAllowClinicalAssessmentWithoutValidation ? QStringLiteral("1")
                                                                                           : QStringLiteral("0");
    for (db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                                                 {header.txtId.trimmed(), withoutValidation});
         !rs.eof(); rs.moveNext())
        opening.departments.append({rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    opening.departmentCode = session().DepartmentCode;
    opening.headerBoxes = header.copiedBoxes();
    opening.patient = chart.chartPatient();
    ui::window<frmAssessmentClinical>().open(opening);
}

void registerClinicalAssessment(ChartExtensions &chart)
{
    chart.actions[9] = OpenClinicalAssessment;
}

}   // namespace assessments
