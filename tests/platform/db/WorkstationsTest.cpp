// Several workstations on one data folder, each a process of its own
// (db_station_process), and a save that dies half-way through its commit.

#include "TestDb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace db;

namespace {

QString stationProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db_station_process"));
}

class Workstations : public dbtest::EmbeddedTest {
protected:
    std::unique_ptr<QProcess> startStation(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->start(stationProgram(), QStringList{set->m_scripts.path(), dataFolder()} + arguments);
        return process;
    }
};

// Reads the process's output until `line` appears or the process ends.
QByteArray outputUntil(QProcess &process, const QByteArray &line, QDeadlineTimer deadline)
{
    QByteArray output;
    while (!output.contains(line) && !deadline.hasExpired()) {
        if (process.state() == QProcess::NotRunning) {
            output += process.readAllStandardOutput();
            break;
        }
        process.waitForReadyRead(50);
        output += process.readAllStandardOutput();
    }
    return output;
}

TEST_F(Workstations, FourStartWhileAFifthIsSavingAndAllFiveSave)
{
    std::vector<std::unique_ptr<QProcess>> stations;
    {
        Transaction saving(*conn);   // this station holds the write lock while the others start
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('first')"));
        for (int i = 1; i <= 4; ++i)
            stations.push_back(startStation({QStringLiteral("save"), QStringLiteral("S%1").arg(i), QStringLiteral("50")}));
        const QDeadlineTimer deadline(30000);
        for (auto &station : stations) {
            const QByteArray output = outputUntil(*station, "started\n", deadline);
            EXPECT_TRUE(output.contains("started")) << output.constData() << station->readAllStandardError().constData();
        }
        saving.commit();
    }
    // Each then waits its turn for the lock: a counter read and written back
    // inside the transaction loses no increment.
    for (auto &station : stations) {
        ASSERT_TRUE(station->waitForFinished(120000));
        const QByteArray output = station->readAllStandardOutput();
        EXPECT_EQ(station->exitCode(), 0) << output.constData() << station->readAllStandardError().constData();
        EXPECT_TRUE(output.contains("saved")) << output.constData();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Value FROM STATION..tbCounter WHERE Name = 'Slip'")).toInt(), 4);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 5);
    EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbPatient")), 4);
}

TEST_F(Workstations, ASaveOfAnotherWorkstationChangesTheMarksOfTheDatabasesItWrote)
{
    const std::optional<quint64> station = conn->dataMark(QStringLiteral("STATION"));
    const std::optional<quint64> billing = conn->dataMark(QStringLiteral("BILLING"));
    ASSERT_TRUE(station && billing);
    auto other = startStation({QStringLiteral("save"), QStringLiteral("M1"), QStringLiteral("0")});
    ASSERT_TRUE(other->waitForFinished(60000));
    ASSERT_EQ(other->exitCode(), 0) << other->readAllStandardError().constData();
    EXPECT_NE(conn->dataMark(QStringLiteral("STATION")), station);
    EXPECT_EQ(conn->dataMark(QStringLiteral("BILLING")), billing) << "not written";
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct KillPoint {
    const char *label;
    const char *point;
    bool saved;                       // the save is in both databases afterwards (else in neither)
    bool stationWrittenBeforeKill;    // STATION.db itself was changed when the process died
};

TEST_F(Workstations, ASaveAcrossTwoDatabasesKilledMidwayIsInBothOrNeither)
{
    const std::vector<KillPoint> points = {
        {"between the save's statements", "statement", false, false},
        {"after STATION.db was written, before PATIENT_DATA.db", "write:PATIENT_DATA.db", false, true},
        {"after the commit point, STATION's journal gone and PATIENT_DATA's not yet",
         "delete:PATIENT_DATA.db-journal", true, true},
    };
    for (const KillPoint &p : points) {
        SCOPED_TRACE(p.label);
        const QString tag = QString::fromLatin1(p.point);
        conn.reset();   // nothing of this process looks at the files until the child has died
        const QString station = QDir(dataFolder()).filePath(QStringLiteral("STATION.db"));
        const QByteArray before = fileBytes(station);

        auto child = startStation({QStringLiteral("crash"), tag, tag});
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit)
            << child->readAllStandardOutput().constData() << child->readAllStandardError().constData();
        if (p.stationWrittenBeforeKill) {
            EXPECT_NE(fileBytes(station), before) << "the kill came after STATION.db was written";
        }

        conn = open();   // recovers from the journals the dead process left
        const int expected = p.saved ? 1 : 0;
        EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = ?"), {tag}), expected);
        EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbPatient WHERE IDNum = ?"), {tag}), expected);
    }
}

// A lock-wait observer that notes what it is told; `moment` decides whether
// to wait on (by the moment's number, from 1).
struct RecordedWait : Connection::LockWaitObserver {
    std::vector<QString> told;
    std::vector<qint64> waited;
    qint64 limit = -1;
    std::function<bool(int moment)> moment = [](int) { return true; };

    void waitBegan() override { told.push_back(QStringLiteral("began")); }
    bool waitAMoment(qint64 waitedMs, qint64 limitMs) override
    {
        waited.push_back(waitedMs);
        limit = limitMs;
        QThread::msleep(5);
        return moment(int(waited.size()));
    }
    void waitEnded() override { told.push_back(QStringLiteral("ended")); }
};

// Installs a RecordedWait for one test.
struct WaitObserved {
    std::shared_ptr<RecordedWait> wait = std::make_shared<RecordedWait>();
    WaitObserved() { Connection::setLockWaitObserver(wait); }
    ~WaitObserved() { Connection::setLockWaitObserver({}); }
    RecordedWait *operator->() const { return wait.get(); }
};

TEST_F(Workstations, ALockOutlastingTheCommandTimeoutFailsAsBusyAndReadersAreNotKept)
{
    WaitObserved observed;
    auto other = open();
    other->setCommandTimeout(1);
    {
        Transaction saving(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('pending')"));
        try {
            Transaction waits(*other);
            ADD_FAILURE() << "took the lock another station holds";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Busy) << e.what();
        }
        EXPECT_EQ(observed->told, (std::vector<QString>{"began", "ended"})) << "the wait began and ended";
        EXPECT_EQ(observed->limit, 1000);
        ASSERT_GE(observed->waited.size(), 2u);
        EXPECT_LT(observed->waited.back(), 1000) << "no moment is spent after the time is up";
        EXPECT_FALSE(other->inTransaction());
        EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")).number(0), 0);
        saving.commit();
    }
    Transaction now(*other);
    other->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('after')"));
    now.commit();
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 2);
}

