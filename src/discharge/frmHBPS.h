#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

class ChartContext;
namespace db { class Connection; class Recordset; }
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

// "Discharge Order": the discharge order of the chart's patient, sent to
// Billing as a final discharge notice (STATION..Nurse_SendDcrNotice, status
// "F", in one transaction after the user's validation) or revoked
// (Billing..sp_Billing_RevokeHBPS). The stored order's status decides what
// may be done: none, "F" and others send; "F" and others revoke; "P" and
// "R" only close; "Y" closes itself after telling so. Modal; its opener
// makes it afresh for every opening. The send and the revoke check, inside
// their transaction, that the stored order is still the one the window read
// (none, or its status and notice date); otherwise nothing is written and
// the window shows the order as stored.
//
//   auto &w = ui::window<frmHBPS>();
//   w.setChart(&chart);   // reads txtId, txtPatient and the category at each use
//   w.exec();
class frmHBPS : public StationDialog {
    Q_OBJECT
public:
    explicit frmHBPS(QWidget *parent = nullptr);

    void setChart(ChartContext *chart) { m_chart = chart; }

    QDateEdit *dtpOrder = nullptr;
    QTimeEdit *dtpOrderTime = nullptr;
    QDateEdit *dtpBill = nullptr;
    std::array<QRadioButton *, 2> optWithOperation{};   // 0 "Yes", 1 "No"
    QDateEdit *dtpOperation = nullptr;
    QTimeEdit *dtpOperTime = nullptr;
    QPlainTextEdit *txtOperation = nullptr;
    QPlainTextEdit *txtMedDiagnosis = nullptr;
    QPlainTextEdit *txtMedicalFees = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLabel *lblMed = nullptr;
    QPushButton *cmdRevoke = nullptr;
    std::array<QPushButton *, 2> Command1{};   // 0 send, 1 "Close"
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 7> panels{};          // status-bar panels 1 to 6; 0 unused
    QTimer *Timer1 = nullptr;

    // The stored order's RecordStatus as read (a Null is one blank), empty
    // when none is stored.
    QString OrderStatus;

public slots:
    void optWithOperation_Click(int index);
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void Timer1_Timer();
    void done(int result) override;
    // "Close", Escape and the close box ask before typed entries are dropped.
    void reject() override;

private:
    void Form_Load() override;
    bool LoadDischargeOrder();
    void Send();
    // The date limits of the three date pickers.
    void limitOrderDate();
    void limitBillDate();
    void limitOperationDate();
    void enableOperation(bool on);

    // Inside a save's transaction: the stored order is still as read, else
    // throws db::ChangedMeanwhile saying what became of it.
    void RequireOrderAsRead(db::Connection &conn) const;
    // Runs a write of the order (a procedure answering RowsChanged) after
    // RequireOrderAsRead, in one transaction. False when nothing was stored:
    // the failure or `refusal` (RowsChanged 0) told, or, when the order
    // changed meanwhile, the order loaded as stored.
    bool StoreOrder(const std::function<db::Recordset(db::Connection &)> &write, const QString &refusal);
    QString idNum() const;
    QString patientName() const;
    bool inPatient() const;
    QDate admissionDay() const;
    QDate today() const;

    // The order as the load read it.
    struct ReadOrder {
        bool stored = false;
        QString status;         // trimmed
        QDateTime noticeDate;
    };
    ReadOrder m_read;
    ChartContext *m_chart = nullptr;
    ui::EntrySnapshot m_entries;   // as loaded
};
