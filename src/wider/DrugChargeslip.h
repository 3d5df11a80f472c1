#pragma once

// The credit-memo numbers of the drug component (its `Chargeslip` member).
// The counter row INVENTORY..tbInvCreditMemoCounter holds the next number.
// Taking one raises the counter first and reads it afterwards inside the
// caller's transaction: the update holds the write lock until that
// transaction ends, so two workstations never take the same number, and a
// posting that rolls back gives its number back.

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

private:
    std::function<db::Connection &()> m_connection;
};
