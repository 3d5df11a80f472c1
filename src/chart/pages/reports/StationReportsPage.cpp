/*
 * Fills a grid with the active reports of STATION..tbNurse_ReportList and opens the one that is
 * double-clicked. The link between the two halves is the report type, kept as text in a hidden
 * grid column: Form_Initialize writes it there, mshflexReports_DblClick reads it back and
 * openReport picks the report file and its parameters from it. Some types first check a user
 * right, ask for a period or run a stored procedure, and a refusal or a cancelled dialog ends the
 * request with no report shown. Department, server date and period come from shared session state,
 * so they are read at the moment of the double-click.
 */
#include "chart/pages/reports/StationReportsPage.h"

#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/reportcalls/ReportCall.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using reportcalls::ReportCall;

// Formats the date held in the session, not the workstation's clock. For 5 March 2024,
// "yyyy/MM/dd" gives "2024/03/05" and "MM/dd/yyyy" gives "03/05/2024"; callers choose the form per
// procedure or report.
QString serverDay(const char *format)
{
    return session().ServerDate.date().toString(QLatin1String(format));
}

// "mm/dd/yyyy" of a period the date dialog left.
QString monthFirst(const QString &dialogDate)
{
    // Text that does not parse is handed on unchanged instead of becoming an empty date:
    // "13/02/2024" has no month 13, so it comes back as it is.
    const QDate d = QDate::fromString(dialogDate, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? formats::formatDate(d) : dialogDate;
}

// What sets one income report apart from the other; openReport runs the same steps for both. The
// texts are read as Latin-1, so keep them to that character set.
struct Income {
    const char *right;
    const char *refusal;
    const char *path;
    const char *title;
};

// Null means the type is not an income report, and openReport then goes on to its own chain. The
// entries are static, so the returned pointer stays valid after the call.
const Income *income(const QString &type)
{
    static const Income detailed{"18", "Sorry you don't have access right to view Detailed Income Report!",
                                 "\\Reports\\Nurse_Station_Income_Detailed.RPT", "Income Report (Detailed)"};
    static const Income summary{"21", "Sorry you don't have access right to view Summary Income Report!",
                                "\\Reports\\Nurse_Station_Income_Summary.RPT", "Income Report (Summary)"};
    if (type == QLatin1String("8"))
        return &detailed;
    if (type == QLatin1String("9"))
        return &summary;
    return nullptr;
}

} // namespace

