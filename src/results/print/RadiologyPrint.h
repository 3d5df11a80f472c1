#pragma once

// The print of one radiology result on "RadioResult.Rpt": the chart's X-ray,
// ultrasound and CT "View" commands and the verified-results queue share it.
// It reads the radiology department's result of the request, replaces the
// user's print rows of the admission (RADIOLOGY..tbRadioResult) in one
// transaction and hands the report over, as a preview or straight to the
// printer.

#include <QString>
#include <QStringList>

namespace results::print {

// The section by the number the radiology procedures take; not the order of
// the result lists.
enum class RadiologyKind { Xray = 1, CT = 2, Ultrasound = 3 };

struct RadiologyPrint {
    RadiologyKind kind = RadiologyKind::Xray;
    QString transactionNumber;   // the radiology request number
    QString visitNumber;         // the admission whose print rows are replaced

    // What the caller knows of the patient and the result, as it shows them.
    QString patientName;
    QString hospitalNumber;
    QString doctor;              // attending doctor
    QString examName;
    QString civilStatus;
    QString age;
    QString sex;
    QString visitShown;          // the admission number as shown
    QString room;
    QString transactionDate;
    QString readingDoctor;
    QString extraText;

    QString sectionTitle;        // the report's first parameter
    QString caption;             // the preview's caption
    bool directPrint = false;
    // The queue trims the fields of the department's result; the chart
    // passes them as they stand.
    bool trimResultFields = false;
};

// The request's result record read and printed; false (nothing written,
// nothing shown) when the department has no result for it. Failures are
// thrown; the print rows are then as they were before.
bool PrintRadiologyResult(const RadiologyPrint &print);

// The 24 values RADIOLOGY..SPRADIO_ResultPrint receives for a print whose
// result record has these fields (XrayNum, Interpretation, TelNum,
// ControlNum, Radiologist2, Remarks, RadCode, Radiologist3, Radiologist4;
// a missing field as empty text).
QStringList radiologyPrintValues(const RadiologyPrint &print, const QStringList &resultFields);

} // namespace results::print
