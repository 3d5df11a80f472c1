#include "chart/pages/diet/PageServices.h"

#include "chart/pages/profile/PageSupport.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsPatientSearch.h"

#include <QLineEdit>
#include <QWidget>

namespace pages {

// --- User validation -----------------------------------------------------------

bool ValidateTransaction()
{
    chartpages::showUserValidation();
    return !validation().ValidatedUserCode.trimmed().isEmpty();
}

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
