#pragma once

#include "platform/ui/ActivationReads.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"

#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Discharge Notice": every discharge notice of a patient not yet
// discharged (STATION..spDR_LoadDischargeNotice), marked "Cleared" or "Not
// Cleared" by the station. "&Select" hands the chosen notice's admission to
// the caller through IDNum and Valid, read after the window has closed.
// Another workstation clears patients too: the list is read again when the
// nurse comes back to the window. Modal; made afresh for every opening.
class frmDischargeNotice : public StationDialog {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);

    // The chosen notice's admission ("" when none), and whether one was
    // chosen with "&Select". Reset at each load.
    QString IDNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    QTreeWidget *lvwRequest = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *imgOpen = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load() override;
    // Fills the list; the notice chosen stays chosen.
    void LoadNotices();

    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("STATION"), QStringLiteral("PATIENT_DATA")},
                                    [] { return QString(); }};
    QString m_idNum;
    bool m_valid = false;
};

namespace discharge {

struct ChosenNotice {
    bool Valid = false;
    QString IDNum;
};

// "&List Dcr. Notices": the notice list; what was chosen.
ChosenNotice OpenDischargeNoticeList();
// The clearance of the chosen notice's patient.
void OpenClearPatient(const QString &idNum);

// A notice's date as the two windows show it: the date, and the time when
// it has one; empty for none.
QString noticeDateText(const QDateTime &value);

} // namespace discharge
