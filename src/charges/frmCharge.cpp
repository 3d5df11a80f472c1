#include "charges/frmCharge.h"
#include "charges/ChargeRevoke.h"
#include "charges/ChargeSave.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/frmCdfViewing.h"
#include "charges/UnusedPackageItems.h"
#include "charges/frmListPackage.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeGridBinding.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/ChargingValues.h"
#include "services/charging/modCDF.h"
#include "services/checks/PatientChecks.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using charging::chargingValues;
using charging::Decimal;
namespace col = charging::col;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// A package row's cells.
const QColor PackageRowColor(255, 192, 192);

} // namespace

frmCharge::frmCharge(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));

    // --- header ---------------------------------------------------------------
    // The chart's header, as the cash assessment and late charges show it.
    auto *header = charging::makeChartHeader(*this);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    // --- departments and the entry grid --------------------------------------------
    fraDepartments = charging::makeDepartmentList(this, lvwDepartments);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_binding = std::make_unique<charging::ChargeGridBinding>(m_grid, *mshflexEntry, *txtEntry);
    // The editor lies in the grid; what it holds is asked about as typing.
    m_entries.ignore(txtEntry);

    fraStat = new QGroupBox(QStringLiteral("Stat Patient"), this);
    fraStat->setObjectName(QStringLiteral("fraStat"));
    optStat[0] = new QRadioButton(QStringLiteral("YES"), fraStat);
    optStat[1] = new QRadioButton(QStringLiteral("NO"), fraStat);
    auto *stat = new QHBoxLayout(fraStat);
    for (int i = 0; i < 2; ++i) {
        optStat[i]->setObjectName(QStringLiteral("optStat_%1").arg(i));
        stat->addWidget(optStat[i]);
        connect(optStat[i], &QRadioButton::clicked, this, [this, i] { optStat_Click(i); });
    }
    fraStat->hide();
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();

    // The grids share the height by the layout's stretch, not by their own
    // size hints: the entry grid takes most of it.
    mshflexEntry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mshflexEntry->setMinimumHeight(mshflexEntry->heightForRows(charging::EntryGridRows));
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraDepartments);
    middle->addWidget(mshflexEntry, 1);

    // --- posted charges --------------------------------------------------------------
    fraList = charging::makePostedList(this, {mshflexList, txtMessage, cmdOption, lblNote},
                                       QStringLiteral("Note:  To revoke charges, click on the list of charges entered.Use the "
                                                      "Arrow Keys to choose and then press the Enter Key or Double Click the "
                                                      "Charges.."),
                                       [this](int i) { cmdOption_Click(i); });
    // A reprint is of the slip the nurse picked, never of the row a reload leaves the cursor on.
    charging::disableWhenPickForgotten(*mshflexList, *cmdOption[0]);
    // The nurse reads the patient's charges of the day here before posting more.
    mshflexList->setMinimumHeight(mshflexList->heightForRows(PostedRowsShown));

    // --- commands --------------------------------------------------------------------
    QLayout *commandRow = charging::makeCommandRow(
        this, Command1, {"&Save", "&View DR Packages", "E&xit", "&Refresh", "&Delete", "&Ignore All"},
        [this](int i) { Command1_Click(i); });
    // Shown, like the cash assessment's, only for a patient whose fund has a balance.
    cmdCDF->setAutoDefault(false);
    commandRow->addWidget(cmdCDF);
    connect(cmdCDF, &QPushButton::clicked, this, &frmCharge::cmdCDF_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(commandRow);
    resize(charging::EntryWindowSize);

    connect(mshflexList, &ui::FlexGrid::Click, this, &frmCharge::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, &frmCharge::mshflexList_DblClick);

    m_pricing.setPatient([this] { return charging::ChargePatient{txtId->text(), txtRoom->text(), m_patient.PatientType, m_patient.RoomClass}; });
    // The apostrophe never reaches a box of the window; F3 deletes the grid's
    // row; Enter on the posted list revokes the row the nurse moved to, as the
    // note under the list tells her.
    ui::install<ui::DropApostrophe>(this);
    charging::watchChargeWindowKeys(*this, m_grid, mshflexList, [this] { cmdOption_Click(1); });

    guarded([this] { Form_Load(); });
}

frmCharge::~frmCharge() = default;

void frmCharge::copyHeader(const QList<std::pair<QString, QString>> &boxes)
{
    for (const auto &[name, text] : boxes)
        if (auto *box = findChild<QLineEdit *>(name))
            box->setText(text);
}

bool frmCharge::mayChangePatient(const ChartPatient &patient)
{
    if (patient.IDNum == m_patient.IDNum && patient.HospNum == m_patient.HospNum)
        return true;
    // One patient's rows are never posted under another's header.
    if (hasUnsavedEntries() && !ui::confirmDiscard())
        return false;
    guarded([this] { Form_Load(); });
    return true;
}

