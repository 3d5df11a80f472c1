#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace shell {

// The CF4 (PhilHealth) entry as the main window hands it the chosen patient:
// the members are set, then ShowEntry() opens the entry window. The login
// component's own CF4 object carries no members in this build, so the values
// travel here and the window is our own read-out of them.
struct CF4Entry {
    QString IDNum;
    QString StationID;
    QString Title;
    bool ShowPrint = true;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath;
    QString EmployeeCode;

    // Shows the entry window modal.
    void ShowEntry() const;
};

// The entry for the chosen patient, as the CF4 command sets it. Throws when
// nobody is logged in (no login component).
CF4Entry makeCF4Entry();

// "PhilHealth CF4 Entries " + " - " + name + " ( " + IDNum + " )".
QString CF4Title(const QString &patientName, const QString &idNum);

} // namespace shell

// The CF4 entry window: its caption is the entry's Title.
class frmCF4Entry : public QDialog {
    Q_OBJECT
public:
    explicit frmCF4Entry(const shell::CF4Entry &entry, QWidget *parent = nullptr);

    QLabel *lblIDNum = nullptr;
    QLabel *lblStation = nullptr;
    QLabel *lblHospital = nullptr;
};
