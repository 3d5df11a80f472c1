#pragma once

// A save whose writes fail one after another: the n-th insert, update or
// delete on any of the watched tables raises "injected fault" (a temporary
// trigger on each), so a test can see that every failure leaves the
// database as it was.
//
//   testsupport::FaultInjection faults(conn(), {"STATION.tbX", "PATIENT_DATA.tbPatient"});
//   const QStringList before = faults.snapshot();
//   const int runs = faults.failEachWriteInTurn([&] { save(); }, [&] { EXPECT_EQ(faults.snapshot(), before); });

#include <QString>
#include <QStringList>

#include <functional>

namespace db { class Connection; class Recordset; }

namespace testsupport {

// Each row of a result as its values joined by "|" (Null as "").
QStringList rowTexts(const db::Recordset &rs);

class FaultInjection {
public:
    // Tables as "DB.table" or "DB..table".
    FaultInjection(db::Connection &conn, QStringList tables);
    ~FaultInjection();

    // Every row of the watched tables, as text ("DB.table: v1|v2|...").
    QStringList snapshot() const;
    // Runs `save` with its 1st, 2nd, ... write failing and `check` after
    // each failed run, until a run goes through; returns that run's number.
    // A run failed when `save` threw (a database error must be the injected
    // one), or when `failed` (if given) says so: a save whose window reports
    // the fault itself instead of throwing.
    int failEachWriteInTurn(const std::function<void()> &save, const std::function<void()> &check,
                            const std::function<bool()> &failed = {});

private:
    void setTriggers(int failAt);   // 0 drops them

    db::Connection &m_conn;
    QStringList m_tables;
};

} // namespace testsupport
