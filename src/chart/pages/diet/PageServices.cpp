#include "chart/pages/diet/PageServices.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

#include <QLineEdit>
#include <QWidget>

#if __has_include("services/access/frmTransaction_UserValidation.h")
#include "platform/ui/WindowRegistry.h"
#include <QMdiArea>   // WindowRegistry.h needs the complete type
#include "services/access/frmTransaction_UserValidation.h"
#define PAGES_HAVE_VALIDATION 1
#else
#include "platform/core/modEncryption.h"
#include "services/Globals.h"
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#endif

#include "wider/clsCodeSearch.h"
#include "wider/clsPatientSearch.h"

#if __has_include("services/checks/PatientChecks.h")
#include "services/checks/PatientChecks.h"
#define PAGES_HAVE_PATIENT_CHECKS 1
#endif

#if __has_include("services/Reports.h")
#include "services/Reports.h"
#define PAGES_HAVE_REPORTS 1
#endif

namespace pages {

// --- User validation -----------------------------------------------------------

#ifdef PAGES_HAVE_VALIDATION

bool ValidateTransaction(int postOrCancel)
{
    auto &dialog = ui::window<frmTransaction_UserValidation>();
    dialog.setPostOrCancel(postOrCancel);
    dialog.exec();
    return !validation().ValidatedUserCode.trimmed().isEmpty();
}

#else

namespace {

// The validation dialog's minimal stand-in: user ID and access code, checked
// by the department-access procedure with the enciphered code.
class ValidationDialog : public QDialog {
public:
    ValidationDialog()
    {
        setObjectName(QStringLiteral("frmTransaction_UserValidation"));
        setWindowTitle(QStringLiteral("Access Code Entry"));
        auto *form = new QFormLayout(this);
        txtUserID = new QLineEdit(this);
        txtUserID->setObjectName(QStringLiteral("txtUserID"));
        txtAccessCode = new QLineEdit(this);
        txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
        txtAccessCode->setEchoMode(QLineEdit::Password);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        form->addRow(QStringLiteral("User ID"), txtUserID);
        form->addRow(QStringLiteral("Access Code"), txtAccessCode);
        form->addRow(cmdOK);
        connect(cmdOK, &QPushButton::clicked, this, &ValidationDialog::cmdOK_Click);
        connect(txtAccessCode, &QLineEdit::returnPressed, this, &ValidationDialog::cmdOK_Click);
    }

    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
    QPushButton *cmdOK;

    void cmdOK_Click()
    {
        guarded([&] {
            const QString code = CryptText(QStringLiteral("E"), ValidationCipherKey, txtAccessCode->text().trimmed());
            db::Recordset rs = sqlconnection().call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                                    {txtUserID->text().trimmed(), code.trimmed(), QStringLiteral("82")});
            if (rs.eof()) {
                prompts::information(QStringLiteral("Unauthorized User for this department(")
                                     + session().DepartmentCode.trimmed() + QStringLiteral("-")
                                     + session().DepartmentName.trimmed() + QStringLiteral(")"));
                reject();
                return;
            }
            validation().ValidatedUserCode = txtUserID->text().trimmed();
            validation().ValidatedUserName = rs.text(QStringLiteral("LastName")) + QStringLiteral(", ")
                                             + rs.text(QStringLiteral("FirstName")) + QStringLiteral(" ")
                                             + rs.text(QStringLiteral("MiddleName"));
            accept();
        });
    }
};

} // namespace

bool ValidateTransaction(int)
{
    validation().ValidatedUserCode.clear();
    validation().ValidatedUserName.clear();
    ValidationDialog dialog;
    dialog.exec();
    return !validation().ValidatedUserCode.trimmed().isEmpty();
}

#endif

// --- Diet search ---------------------------------------------------------------

namespace {
DietSearchFunction &dietSearchOverride()
{
    static DietSearchFunction fn;
    return fn;
}
} // namespace

void setDietSearch(DietSearchFunction search)
{
    dietSearchOverride() = std::move(search);
}

