#pragma once

// The credit-memo and adjustment-slip numbers of the drug component (its
// `Chargeslip` member). The counter rows INVENTORY..tbInvCreditMemoCounter
// and INVENTORY..tbInvAdjustmentSlipCounter hold the next numbers. Taking one
// raises the counter first and reads it afterwards inside the caller's
// transaction: the update holds the write lock until that transaction ends,
// so two workstations never take the same number, and a posting that rolls
// back gives its number back.

#include <QString>

#include <functional>

namespace db { class Connection; }

class DrugChargeslip {
public:
    explicit DrugChargeslip(std::function<db::Connection &()> connection) : m_connection(std::move(connection)) {}

    // The number the next credit memo takes as the counter stands now
    // (shown to the nurse; reads only). Empty before the first is issued.
    QString CurrentCreditMemo() const;

    // Takes the next number that `isUsed` does not know; every value tried
    // is consumed. Call it inside a transaction. Throws db::DbError.
    QString TakeCreditMemo(const std::function<bool(const QString &number)> &isUsed);

    // The same for the adjustment slips of posted items.
    QString CurrentAdjustmentSlip() const;
    QString TakeAdjustmentSlip(const std::function<bool(const QString &number)> &isUsed);

    // One counter row: its table and column.
    struct Counter {
        const char *table;
        const char *column;
    };

private:
    QString current(const Counter &counter) const;
    QString take(const Counter &counter, const std::function<bool(const QString &number)> &isUsed);

    std::function<db::Connection &()> m_connection;
};
