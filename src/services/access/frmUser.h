#pragma once

#include "services/StationWindows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace ui { class FlexGrid; }

// What frmUser hands back: the employee code and name picked, both empty
// when the picker was closed without a choice.
struct PickedUser {
    QString PickedUserCode;
    QString PickedUserName;
};
PickedUser &pickedUser();

// The nurse-user picker of the user-logs window. Shown modal.
class frmUser : public StationDialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "List Of Users"
    QLineEdit *txtEmployeeID = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    ui::FlexGrid *grdUsers = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void cmdSearch_Click();
    void grdUsers_DblClick();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load() override;
};
