/*
 * Signs a second person in and ends accepted only after two checks in turn: the department check
 * on the typed ID and password, then the supervisory right of that same ID. The result travels
 * through the shared validation() state, not through the dialog itself. That state is emptied when
 * the form loads and again on each rejection, so a supervisor code found there after closing
 * stands for a completed consent.
 */
#include "frmSupervisorAccessCode.h"

#include "DepartmentAccess.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString SupervisoryRight = QStringLiteral("29");
} // namespace

frmSupervisorAccessCode::frmSupervisorAccessCode(QWidget *parent)
    : StationDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setWindowTitle(QStringLiteral("Supervisor Access Code"));   // for the task bar: the dialog has no title bar
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Please sign in to validate user........"), this);
    auto *userLabel = new QLabel(QStringLiteral("User ID/Code"), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    auto *codeLabel = new QLabel(QStringLiteral("User Password"), this);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);

    auto *buttons = ui::buttonArray(this, cmdOption, {"OK", "Exit"}, QStringLiteral("cmdOption"),
                                   [this](int i) { cmdOption_Click(i); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(userLabel);
    layout->addWidget(txtUserID);
    layout->addWidget(codeLabel);
    layout->addWidget(txtAccessCode);
    layout->addLayout(buttons);
    setFixedWidth(300);

    ui::install<ui::DropApostrophe>(this);
    ui::install<ui::EnterAsTab>(txtUserID);
    // Enter in the password box runs the same check as "OK"; in the ID box it only moves on,
    // through the filter above.
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmSupervisorAccessCode::ConsentCheck);
}

void frmSupervisorAccessCode::Form_Load()
{
    // ValidationRemarks is the same field the user validation dialog writes its typed reason into,
    // so a caller that needs that reason has to read it before this dialog loads.
    validation().SupervisorCode.clear();
    validation().ValidationRemarks.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
}

void frmSupervisorAccessCode::cmdOption_Click(int index)
{
    if (index == 1)
        reject();
    else
        ConsentCheck();
}

bool frmSupervisorAccessCode::ValidateSupervisor()
{
    return CheckUserDepartmentAccess(txtUserID->text(), txtAccessCode->text());
}

void frmSupervisorAccessCode::ConsentCheck()
{
    const QString supervisor = txtUserID->text().trimmed();
    try {
        if (!ValidateSupervisor()) {
            prompts::information(UnauthorizedUserMessage());
            reject();
            return;
        }
        // The right is looked up only after the password has passed, so a failed sign-in says
        // nothing about whether the ID has supervisory rights.
        if (!HasUserRight(SupervisoryRight, supervisor)) {
            prompts::information(QStringLiteral("Sorry, you don't have supervisory rights."));
            reject();
            return;
        }
    } catch (const std::exception &e) {
        // The check could not run: no consent.
        ShowUnexpectedError(e);
        reject();
        return;
    }
    // Reached only when both checks passed; the code handed back is the same trimmed ID whose
    // right was looked up.
    validation().SupervisorCode = supervisor;
    validation().ValidationRemarks = QStringLiteral("Allowed ");
    accept();
}

// "Exit", Escape and a failed check all end here, so clearing in this one place covers each way
// out without a consent.
void frmSupervisorAccessCode::reject()
{
    validation().SupervisorCode.clear();
    validation().ValidationRemarks.clear();
    QDialog::reject();
}
