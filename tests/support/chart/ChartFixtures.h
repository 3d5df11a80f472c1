#pragma once

#include <QHash>

// The patient chart's fixtures: a chart context to hand a page, the chart
// and its patient list with mothers written per test, and two mothers the
// chart's pages are tested on.

#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include "chart/ChartContext.h"
#include "chart/ChartExtensions.h"
#include "chart/CurrentPatientChart.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <deque>
#include <optional>

namespace testsupport {

// Runs the chart's deferred load (Timer1).
void waitForChart(frmFinal &chart);

// Ticks the exam of one of the chart's exam lists whose text ends with its
// code, answering the remarks dialog it opens with OK; fails the test when
// the list has no such exam.
void tickExam(QListWidget &exams, const QString &code);

// A chart as a page sees it, for a page or window tested without the chart:
// the header a test sets, and counts of what the page asked of the chart.
class FakeChart : public ChartContext {
public:
    ChartHeader shown;           // header(); showDiet and showAdmittingTexts write into it
    bool inPatient = true;
    QProgressBar *meter = nullptr;
    int exits = 0;
    int patientReloads = 0;
    int requestListReloads = 0;
    int chartCloses = 0;
    bool closeRefused = false;    // closeChart(): the nurse keeps typed entries
    QHash<int, bool> actionEnabled;   // what setActionEnabled and setActionShown set, by button
    QHash<int, bool> actionShown;

    ChartHeader header() const override { return shown; }
    // The patient a test sets, else the chosen patient as the test left it.
    std::optional<ChartPatient> openedFor;
    ChartPatient chartPatient() const override { return openedFor ? *openedFor : chosenPatient(); }
    bool inPatientChart() const override { return inPatient; }
    void reloadPatient() override { ++patientReloads; }
    void exitChart() override { ++exits; }
    void reloadRequestLists() override { ++requestListReloads; }
    ui::FlexGrid *requestList(int) const override { return nullptr; }
    QProgressBar *progressMeter() const override { return meter; }
    AdmittingBoxes admittingBoxes() const override { return {}; }
    void showDiet(const QString &diet) override { shown.txtAdiet = diet; }
    void showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints) override;
    void setActionEnabled(int index, bool enabled) override { actionEnabled[index] = enabled; }
    void setActionShown(int index, bool shown) override { actionShown[index] = shown; }
    bool closeChart() override
    {
        ++chartCloses;
        return !closeRefused;
    }
    ChartPage *page(ChartSlot) const override { return nullptr; }
};

// The patient list and the chart on the schema-only databases, with the
// station's rooms (DR-01, DR-02, OB-01), two doctors (D1, D2), an HMO
// company (C1) and the logged-in nurse N001's rights; each test writes its
// mothers. The chart's extensions start empty: a test supplies what it needs.
class PatientChartTest : public StationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }
    void grantRights(const QString &employee, const QString &rights) { testsupport::grantRights(conn(), employee, rights); }

    // A mother born 1995-03-14, married, blood type O+, of 12 Gorordo Avenue, Cebu City.
    void addPatient(const QString &hospNum, const QString &last, const QString &first, const QString &middle,
                    const QString &account = QString());
    // An admission in `room`, admitted `hoursAgo` hours before the server's
    // now, by D2 with D1 attending, walk-in.
    void addAdmission(const QString &idNum, const QString &hospNum, const QString &room, int hoursAgo,
                      const QVariant &account = QVariant(), const QVariant &billing = QVariant(),
                      const QVariant &discharge = QVariant(), const QString &membership = QString());
    // An out-patient visit of the station, `hoursAgo` hours ago, doctor D1.
    void addVisit(const QString &idNum, const QString &hospNum, int hoursAgo, const QString &rateType = "P",
                  const QVariant &account = QVariant(), const QString &membership = QString());
    void setCashBasis(const QString &idNum, const QVariant &flag, const QVariant &note, const QString &diet = "DT02");

    // The list window, loaded (its opening runs the first search).
    frmSearch &openList();
    // Chooses grid row `row` of the list, as a click would.
    bool choose(frmSearch &list, int row);
    int rowOf(frmSearch &list, const QString &idNum);

    // Opens the chart on a mother as the patient list does (the tab is
    // chosen before the deferred load), and waits for the load.
    frmFinal &openChart(const QString &hospNum, const QString &idNum, int tab = 0);
    // Opens the chart on a mother, waits for the load, then chooses `tab`,
    // as a nurse does in a chart already open.
    frmFinal &openChartOnTab(const QString &hospNum, const QString &idNum, int tab);

    QDateTime now;
};

// A mother admitted to the station (500101, room DR-01, since 03/08/2026
// 10:10 PM) and an out-patient visit of hers (500201B), her history row, the
// nurses N001 SANTOS, MARIA CRUZ and N002 REYES, ANA LOPEZ, the server's clock
// fixed at 03/10/2026 09:30:15 AM, and the admission as the chosen patient.
// Nobody validates unless a test says who; reports are recorded, not opened.
// The messages note whether a transaction was open when they showed.
class AdmittedMotherTest : public StationTest {
protected:
    static inline const QString HospNum = QStringLiteral("500001");
    static inline const QString Admission = QStringLiteral("500101");
    static inline const QString Visit = QStringLiteral("500201B");
    static inline const QDateTime ServerNow{QDate(2026, 3, 10), QTime(9, 30, 15)};

    // Records, for each message shown, whether a transaction was open on the
    // shared connection at that moment.
    class TransactionAwarePrompts : public FakePrompts {
    public:
        prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                             const QString &title) override;
        QList<bool> openTransactionAt;
    };

    void SetUp() override;

    // Makes the admission ("I") or the visit ("O") the chosen patient.
    void choosePatient(const QString &idNum, const QString &type);
    // A chart of the chosen patient as it is now, for a page on its own
    // (lives as long as the test).
    CurrentPatientChart &chosenPatientChart() { return m_charts.emplace_back(); }
    // The next validations pass as these users, one each ("" refuses).
    void validateAs(const QStringList &users) { validations->script(users); }

    TransactionAwarePrompts &shown() { return static_cast<TransactionAwarePrompts &>(*prompts); }

private:
    std::deque<CurrentPatientChart> m_charts;
};

// A mother (5500001 DELA PAZ, LIGAYA MORALES) with an admission (550001,
// room DR-01, 03/01/2024) and an earlier out-patient visit (550002B), each
// with its history row, and nurse N002 REYES, ANA M who signs the
// validation dialog with "nurse2".
class MotherWithHistoryTest : public StationTest {
protected:
    static inline const QString Admission = QStringLiteral("550001");
    static inline const QString Visit = QStringLiteral("550002B");
    static inline const QString HospNum = QStringLiteral("5500001");

    void SetUp() override;

    // The validations from now on pass as `user` (named as the employee
    // table has it), or fail (empty user).
    void validateAs(const QString &user) { validations->always(user); }
    // Station-log rows whose remarks are like `like`.
    int logRows(const QString &like);
};

} // namespace testsupport

// The chart tests wait for the chart's load by this name.
using testsupport::waitForChart;
