#pragma once

#include "services/StationWindows.h"

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Prints the station's user-log report "NurseLogs.RPT" for one transaction
// type or for one user over a period (modal preview). Shown modal.
class frmUserLogs : public StationDialog {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "NURSE Logs -  Search Options"
    std::array<QRadioButton *, 2> Option1{};   // 0 "Transaction", 1 "User"
    QGroupBox *fTransactions = nullptr;
    QComboBox *cboTransactions = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QPushButton *lblSearch = nullptr;     // "View" of the transaction report
    QGroupBox *fUser = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLineEdit *txtCode = nullptr;
    QDateEdit *dtpStartUser = nullptr;
    QDateEdit *dtpEndUser = nullptr;
    QPushButton *lblViewUser = nullptr;   // "View" of the user report
    QPushButton *lblClose = nullptr;

    // The report letter of a transaction type ("" when not listed).
    static QString transactionLetter(const QString &type);
    // The seven values of "NurseLogs.RPT" for a letter (the user report's for "V").
    QVariantList reportValues(const QString &letter) const;

public slots:
    void Option1_Click(int index);
    void cmdSearch_Click();
    void lblSearch_Click();
    void lblViewUser_Click();
    void lblClose_Click();

private:
    void Form_Load() override;
    void PrintLogsByTransaction(const QString &letter);
    void PrintLogsByUser(const QString &letter);
    void printLogs(const QString &letter);
};
