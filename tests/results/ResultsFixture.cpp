/*
 * Stores one patient with one admission and a set of results for radiology, the laboratory and
 * five other departments, then opens the chart on them. SetUp runs the base fixture, registers the
 * result tabs, adds the patient and the admission, and then inserts the results through the three
 * add helpers. These helpers write the same Admission and HospNum into each row, so all the
 * results belong to the one chart that openResults shows. A test that needs other data changes the
 * rows after SetUp and before it opens the chart.
 */
#include "ResultsFixture.h"

#include "chart/ChartExtensions.h"
#include "services/ProgramState.h"

namespace testsupport {

void ResultTabsTest::SetUp()
{
    PatientChartTest::SetUp();
    std::function<void()> release;
    // The tabs have to be registered before a test opens the chart, because resultPage looks a
    // page up there by its slot.
    results::registerResultTabs(chartExtensions(), release);
    addPatient(HospNum, "QUIJANO", "ROSARIO", "LEGASPI", HospNum);
    addAdmission(Admission, HospNum, "DR-01", 30, HospNum);

    addRadiologyResult("RADIOLOGY..tbXRResult", "XR1", Released, "D1", "Clear lung fields.");
    addRadiologyResult("RADIOLOGY..tbXRResult", "XR2", QVariant(), QVariant(), QVariant());
    addRadiologyResult("RADIOLOGY..tbUlResult", "US1", Released, "D2", "Live intrauterine pregnancy.");
    // This reading is RTF, while the other radiology readings are plain text or Null.
    addRadiologyResult("RADIOLOGY..tbCTResult", "CT1", Released, "D1",
                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b IMPRESSION:} Normal plain cranial CT.\\par}");
    // Hemoglobin and Hematocrit share request L1 and examination CBC, so they are two lines of one
    // examination. The culture below them has neither result nor normal value and takes the
    // default Null charge slip.
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", "105", "120 - 160", Released, "L1", "C100");
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hematocrit", "0.32", "0.37 - 0.47", Released, "L1", "C100");
    addLabResult("MICROBIOLOGY", "UCS", "URINE CULTURE", "Culture", QVariant(), QVariant(), Released, "L2");
    addDepartmentResult("HS", "HS1", {{"ExamID", "ECG"}, {"Description", "12-LEAD ECG"}, {"FormType", "E"},
                                      {"AttendingID", "D2"}, {"ReaderID", "D1"}});
    addDepartmentResult("PT", "PT1", {{"ReferenceNum", "R1"}, {"Description", "PT EVALUATION"}, {"Result", "Ambulates"},
                                      {"InitialEvaluation", "Low back pain"}, {"Endorsement", "Home exercises"}});
    addDepartmentResult("NU", "NU1", {{"Description", "THYROID UPTAKE"}, {"ReaderID", "D2"}, {"Interpretation", "Normal uptake."}});
    addDepartmentResult("PF", "PF1", {{"Description", "ARTERIAL BLOOD GAS"}, {"ReaderID", "D1"}, {"FormType", "A"},
                                      {"Interpretation", "Compensated respiratory alkalosis."}});
    addDepartmentResult("NE", "NE1", {{"ExamID", "EEG"}, {"Description", "ELECTROENCEPHALOGRAPHY"}, {"ChargeSlip", "C7"},
                                      {"SectionID", "EEG"}, {"FileNumber", "F-1"}});
}

void ResultTabsTest::TearDown()
{
    PatientChartTest::TearDown();
}

frmFinal &ResultTabsTest::openResults()
{
    patient().Reload.setAll(true);   // as the patient list does
    return openChart(HospNum, Admission, 2);
}

// The table name goes into the SQL text because a bound parameter can only stand for a value. The
// description is built from the request number, so XR1 is stored as "EXAM XR1".
void ResultTabsTest::addRadiologyResult(const QString &table, const QString &requestNum, const QVariant &resultDate,
                                        const QVariant &reader, const QVariant &interpretation)
{
    exec(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, RequestDate, "
                        "ResultDate, RadiologistID, Interpretation) VALUES (?, ?, ?, 'E1', ?, ?, ?, ?, ?, ?)")
             .arg(table),
         {requestNum, Admission, HospNum, QStringLiteral("EXAM ") + requestNum, Requested, Requested, resultDate, reader,
          interpretation});
}

void ResultTabsTest::addLabResult(const QString &section, const QString &examId, const QString &exam,
                                  const QString &line, const QVariant &result, const QVariant &normalValue,
                                  const QDateTime &when, const QString &requestNum, const QVariant &chargeSlip)
{
    exec("INSERT INTO LABORATORY..tbLabResult (IDNum, HospNum, RequestNum, Section, LabExamID, Exam, Parameter, "
         "Result, NormalValue, ResultDate, ChargeSlip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {Admission, HospNum, requestNum, section, examId, exam, line, result, normalValue, when, chargeSlip});
}

// The keys of `values` become column names, so they must not repeat one of the six fixed columns.
// PF1 passes four values, which gives ten columns and ten marks.
void ResultTabsTest::addDepartmentResult(const QString &department, const QString &requestNum, const QVariantMap &values)
{
    QStringList columns = {"DepartmentID", "IDNum", "HospNum", "RequestNum", "RequestDate", "ResultDate"};
    QVariantList params = {department, Admission, HospNum, requestNum, Requested, Released};
    // The map yields its keys in sorted order, not as written. Adding name and value in the same
    // pass keeps them paired.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
    }
    exec(QStringLiteral("INSERT INTO STATION..tbDepartmentResult (%1) VALUES (%2)")
             .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
         params);
}

} // namespace testsupport
