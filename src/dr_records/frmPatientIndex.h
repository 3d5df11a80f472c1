#pragma once

#include "platform/ui/ActivationReads.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db { class Recordset; }
namespace ui { class FlexGrid; }

// The patient index: finds a mother by hospital number or name, shows her
// master data and the procedures the delivery room posted to her, and opens
// the delivery record (mode 0) or the operating chart (mode 1) of a posting.
//
// The opener sets Mode, writes txtHospNum, calls txtHospNum_Validate and
// shows the window modally.
class frmPatientIndex : public StationDialog {
    Q_OBJECT
public:
    explicit frmPatientIndex(QWidget *parent = nullptr);

    int Mode() const { return m_mode; }
    void setMode(int mode);

    // Looks the text of txtHospNum up and fills the header and the list;
    // `Cancel` becomes true when the box is empty or no patient is found.
    void txtHospNum_Validate(bool &Cancel);

    QLineEdit *txtHospNum = nullptr;
    QLabel *Label3 = nullptr;
    QTabWidget *tabAdmissions = nullptr;
    ui::FlexGrid *grdAdmissionList = nullptr;
    ui::FlexGrid *grdUpdates = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtPatientName = nullptr;
    std::array<QLineEdit *, 3> txtAddress{};
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QLabel *lblFileNumber = nullptr;

    static const QString GuidelineAtDesign;
    static const QString GuidelineWhileTyping;

public slots:
    void Form_Load() override;
    void grdAdmissionList_DblClick();
    void cmdRefresh_Click();
    void cmdClose_Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A posting of the list: its admission or visit, reference number and procedure.
    struct Posting {
        QString idNum;
        QString refNum;
        QString procedureId;
        bool operator==(const Posting &) const = default;
    };

    void applyCaptions();
    // The procedures posted to a mother, as read and as the list shows them.
    db::Recordset readPostedProcedures(const QString &hospNum) const;
    void showPostedProcedures(const db::Recordset &rs);
    // The procedures posted to the mother the header shows (m_lastLookedUp).
    void LoadPostedProcedures();
    // The list read again, the highlight kept on its posting.
    void readListAgain();
    Posting postingAt(int row) const;
    int rowOf(const Posting &posting) const;   // -1 when not listed
    void lookUp();
    // Empties the header and the list and says no patient was found.
    void showNoPatient();
    void Form_Unload();

    int m_mode = 0;
    bool m_unloaded = false;
    QString m_lastLookedUp;
    // The box's lookup turned the list to another mother as a click on the
    // list took the keyboard: that click's double-click opens nothing.
    bool m_clickAimedAtAnother = false;
    bool m_aimingPressSeen = false;
    QWidget *m_listViewport = nullptr;   // kept: asked while the list is being destroyed
    // Its records are made on other workstations too.
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("STATION"), QStringLiteral("BILLING")},
                                    [this] { return m_lastLookedUp; }};
};
