/*
 * Lets the nurse enter a patient's discharge order, send it to Billing and revoke it. Form_Load
 * reads the stay, then fills the window from the stored notice or with defaults, and keeps two
 * records of what was loaded: m_read, the notice's state, and m_entries, the entries as opened.
 * Send and cmdRevoke_Click both store through StoreOrder, which first compares the notice with
 * m_read inside the transaction, so a change made meanwhile is not overwritten. If there was one,
 * the save is dropped and the window loads again. A one-second timer closes the window for an
 * order loaded with status Y.
 */
#include "discharge/frmHBPS.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "discharge/DischargePatient.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "wider/CurrentUser.h"
#include "wider/clsPatientSearch.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *upperCaseBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(false);
    ui::KeyPressHelper().upperCase(box);
    return box;
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit *timePicker(QWidget *parent, const char *name)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return picker;
}

// A picker's range; a value outside it moves to the nearer bound.
void setRange(QDateEdit *picker, const QDate &from, const QDate &to)
{
    // The dateChanged signal of each picker leads back here through its limit method, so moving
    // the value must stay silent. With a range of March 5 to March 9, a picker at March 12 goes to
    // March 9 without a signal.
    const QSignalBlocker quiet(picker);
    // setDateRange does nothing when either date is invalid, so a missing bound is replaced by a
    // very wide one; limitBillDate relies on this for its open end.
    picker->setDateRange(from.isValid() ? from : QDate(1752, 9, 14), to.isValid() ? to : QDate(9999, 12, 31));
}

} // namespace

