/*
 * Lets the chart's pages run outside the chart, and holds their shared steps for user validation,
 * report printing and request lookup. CurrentPatientHost builds a header from patient() and fills
 * its gaps from the registry tables. Validation and printing each look at a replaceable function
 * first: when it is empty the real dialog or report engine runs, otherwise the function is called
 * instead. The validated user's code is passed on through validation().
 */
#include "chart/pages/profile/PageSupport.h"

#include "chart/ChartComponents.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "wider/CurrentUser.h"
#include "wider/clsRequest.h"

#include <QWidget>

namespace chartpages {

namespace {

// Kept inside a function so that it is built on first use, whatever order the program's other
// statics are built in. The returned reference lets the setter replace the function in place.
std::function<void()> &scriptedValidation()
{
    static std::function<void()> fn;
    return fn;
}

ReportSink &reportSink()
{
    static ReportSink sink;
    return sink;
}

} // namespace

// --- Host of a page on its own ----------------------------------------------

bool CurrentPatientHost::inPatientChart() const
{
    // Every type other than "O" counts as in-patient, an empty one included.
    return patient().PatientType != QLatin1String("O");
}

void CurrentPatientHost::exitChart()
{
    if (!prompts::question(QStringLiteral("Do you want to close the current window?"), QStringLiteral("Confirmation")))
        return;
    // With no page set, answering Yes closes nothing.
    if (m_page)
        m_page->window()->close();
}

// The header is rebuilt from nothing, so no text of the former patient survives. What patient()
// holds goes first and the registry row only fills the blanks, except for the sex, which comes
// from the registry alone.
void CurrentPatientHost::reloadPatient()
{
    const PatientContext &p = patient();
    m_header = HeaderTexts{};
    m_header.txtId = p.IDNum;
    m_header.txtPno = p.HospNum;
    m_header.txtPatient = p.PatientName;
    m_header.txtRoom = p.RoomID;
    m_header.txtAge = p.Age;
    m_header.txtDateAdmitted = formats::formatDateTime(formats::parseDateTime(p.AdmissionDate));
    if (p.IDNum.isEmpty())
        return;
    try {
        const bool visit = IsOutPatientVisit(p.IDNum.trimmed());
        const QString sql = visit
            ? QStringLiteral("SELECT v.HospNum, v.AdmDate, 'OPD' AS RoomID, v.Age, m.Sex, "
                             "CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName "
                             "FROM PATIENT_DATA..tbOutPatient v LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum "
                             "WHERE v.IDNum = ?")
            : QStringLiteral("SELECT a.HospNum, a.AdmDate, a.RoomID, a.Age, m.Sex, "
                             "CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName "
                             "FROM PATIENT_DATA..tbPatient a LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                             "WHERE a.IDNum = ?");
        const db::Recordset rs = sqlconnection().query(sql, {p.IDNum.trimmed()});
        if (rs.isEmpty())
            return;
        // A room "301" from the patient list stays even if the registry row has another one; only
        // an empty box takes the registry's value.
        auto fill = [](QString &box, const QString &value) {
            if (box.isEmpty())
                box = value;
        };
        fill(m_header.txtPno, rs.text("HospNum"));
        fill(m_header.txtPatient, rs.text("PatientName").trimmed());
        fill(m_header.txtRoom, rs.text("RoomID"));
        fill(m_header.txtAge, rs.text("Age"));
        m_header.txtSex = rs.text("Sex");
        if (m_header.txtDateAdmitted.isEmpty())
            m_header.txtDateAdmitted = formats::formatDateTime(rs.dateTime("AdmDate"));
    } catch (const std::exception &) {
        // Without the registry row the header shows what the patient list gave.
    }
}

bool startsWithBlank(const QString &patientName)
{
    // The empty check has to come first, because at(0) is not allowed on an empty string.
    return !patientName.isEmpty() && patientName.at(0) == QLatin1Char(' ');
}

QString errorText(const std::exception &error)
{
    // Handlers catch std::exception, so the database error has to be recognised at run time to get
    // its own message; for other exceptions what() is read as UTF-8.
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

// --- User validation --------------------------------------------------------

void setUserValidationForTests(std::function<void()> validation)
{
    scriptedValidation() = std::move(validation);
}

void showUserValidation()
{
    // validateUntilDone judges by the code alone, so a code left over from an earlier validation
    // would pass as a new one if the dialog were cancelled.
    validation().ValidatedUserCode.clear();
    validation().ValidatedUserName.clear();
    if (scriptedValidation()) {
        scriptedValidation()();
        return;
    }
    ValidateTransactionUser();
}

// Ends in one of two ways: a code is present after the dialog, or the user answers No. No limit is
// set on the number of tries.
bool validateUntilDone(const QString &question)
{
    for (;;) {
        showUserValidation();
        if (!validation().ValidatedUserCode.isEmpty())
            return true;
        if (!prompts::question(QStringLiteral("Unable to continue this transaction! ") + QLatin1Char('\n') + question,
                               QStringLiteral("Confirmation"), prompts::Icon::Information))
            return false;
    }
}

// --- Reports ----------------------------------------------------------------

void setReportSinkForTests(ReportSink sink)
{
    reportSink() = std::move(sink);
}

void printReport(const QString &reportFile, const QVariantList &values, const QString &caption)
{
    // A sink that is set takes the whole call, with the bare file name and no program folder in
    // front, and the report engine is not touched.
    if (reportSink()) {
        reportSink()(reportFile, values, caption);
        return;
    }
    PrepareReport(programFile(QStringLiteral("Reports/") + reportFile), values);
    ShowReport(false, caption, false, false);
}

// --- Ward-activity requests -------------------------------------------------

db::Recordset getNurseRequests(const QString &idNum, const QString &listType)
{
    return chart::nurseRequests().GetRequests(sqlconnection().connectionString(), idNum, listType);
}

} // namespace chartpages
