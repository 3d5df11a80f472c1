#pragma once

#include "services/StationWindows.h"
#include "platform/ui/UnsavedEntries.h"

#include <QStringList>

namespace db { class Connection; }
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace ui { class FlexGrid; }

// Grants and withdraws the right codes of a nurse user, from the catalogue
// STATION..tbNurseUserSettings. Shown modal. One user at a time: choosing a
// row of the list, or typing a user's whole code and Enter, shows that
// user's name and rights (asking first when ticks were changed; No keeps
// the user shown, her code back in the box). The rights are saved for the
// user shown (whatever the code box holds by then), the message names her,
// and codes the user holds that the active catalogue does not list are kept. Only a
// holder of the supervisor right may choose and save, never for herself.
// The save stores nothing when another workstation changed the user's
// rights since the window read them: it says so and shows them as stored.
class frmUserRights : public StationDialog {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "Add/ Edit User Rights "
    QGroupBox *Frame1 = nullptr;   // "1. Search User"
    QLineEdit *txtEmployeeID = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QToolButton *cmdSearch = nullptr;
    QGroupBox *fmeUsers = nullptr;
    ui::FlexGrid *grdUsers = nullptr;
    QGroupBox *Frame2 = nullptr;   // "2. Select User Rights"
    QCheckBox *chkSelectAll = nullptr;
    QListWidget *lstRights = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // The user whose rights are shown (empty before a choice).
    QString chosenEmployee() const { return m_chosen; }
    // The code of a rights-list item.
    static QString itemCode(const QString &itemText);

public slots:
    void cmdSearch_Click();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // "&Close" and the close box: asks first when rights were changed and not saved.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load() override;
    void LoadRightsCatalogue();
    // False (after the error message) when the rights could not be read.
    bool LoadEmployeeRights();
    // The chosen user's rights as stored, ready to be changed; nothing to
    // save when they could not be read.
    void ShowStoredRights();
    QString rightsText() const;
    // The list's row whose code is `typed` (trimmed, any case); 0 when none.
    int listedRowOf(const QString &typed) const;
    // The list's `row` becomes the user shown, once the ticks of the one
    // shown may go.
    void chooseListedUser(int row);
    // The code and name boxes show the chosen user again, the list hidden.
    void showChosenUser();
    // The code box shows the chosen user's code again (when one is chosen).
    void showChosenCode();
    // Inside the save's transaction: the chosen user's stored rights are
    // still those the window read, else db::ChangedMeanwhile.
    void RequireRightsAsRead(db::Connection &conn) const;
    // True (after the refusal or error message) when the logged-in user may
    // not change `employee`'s rights.
    bool refused(const QString &employee);

    QString m_chosen;
    QString m_chosenName;
    ui::EntrySnapshot m_entries;   // the chosen user's rights as loaded
    QStringList m_keptCodes;   // held codes the active catalogue does not list
    QString m_rightsRead;      // the chosen user's rights text as read ("" for none)
};
