#pragma once

// The heart station's printed forms: one or two layouts per form letter
// ("A" to "M"), previewed with the request number (the echo and hemodynamic
// forms with more values); a result without a form letter is a package,
// whose examinations each print their own form.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace results {
class HeartResultsPage;
}

namespace results::print {

struct HeartReport {
    QString path;      // "\\Reports\\Carotid.rpt"
    QString caption;
};

// The layouts of a form letter, in the order they are shown (none for a
// letter outside "A" to "M"; case counts). `otherRenalReader`: the renal
// artery form of a reader other than the site's own (site "BLYD").
QList<HeartReport> heartStationReports(const QString &formType, bool otherRenalReader = false);

// What the forms print besides the request number.
struct HeartPatient {
    QString hospitalAddress;
    QString patientName;
    QString patientAddress;
    QString age;
    QString sex;
    QString room;
    QString attendingDoctor;   // the detail label of the row clicked last
    QString cardiologist;
};

// A form's values in parameter order: the echo form's 15 of a chosen result
// or 11 of a package's examination, the hemodynamic form's 4, else the
// request number alone.
QVariantList heartStationValues(const QString &formType, const QString &requestNum, const HeartPatient &patient,
                                bool packageExam);

// "View" (cmdExitResultE 2): the current row's form, or its package's
// forms; then "View" is disabled.
void viewHeartStationResult(HeartResultsPage &page);
// Previews the forms of every examination of a package request; a failure
// is reported and ends it.
void PrintHeartStationResult(HeartResultsPage &page, const QString &idNum, const QString &requestNum);
// The double-click: an ECG ("E") or pulmonary ("R") result's report row.
void mshflexHeart_DblClick(HeartResultsPage &page);

} // namespace results::print
