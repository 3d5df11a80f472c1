#pragma once

#include "late_charges/LateChargeCellRules.h"
#include "late_charges/LateChargeDialogs.h"
#include "late_charges/ReceivablePatient.h"
#include "platform/ui/ActivationReads.h"
#include "platform/ui/EntryParts.h"
#include "platform/ui/UnsavedEntries.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"
#include "wider/clsPatientSearch.h"

#include <QString>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace charging { class ChargeGridBinding; }
namespace ui { class FlexGrid; }

// "Receivable Update": late charges for a discharged patient whose account
// is billed but not yet invoiced. The patient is chosen in the window's own
// search (frmSearchRecievable), read through the window's own patient-search
// component and kept by the window for its header, posts and cancellations;
// choosing her also makes her the program's chosen patient (patient()), so
// the main window's "Patient's Ledger" and "Request Status" name her until
// another patient is chosen. Rows are entered and priced as in charge entry, with the
// late-charge rules (PricingRules::lateCharges,
// ChargeEntryGrid::Options::lateCharges, LateChargeCellRules). Closing the
// window with rows typed and not posted asks first.
//
// The posted charges are read again whenever the window becomes the active
// one (another workstation may have posted or cancelled meanwhile).
//
// One mother at a time: the entry grid holds rows for the mother the header
// shows (who stays there after a save). No item is taken before a mother is
// shown, and turning to another mother in the search asks about typed rows
// (ui::mayTurnToAnother) and empties the grid, so every row is priced and
// posted for the mother it was typed for.
class frmRecievable : public StationWidget, public ui::EntryPart {
    Q_OBJECT
public:
    explicit frmRecievable(QWidget *parent = nullptr);
    ~frmRecievable() override;

    // The header: the window's record of its patient (the list, the save and
    // the cancellation read txtPno and txtId).
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtDob = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtStatus = nullptr, *txtRoom = nullptr, *txtAdiet = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtBloodType = nullptr, *txtDiagnosis = nullptr;

    QTreeWidget *lvwDepartments = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    ui::FlexGrid *mshflexPackageItems = nullptr;   // hidden: the package picker's items; null until a package is picked
    QGroupBox *fraList = nullptr;                  // "List of Charges Entered"
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;               // "No Charges Entered"
    QLabel *lblMessage = nullptr;                  // the editor's hint
    QLabel *lblNote = nullptr;
    // 0 "&Save", 1 "&View DR PACKAGES", 2 "E&xit", 3 "Search Patient", 4 "&Delete", 5 "&Refresh"
    std::array<QPushButton *, 6> Command1{};
    std::array<QPushButton *, 2> cmdOption{};      // 0 "Reprint", 1 "Revoke"

    charging::ChargeEntryGrid &entryGrid() { return m_grid; }
    charging::ChargeItemPricing &pricing() { return m_pricing; }
    // The late-charge patient (empty until one is chosen).
    const latecharges::ReceivablePatient &receivablePatient() const { return m_patient; }
    // The component holding the late-charge patient (the window's own).
    clsPatientSearch &patientSearch() { return m_search; }
    // Rows typed into the entry grid (or a cell being typed) and not posted.
    bool hasUnsavedEntries() const override;
    // The entry grid back to one empty row, for another mother.
    void emptyForAnother() override;
    // A mother is shown in the header: the grid's rows are hers.
    bool hasPatient() const;

    // The window's layout and reset (also after every save).
    void Form_Load() override;
    void LoadPatientHeader();
    void LoadPostedCharges();
    void LoadDepartmentCodes();

signals:
    // A late-charge patient was chosen in the search and loaded.
    void patientChosen();

public slots:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The package picker: the chosen items become rows of the entry grid, the
    // items left out wait in the hidden package grid for the save.
    void viewPackages();
    ui::FlexGrid &packageItems();
    void searchPatient();
    // `chosen` is the mother the header shows.
    bool isShownPatient(const latecharges::ReceivablePatient &chosen) const;
    void showHint();
    QString listedPatient() const;   // the numbers the posted charges are read for

    latecharges::ReceivablePatient m_patient;
    // The late-charge patient is the chosen one only while the window is open.
    PatientHeldOutsideList m_chosenHere;
    clsPatientSearch m_search;
    charging::ChargeLookups m_lookups;
    charging::ChargeEntryGrid m_grid{m_lookups};
    latecharges::LateChargeDialogs m_dialogs;
    charging::ChargeItemPricing m_pricing{m_grid, m_dialogs};
    latecharges::LateChargeCellRules m_cellRules{m_grid, m_pricing};
    std::unique_ptr<charging::ChargeGridBinding> m_binding;
    ui::EntrySnapshot m_entries;   // the entry grid as loaded or last saved
    // The posted charges, read again when the nurse comes back to the window:
    // another workstation may have posted or cancelled one of hers meanwhile.
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("BILLING"), QStringLiteral("INVENTORY")},
                                    [this] { return listedPatient(); }};
};