void frmCharge::openFor(const ChartPatient &patient)
{
    m_patient = patient;
    LoadFundBalance();
    // A window already shown gets no showing that would read the list.
    if (isVisible())
        guarded([this] { LoadPostedCharges(); });
}

void frmCharge::addDepartment(const QString &revenueID, const QString &itemName)
{
    auto *item = new QTreeWidgetItem(lvwDepartments, {revenueID, itemName});
    Q_UNUSED(item);
    m_grid.addDepartment(revenueID, itemName);
}

// --- loading -----------------------------------------------------------------------------

void frmCharge::Form_Load()
{
    chargingValues().SlipNumberTaken = false;
    txtEntry->clear();
    LoadHospitalSettings();
    // Each loading works with the settings and catalogue as they stand now.
    m_lookups.clear();
    m_grid.setOptions(charging::ChargeEntryGrid::Options::fromProgram());
    m_pricing.setRules(charging::PricingRules::chargeEntry());
    m_grid.FormatEntryGrid();
    m_binding->layOut();
    mshflexList->setEnabled(false);
    LoadFundBalance();
    LoadMealSetting();
    Command1[0]->setEnabled(true);
    Command1[1]->setEnabled(true);
    // The items left out of the last slip's packages went with its save.
    forgetPackageItems();
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    m_entries.take({mshflexEntry});
}

ui::FlexGrid &frmCharge::packageItems()
{
    if (!mshflexPackageItems) {
        mshflexPackageItems = new ui::FlexGrid(this);
        mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
        mshflexPackageItems->hide();
        mshflexPackageItems->setRows(1);
    }
    return *mshflexPackageItems;
}

void frmCharge::forgetPackageItems()
{
    if (mshflexPackageItems)
        mshflexPackageItems->setRows(1);
}

bool frmCharge::hasUnsavedEntries() const
{
    const bool typing = m_grid.editorVisible()
                        && m_grid.editorText() != m_grid.TextMatrix(m_grid.editorRow(), m_grid.editorCol());
    return typing || m_entries.changed();
}

