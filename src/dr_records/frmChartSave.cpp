// The buttons of the operating chart: save, close, print and reset.
//
// A save writes the chart in one transaction: the save procedure (which
// gives a new chart its number), then the columns the procedure does not
// take. Any failure rolls all of it back; the success message follows the
// commit. A reset deletes the chart and writes its log row in one transaction.
// Both first check, inside their transaction, that the chart is still what
// the window read (a new one: that the posting still has none); when another
// workstation saved or reset it meanwhile, nothing is stored and the window
// shows the chart as stored.

#include "dr_records/frmChart.h"
#include "services/access/UserValidation.h"

#include "dr_records/DrCommon.h"
#include "dr_records/RowsAsRead.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/UserRights.h"
#include "wider/CurrentUser.h"
#include "wider/clsCodeSearch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString kNotification = QStringLiteral("Notification");

// Texts the chart stores with a back-quote in place of every apostrophe.
QString backQuoted(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// A time picker's value: the time alone when it holds no date.
QVariant pickerValue(const QDateTimeEdit *picker)
{
    const QDateTime value = picker->dateTime();
    if (value.date() == frmChart::ZeroDate)
        return value.time();
    return value;
}

// A picker's time of day to the minute, as the checks compare times.
QTime toMinute(const QDateTimeEdit *picker)
{
    const QTime t = picker->time();
    return QTime(t.hour(), t.minute());
}

// When `picker`'s time of day comes after `previous`: that day, or the next
// when the time is earlier in the day (the operation went past midnight). A
// time in the same minute is the same moment.
QDateTime following(const QDateTime &previous, const QDateTimeEdit *picker)
{
    const QDateTime next(previous.date(), toMinute(picker));
    return next.time() < previous.time() ? next.addDays(1) : next;
}

QString completion(const std::array<QRadioButton *, 2> &pair)
{
    if (pair[0]->isChecked())
        return QStringLiteral("Y");
    if (pair[1]->isChecked())
        return QStringLiteral("N");
    return QString();
}

bool blank(const QLineEdit *box)
{
    return box->text().trimmed().isEmpty();
}

// CurrentOperatingNum as the statements take it; 0 for a new chart.
qint64 operatingNumber()
{
    const QString text = patient().OperatingNum.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < 0)
        throw db::DbError(QStringLiteral("\"%1\" is not an operation number.").arg(text));
    return number;
}

bool isStoredChart()
{
    const QString text = patient().OperatingNum.trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}

} // namespace

void frmChart::cmdOption_Click(int index)
{
    switch (index) {
    case 0:
        SaveOperationChart();
        break;
    case 1:
        closeChart();
        break;
    case 2:
        printChart();
        break;
    default:
        break;
    }
}

// --- Save -----------------------------------------------------------------------

QString frmChart::categoryCode() const
{
    const QString text = cboCategory->currentText();
    if (text == QLatin1String("Medium"))
        return QStringLiteral("1");
    if (text == QLatin1String("Minor"))
        return QStringLiteral("2");
    if (text == QLatin1String("Major"))
        return QStringLiteral("3");
    if (text == QLatin1String("Open Heart"))
        return QStringLiteral("4");
    return QString();
}

