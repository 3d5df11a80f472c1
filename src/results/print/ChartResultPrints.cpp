/*
 * Turns the current row of a result tab, together with the chart header, into a report preview.
 * Radiology fills a RadiologyPrint for PrintRadiologyResult, laboratory results go through the
 * session's shared viewer, and the graph, neurology and pulmonary commands build a report call
 * directly. Grid columns are addressed by number and report values are passed as unnamed lists, so
 * a change in a list's column order or in a report's parameters must be matched here.
 */
#include "results/print/ChartResultPrints.h"

#include "chart/ChartContext.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "results/LaboratoryResultsPage.h"
#include "results/NeurologyResultsPage.h"
#include "results/PulmonaryResultsPage.h"
#include "results/RadiologyResultsPage.h"
#include "results/print/RadiologyPrint.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"
#include "wider/Labresultviewer.h"

#include <QPushButton>

namespace results::print {

// The answer overwrites a session-wide flag, so it holds until the next call. None of the commands
// below asks for it themselves; the caller does so first.
void allowReportPrintByRight()
{
    session().AllowReportPrint = HasUserRight(QStringLiteral("16"));
}

void viewRadiologyResult(RadiologyResultsPage &page)
{
    struct Section {
        RadiologyKind kind;
        const char *title;
        const char *caption;
    };
    // Any tab other than Ultrasound and CT is taken as X-ray. On the CT tab, for instance, the
    // report is headed "C.T. SCAN SECTION" and captioned "CTSCAN Result".
    const Section section = page.tab() == ResultTab::Ultrasound ? Section{RadiologyKind::Ultrasound, "ULTRASOUND SECTION", "ULTRASOUND Result"}
                            : page.tab() == ResultTab::CT        ? Section{RadiologyKind::CT, "C.T. SCAN SECTION", "CTSCAN Result"}
                                                                 : Section{RadiologyKind::Xray, "X-RAY SECTION", "Xray Result"};
    const ui::FlexGrid &list = *page.grid();
    const int row = list.Row();
    const ChartHeader header = page.chart().header();

    RadiologyPrint print;
    print.kind = section.kind;
    print.transactionNumber = list.TextMatrix(row, 1);
    print.visitNumber = header.txtId;
    print.patientName = header.txtPatient;
    print.hospitalNumber = header.txtPno;
    print.doctor = header.txtDoctor2;
    print.examName = list.TextMatrix(row, 2);
    print.civilStatus = header.txtStatus;
    print.age = header.txtAge;
    print.sex = header.txtSex;
    print.visitShown = header.txtId;
    print.room = header.txtRoom;
    print.transactionDate = list.TextMatrix(row, 3);
    // Columns 5, 6 and 7 are joined with fixed separators: "A", "B" and "C" become "A, B C".
    print.readingDoctor = list.TextMatrix(row, 5) + QStringLiteral(", ") + list.TextMatrix(row, 6) + QLatin1Char(' ')
                          + list.TextMatrix(row, 7);
    print.sectionTitle = QString::fromLatin1(section.title);
    print.caption = QString::fromLatin1(section.caption);
    PrintRadiologyResult(print);

    // Comes after the print call, so an exception there leaves the button enabled. Ultrasound
    // keeps its button enabled in every case.
    if (page.tab() != ResultTab::Ultrasound)
        page.cmdResult[2]->setEnabled(false);
}

// The viewer belongs to the session and is only borrowed here. Its print hook is set again on each
// call, and the hook captures nothing, so it can outlive the page that asked for the viewer.
Labresultviewer &labResultViewer()
{
    Labresultviewer *viewer = session().LabResultViewer;
    if (!viewer)
        throw std::runtime_error("The laboratory-result viewer is not available.");
    viewer->printReport = [](const QString &path, const QVariantList &values, const QString &title, bool printDirectly) {
        reportcalls::ReportCall call{path, values, false, title};
        call.printDirectly = printDirectly;
        reportcalls::showReport(call);
    };
    return *viewer;
}

// Index 0 passes the request number from column 1 and turns AutoPrint on; another index leaves the
// request empty and AutoPrint off. The charge slip is passed either way. As the viewer is shared,
// the fields are all filled again before Show_Results, so that no earlier patient's values remain
// in them.
void viewLabResult(LaboratoryResultsPage &page, int index)
{
    Labresultviewer *viewer = &labResultViewer();
    const ChartHeader header = page.chart().header();
    const bool perExam = index == 0;
    viewer->RequestNum = perExam ? page.mshflexLab->TextMatrix(page.mshflexLab->Row(), 1).trimmed() : QString();
    viewer->AutoPrint = perExam;
    viewer->CSNumber = page.SelectedLabChargeSlip;
    viewer->ViewMode = 0;
    viewer->sqlconnection = &sqlconnection();
    viewer->HospitalNumber = header.txtPno.trimmed();
    viewer->IDNumber = header.txtId.trimmed();
    viewer->RoomNumber = header.txtRoom.trimmed();
    viewer->PatientName = header.txtPatient;
    viewer->Age = header.txtAge;
    viewer->Sex = header.txtSex;
    viewer->Status = QString();
    // Without a logged-in user the viewer gets an empty user code instead of a null pointer being
    // followed.
    viewer->UserID = session().CurrentUser ? session().CurrentUser->EmployeeCode : QString();
    viewer->StationID = QStringLiteral("ER");
    viewer->Show_Results();
}

// Column 1 holds the normal values in the table that clsLaboratoryTabularFormat lays out. Its
// title rows fill column 0 alone, so the blank test stops them before the question is asked.
void viewLabGraph(LaboratoryResultsPage &page)
{
    const ui::FlexGrid &table = *page.mshflexLabTabular;
    const int row = table.Row();
    if (table.TextMatrix(row, 1).trimmed().isEmpty())
        return;
    if (!prompts::question(QStringLiteral("View Graph?"), QStringLiteral("Confirmation"), prompts::Icon::None))
        return;
    // The examination code is taken from the last column, whose position moves with the number of
    // days: five date columns make eight columns in all, and the code is in column 7.
    reportcalls::showReport({QStringLiteral("\\Reports\\LaboratoryResult_InTabularFormat_Graph.rpt"),
                             {page.chart().header().txtId.trimmed(), table.TextMatrix(row, table.Cols() - 1).trimmed()},
                             false,
                             QString()});
}

// Column 6 chooses the report and column 7 gives the file number. Any section other than "A" is
// shown as EMG and NCV.
void viewNeurologyResult(NeurologyResultsPage &page)
{
    const ui::FlexGrid &list = *page.grid();
    const int row = list.Row();
    const QString fileNumber = list.TextMatrix(row, 7).trimmed();
    const QString caption = QStringLiteral("Neurology Results Viewing");
    if (list.TextMatrix(row, 6).trimmed() == QLatin1String("A")) {
        reportcalls::showReport({QStringLiteral("\\Reports\\EEGReport.Rpt"), {fileNumber}, false, caption});
        return;
    }
    const QString hospNum = page.chart().header().txtPno.trimmed();
    reportcalls::ReportCall call{QStringLiteral("\\Reports\\EMG-NCVReport.Rpt"), {fileNumber}, false, caption};
    // Each subreport takes its own values, the file number and then the hospital number, while the
    // main report takes the file number alone.
    call.subreports = {{QStringLiteral("NCVDataReport"), {fileNumber, hospNum}},
                       {QStringLiteral("EMGDataReport"), {fileNumber, hospNum}}};
    reportcalls::showReport(call);
}

void viewPulmonaryResult(PulmonaryResultsPage &page)
{
    const ui::FlexGrid &list = *page.grid();
    const int row = list.Row();
    // The form type is compared as it stands: " A" is no blood-gas form.
    if (list.TextMatrix(row, 9) != QLatin1String("A"))
        return;
    // The number in column 1 is passed as it stands; the hospital number and address are trimmed.
    reportcalls::showReport({QStringLiteral("\\Reports\\ABGResult.Rpt"),
                             {list.TextMatrix(row, 1), page.chart().chartPatient().HospNum.trimmed(), settings().HospitalAddress.trimmed()},
                             false,
                             QStringLiteral("ABG RESULT")});
}

} // namespace results::print
