#pragma once

// A mother admitted to the station (and an out-patient visit of hers), two
// nurses, a fixed server clock, a scripted user validation and a recorder of
// report calls: what the profile, notes and vital-signs pages need.

#include "chart/pages/profile/PageSupport.h"
#include "services/ProgramState.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

namespace pagestest {

inline const QString HospNum = QStringLiteral("500001");
inline const QString Admission = QStringLiteral("500101");
inline const QString Visit = QStringLiteral("500201B");
inline const QDateTime ServerNow(QDate(2026, 3, 10), QTime(9, 30, 15));

struct ReportCall {
    QString file;
    QVariantList values;
    QString caption;
};

// Records, for each message shown, whether a transaction was open on the
// shared connection at that moment.
class TransactionAwarePrompts : public testsupport::FakePrompts {
public:
    prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                         const QString &title) override
    {
        openTransactionAt << (session().CurrentUser && sqlconnection().inTransaction());
        return FakePrompts::show(text, buttons, icon, title);
    }
    QList<bool> openTransactionAt;
};

class PagesTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        prompts.reset();
        prompts = std::make_unique<TransactionAwarePrompts>();
        conn().runScript(QStringLiteral(
            "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment, Status) VALUES"
            " ('N001', 'SANTOS', 'MARIA', 'CRUZ', '82', 'A'), ('N002', 'REYES', 'ANA', 'LOPEZ', '82', 'A');"
            "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES"
            " ('500001', 'LIMBAGA', 'TERESA', 'ABELLA', 'F');"
            "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, Age) VALUES"
            " ('500101', '500001', '2026-03-08 22:10:00', 'DR-01', '29');"
            "INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, Age) VALUES"
            " ('500201B', '500001', '2026-03-10 08:00:00', '29');"
            "INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) VALUES"
            " ('500101', 'G1P0 PREGNANCY UTERINE 39 WEEKS', 'LABOR PAINS');"));
        conn().setFixedServerTime(ServerNow);
        choosePatient(Admission, QStringLiteral("I"));

        chartpages::setUserValidationForTests([this] {
            ++validations;
            if (!validatedUsers.isEmpty())
                validation().ValidatedUserCode = validatedUsers.takeFirst();
        });
        chartpages::setReportSinkForTests([this](const QString &file, const QVariantList &values, const QString &caption) {
            if (failReports)
                throw db::DbError(QStringLiteral("Printer not ready."));
            reports.append({file, values, caption});
        });
    }

    void TearDown() override
    {
        chartpages::setUserValidationForTests({});
        chartpages::setReportSinkForTests({});
        StationTest::TearDown();
    }

    void choosePatient(const QString &idNum, const QString &type)
    {
        patient().HospNum = HospNum;
        patient().IDNum = idNum;
        patient().PatientType = type;
        patient().PatientName = QStringLiteral("LIMBAGA, TERESA ABELLA");
        patient().AdmissionDate = type == QLatin1String("I") ? QStringLiteral("03/08/2026 10:10:00 PM")
                                                              : QStringLiteral("03/10/2026 08:00:00 AM");
    }

    TransactionAwarePrompts &shown() { return static_cast<TransactionAwarePrompts &>(*prompts); }

    // Users the scripted validation lets through, one per showing ("" refuses).
    QStringList validatedUsers;
    int validations = 0;
    QList<ReportCall> reports;
    bool failReports = false;
};

// Replaces a stored procedure for one test (restored when it goes out of scope).
class ProcedureOverride {
public:
    ProcedureOverride(const QString &name, db::Connection::NativeProcedure fn) : m_name(name)
    {
        db::Connection::registerNativeProcedure(name, std::move(fn));
    }
    ~ProcedureOverride() { db::Connection::registerNativeProcedure(m_name, nullptr); }

private:
    QString m_name;
};

} // namespace pagestest
