/*
 * Sets up mothers, admissions and visits for the chart tests and drives the chart's windows for
 * them. Each fixture runs StationTest::SetUp first, because conn() goes through the user made
 * there, and then writes its rows. PatientChartTest leaves the mothers to the test and opens the
 * real list and chart; the other two fixtures come with one mother ready. The chosen patient is
 * program-wide state, so it has to agree with the rows written. Waiting for the chart and
 * answering its remarks dialog both depend on the event loop running.
 */
#include "ChartFixtures.h"

#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

namespace testsupport {

// --- FakeChart ------------------------------------------------------------------------

void FakeChart::showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints)
{
    // One diagnosis fills both fields, so a test may check either.
    shown.txtADMDiagnosis = diagnosis;
    shown.txtDiagnosis = diagnosis;
    shown.txtChiefComplaints = chiefComplaints;
}

// --- PatientChartTest -------------------------------------------------------------------

void PatientChartTest::SetUp()
{
    StationTest::SetUp();
    // The extensions are program-wide: cleared here in case an earlier test of another fixture
    // left some, and again in TearDown so that this test's do not reach the next.
    chartExtensions() = ChartExtensions{};
    // Read once, so that all `hoursAgo` values of a test count from the same moment and keep their
    // distances from each other.
    now = conn().serverDate();
    exec("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('DR', 'DELIVERY ROOM'), ('OB', 'OB WARD')");
    addRoom(conn(), {.roomId = "DR-01", .roomClass = "A", .rate = 1500, .station = "DR", .accommodation = "W"});
    addRoom(conn(), {.roomId = "DR-02", .roomClass = "B", .rate = 2500, .station = "DR", .accommodation = "P"});
    addRoom(conn(), {.roomId = "OB-01", .roomClass = "A", .rate = 1000, .station = "OB", .accommodation = "W"});
    addDoctor(conn(), "D1", "MENDOZA", "LOURDES", "AQUINO");
    addDoctor(conn(), "D2", "TAN", "RICARDO", "LIM");
    addCompany(conn(), "C1", "MEDICARE HEALTH PLANS INC.", true);
    grantRights("N001", "|1|2|10|11|12|16|17|19|");
}

void PatientChartTest::TearDown()
{
    chartExtensions() = ChartExtensions{};
    StationTest::TearDown();
}

// A null `account`, the default, is passed on as an empty QVariant, while an empty but non-null
// text is passed on as text.
void PatientChartTest::addPatient(const QString &hospNum, const QString &last, const QString &first,
                                  const QString &middle, const QString &account)
{
    addMother(conn(), {.hospNum = hospNum, .lastName = last, .firstName = first, .middleName = middle,
                       .birthDate = QStringLiteral("1995-03-14 00:00:00"), .civilStatus = QStringLiteral("M"),
                       .bloodType = QStringLiteral("O+"), .address = QStringLiteral("12 Gorordo Avenue"),
                       .city = QStringLiteral("Cebu City"), .account = account.isNull() ? QVariant() : QVariant(account)});
}

// The free function needs its namespace here, since this method's name hides it. `hoursAgo` is
// turned into seconds before `now`: 24 gives -86400.
void PatientChartTest::addAdmission(const QString &idNum, const QString &hospNum, const QString &room, int hoursAgo,
                                    const QVariant &account, const QVariant &billing, const QVariant &discharge,
                                    const QString &membership)
{
    testsupport::addAdmission(conn(), {.idNum = idNum, .hospNum = hospNum, .admitted = now.addSecs(-3600 * hoursAgo),
                                       .room = room, .age = QStringLiteral("29"), .account = account,
                                       .billingDate = billing, .dischargeDate = discharge,
                                       .attendingDoctor1 = QStringLiteral("D1"), .admittingDoctor = QStringLiteral("D2"),
                                       .howAdmitted = QStringLiteral("WALK-IN"), .patientType = QStringLiteral("I"),
                                       .membership = membership, .admissionType = QStringLiteral("NEW ADMISSION")});
}

