/*
 * Gives tests of the shared checks a station database and short helpers that write the rows those
 * checks read. SetUp prepares the station and then clears the check values and the billing date
 * reader, which live outside the fixture object, so one case does not see what another left.
 * Admissions and visits go through one path that first makes sure the patient's master row exists,
 * then fills in the account and parses the date. Request checks need standInRequests called first
 * where the schema has no request table, and setSetup both writes a setting and reloads the
 * parameters.
 */
#pragma once

// The shared checks' fixture: a fresh station database, the check values
// reset, and the rows a check reads (written through HospitalRows.h).

#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"

#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include <QFile>

class ChecksTest : public testsupport::StationTest {
protected:
    explicit ChecksTest(bool withDemo = false) : StationTest(withDemo) {}

    void SetUp() override
    {
        StationTest::SetUp();
        resetCheckValues();
        // An empty function drops a reader that an earlier case may have installed.
        setBillingDateReader({});
    }
    void TearDown() override
    {
        resetCheckValues();
        StationTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    // A patient's master row (born `birthDate`, her account her own number).
    void addMaster(const QString &hospNum, const QString &birthDate = QStringLiteral("1990-01-01"))
    {
        // The hospital number doubles as first name and account, so patients differ even when a
        // case gives nothing else; sex is passed as an empty variant, not as text.
        testsupport::addMother(conn(), {.hospNum = hospNum, .lastName = QStringLiteral("PATIENT"), .firstName = hospNum,
                                        .sex = QVariant(), .birthDate = birthDate, .account = hospNum});
    }
    // An admission of `hospNum` (its master row written when missing).
    void addAdmission(const QString &idNum, const QString &hospNum, const QString &roomID = QStringLiteral("DR-A"),
                      const QVariant &accountNum = QVariant(), const QString &admDate = QStringLiteral("2024-03-10 08:00:00"))
    {
        // Keeps an existing master row, so a case that needs a particular birth date calls
        // addMaster before this. Without accountNum the admission is charged to the patient's own
        // number: hospNum "600001" gives account "600001", the same value addMaster stores.
        addMasterOnce(hospNum);
        testsupport::addAdmission(conn(), {.idNum = idNum, .hospNum = hospNum, .admitted = dateTime(admDate), .room = roomID,
                                           .account = accountNum.isValid() ? accountNum : QVariant(hospNum),
                                           .patientType = QStringLiteral("I")});
    }
    void addVisit(const QString &idNum, const QString &hospNum, const QVariant &accountNum = QVariant(),
                  const QString &admDate = QStringLiteral("2024-03-10 08:00:00"))
    {
        addMasterOnce(hospNum);
        testsupport::addVisit(conn(), {.idNum = idNum, .hospNum = hospNum, .admitted = dateTime(admDate),
                                       .account = accountNum.isValid() ? accountNum : QVariant(hospNum),
                                       .patientType = QStringLiteral("O"), .station = QStringLiteral("DR")});
    }
    void addRoom(const QString &roomID, const QVariant &roomClass)
    {
        testsupport::addRoom(conn(), {.roomId = roomID, .roomClass = roomClass, .rate = 1000, .station = QStringLiteral("DR")});
    }
    void addCompany(const QString &account, const QString &name, bool hmo = false)
    {
        testsupport::addCompany(conn(), account, name, hmo);
    }
    // The request table and its status procedure belong to the chart's request
    // lists; until they are in the schema the columns the checks read stand in.
    void standInRequests()
    {
        // IF NOT EXISTS leaves a table already in the schema as it is, so these columns count only
        // when there is none.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbNurseCommunicationFile (RequestNum TEXT COLLATE CI PRIMARY KEY, "
                            "IDNum TEXT COLLATE CI, RevenueID TEXT COLLATE CI, ItemID TEXT COLLATE CI, RequestDate DATETIME, "
                            "StationID TEXT COLLATE CI, RecordStatus TEXT COLLATE CI, RevokeBy TEXT COLLATE CI, "
                            "RevokeDate DATETIME, ProcessBy TEXT COLLATE CI, ProcessDate DATETIME)"));
        // A procedure script in the scripts folder takes precedence; the native version is
        // registered only when that file is absent.
        if (!QFile::exists(testsupport::scriptsFolder() + QStringLiteral("/procedures/STATION/sp_Nurse_Check_Request.sql"))) {
            db::Connection::registerNativeProcedure(
                QStringLiteral("STATION..sp_Nurse_Check_Request"), [](db::Connection &c, const QVariantList &args) {
                    // Uses the connection handed to the call and captures nothing from the
                    // fixture, so the registration can outlive the test that made it. ISNULL turns
                    // a missing status into empty text, while an unknown request number gives no
                    // rows.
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
        // A plain insert: an earlier row for the same key is not updated or removed first.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {key, value});
        Parameters().LoadParameters();
    }

private:
    void addMasterOnce(const QString &hospNum)
    {
        // The WHERE clause travels inside the table argument, with the number bound to its
        // placeholder.
        if (count(QStringLiteral("PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum}) == 0)
            addMaster(hospNum);
    }
    static QDateTime dateTime(const QString &text)
    {
        // The text must match the whole pattern: "2024-03-10 08:00:00" parses, but "2024-03-10"
        // alone yields an invalid date and time.
        return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

// The same fixture and helpers on a station filled with the demo hospital, so added rows join the
// demo's own.
class DemoChecksTest : public ChecksTest {
protected:
    DemoChecksTest() : ChecksTest(true) {}
};