StationReportsPage::StationReportsPage(ChartContext &chart) : ChartPage(chart, ChartSlot::StationReports)
{
    setObjectName(QStringLiteral("StationReportsPage"));
    imgListReports = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    mshflexReports = new ui::FlexGrid(this);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    // Without this a double-click, which opens a report here, would also start editing the cell.
    mshflexReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(mshflexReports, &ui::FlexGrid::DblClick, this, [this] { mshflexReports_DblClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mshflexReports);
}

void StationReportsPage::Form_Initialize()
{
    ui::FlexGrid *grid = mshflexReports;
    // Emptied first, so that running this again does not leave rows of an earlier list behind.
    grid->clearRows();
    grid->setCols(4);
    grid->setRows(2);
    grid->setColWidthTwips(0, 0);
    grid->setColWidthTwips(1, 0);
    grid->setColWidthTwips(2, 350);
    grid->setColWidthTwips(3, 4800);
    grid->setColHidden(0, true);
    // Hidden but needed: the double-click reads the report type from column 1, so moving it means
    // changing the binding and mshflexReports_DblClick too.
    grid->setColHidden(1, true);
    grid->setHeaders({QString(), QStringLiteral("ReportType"), QString(), QStringLiteral("Report Name")});
    // A list that cannot be read stays empty (and disabled); the chart still opens.
    guarded([&] {
        db::Recordset rs = sqlconnection().query(QStringLiteral(
            "Select ReportType,'',ReportName [Report Name] From STATION..tbNurse_ReportList "
            "Where RecordStatus=1 Order By ReportName"));
        // Each pair is grid column, then query field: field 0 (ReportType) goes to column 1 and
        // field 2 (the name) to column 3. Field 1 is an empty text and is not bound; column 2
        // takes the icon instead.
        const int reports = ui::bindRecordset(
            *grid, rs, {.columns = {{1, 0}, {3, 2}}, .minRows = 2, .eachRecord = [&](int, int row) {
                            if (QTableWidgetItem *cell = grid->item(grid->tableRow(row), 2))
                                cell->setIcon(imgListReports);
                        }});
        // With no active report the grid still has its minimum rows, and disabling it keeps a
        // blank row from being double-clicked.
        grid->setEnabled(reports > 0);
    });
    // Twips to pixels at 15 twips each; the integer division gives 18.
    grid->setRowHeightPixels(280 / 15);
}

void StationReportsPage::mshflexReports_DblClick()
{
    guarded([&] {
        session().DepartmentCode = QStringLiteral("DR");
        // Trimmed because openReport compares the type as exact text: "8 " would match no report.
        const QString type = mshflexReports->TextMatrix(mshflexReports->Row(), 1).trimmed();
        openReport(type);
    });
}

// Income types are handled first and return early; the other branches only fill the call, which is
// shown once at the end. Parameters are passed by position, so their order has to agree with the
// report file.
void StationReportsPage::openReport(const QString &type)
{
    const SessionContext &s = session();
    const HospitalSettingsValues &h = settings();
    const QString txtId = chart().header().txtId;

    if (const Income *r = income(type)) {
        // The right is checked before the period is asked for, so a refused user never sees the
        // date dialog.
        if (!HasUserRight(QLatin1String(r->right))) {
            prompts::information(QLatin1String(r->refusal));
            return;
        }
        if (!reportcalls::askReportPeriod(QStringLiteral("Enter Report Date for Income Report")))
            return;
        const ReportDates &d = reportDates();
        reportcalls::showReport({QLatin1String(r->path), {d.ReportDateFrom, d.ReportDateTo, s.DepartmentCode, h.IsShowAmount},
                                 false, QLatin1String(r->title)});
        return;
    }

    ReportCall call;
    if (type == QLatin1String("0")) {
        call = {QStringLiteral("\\Reports\\Diet_List.Rpt"),
                {chart().chartPatient().HospNum.trimmed(), h.HospitalAddress.trimmed(), s.DepartmentCode,
                 s.DepartmentName.trimmed() + QStringLiteral(" - Diet List")},
                false, QStringLiteral("Diet List")};
    } else if (type == QLatin1String("1")) {
        // Runs before the report is shown; if it throws, the guard in mshflexReports_DblClick ends
        // the request and no report opens.
        sqlconnection().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                             {serverDay("yyyy/MM/dd"), s.DepartmentCode.trimmed()});
        call = {QStringLiteral("\\Reports\\CensusByStation_KWZ.rpt"), {serverDay("MM/dd/yyyy")}, false,
                QStringLiteral("Census Report by Station")};
    } else if (type == QLatin1String("2")) {
        sqlconnection().call(QStringLiteral("STATION..Nurse_dischargeList"),
                             {s.DepartmentCode.trimmed(), serverDay("MM/dd/yyyy")});
        call = {QStringLiteral("\\Reports\\NurseDischargeReport.rpt"),
                {s.DepartmentName.trimmed(), h.HospitalName.trimmed(), h.HospitalAddress.trimmed()}, false,
                QStringLiteral("Discharged List")};
    } else if (type == QLatin1String("3")) {
        if (!reportcalls::askReportPeriod())
            return;
        call = {QStringLiteral("\\Reports\\List_Of_Proccess_Request_AllPatient.rpt"),
                {reportDates().ReportDateFrom, reportDates().ReportDateTo, s.DepartmentCode, s.DepartmentName}, true,
                QStringLiteral("List of Request and Orders")};
    } else if (type == QLatin1String("4")) {
        call = {QStringLiteral("\\Reports\\Posted Medicines.RPT"), {h.IsShowAmount, txtId}, false, QString("")};
    } else if (type == QLatin1String("5")) {
        call = {QStringLiteral("\\Reports\\Posted Supplies.RPT"), {h.IsShowAmount, txtId}, false, QString("")};
    } else if (type == QLatin1String("6")) {
        call = {QStringLiteral("\\Reports\\List_Of_Proccess_Request_New.rpt"),
                {txtId.trimmed(), s.DepartmentCode.trimmed()}, false, QStringLiteral("List of Processed Request")};
    } else if (type == QLatin1String("7")) {
        call = {QStringLiteral("\\Reports\\PatientDischargeNoticeStatus.RPT"), {s.DepartmentCode}, false,
                QStringLiteral("Patient Discharge Notice Status")};
    } else if (type == QLatin1String("10")) {
        call = {QStringLiteral("\\Reports\\LevelOfCare.RPT"), {s.DepartmentCode}, false, QStringLiteral("Level Of Care")};
    } else if (type == QLatin1String("13")) {
        call = {QStringLiteral("\\Reports\\CensusAllPatient_KWZ.rpt"), {serverDay("MM/dd/yyyy"), QString("")}, false,
                QStringLiteral("Census Report (All Station)")};
    } else if (type == QLatin1String("14")) {
        if (!reportcalls::askReportPeriod(QStringLiteral("Enter Report Date for Room Transfer")))
            return;
        // Unlike the other period reports, this one passes both dates through monthFirst. The last
        // parameter is explicitly a 16-bit integer; a plain 2 would travel as an int.
        call = {QStringLiteral("\\Reports\\DailySummaryOfRoomTransfer.rpt"),
                {monthFirst(reportDates().ReportDateFrom), monthFirst(reportDates().ReportDateTo), QVariant::fromValue<qint16>(2)},
                false, QStringLiteral("Room Transfer (By Date)")};
    } else if (type == QLatin1String("16")) {
        // Must come before serverDay, which reads the session's date while the parameters are
        // being built.
        LoadServerDate();
        call = {QStringLiteral("\\Reports\\DoctorPxList.rpt"), {serverDay("MM/dd/yyyy"), QString("")}, true,
                QStringLiteral("Patient List (Group by doctor)")};
    } else {
        return;   // a type without a report (11, 12, 15, ...)
    }
    reportcalls::showReport(call);
}

void registerStationReportsPage(ChartExtensions &chart)
{
    // Registers only a factory: no page or grid exists until the chart calls it with its context.
    chart.setPage(ChartSlot::StationReports, [](ChartContext &c) { return new StationReportsPage(c); });
}
