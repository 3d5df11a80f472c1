#pragma once

#include <QString>

#include <functional>

// Where the main window's commands and alert buttons hand over to the windows
// of subsystems that live elsewhere. Each subsystem sets its hook from
// connectSubsystems() (Subsystems.cpp); an empty hook makes the command stop
// after its own checks (rights, validation) without opening anything.
namespace shell {

// What the discharge-notice list hands back when it closes.
struct DischargeNoticeChoice {
    bool Valid = false;   // a notice was chosen with Select
    QString IDNum;        // the chosen notice's admission
};

struct MenuHooks {
    // Charge Slip Setting: frmChargeSlipVerification, modal, after the
    // validated user passed right "20".
    std::function<void()> openChargeSlipVerification;
    // Mark Up Settings: frmMarkupSettings, modal.
    std::function<void()> openMarkupSettings;
    // Toolbar "Build": frmBuildPackage, modal, after right "18".
    std::function<void()> openBuildPackage;
    // Assessment Entry: fills frmAssessmentEntry's department labels from
    // STATION..sp_DR_ChargingCodes and lblDeptCode, and shows it non-modal,
    // after right "9".
    std::function<void()> openAssessmentEntry;
    // Receivable Update: frmRecievable, non-modal, after right "13" (the
    // command has already disabled mnuInfo, mnuLedger and mnuRS).
    std::function<void()> openReceivableUpdate;
    // Reprint Laboratory Request Forms: frmReprintLabForm with PxName and
    // SetIDNum, modal.
    std::function<void(const QString &patientName, const QString &idNum)> openReprintLabForm;

    // Results button: frmAutoPrint, modal.
    std::function<void()> openVerifiedResults;
    // Discharge button: frmDischargeComm, modal, after right "4".
    std::function<void()> openDischargeList;
    // List Dcr. Notices: frmDischargeNotice, modal; its Valid and IDNum.
    std::function<DischargeNoticeChoice()> openDischargeNoticeList;
    // The chosen notice: frmClearPatient with IDNum, modal.
    std::function<void(const QString &idNum)> openClearPatient;
};

// The one set of hooks of the program.
MenuHooks &menuHooks();

} // namespace shell