namespace {

// The code search's diet list, once the component offers it.
template <class Search>
bool searchDietWith(Search *search, const QString &searchText, DietPick &picked)
{
    if constexpr (requires(Search &s) {
                      s.SearchListing(searchText, 6);
                      s.DietRecord.Diet;
                  }) {
        if (search) {
            if (!search->SearchListing(searchText, 6))
                return false;
            picked.Diet = search->DietRecord.Diet;
            picked.ResultCode = search->DietRecord.ResultCode;
            picked.Remarks = search->DietRecord.Remarks;
            return true;
        }
    }
    throw db::DbError(QStringLiteral("The diet list of the code search is not available."));
}

} // namespace

bool SearchDiet(const QString &searchText, DietPick &picked)
{
    if (dietSearchOverride())
        return dietSearchOverride()(searchText, picked);
    return searchDietWith(session().CodeSearch, searchText, picked);
}

// --- Precautions lookup --------------------------------------------------------

QString PatientPrecautions(const QString &idNum)
{
#ifdef PAGES_HAVE_PATIENT_CHECKS
    return ::GetPatientPrecautions(idNum);
#else
    try {
        const QString table = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("PATIENT_DATA..tbOutpatientHistory")
                                                              : QStringLiteral("PATIENT_DATA..tbpatientHistory");
        db::Recordset rs = sqlconnection().query(
            QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(table), {idNum.trimmed()});
        return rs.eof() ? QString() : rs.text(0);
    } catch (const std::exception &e) {
        prompts::show(QString::fromUtf8(e.what()) + QStringLiteral("\n\nPlease notify the EDP department."),
                      prompts::Buttons::Ok, prompts::Icon::Critical, QStringLiteral("Warning"));
        return QString();
    }
#endif
}

// --- Admission history ---------------------------------------------------------

namespace {

// Through the patient-search component once it holds admissions: false
// while it does not (the history is then read directly).
template <class Search>
bool admissionHistoryWith(Search *search, const QString &idNum, AdmissionHistoryTexts &texts)
{
    if constexpr (requires(Search &s) {
                      s.ValidateAdmission(idNum);
                      s.Admission.Refresh();
                      s.Admission.History.AdmittingDiagnosis;
                  }) {
        if (!search)
            return false;
        if (search->Admission.IDNumber.trimmed() == idNum.trimmed())
            search->Admission.Refresh();
        else if (!search->ValidateAdmission(idNum.trimmed()))
            return true;
        texts.AdmittingDiagnosis = search->Admission.History.AdmittingDiagnosis;
        texts.ChiefComplaint = search->Admission.History.ChiefComplaint;
        return true;
    } else {
        Q_UNUSED(search);
        Q_UNUSED(texts);
        return false;
    }
}

} // namespace

AdmissionHistoryTexts RefreshAdmissionHistory(const QString &idNum)
{
    AdmissionHistoryTexts texts;
    if (admissionHistoryWith(session().PatientSearch, idNum, texts))
        return texts;
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT ADMDiagnosis, ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (!rs.eof()) {
        texts.AdmittingDiagnosis = rs.text(QStringLiteral("ADMDiagnosis"));
        texts.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    }
    return texts;
}

// --- Reports -------------------------------------------------------------------

void PrepareReport(const QString &reportPath, const QVariantList &values)
{
#ifdef PAGES_HAVE_REPORTS
    ::PrepareReport(reportPath, values);
#else
    Q_UNUSED(values);
    throw db::DbError(QStringLiteral("The report engine is not available to open ") + reportPath);
#endif
}

void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview)
{
#ifdef PAGES_HAVE_REPORTS
    ::ShowReport(showGroupTree, title, printDirectly, modalPreview);
#else
    Q_UNUSED(showGroupTree);
    Q_UNUSED(title);
    Q_UNUSED(printDirectly);
    Q_UNUSED(modalPreview);
#endif
}

// --- Chart header --------------------------------------------------------------

QLineEdit *chartBox(QWidget *chart, const char *name)
{
    return chart ? chart->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
}

QString chartText(QWidget *chart, const char *name, const QString &fallback)
{
    QLineEdit *box = chartBox(chart, name);
    return box ? box->text() : fallback;
}

void setChartText(QWidget *chart, const char *name, const QString &text)
{
    if (QLineEdit *box = chartBox(chart, name))
        box->setText(text);
}

} // namespace pages
