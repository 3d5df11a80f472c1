// The money and order saves, each through its window: opened from the
// chart for an in-patient of the station's list (or from the main window
// for the late charge's and the discharge's own patient), its rows typed
// into the entry grid's editor as a nurse types them (not measured), then
// the save command measured: from the click to the window ready again. Its
// questions are answered Yes at once by the bench's prompts, the user
// validation passes as the logged-in nurse at once, the dialogs it asks
// (requesting doctor, remarks, package, patient search) are answered at
// once, and the slip it prints is handed over but not previewed. Each save
// runs alone, then while another workstation saves in a loop (a process of
// its own holding the write lock in short transactions, as a save does); the
// charge posting also with its slip previewed, as the nurse gets it, until
// the slip's first page is painted. A save that writes nothing fails.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "charges/frmSpecimenEntry.h"
#include "chart/frmFinal.h"
#include "discharge/frmDischargeComm.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/mdiDRMenu.h"
#include "services/access/UserValidation.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/reportcalls/ReportCall.h"
#include "ward_requests/WardRequestGates.h"
#include "ward_requests/frmPHEntry.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <thread>

namespace bench {

namespace {

// The validation passes as the logged-in nurse at once.
class InstantValidation : public UserValidationService {
public:
    void validate(ValidationFor) override
    {
        validation().ValidatedUserCode = QStringLiteral("N001");
        validation().ValidatedUserName = session().CurrentUser ? session().CurrentUser->EmployeeName : QString();
    }
};

// Slips are handed over, not previewed.
class HandedOverReports : public reportcalls::ReportSink {
public:
    void show(const reportcalls::ReportCall &) override { ++handed; }
    int handed = 0;
};

// Types into the window's cell editor and presses Enter, as a nurse does.
void typeCell(QLineEdit *editor, const QString &text)
{
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Types into a request window's cell editor and presses Enter there.
void typeRequestCell(RequestEntryWindow &w, const QString &text)
{
    w.txtEntry->setText(text);
    w.txtEntry_KeyDown(Qt::Key_Return);
}

// The requesting doctor typed by hand: the requests sent under this name are the benchmark's.
const QString BenchDoctor = QStringLiteral("BENCHMARK, DOCTOR");

// The requesting doctor typed by hand (a charge asks for one).
bool answerRequestingDoctor(QWidget *modal)
{
    auto *doctor = qobject_cast<frmRequestingDoctor *>(modal);
    if (!doctor)
        return false;
    doctor->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
    doctor->txtRequestingDoctor[0]->setEnabled(true);
    doctor->txtRequestingDoctor[0]->setText(BenchDoctor);
    doctor->cmdOption->click();
    return true;
}

// The specimen of a package's laboratory exam: the first listed, entered.
bool answerSpecimen(QWidget *modal)
{
    auto *specimen = qobject_cast<frmSpecimenEntry *>(modal);
    if (!specimen || specimen->grdSpecimen->Rows() <= specimen->grdSpecimen->FixedRows())
        return false;
    specimen->grdSpecimen->setRow(specimen->grdSpecimen->FixedRows());
    specimen->grdSpecimen_DblClick();
    specimen->cmdEnter->click();
    return true;
}

struct Save {
    QString key, name;
    // The in-patient it is saved for: the last of the list that fits (empty: the last).
    std::function<bool(int row)> fits;
    // Opens the window for the chart's patient (none with `admission`) and types its rows.
    std::function<void(Station &, frmFinal *)> prepare;
    std::function<void()> save;
    std::function<void()> close;
    QString written;   // "<table>": its rows of the admission (IDNum) grow with each save
    // Answers the dialogs the window asks (true: answered); any other is closed.
    std::function<bool(QWidget *)> answer = {};
    // Takes back what the earlier runs saved for the admission, where the
    // window would refuse to save the same again (not measured).
    std::function<void(Station &, const QString &idNum)> takeBack = {};
    // The admission it is saved for when that is no in-patient of the list (no chart opened).
    QString admission = {};
    // What marks the admission's row of `written` as saved, when no row is added ("AND ...").
    QString savedWhen = {};
    // The admission `prepare` chose, when it chooses one for each run.
    std::function<QString()> chosen = {};
};

// Writes without recording (the benchmark's own statements).
void quietExecute(Station &s, const QString &tsql, const QVariantList &params)
{
    const bool was = s.sent->paused;
    s.sent->paused = true;
    s.conn->execute(tsql, params);
    s.sent->paused = was;
}

// The benchmark's earlier requests of the admission (a medicine still
// pending may not be requested again), with what their sending charged.
void takeBackRequests(Station &s, const QString &idNum)
{
    const QString ours = QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND "
                                        "RequestDoctorName = ?");
    for (const QString &charged : {QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("STATION..tbNurse_DepartmentCharging")})
        quietExecute(s, QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND RequestNum IN (%2)").arg(charged, ours),
                     {idNum, idNum, BenchDoctor});
    for (const QString &billed : {QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("BILLING..tbBillOPDailyOut")})
        quietExecute(s, QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND RefNum IN (%2)").arg(billed, ours),
                     {idNum, idNum, BenchDoctor});
    quietExecute(s, QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RequestDoctorName = ?"),
                 {idNum, BenchDoctor});
}

// The rows of `table` the benchmark wrote for the admission (those after her
// highest `key` before the benchmark's first run), taken back before and
// after each run: the list the save reads again keeps its length from one
// run, and one benchmark, to the next. `undo` runs first on the same rows
// (the admission and the highest key kept as its parameters).
void takeBackRows(Station &s, const QString &table, const QString &key, const QString &idNum,
                  const std::function<void(const QVariantList &)> &undo = {})
{
    static QHash<QString, double> before;   // by table and admission
    const QString kept = table + u'|' + idNum;
    if (!before.contains(kept))
        before.insert(kept, s.quietQuery(QStringLiteral("SELECT ISNULL(MAX(%1), 0) AS N FROM %2 WHERE IDNum = ?").arg(key, table), {idNum})
                                .number("N"));
    const QVariantList ours{idNum, before.value(kept)};
    if (undo)
        undo(ours);
    quietExecute(s, QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND %2 > ?").arg(table, key), ours);
}

// Her posted-charges list.
void takeBackCharges(Station &s, const QString &idNum)
{
    takeBackRows(s, QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("BillID"), idNum);
    // The medicines and supplies posted: their stock goes back on hand as their lines took it.
    takeBackRows(s, QStringLiteral("INVENTORY..tbInvStockCard"), QStringLiteral("SequenceNumber"), idNum,
                 [&s](const QVariantList &ours) {
                     const db::Recordset taken = s.quietQuery(
                         QStringLiteral("SELECT LocationID, ItemID, SUM(CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Quantity "
                                        "ELSE -Quantity END) AS Taken FROM INVENTORY..tbInvStockCard "
                                        "WHERE IDNum = ? AND SequenceNumber > ? GROUP BY LocationID, ItemID"),
                         ours);
                     for (int r = 0; r < taken.rowCount(); ++r)
                         quietExecute(s, QStringLiteral("UPDATE INVENTORY..tbInvOnHand SET OnHand = OnHand + ? "
                                                        "WHERE LocationID = ? AND ItemID = ?"),
                                      {taken.numberAt(r, QStringLiteral("Taken")), taken.valueAt(r, QStringLiteral("LocationID")),
                                       taken.valueAt(r, QStringLiteral("ItemID"))});
                 });
}

// Her list of assessments.
void takeBackAssessments(Station &s, const QString &idNum)
{
    takeBackRows(s, QStringLiteral("STATION..tbDRAssessment"), QStringLiteral("AssessID"), idNum);
}

frmCharge &openCharges(frmFinal &chart)
{
    chart.cmdNextPatient[5]->click();
    QApplication::processEvents();
    frmCharge &w = ui::window<frmCharge>();
    w.show();
    return w;
}

// The chart's send-requests page, shown.
orders::SendRequestsPage &sendRequestsPage(frmFinal &chart)
{
    chart.showPage(ChartSlot::SendRequests);
    QApplication::processEvents();
    return *chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
}

// The hospital's billed admission that is not invoiced yet (the demo's):
// late charges may be posted to it.
const QString LateChargeAdmission = QStringLiteral("900101");

// What a discharge changes of the mother, kept before it and put back after.
struct DischargedMother {
    Station *station = nullptr;
    QString idNum;
    QVariantList admission, history;
    static inline const QString AdmissionColumns = QStringLiteral("DcrDate, ResultID, DispositionID, DischargedBy, BillingDate");
    static inline const QString HistoryColumns = QStringLiteral("FinalDiagnosis, HAMAReason");

    void keep(Station &s, const QString &id)
    {
        station = &s;
        idNum = id;
        admission = values(QStringLiteral("PATIENT_DATA..tbPatient"), AdmissionColumns);
        history = values(QStringLiteral("PATIENT_DATA..tbPatientHistory"), HistoryColumns);
    }
    void takeBack()
    {
        if (!station || idNum.isEmpty())
            return;
        restore(QStringLiteral("PATIENT_DATA..tbPatient"), AdmissionColumns, admission);
        restore(QStringLiteral("PATIENT_DATA..tbPatientHistory"), HistoryColumns, history);
        idNum.clear();
    }

private:
    QVariantList values(const QString &table, const QString &columns) const
    {
        const db::Recordset rs =
            station->quietQuery(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(columns, table), {idNum});
        QVariantList kept;
        for (int c = 0; !rs.isEmpty() && c < rs.fieldCount(); ++c)
            kept << rs.valueAt(0, c);
        return kept;
    }
    void restore(const QString &table, const QString &columns, const QVariantList &kept) const
    {
        if (kept.isEmpty())
            return;
        QStringList sets;
        for (const QString &column : columns.split(QStringLiteral(", ")))
            sets << column + QStringLiteral(" = ?");
        quietExecute(*station, QStringLiteral("UPDATE %1 SET %2 WHERE IDNum = ?").arg(table, sets.join(QStringLiteral(", "))),
                     kept + QVariantList{idNum});
    }
};

std::vector<Save> saves(Station &s)
{
    auto accountOpen = [&s](int row) { return s.accountOpen(row); };
    auto cashBasis = [&s](int row) { return s.cashBasisOpen(row); };
    std::vector<Save> all;
    all.push_back({QStringLiteral("save:charge"), QStringLiteral("charge posting (Post Charges, two rows)"), accountOpen,
                   [](Station &, frmFinal *chart) {
                       frmCharge &w = openCharges(*chart);
                       for (const char *cell : {"or", "or010", "2", "or", "or011", "1"})
                           typeCell(w.txtEntry, QLatin1String(cell));
                   },
                   [] { ui::window<frmCharge>().Command1_Click(0); }, [] { ui::unload<frmCharge>(); },
                   QStringLiteral("BILLING..tbBillDailyBill"), {}, takeBackCharges});
    all.push_back({QStringLiteral("save:package"), QStringLiteral("package posting (a DR package picked)"), accountOpen,
                   [](Station &, frmFinal *chart) {
                       // "View DR Packages": the first package, every item.
                       openCharges(*chart).Command1[1]->click();
                   },
                   [] { ui::window<frmCharge>().Command1_Click(0); }, [] { ui::unload<frmCharge>(); },
                   QStringLiteral("BILLING..tbBillDailyBill"),
                   [](QWidget *modal) {
                       auto *picker = qobject_cast<frmListPackage *>(modal);
                       if (!picker)
                           return false;
                       picker->mshflexPackage->setRow(1);
                       picker->mshflexPackage_Click();
                       picker->cmdOption[1]->click();
                       return true;
                   },
                   takeBackCharges});
    // CASH Assessment Entry, for a patient under cash basis.
    Save assessment{QStringLiteral("save:assessment"), QStringLiteral("assessment save (CASH Assessment Entry, two rows)"),
                    {},
                    [](Station &, frmFinal *chart) {
                        chart->cmdNextPatient[7]->click();
                        QApplication::processEvents();
                        frmCashAssessment &w = ui::window<frmCashAssessment>();
                        for (const char *cell : {"or", "or010", "2", "or", "or011", "1"})
                            typeCell(w.txtEntry, QLatin1String(cell));
                    },
                    [] { ui::window<frmCashAssessment>().Command1[0]->click(); }, [] { ui::unload<frmCashAssessment>(); },
                    QStringLiteral("STATION..tbDRAssessment")};
    assessment.fits = cashBasis;
    assessment.takeBack = takeBackAssessments;
    all.push_back(assessment);

    // The medicine request (F6): two medicines with their dosages, the
    // requesting doctor typed by hand. Opened modeless for the chart, as
    // the chart's F6 opens it modal, so that its rows can be typed.
    Save medicines{QStringLiteral("save:medicine-request"), QStringLiteral("medicine request send (F6, two medicines)"),
                   [&s](int row) {
                       ChartHeader header;
                       header.txtId = s.admissions.at(row);
                       header.txtPno = s.hospitalNumbers.at(row);
                       return wardrequests::MedicineRequestGates(header);
                   },
                   [](Station &, frmFinal *chart) {
                       frmPHEntry &w = ui::window<frmPHEntry>();
                       w.setChart(chart);
                       w.show();
                       QApplication::processEvents();
                       for (const char *cell : {"10005", "TID"})
                           typeRequestCell(w, QLatin1String(cell));
                       w.entry().moveTo(2, RequestEntryWindow::ColCode);
                       for (const char *cell : {"10004", "BID"})
                           typeRequestCell(w, QLatin1String(cell));
                   },
                   [] { ui::window<frmPHEntry>().cmdMedOption[0]->click(); }, [] { ui::unload<frmPHEntry>(); },
                   QStringLiteral("STATION..tbNurseLogBook"), answerRequestingDoctor, takeBackRequests};
    all.push_back(medicines);

    // The examination order: the first two X-rays of the send-requests
    // page's list ticked, their remarks entered as they come.
    all.push_back({QStringLiteral("save:order"), QStringLiteral("examination order send (two X-rays)"), accountOpen,
                   [](Station &, frmFinal *chart) {
                       orders::SendRequestsPage &page = sendRequestsPage(*chart);
                       for (int i = 0; i < 2 && i < page.lstListXray->count(); ++i)
                           page.lstListXray->item(i)->setCheckState(Qt::Checked);
                   },
                   [] { sendRequestsPage(*ui::WindowRegistry::instance().find<frmFinal>()).cmdSave->click(); }, [] {},
                   QStringLiteral("STATION..tbNurseCommunicationFile"),
                   [](QWidget *modal) {
                       if (auto *remarks = qobject_cast<orders::frmRemarks *>(modal)) {
                           remarks->Command1->click();
                           return true;
                       }
                       return answerRequestingDoctor(modal);
                   },
                   takeBackRequests});

    // The late charge: Receivable Update from the main menu, the billed,
    // not yet invoiced admission chosen in its patient search by last name,
    // two rows typed.
    auto lastName = std::make_shared<QString>();
    Save late{QStringLiteral("save:late-charge"), QStringLiteral("late charge (Receivable Update, two rows)"), {},
              [lastName](Station &s, frmFinal *) {
                  *lastName = s.quietQuery(QStringLiteral("SELECT m.LastName FROM PATIENT_DATA..tbPatient p JOIN "
                                                          "PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = ?"),
                                           {LateChargeAdmission})
                                  .text(QStringLiteral("LastName"));
                  s.menu->mnuRUpdate_Click();
                  QApplication::processEvents();
                  frmRecievable &w = ui::window<frmRecievable>();
                  w.Command1[3]->click();   // "Search Patient"
                  for (const char *cell : {"or", "or010", "2", "or", "or011", "1"})
                      typeCell(w.txtEntry, QLatin1String(cell));
              },
              [] { ui::window<frmRecievable>().Command1[0]->click(); }, [] { ui::unload<frmRecievable>(); },
              QStringLiteral("BILLING..tbBillDailyBill"),
              [lastName](QWidget *modal) {
                  auto *search = qobject_cast<frmSearchRecievable *>(modal);
                  if (!search)
                      return false;
                  search->optPatientType[0]->click();
                  search->txtSearch[0]->setText(*lastName);
                  search->Command1->click();
                  const int found = search->mshflexList->findRow(2, LateChargeAdmission);
                  if (found > 0) {
                      search->mshflexList->setRow(found);
                      search->mshflexList_DblClick();
                  }
                  if (search->isVisible())
                      search->Command2->click();
                  return true;
              }};
    late.admission = LateChargeAdmission;
    late.takeBack = takeBackCharges;
    all.push_back(late);

    // The discharge: the discharge list's last patient but the first
    // in-patient of the station's list (the previews' patient), Improved
    // and Discharged. Taken back after each run (not measured), so that the
    // list keeps its mothers from run to run.
    auto discharged = std::make_shared<DischargedMother>();
    Save discharge{QStringLiteral("save:discharge"), QStringLiteral("discharge (the discharge list's patient)"), {},
                   [discharged](Station &s, frmFinal *) {
                       frmDischargeComm &w = ui::window<frmDischargeComm>();
                       w.show();
                       QApplication::processEvents();
                       const QString previews = s.admissions.isEmpty() ? QString() : s.admissions.first();
                       int row = w.mshFlexDcrList->Rows() - 1;
                       while (row > 1 && w.mshFlexDcrList->TextMatrix(row, 1) == previews)
                           --row;
                       discharged->keep(s, w.mshFlexDcrList->TextMatrix(row, 1));
                       w.mshFlexDcrList->setRow(row);
                       w.mshFlexDcrList_DblClick();
                       w.optResults[1]->click();
                       w.optDisposition[0]->click();
                       if (w.txtFinalDiagnosis->toPlainText().trimmed().isEmpty())
                           w.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1 DELIVERED NSD"));
                   },
                   [] { ui::window<frmDischargeComm>().lblExit_Click(1); },
                   [discharged] {
                       ui::unload<frmDischargeComm>();
                       discharged->takeBack();
                   },
                   QStringLiteral("PATIENT_DATA..tbPatient")};
    discharge.admission = QStringLiteral("-");   // chosen from the list in each run
    discharge.savedWhen = QStringLiteral("AND DcrDate IS NOT NULL");
    discharge.chosen = [discharged] { return discharged->idNum; };
    all.push_back(discharge);
    return all;
}

// Another workstation saving in a loop, in a process of its own.
class OtherWorkstation {
public:
    explicit OtherWorkstation(const Station &s)
    {
        m_process.setChildProcessModifier([] { leaveKeptProcessor(); });
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--other-workstation"), s.options.dataFolder, s.scripts});
        m_process.waitForReadyRead(30000);   // "saving" once its connection is open
    }
    ~OtherWorkstation()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

int rowsOf(Station &s, const Save &save, const QString &idNum)
{
    return int(s.quietQuery(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE IDNum = ? %2").arg(save.written, save.savedWhen),
                            {idNum})
                   .number("N"));
}

// Alone, while another workstation saves, or alone with the slip it prints
// previewed as the nurse sees it (the wait ends with the slip's first page painted).
enum class SaveRun { Alone, OtherSaving, SlipPreviewed };

void timeSave(Station &s, const Save &save, SaveRun how)
{
    const bool whileOtherSaves = how == SaveRun::OtherSaving;
    const bool slipPreviewed = how == SaveRun::SlipPreviewed;
    const int row = save.admission.isEmpty() ? s.lastInPatient(save.fits) : -1;
    if (row < 0 && save.admission.isEmpty()) {
        addCheck(QStringLiteral("saves"), save.name, true, QString(),
                 QStringLiteral("not measured: no in-patient of the list to save for"))
            .kind = GoalKind::Info;
        return;
    }
    QString idNum = row < 0 ? save.admission : s.admissions.at(row);
    std::unique_ptr<OtherWorkstation> other;
    if (whileOtherSaves)
        other = std::make_unique<OtherWorkstation>(s);
    s.sent->where = save.name;
    int failed = 0, before = 0;
    QStringList messages;
    // A dialog closed unanswered would end the measured wait there, before
    // the save is done: every dialog a save asks is answered.
    ModalAnswerer answerer([&save](QWidget *modal) {
        return (save.answer && save.answer(modal)) || answerRequestingDoctor(modal) || answerSpecimen(modal);
    });
    frmFinal *chart = nullptr;
    Series series;
    series.group = QStringLiteral("saves");
    series.key = save.key + (whileOtherSaves ? QStringLiteral(":busy") : slipPreviewed ? QStringLiteral(":slip") : QString());
    series.what = save.name + (whileOtherSaves ? QStringLiteral(", another station saving")
                               : slipPreviewed ? QStringLiteral(", with its slip preview") : QString());
    series.target = QStringLiteral("< 30 ms of its own work");
    int slips = 0;
    series.goalMs = 30;
    // Beside another workstation the wall time holds its lock's waits: the
    // save's own work is its processor time, its wall time only printed.
    series.judgeWall = !whileOtherSaves;
    series.runs = s.runs(5);
    series.before = [&] {
        s.prompts.quiet = true;   // the questions of the rows typed and of the save are expected
        if (save.takeBack)
            save.takeBack(s, idNum);
        chart = row < 0 ? nullptr : &openChart(s.hospitalNumbers.at(row), idNum);
        save.prepare(s, chart);
        if (save.chosen)
            idNum = save.chosen();
        before = rowsOf(s, save, idNum);
        s.prompts.clear();
    };
    series.action = [&] {
        save.save();
        if (slipPreviewed && waitForFirstPage())
            ++slips;
    };
    series.after = [&] {
        s.prompts.quiet = false;
        if (rowsOf(s, save, idNum) <= before) {
            ++failed;
            messages << s.prompts.texts;
        }
        if (save.takeBack)
            save.takeBack(s, idNum);
        save.close();
        closeWindows();
    };
    Row &r = run(series);
    if (failed > 0) {
        r.ok = false;
        r.note = QStringLiteral("NOT SAVED %1 times: %2").arg(failed).arg(messages.join(QStringLiteral(" | ")));
        std::printf("    %s\n", qPrintable(r.note));
    }
    if (answerer.closed > 0) {
        r.ok = false;
        answerer.closedNames.removeDuplicates();
        r.note += QStringLiteral("%1%2 dialogs closed unanswered (the wait cut short): %3")
                      .arg(r.note.isEmpty() ? QString() : QStringLiteral("; "))
                      .arg(answerer.closed)
                      .arg(answerer.closedNames.join(QStringLiteral(", ")));
        std::printf("    %s\n", qPrintable(r.note));
    }
    if (slipPreviewed && slips < int(r.samples.size())) {
        r.ok = false;
        r.note += QStringLiteral("%1NO SLIP PREVIEW %2 times").arg(r.note.isEmpty() ? QString() : QStringLiteral("; ")).arg(int(r.samples.size()) - slips);
        std::printf("    %s\n", qPrintable(r.note));
    }
}

} // namespace

void timeSaves(Station &s)
{
    std::printf("\nSaves (alone, then while another workstation saves)\n");
    if (s.admissions.isEmpty())
        return;
    InstantValidation validation;
    installUserValidation(&validation);
    HandedOverReports slips;
    reportcalls::installSink(&slips);
    closeWindows();
    const std::vector<Save> all = saves(s);
    for (const Save &save : all) {
        timeSave(s, save, SaveRun::Alone);
        timeSave(s, save, SaveRun::OtherSaving);
    }
    // The charge slip as the nurse gets it: previewed.
    reportcalls::installSink(nullptr);
    report::setLayoutInIdleTime(false);
    timeSave(s, all.front(), SaveRun::SlipPreviewed);
    report::setLayoutInIdleTime(true);
    installUserValidation(nullptr);
}

int runOtherWorkstation(const QString &dataFolder, const QString &scripts)
{
    // Each transaction writes the station's log and the bill (a row put in
    // and taken out again) and holds their locks for about two
    // milliseconds, as a save does; then the next after a short pause.
    static int noArguments = 0;
    QCoreApplication app(noArguments, nullptr);
    auto conn = db::Connection::openEmbedded(dataFolder, scripts);
    conn->setCommandTimeout(60);
    std::printf("saving\n");
    std::fflush(stdout);
    for (;;) {
        db::Transaction t(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                     "StationID) VALUES ('OTHER', GETDATE(), 'BENCH', 'N002', 'OTHER', 'DR')"));
        conn->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, "
                                     "RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES ('OTHER', 'OTHER', "
                                     "'DR', 'DR002', 'BENCH', 'BENCH', GETDATE(), 1, 0, 'N002', 'DR')"));
        conn->execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = 'OTHER' AND RefNum = 'BENCH'"));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        t.commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
}

} // namespace bench
