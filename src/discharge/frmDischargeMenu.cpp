/*
 * Moves an admitted patient to another room, or files a request for the move, from a one-tab
 * dialog. Form_Load fills the boxes from the chart header and snapshots them. A typed room goes
 * through txtNewRoom_Validate, which records the accepted room, its class and its rate. Save
 * refuses, asks and confirms in turn, then a parameter picks Transfer or RequestTransfer. Both
 * check the patient again inside their own transaction and hand the outcome to Sent, which reloads
 * the old room when the stored data changed meanwhile.
 */
#include "discharge/frmDischargeMenu.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "discharge/DischargeActions.h"
#include "discharge/DischargePatient.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/checks/PatientChecks.h"
#include "services/logbook/StayGates.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace discharge {

// One rate shared by the whole process, handed out by reference so that callers can assign to it.
// txtNewRoom_Validate writes it and both ways of saving read it. It keeps its value after the
// dialog closes, but Form_Load clears the accepted room, so a new window must pass the room check,
// and set the rate again, before it can save.
double &NewRoomRate()
{
    static double rate = 0;
    return rate;
}

} // namespace discharge

namespace {

// She has moved: when she is the chosen patient, what the main window's
// commands print for her (the ledger) names the room she is in now, as a
// new click on her row in the patient list would.
void moveChosenPatient(const QString &idNum, const QString &room, const QString &roomClass, double rate)
{
    PatientContext &chosen = patient();
    // The empty test comes first because two empty numbers would otherwise compare equal and a
    // context without a patient would be given a room.
    if (chosen.IDNum.trimmed().isEmpty() || chosen.IDNum.trimmed() != idNum.trimmed() || !chosen.inPatient())
        return;
    // The rate is held both as a number and as text, so the four fields have to change together.
    chosen.RoomID = room;
    chosen.RoomClass = roomClass;
    chosen.RoomRate = rate;
    chosen.RoomRateText = db::Recordset::numberText(rate);
}

QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

frmDischargeMenu::frmDischargeMenu(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    ui::KeyPressHelper().dropApostrophe(this);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *tab = new QWidget(SSTab1);
    auto *grid = new QGridLayout(tab);
    txtOldRoom = readOnlyBox(tab, "txtOldRoom");
    txtOldStation = readOnlyBox(tab, "txtOldStation");
    txtNewRoom = new QLineEdit(tab);
    txtNewRoom->setObjectName(QStringLiteral("txtNewRoom"));
    ui::KeyPressHelper().upperCase(txtNewRoom);
    // The filter delivers this box's Enter key and loss of focus to eventFilter, where the room
    // check is started.
    txtNewRoom->installEventFilter(this);
    txtNewStation = readOnlyBox(tab, "txtNewStation");
    dtpTimeTransfer = new QTimeEdit(tab);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    const std::pair<const char *, QWidget *> rows[] = {
        {"Old Room Number  ", txtOldRoom},    {"Old Station            ", txtOldStation},
        {"New Room Number ", txtNewRoom},     {"New Station           ", txtNewStation},
        {"Time Transferrred  ", dtpTimeTransfer},
    };
    int r = 0;
    for (const auto &[caption, box] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption), tab), r, 0);
        grid->addWidget(box, r++, 1);
    }
    // After the loop r is 5, one past the last filled row, so the empty row takes the spare height
    // and the boxes stay together at the top.
    grid->setRowStretch(r, 1);
    SSTab1->addTab(tab, QStringLiteral("Room Transfer"));

    auto *buttons = ui::buttonArray(this, cmdTransfer, {"Save New Room", "Cancel"}, QStringLiteral("cmdTransfer_%1"),
                                    [this](int i) { cmdTransfer_Click(i); });
    auto *root = new QVBoxLayout(this);
    root->addWidget(SSTab1, 1);
    root->addLayout(buttons);
    resize(460, 280);
}

// The admission number comes back untrimmed, and empty without a chart; code that compares it or
// uses it in its own query trims it first.
QString frmDischargeMenu::idNum() const
{
    return m_chart ? m_chart->header().txtId : QString();
}

QString frmDischargeMenu::patientName() const
{
    return m_chart ? m_chart->header().txtPatient.trimmed() : QString();
}

void frmDischargeMenu::Form_Load()
{
    // Forgets what an earlier showing left behind. A leftover m_sent would let reject close
    // without asking, and a leftover accepted room would let Save skip the room check.
    m_sent = false;
    m_acceptedRoom.clear();
    m_acceptedClass.clear();
    txtOldRoom->setText(m_chart ? m_chart->header().txtRoom : QString());
    txtOldStation->setText(session().DepartmentName);
    LoadServerDate();
    // The transfer happens now unless the nurse says otherwise.
    const QTime now = session().ServerDate.time();
    // Built from whole seconds, as the box displays them: 14:05:09.730 becomes 14:05:09.
    dtpTimeTransfer->setTime(QTime(now.hour(), now.minute(), now.second()));
    txtNewRoom->setFocus();
    // Taken last, so that the filled-in rooms and time count as the starting state and not as the
    // nurse's entries.
    m_entries.take(this);
}

