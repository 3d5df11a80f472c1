/*
 * Previews heart station results and, on a double click, passes a stored ECG or pulmonary reading
 * on to a report procedure. For a preview, a one-letter form type selects both the report files
 * (heartStationReports) and the values they take (heartStationValues), and previewForms brings the
 * two together. A list row without a form type is treated as a package, whose examinations are
 * fetched and previewed one by one. The double click shares none of this: it searches by reader
 * code and request number, then hands the details found to a second procedure.
 */
#include "results/print/HeartStationPrint.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "results/HeartResultsPage.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"

#include <QLabel>
#include <QPushButton>

namespace results::print {

namespace {

// The members are filled by position, so this order must match HeartPatient. Labels 10 and 11 of
// the page hold the attending doctor and the cardiologist.
HeartPatient patientOf(const HeartResultsPage &page)
{
    const ChartHeader header = page.chart().header();
    return {settings().HospitalAddress, header.txtPatient, page.chart().chartPatient().PatientAddress, header.txtAge,
            header.txtSex,              header.txtRoom,    page.lblHEart[10]->text(), page.lblHEart[11]->text()};
}

// Opens one preview per report of the form type, each with the same values: type "C" with request
// "123" shows Carotid.rpt and then Carotid2.rpt, both given "123". A form type without reports
// shows nothing.
void previewForms(const QString &formType, const QString &requestNum, const HeartPatient &patient, bool packageExam,
                  bool otherRenalReader)
{
    for (const HeartReport &report : heartStationReports(formType, otherRenalReader))
        reportcalls::showReport({report.path, heartStationValues(formType, requestNum, patient, packageExam), false,
                                 report.caption});
}

} // namespace

QList<HeartReport> heartStationReports(const QString &formType, bool otherRenalReader)
{
    auto one = [](const char *file, const char *caption) {
        return QList<HeartReport>{{QStringLiteral("\\Reports\\") + QLatin1String(file), QString::fromLatin1(caption)}};
    };
    auto two = [&](const char *first, const char *firstCaption, const char *second, const char *secondCaption) {
        return one(first, firstCaption) + one(second, secondCaption);
    };
    // Keeps at(0) from being called on an empty string, and gives longer codes no report. The
    // letters are compared by case, so "a" finds nothing either.
    if (formType.size() != 1)
        return {};
    switch (formType.at(0).unicode()) {
    case 'A':
        return one("Exam_2DEcho_Adult.rpt", "Echocardiographic Report");
    case 'B':
        return one("AbdominalAorta2.rpt", "Abdominal Aorta Examination");
    case 'C':
    case 'F':
        return two("Carotid.rpt", "Carotid Examination", "Carotid2.rpt", "Carotid Examination");
    case 'D':
        return two("ArterialLower.rpt", "Arterial Lower Evaluation", "ArterialLower2.rpt", "Arterial Duplex Scan");
    case 'E':
        return two("ArterialUpper.rpt", "Arterial Evaluation", "ArterialUpper2.rpt", "Arterial Duplex Scan");
    // This is the one form type that otherRenalReader affects.
    case 'G':
        return one(otherRenalReader ? "RenalArtery1.rpt" : "RenalArtery.rpt", "Renal Artery Duplex Scan");
    case 'H':
    case 'M':
        return one("Transcranial.rpt", "Transcranial Ultrasonography");
    case 'I':
        return one("ResultECG.rpt", "ECG Examination");
    case 'J':
        return one("Exam_Hemodynamic.rpt", "Hemodynamic Cardiovascular Laboratory");
    case 'K':
        return one("VenousUpper.rpt", "Venous Upper Examination");
    case 'L':
        return one("VenousLower.rpt", "VenousLower");
    default:
        return {};
    }
}

// Values are matched by position, so the empty ones hold places that must not be dropped. Form "A"
// takes 11 values within a package and 15 otherwise, and both lists end with the request number
// again. Form "J" takes four, and the remaining types just the request number.
QVariantList heartStationValues(const QString &formType, const QString &requestNum, const HeartPatient &p,
                                bool packageExam)
{
    const QString none;
    if (formType == QLatin1String("A")) {
        if (packageExam)
            return {requestNum, p.patientName, p.patientAddress, p.age, p.sex, p.room, p.attendingDoctor, none, none,
                    p.cardiologist, requestNum};
        return {p.hospitalAddress, requestNum, p.patientName, p.patientAddress, p.age, p.sex, p.attendingDoctor, none,
                none, none, none, p.room, none, none, requestNum};
    }
    if (formType == QLatin1String("J"))
        return {requestNum, p.patientName, p.attendingDoctor, p.cardiologist};
    return {requestNum};
}

void viewHeartStationResult(HeartResultsPage &page)
{
    const ui::FlexGrid &list = *page.grid();
    const int row = list.Row();
    const QString formType = list.TextMatrix(row, 5).trimmed();
    const QString requestNum = list.TextMatrix(row, 1).trimmed();
    // The package path gets the header's visit number as well, because the row itself names no
    // form.
    if (formType.isEmpty()) {
        PrintHeartStationResult(page, page.chart().header().txtId, requestNum);
    } else {
        // Both conditions must hold. At site "BLYD", a form "G" row with "D12" in column 8 gets
        // RenalArtery1.rpt, while "D11" gets RenalArtery.rpt; at any other site the result is
        // false whatever the column says.
        const bool otherRenalReader =
            settings().SiteCode == QLatin1String("BLYD") && list.TextMatrix(row, 8) != QLatin1String("D11");
        previewForms(formType, requestNum, patientOf(page), false, otherRenalReader);
    }
    // Reached from both branches, even when the form type has no report to show.
    page.cmdExitResultE[2]->setEnabled(false);
}

void PrintHeartStationResult(HeartResultsPage &page, const QString &idNum, const QString &requestNum)
{
    guarded([&] {
        const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"),
                                                      {idNum.trimmed(), requestNum.trimmed()});
        // Each row brings its own form type and request number, while the patient's details come
        // from the page. A row with a blank form type shows nothing and does not start another
        // package lookup. Renal forms here use RenalArtery.rpt, as the last argument is false.
        for (int i = 0; i < rs.rowCount(); ++i) {
            const QString formType = rs.textAt(i, QStringLiteral("FormType")).trimmed();
            previewForms(formType, rs.textAt(i, QStringLiteral("RequestNum")).trimmed(), patientOf(page), true, false);
        }
    });
}