// Give the visit an `idNum` ending in "B": openChart() tells visits from admissions by that letter
// alone.
void PatientChartTest::addVisit(const QString &idNum, const QString &hospNum, int hoursAgo, const QString &rateType,
                                const QVariant &account, const QString &membership)
{
    testsupport::addVisit(conn(), {.idNum = idNum, .hospNum = hospNum, .admitted = now.addSecs(-3600 * hoursAgo),
                                   .age = QStringLiteral("28"), .account = account, .doctor1 = QStringLiteral("D1"),
                                   .patientType = QStringLiteral("O"), .rateType = rateType,
                                   .station = QStringLiteral("DR"), .membership = membership,
                                   .admissionType = QStringLiteral("OPD"), .howAdmitted = QStringLiteral("WALK-IN")});
}

// Inserts a row and does not update one, so call it once for an IDNum. The values are bound in
// column order, with the diet ahead of the flag and the note, unlike the arguments.
void PatientChartTest::setCashBasis(const QString &idNum, const QVariant &flag, const QVariant &note, const QString &diet)
{
    exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, DietID, CashBasis, CashBasisNote) VALUES (?, 1, ?, ?, ?)",
         {idNum, diet, flag, note});
}

frmSearch &PatientChartTest::openList()
{
    return ui::window<frmSearch>();
}

// Calls the click handler directly after setting the row, with no mouse event, so the row need not
// be scrolled into view. The result is the handler's own.
bool PatientChartTest::choose(frmSearch &list, int row)
{
    list.mshflexList->setRow(row);
    return list.mshflexList_Click();
}

// Looks the row up by its IDNum, so tests need not rely on the order in which the list shows its
// rows.
int PatientChartTest::rowOf(frmSearch &list, const QString &idNum)
{
    return list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
}

frmFinal &PatientChartTest::openChart(const QString &hospNum, const QString &idNum, int tab)
{
    // The chosen patient is set before the window is fetched, so a chart created by that call
    // already finds this patient and not the one before.
    patient().HospNum = hospNum;
    patient().IDNum = idNum;
    // 500201B becomes "O" and 500101 becomes "I".
    patient().PatientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
    frmFinal &chart = ui::window<frmFinal>();
    chart.setPatient(hospNum, idNum);
    chart.setMainTab(tab);
    waitForChart(chart);
    return chart;
}

frmFinal &PatientChartTest::openChartOnTab(const QString &hospNum, const QString &idNum, int tab)
{
    // Loads on tab 0 first; the change of tab below therefore meets a loaded chart, where
    // openChart(…, tab) would change it ahead of the load.
    frmFinal &chart = openChart(hospNum, idNum);
    chart.setMainTab(tab);
    return chart;
}

