/*
 * Builds the log-in window and handles its Log In button. A click passes both entries to the
 * callback given through setCheck; success accepts the dialog, while a wrong entry is counted and
 * leaves it open with the password cleared. Cancel and the last allowed wrong entry both end in
 * reject(), so a caller tells them apart with attemptsUsedUp().
 */
#include "LoginDialog.h"

#include "platform/ui/DialogPlacement.h"
#include "platform/ui/FailureWords.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginDialog::LoginDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log In"));
    setObjectName(QStringLiteral("LoginDialog"));
    ui::centreOnAsker(this);

    txtUserCode = new QLineEdit(this);
    txtUserCode->setObjectName(QStringLiteral("txtUserCode"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #b00020;"));
    lblMessage->setWordWrap(true);   // a message names a file with its whole path
    cmdLogin = new QPushButton(QStringLiteral("&Log In"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // The form and button layouts start without a parent; addLayout() hands them to the dialog's
    // own layout, which then owns them.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Code"), txtUserCode);
    form->addRow(QStringLiteral("Password"), txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLogin);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Delivery Room station: please log in."), this));
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);

    connect(cmdLogin, &QPushButton::clicked, this, &LoginDialog::cmdLogin_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtUserCode, &QLineEdit::returnPressed, txtPassword, qOverload<>(&QWidget::setFocus));
}

void LoginDialog::setConnectionFailed(const QString &reason)
{
    lblMessage->setText(reason);
}

void LoginDialog::cmdLogin_Click()
{
    // Without a callback a click does nothing and costs no attempt.
    if (!m_check)
        return;
    bool ok = false;
    try {
        ok = m_check(txtUserCode->text(), txtPassword->text());
    } catch (const std::exception &e) {
        // Nothing may escape a click handler into the event loop.
        lblMessage->setText(ui::failureDescription(e));
        // A check that throws is not a wrong entry: the count and the typed password stay, so the
        // same login can be tried again.
        return;
    }
    if (ok) {
        accept();
        return;
    }
    ++m_attempts;
    txtPassword->clear();
    txtPassword->setFocus();
    // With MaxAttempts at 3, the first two wrong entries leave 1 and 2 here and show the message;
    // the third closes the dialog instead.
    if (m_attempts >= MaxAttempts) {
        reject();
        return;
    }
    lblMessage->setText(QStringLiteral("Invalid user code or password."));
}
