#pragma once

// Another workstation, a process of its own (db_station_process hold), that
// takes the write lock of a data folder, writes its log line (Idnum
// 'HOLDER') and keeps the lock until told: what a save of this workstation
// waits for. The executable that uses it depends on db_station_process.
//
//   testsupport::LockHolder other;
//   ASSERT_TRUE(other.hold(database->dataFolder())) << other.output();
//   ... a save waits ...
//   other.release();                       // it commits ("saved")
//   EXPECT_TRUE(other.endedSaved()) << other.output();

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <memory>
#include <string>

namespace testsupport {

class LockHolder {
public:
    LockHolder() = default;
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;
    ~LockHolder() { stop(); }

    // Starts it on `dataFolder`; true once it holds the lock.
    bool hold(const QString &dataFolder)
    {
        stop();
        m_printed.clear();
        m_process = std::make_unique<QProcess>();
        m_process->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db_station_process")),
                         {scriptsFolder(), dataFolder, QStringLiteral("hold"), QStringLiteral("HOLDER"),
                          QStringLiteral("Insert Into STATION..tbStationLogs(Idnum, Remarks) Values(?, 'holding the lock')")});
        const QDeadlineTimer deadline(30000);
        while (!m_printed.contains("holding\n") && m_process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
            m_process->waitForReadyRead(50);
            m_printed += m_process->readAllStandardOutput();
        }
        return m_printed.contains("holding\n");
    }

    // Lets it commit its work and end.
    void release()
    {
        if (!m_process)
            return;
        m_process->write("commit\n");
        m_process->waitForBytesWritten(5000);
    }

    // It ended having saved its own work.
    bool endedSaved()
    {
        if (!m_process)
            return false;
        if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(30000))
            return false;
        m_printed += m_process->readAllStandardOutput();
        m_process.reset();
        return m_printed.contains("saved\n");
    }

    // Ends it without saving anything, when it still runs.
    void stop()
    {
        if (!m_process)
            return;
        m_process->closeWriteChannel();
        m_process->waitForFinished(10000);
        m_process.reset();
    }

    // What it printed (and its errors), for a failure's message.
    std::string output() const
    {
        QByteArray all = m_printed;
        if (m_process)
            all += m_process->readAllStandardError();
        return all.toStdString();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_printed;
};

} // namespace testsupport
