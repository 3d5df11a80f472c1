#pragma once

// A save whose writes fail one after another: the n-th write to any of the
// watched tables raises "injected fault" (a temporary trigger on each), so a
// test can see that every failure leaves the database as it was.
//
//   testsupport::FaultInjection faults(conn(), {"STATION.tbX", "PATIENT_DATA.tbPatient"});
//   const QStringList before = faults.snapshot();
//   const int runs = faults.failEachWriteInTurn([&] { save(); }, [&] { EXPECT_EQ(faults.snapshot(), before); });

#include <QString>
#include <QStringList>

#include <functional>

namespace db { class Connection; }

namespace testsupport {

class FaultInjection {
public:
    // Tables as "DB.table" (the embedded names).
    FaultInjection(db::Connection &conn, QStringList tables);
    ~FaultInjection();

    // Every row of the watched tables, as text.
    QStringList snapshot() const;
    // Runs `save` with its 1st, 2nd, ... write failing and `check` after
    // each failed run, until a run goes through; returns that run's number.
    // A run failed when `save` threw: a save whose window reports the fault
    // itself throws from the test's lambda when the report was shown.
    int failEachWriteInTurn(const std::function<void()> &save, const std::function<void()> &check);

private:
    void setTriggers(int failAt);   // 0 drops them

    db::Connection &m_conn;
    QStringList m_tables;
};

} // namespace testsupport
