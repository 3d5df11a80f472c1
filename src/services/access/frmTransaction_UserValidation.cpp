/*
 * Signs a user in before a transaction goes on and, for a cancellation, also collects the reason.
 * The caller sets the mode with setPostOrCancel() before showing the dialog; Form_Load reads it to
 * pick the tall layout with the reason box or the short one with the two sign-in boxes alone.
 * cmdOK_Click checks the user, then the reason, and leaves both in the shared validation() state.
 * Closing in whatever way passes through done(), which puts the mode back to 0, so it has to be
 * set anew for each cancellation.
 */
#include "frmTransaction_UserValidation.h"

#include "DepartmentAccess.h"
#include "frmCMRemarks.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"

#include <QMdiArea>   // WindowRegistry.h returns one

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The window's two heights (4155 and 2505 twips).
constexpr int TallHeight = 4155 / 15;
// At 15 twips to the pixel (96 dpi) the heights come to 277 and 167 pixels.
constexpr int ShortHeight = 2505 / 15;
} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget *parent)
    : StationDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));   // for the task bar: the dialog has no title bar
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Access Code Entry"), this);
    ui::styleHeading(Label1);
    Label2 = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    auto *userLabel = new QLabel(QStringLiteral("User Code / ID"), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    auto *codeLabel = new QLabel(QStringLiteral("User Password"), this);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);

    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would be typed into the reason as a character and the keyboard could not
    // move on to the button.
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("..."));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    auto *remarks = new QHBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks, 1);
    remarks->addWidget(Command1, 0, Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the access code already validates through returnPressed. As an auto-default button
    // "OK" would be pressed by the same key, and the validation would run a second time.
    cmdOK->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(userLabel);
    layout->addWidget(txtUserID);
    layout->addWidget(codeLabel);
    layout->addWidget(txtAccessCode);
    layout->addWidget(fraRemarks, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    layout->addStretch();
    setFixedWidth(330);

    // The dialog sees every key first: the apostrophe never reaches a box;
    // Enter in the user ID moves on, Enter in the access code validates.
    ui::install<ui::DropApostrophe>(this);
    ui::install<ui::EnterAsTab>(txtUserID);
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmTransaction_UserValidation::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
    connect(Command1, &QToolButton::clicked, this, &frmTransaction_UserValidation::Command1_Click);
}

void frmTransaction_UserValidation::Form_Load()
{
    validation().ValidatedUserCode.clear();
    validation().ValidatedUserName.clear();
    // A reason belongs to the one transaction it was typed for: a later
    // validation must not record it again.
    validation().ValidationRemarks.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtRemarks->clear();
    // Any value but 0 shows the reason box and "OK". With 0 the button is hidden too, and Enter in
    // the access code is what starts the validation.
    const bool reason = m_postOrCancel != 0;
    fraRemarks->setVisible(reason);
    cmdOK->setVisible(reason);
    setFixedHeight(reason ? TallHeight : ShortHeight);
    txtUserID->setFocus();
}

bool frmTransaction_UserValidation::ValidateUser()
{
    return CheckUserDepartmentAccess(txtUserID->text(), txtAccessCode->text());
}

// Runs in two stages. A failed or impossible sign-in closes the dialog as rejected, while a
// missing reason only sends the user back to the reason box with the dialog still open.
void frmTransaction_UserValidation::cmdOK_Click()
{
    bool passed = false;
    try {
        passed = ValidateUser();
    } catch (const std::exception &e) {
        // The check could not run: nobody is validated.
        ShowUnexpectedError(e);
        reject();
        return;
    }
    if (!passed) {
        prompts::information(UnauthorizedUserMessage());
        reject();
        return;
    }
    // Set before the reason is checked. If the reason is then missing and the user gives up with
    // Escape, reject() takes the code out again, so the early assignment does not survive as a
    // validation.
    validation().ValidatedUserCode = txtUserID->text().trimmed();

    // The reason is demanded only in mode 1 and only when the hospital setting asks for it.
    // Otherwise text typed into a visible reason box is not recorded, and the remarks stay empty
    // as Form_Load left them.
    if (m_postOrCancel == 1 && settings().IsAllowEntryOfReasonForCancellation) {
        validation().ValidationRemarks.clear();
        // The reason box holds Windows line breaks (CR LF), each character
        // of which becomes one blank.
        QString reason = txtRemarks->toPlainText();
        // toPlainText() separates lines with a single LF. "wrong" and "item" on two lines become
        // "wrong", CR, LF, "item" here, and further down "wrong  item" with two blanks.
        reason.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        QString bare = reason;
        bare.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (bare.trimmed().isEmpty()) {
            prompts::critical(QStringLiteral("Please enter reason of cancellation!"));
            txtRemarks->setFocus();
            // The mode is still 1 at this point because done() has not run, so the next "OK"
            // checks user and reason again from the start.
            return;
        }
        reason.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        validation().ValidationRemarks = reason.trimmed();
    }
    accept();
}

// Adds a picked remark to the reason instead of replacing it: "Wrong item" with the pick
// "Duplicate" becomes "Wrong item, Duplicate".
void frmTransaction_UserValidation::Command1_Click()
{
    auto &picker = ui::window<frmCMRemarks>();
    picker.exec();
    const QString pick = picker.SelectedRemarks();
    const QString reason = txtRemarks->toPlainText();
    // Guards against adding the same remark twice. The test is a case-sensitive substring search,
    // so the pick "Wrong" is also skipped when "Wrong item" already stands there. An empty pick is
    // contained in any text and leaves the reason as it was.
    if (reason.contains(pick.trimmed(), Qt::CaseSensitive))
        return;
    txtRemarks->setPlainText(reason.trimmed().isEmpty() ? reason + pick : reason + QStringLiteral(", ") + pick);
}

void frmTransaction_UserValidation::reject()
{
    validation().ValidatedUserCode.clear();
    QDialog::reject();
}

// QDialog's accept() and reject() both close through done(), which makes it the one place to reset
// the mode. Left at 1, it would make the next plain save show the reason box.
void frmTransaction_UserValidation::done(int result)
{
    m_postOrCancel = 0;
    QDialog::done(result);
}