void frmCharge::closeEvent(QCloseEvent *event)
{
    if (!m_leaveAnswered && hasUnsavedEntries() && !ui::confirmDiscard()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmCharge::event(QEvent *event)
{
    // The posted charges are read again each time the window becomes the
    // active one; showing it counts, also where no window manager activates it.
    if (m_listReads.wanted(event))
        guarded([this] { LoadPostedCharges(); });
    if (event->type() == QEvent::Show && !event->spontaneous() && m_grid.editorVisible())
        txtEntry->setFocus();
    return QWidget::event(event);
}

QString frmCharge::listedPatient() const
{
    return txtPno->text() + QLatin1Char('|') + txtId->text();
}

void frmCharge::LoadPostedCharges()
{
    m_listReads.readingNow();
    charging::loadPostedCharges(*mshflexList, *txtMessage, txtPno->text(), txtId->text());
}

void frmCharge::showAsStored()
{
    const QString idNum = txtId->text().trimmed();
    const bool visit = IsOutPatientVisit(idNum);
    const db::Recordset stay = sqlconnection().query(
        visit ? QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
              : QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
        {idNum});
    if (!stay.eof() && !stay.isNull(QStringLiteral("DcrDate"))) {
        // As the chart shows it: a visit's date, an admission's date and time.
        const QDateTime discharged = stay.dateTime(QStringLiteral("DcrDate"));
        const QString text = visit ? formats::formatDate(discharged) : formats::formatDateTime(discharged);
        txtDateDischarged->setText(text);
        m_patient.DischargeDate = text;
    }
    LoadPostedCharges();
    LoadFundBalance();
}

void frmCharge::LoadFundBalance()
{
    bool balance = false;
    try {
        const modCDF::CDFFigures figures = m_keptFund.figures(sqlconnection(), m_patient.IDNum, m_patient.HospNum);
        m_fund = figures;
        balance = figures.showsBalance();
        cmdCDF->setToolTip(QString());
    } catch (const std::exception &) {
        // The fund is the billing's; charges are posted whether it can be read or not.
        cmdCDF->setToolTip(QStringLiteral("The patient's fund could not be read."));
    }
    cmdCDF->setEnabled(balance);
    cmdCDF->setVisible(balance);
}

void frmCharge::cmdCDF_Click()
{
    guarded([this] {
        frmCdfViewing &box = ui::window<frmCdfViewing>();
        box.setFigures(m_fund);
        box.exec();
    });
}

void frmCharge::LoadMealSetting()
{
    chargingValues().DoctorsMealSetting = false;
    try {
        const db::Recordset rs = sqlconnection().query(QStringLiteral("Select ORDRMealDoctors from STATION..tbNursing_Settings"));
        if (!rs.eof())
            chargingValues().DoctorsMealSetting = rs.flag(QStringLiteral("ORDRMealDoctors"));
    } catch (...) {
        // A missing table or column leaves the setting off.
    }
}

void frmCharge::LogDoctorMeal(const QString &idNum, const QString &slipNumber, const QString &itemCode,
                              const Decimal &mealAmount, const QString &mealRemarks, const QString &userCode)
{
    WriteStationLog(idNum,
                    QStringLiteral("DOCTOR MEAL:") + slipNumber + QLatin1Char(':') + itemCode + QLatin1Char(':')
                        + mealAmount.toText() + QLatin1Char(':') + mealRemarks,
                    userCode, QStringLiteral("DR"));
}

void frmCharge::SaveUnusedPackageItems(const QString &slipNumber)
{
    charges::SaveUnusedPackageItems(sqlconnection(), packageItems(), txtId->text(), validation().ValidatedUserCode,
                                    slipNumber);
}

void frmCharge::MarkPackageRows()
{
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (!m_grid.IsPackageRow(r))
            continue;
        for (int c = 1; c < m_grid.Cols(); ++c)
            m_grid.setCellColors(r, c, PackageRowColor, m_grid.cellColors(r, c).second);
        // The package's own prices are not for the eye where the hospital says so.
        if (Parameters().HidePackageItemPrice()) {
            for (int c : {col::UnitPrice, col::Amount})
                m_grid.setCellColors(r, c, PackageRowColor, PackageRowColor);
        }
    }
}

// --- buttons and keys ---------------------------------------------------------------------------

void frmCharge::Command1_Click(int index)
{
    switch (index) {
    case 0:
        if (ui::commitTypedCells(*this))
            charges::SaveCharges(*this);
        break;
    case 1:
        guarded([this] { viewPackages(); });
        break;
    case 2: {
        // One question: whether to drop what was typed, else the window's own
        // (agreeing to drop the entries is agreeing to leave).
        const bool leave = hasUnsavedEntries()
                               ? ui::confirmDiscard()
                               : prompts::question(QStringLiteral("Are you sure to leave Post Charges?"), Confirmation);
        if (leave) {
            m_leaveAnswered = true;
            close();
            m_leaveAnswered = false;
        }
        break;
    }
    case 3:
        guarded([this] {
            LoadPostedCharges();
            LoadFundBalance();
        });
        break;
    case 4:
        guarded([this] { deleteRow(); });
        break;
    case 5:
        if (prompts::question(QStringLiteral("Entered data will be cleared. Do you want to continue?"), Confirmation))
            guarded([this] {
                m_grid.FormatEntryGrid();
                forgetPackageItems();
            });
        break;
    default:
        break;
    }
}

void frmCharge::viewPackages()
{
    if (m_patient.inPatient() && Parameters().DisablePackageIfNotTagged()
        && !HasTaggedPackage(txtId->text().trimmed())) {
        prompts::information(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\n")
                                 + QStringLiteral("Please call the Admitting Department."),
                             Notification);
    } else {
        frmListPackage &picker = ui::window<frmListPackage>();
        picker.SourceGrid = &m_grid;
        picker.PackageGrid = &packageItems();
        picker.exec();
        MarkPackageRows();
        m_grid.setCurrentCell(m_grid.Rows() - 1, col::Department);
        m_grid.EnterCell();
    }
    m_grid.HideEditor();
}

void frmCharge::deleteRow()
{
    const int row = m_grid.Row();
    if (Parameters().NoPackageItemExclude() && m_grid.IsPackageRow(row)) {
        prompts::information(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n")
                                 + QStringLiteral("If you want to clear the grid, please use Ignore All button."),
                             Notification);
        return;
    }
    if (charging::deleteEntryRowAsked(m_grid))
        fraStat->setEnabled(m_grid.IsRowComplete(m_grid.Row()));
}

void frmCharge::optStat_Click(int index)
{
    using charging::Decimal;
    namespace col = charging::col;
    const bool stat = index == 0;
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (!m_grid.IsRowComplete(r))
            continue;
        const Decimal quantity = Decimal::leading(m_grid.TextMatrix(r, col::Quantity));
        const Decimal unitPrice = Decimal::leading(m_grid.TextMatrix(r, col::UnitPrice));
        Decimal amount = quantity * unitPrice;
        // Whatever else went into the amount (a meal, a typed amount) is replaced.
        if (stat && m_grid.TextMatrix(r, col::ORSection).trimmed() == QLatin1String("P"))
            amount = amount + unitPrice * quantity * Decimal::leading(QStringLiteral("0.25"));
        m_grid.setTextMatrix(r, col::Amount, amount.toText());
    }
}

void frmCharge::mshflexList_Click()
{
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    charging::pickPostedRow(*mshflexList, *cmdOption[1]);
    cmdOption[1]->setVisible(true);
}

void frmCharge::mshflexList_DblClick()
{
    if (charging::pickPostedRow(*mshflexList, *cmdOption[1]))
        cmdOption_Click(1);
}

void frmCharge::cmdOption_Click(int index)
{
    if (index == 0)
        charges::ReprintChargeSlip(*this);
    else
        charges::RevokeCharge(*this);
}