// Another process holds the write lock; this save spends its wait with the
// observer and stores once when the lock goes.
TEST_F(Workstations, AWaitIsSpentWithTheObserverAndTheSaveStoresOnceWhenTheLockGoes)
{
    auto holder = startStation({QStringLiteral("hold"), QStringLiteral("held"),
                                QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)")});
    const QByteArray holding = outputUntil(*holder, "holding\n", QDeadlineTimer(30000));
    ASSERT_TRUE(holding.contains("holding")) << holding.constData() << holder->readAllStandardError().constData();

    WaitObserved observed;
    observed->moment = [&](int moment) {
        if (moment == 3) {   // the other workstation's save ends while this one waits
            holder->write("commit\n");
            holder->waitForBytesWritten(5000);
        }
        return true;
    };
    conn->setCommandTimeout(60);
    Transaction saving(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('mine')"));
    saving.commit();

    EXPECT_EQ(observed->told, (std::vector<QString>{"began", "ended"}));
    ASSERT_GE(observed->waited.size(), 3u);
    EXPECT_TRUE(std::is_sorted(observed->waited.begin(), observed->waited.end()));
    EXPECT_EQ(observed->limit, 60000);
    ASSERT_TRUE(holder->waitForFinished(30000));
    EXPECT_TRUE(holder->readAllStandardOutput().contains("saved"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'mine'")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'held'")), 1);
}

// The user stops waiting: the save fails as WaitStopped and stores nothing;
// the station holding the lock saves as it would have; the next save goes through.
TEST_F(Workstations, AStoppedWaitStoresNothingAndLeavesTheHolderAlone)
{
    auto other = open();
    Transaction holding(*other);
    other->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('held')"));

    WaitObserved observed;
    observed->moment = [](int moment) { return moment < 4; };
    try {
        Transaction saving(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('mine')"));
        saving.commit();
        ADD_FAILURE() << "saved while another station held the lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::WaitStopped) << e.what();
    }
    EXPECT_EQ(observed->told, (std::vector<QString>{"began", "ended"}));
    EXPECT_EQ(observed->waited.size(), 4u) << "no try after the stop";
    EXPECT_FALSE(conn->inTransaction());

    holding.commit();
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'held'")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'mine'")), 0);

    Transaction again(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('mine')"));
    again.commit();
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'mine'")), 1);
    EXPECT_EQ(observed->told.size(), 2u) << "no wait without a lock held";
}

// Something the observer lets run (a poll) reads on the waiting connection:
// SQLite's busy handler must not re-enter it, so the read is refused and the
// wait goes on to its save.
TEST_F(Workstations, AStatementOnTheWaitingConnectionInsideTheWaitIsRefused)
{
    auto other = open();
    auto holding = std::make_unique<Transaction>(*other);
    other->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('held')"));

    WaitObserved observed;
    std::vector<DbError::Kind> refused;
    observed->moment = [&](int moment) {
        if (moment == 2) {
            for (auto statement : {+[](Connection &c) { c.query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")); },
                                   +[](Connection &c) { Transaction t(c); }}) {
                try {
                    statement(*conn);
                } catch (const DbError &e) {
                    refused.push_back(e.kind());
                }
            }
            holding->commit();   // another connection's commit is no re-entry
        }
        return true;
    };
    Transaction saving(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('mine')"));
    saving.commit();

    EXPECT_EQ(refused, (std::vector<DbError::Kind>{DbError::Kind::Busy, DbError::Kind::Busy}));
    EXPECT_EQ(observed->told, (std::vector<QString>{"began", "ended"}));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 2);
}

} // namespace
