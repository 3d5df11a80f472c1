#include "assessments/clinical/frmAssessmentClinical.h"

#include "assessments/clinical/ClinicalAssessmentList.h"
#include "assessments/clinical/ClinicalAssessmentSave.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "chart/ChartContext.h"
#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeGridBinding.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/ChargingValues.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace assessments {

namespace col = charging::col;

frmAssessmentClinical::frmAssessmentClinical(QWidget *parent)
    : StationWidget(parent)
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Department"));
    setLoadOn(LoadOn::FirstShowing);

    auto *header = charging::makeChartHeader(*this);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    QGroupBox *fraDepartments = charging::makeDepartmentList(this, lvwDepartments);

    auto *fraCharges = new QGroupBox(this);
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mshflexEntry->setMinimumHeight(150);
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_binding = std::make_unique<charging::ChargeGridBinding>(m_grid, *mshflexEntry, *txtEntry);
    auto *charges = new QVBoxLayout(fraCharges);
    charges->addWidget(mshflexEntry);

    auto *fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto *message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMessage);
    message->addWidget(lblDeptCode);

    auto *entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraCharges, 1);
    entryColumn->addWidget(fraMessage);
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraDepartments);
    middle->addLayout(entryColumn, 1);

    fraList = charging::makePostedList(this, {mshflexList, txtMessage, cmdOption, lblNote},
                                       QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment "
                                                      "entered.Use the Arrow Keys to choose and then press the Enter Key or "
                                                      "Double Click the Assessment.."),
                                       [this](int i) { cmdOption_Click(i); });
    fraList->setTitle(QStringLiteral("List of Assessment Entered"));
    txtMessage->setText(QStringLiteral("No Assessment Entered"));

    QLayout *commandRow = charging::makeCommandRow(this, Command1, {"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete", ""},
                                                   [this](int i) { Command1_Click(i); });
    Command1[5]->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(commandRow);
    resize(1180, 680);

    connect(mshflexList, &ui::FlexGrid::Click, this, &frmAssessmentClinical::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, &frmAssessmentClinical::mshflexList_DblClick);
    connect(&m_grid, &charging::ChargeEntryGrid::editorChanged, this, &frmAssessmentClinical::showHint);
    m_pricing.setPatient([this] { return chargePatient(); });
    setRemarksAsker([](const QString &examId, const QString &deptId) {
        return ui::window<frmClinicalAssessmentRemarks>().ask(examId, deptId);
    });
    // No single quote may reach a statement.
    ui::install<ui::DropApostrophe>(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

void frmAssessmentClinical::setRemarksAsker(AskClinicalRemarks ask)
{
    m_cellRules = std::make_unique<ClinicalCellRules>(m_grid, m_pricing, std::move(ask), [this] { return chargePatient(); });
}

charging::ChargePatient frmAssessmentClinical::chargePatient() const
{
    return {txtId->text(), txtRoom->text(),
            txtId->text().trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I")};
}

void frmAssessmentClinical::open(const ClinicalAssessmentOpening &opening, bool modal)
{
    lvwDepartments->clear();
    m_grid.clearDepartments();
    for (const auto &[code, name] : opening.departments) {
        new QTreeWidgetItem(lvwDepartments, {code, name});
        m_grid.addDepartment(code, name);
    }
    lblDeptCode->setText(opening.departmentCode);
    for (const auto &[name, text] : opening.headerBoxes)
        if (auto *box = findChild<QLineEdit *>(name))
            box->setText(text);
    if (!isLoaded()) {
        Form_Load();
        setLoaded();
    }
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void frmAssessmentClinical::Form_Load()
{
    charging::chargingValues().SlipNumberTaken = false;
    txtEntry->clear();
    requestPrompts().RequestingDoctorCode.clear();
    requestPrompts().RequestingDoctorName.clear();
    LoadHospitalSettings();
    m_lookups.clear();
    m_grid.setOptions(clinicalGridOptions());
    m_pricing.setRules(clinicalPricingRules());
    m_grid.FormatEntryGrid();
    m_binding->layOut();
    mshflexList->setEnabled(false);
    for (QPushButton *option : cmdOption)
        option->setEnabled(false);
    showHint();
}

void frmAssessmentClinical::showHint()
{
    if (!m_grid.editorVisible())
        return;
    switch (m_grid.editorCol()) {
    case col::Department: lblMessage->setText(QStringLiteral("Type the Department Code.(See Department Codes for the list)")); break;
    case col::ItemCode:
        lblMessage->setText(QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."));
        break;
    case col::Quantity: lblMessage->setText(QStringLiteral("Type quantity to charge.")); break;
    default: break;
    }
}

void frmAssessmentClinical::Ignore()
{
    while (m_grid.Rows() > 2)
        m_grid.removeRow(m_grid.Rows() - 1);
    m_grid.clearRow(1, col::Department);
    m_grid.setCurrentCell(1, col::Department);
    m_grid.EnterCell();
}

void frmAssessmentClinical::LoadClinicalAssessments()
{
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
        list.setRows(2);
        txtMessage->show();
        list.setEnabled(false);
    } else {
        ui::bindRecordset(list, rs, {.columns = ui::GridColumns::allFields(1), .minRows = 2});
        txtMessage->hide();
        list.setEnabled(true);
        cmdOption[1]->setVisible(true);
        list.setRow(1);
    }
    const int widths[] = {1, 1000, 2500, 1000, 1000, settings().IsShowAmount ? 3000 : 0, 1000, 1000, 2500, 1000, 1000, 1000, 4000};
    for (int c = 0; c < 13 && c < list.Cols(); ++c)
        list.setColWidthTwips(c, widths[c]);
}

void frmAssessmentClinical::Command1_Click(int index)
{
    switch (index) {
    case 0: SaveClinicalAssessment(*this); break;
    case 1: guarded([this] { Ignore(); }); break;
    case 2: close(); break;
    case 3: guarded([this] { LoadClinicalAssessments(); }); break;
    case 4: guarded([this] { charging::deleteEntryRowAsked(m_grid); }); break;
    default: break;
    }
}

void frmAssessmentClinical::mshflexList_Click()
{
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
}

void frmAssessmentClinical::mshflexList_DblClick()
{
    RevokeClinicalAssessment(*this);
}

void frmAssessmentClinical::cmdOption_Click(int index)
{
    if (index == 0)
        ReprintClinicalAssessment(*this);
    else
        RevokeClinicalAssessment(*this);
}

bool frmAssessmentClinical::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !event->spontaneous()))
        guarded([this] { LoadClinicalAssessments(); });
    return StationWidget::event(event);
}

bool frmAssessmentClinical::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        guarded([this] { m_grid.DeleteEntryRow(m_grid.Row()); });
        return true;
    }
    if (watched == mshflexList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mshflexList_DblClick();
            return true;
        }
    }
    return StationWidget::eventFilter(watched, event);
}

void OpenClinicalAssessment(ChartContext &chart)
{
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
    ui::window<frmAssessmentClinical>().open(opening);
}

void registerClinicalAssessment(ChartExtensions &chart)
{
    chart.actions[9] = OpenClinicalAssessment;
}

}   // namespace assessments
