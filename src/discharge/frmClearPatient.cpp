/*
 * Shows one admission's discharge notice and records the station's clearance of the patient.
 * Form_Load fills the boxes by IDNum, keeps the notice's date and decides whether there is
 * anything to save. cmdSave_Click then checks, in the same transaction as the clearance, that the
 * stored state still matches what was loaded; if it doesn't, the window loads again instead of
 * saving. The snapshot of the remarks, taken at the end of each load, decides whether leaving asks
 * first.
 */
#include "discharge/frmClearPatient.h"

#include "discharge/DischargePatient.h"
#include "discharge/frmDischargeNotice.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The object name equals the member's name, so the box can be found by it from outside. Read-only
// still lets the text be selected and copied.
QLineEdit *shownBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// A frame of labelled boxes, one row each.
QGroupBox *frame(QWidget *parent, const QString &title, const QList<std::pair<QString, QWidget *>> &rows)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    int r = 0;
    for (const auto &[caption, box] : rows) {
        grid->addWidget(new QLabel(caption, group), r, 0, Qt::AlignTop);
        box->setParent(group);
        // The caption used r before this line raises it, so both stay on one row: the first pair
        // takes row 0, the second row 1.
        grid->addWidget(box, r++, 1);
    }
    return group;
}

} // namespace

// Builds the widgets only; no patient data is read here, since IDNum is set after construction.
frmClearPatient::frmClearPatient(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));

    lblBanner = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    ui::styleHeading(lblBanner);
    txtSname = shownBox(this, "txtSname");
    txtFname = shownBox(this, "txtFname");
    txtMname = shownBox(this, "txtMname");
    txtHospNo = shownBox(this, "txtHospNo");
    txtAdmNo = shownBox(this, "txtAdmNo");
    txtADMDate = shownBox(this, "txtADMDate");
    txtRoomNo = shownBox(this, "txtRoomNo");
    txtDoctor = shownBox(this, "txtDoctor");
    txtNoticeDate = shownBox(this, "txtNoticeDate");
    txtOrderDate = shownBox(this, "txtOrderDate");
    txtDischargeNurse = shownBox(this, "txtDischargeNurse");
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setReadOnly(true);
    txtClearedBy = shownBox(this, "txtClearedBy");
    txtClearDate = shownBox(this, "txtClearDate");
    txtClearRemarks = new QPlainTextEdit(this);
    txtClearRemarks->setObjectName(QStringLiteral("txtClearRemarks"));

    auto *name = frame(this, QStringLiteral("Patient Name"),
                       {{QStringLiteral("Last Name "), txtSname}, {QStringLiteral("First Name  "), txtFname},
                        {QStringLiteral("Middle Name "), txtMname}});
    auto *hospital = frame(this, QStringLiteral("Hospital Information"),
                           {{QStringLiteral("Hospital No."), txtHospNo}, {QStringLiteral("Admission No."), txtAdmNo},
                            {QStringLiteral("Admission Date"), txtADMDate}, {QStringLiteral("Room No."), txtRoomNo},
                            {QStringLiteral("Attending Doctor"), txtDoctor}});
    auto *notice = frame(this, QStringLiteral("Notice Information"),
                         {{QStringLiteral("Notice Date/Time "), txtNoticeDate}, {QStringLiteral("Order Date/Time "), txtOrderDate},
                          {QStringLiteral("Discharge Nurse"), txtDischargeNurse}, {QStringLiteral("Remarks"), txtRemarks}});
    auto *clearing = frame(this, QStringLiteral("Clearing Information"),
                           {{QStringLiteral("Cleared by:"), txtClearedBy}, {QStringLiteral("Cleared Date:"), txtClearDate},
                            {QStringLiteral("Remarks"), txtClearRemarks}});

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    // In a dialog an auto-default button is pressed by Enter from another field. With this off,
    // Enter in one of the boxes neither saves nor closes.
    cmdSave->setAutoDefault(false);
    cmdIgnore->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });

    auto *left = new QVBoxLayout;
    left->addWidget(name);
    left->addWidget(hospital);
    auto *right = new QVBoxLayout;
    right->addWidget(notice);
    right->addWidget(clearing);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBanner);
    root->addLayout(columns, 1);
    root->addLayout(buttons);
    resize(760, 480);
}

