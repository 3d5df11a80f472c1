/*
 * Passes the chart pages' requests on to shared components and copies out what they leave in their
 * own state: the validated user, the picked diet record, the admission's history. A diet search
 * goes to the replacement function when one is set, otherwise to the session's code search.
 * Missing admissions and header boxes give empty texts or the fallback, while a missing code
 * search throws.
 */
#include "chart/pages/diet/PageServices.h"

#include "chart/ChartComponents.h"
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
    // One function object for the whole process, built on first use; it stays set until
    // setDietSearch gets an empty function, which tests false in SearchDiet.
    static DietSearchFunction fn;
    return fn;
}
} // namespace

void setDietSearch(DietSearchFunction search)
{
    dietSearchOverride() = std::move(search);
}

bool SearchDiet(const QString &searchText, DietPick &picked)
{
    if (dietSearchOverride())
        return dietSearchOverride()(searchText, picked);
    clsCodeSearch *search = session().CodeSearch;
    if (!search)
        throw db::DbError(QStringLiteral("The code search is not available."));
    // On a cancelled search picked is left untouched, so the caller's earlier values survive.
    if (!search->SearchListing(searchText, 6))
        return false;
    picked.Diet = search->DietRecord.Diet;
    picked.ResultCode = search->DietRecord.ResultCode;
    picked.Remarks = search->DietRecord.Remarks;
    return true;
}

// --- Admission history ---------------------------------------------------------

AdmissionHistoryTexts RefreshAdmissionHistory(const QString &idNum)
{
    AdmissionHistoryTexts texts;
    // Loading the admission again is its refresh.
    clsPatientSearch &search = chart::patientSearch();
    // A failed lookup looks the same to the caller as an admission with both texts blank.
    if (!search.ValidateAdmission(idNum.trimmed()))
        return texts;
    texts.AdmittingDiagnosis = search.Admission.History.AdmittingDiagnosis;
    texts.ChiefComplaint = search.Admission.History.ChiefComplaint;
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
