#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QString>

#include <array>

class ChartContext;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
namespace db { class Connection; }

namespace discharge {
// The room rate of the last room the new-room check accepted; sent with the
// transfer. Lives for the whole run.
double &NewRoomRate();
} // namespace discharge

// "Discharges /Room Transfer": moves the chart's patient to another room.
// The new room is checked by the patient-search component (ValidateRoom)
// when the box is left or Enter is pressed. The save checks the account,
// the room, the pending requests, asks, validates the user, then either
// transfers the patient at once (PATIENT_DATA..sp_Adm_RoomTransfer and the
// release of a kept room, in one transaction) or, with the
// DisableRoomTransferNotice flag, sends a transfer request
// (STATION..NurseReq_RmTransfer); either only while she is still admitted
// and still in the old room shown. Modal; made afresh for every opening.
class frmDischargeMenu : public StationDialog {
    Q_OBJECT
public:
    explicit frmDischargeMenu(QWidget *parent = nullptr);

    void setChart(ChartContext *chart) { m_chart = chart; }
    // True once the patient was transferred or the request was sent.
    bool transferSent() const { return m_sent; }

    QTabWidget *SSTab1 = nullptr;
    QLineEdit *txtOldRoom = nullptr;
    QLineEdit *txtOldStation = nullptr;
    QLineEdit *txtNewRoom = nullptr;
    QLineEdit *txtNewStation = nullptr;
    QTimeEdit *dtpTimeTransfer = nullptr;
    std::array<QPushButton *, 2> cmdTransfer{};   // 0 "Save New Room", 1 "Cancel"

public slots:
    // The new-room check; false keeps the focus in the box.
    bool txtNewRoom_Validate();
    void cmdTransfer_Click(int index);
    // Cancel, Escape and the close box ask before a typed room or time is dropped.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load() override;
    void Save();
    void Transfer(const QString &room, const QDateTime &transferTime);
    void RequestTransfer(const QString &room, const QDateTime &transferTime);
    // Inside the save's transaction: she is still admitted, in the old room,
    // with her account open, else db::ChangedMeanwhile.
    void RequireStillAsChecked(db::Connection &conn);
    // True when the save stored everything; after ChangedMeanwhile the old
    // room and station show where she is now.
    bool Sent(SaveOutcome outcome);
    void ShowOldRoomAsStored();
    QString idNum() const;
    QString patientName() const;

    ChartContext *m_chart = nullptr;
    QString m_acceptedRoom;   // the room the last check accepted, as it put it in the box
    QString m_acceptedClass;  // and its room class
    bool m_sent = false;
    ui::EntrySnapshot m_entries;   // as opened
};
