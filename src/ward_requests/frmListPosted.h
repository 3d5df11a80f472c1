#pragma once

#include "services/StationWindows.h"

#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; }

// What was posted to one visit from the pharmacy or the central supply:
// issues, returns and adjustments with their totals, the patient's senior
// discount flag, and the reprint of a return's credit-memo slip.
class frmListPosted : public StationDialog {
    Q_OBJECT
public:
    explicit frmListPosted(QWidget *parent = nullptr);

    // Set by the opener before showing.
    bool isCSRMode = false;
    QString IDNum;

    // Columns of the list the window reads.
    static constexpr int ColRefNum = 1, ColTransaction = 5, ColAmount = 7, ColTooltip = 13;

    // Panel value labels: 0 Admission No., 1 Hospital No., 2 Name, 3 Doctor,
    // 4 Station, 5 Room No., 6 Age, 7 Sex.
    std::array<QLabel *, 8> lblPatInfo{};
    QLineEdit *txtFind = nullptr;
    ui::FlexGrid *flexMSHList = nullptr;
    QLabel *lblTotalPosted = nullptr;
    QLabel *lblTotalReturn = nullptr;
    QLabel *lblAdjusted = nullptr;
    QLabel *lblTotal = nullptr;
    QCheckBox *chkSenior = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void flexMSHList_Click();
    void cmdPrint_Click();

protected:
    void Form_Load() override;

private:
    void layOutList();
    void loadPatient();
    void ShowPostedTotals();
    bool currentRowReturned() const;
};

// Shows the posted list of a visit modally.
void showPostedList(bool supplies, const QString &idNum);