// Column 8 must read "E" for an ECG or "R" for a pulmonary result once trimmed; other rows are
// left alone before the database is touched.
void mshflexHeart_DblClick(HeartResultsPage &page)
{
    const ui::FlexGrid &list = *page.grid();
    const int row = list.Row();
    const QString reader = list.TextMatrix(row, 8).trimmed();
    const bool ecg = reader == QLatin1String("E");
    if (!ecg && reader != QLatin1String("R"))
        return;
    db::Connection &connection = sqlconnection();
    const db::Recordset rs =
        connection.call(QStringLiteral("sp_hrtsearchresult"), {reader, list.TextMatrix(row, 1).trimmed()});
    // Without a stored result the second procedure is not called, so no record of blank details is
    // passed on.
    if (rs.eof())
        return;
    // A value of the result's details is written with one blank after it.
    auto detail = [&](const char *field) { return rs.text(QLatin1String(field)) + QLatin1Char(' '); };
    const ChartHeader header = page.chart().header();
    const QString attending = page.lblHEart[10]->text();
    const QString cardiologist = page.lblHEart[11]->text();
    // Taken from the list as shown, not from the record found, and passed without the added blank.
    const QString resultDate = list.TextMatrix(row, 4);
    if (ecg) {
        // The 21 values are matched by position. Those read through detail carry the trailing
        // blank, so a rhythm "SINUS" goes as "SINUS "; header, label and date values go unchanged.
        connection.call(QStringLiteral("Nurse_addecg_rep"),
                        {detail("rhythm"), detail("atrial"), detail("ventric"), detail("pwave"), detail("pr_inter"),
                         detail("qrs"), detail("st_seg"), detail("twave"), detail("qt_inter"), detail("interpret"),
                         header.txtPatient, header.txtId, header.txtAge, resultDate, detail("ExamTime"), header.txtRoom,
                         attending, cardiologist, detail("ResidentID"), detail("bp"), detail("WT")});
    } else {
        // The third value names the patient's record: her hospital number.
        connection.call(QStringLiteral("Nurse_addpulmo_rep"),
                        {header.txtPatient, header.txtAge, header.txtPno, header.txtRoom, header.txtSex, attending,
                         detail("Transtime"), detail("Height"), resultDate, detail("Result"), cardiologist, header.txtId});
    }
}

} // namespace results::print
