#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QDateTime>
#include <QString>

namespace db { class Connection; }
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Clear Patient": the discharge notice of one admission
// (STATION..spDR_LoadDischargeNoticePatient) and the station's clearance of
// the patient in the logged-in user's name, with remarks
// (STATION..spDR_ClearPatientForDischarge). A patient already cleared opens
// for viewing only. Modal; made afresh for every opening.
class frmClearPatient : public StationDialog {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget *parent = nullptr);

    // The admission whose notice the window shows; set before showing it.
    QString IDNum;

    QLabel *lblBanner = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtNoticeDate = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDischargeNurse = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLineEdit *txtClearedBy = nullptr;
    QLineEdit *txtClearDate = nullptr;
    QPlainTextEdit *txtClearRemarks = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

public slots:
    void cmdSave_Click();
    void cmdIgnore_Click();
    // "Ignore", Escape and the close box ask before typed clearance remarks go.
    void reject() override;

private:
    void Form_Load() override;
    // Inside the save's transaction: the patient is not cleared yet and the
    // notice is the one the window read; otherwise throws db::ChangedMeanwhile.
    void RequireStillForClearing(db::Connection &conn, const QString &idNum) const;

    QDateTime m_noticeDate;        // the notice's date as read
    ui::EntrySnapshot m_entries;   // as loaded
};
