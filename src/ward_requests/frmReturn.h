#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"
#include "ward_requests/ReturnPosting.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace ui {
class EntryGrid;
class FlexGrid;
}

// Taking back medicines or supplies issued to a patient and not used: the
// nurse picks issued lines, enters the quantity returned and a remark, and
// "&Post" turns the complete lines into one credit memo with its slip.
class frmReturn : public StationDialog {
    Q_OBJECT
public:
    explicit frmReturn(QWidget *parent = nullptr);

    // Set by the opener before showing.
    bool isCSRMode = false;
    QString PatientID;
    // 1 post returned items (the next credit memo), 2 adjust posted items
    // (the next adjustment slip).
    int ReturnOrAdjustment = 1;
    int InorOut = 0;
    static constexpr int PostReturned = 1, AdjustPosted = 2;

    // Columns of mshflexEntry. The charge slip comes with the pick; a
    // finished line brings the editor back to the code.
    static constexpr int ColChargeSlip = 1, ColCode = 2, ColDescription = 3, ColIssued = 4, ColReturned = 5,
                         ColStock = 6, ColAmount = 7, ColRemarks = 8, ColSellPriceIn = 9, ColUnitAmount = 10;
    static constexpr int MaxLines = 30;

    // Panel value labels: 0 Admission No., 1 Hospital No., 2 Name, 3 Doctor,
    // 4 Room No., 5 Credit Memo.
    std::array<QLabel *, 6> lblPatInfo{};
    std::array<QLabel *, 6> lblCaption{};
    ui::FlexGrid *flexMSEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdEntry = nullptr;      // "..." the pick, in the box's right edge on Code
    // The up-down spinner inside the entry box's right edge while it stands
    // in Qty. Returned: its two halves raise and lower the typed quantity.
    QWidget *UpDown = nullptr;
    QToolButton *UpDownUp = nullptr;
    QToolButton *UpDownDown = nullptr;
    QPushButton *cmdPrintSave = nullptr;  // "&Post"
    QPushButton *cmdClearRow = nullptr;
    QPushButton *cmdPosted = nullptr;
    QPushButton *cmdClose = nullptr;
    ui::EntryGrid &entry() const { return *m_entry; }

    bool CompleteRow(int row) const;
    bool HasCompleteRow() const;
    QString TotalReturnAmount() const;
    // The first line holding `code` on `chargeSlip`; 0 when none.
    int FindEntryLine(const QString &code, const QString &chargeSlip) const;
    // The complete lines in grid order, as the posting reads them.
    QList<wardrequests::ReturnLine> RebuildReturnGrid() const;

public slots:
    void cmdEntry_Click();
    void cmdPrintSave_Click();
    void cmdClearRow_Click();
    void cmdPosted_Click();
    void cmdClose_Click();
    void txtEntry_KeyDown(int key);
    // The spinner: up rounds the box's number (halves to even) and adds 1;
    // down takes 1 off while the rounded number is above 0. Neither
    // changes the cell: Enter stores the quantity.
    void UpDown_UpClick();
    void UpDown_DownClick();
    void reject() override;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString location() const { return isCSRMode ? QStringLiteral("21") : QStringLiteral("20"); }
    QString visit() const { return PatientID.trimmed(); }
    void quantityEntry(const QString &text);
    void refreshButtons();
    void placeSideButtons();
    // "You have unsaved entry.  Do you wish to exit?" when lines were picked or typed.
    bool mayLeaveUnposted() const;
    // A confirmed entry: the editor on the next line's code.
    void toNextLinesCode();
    void flexMSEntry_Scroll();
    void postLines();
    // After another workstation's return of an issue the lines hold: each
    // line shows what the patient holds now, a quantity above it goes, and
    // a line of which nothing is held is emptied.
    void showHeldNow();
    // The memo (or adjustment-slip) number the next posting is likely to
    // take, as the counter stands now.
    void showNextMemoNumber();
    void printSlip(const QString &memo);

    ui::EntryGrid *m_entry = nullptr;
    ui::EntrySnapshot m_entries;   // the lines as loaded or last posted
    // Who answers for the posting, taken right after her validation: the
    // supervisor's consent that may follow leaves its own name and remarks
    // in the validation values, never the nurse's.
    struct ValidatedNurse {
        QString code;
        QString name;
        QString reason;
        QString supervisorCode;
    } m_nurse;
};

// The unit amount an item was issued at on a charge slip, as "##########.##"
// ("0" when none).
QString GetActualAmount(const QString &chargeSlip, const QString &code);

// "####.##" (fixed: false) and "####.00" (fixed: true): the whole part without
// leading zeros, the point always shown.
QString hashAmount(double value, bool fixedDecimals);

// Shows the return window modally for a visit, posting returned items
// (frmReturn::PostReturned) or adjusting posted ones (AdjustPosted).
void showReturnWindow(bool supplies, const QString &idNum, int returnOrAdjustment = frmReturn::PostReturned);
