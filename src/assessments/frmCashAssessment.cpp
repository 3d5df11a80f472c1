#include "assessments/frmCashAssessment.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/CashAssessmentSave.h"

#include "charges/frmCdfViewing.h"
#include "orders/OpenCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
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
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace col = charging::col;

frmCashAssessment::frmCashAssessment(QWidget *parent)
    : StationWidget(parent)
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    setLoadOn(LoadOn::FirstShowing);

    auto *header = charging::makeChartHeader(*this);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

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
    fraList->setTitle(QStringLiteral("List of Cash Assessment Entered"));
    txtMessage->setText(QStringLiteral("No Assessment Entered"));

    QLayout *commandRow = charging::makeCommandRow(this, Command1, {"&Save", "&Ignore All", "E&xit", "Refresh", "&Delete", ""},
                                                   [this](int i) { Command1_Click(i); });
    Command1[5]->hide();
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setAutoDefault(false);
    cmdCDF->hide();
    connect(cmdCDF, &QPushButton::clicked, this, &frmCashAssessment::cmdCDF_Click);

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(commandRow, 1);
    bottom->addWidget(cmdCDF);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(bottom);
    resize(1180, 680);

    connect(mshflexList, &ui::FlexGrid::Click, this, &frmCashAssessment::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, &frmCashAssessment::mshflexList_DblClick);
    connect(&m_grid, &charging::ChargeEntryGrid::editorChanged, this, &frmCashAssessment::showHint);

    m_pricing.setPatient([this] {
        return charging::ChargePatient{txtId->text(), txtRoom->text(),
                                       txtId->text().trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("O")
                                                                                           : QStringLiteral("I")};
    });
    ui::install<ui::DropApostrophe>(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

frmCashAssessment::~frmCashAssessment() = default;

void frmCashAssessment::open(const orders::CashAssessmentOpening &opening)
{
    // The chart hands the whole list each time: a list left from an earlier
    // opening would otherwise show every department twice.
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
    } else {
        LoadFundBalance();
    }
    setWindowTitle(opening.caption);
    show();
    raise();
    activateWindow();
}

void frmCashAssessment::Form_Load()
{
    charging::chargingValues().SlipNumberTaken = false;
    txtEntry->clear();
    requestPrompts().RequestingDoctorCode.clear();
    requestPrompts().RequestingDoctorName.clear();
    LoadHospitalSettings();
    m_lookups.clear();
    m_grid.setOptions(charging::ChargeEntryGrid::Options::cashAssessment());
    m_pricing.setRules(charging::PricingRules::cashAssessment());
    m_grid.FormatEntryGrid();
    m_binding->layOut();
    mshflexList->setEnabled(false);
    LoadFundBalance();
    showHint();
}

void frmCashAssessment::LoadFundBalance()
{
    bool balance = false;
    try {
        m_fund = modCDF::ComputeCDFBalance(sqlconnection(), patient().IDNum, patient().HospNum);
        balance = m_fund.showsBalance();
    } catch (const std::exception &) {
        // The fund is the billing's: an assessment is entered whether it can be read or not.
    }
    cmdCDF->setVisible(balance);
}

void frmCashAssessment::cmdCDF_Click()
{
    guarded([this] {
        frmCdfViewing &box = ui::window<frmCdfViewing>();
        box.setFigures(m_fund);
        box.exec();
    });
}

void frmCashAssessment::showHint()
{
    if (!m_grid.editorVisible())
        return;
    switch (m_grid.editorCol()) {
    case col::Department: lblMessage->setText(QStringLiteral("Enter Department Code.")); break;
    case col::ItemCode:
        lblMessage->setText(QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
        break;
    case col::Quantity: lblMessage->setText(QStringLiteral("Enter quantity to charge.")); break;
    case col::UnitPrice: lblMessage->setText(QStringLiteral("Enter unit price.")); break;
    default: break;
    }
}

void frmCashAssessment::IgnoreAll()
{
    while (m_grid.Rows() > 2)
        m_grid.removeRow(m_grid.Rows() - 1);
    m_grid.clearRow(1, col::Department);
    m_grid.setCurrentCell(1, col::Department);
    m_grid.EnterCell();
}

// --- the list of assessments ----------------------------------------------------------------

void frmCashAssessment::LoadAssessmentList()
{
    ui::FlexGrid &list = *mshflexList;
    auto hold = list.holdUpdates();
    list.setRows(1);
    list.setFixedCols(1);
    list.setHeaders({QStringLiteral(" "), QStringLiteral("Key"), QStringLiteral("Description"), QStringLiteral("Dept."),
                     QStringLiteral("Item #"), QStringLiteral("Amount"), QStringLiteral("Assessment #"), QStringLiteral("QTY"),
                     QStringLiteral("Encoded By"), QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Status")});
    const int widths[] = {1, 1000, 2500, 1000, 1000, settings().IsShowAmount ? 3000 : 0, 1500, 1000, 2500, 1000, 1000, 1000};
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {txtId->text()});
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
    for (int c = 0; c < 12 && c < list.Cols(); ++c)
        list.setColWidthTwips(c, widths[c]);
}

void frmCashAssessment::mshflexList_Click()
{
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCashAssessment::mshflexList_DblClick()
{
    cmdOption_Click(1);
}

void frmCashAssessment::cmdOption_Click(int index)
{
    if (index == 0)
        assessments::ReprintCashAssessment(*this);
    else
        assessments::RevokeCashAssessment(*this);
}

void frmCashAssessment::Command1_Click(int index)
{
    switch (index) {
    case 0:
        assessments::SaveCashAssessment(*this);
        break;
    case 1:
        guarded([this] { IgnoreAll(); });
        break;
    case 2:
        close();
        break;
    case 3:
        guarded([this] { LoadAssessmentList(); });
        break;
    case 4:
        guarded([this] { charging::deleteEntryRowAsked(m_grid); });
        break;
    default:
        break;
    }
}

bool frmCashAssessment::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !event->spontaneous()))
        guarded([this] { LoadAssessmentList(); });
    return StationWidget::event(event);
}

bool frmCashAssessment::eventFilter(QObject *watched, QEvent *event)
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

namespace assessments {

void registerCashAssessmentWindow()
{
    orders::cashAssessmentOpener() = [](const orders::CashAssessmentOpening &opening) {
        ui::window<frmCashAssessment>().open(opening);
    };
}

} // namespace assessments
