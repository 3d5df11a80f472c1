/*
 * Builds the patient data that the chart page tests share, and replaces the user validation with a
 * scripted one. SetUp adds a second nurse and one patient with two stays, an admission and an
 * out-patient visit, each with its history row. A test calls validateAs before the step that asks
 * for a signature; that answer then holds until it is replaced or TearDown removes it. Afterwards
 * logRows tells whether the step left its entry in the station log.
 */
#pragma once

// Rows and helpers shared by the precautions, diet, clinical-summary and
// missing-information tests: a nurse who can validate, an admission and an
// out-patient visit with their history rows, and answering the validation.

#include "chart/pages/profile/PageSupport.h"
#include "platform/core/modEncryption.h"
#include "services/ProgramState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pagestest {

inline const QString Admission = QStringLiteral("550001");
// Belongs to the same patient as the admission, but its rows are in the out-patient tables, so an
// IDNum lookup in tbPatient doesn't find it.
inline const QString Visit = QStringLiteral("550002B");
inline const QString HospNum = QStringLiteral("5500001");

class PagesTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        addNurse(QStringLiteral("N002"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("nurse2"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                      "VALUES (?, 'DELA PAZ', 'LIGAYA', 'MORALES', 'F')"),
                       {HospNum});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                                      "VALUES (?, ?, '2024-03-01 08:30:00', 'DR-01')"),
                       {Admission, HospNum});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis) VALUES (?, 'G1P0 PU 39 WKS')"),
                       {Admission});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate) "
                                      "VALUES (?, ?, '2024-02-10 10:00:00')"),
                       {Visit, HospNum});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) VALUES (?)"), {Visit});
    }

    void addNurse(const QString &code, const QString &last, const QString &first, const QString &password)
    {
        // The access code is stored as CryptText returns it, not as it was passed in.
        conn().execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                                      "OriginalDepartment, AccessCode, Status) VALUES (?, ?, ?, 'M', '82', ?, 'A')"),
                       {code, last, first, CryptText(QStringLiteral("E"), ValidationCipherKey, password)});
    }

    void TearDown() override
    {
        // The validation hook outlives a single test, so it is removed here; otherwise the next
        // test would sign as this one's nurse.
        chartpages::setUserValidationForTests(nullptr);
        StationTest::TearDown();
    }

    // The user validations from now on pass as `user` (named as the
    // employee table has it), or fail (empty user).
    void validateAs(const QString &user)
    {
        // The name is looked up now and not when the validation runs, so the nurse has to be in
        // the table before this call. N002 gives "REYES, ANA M". A code without a row still
        // validates, with an empty name.
        QString name;
        if (!user.isEmpty()) {
            db::Recordset rs = conn().query(
                QStringLiteral("SELECT CONCAT(LastName, ', ', FirstName, ' ', MiddleName) FROM PASSWORD..tbPasswordMain "
                               "WHERE EmployeeID = ?"),
                {user});
            name = rs.eof() ? QString() : rs.text(0);
        }
        // Both values are captured by copy, since the hook runs long after this call has returned.
        chartpages::setUserValidationForTests([user, name] {
            validation().ValidatedUserCode = user;
            validation().ValidatedUserName = user.isEmpty() ? QString() : name;
        });
    }

    int logRows(const QString &like)
    {
        // Without a % in `like` the whole remark has to match; a test that knows just a part of it
        // has to add the wildcard itself.
        return count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE ?"), {like});
    }
};

} // namespace pagestest
