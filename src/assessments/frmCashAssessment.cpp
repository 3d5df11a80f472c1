/*
 * Runs the window in which priced rows for a chart's patient are entered and saved as a cash
 * assessment, above a list of earlier ones. The registered opener leads to open, which takes the
 * patient over, then either resets the entry through Form_Load or only reads the fund again, and
 * shows the window. Saving, reprinting and revoking are handed to functions that receive the whole
 * window. LoadFundBalance stores the fund figures that cmdCDF_Click shows, and the button is
 * visible only when the last reading had a balance to show.
 */
#include "assessments/frmCashAssessment.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/CashAssessmentSave.h"

#include "charges/frmCdfViewing.h"
#include "orders/OpenCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeWindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace col = charging::col;

frmCashAssessment::frmCashAssessment(QWidget *parent)
    : ChartAssessmentWindow(parent, {"&Save", "&Ignore All", "E&xit", "Refresh", "&Delete", ""})
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Assessment Entry"));

    const ChartParts chart = makeChartParts();
    lblDeptCode->hide();
    QLayout *middle = makeEntryArea(chart.departments);

    // Hidden until LoadFundBalance finds a balance to show; with auto-default off, the button does
    // not take the Enter key in a dialog.
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setAutoDefault(false);
    cmdCDF->hide();
    connect(cmdCDF, &QPushButton::clicked, this, &frmCashAssessment::cmdCDF_Click);

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(commandRow(), 1);
    bottom->addWidget(cmdCDF);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chart.header);
    // The stretch factors 3 and 1 give the entry area three times the list's share of the height.
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(bottom);
    resize(charging::EntryWindowSize);
    watchKeys();
}

frmCashAssessment::~frmCashAssessment() = default;

void frmCashAssessment::open(const orders::CashAssessmentOpening &opening)
{
    // Set by mayTakePatient when the patient handed over is not the one the window holds.
    bool another = false;
    const bool take = mayTakePatient(opening.patient, another);
    if (take) {
        takeChartOpening(opening.departments, opening.departmentCode, opening.headerBoxes);
        openFor(opening.patient);
    }
    // A first opening or another patient resets the rows; opening the loaded window again for the
    // same patient keeps them and only reads the fund afresh. Form_Load has to follow openFor,
    // because the fund is read for openedFor().
    if (!isLoaded() || another) {
        if (take)
            Form_Load();
        setLoaded();
    } else {
        LoadFundBalance();
    }
    setWindowTitle(opening.caption);
    // The chart is left before this window joins it in the area: the area
    // brings a window it deactivates to the front for a moment, and the
    // chart, raised over this one as it opens, painted all it shows again.
    if (QMdiArea *area = ui::WindowRegistry::instance().mdiArea(); area && !isVisible())
        area->setActiveSubWindow(nullptr);
    ui::showModeless(this);
}

void frmCashAssessment::Form_Load()
{
    resetEntry(&charging::ChargeEntryGrid::Options::cashAssessment, &charging::PricingRules::cashAssessment);
    LoadFundBalance();
}

void frmCashAssessment::LoadFundBalance()
{
    bool balance = false;
    try {
        // If the computation throws, the assignment does not happen and balance stays false:
        // m_fund keeps its earlier figures, but the button that would show them is hidden.
        m_fund = modCDF::ComputeCDFBalance(sqlconnection(), openedFor().IDNum, openedFor().HospNum);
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
        // Shows the figures of the last reading; nothing is computed again on the click.
        box.setFigures(m_fund);
        box.exec();
    });
}

QString frmCashAssessment::hintFor(int column) const
{
    switch (column) {
    case col::Department: return QStringLiteral("Enter Department Code.");
    case col::ItemCode: return QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key");
    case col::Quantity: return QStringLiteral("Enter quantity to charge.");
    case col::UnitPrice: return QStringLiteral("Enter unit price.");
    default: return QString();
    }
}

// --- the list of assessments ----------------------------------------------------------------

void frmCashAssessment::LoadAssessmentList()
{
    assessments::loadAssessmentList(*mshflexList, *txtMessage, *cmdOption[1], txtId->text(), settings().IsShowAmount);
}

void frmCashAssessment::mshflexList_Click()
{
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    charging::pickPostedRow(*mshflexList, *cmdOption[1]);
    cmdOption[1]->setVisible(true);
}

void frmCashAssessment::save()
{
    assessments::SaveCashAssessment(*this);
}

void frmCashAssessment::reprint()
{
    assessments::ReprintCashAssessment(*this);
}

void frmCashAssessment::revoke()
{
    assessments::RevokeCashAssessment(*this);
}

namespace assessments {

void registerCashAssessmentWindow()
{
    // The window is looked up at each opening and not at registration, so registering alone does
    // not create it.
    orders::cashAssessmentOpener() = [](const orders::CashAssessmentOpening &opening) {
        ui::window<frmCashAssessment>().open(opening);
    };
}

} // namespace assessments