// Asks before typed entries are dropped, unless the transfer or request has already gone out.
void frmDischargeMenu::reject()
{
    if (!m_sent && !m_entries.mayLeave())
        return;
    StationDialog::reject();
}

bool frmDischargeMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNewRoom) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                guarded([&] { txtNewRoom_Validate(); });
                // The key is consumed here, so Enter checks the room and does not go on to the
                // dialog, where it could press a default button.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Cancel leaves without a check; an empty box is the save's to refuse.
            QWidget *next = QApplication::focusWidget();
            // A room already accepted is not checked twice: after "201" was accepted, leaving with
            // "201" passes, while leaving with "202" runs the check.
            if (next != cmdTransfer[1] && !txtNewRoom->text().isEmpty() && txtNewRoom->text() != m_acceptedRoom) {
                bool accepted = false;
                guarded([&] { accepted = txtNewRoom_Validate(); });
                // The focus change is still under way at this point, so the return to the box
                // waits for the event loop. The box is also the timer's context, which drops the
                // call if the box is destroyed first.
                if (!accepted)
                    QTimer::singleShot(0, txtNewRoom, [box = txtNewRoom] { box->setFocus(); });
            }
        }
    }
    return StationDialog::eventFilter(watched, event);
}

// Looks the typed room up through the shared patient search. On success the box takes the room's
// stored spelling, and that same text becomes m_acceptedRoom, so later comparisons match until the
// nurse edits the box. On refusal the accepted room and class are emptied, which makes Save check
// again.
bool frmDischargeMenu::txtNewRoom_Validate()
{
    clsPatientSearch &search = chart::patientSearch();
    if (!search.ValidateRoom(txtNewRoom->text())) {
        m_acceptedRoom.clear();
        m_acceptedClass.clear();
        return false;
    }
    txtNewRoom->setText(search.Room.RoomID);
    txtNewStation->setText(search.Room.Station.Description);
    discharge::NewRoomRate() = search.Room.RoomRate;
    m_acceptedRoom = search.Room.RoomID;
    m_acceptedClass = search.Room.RoomClassID;
    return true;
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    guarded([&] { Save(); });
}

void frmDischargeMenu::Save()
{
    if (m_chart ? IsAccountClosed(m_chart->chartPatient()) : IsAccountClosed())
        return;
    if (txtNewRoom->text().isEmpty()) {
        prompts::information(QStringLiteral("Please provide a new room."));
        return;
    }
    // Only a room the check accepted goes out, with its own rate.
    if (txtNewRoom->text() != m_acceptedRoom && !txtNewRoom_Validate()) {
        txtNewRoom->setFocus();
        return;
    }
    // A move to the room she is in would charge a transfer for nothing.
    const QString oldRoom = txtOldRoom->text().trimmed();
    // Case and outer spaces do not count, so "201a" is the same room as "201A ". With no old room
    // known there is nothing to compare and the save goes on.
    if (!oldRoom.isEmpty() && txtNewRoom->text().trimmed().compare(oldRoom, Qt::CaseInsensitive) == 0) {
        prompts::information(QStringLiteral("The patient is already in room %1. Type the room she moves to.").arg(oldRoom));
        txtNewRoom->setFocus();
        txtNewRoom->selectAll();
        return;
    }
    // The setting is tested first, so pending requests are looked up only where they would block
    // the transfer.
    if (!settings().IsAllowRoomTransferWithPendingRequest && m_chart && discharge::hasPendingRequests(*m_chart)) {
        prompts::information(
            QStringLiteral("Patient can't be transferred at this time. There are still pending requests."));
        return;
    }
    // Copied once, so the questions, the stored move and the closing message all name the same
    // room.
    const QString room = txtNewRoom->text();
    if (!prompts::question(QStringLiteral("Are you sure you want to send this notification of room transfer ")
                               + QStringLiteral(" to Room ") + room + QStringLiteral("?"),
                           QStringLiteral("Confirmation"))) {
        // The nurse has just said not to send it: nothing more to ask.
        StationDialog::reject();
        return;
    }
    // Has to come before the save, because both ways of saving send validation().ValidatedUserCode
    // as the user. A refusal leaves the window open with its entries.
    if (!validateOrAskAgain(QStringLiteral("Selected patient will not be transfered to room ") + room
                                + QStringLiteral(" \nAre you sure you want to transfer this patient?"),
                            QStringLiteral("Confirmation"), ValidationFor::Transaction, prompts::Icon::Question))
        return;
    LoadServerDate();
    // Today's date at the picked time.
    const QDateTime transferTime(session().ServerDate.date(), dtpTimeTransfer->time());
    if (Parameters().DisableRoomTransferNotice())
        RequestTransfer(room, transferTime);
    else
        Transfer(room, transferTime);
}

