#pragma once

#include "charges/ChargeDialogs.h"
#include "services/StationWindows.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/modCDF.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace charging { class ChargeGridBinding; }
namespace orders { struct CashAssessmentOpening; }
namespace ui { class FlexGrid; }

// "Cash Assessment Entry": a priced list of services and items that the
// chart's patient settles at the cashier. The chart's command opens it with
// its header and the departments; rows are entered and priced as in charge
// entry with the cash-assessment rules (PricingRules::cashAssessment,
// ChargeEntryGrid::Options::cashAssessment). The list below shows the
// assessments entered for the patient, to reprint or revoke them.
class frmCashAssessment : public StationWidget {
    Q_OBJECT
public:
    explicit frmCashAssessment(QWidget *parent = nullptr);
    ~frmCashAssessment() override;

    // The header: the chart's sixteen boxes, copied by name.
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtDob = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtStatus = nullptr, *txtRoom = nullptr, *txtAdiet = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtBloodType = nullptr, *txtDiagnosis = nullptr;
    QLabel *lblDeptCode = nullptr;   // the station's code

    QTreeWidget *lvwDepartments = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;    // the editor's hint
    QGroupBox *fraList = nullptr;    // "List of Cash Assessment Entered"
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr; // "No Assessment Entered"
    QLabel *lblNote = nullptr;
    // 0 "&Save", 1 "&Ignore All", 2 "E&xit", 3 "Refresh", 4 "&Delete"
    std::array<QPushButton *, 6> Command1{};
    std::array<QPushButton *, 2> cmdOption{};   // 0 "Reprint", 1 "Revoke"
    QPushButton *cmdCDF = nullptr;

    charging::ChargeEntryGrid &entryGrid() { return m_grid; }
    charging::ChargeItemPricing &pricing() { return m_pricing; }

    // What the chart's command hands over: the department list is replaced,
    // the header copied, the caption set.
    void open(const orders::CashAssessmentOpening &opening);

    // The layout and reset: one empty row, settings read again, the fund test.
    void Form_Load() override;
    void LoadAssessmentList();
    void IgnoreAll();

public slots:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    void cmdCDF_Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint();
    void LoadFundBalance();

    charging::ChargeLookups m_lookups;
    charging::ChargeEntryGrid m_grid{m_lookups};
    charges::ChargeDialogs m_dialogs;
    charging::ChargeItemPricing m_pricing{m_grid, m_dialogs};
    std::unique_ptr<charging::ChargeGridBinding> m_binding;
    modCDF::CDFFigures m_fund;
};

namespace assessments {
// Lets the chart's "CASH Assessment Entry" open the window.
void registerCashAssessmentWindow();
}
