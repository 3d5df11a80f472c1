#pragma once

// The station's next charge-slip number on the main window, the test whether
// a slip or reference number is already used, and the credit-memo lines of
// returned items. None of them catches errors: a failure is thrown to the caller.

#include <QString>

class QLabel;
namespace db { class Connection; }

// The main window's "Next Charge Slip #" value label (lblCS(1)); the main
// window registers it when it is built.
void setNextChargeSlipLabel(QLabel *label);
QLabel *nextChargeSlipLabel();

// Shows the station's next charge-slip number (numbering::SlipCounter::Chargeslip) in
// `label` (the registered label when null). No counter row: unchanged.
void RefreshNextChargeSlip(QLabel *label = nullptr);

// True when the trimmed number stands as Refnum on an in-patient or
// out-patient bill line or on a stock card.
bool IsRefNumUsed(const QString &RefNum);
bool IsRefNumUsed(db::Connection &connection, const QString &RefNum);

// Clears the credit-memo lines of `RefNum` for the patient
// (Inventory.dbo.Pharma_EraseCM). Runs within the caller's transaction.
void EraseCreditMemo(const QString &UserID, const QString &IDNum, const QString &RefNum);

// True when a credit memo or an adjustment slip already took the number:
// a stock card carries it, or the station's credit-memo file does.
bool CreditMemoExists(const QString &RefNum);

// Writes one credit-memo line (Inventory.dbo.Pharma_AppendCM); the
// description goes as its first 90 characters.
void AppendCreditMemo(const QString &UserID, const QString &RefNum, const QString &Description, double Quantity,
                      double Amount, const QString &ChargeSlip, qint32 QtyIssued, const QString &IDNum);