void frmDischargeMenu::Transfer(const QString &room, const QDateTime &transferTime)
{
    const QString id = idNum();
    const QString user = validation().ValidatedUserCode;
    bool refused = false;
    const SaveOutcome outcome = runSave([&] {
        db::Connection &conn = sqlconnection();
        // The move and the release of a kept room stand or fall together.
        db::Transaction transaction(conn);
        RequireStillAsChecked(conn);
        const db::Recordset moved = conn.call(
            QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
            {id, room, transferTime, user, discharge::NewRoomRate(), QStringLiteral("0"), session().DepartmentCode});
        // No row, or a RowsChanged below 1, means the move did not take place. The lambda then
        // returns before the commit and the kept room is left alone.
        refused = moved.eof() || moved.number(QStringLiteral("RowsChanged")) < 1;
        if (refused)
            return;
        const db::Recordset kept = conn.call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {id});
        if (!kept.eof())
            conn.call(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"), {id, user, QStringLiteral("R")});
        transaction.commit();
    });
    // The outcome is tested before the refusal, since the flag only tells something once the save
    // ran through to its end.
    if (!Sent(outcome))
        return;
    if (refused) {
        prompts::information(QStringLiteral("The patient was not transferred: the admission is discharged or "
                                            "no longer found."));
        return;
    }
    m_sent = true;
    moveChosenPatient(id, room, m_acceptedClass, discharge::NewRoomRate());
    prompts::information(QStringLiteral("Patient successfully transfered to ") + room + QStringLiteral("."));
    accept();
}

// Files the request with the same checks and rate as Transfer, but the patient stays where she is,
// so the main window's chosen patient is not updated.
void frmDischargeMenu::RequestTransfer(const QString &room, const QDateTime &transferTime)
{
    const SaveOutcome outcome = runSave([&] {
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        RequireStillAsChecked(conn);
        conn.call(QStringLiteral("STATION..NurseReq_RmTransfer"),
                  {idNum(), room, transferTime, validation().ValidatedUserCode.trimmed(), discharge::NewRoomRate(),
                   QStringLiteral("0")});
        transaction.commit();
    });
    if (!Sent(outcome))
        return;
    m_sent = true;
    prompts::information(QStringLiteral("Request for room transfer to ") + room + QStringLiteral(" sent."));
    accept();
}

// Runs inside the save's transaction and before its first write. It returns nothing, so a failed
// check leaves by exception and the commit is not reached.
void frmDischargeMenu::RequireStillAsChecked(db::Connection &conn)
{
    // The old room box is the expected value here, so the room shown to the nurse is the one the
    // save insists on.
    discharge::requireStillAdmittedInRoom(conn, idNum(), txtOldRoom->text(), patientName());
    // The account was open when the nurse pressed the button.
    logbook::StayGates gates;
    gates.idNum = idNum();
    gates.name = patientName();
    gates.accountOpen = true;
    logbook::requireStillAsGated(conn, gates);
}

// True only for a completed save. After any other outcome the caller returns before accept, and
// the window stays open for another try.
bool frmDischargeMenu::Sent(SaveOutcome outcome)
{
    if (outcome == SaveOutcome::ChangedMeanwhile)
        guarded([&] { ShowOldRoomAsStored(); });
    return outcome == SaveOutcome::Saved;
}

void frmDischargeMenu::ShowOldRoomAsStored()
{
    // The room she is in now is the one a transfer starts from, and its
    // station the one she leaves.
    const db::Recordset now = sqlconnection().query(
        QStringLiteral("SELECT p.RoomID, r.StationID, s.Station FROM PATIENT_DATA..tbPatient AS p "
                       "LEFT JOIN BUILD_FILE..tbCoRoom AS r ON r.RoomID = p.RoomID "
                       "LEFT JOIN BUILD_FILE..tbCoStation AS s ON s.StationID = r.StationID WHERE p.IDNum = ?"),
        {idNum().trimmed()});
    // Without a patient row the boxes keep what they showed. The left joins still give a row when
    // the room or its station is not on file, and the station then shows empty.
    if (now.eof())
        return;
    // This also renews what RequireStillAsChecked compares with, so the next save is checked
    // against the room now displayed.
    txtOldRoom->setText(now.text(QStringLiteral("RoomID")).trimmed());
    // The station's own rooms are named as the window opened with them.
    const bool ours =
        now.text(QStringLiteral("StationID")).trimmed().compare(session().DepartmentCode.trimmed(), Qt::CaseInsensitive) == 0;
    txtOldStation->setText(ours ? session().DepartmentName : now.text(QStringLiteral("Station")).trimmed());
}