QVariantList frmChart::chartArguments(const QString &validatedUser) const
{
    // Derived from the controls now, at every save.
    const QString sponge = Parameters().ShowCompleteInc() ? completion(optSpongeCount)
                                                          : (optSponge[0]->isChecked() ? QStringLiteral("Y")
                                                                                       : QStringLiteral("N"));
    return {
        txtPno->text(),                                   // 1 hospital number
        txtId->text(),                                    // 2 admission or visit number
        session().ServerDate,                             // 3
        validatedUser,                                    // 4
        txtSurgeon[0]->text(), txtSurgeon[1]->text(), txtSurgeon[2]->text(),   // 5-7
        txtSNurse[0]->text(), txtSNurse[1]->text(),       // 8-9 scrub nurses
        txtCNurse[0]->text(), txtCNurse[1]->text(),       // 10-11 circulating nurses
        txtAnesthesiologist->text(),                      // 12
        txtAnesthesia->text(),                            // 13 anesthesia type
        dtpOp->date(),                                    // 14 operation date
        pickerValue(dtpOperation[1]),                     // 15 cutting time
        pickerValue(dtpOperation[2]),                     // 16 closing time
        txtOPerformed->text(),                            // 17 procedure code
        categoryCode(),                                   // 18
        sponge,                                           // 19
        backQuoted(txtEntry[0]->toPlainText()), backQuoted(txtEntry[1]->toPlainText()),   // 20-21
        backQuoted(txtEntry[2]->toPlainText()), backQuoted(txtEntry[3]->toPlainText()),   // 22-23
        backQuoted(txtEntry[4]->toPlainText()), backQuoted(txtEntry[5]->toPlainText()),   // 24-25
        backQuoted(txtEntry[6]->toPlainText()), backQuoted(txtEntry[7]->toPlainText()),   // 26-27
        patient().PatientType,                            // 28 "I" or "O"
        session().DepartmentCode,                         // 29
        m_refNum,                                         // 30
        operatingNumber(),                                // 31 0 for a new chart
        pickerValue(dtpOperation[3]),                     // 32 the opening's time
        pickerValue(dtpOperation[4]),                     // 33 anesthesia time
        txtAROD->text(),                                  // 34
        backQuoted(txtRemarks->toPlainText()),            // 35
        txtPhicCode->text(),                              // 36
        pickerValue(dtpOperation[7]),                     // 37 time in
        pickerValue(dtpOperation[8]),                     // 38 time out
        cboORRoom->currentText(),                         // 39
        backQuoted(txtEntry[8]->toPlainText()),           // 40 operative findings
        txtAnesth[0]->text(), txtAnesth[1]->text(),       // 41-42
        txtSNurse[2]->text(),                             // 43
        txtCOthers->text(),                               // 44
        txtSOthers->text(),                               // 45
        lblInfo(15)->text(),                              // 46 RVS points
        txtOtherSurgeons->text(),                         // 47
    };
}

bool frmChart::refuse(const QString &text, bool error, int tab, QWidget *focus)
{
    prompts::show(text, prompts::Buttons::Ok, error ? prompts::Icon::Critical : prompts::Icon::Information,
                  kNotification);
    SSTab2->setCurrentIndex(tab);
    if (focus)
        focus->setFocus();
    return false;
}

