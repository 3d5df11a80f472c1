#pragma once

// A fresh station database with small helpers to write the rows a check reads.

#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"

#include "support/TestSupport.h"

#include <QFile>

class ChecksTest : public testsupport::StationTest {
protected:
    explicit ChecksTest(bool withDemo = false) : StationTest(withDemo) {}

    void SetUp() override
    {
        StationTest::SetUp();
        resetCheckValues();
        // A reader installed by a test stays in place after TearDown, and its lambda may hold
        // references to that test's locals. Clearing it here makes IsAccountClosed go back to the
        // billing dates in the tables.
        setBillingDateReader({});
    }
    void TearDown() override
    {
        resetCheckValues();
        StationTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    void addMaster(const QString &hospNum, const QString &birthDate = QStringLiteral("1990-01-01"))
    {
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, BirthDate, AccountNum) "
                            "VALUES (?, 'PATIENT', ?, ?, ?)"),
             {hospNum, hospNum, birthDate, hospNum});
    }
    // An admission of `hospNum` (its master row written when missing).
    void addAdmission(const QString &idNum, const QString &hospNum, const QString &roomID = QStringLiteral("DR-A"),
                      const QVariant &accountNum = QVariant(), const QString &admDate = QStringLiteral("2024-03-10 08:00:00"))
    {
        // Written only when absent, so a test can call addMaster first with its own birth date and
        // keep it, and two admissions can share one patient.
        if (count(QStringLiteral("PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum}) == 0)
            addMaster(hospNum);
        // An invalid accountNum falls back to hospNum, which GetGuarantor reads as PERSONAL; a
        // valid but empty one is stored as given.
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum, PatientType) "
                            "VALUES (?, ?, ?, ?, ?, 'I')"),
             {idNum, hospNum, admDate, roomID, accountNum.isValid() ? accountNum : QVariant(hospNum)});
    }
    void addVisit(const QString &idNum, const QString &hospNum, const QVariant &accountNum = QVariant(),
                  const QString &admDate = QStringLiteral("2024-03-10 08:00:00"))
    {
        if (count(QStringLiteral("PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum}) == 0)
            addMaster(hospNum);
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, PatientType, StationID) "
                            "VALUES (?, ?, ?, ?, 'O', 'DR')"),
             {idNum, hospNum, admDate, accountNum.isValid() ? accountNum : QVariant(hospNum)});
    }
    void addRoom(const QString &roomID, const QVariant &roomClass)
    {
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID) VALUES (?, ?, 1000, 'DR')"),
             {roomID, roomClass});
    }
    void addCompany(const QString &account, const QString &name, bool hmo = false)
    {
        // The account fills both CompanyID and AccountNum, so passing the same text as an
        // admission's accountNum makes this company its guarantor.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES (?, ?, ?, ?)"),
             {account, name, hmo ? 1 : 0, account});
    }
    // The request table and its status procedure belong to the chart's request
    // lists; until they are in the schema the columns the checks read stand in.
    void standInRequests()
    {
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbNurseCommunicationFile (RequestNum TEXT COLLATE CI PRIMARY KEY, "
                            "IDNum TEXT COLLATE CI, RevenueID TEXT COLLATE CI, ItemID TEXT COLLATE CI, RequestDate DATETIME, "
                            "StationID TEXT COLLATE CI, RecordStatus TEXT COLLATE CI, RevokeBy TEXT COLLATE CI, "
                            "RevokeDate DATETIME, ProcessBy TEXT COLLATE CI, ProcessDate DATETIME)"));
        // A script in the procedures folder takes precedence; the native version is registered
        // only while that file does not exist.
        if (!QFile::exists(testsupport::scriptsFolder() + QStringLiteral("/procedures/STATION/sp_Nurse_Check_Request.sql"))) {
            db::Connection::registerNativeProcedure(
                QStringLiteral("STATION..sp_Nurse_Check_Request"), [](db::Connection &c, const QVariantList &args) {
                    // A Null status comes back as empty text, while the other columns keep their
                    // Nulls.
                    return c.query(QStringLiteral("SELECT StationID, ISNULL(RecordStatus, '') AS RecordStatus, RevokeBy, "
                                                  "RevokeDate, ProcessBy, ProcessDate FROM STATION..tbNurseCommunicationFile "
                                                  "WHERE RequestNum = ?"),
                                   {args.value(0)});
                });
        }
    }
    // A feature switch or text of tbNurseSetup, loaded at once.
    void setSetup(const QString &key, const QString &value)
    {
        // This inserts and never updates, so set a key only once per test.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {key, value});
        Parameters().LoadParameters();
    }
};

class DemoChecksTest : public ChecksTest {
protected:
    DemoChecksTest() : ChecksTest(true) {}
};
