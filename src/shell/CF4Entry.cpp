/*
 * Gathers the chosen patient, the station, the hospital settings and the logged-in employee into
 * one CF4Entry and shows it in a modal read-only window. makeCF4Entry fills the values from the
 * program's shared state; ShowEntry then builds the window from that entry, so later changes to
 * the shared state do not alter what is displayed.
 */
#include "shell/CF4Entry.h"

#include "platform/core/ProgramFolder.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

QString CF4Title(const QString &patientName, const QString &idNum)
{
    // The two literals each bring a space, so "NAME" and "123" give "PhilHealth CF4 Entries  -
    // NAME ( 123 )" with two spaces before the dash as well as after it when the name itself
    // starts with one.
    return QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + patientName + QStringLiteral(" ( ") +
           idNum + QStringLiteral(" )");
}

CF4Entry makeCF4Entry()
{
    // Checked before anything is changed: when this throws, session().CF4Entry keeps its former
    // object.
    clsCurrentUser *user = session().CurrentUser;
    if (!user)
        throw std::runtime_error("The login component is not loaded.");
    // Taken anew from the login component each time.
    session().CF4Entry = user->TESSIXClasses()->clsCF4Entry();

    const PatientContext &p = patient();
    CF4Entry entry;
    entry.IDNum = p.IDNum;
    entry.StationID = session().DepartmentCode;
    entry.Title = CF4Title(p.PatientName, p.IDNum);
    entry.ShowPrint = false;
    entry.HospitalName = settings().HospitalName;
    entry.HospitalAddress = settings().HospitalAddress;
    entry.ReportPath = programFolder() + QStringLiteral("\\Reports");
    entry.EmployeeCode = user->EmployeeCode;
    return entry;
}

void CF4Entry::ShowEntry() const
{
    // The window lives on the stack and exec() blocks until it is closed, so nothing has to delete
    // it. With no active window the parent is null.
    frmCF4Entry window(*this, QApplication::activeWindow());
    window.exec();
}

} // namespace shell

frmCF4Entry::frmCF4Entry(const shell::CF4Entry &entry, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCF4Entry"));
    setWindowTitle(entry.Title);
    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Adds one caption and value row and returns the label for the member that keeps it; the
    // window owns the label.
    auto add = [&](const char *name, const QString &caption, const QString &value) {
        auto *label = new QLabel(value, this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
        return label;
    };
    lblIDNum = add("lblIDNum", QStringLiteral("Admission Number"), entry.IDNum);
    lblStation = add("lblStation", QStringLiteral("Station"), entry.StationID);
    lblHospital = add("lblHospital", QStringLiteral("Hospital"), entry.HospitalName);
    root->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role in Qt, so it arrives as rejected() and not as accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
}
