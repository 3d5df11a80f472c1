/*
 * Lets the user search for a nurse user and pick one from the grid by double-click. The search
 * fills the grid through SearchNurseUsers, and the double-click copies code and name of the
 * current row into the shared pickedUser() record before accepting. Form_Load empties that record
 * first, so after a close without a choice the caller finds both fields empty and not the pick of
 * an earlier showing.
 */
#include "frmUser.h"

#include "NurseUsers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "services/Globals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// One record for the whole program, created at the first call and living on after the dialog
// closes. The caller has to copy what it needs before the picker is shown again, because loading
// the form resets it.
PickedUser &pickedUser()
{
    static PickedUser picked;
    return picked;
}

frmUser::frmUser(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("Users"));

    Label1 = new QLabel(QStringLiteral("List Of Users"), this);
    ui::styleHeading(Label1);
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter in the code box starts the search; an auto-default "Close" would take the same key and
    // shut the picker.
    cmdClose->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(txtEmployeeID);
    search->addWidget(cmdSearch);
    search->addWidget(txtEmployee, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(search);
    layout->addWidget(fmeUsers, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(600, 420);

    ui::install<ui::DropApostrophe>(this);
    txtEmployeeID->installEventFilter(this);
    connect(cmdSearch, &QToolButton::clicked, this, &frmUser::cmdSearch_Click);
    connect(txtEmployeeID, &QLineEdit::returnPressed, this, &frmUser::cmdSearch_Click);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUser::grdUsers_DblClick);
    connect(cmdClose, &QPushButton::clicked, this, &frmUser::cmdClose_Click);
}

void frmUser::Form_Load()
{
    txtEmployee->clear();
    txtEmployeeID->clear();
    pickedUser() = PickedUser{};
    FormatUserGrid(grdUsers);
    // A search without result left them disabled at the last showing.
    grdUsers->setEnabled(true);
    fmeUsers->setEnabled(true);
    txtEmployeeID->setFocus();
}

// The Down key leads from the code box into the result grid, as in a drop-down list. It is
// swallowed even when no user is listed, in which case the focus stays where it is.
bool frmUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEmployeeID && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        if (HasListedUser(grdUsers))
            grdUsers->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmUser::cmdSearch_Click()
{
    guarded([&] {
        // With no match the grid is disabled but stays visible, and the focus remains in the code
        // box for another try. With a match the focus moves to the grid so that the arrow keys
        // work at once.
        if (SearchNurseUsers(grdUsers, txtEmployeeID->text()) == 0) {
            grdUsers->setEnabled(false);
            grdUsers->show();
        } else {
            grdUsers->setEnabled(true);
            fmeUsers->setEnabled(true);
            fmeUsers->show();
            grdUsers->setFocus();
        }
    });
}

void frmUser::grdUsers_DblClick()
{
    const int row = grdUsers->Row();
    // Refuses a double-click on a grid disabled by an empty search, on a row that holds no data
    // and on a row without a code. Column 1 holds the code, column 2 the name.
    if (!grdUsers->isEnabled() || !grdUsers->isDataRow(row) || grdUsers->TextMatrix(row, 1).isEmpty())
        return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    pickedUser().PickedUserCode = grdUsers->TextMatrix(row, 1);
    pickedUser().PickedUserName = grdUsers->TextMatrix(row, 2);
    // The record is filled before accept(), so it is complete by the time the caller's exec()
    // returns.
    accept();
}

void frmUser::cmdClose_Click()
{
    reject();
}
