#pragma once

#include "platform/ui/StationWindow.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class FlexGrid; }

// "Patient List": the station's in-patients or out-patients from
// STATION..sp_Get_DR_PatientList, searched by one of last name, hospital
// number or admission number. Choosing a row makes that patient the current
// patient (patient()); opening a row shows the chart. One modeless instance.
class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget *parent = nullptr);
    ~frmSearch() override;

    // Columns of the patient grid (column 0 is the fixed column).
    enum Column {
        ColHospNum = 1,
        ColIDNum = 2,
        ColName = 3,
        ColAdmitted = 4,
        ColDischarged = 5,
        ColBilled = 6,
        ColCashBasis = 7,
        ColCashNote = 8,
        ColumnCount = 9
    };

    static const QColor BilledColor;      // RGB 0, 0, 255
    static const QColor CashBasisColor;   // RGB 255, 0, 0
    static const QColor EvenRowColor;     // RGB 197, 226, 254

    std::array<QLabel *, 1> Label1{};
    std::array<QRadioButton *, 2> optPatientType{};   // 0 "Inpatient", 1 "Outpatient"
    std::array<QLineEdit *, 3> txtSearch{};           // last name, hospital number, admission number
    QPushButton *Command1 = nullptr;                  // "&Search"
    QPushButton *Command2 = nullptr;                  // "&Refresh"
    std::array<QLabel *, 3> lblProcedures{};          // the three links
    std::array<QLabel *, 2> lblLegend{};              // 0 "LEGEND:", 1 the cash-basis note
    QLabel *lbl1 = nullptr;                           // "Rec. No."
    QLabel *lblRecNum = nullptr;
    ui::FlexGrid *mshflexList = nullptr;
    QWidget *Picture1 = nullptr;

    // True while "Inpatient" is selected (other windows test this).
    bool showsInPatients() const;

public slots:
    void Command1_Click();
    void Command2_Click();
    void optPatientType_Click(int index);
    void txtSearch_Change(int index);
    void txtSearch_GotFocus(int index);
    void txtSearch_KeyDown(int index, int keyCode);
    void mshflexList_EnterCell();
    // Makes the grid's current row the current patient; false when the
    // patient's admission or visit was not found (the patient is then cleared).
    bool mshflexList_Click();
    void mshflexList_DblClick();
    void mshflexList_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void mshflexList_MouseDown(int button, const QPoint &globalPos);
    void lblProcedures_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Opens with the keyboard in the last-name box.
    void showEvent(QShowEvent *event) override;

private:
    void InitPatientListGrid();
    void layOutGrid();
    void LoadPatientList();
    void ColorPatientRows();
    void showRecordNumber(int row);
    bool rowChosen(int row) const;
    void openChart(int row, int tab);
    void clearChosenPatient();
    void setPatientMenus(bool enabled);

    ui::Reentry m_enteringCell;
    bool m_opened = false;
};
