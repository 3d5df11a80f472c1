#pragma once

#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/Decimal.h"
#include "services/charging/modCDF.h"
#include "charges/ChargeDialogs.h"
#include "platform/ui/ActivationReads.h"
#include "platform/ui/UnsavedEntries.h"
#include "services/ProgramState.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
namespace charging { class ChargeGridBinding; }
namespace ui { class FlexGrid; }

// "Post Charges": the charges of one patient entered row by row and the
// charges already posted for the patient. Opened modelessly by the chart
// (OpenDRCharges), which fills the department list and copies its header
// boxes; the window stays loaded until it is closed. Each row of the entry
// grid is one charge, priced as it is entered (ChargeItemPricing). Leaving
// the window with rows typed and not posted asks first.
class frmCharge : public QWidget {
    Q_OBJECT
public:
    // The rows of the list of posted charges shown at least.
    static constexpr int PostedRowsShown = 8;

    explicit frmCharge(QWidget *parent = nullptr);
    ~frmCharge() override;

    // The header: sixteen boxes the chart copies, by their names.
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtDob = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtStatus = nullptr, *txtRoom = nullptr, *txtAdiet = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtBloodType = nullptr, *txtDiagnosis = nullptr;
    // Copies the chart's boxes, (name, text), into the boxes of the same names.
    void copyHeader(const QList<std::pair<QString, QString>> &boxes);
    // The patient the chart opened the window for: rows are priced, posted,
    // revoked and printed for her, whatever the patient list shows
    // meanwhile. Until a chart opens it, the list's chosen patient.
    void openFor(const ChartPatient &patient);
    // Before the chart opens the window for `patient`: when it holds another
    // patient's typed rows the nurse is asked whether to drop them. No keeps
    // the window as it is (false); otherwise the grid is emptied as by a
    // fresh opening.
    bool mayChangePatient(const ChartPatient &patient);
    const ChartPatient &openedFor() const { return m_patient; }

    QLabel *lblDeptCode = nullptr;   // the station's code (hidden); the save reads it
    QGroupBox *fraDepartments = nullptr;   // "Department Codes"
    QTreeWidget *lvwDepartments = nullptr;
    // Adds one department the station may charge (the list is never cleared).
    void addDepartment(const QString &revenueID, const QString &itemName);

    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    // Hidden: the items of the packages picked for this slip, as the package
    // picker leaves them. Made by packageItems() at the first package picked
    // (or asked about): most slips have none. Empty until then.
    ui::FlexGrid *mshflexPackageItems = nullptr;
    ui::FlexGrid &packageItems();

    QGroupBox *fraList = nullptr;   // "List of Charges Entered"
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;   // "No Charges Entered"
    QLabel *lblNote = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "Reprint", 1 "Revoke"

    // 0 "&Save", 1 "&View DR Packages", 2 "E&xit", 3 "&Refresh", 4 "&Delete", 5 "&Ignore All"
    std::array<QPushButton *, 6> Command1{};

    // Kept hidden: nothing in the window shows them.
    QGroupBox *fraStat = nullptr;   // "Stat Patient"
    std::array<QRadioButton *, 2> optStat{};   // "YES", "NO"
    // "CDF": the fund view; shown only while the patient's fund has a balance.
    QPushButton *cmdCDF = nullptr;

    charging::ChargeEntryGrid &entryGrid() { return m_grid; }
    charging::ChargeItemPricing &pricing() { return m_pricing; }

    void Form_Load();
    void LoadPostedCharges();
    void LoadMealSetting();
    // The fund test: the "CDF" button is shown when the patient's fund has a balance.
    void LoadFundBalance();
    void LogDoctorMeal(const QString &idNum, const QString &slipNumber, const QString &itemCode,
                       const charging::Decimal &mealAmount, const QString &mealRemarks, const QString &userCode);
    void SaveUnusedPackageItems(const QString &slipNumber);
    void MarkPackageRows();
    // Rows typed into the entry grid (or a cell being typed) and not posted.
    bool hasUnsavedEntries() const;
    // After a save or revocation that found the patient's records changed by
    // another workstation: the discharge, the posted charges and the fund as
    // they are stored now. The typed rows stay.
    void showAsStored();

public slots:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    void cmdCDF_Click();
    // "Stat Patient" (kept hidden): YES (0) charges every complete procedure
    // row a quarter more, NO (1) puts every complete row back to quantity x
    // unit price.
    void optStat_Click(int index);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void deleteRow();
    void forgetPackageItems();   // the items left out of the slip's packages went with it
    QString listedPatient() const;   // the numbers the posted charges are read for
    void viewPackages();

    charging::ChargeLookups m_lookups;
    charging::ChargeEntryGrid m_grid{m_lookups};
    charges::ChargeDialogs m_dialogs;
    charging::ChargeItemPricing m_pricing{m_grid, m_dialogs};
    std::unique_ptr<charging::ChargeGridBinding> m_binding;
    // The posted charges: bill lines and stock cards.
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("BILLING"), QStringLiteral("INVENTORY")},
                                    [this] { return listedPatient(); }};
    ui::EntrySnapshot m_entries;   // the entry grid as loaded or last saved
    bool m_leaveAnswered = false;  // "E&xit" has asked about the typed rows
    ChartPatient m_patient = chosenPatient();
    modCDF::KeptFund m_keptFund;   // one reading serves the load and the chart's patient
    modCDF::CDFFigures m_fund;   // the last fund computation, for the "CDF" box
};
