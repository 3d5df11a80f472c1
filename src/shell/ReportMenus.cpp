/*
 * Runs the report commands of the main window by control name. runReportCommand sends three
 * controls to functions of their own and looks the rest up in the table of menuReports(), where
 * runMenuReport carries out the entry it finds. Its steps are patient, validation, right and
 * period, in that order, and the first one that fails ends the command before a report is shown.
 * The dates live in the shared reportDates(), so the functions that build the parameter lists must
 * run after the period dialog. Each command wraps its steps in guarded(), which catches what they
 * throw.
 */
#include "shell/ReportMenus.h"

#include "chart/RoomCheck.h"
#include "chart/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/PatientForCommand.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/reportcalls/ReportCall.h"
#include "services/reports/frmStockMonitoring.h"
#include "wider/VisitNumber.h"

#include <QVariantList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace reportmenus {

namespace {

using reportcalls::ReportCall;
using Values = std::function<QVariantList()>;
using PatientValues = std::function<QVariantList(const PatientContext &)>;

// The question a cancelled validation asks (the census and the DR Logbook).
const char *const NotGenerated = "Census Report will not be generated. ";

// One row of the report table, filled by position, so a field added or moved in the middle shifts
// the values after it. The refusal is read only when right is set, and the caption only when
// period is true, so both may be nullptr otherwise. An entry needs either values or patientValues:
// runMenuReport calls the second when it is set and the first when it is not, and calling an empty
// std::function throws.
struct MenuReport {
    const char *control;
    bool validation;          // asks for user validation first
    const char *right;        // nullptr: no right asked
    const char *refusal;      // the refusal text of that right
    bool period;              // asks frmReport for the period
    const char *caption;      // frmReport's caption
    const char *path;
    Values values;            // read after the dialog
    const char *title;
    bool tree;
    // A report about the chosen patient (values empty): its values from the
    // patient patientForCommand() let through, so it names her or nobody.
    PatientValues patientValues = {};
};

// Both read the shared dates at the moment of the call, so a table entry built once still gives
// the period that was just asked for.
QString from() { return reportDates().ReportDateFrom; }
QString to() { return reportDates().ReportDateTo; }

// Kind is "D" for detailed or "S" for summary, patients is "H" for the HMO menu or "A" for all
// patients: mnuCensusSummary passes "S" and "H". The four census entries share one layout, so
// these two values alone tell them apart.
QVariantList census(const char *kind, const char *patients)
{
    // The address goes before the name here, while the audit and monthly entries send the name
    // first; the list carries no names, so keep each order.
    return {settings().HospitalAddress, settings().HospitalName, QString::fromLatin1(kind),
            QString::fromLatin1(patients), from(), to()};
}

QVariantList income()
{
    return {from(), to(), session().DepartmentCode, settings().IsShowAmount};
}

// The room the ledger names: the one she is in as it prints. Another
// workstation may have moved her since she was chosen; a visit's is "OPD".
QString roomAsPrinted(const PatientContext &p)
{
    if (IsOutPatientVisit(p.IDNum))
        return p.RoomID;
    return chart::roomNow(p.IDNum.trimmed(), p.HospNum.trimmed(), p.RoomID);
}

// The Patient's Ledger: 16 values, the hospital and admission numbers twice.
QVariantList ledger(const PatientContext &p)
{
    // Position alone tells these values apart. The empty sixth value holds its place, and the two
    // numbers swap on their second appearance: admission then hospital at 9 and 10, hospital then
    // admission at 14 and 15.
    return {settings().HospitalName,
            settings().HospitalAddress,
            settings().HospitalTIN,
            QStringLiteral("PATIENT'S DR LEDGER"),
            p.PatientName,
            QString(""),
            p.AccountNum,
            p.Guarantor,
            p.IDNum.trimmed(),
            p.HospNum.trimmed(),
            p.AdmissionInfo(0),
            p.AdmissionInfo(1),
            roomAsPrinted(p),
            p.HospNum.trimmed(),
            p.IDNum.trimmed(),
            QStringLiteral("DR")};
}

// Her admission or visit number, trimmed (Request Status and the mothers'
// checklists).
QVariantList stay(const PatientContext &p) { return {p.IDNum.trimmed()}; }

// The laboratory results: the visit of the patient list's row under the
// cursor, as the grid holds it.
QVariantList listCursorStay() { return {patientListIDNum()}; }

// The table is built on the first call and kept for the run. That works because an entry holds
// functions, not results: dates, settings and the patient are read when its command runs. Its
// order is also the order in which reportControls() lists these controls.
const std::vector<MenuReport> &menuReports()
{
    static const char *const Income = "Enter Report Date for Income Report";
    static const char *const Census = "Enter Report Dates for Census Report";
    static const char *const Delivery = "Enter Report Date for Delivery List Report";
    // Read mnuDetailed as: no validation, right "18" with its refusal, a period dialog with the
    // income caption, the layout, the values of income(), the title and no group tree. mnuLedger
    // has nullptr for values and ledger at the end, which makes it a report about the chosen
    // patient.
    static const std::vector<MenuReport> reports = {
        {"mnuEquipment", false, nullptr, nullptr, true, Income, "\\Reports\\EquipmentPostCharge.RPT",
         [] { return QVariantList{from(), to()}; }, "Equipment Charges (EQ)", false},
        {"mnuDetailed", false, "18", "Sorry, you don't have access right to view Detailed Income Report.", true, Income,
         "\\Reports\\Nurse_Station_Income_Detailed.RPT", income, "Income Report (Detailed)", false},
        {"mnuSummary", false, "21", "Sorry, you don't have access right to view Summary Income Report.", true, Income,
         "\\Reports\\Nurse_Station_Income_Summary.RPT", income, "Income Report (Summary)", false},
        {"mnuLedger", false, nullptr, nullptr, false, nullptr, "\\Reports\\Patient_Ledger.RPT", nullptr, "Patient Ledger",
         false, ledger},
        {"mnuAudit", false, nullptr, nullptr, true, "Enter Report Date for Audit Report", "\\Reports\\Audit_report.RPT",
         [] {
             return QVariantList{from(), to(), settings().HospitalName, settings().HospitalAddress,
                                 QStringLiteral("DR AUDIT REPORT")};
         },
         "Audit Report", false},
        {"mnuCensusDetailed", true, nullptr, nullptr, true, Census, "\\Reports\\MonthlyCensus.RPT",
         [] { return census("D", "H"); }, "Census Report", false},
        {"mnuCensusSummary", true, nullptr, nullptr, true, Census, "\\Reports\\MonthlyCensus.RPT",
         [] { return census("S", "H"); }, "Census Report", false},
        {"mnuCenssusAllDetailed", true, nullptr, nullptr, true, Census, "\\Reports\\MonthlyCensus.RPT",
         [] { return census("D", "A"); }, "Census Report", false},
        {"mnuCensusAllSummary", true, nullptr, nullptr, true, Census, "\\Reports\\MonthlyCensus.RPT",
         [] { return census("S", "A"); }, "Census Report", false},
        {"mnuCaesarean", false, nullptr, nullptr, true, Delivery, "\\Reports\\Delivery_List.RPT",
         [] { return QVariantList{from(), to()}; }, "Caesarean Section Report", false},
        {"mnuNormal", false, nullptr, nullptr, true, Delivery, "\\Reports\\NormalDelivery_List.RPT",
         [] { return QVariantList{from(), to(), QVariant::fromValue<qint16>(2)}; }, "Normal Delivery Report", false},
        {"mnuDeliveryMonth", false, nullptr, nullptr, true, Delivery, "\\Reports\\Delivery_List.RPT",
         [] { return QVariantList{from(), to()}; }, "Audit Report", false},
        {"mnuMonthly", false, nullptr, nullptr, true, "Enter Report Date for Monthly Report",
         "\\Reports\\Monthly_Report.RPT",
         [] { return QVariantList{settings().HospitalName, settings().HospitalAddress, from(), to()}; },
         "Monthly Report", true},
        {"mnuDischargenoticeStatus", false, nullptr, nullptr, false, nullptr,
         "\\Reports\\PatientDischargeNoticeStatus.RPT", [] { return QVariantList{QString("")}; },
         "Patient Discharge Notice Status", false},
        {"mnuAdmCensus", false, nullptr, nullptr, false, nullptr, "\\Reports\\CensusByStation_KWZ.RPT",
         [] { return QVariantList{formats::formatDate(session().ServerDate.date())}; }, "Audit Report", false},
        {"mnuCash", false, nullptr, nullptr, false, nullptr, "\\Reports\\CashBasisAllPatients.RPT",
         [] { return QVariantList{}; }, "Audit Report", false},
        {"mnuProcedureSupplies", false, nullptr, nullptr, false, nullptr, "\\Reports\\ListProceduresMeds.RPT", nullptr,
         "List of Clinical Procedures and Supplies/Drugs", true,
         [](const PatientContext &p) { return QVariantList{p.HospNum, settings().HospitalAddress}; }},
        {"mnuPriceList", false, nullptr, nullptr, false, nullptr, "\\Reports\\ListProcedures.RPT",
         [] { return QVariantList{QStringLiteral("DR")}; }, "List of Procedures and Supplies", false},
        {"mnuAssessOB", false, nullptr, nullptr, false, nullptr, "\\Reports\\AdmissionAssessmentForOBPatient.rpt", nullptr,
         "Admission Assessment for OB Patient", false, stay},
        {"mnuMonitoringSheet", false, nullptr, nullptr, false, nullptr, "\\Reports\\LaborMonitoringSheet.rpt", nullptr,
         "Labor Monitoring Sheet", false, stay},
        {"mnuRiskFactor", false, nullptr, nullptr, false, nullptr, "\\Reports\\MaternalRiskFactorChcklist.rpt", nullptr,
         "Maternal Risk Factor Checklist", false, stay},
        {"mnuRS", false, nullptr, nullptr, false, nullptr, "\\Reports\\List_of_RequestOrders.Rpt", nullptr, "", true, stay},
        {"mnuLabChemistry", false, nullptr, nullptr, false, nullptr, "\\Reports\\LabChemistry.rpt", listCursorStay,
         "LABORATORY RESULT CHEMISTRY", false},
        {"mnuLabHematology", false, nullptr, nullptr, false, nullptr, "\\Reports\\LabHematology.rpt", listCursorStay,
         "LABORATORY RESULT HEMATOLOGY", false},
        {"mnuLabImmunoSerology", false, nullptr, nullptr, false, nullptr, "\\Reports\\LabImmunoSerology.rpt", listCursorStay,
         "LABORATORY RESULT IMMUNOSEROLOGY", false},
        {"mnuLabMicrobiology", false, nullptr, nullptr, false, nullptr, "\\Reports\\LabMicrobiology.rpt", listCursorStay,
         "LABORATORY RESULT MICROBIOLOGY", false},
        {"mnuLabMicroscopic", false, nullptr, nullptr, false, nullptr, "\\Reports\\LabMicroscopic.rpt", listCursorStay,
         "LABORATORY RESULT MICROSCOPIC", false},
    };
    return reports;
}

void runMenuReport(const MenuReport &r)
{
    guarded([&] {
        std::optional<PatientContext> chosen;
        // Only an entry with patientValues asks for a patient; for the others the test stops
        // before the assignment and chosen stays empty, which later selects r.values(). The
        // optional holds its own PatientContext, so the values come from the patient who passed
        // the check.
        if (r.patientValues && !(chosen = patientForCommand()))
            return;
        if (r.validation && !reportcalls::validateUserForReport(QLatin1String(NotGenerated)))
            return;
        // With no right set, HasUserRight() is not called. The right is tested before the period
        // so that a refused user is not asked for dates first.
        if (r.right && !HasUserRight(QLatin1String(r.right))) {
            prompts::information(QLatin1String(r.refusal));
            return;
        }
        if (r.period && !reportcalls::askReportPeriod(QLatin1String(r.caption)))
            return;
        // Must follow the dialog, since from() and to() would otherwise give the earlier period.
        // It can also throw: for mnuLabChemistry, listCursorStay() throws when the patient list is
        // closed, and showReport() is then not reached.
        const QVariantList values = chosen ? r.patientValues(*chosen) : r.values();
        reportcalls::showReport({QLatin1String(r.path), values, r.tree, QLatin1String(r.title)});
    });
}

// Two reports from one month: part 2 first, so that part 1 ends up in front.
void DRLogbook()
{
    guarded([] {
        if (!reportcalls::validateUserForReport(QLatin1String(NotGenerated)))
            return;
        if (!reportcalls::askReportMonth(true))
            return;
        reportcalls::showReport({QStringLiteral("\\Reports\\DR Logbook_Part2.rpt"), {from(), to()}, false, QString("")});
        // Part 1 alone takes the logbook's start number, as a third value. The cast makes the
        // variant hold a 16-bit integer, so the number has to lie within -32768 to 32767.
        reportcalls::showReport({QStringLiteral("\\Reports\\DR Logbook_Part1.rpt"),
                                 {from(), to(), QVariant::fromValue<qint16>(qint16(reportDates().LogbookStartNumber))},
                                 false, QString("")});
    });
}

// The MICU's requests: only the report is told the MICU's code and name; the
// session keeps its own station, so later statements, logs and reports are
// still the station's.
void MICUMonthly()
{
    guarded([] {
        if (!reportcalls::askReportPeriod())
            return;
        reportcalls::showReport({QStringLiteral("\\Reports\\List_Of_Proccess_Request_AllPatient.rpt"),
                                 {from(), to(), QStringLiteral("MIC"), QStringLiteral("MICU Department")}, true,
                                 QStringLiteral("List of Request and Orders")});
    });
}

// The window prints its report itself.
void StockMonitoring()
{
    guarded([] { ui::window<frmStockMonitoring>().exec(); });
}

} // namespace