frmHBPS::frmHBPS(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    ui::KeyPressHelper().dropApostrophe(this);

    dtpOrder = datePicker(this, "dtpOrder");
    dtpOrderTime = timePicker(this, "dtpOrderTime");
    dtpBill = datePicker(this, "dtpBill");
    dtpOperation = datePicker(this, "dtpOperation");
    dtpOperTime = timePicker(this, "dtpOperTime");
    txtOperation = upperCaseBox(this, "txtOperation");
    txtOperation->setEnabled(false);
    txtMedDiagnosis = upperCaseBox(this, "txtMedDiagnosis");
    txtMedicalFees = upperCaseBox(this, "txtMedicalFees");
    txtRemarks = upperCaseBox(this, "txtRemarks");

    auto *information = new QGroupBox(QStringLiteral("Discharge Information"), this);
    auto *infoGrid = new QGridLayout(information);
    infoGrid->addWidget(new QLabel(QStringLiteral("Ordered Date"), information), 0, 0);
    infoGrid->addWidget(dtpOrder, 0, 1);
    infoGrid->addWidget(new QLabel(QStringLiteral("Ordered Time "), information), 1, 0);
    infoGrid->addWidget(dtpOrderTime, 1, 1);
    infoGrid->addWidget(new QLabel(QStringLiteral("Bill Up To"), information), 2, 0);
    infoGrid->addWidget(dtpBill, 2, 1);

    auto *fees = new QGroupBox(QStringLiteral("Medical Fees"), this);
    auto *feesBox = new QVBoxLayout(fees);
    lblMed = new QLabel(QStringLiteral("Doctor Name") + QString(35, QLatin1Char(' ')) + QStringLiteral("Amount"), fees);
    lblMed->setObjectName(QStringLiteral("lblMed"));
    feesBox->addWidget(lblMed);
    feesBox->addWidget(txtMedicalFees);

    auto *withOperation = new QGroupBox(QStringLiteral("With Operation ?"), this);
    auto *optionRow = new QHBoxLayout(withOperation);
    const char *optionCaptions[2] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i] = new QRadioButton(QLatin1String(optionCaptions[i]), withOperation);
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
        // clicked comes from the nurse's action, not from setChecked, so code that sets an option
        // must also enable or disable the operation fields itself, as the load does.
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
        optionRow->addWidget(optWithOperation[i]);
    }
    optWithOperation[1]->setChecked(true);

    auto *operation = new QGroupBox(QStringLiteral("Operation Information"), this);
    auto *operGrid = new QGridLayout(operation);
    operGrid->addWidget(new QLabel(QStringLiteral("Operation Date"), operation), 0, 0);
    operGrid->addWidget(dtpOperation, 0, 1);
    operGrid->addWidget(new QLabel(QStringLiteral("Operation Time"), operation), 1, 0);
    operGrid->addWidget(dtpOperTime, 1, 1);
    operGrid->addWidget(new QLabel(QStringLiteral("Operation Procedure "), operation), 2, 0, 1, 2);
    operGrid->addWidget(txtOperation, 3, 0, 1, 2);

    auto *diagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), this);
    (new QVBoxLayout(diagnosis))->addWidget(txtMedDiagnosis);
    auto *remarks = new QGroupBox(QStringLiteral("Remarks"), this);
    (new QVBoxLayout(remarks))->addWidget(txtRemarks);

    auto *left = new QVBoxLayout;
    left->addWidget(information);
    left->addWidget(fees, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(withOperation);
    right->addWidget(operation, 1);
    right->addWidget(diagnosis, 1);
    right->addWidget(remarks, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setEnabled(false);
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdRevoke);
    commands->addStretch(1);
    ui::addButtonArray(commands, this, Command1, {"Send Final Discharge Notice to Billing", "Close"},
                       QStringLiteral("Command1_%1"), [this](int i) { Command1_Click(i); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const char *captions[7] = {"", "USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
    for (int i = 1; i <= 6; ++i) {
        panels[i] = new QLabel(QLatin1String(captions[i]), StatusBar1);
        panels[i]->setObjectName(QStringLiteral("panel_%1").arg(i));
        panels[i]->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(panels[i], i % 2 == 0 ? 1 : 0);
    }

    auto *root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    root->addLayout(commands);
    root->addWidget(StatusBar1);

    // Each picker's change applies its limits at once.
    connect(dtpOrder, &QDateEdit::dateChanged, this, [this] { limitOrderDate(); });
    connect(dtpBill, &QDateEdit::dateChanged, this, [this] { limitBillDate(); });
    connect(dtpOperation, &QDateEdit::dateChanged, this, [this] { limitOperationDate(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    resize(820, 560);
}

QString frmHBPS::idNum() const
{
    return m_chart ? m_chart->header().txtId : QString();
}

bool frmHBPS::inPatient() const
{
    return m_chart ? m_chart->inPatientChart() : true;
}

// Depends on the stay that Form_Load puts into the patient-search component with holdStay, so it
// must not be asked before that.
QDate frmHBPS::admissionDay() const
{
    return discharge::stayAdmissionDate(inPatient()).date();
}

QDate frmHBPS::today() const
{
    return discharge::serverNow().date();
}

void frmHBPS::limitOrderDate()
{
    setRange(dtpOrder, admissionDay(), today());
}

void frmHBPS::limitBillDate()
{
    setRange(dtpBill, admissionDay(), QDate());
}

void frmHBPS::limitOperationDate()
{
    setRange(dtpOperation, admissionDay(), today());
}

// Leaves the entries in place: going from Yes to No and back loses no typed procedure, and Send
// leaves the operation out while No is chosen.
void frmHBPS::enableOperation(bool on)
{
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
}

// Runs at opening and again from StoreOrder when the notice was changed meanwhile; the second run
// renews m_read and the snapshot, so the next save is judged against the newer notice.
void frmHBPS::Form_Load()
{
    // The chart's patient read afresh into the patient-search component:
    // the admission day bounds the pickers, the billing date is current.
    discharge::holdStay(idNum(), inPatient());
    panels[4]->clear();
    panels[6]->clear();
    dtpOperation->setEnabled(false);
    dtpOperTime->setEnabled(false);

    // Held until the method returns, the blockers keep the dates set below from calling the limit
    // methods. The ranges set for a new order thus stay until the nurse changes a date or an
    // operation option herself.
    const QSignalBlocker quietOrder(dtpOrder);
    const QSignalBlocker quietBill(dtpBill);
    const QSignalBlocker quietOperation(dtpOperation);
    if (LoadDischargeOrder()) {
        const QDateTime billed = discharge::stayBillingDate(inPatient());
        if (billed.isValid())
            panels[4]->setText(formats::formatDateTime(billed));
    } else {
        optWithOperation[0]->setChecked(false);
        optWithOperation[1]->setChecked(true);
        dtpOperation->setEnabled(false);
        dtpOperTime->setEnabled(false);
        LoadServerDate();
        const QDateTime now = session().ServerDate;
        setRange(dtpOrder, now.date(), QDate());
        setRange(dtpBill, now.date(), QDate());
        setRange(dtpOperation, now.date(), now.date());
        dtpOrder->setDate(now.date());
        dtpBill->setDate(now.date());
        dtpOperation->setDate(now.date());
        // Drops the milliseconds: 14:05:09.347 becomes 14:05:09, the precision the time pickers
        // show.
        const QTime time(now.time().hour(), now.time().minute(), now.time().second());
        dtpOrderTime->setTime(time);
        dtpOperTime->setTime(time);
        if (inPatient()) {
            const registry::AdmissionHistory &history = chart::patientSearch().Admission.History;
            txtMedDiagnosis->setPlainText(history.FinalDiagnosis);
            // Filled in although No is chosen; Send passes the procedures only when Yes is chosen.
            txtOperation->setPlainText(history.Procedures);
        } else {
            txtMedDiagnosis->clear();
            txtOperation->clear();
        }
    }
    if (clsCurrentUser *user = session().CurrentUser)
        panels[2]->setText(user->EmployeeCode);
    // Taken after the fields are filled, so loaded values and defaults do not count as the nurse's
    // typing when mayLeave decides whether to ask.
    m_entries.take(this);
    Timer1->start(1000);
}

// Returns false when the patient has no notice, which makes Form_Load fill in defaults. Otherwise
// it fills the fields and records in m_read the status and notice time that RequireOrderAsRead
// compares before a save.
bool frmHBPS::LoadDischargeOrder()
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {idNum().trimmed()});
    m_read = {};
    if (rs.eof()) {
        OrderStatus.clear();
        return false;
    }
    const QString status = rs.text(QStringLiteral("RecordStatus")).trimmed();
    m_read = {true, status, rs.dateTime(QStringLiteral("Noticedate"))};
    // P and R close the order to the nurse: neither sending nor revoking is offered, though the
    // entries can still be read. F, S, Y and a blank status leave both buttons on.
    const bool closedForUs = status == QLatin1String("P") || status == QLatin1String("R");
    Command1[0]->setEnabled(!closedForUs);
    cmdRevoke->setEnabled(!closedForUs);

    // The ranges come before the dates because a picker forces a date into the range it has at
    // that moment. After a load without an order the operation picker allows only today; on a
    // reload, an operation stored for yesterday would otherwise turn into today.
    limitOrderDate();
    limitBillDate();
    limitOperationDate();
    dtpBill->setDate(rs.dateTime(QStringLiteral("BillUpTo")).date());
    const QDateTime operationDate = rs.dateTime(QStringLiteral("OperationDate"));
    if (rs.isNull(QStringLiteral("OperationDate")) || !operationDate.isValid()) {
        optWithOperation[1]->setChecked(true);
        enableOperation(false);
    } else {
        enableOperation(true);
        optWithOperation[0]->setChecked(true);
        dtpOperation->setDate(operationDate.date());
        dtpOperTime->setTime(operationDate.time());
        txtOperation->setPlainText(rs.text(QStringLiteral("Procedures")));
    }
    const QDateTime ordered = rs.dateTime(QStringLiteral("OrderedDate"));
    dtpOrder->setDate(ordered.date());
    dtpOrderTime->setTime(ordered.time());
    txtMedicalFees->setPlainText(rs.text(QStringLiteral("MedicalFees")));
    txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(rs.text(QStringLiteral("FinalDiagnosis")));
    if (status == QLatin1String("P") || status == QLatin1String("F"))
        panels[6]->setText(formats::formatDateTime(rs.dateTime(QStringLiteral("Noticedate"))));
    // A null status becomes one blank, so OrderStatus still differs from the empty text that
    // stands for no order at all.
    OrderStatus = rs.isNull(QStringLiteral("RecordStatus")) ? QStringLiteral(" ") : rs.text(QStringLiteral("RecordStatus"));
    return true;
}

void frmHBPS::optWithOperation_Click(int index)
{
    limitOperationDate();
    enableOperation(index == 0);
}

void frmHBPS::Command1_Click(int index)
{
    guarded([&] {
        if (index == 0) {
            Send();
            return;
        }
        // accept() does not pass through reject(), so Close has to ask about unsaved entries here.
        if (!m_entries.mayLeave())
            return;
        LoadServerDate();
        Timer1->stop();
        accept();
    });
}

void frmHBPS::reject()
{
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void frmHBPS::Send()
{
    LoadServerDate();
    const QDateTime ordered(dtpOrder->date(), dtpOrderTime->time());
    const bool withOperation = optWithOperation[0]->isChecked();
    // An order without operation stores no operation date.
    const QVariant operation = withOperation ? QVariant(QDateTime(dtpOperation->date(), dtpOperTime->time())) : QVariant();
    LoadServerDate();
    const QDateTime noticeDate = discharge::wholeSeconds(session().ServerDate);
    // Comes before StoreOrder, so its transaction is not yet open while the user is validated;
    // giving up here stores nothing.
    if (!validateUser())
        return;

    const QString id = idNum();
    // The chart's own stay decides the category, not the list's cursor.
    const QString patientType = IsOutPatientVisit(id) ? QStringLiteral("O") : QStringLiteral("I");
    const bool sent = StoreOrder(
        [&](db::Connection &conn) {
            // The values go by position, so their order must match the procedure's parameters.
            // With No chosen, the operation date goes as null and the procedures as empty text,
            // whatever the disabled fields still hold; the bill-up-to day goes as midnight.
            return conn.call(
                QStringLiteral("STATION..Nurse_SendDcrNotice"),
                {id, validation().ValidatedUserCode, noticeDate, ordered, QDateTime(dtpBill->date(), QTime(0, 0)),
                 operation, txtMedDiagnosis->toPlainText(), withOperation ? txtOperation->toPlainText() : QString(),
                 txtMedicalFees->toPlainText(), txtRemarks->toPlainText(), QStringLiteral("F"), patientName(),
                 patientType});
        },
        QStringLiteral("The discharge order was not sent: Billing has processed or revoked it meanwhile."));
    if (!sent)
        return;
    Timer1->stop();
    accept();
}

// Runs write after the check and returns true only when it was committed. The procedure must
// return a row with RowsChanged: with 1 the transaction is committed; with 0, or with no row, it
// is left uncommitted, the refusal is shown and the result is false.
bool frmHBPS::StoreOrder(const std::function<db::Recordset(db::Connection &)> &write, const QString &refusal)
{
    bool refused = false;
    const SaveOutcome outcome = runSave(m_entries, [&] {
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        // Must come before write and in the same transaction: its locks keep the notice as checked
        // until the commit.
        RequireOrderAsRead(conn);
        const db::Recordset rs = write(conn);
        refused = rs.eof() || rs.number(QStringLiteral("RowsChanged")) < 1;
        if (!refused)
            transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // What the nurse typed went over an order that is no longer the one she read.
        guarded([&] { Form_Load(); });
        return false;
    }
    if (outcome != SaveOutcome::Saved)
        return false;
    // Shown only now, when the transaction has ended with the lambda, so its locks are not held
    // while the message waits for an answer.
    if (refused)
        prompts::information(refusal);
    return !refused;
}

QString frmHBPS::patientName() const
{
    return m_chart ? m_chart->header().txtPatient.trimmed() : QString();
}

void frmHBPS::RequireOrderAsRead(db::Connection &conn) const
{
    // UPDLOCK with HOLDLOCK keeps what was read, and the range searched for this IDNum, locked
    // until the transaction ends, so no other station can change the notice or add a first one
    // between check and write. The highest NoticeID is taken as the current notice.
    const db::Recordset now = db::readToSave(
        conn,
        QStringLiteral("SELECT TOP 1 RecordStatus, Noticedate, UserID, RevokedBy FROM STATION..TBNURSEDISCHARGENOTICE "
                       "WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ? ORDER BY NoticeID DESC"),
        {idNum().trimmed()});
    const QString status = now.eof() ? QString() : now.text(QStringLiteral("RecordStatus")).trimmed();
    // No row now is right only if none was read before. Otherwise status and notice time must both
    // match: F at 10:15 read and P now fails on the status, and F sent again at 10:20 fails on the
    // time.
    const bool asRead = now.eof() ? !m_read.stored
                                  : m_read.stored && status == m_read.status
                                        && now.dateTime(QStringLiteral("Noticedate")) == m_read.noticeDate;
    if (asRead)
        return;
    const QString whose = patientName().isEmpty() ? QStringLiteral("The patient's") : patientName() + QStringLiteral("'s");
    QString what = whose + QStringLiteral(" discharge order was sent to Billing");
    QString byWhom = now.eof() ? QString() : now.text(QStringLiteral("UserID"));
    if (now.eof()) {
        what = whose + QStringLiteral(" discharge order was withdrawn");
    } else if (status == QLatin1String("P")) {
        what = whose + QStringLiteral(" processing sheet was printed by Billing");
        byWhom.clear();
    } else if (status == QLatin1String("Y")) {
        what = whose + QStringLiteral(" processing sheet was forwarded to Billing");
        byWhom.clear();
    } else if (status == QLatin1String("S")) {
        what = whose + QStringLiteral(" preliminary discharge order was saved");
    } else if (status == QLatin1String("R")) {
        what = whose + QStringLiteral(" discharge order was revoked");
        byWhom = now.text(QStringLiteral("RevokedBy"));
    }
    db::requireStillAsRead(conn, false, db::changedMeanwhileMessage(what, EmployeeLastName(byWhom)));
}

// Each step can stop the revoking with nothing stored: the question, the validation for a
// cancellation, then StoreOrder's check. The remarks from the validation go along to Billing's
// procedure.
void frmHBPS::cmdRevoke_Click()
{
    guarded([&] {
        if (!prompts::question(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                               QStringLiteral("Confirmation")))
            return;
        if (!validateOrAskAgain(QStringLiteral("You have entered invalid user information! \n"
                                               "Are you sure you want to revoke  Discharge Order?"),
                                QStringLiteral("Confirmation"), ValidationFor::Cancellation, prompts::Icon::Information))
            return;
        const bool revoked = StoreOrder(
            [&](db::Connection &conn) {
                return conn.call(QStringLiteral("Billing..sp_Billing_RevokeHBPS"),
                                 {idNum().trimmed(), validation().ValidatedUserCode, validation().ValidationRemarks});
            },
            QStringLiteral("The discharge order was not revoked: Billing has processed it meanwhile."));
        if (!revoked)
            return;
        // Stopped before the message, because the message's event loop would let the timer fire
        // and show the forwarding message on top for an order loaded as Y.
        Timer1->stop();
        prompts::show(QStringLiteral("Discharge Order Successfully Revoked!"), prompts::Buttons::Ok,
                      prompts::Icon::Exclamation, QString());
        accept();
    });
}

// Looks only at OrderStatus, which LoadDischargeOrder sets, and reads nothing from the database
// itself. An order loaded with Y is therefore shown for about a second, then announced and closed.
void frmHBPS::Timer1_Timer()
{
    if (OrderStatus != QLatin1String("Y"))
        return;
    // The message runs its own event loop; a timer still running would open another message every
    // second.
    Timer1->stop();
    prompts::show(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing..."), prompts::Buttons::Ok,
                  prompts::Icon::None, QString());
    accept();
}

// accept() and reject() both end in done(), so this one stop covers either way of closing.
void frmHBPS::done(int result)
{
    // Nothing of the window runs once it has closed.
    Timer1->stop();
    StationDialog::done(result);
}
