#pragma once

// What the chart's profile, notes and vital-signs pages need around them:
// the chart header they read, the chart commands they call, the user
// validation and report printing. The pages run inside the chart or on their
// own (with the current patient), so they reach all of this through a
// PageHost instead of the chart window itself.

#include <QString>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace db { class Recordset; }

namespace chartpages {

// The chart header boxes as shown.
struct HeaderTexts {
    QString txtId;            // admission or visit number (a visit ends in "B")
    QString txtPno;           // hospital number
    QString txtPatient;       // patient name
    QString txtDateAdmitted;  // "MM/dd/yyyy hh:mm:ss AP"
    QString txtRoom;
    QString txtSex;
    QString txtAge;
};

class PageHost {
public:
    virtual ~PageHost() = default;
    virtual HeaderTexts header() const = 0;
    // Whether the chart was opened from the in-patient list.
    virtual bool inPatientChart() const = 0;
    // "&Back to Patient List".
    virtual void exitChart() = 0;
    // Loads the chart's patient again (the header, after a profile save).
    virtual void reloadPatient() = 0;
};

// The host of a page shown on its own: the header comes from the current
// patient (patient()) and the registry; Exit asks to close the page's window.
class CurrentPatientHost : public PageHost {
public:
    explicit CurrentPatientHost(QWidget *page = nullptr) : m_page(page) { reloadPatient(); }
    void setPage(QWidget *page) { m_page = page; }

    HeaderTexts header() const override { return m_header; }
    bool inPatientChart() const override;
    void exitChart() override;
    void reloadPatient() override;

private:
    QWidget *m_page = nullptr;
    HeaderTexts m_header;
};

// True when the first character of the patient name is a blank; the Exit
// buttons of the pages do nothing then (an empty name is not a blank).
bool startsWithBlank(const QString &patientName);

// The description of a failure, as the messages show it.
QString errorText(const std::exception &error);

// --- User validation ------------------------------------------------------

// Shows the user-validation dialog modally; validation().ValidatedUserCode
// holds the result (empty: nobody validated). The code is emptied first, as
// the dialog does when it loads.
void showUserValidation();

// The validation loop of a save: the dialog, and while nobody is validated
// the question "Unable to continue this transaction! " + line break +
// `question` (Yes shows the dialog again). False when the user answers No.
bool validateUntilDone(const QString &question);

// Tests put a scripted validation in place of the dialog (it sets
// validation().ValidatedUserCode or leaves it empty); an empty function
// restores the dialog.
void setUserValidationForTests(std::function<void()> validation);

// --- Reports --------------------------------------------------------------

// PrepareReport with the program folder's "Reports/<reportFile>" and the
// values, then ShowReport in a modeless preview with `caption`, no group tree
// and no direct printing. Failures are thrown to the calling handler.
void printReport(const QString &reportFile, const QVariantList &values, const QString &caption);

// Tests receive the report calls here instead of the report engine.
using ReportSink = std::function<void(const QString &reportFile, const QVariantList &values, const QString &caption)>;
void setReportSinkForTests(ReportSink sink);

// --- Ward-activity requests -----------------------------------------------

// GetRequests of the ward-activity component NurseRequests with the shared
// connection's connection string, the visit number and the list type.
db::Recordset getNurseRequests(const QString &idNum, const QString &listType);

} // namespace chartpages