QString patientListIDNum()
{
    auto *list = ui::WindowRegistry::instance().find<frmSearch>();
    if (!list)
        throw std::runtime_error("The patient list is not open.");
    const int row = list->mshflexList->Row();
    // The current row can be one that holds no patient; without this test its text would be passed
    // on as a number.
    if (!list->mshflexList->isDataRow(row))
        throw std::runtime_error(QStringLiteral("Row %1 is not in the patient list.").arg(row).toStdString());
    // Returned untrimmed, unlike stay(), which trims the number it takes from the patient's
    // context.
    return list->mshflexList->TextMatrix(row, frmSearch::ColIDNum);
}

// The three named commands are compared first, since the table has no entry for them. In the loop
// the first match returns, so a second entry with the same control would not run.
void runReportCommand(const QString &control)
{
    if (control == QLatin1String("mnuDRLogbook"))
        return DRLogbook();
    if (control == QLatin1String("mnuMICUMonthly"))
        return MICUMonthly();
    if (control == QLatin1String("mnuPHCS"))
        return StockMonitoring();
    for (const MenuReport &r : menuReports()) {
        if (control == QLatin1String(r.control))
            return runMenuReport(r);
    }
}

QStringList reportControls()
{
    QStringList names;
    for (const MenuReport &r : menuReports())
        names << QLatin1String(r.control);
    // Added by hand, as they are outside the table: a command given its own branch in
    // runReportCommand has to be named here too.
    names << QStringLiteral("mnuDRLogbook") << QStringLiteral("mnuMICUMonthly") << QStringLiteral("mnuPHCS");
    return names;
}

} // namespace reportmenus
