#pragma once

// What the precautions, diet, clinical-summary and missing-information pages
// call of components that live elsewhere: the user-validation dialog, the
// code search's diet list, the precautions lookup, the report engine and the
// chart header's boxes. Each call goes to the shared component when it is
// part of the build and to a small local stand-in while it is not, so the
// pages keep one calling convention either way.

#include <QString>
#include <QVariantList>

#include <functional>

class QLineEdit;
class QWidget;

namespace pages {

// Shows the user-validation dialog modally (`postOrCancel` 1 for a
// cancellation) and answers whether somebody was validated; the verdict is
// in validation() (ValidatedUserCode, ValidatedUserName).
bool ValidateTransaction(int postOrCancel = 0);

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

// The patient's precautions text ("" when none or on failure, after the
// lookup's own warning).
QString PatientPrecautions(const QString &idNum);

// The admitting diagnosis and chief complaints of the admission, read again
// through the patient-search component (which then holds that admission).
struct AdmissionHistoryTexts {
    QString AdmittingDiagnosis;
    QString ChiefComplaint;
};
AdmissionHistoryTexts RefreshAdmissionHistory(const QString &idNum);

// The report engine's PrepareReport and ShowReport.
void PrepareReport(const QString &reportPath, const QVariantList &values);
void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview);

// A text box of the chart header (txtId, txtPno, txtAdiet, ...) by its
// object name; null without a chart or such a box.
QLineEdit *chartBox(QWidget *chart, const char *name);
// Its text, or `fallback` when there is no such box.
QString chartText(QWidget *chart, const char *name, const QString &fallback = QString());
// Writes the box when there is one.
void setChartText(QWidget *chart, const char *name, const QString &text);

} // namespace pages
