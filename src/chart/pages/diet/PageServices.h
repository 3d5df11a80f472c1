#pragma once

// What the precautions, diet, clinical-summary and missing-information pages
// call of components that live elsewhere: the user validation, the code
// search's diet list, the patient-search component's admission history and
// the chart header's boxes. (Report printing and the validation dialog are
// reached through chartpages, chart/pages/profile/PageSupport.h.)

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace pages {

// Shows the user-validation dialog modally and answers whether somebody was
// validated; the verdict is in validation() (ValidatedUserCode, ValidatedUserName).
bool ValidateTransaction();

// The diet the code search (kind 6) left after a pick.
struct DietPick {
    QString Diet;
    QString ResultCode;
    QString Remarks;
};

// The code search's interactive diet list, starting from `searchText`; true
// when the user picked a diet, which is then in `picked`.
bool SearchDiet(const QString &searchText, DietPick &picked);

// Replaces the diet search (tests drive the pages without the search's own
// window); an empty function puts the code search back.
using DietSearchFunction = std::function<bool(const QString &searchText, DietPick &picked)>;
void setDietSearch(DietSearchFunction search);

// The admitting diagnosis and chief complaints of the admission, read again
// through the patient-search component (which then holds that admission).
struct AdmissionHistoryTexts {
    QString AdmittingDiagnosis;
    QString ChiefComplaint;
};
AdmissionHistoryTexts RefreshAdmissionHistory(const QString &idNum);

// A text box of the chart header (txtId, txtPno, txtAdiet, ...) by its
// object name; null without a chart or such a box.
QLineEdit *chartBox(QWidget *chart, const char *name);
// Its text, or `fallback` when there is no such box.
QString chartText(QWidget *chart, const char *name, const QString &fallback = QString());
// Writes the box when there is one.
void setChartText(QWidget *chart, const char *name, const QString &text);

} // namespace pages
