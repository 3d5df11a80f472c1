#pragma once

#include "late_charges/ReceivablePatient.h"
#include "services/StationWindows.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class clsPatientSearch;
namespace ui { class FlexGrid; }

// "Search Patient": finds a discharged patient whose account may still take
// late charges, by last name, hospital number or admission number, shows
// billed patients in blue and cash-basis patients in red, and chooses one
// with a double-click or Enter. An invoiced account, or a stay that cannot
// be read, is refused and leaves no patient chosen. Shown modally by the
// "Receivable Update" window; hidden, not unloaded, so its list and texts
// stay for the next opening, but not its choice: closed without choosing,
// it chooses nobody.
class frmSearchRecievable : public StationDialog {
    Q_OBJECT
public:
    explicit frmSearchRecievable(QWidget *parent = nullptr);
    ~frmSearchRecievable() override;

    std::array<QLineEdit *, 3> txtSearch{};         // 0 last name, 1 hospital number, 2 admission number
    QPushButton *Command1 = nullptr;                // "&Search"
    QPushButton *Command2 = nullptr;                // "&Close"
    std::array<QRadioButton *, 2> optPatientType{}; // 0 "In Patient", 1 "Out Patient"
    ui::FlexGrid *mshflexList = nullptr;
    QLabel *lblMessage = nullptr;                   // "Loading..."
    QProgressBar *ProgressBar1 = nullptr;

    // The patient chosen by a double-click since the search was shown;
    // empty when none was, or the choice was refused.
    const latecharges::ReceivablePatient &chosen() const { return m_chosen; }
    // The patient type of the last search ("I" or "O").
    QString searchedPatientType() const { return m_searchedType; }
    // The component the choice reads the patient through (the caller's own).
    void setPatientSearch(clsPatientSearch *search) { m_search = search; }

public slots:
    void SearchReceivablePatients();
    void mshflexList_DblClick();
    void optPatientType_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each showing: the list and texts stay, the last showing's choice goes.
    void Form_Load() override;
    void ResetReceivableList();
    void ColorReceivableRows();

    latecharges::ReceivablePatient m_chosen;
    QString m_searchedType = QStringLiteral("I");
    clsPatientSearch *m_search = nullptr;
};
