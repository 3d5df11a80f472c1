#pragma once

#include "services/StationWindows.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Asks for the doctor who ordered the requests or charges about to be sent.
// Shown modal; leaves requestPrompts().RequestingDoctorCode ("0" for a
// doctor typed by hand; empty when closed without "OK") and
// RequestingDoctorName. Doctors are found through the code search (kind 1).
class frmRequestingDoctor : public StationDialog {
    Q_OBJECT
public:
    explicit frmRequestingDoctor(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "Requesting Doctor :"
    // Index 1 the doctor's code (short), index 0 the name (long).
    std::array<QLineEdit *, 2> txtRequestingDoctor{};
    QToolButton *cmdReqDoc = nullptr;
    QPushButton *cmdOption = nullptr;   // "OK"

public slots:
    void cmdReqDoc_Click();
    void cmdOption_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load() override;
    // The code validation: true when the boxes are accepted; a refusal puts
    // the focus back into the box concerned.
    bool ValidateCode();
    void fillFromDoctorRecord();
    QLineEdit *codeBox() const { return txtRequestingDoctor[1]; }
    QLineEdit *nameBox() const { return txtRequestingDoctor[0]; }

    QLineEdit *m_lastBox = nullptr;   // the box that had the focus last
    ui::Reentry m_validating;
};
