#pragma once

#include "services/StationWindows.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// A supervisor's consent on top of the user validation. Shown modal; leaves
// validation().SupervisorCode (the supervisor's trimmed ID; empty: no
// consent), ValidationRemarks ("Allowed " after a consent) and
// ValidatedUserName (the name the department check found).
//
// The consent needs the supervisory right "29" of the user who typed the
// code (not of whoever is logged in).
class frmSupervisorAccessCode : public StationDialog {
    Q_OBJECT
public:
    explicit frmSupervisorAccessCode(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "Please sign in to validate user........"
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "OK", 1 "Exit"

public slots:
    void cmdOption_Click(int index);
    // Escape and "Exit": no consent.
    void reject() override;

private:
    void Form_Load() override;
    void ConsentCheck();
    bool ValidateSupervisor();
};