// Runs again after a save that met a change, so it must set the buttons and the kept date anew for
// whatever is stored now.
void frmClearPatient::Form_Load()
{
    // The guard runs on every way out, early returns included, so the snapshot and the focus come
    // after the boxes and cmdSave have their final state. Loaded remarks therefore don't count as
    // typed ones.
    const auto kept = qScopeGuard([this] {
        m_entries.take(txtClearRemarks);
        // Her remarks when there is a clearance to save; else only "&Close".
        (cmdSave->isEnabled() ? static_cast<QWidget *>(txtClearRemarks) : cmdIgnore)->setFocus(Qt::OtherFocusReason);
    });
    // Cleared before the read, so a failed or empty load leaves no date of an earlier notice to
    // compare with.
    m_noticeDate = QDateTime();
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..spDR_LoadDischargeNoticePatient"), {IDNum});
    if (rs.eof()) {
        // Nothing to clear: a clearance needs the notice's admission.
        cmdSave->setEnabled(false);
        return;
    }
    txtSname->setText(rs.text(QStringLiteral("LastName")));
    txtFname->setText(rs.text(QStringLiteral("FirstName")));
    txtMname->setText(rs.text(QStringLiteral("MiddleName")));
    txtHospNo->setText(rs.text(QStringLiteral("HospNum")));
    txtAdmNo->setText(rs.text(QStringLiteral("IDNum")));
    txtADMDate->setText(discharge::noticeDateText(rs.dateTime(QStringLiteral("AdmDate"))));
    txtRoomNo->setText(rs.text(QStringLiteral("RoomID")));
    txtDoctor->setText(rs.text(QStringLiteral("Doctor")));
    // The value itself is kept beside the formatted text, because the save compares dates and not
    // what the box displays.
    m_noticeDate = rs.dateTime(QStringLiteral("Noticedate"));
    txtNoticeDate->setText(discharge::noticeDateText(m_noticeDate));
    txtOrderDate->setText(discharge::noticeDateText(rs.dateTime(QStringLiteral("OrderedDate"))));
    txtDischargeNurse->setText(rs.text(QStringLiteral("DischargeNurse")));
    txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
    // Without a recorded user the clearance will be in the name of whoever is logged in, shown as
    // "(code) name"; with no current user only "() " remains.
    if (rs.isNull(QStringLiteral("UserID"))) {
        const clsCurrentUser *user = session().CurrentUser;
        txtClearedBy->setText(QStringLiteral("(") + (user ? user->EmployeeCode : QString()) + QStringLiteral(") ")
                              + (user ? user->EmployeeName : QString()));
    } else {
        txtClearedBy->setText(rs.text(QStringLiteral("UserID")));
    }
    if (rs.isNull(QStringLiteral("ClearDate"))) {
        txtClearDate->setText(QStringLiteral("For clearing"));
        // A revoked order asks nobody to clear the patient.
        const db::Recordset order = sqlconnection().query(
            QStringLiteral("SELECT TOP 1 RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ? "
                           "ORDER BY NoticeID DESC"),
            {IDNum});
        // Saving is open when the latest notice has any status but "R", and also when no notice
        // row is found.
        cmdSave->setEnabled(order.eof() || order.text(QStringLiteral("RecordStatus")).trimmed() != QLatin1String("R"));
        return;
    }
    // Cleared already: for viewing.
    txtClearDate->setText(discharge::noticeDateText(rs.dateTime(QStringLiteral("ClearDate"))));
    txtClearRemarks->setPlainText(rs.text(QStringLiteral("ClearRemarks")));
    // The earlier remarks stay readable but can't be typed over, and with cmdSave disabled the
    // guard puts the focus on the closing button.
    txtClearRemarks->setReadOnly(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setText(QStringLiteral("&Close"));
}

// Check, clearance and commit form one unit inside runSave; the window closes only when the
// outcome is Saved.
void frmClearPatient::cmdSave_Click()
{
    QString remarks = txtClearRemarks->toPlainText();
    // Apostrophes are stored as backticks: "doctor's" is saved as "doctor`s".
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    const clsCurrentUser *user = session().CurrentUser;
    // Taken from the loaded notice rather than from IDNum, so the clearance goes to the admission
    // on the screen.
    const QString idNum = txtAdmNo->text();
    const SaveOutcome outcome = runSave(m_entries, [&] {
        // Lives inside the lambda, so the hourglass is gone before the message below appears.
        const discharge::WaitCursor busy;
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        // Must stay in this transaction and before the call: its locks keep the clearance and
        // notice from changing until the commit.
        RequireStillForClearing(conn, idNum);
        conn.call(QStringLiteral("STATION..spDR_ClearPatientForDischarge"),
                  {idNum, user ? user->EmployeeCode : QString(), remarks});
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // The clearance (or the notice) as another workstation left it.
        guarded([&] { Form_Load(); });
        return;
    }
    // The window stays open with the remarks still in it, so she can try again.
    if (outcome != SaveOutcome::Saved)
        return;
    prompts::information(QStringLiteral("Patient has been cleared for discharge."), QString());   // the program's title
    // Closes without passing through reject, so the remarks just saved raise no question.
    accept();
}

// Goes from the most telling change to the least: already cleared, then revoked, then sent again.
// The first that applies throws, so its message is the one shown.
void frmClearPatient::RequireStillForClearing(db::Connection &conn, const QString &idNum) const
{
    const QString patient = (txtSname->text().trimmed() + QStringLiteral(", ") + txtFname->text().trimmed());
    // HOLDLOCK also covers the case of no row yet: another transaction can't insert a matching
    // clearance until this one ends. Rows without a clear date don't count as a clearance.
    const db::Recordset cleared = db::readToSave(
        conn,
        QStringLiteral("SELECT TOP 1 ClearDate, ClearBy FROM STATION..tbNurseDepartmentClearance WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE IDNum = ? AND RevenueID = 'DR' AND ClearDate IS NOT NULL AND ClearDate <> '' "
                       "ORDER BY ClearDate DESC"),
        {idNum});
    if (!cleared.eof()) {
        db::requireStillAsRead(
            conn, false,
            db::changedMeanwhileMessage(patient + QStringLiteral(" was cleared for discharge on ")
                                            + formats::formatDateTime(cleared.dateTime(QStringLiteral("ClearDate"))),
                                        EmployeeLastName(cleared.text(QStringLiteral("ClearBy")))));
    }
    // The clearance answers the notice the window shows: not one revoked or
    // sent anew since.
    const db::Recordset notice = db::readToSave(
        conn,
        QStringLiteral("SELECT TOP 1 RecordStatus, Noticedate, UserID, RevokedBy FROM STATION..TBNURSEDISCHARGENOTICE "
                       "WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ? ORDER BY NoticeID DESC"),
        {idNum});
    // With no notice row there is nothing that could have been revoked or replaced, so the save
    // goes on.
    if (notice.eof())
        return;
    if (notice.text(QStringLiteral("RecordStatus")).trimmed() == QLatin1String("R")) {
        db::requireStillAsRead(
            conn, false,
            db::changedMeanwhileMessage(patient + QStringLiteral("'s discharge order was revoked"),
                                        EmployeeLastName(notice.text(QStringLiteral("RevokedBy")))));
    }
    // A notice sent again carries another date: if the window read 10:15 and the latest row says
    // 10:40, the save is refused although the status is fine.
    db::requireStillAsRead(
        conn, notice.dateTime(QStringLiteral("Noticedate")) == m_noticeDate,
        db::changedMeanwhileMessage(patient + QStringLiteral("'s discharge notice was sent again"),
                                    EmployeeLastName(notice.text(QStringLiteral("UserID")))));
}

// Goes through reject, so the button asks the same question as Escape and the close box.
void frmClearPatient::cmdIgnore_Click()
{
    reject();
}

void frmClearPatient::reject()
{
    // When she chooses to stay, nothing closes and the remarks remain.
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}