// Returns at once when Timer1 is not running. After 5 seconds it gives up without failing the
// test, so a chart that never loads shows up only in the test's own checks.
void waitForChart(frmFinal &chart)
{
    QElapsedTimer clock;
    clock.start();
    while (chart.Timer1->isActive() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void tickExam(QListWidget &exams, const QString &code)
{
    for (int i = 0; i < exams.count(); ++i) {
        // The space in front of the code makes it match as a whole word: "12" finds "CBC 12" but
        // not "CBC 112".
        if (!exams.item(i)->text().trimmed().endsWith(QLatin1Char(' ') + code))
            continue;
        // Started before the tick, because the dialog opens inside setCheckState() and holds it
        // until closed; only the dialog's own event loop can run this timer meanwhile. It checks
        // the window's name so as not to click in another dialog, and being local it stops when
        // the function returns.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            QWidget *remarks = QApplication::activeModalWidget();
            if (remarks && remarks->objectName() == QLatin1String("frmRemarks"))
                remarks->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        answer.start(20);
        exams.item(i)->setCheckState(Qt::Checked);
        return;
    }
    ADD_FAILURE() << "no exam " << code.toStdString() << " in " << exams.objectName().toStdString();
}

// --- AdmittedMotherTest -----------------------------------------------------------------

prompts::Answer AdmittedMotherTest::TransactionAwarePrompts::show(const QString &text, prompts::Buttons buttons,
                                                                  prompts::Icon icon, const QString &title)
{
    // Notes false when nobody is logged in, without asking for the connection. Input boxes and
    // messages sent straight to the five-argument show() add to `shown` but not to this list, so
    // the two line up by index only without those.
    openTransactionAt << (session().CurrentUser && sqlconnection().inTransaction());
    return FakePrompts::show(text, buttons, icon, title);
}

void AdmittedMotherTest::SetUp()
{
    StationTest::SetUp();
    // The old fake must go first. Assigning over it would build the new one, which installs
    // itself, and then destroy the old one, whose destructor would uninstall the new. shown()
    // casts to the type made here, so a test must not put a plain FakePrompts in its place.
    prompts.reset();
    prompts = std::make_unique<TransactionAwarePrompts>();
    addNurse(conn(), {.code = "N001", .lastName = "SANTOS", .firstName = "MARIA", .middleName = "CRUZ"});
    addNurse(conn(), {.code = "N002", .lastName = "REYES", .firstName = "ANA", .middleName = "LOPEZ"});
    addMother(conn(), {.hospNum = HospNum, .lastName = "LIMBAGA", .firstName = "TERESA", .middleName = "ABELLA"});
    testsupport::addAdmission(conn(), {.idNum = Admission, .hospNum = HospNum,
                                       .admitted = QDateTime(QDate(2026, 3, 8), QTime(22, 10)),
                                       .room = QStringLiteral("DR-01"), .age = QStringLiteral("29")});
    testsupport::addVisit(conn(), {.idNum = Visit, .hospNum = HospNum,
                                   .admitted = QDateTime(QDate(2026, 3, 10), QTime(8, 0)), .age = QStringLiteral("29")});
    addHistory(conn(), Admission, QStringLiteral("G1P0 PREGNANCY UTERINE 39 WEEKS"), QStringLiteral("LABOR PAINS"));
    // By this clock the admission is 35 hours, 20 minutes and 15 seconds old, and the visit 1
    // hour, 30 minutes and 15 seconds.
    conn().setFixedServerTime(ServerNow);
    choosePatient(Admission, QStringLiteral("I"));
    validations->always(QString());
    reports->toEngine = false;
}

void AdmittedMotherTest::choosePatient(const QString &idNum, const QString &type)
{
    patient().HospNum = HospNum;
    patient().IDNum = idNum;
    patient().PatientType = type;
    patient().PatientName = QStringLiteral("LIMBAGA, TERESA ABELLA");
    // The same moments as the rows written in SetUp, as text: 22:10 on March 8 is "03/08/2026
    // 10:10:00 PM". Change both together. Any type other than "I" gets the visit's date.
    patient().AdmissionDate = type == QLatin1String("I") ? QStringLiteral("03/08/2026 10:10:00 PM")
                                                          : QStringLiteral("03/10/2026 08:00:00 AM");
}

// --- MotherWithHistoryTest --------------------------------------------------------------

void MotherWithHistoryTest::SetUp()
{
    // Unlike AdmittedMotherTest, this fixture neither chooses a patient nor fixes the server's
    // clock; a test that needs either does so itself.
    StationTest::SetUp();
    addNurse(conn(), {.code = "N002", .lastName = "REYES", .firstName = "ANA", .middleName = "M", .password = "nurse2"});
    addMother(conn(), {.hospNum = HospNum, .lastName = "DELA PAZ", .firstName = "LIGAYA", .middleName = "MORALES"});
    testsupport::addAdmission(conn(), {.idNum = Admission, .hospNum = HospNum,
                                       .admitted = QDateTime(QDate(2024, 3, 1), QTime(8, 30)),
                                       .room = QStringLiteral("DR-01")});
    addHistory(conn(), Admission, QStringLiteral("G1P0 PU 39 WKS"));
    testsupport::addVisit(conn(), {.idNum = Visit, .hospNum = HospNum,
                                   .admitted = QDateTime(QDate(2024, 2, 10), QTime(10, 0))});
    addHistory(conn(), Visit);
}

// The caller supplies the wildcards: "%text%" finds the text anywhere in the remarks, while "text"
// must match them whole.
int MotherWithHistoryTest::logRows(const QString &like)
{
    return count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE ?"), {like});
}

} // namespace testsupport
