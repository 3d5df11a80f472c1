/*
 * Fills a station database with two stations, three rooms, two doctors and one company, and gives
 * tests the helpers to add mothers and to drive the list and chart windows. addPatient stores a
 * person under a hospital number, which addAdmission or addVisit repeats to tie an IDNum to her,
 * and setCashBasis adds to that IDNum. Dates are counted back from `now`, taken in SetUp. A test
 * then opens the list, finds a row with rowOf, picks it with choose and calls waitForChart before
 * it looks at the chart.
 */
#pragma once

// A small registry of mothers written by each test (the schema-only station
// database), so the lists hold exactly what a test expects.

#include "support/TestSupport.h"

#include <QMdiArea>
#include <QTimer>

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

class ChartTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        frmFinal::clearRegistrations();
        // Read once per test, so that all admissions and visits are offset from the same moment
        // and keep their order whatever time the inserts take.
        now = conn().serverDate();
        exec("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('DR', 'DELIVERY ROOM'), ('OB', 'OB WARD')");
        exec("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status) VALUES "
             "('DR-01', 'A', 1500, 'DR', 'W', 'A'), ('DR-02', 'B', 2500, 'DR', 'P', 'A'), "
             "('OB-01', 'A', 1000, 'OB', 'W', 'A')");
        exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
             "('D1', 'MENDOZA', 'LOURDES', 'AQUINO'), ('D2', 'TAN', 'RICARDO', 'LIM')");
        exec("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) "
             "VALUES ('C1', 'MEDICARE HEALTH PLANS INC.', 1, 'C1')");
        grantRights("N001", "|1|2|10|11|12|16|17|19|");
    }

    void TearDown() override
    {
        frmFinal::clearRegistrations();
        StationTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    void grantRights(const QString &employee, const QString &rights)
    {
        // The old row goes first, so a test can call this again for N001 and replace the rights
        // SetUp gave instead of adding a second row.
        exec("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?", {employee});
        exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)", {employee, rights});
    }

    void addPatient(const QString &hospNum, const QString &last, const QString &first, const QString &middle,
                    const QString &account = QString())
    {
        // A null `account` is stored as SQL NULL, while an empty but non-null string would be
        // stored as empty text.
        exec("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, "
             "BloodType, Address, City, AccountNum) VALUES (?, ?, ?, ?, '1995-03-14 00:00:00', 'F', 'M', 'O+', "
             "'12 Gorordo Avenue', 'Cebu City', ?)",
             {hospNum, last, first, middle, account.isNull() ? QVariant() : QVariant(account)});
    }

    // An admission in `room`, admitted `hoursAgo` hours before the server's now.
    void addAdmission(const QString &idNum, const QString &hospNum, const QString &room, int hoursAgo,
                      const QVariant &account = QVariant(), const QVariant &billing = QVariant(),
                      const QVariant &discharge = QVariant(), const QString &membership = QString())
    {
        // DcrDate comes before BillingDate in the column list, but the parameters take billing
        // before discharge; keep the bound list in column order. With hoursAgo 24 the admission
        // lies 86400 seconds before `now`. Left at their defaults, both dates are NULL.
        exec("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, Age, "
             "AttendingDr1, AttendingDr2, AdmittingDr, HowAdmitted, PatientType, Membership, ADMType) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, '29', 'D1', NULL, 'D2', 'WALK-IN', 'I', ?, 'NEW ADMISSION')",
             {idNum, hospNum, now.addSecs(-3600 * hoursAgo), discharge, billing, room, account, membership});
    }

    void addVisit(const QString &idNum, const QString &hospNum, int hoursAgo, const QString &rateType = "P",
                  const QVariant &account = QVariant(), const QString &membership = QString())
    {
        exec("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, Age, Doctor1, PatientType, "
             "RateType, StationID, Membership, ADMType, HowAdmitted) VALUES (?, ?, ?, ?, '28', 'D1', 'O', ?, 'DR', ?, 'OPD', 'WALK-IN')",
             {idNum, hospNum, now.addSecs(-3600 * hoursAgo), account, rateType, membership});
    }

    void setCashBasis(const QString &idNum, const QVariant &flag, const QVariant &note, const QString &diet = "DT02")
    {
        // A plain insert, unlike grantRights: a second call for one IDNum does not replace the
        // first row.
        exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, DietID, CashBasis, CashBasisNote) VALUES (?, 1, ?, ?, ?)",
             {idNum, diet, flag, note});
    }

    // The list window, loaded (its opening runs the first search).
    frmSearch &openList() { return ui::window<frmSearch>(); }

    // Runs the chart's deferred load.
    void waitForChart(frmFinal &chart)
    {
        QElapsedTimer clock;
        clock.start();
        // Events run in slices of up to 20 ms until the timer stops. After 5 seconds the wait ends
        // without a failure, so a chart that did not load shows up in the test's own expectations.
        while (chart.Timer1->isActive() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Chooses grid row `row` of the list, as a click would.
    bool choose(frmSearch &list, int row)
    {
        // The click handler takes no row, so the current row has to be set before it is called.
        list.mshflexList->setRow(row);
        return list.mshflexList_Click();
    }

    int rowOf(frmSearch &list, const QString &idNum)
    {
        return list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
    }

    QDateTime now;
};
