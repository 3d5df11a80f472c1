#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The login component's dialog: user code and password, checked by a
// callback; stays open on a wrong entry, closes on success or Cancel.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget *parent = nullptr);

    using Check = std::function<bool(const QString &userCode, const QString &password)>;
    void setCheck(Check check) { m_check = std::move(check); }
    // Shows why the databases could not be opened; Log In stays enabled, so
    // the check (which opens them again) can be retried once the cause is mended.
    void setConnectionFailed(const QString &reason);
    // The dialog closed after the last wrong entry it allows.
    bool attemptsUsedUp() const { return m_attempts >= MaxAttempts; }
    static constexpr int MaxAttempts = 3;

    QLineEdit *txtUserCode = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdLogin = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblMessage = nullptr;

private slots:
    void cmdLogin_Click();

private:
    Check m_check;
    int m_attempts = 0;
};