bool frmChart::runChecks()
{
    const clsParameters &flags = Parameters();
    {
        // The code lookups leave the code search testing exact codes; it is
        // searching again however the checks end.
        struct SearchModeBack {
            ~SearchModeBack()
            {
                if (clsCodeSearch *search = session().CodeSearch)
                    search->SearchMode = true;
            }
        } searchModeBack;

        const QString noProcedure = QStringLiteral("Please provide operation procedure.");
        if (flags.ClinicalOperationWithNoPostCharge() && !CheckProcedure())
            return refuse(noProcedure, true, 0);
        if (!flags.DontRequirePHICCOde() && blank(txtPhicCode))
            return refuse(QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS."), true, 1, txtPhicCode);
        if (!CheckSurgeons())
            return refuse(QStringLiteral("Please provide the surgeons."), true, 0);
        if (!flags.DontRequireAnes() && !CheckAnesthesiologists())
            return refuse(QStringLiteral("Please provide the anesthesiologists."), true, 0);
        if (!flags.DontRequireAnesthesia() && !CheckAnesthesiaType())
            return refuse(QStringLiteral("Please provide anesthesia type."), true, 0);
        if (!flags.ValidateIfORProcedure() && !CheckProcedure())
            return refuse(noProcedure, true, 0);
        if (!flags.DontRequireCirc() && blank(txtCNurse[0]) && blank(txtCNurse[1]) && blank(txtCOthers))
            return refuse(QStringLiteral("Please provide circulating nurses."), true, 0, txtCNurse[0]);
        if (!flags.DontRequireScrub() && blank(txtSNurse[0]) && blank(txtSNurse[1]) && blank(txtSOthers))
            return refuse(QStringLiteral("Please provide scrub nurses."), true, 0, txtSNurse[0]);
        if (cboORRoom->currentText().trimmed().isEmpty())
            return refuse(QStringLiteral("Please provide OR room."), true, 0, cboORRoom);
        // The times as full date-times: time in on the operation date, each
        // later time on that day or past midnight, but never after the date out.
        const QDate lastDay = std::max(dtpOp->date(), dtpOut->date());
        auto isAfter = [&](const QDateTime &later, const QDateTime &earlier) {
            return later > earlier && later.date() <= lastDay;
        };
        const QDateTime timeIn(dtpOp->date(), toMinute(dtpOperation[7]));
        const QDateTime anesthesia = following(timeIn, dtpOperation[4]);
        if (!isAfter(anesthesia, timeIn))
            return refuse(QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In."), false, 0);
        const QDateTime cutting = following(anesthesia, dtpOperation[1]);
        if (!isAfter(cutting, anesthesia))
            return refuse(QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time."), false, 0);
        const QDateTime closing = following(cutting, dtpOperation[2]);
        if (!isAfter(closing, cutting))
            return refuse(QStringLiteral("Closing time must not be the same or earlier than Cutting Time."), false, 0);
        if (dtpOp->date() > dtpOut->date())
            return refuse(QStringLiteral("Operation Date must not be later than Date Out."), false, 0);
        if (QDateTime(dtpOut->date(), toMinute(dtpOperation[8])) <= closing)
            return refuse(QStringLiteral("Patient Time Out must not be the same or earlier than Closing Time."), false, 0);
    }
    if (flags.RequireChartCategory() && categoryCode().isEmpty())
        return refuse(QStringLiteral("Please select category of procedure."), false, 0);
    return true;
}

bool frmChart::SaveOperationChart()
{
    QString user;
    try {
        if (!runChecks())
            return false;

        if (!validateOrAskAgain(QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                               "Are you sure you want to save this operating procedure details?"),
                                kNotification))
            return false;
        user = validation().ValidatedUserCode.trimmed();
        if (!HasUserRight(QStringLiteral("36"), user)) {
            prompts::information(QStringLiteral("Sorry, you don't have access to save clinical operation."), kNotification);
            return false;
        }
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
        return false;
    }
    const SaveOutcome outcome = runSave(m_entries, [&] {
        LoadServerDate();
        storeChart(user);
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        showAsStored();
    if (outcome != SaveOutcome::Saved)
        return false;
    m_entries.take(this);   // what is shown now is saved
    prompts::information(QStringLiteral("Details of operation saved."), kNotification);
    return true;
}

QStringList frmChart::chartRows(db::Connection &conn, qint64 number, dr_records::ReadFor purpose)
{
    if (number <= 0)
        return {};
    return dr_records::readRowsAsText(conn, purpose, QStringLiteral("*"), QStringLiteral("STATION..tbDRChart"),
                                      QStringLiteral("WHERE OPERATINGNUM = ?"), {number});
}

qint64 frmChart::chartOfPosting(db::Connection &conn, dr_records::ReadFor purpose, QString *savedBy) const
{
    const QString sql = QStringLiteral("SELECT TOP 1 OPERATINGNUM, USERID FROM STATION..tbDRChart%1 "
                                       "WHERE IDNUM = ? AND REFNUM = ? AND ProcedureID = ? ORDER BY OPERATINGNUM DESC")
                            .arg(purpose == dr_records::ReadFor::Save ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)")
                                                                      : QString());
    const QVariantList params{txtId->text(), m_refNum, m_procedureID};
    const db::Recordset rs = purpose == dr_records::ReadFor::Save ? db::readToSave(conn, sql, params)
                                                                  : conn.query(sql, params);
    if (rs.eof())
        return 0;
    if (savedBy)
        *savedBy = rs.text(QStringLiteral("USERID"));
    return rs.value(QStringLiteral("OPERATINGNUM")).toLongLong();
}

void frmChart::requireChartAsRead(db::Connection &conn)
{
    const QString record = dr_records::possessive(m_motherLastName) + QStringLiteral(" operating chart for ")
                           + m_refNum.trimmed();
    const qint64 number = operatingNumber();
    if (number == 0) {
        // A new chart: the posting must still have none.
        QString savedBy;
        if (chartOfPosting(conn, dr_records::ReadFor::Save, &savedBy) != 0)
            db::requireStillAsRead(conn, false,
                                   db::changedMeanwhileMessage(record + QStringLiteral(" was saved"),
                                                               EmployeeLastName(savedBy)));
        return;
    }
    const QStringList now = chartRows(conn, number, dr_records::ReadFor::Save);
    if (now.isEmpty())
        db::requireStillAsRead(conn, false, db::changedMeanwhileMessage(record + QStringLiteral(" was reset")));
    if (now != m_asRead) {
        const db::Recordset by =
            conn.query(QStringLiteral("SELECT USERID FROM STATION..tbDRChart WHERE OPERATINGNUM = ?"), {number});
        db::requireStillAsRead(conn, false,
                               db::changedMeanwhileMessage(record + QStringLiteral(" was saved"),
                                                           EmployeeLastName(by.text(QStringLiteral("USERID")))));
    }
}

void frmChart::showAsStored()
{
    // Another workstation saved or reset this posting's chart: the window
    // shows the chart as stored (a new one when it was reset).
    guarded([&] {
        db::Connection &conn = sqlconnection();
        qint64 number = operatingNumber();
        if (number == 0 || chartRows(conn, number, dr_records::ReadFor::Window).isEmpty())
            number = chartOfPosting(conn, dr_records::ReadFor::Window);
        patient().OperatingNum = QString::number(number);
        dr_records::emptyEntries(*this);
        for (QLabel *name : m_lblInfo) {
            if (name)
                name->clear();
        }
        Form_Load();
    });
}

void frmChart::storeChart(const QString &user)
{
    const QString numberBefore = patient().OperatingNum;
    const QVariantList arguments = chartArguments(user);
    try {
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        requireChartAsRead(conn);
        const db::Recordset saved = conn.call(QStringLiteral("STATION..Save_DRChart"), arguments);

        qint64 number = operatingNumber();
        if (number == 0) {
            // The procedure gives the new row's number back; a search by the
            // row's values could find another chart of the same posting.
            if (!saved.eof() && saved.hasField(QStringLiteral("OperatingNum")))
                number = saved.value(QStringLiteral("OperatingNum")).toLongLong();
            if (number <= 0)
                throw db::DbError(QStringLiteral("The save did not give the number of the new operation record."));
            patient().OperatingNum = QString::number(number);
        }

        // Older databases lack the two optional columns: the chart is saved
        // without them, as it is opened without them.
        const db::Recordset stored =
            conn.query(QStringLiteral("SELECT * FROM STATION..tbDRChart WHERE OPERATINGNUM = ?"), {number});
        if (stored.hasField(QStringLiteral("ProphyLaxis")))
            UpdateChartField(number, QStringLiteral("ProphyLaxis"), backQuoted(txtProphylaxis->text()));
        UpdateChartField(number, QStringLiteral("OperationDateEnd"), dtpOut->date());
        if (stored.hasField(QStringLiteral("SpecificDesc")))
            UpdateChartField(number, QStringLiteral("SpecificDesc"), backQuoted(txtEntry[9]->toPlainText()));
        if (Parameters().ShowCompleteInc()) {
            UpdateChartField(number, QStringLiteral("Instrument"), completion(optInstruments));
            UpdateChartField(number, QStringLiteral("Sutures"), completion(optSutures));
        }
        if (Parameters().ShowAnesthesiaDone())
            UpdateChartField(number, QStringLiteral("AnesthesiaEndTime"), dtpAnesDone->time());
        // The next save from this window stores over this one only.
        const QStringList asSaved = chartRows(conn, number, dr_records::ReadFor::Save);
        transaction.commit();
        m_asRead = asSaved;
    } catch (...) {
        // Nothing was kept: the chart is what it was before the save.
        patient().OperatingNum = numberBefore;
        throw;
    }
}

void frmChart::UpdateChartField(qint64 operatingNum, const QString &column, const QVariant &value)
{
    // `column` is one of the names the save passes, never user text.
    const int changed = sqlconnection().execute(
        QStringLiteral("UPDATE STATION..tbDRChart SET %1 = ? WHERE OPERATINGNUM = ?").arg(column), {value, operatingNum});
    if (changed != 1)
        throw db::DbError(QStringLiteral("The column %1 of operation record %2 was not saved.").arg(column).arg(operatingNum));
}

// --- Close, print, reset ----------------------------------------------------------

void frmChart::closeChart()
{
    // Unsaved entries are asked about first, then the window's own question.
    if (!m_entries.mayLeave())
        return;
    if (!prompts::question(QStringLiteral("Are you sure to close this window?"), QStringLiteral("Confirmation")))
        return;
    m_dropConfirmed = true;
    reject();
    m_dropConfirmed = false;
}

void frmChart::reject()
{
    // The close box asks about unsaved entries too.
    if (!m_dropConfirmed && !m_entries.mayLeave())
        return;
    QDialog::reject();
}

void frmChart::printChart()
{
    if (!isStoredChart()) {
        prompts::information(QStringLiteral("Sorry, no clinical operation record."), kNotification);
        return;
    }
    guarded([&] {
        PrepareReport(programFile(QStringLiteral("Reports/OperationProcedure.RPT")), {txtId->text(), operatingNumber()});
        ShowReport(false, QString(), false, true);
        WriteStationLog(txtId->text(), QStringLiteral("PRINT CLINICAL OPERATION"),
                        session().CurrentUser ? session().CurrentUser->EmployeeCode : QString(), QStringLiteral("OR"));
    });
}

void frmChart::cmdReset_Click()
{
    // Only a stored chart is reset: never a delete without its number.
    if (!isStoredChart()) {
        prompts::information(QStringLiteral("Sorry, no clinical operation record."), kNotification);
        return;
    }
    if (!prompts::question(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                           QStringLiteral("Confirmation"), prompts::Icon::Exclamation))
        return;
    bool reset = false;
    guarded([&] {
        // The log carries the reason given now, never one left by an earlier cancellation.
        validation().ValidationRemarks.clear();
        if (!validateUser(ValidationFor::Cancellation))
            return;
        const QString user = validation().ValidatedUserCode.trimmed();
        if (!HasUserRight(QStringLiteral("37"), user)) {
            prompts::information(QStringLiteral("Sorry, you don't have access to reset clinical operations."), kNotification);
            return;
        }
        // The chart goes together with its log row, or neither does, and
        // only the chart the window shows: one saved or reset meanwhile by
        // another workstation is shown as stored instead.
        const SaveOutcome outcome = runSave([&] {
            db::Connection &conn = sqlconnection();
            db::Transaction transaction(conn);
            requireChartAsRead(conn);
            conn.execute(QStringLiteral("DELETE Station..tbDRChart WHERE OperatingNum = ?"), {operatingNumber()});
            conn.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                      {txtId->text(), QStringLiteral("RESET OR CHART: ") + validation().ValidationRemarks, user,
                       QStringLiteral("OR")});
            transaction.commit();
        });
        if (outcome == SaveOutcome::ChangedMeanwhile)
            showAsStored();
        reset = outcome == SaveOutcome::Saved;
    });
    if (!reset)
        return;
    prompts::information(QStringLiteral("Information successfully reset."), kNotification);
    accept();
}

// --- Opening from the patient index -----------------------------------------------

namespace dr_records {

void OpenOperatingChart(const QString &procedureId, const QString &procedureName, const QString &refNum)
{
    ui::unload<frmChart>();   // every opening starts from a fresh window
    auto &chart = ui::window<frmChart>();
    chart.setProcedureID(procedureId);
    chart.setProcedureName(procedureName);
    chart.setRefNum(refNum);
    if (chart.Form_Load())
        chart.exec();
    ui::unload<frmChart>();
}

} // namespace dr_records
