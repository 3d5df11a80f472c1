#pragma once

#include "services/StationWindows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Confirms a save, cancellation, revocation, return or reset by the person
// who answers for it. Shown modal; leaves its verdict in validation():
// ValidatedUserCode (empty: nobody validated), ValidatedUserName and, for a
// cancellation when the hospital asks for a reason, ValidationRemarks.
//
// Windows ask for it through validateUser() (UserValidation.h),
// which tests can script.
class frmTransaction_UserValidation : public StationDialog {
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(QWidget *parent = nullptr);

    // 1 for a cancellation, revocation, return or reset; back to 0 whenever
    // the dialog closes.
    int PostOrCancel() const { return m_postOrCancel; }
    void setPostOrCancel(int value) { m_postOrCancel = value; }

    QLabel *Label1 = nullptr;   // "Access Code Entry"
    QLabel *Label2 = nullptr;   // "Please sign in to validate user..."
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QToolButton *Command1 = nullptr;   // the credit-memo remarks picker
    QPushButton *cmdOK = nullptr;

public slots:
    // "OK" and Enter in the access code: the validation.
    void cmdOK_Click();
    void Command1_Click();
    // Escape: nobody validated.
    void reject() override;

protected:
    void done(int result) override;

private:
    void Form_Load() override;
    bool ValidateUser();

    int m_postOrCancel = 0;
};
