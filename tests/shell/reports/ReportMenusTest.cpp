// The report commands of the main window: the dialog each asks for, the
// values it hands to which layout, the preview it opens, and what the layout
// prints on the demo hospital.

#include "support/HistoryReads.h"
#include "support/PrintedPages.h"
#include "support/ReportCommandTest.h"

#include "chart/frmSearch.h"
#include "platform/report/PagedDocument.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "shell/ReportMenus.h"
#include "shell/mdiDRMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace testsupport;

namespace {

enum class Dialog { None, Period, ValidationAndPeriod };

struct MenuCase {
    const char *control;
    Dialog dialog;
    const char *caption;
    const char *path;
    // The values expected from the period (from, to as the dialog leaves them).
    std::function<QVariantList(const QString &from, const QString &to)> values;
    const char *title;
    bool tree;
    QStringList prints;      // texts the rendered report holds
    QStringList omits;       // texts it must not hold
};

QString name() { return settings().HospitalName; }
QString address() { return settings().HospitalAddress; }

class MenuReports : public testsupport::ReportCommandTest {
protected:
    void SetUp() override
    {
        ReportCommandTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
    }
    void TearDown() override
    {
        menu.reset();
        ReportCommandTest::TearDown();
    }

    // The patient list with 800102 (TABANAS) chosen, as the list leaves it.
    frmSearch &chooseTabanas()
    {
        frmSearch &list = ui::window<frmSearch>();
        const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("800102"));
        EXPECT_GT(row, 0) << "800102 is not on the station's list";
        list.mshflexList->setRow(row);
        PatientContext &p = patient();
        p.NumbersOnly = false;
        p.HospNum = QStringLiteral("800002");
        p.IDNum = QStringLiteral("800102");
        p.PatientType = QStringLiteral("I");
        p.PatientName = QStringLiteral("TABANAS, EVANGELINE CORTES");
        p.AccountNum = QStringLiteral("800002");
        p.Guarantor = QStringLiteral("PERSONAL");
        p.AdmissionDate = QStringLiteral("12/11/2026 5:00:00 AM");
        p.DischargeDate = QString();
        p.RoomID = QStringLiteral("DR-04");
        p.ListRow = row;
        return list;
    }

    void run(const QString &control)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), (control + QStringLiteral("_Click")).toLatin1().constData()))
            << str(control);
    }

    // Runs a report command (its dialogs answered) whose table reads a group
    // at a time, then goes to its last page: the table's rows as the pages
    // hold them (the group headings, each row's first cell, the totals'
    // rows). The first page reads fewer groups than the report holds, the
    // last page all `groups` of them (the statements holding `groupRead`).
    QStringList pagedTableRows(const QString &control, const QString &groupRead, int groups, const QString &firstCaption,
                               int columns)
    {
        int reads = 0;
        conn().setStatementObserver([&](const QString &tsql, const QVariantList &) { reads += tsql.contains(groupRead) ? 1 : 0; });
        run(control);
        report::frmReportViewer *viewer = lastReportViewer();
        if (!viewer) {
            conn().setStatementObserver({});
            ADD_FAILURE() << "no preview";
            return {};
        }
        EXPECT_LT(reads, groups) << "the first page reads the first groups only";
        viewer->CRViewer1->findChild<QAction *>(QStringLiteral("cmdLast"))->trigger();
        QApplication::processEvents();
        conn().setStatementObserver({});
        EXPECT_TRUE(viewer->CRViewer1->layoutComplete());
        EXPECT_GT(viewer->CRViewer1->pageCount(), 2);
        EXPECT_EQ(reads, groups);
        QStringList shown;
        bool table = false;
        for (const QString &line : previewText().split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QStringLiteral(" | "));
            if (cells.value(0) == firstCaption)
                table = true;
            else if (table && cells.size() == columns)
                shown << cells[0];
            else if (table && cells.size() == 1
                     && (line.contains(QLatin1String(" - ")) || line.startsWith(QLatin1String("Station"))))
                shown << (line.startsWith(QLatin1String("Station")) ? line.trimmed() : line);
        }
        viewer->close();
        QApplication::processEvents();
        return shown;
    }

    std::unique_ptr<mdiDRMenu> menu;
};

std::vector<MenuCase> menuCases()
{
    auto dates = [](const QString &f, const QString &t) { return QVariantList{f, t}; };
    auto income = [](const QString &f, const QString &t) {
        return QVariantList{f, t, QStringLiteral("DR"), settings().IsShowAmount};
    };
    auto census = [](const char *kind, const char *group) {
        return [kind, group](const QString &f, const QString &t) {
            return QVariantList{address(), name(), QLatin1String(kind), QLatin1String(group), f, t};
        };
    };
    const QString tabanas = QStringLiteral("TABANAS, EVANGELINE CORTES");
    const QString magbanua = QStringLiteral("MAGBANUA, ROSARIO LLANES");
    return {
        {"mnuEquipment", Dialog::Period, "Enter Report Date for Income Report", "\\Reports\\EquipmentPostCharge.RPT", dates,
         "Equipment Charges (EQ)", false, {"CARDIOTOCOGRAPHY MACHINE", "MECHANICAL VENTILATOR", magbanua}, {"DELIVERY ROOM FEE"}},
        {"mnuDetailed", Dialog::Period, "Enter Report Date for Income Report", "\\Reports\\Nurse_Station_Income_Detailed.RPT",
         income, "Income Report (Detailed)", false, {"LOW TRANSVERSE CESAREAN SECTION", tabanas, "28,000.00"},
         {"MECHANICAL VENTILATOR"}},
        {"mnuSummary", Dialog::Period, "Enter Report Date for Income Report", "\\Reports\\Nurse_Station_Income_Summary.RPT",
         income, "Income Report (Summary)", false, {"IN-PATIENTS", "OUT-PATIENTS", "EQUIPMENT"}, {tabanas}},
        {"mnuAudit", Dialog::Period, "Enter Report Date for Audit Report", "\\Reports\\Audit_report.RPT",
         [](const QString &f, const QString &t) {
             return QVariantList{f, t, name(), address(), QStringLiteral("DR AUDIT REPORT")};
         },
         "Audit Report", false, {"DR AUDIT REPORT", "C800005", "N001 SANTOS, MARIA", "| B001"}, {"B001 ,"}},
        {"mnuCensusDetailed", Dialog::ValidationAndPeriod, "Enter Report Dates for Census Report",
         "\\Reports\\MonthlyCensus.RPT", census("D", "H"), "Census Report", false, {"HMO PATIENTS", magbanua}, {tabanas}},
        {"mnuCensusSummary", Dialog::ValidationAndPeriod, "Enter Report Dates for Census Report",
         "\\Reports\\MonthlyCensus.RPT", census("S", "H"), "Census Report", false, {"MEDICARE HEALTH PLANS INC."},
         {"PERSONAL", magbanua}},
        {"mnuCenssusAllDetailed", Dialog::ValidationAndPeriod, "Enter Report Dates for Census Report",
         "\\Reports\\MonthlyCensus.RPT", census("D", "A"), "Census Report", false, {"ALL PATIENTS", magbanua, tabanas}, {}},
        {"mnuCensusAllSummary", Dialog::ValidationAndPeriod, "Enter Report Dates for Census Report",
         "\\Reports\\MonthlyCensus.RPT", census("S", "A"), "Census Report", false, {"PERSONAL", "MEDICAL ICU"}, {tabanas}},
        {"mnuCaesarean", Dialog::Period, "Enter Report Date for Delivery List Report", "\\Reports\\Delivery_List.RPT", dates,
         "Caesarean Section Report", false, {tabanas, "Baby Boy TABANAS", "SAB"}, {"Baby Girl MAGBANUA"}},
        {"mnuNormal", Dialog::Period, "Enter Report Date for Delivery List Report", "\\Reports\\NormalDelivery_List.RPT",
         [](const QString &f, const QString &t) { return QVariantList{f, t, 2}; }, "Normal Delivery Report", false,
         {magbanua, "Baby Girl MAGBANUA"}, {"Baby Boy TABANAS"}},
        {"mnuDeliveryMonth", Dialog::Period, "Enter Report Date for Delivery List Report", "\\Reports\\Delivery_List.RPT", dates,
         "Audit Report", false, {tabanas}, {"Baby Girl MAGBANUA"}},
        {"mnuMonthly", Dialog::Period, "Enter Report Date for Monthly Report", "\\Reports\\Monthly_Report.RPT",
         [](const QString &f, const QString &t) { return QVariantList{name(), address(), f, t}; }, "Monthly Report", true,
         {"CAESAREAN SECTIONS", "NORMAL DELIVERIES", "Baby Boy TABANAS, Male, 2.40 kg, APGAR 7/9", "Total charged"},
         {"Subtotal", "\nTotal |"}},
        {"mnuDischargenoticeStatus", Dialog::None, nullptr, "\\Reports\\PatientDischargeNoticeStatus.RPT",
         [](const QString &, const QString &) { return QVariantList{QString("")}; }, "Patient Discharge Notice Status", false,
         {"VILLAREAL, JOCELYN MERCADO", "PROCESSING SHEET PRINTED", "YBANEZ, CONSUELO RIVERA", "All stations"}, {magbanua}},
        {"mnuAdmCensus", Dialog::None, nullptr, "\\Reports\\CensusByStation_KWZ.RPT",
         [](const QString &, const QString &) {
             return QVariantList{session().ServerDate.date().toString(QStringLiteral("MM/dd/yyyy"))};
         },
         "Audit Report", false, {"DELIVERY ROOM", "MEDICAL ICU", tabanas}, {magbanua}},
        {"mnuCash", Dialog::None, nullptr, "\\Reports\\CashBasisAllPatients.RPT",
         [](const QString &, const QString &) { return QVariantList{}; }, "Audit Report", false,
         {tabanas, "CASH BASIS: DEPOSIT REQUIRED BEFORE DR CHARGES.", "DR"}, {magbanua, "DR CHARGES.;"}},
        {"mnuProcedureSupplies", Dialog::None, nullptr, "\\Reports\\ListProceduresMeds.RPT",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800002"), address()}; },
         "List of Clinical Procedures and Supplies/Drugs", true,
         // What the pharmacy issued her is among her drugs.
         {"LOW TRANSVERSE CESAREAN SECTION", "CLINICAL PROCEDURES", "HYDRALAZINE 20 MG/ML AMPULE"},
         {magbanua}},
        {"mnuPriceList", Dialog::None, nullptr, "\\Reports\\ListProcedures.RPT",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("DR")}; }, "List of Procedures and Supplies",
         false, {"NORMAL SPONTANEOUS DELIVERY", "DELIVERY ROOM FEE", "CAESAREAN DELIVERY PACKAGE"}, {}},
        {"mnuAssessOB", Dialog::None, nullptr, "\\Reports\\AdmissionAssessmentForOBPatient.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; },
         "Admission Assessment for OB Patient", false, {tabanas, "Hyperreflexia +3", "Blood Pressure: 160/110"}, {}},
        {"mnuMonitoringSheet", Dialog::None, nullptr, "\\Reports\\LaborMonitoringSheet.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; }, "Labor Monitoring Sheet", false,
         {tabanas, "8 h 0 min", "Post-operative"}, {}},
        {"mnuRiskFactor", Dialog::None, nullptr, "\\Reports\\MaternalRiskFactorChcklist.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; }, "Maternal Risk Factor Checklist",
         false, {"Hypertension or preeclampsia | YES", "Anemia (hemoglobin below 110 g/L) | YES", "Rh-negative blood type | YES",
                 "Previous caesarean section | NO"}, {}},
        {"mnuRS", Dialog::None, nullptr, "\\Reports\\List_of_RequestOrders.Rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; }, "", true,
         {"OBSTETRIC ULTRASOUND", "REVOKED", "WITH RESULT", "PENDING"}, {}},
        {"mnuLabChemistry", Dialog::None, nullptr, "\\Reports\\LabChemistry.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; }, "LABORATORY RESULT CHEMISTRY",
         false, {"Uric acid | 420", "GARCIA, PEDRO S., RMT"}, {"Platelet count"}},
        {"mnuLabHematology", Dialog::None, nullptr, "\\Reports\\LabHematology.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; }, "LABORATORY RESULT HEMATOLOGY",
         false, {"Platelet count | 98", "COMPLETE BLOOD COUNT"}, {"Uric acid"}},
        {"mnuLabImmunoSerology", Dialog::None, nullptr, "\\Reports\\LabImmunoSerology.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; },
         "LABORATORY RESULT IMMUNOSEROLOGY", false, {"HBsAg | NONREACTIVE"}, {"Uric acid"}},
        {"mnuLabMicrobiology", Dialog::None, nullptr, "\\Reports\\LabMicrobiology.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; },
         "LABORATORY RESULT MICROBIOLOGY", false, {"NO GROWTH AFTER 48 HOURS"}, {"Pus cells"}},
        {"mnuLabMicroscopic", Dialog::None, nullptr, "\\Reports\\LabMicroscopic.rpt",
         [](const QString &, const QString &) { return QVariantList{QStringLiteral("800102")}; },
         "LABORATORY RESULT MICROSCOPIC", false, {"Pus cells | 2 - 4", "Protein | +3"}, {"NO GROWTH"}},
    };
}

} // namespace

TEST_F(MenuReports, EachCommandAsksItsDialogAndPrintsItsLayoutWithTheValuesInOrder)
{
    const QDate from = today.addDays(-7);
    const QString fromText = mmddyyyy(from);
    const QString toText = mmddyyyy(today);
    for (const MenuCase &c : menuCases()) {
        SCOPED_TRACE(c.control);
        reports->calls.clear();
        captions.clear();
        validations->asked = 0;
        prompts->clear();
        chooseTabanas();
        if (c.dialog == Dialog::Period)
            answerModals({period(from, today)});
        else if (c.dialog == Dialog::ValidationAndPeriod)
            answerModals({validate(), period(from, today)});

        run(QLatin1String(c.control));

        EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
        EXPECT_EQ(validations->asked, c.dialog == Dialog::ValidationAndPeriod ? 1 : 0);
        if (c.caption)
            EXPECT_EQ(captions, QStringList{QLatin1String(c.caption)});
        else
            EXPECT_TRUE(captions.isEmpty());
        expectOneReport({QLatin1String(c.path), c.values(fromText, toText), c.tree, QLatin1String(c.title), c.prints, c.omits});
    }
}

// The period dialog stays loaded between showings: opened again after the
// nurse clicked "&View" and closed the preview, it has the focus in FROM
// again, so the date she types is the one the report takes.
TEST_F(MenuReports, ThePeriodDialogOpensWithTheFocusInFromEveryTime)
{
    ui::acceptTypedDates();
    menu->resize(1366, 768);
    menu->show();
    QApplication::setActiveWindow(menu.get());
    const QDate from = today.addDays(-7);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        reports->calls.clear();
        QWidget *focused = nullptr;
        answerModals({[&](QWidget *w) {
            auto *dialog = qobject_cast<frmReport *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the report-date dialog";
            focused = dialog->focusWidget();
            if (focused == dialog->dtpFrom) {
                QTest::keyClicks(focused, mmddyyyy(from));
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            QTest::mouseClick(dialog->cmdOption[0], Qt::LeftButton);
        }});
        run(QStringLiteral("mnuDetailed"));
        EXPECT_EQ(focused, ui::window<frmReport>().dtpFrom)
            << "the focus is on " << (focused ? str(focused->objectName()) : std::string("nothing"));
        ASSERT_EQ(reports->calls.size(), 1u) << str(prompts->last());
        EXPECT_EQ(reports->calls[0].values.value(0).toString(), mmddyyyy(from));
        EXPECT_EQ(reports->calls[0].values.value(1).toString(), mmddyyyy(today));
        report::frmReportViewer *viewer = lastReportViewer();
        ASSERT_NE(viewer, nullptr);
        if (auto *frame = qobject_cast<QMdiSubWindow *>(viewer->parentWidget()))
            frame->close();
        else
            viewer->close();
        QApplication::processEvents();
    }
}

TEST_F(MenuReports, EveryReportControlOfTheMenuRunsThroughItsSlot)
{
    // Every report item of the menus is wired to a report command.
    for (const QString &control : reportmenus::reportControls()) {
        QAction *action = menu->findChild<QAction *>(control);
        ASSERT_NE(action, nullptr) << str(control);
    }
    // The table's commands, the ledger, the DR Logbook, the MICU report and the stock monitoring.
    EXPECT_EQ(reportmenus::reportControls().size(), int(menuCases().size()) + 4);
    for (const MenuCase &c : menuCases())
        EXPECT_TRUE(reportmenus::reportControls().contains(QLatin1String(c.control))) << c.control;
}

TEST_F(MenuReports, NormalDeliveryPassesTheWholeNumberTwoAndCaesareanOnlyTheDates)
{
    answerModals({period(today.addDays(-3), today)});
    run(QStringLiteral("mnuNormal"));
    answerModals({period(today.addDays(-3), today)});
    run(QStringLiteral("mnuCaesarean"));
    ASSERT_EQ(reports->calls.size(), 2u);
    ASSERT_EQ(reports->calls[0].values.size(), 3);
    const QVariant two = reports->calls[0].values[2];
    EXPECT_NE(two.typeId(), QMetaType::QString);
    EXPECT_EQ(two.typeId(), QMetaType::Short);
    EXPECT_EQ(two.toInt(), 2);
    EXPECT_EQ(reports->calls[1].values.size(), 2);
}

TEST_F(MenuReports, TheLedgerPassesSixteenValuesWithTheNumbersTwiceInOppositeOrder)
{
    chooseTabanas();
    patient().HospNum = QStringLiteral(" 800002 ");
    patient().IDNum = QStringLiteral("800102  ");
    run(QStringLiteral("mnuLedger"));
    ASSERT_EQ(reports->calls.size(), 1u);
    const QVariantList expected{name(), address(), settings().HospitalTIN, QStringLiteral("PATIENT'S DR LEDGER"),
                                QStringLiteral("TABANAS, EVANGELINE CORTES"), QString(""), QStringLiteral("800002"),
                                QStringLiteral("PERSONAL"), QStringLiteral("800102"), QStringLiteral("800002"),
                                QStringLiteral("12/11/2026 5:00:00 AM"), QString(), QStringLiteral("DR-04"),
                                QStringLiteral("800002"), QStringLiteral("800102"), QStringLiteral("DR")};
    EXPECT_EQ(reports->calls[0].values, expected);
    EXPECT_EQ(reports->calls[0].path, QStringLiteral("\\Reports\\Patient_Ledger.RPT"));
    EXPECT_EQ(reports->calls[0].title, QStringLiteral("Patient Ledger"));
    const QString text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("PATIENT'S DR LEDGER"))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("TIN: 004-512-778-000"))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("LOW TRANSVERSE CESAREAN SECTION"))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Total of the station's charges"))) << str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("HYDRALAZINE"))) << "issued stock is not a DR charge";
}

// The ledger names the admission and the station: it reads the admission's
// lines by their own index, never the station's lines of all years.
TEST_F(MenuReports, TheLedgerReadsTheAdmissionsLinesByTheirOwnIndex)
{
    chooseTabanas();
    HistoryReads reads(conn());
    run(QStringLiteral("mnuLedger"));
    ASSERT_EQ(reports->calls.size(), 1u);
    previewText();
    const QStringList steps = reads.plansOf(QStringLiteral("AS Revenue, x.TransDate, x.RefNum"));
    // Each table by an index of the admission (the bills' by the admission, or
    // by the patient and the admission).
    for (const char *table : {"tbBillDailyBill", "tbBillOPDailyOut"})
        EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH b USING INDEX ix_%1_HospNumIDNum (HospNum=? AND IDNum=?)").arg(QLatin1String(table)))
                    || steps.contains(QStringLiteral("SEARCH b USING INDEX ix_%1_IDNum (IDNum=?)").arg(QLatin1String(table))))
            << table << "\n" << str(steps.join(QLatin1Char('\n')));
    EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH i USING INDEX ix_tbInvStockCard_IDNum (IDNum=?)")))
        << str(steps.join(QLatin1Char('\n')));
    EXPECT_FALSE(steps.join(QLatin1Char('\n')).contains(QLatin1String("StationTransDate"))) << str(steps.join(QLatin1Char('\n')));
}

TEST_F(MenuReports, IncomeReportsAreRefusedWithoutTheirRightsBeforeAnyDialog)
{
    expectRefusals({{"mnuDetailed", "|1|3|21|", "Sorry, you don't have access right to view Detailed Income Report."},
                    {"mnuSummary", "|1|3|18|", "Sorry, you don't have access right to view Summary Income Report."}},
                   [this](const QString &control) { run(control); });
}

TEST_F(MenuReports, ACancelledCensusValidationAsksAndYesAsksAgain)
{
    const QString question =
        QStringLiteral("Census Report will not be generated. \nAre you sure you want to print this report?");
    // Yes: the validation comes again and the report follows.
    prompts->answers = {prompts::Answer::Yes};
    answerModals({cancelValidation(), validate(), period(today.addDays(-2), today)});
    run(QStringLiteral("mnuCensusDetailed"));
    EXPECT_EQ(validations->asked, 2);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, question);
    EXPECT_EQ(prompts->shown[0].buttons, prompts::Buttons::YesNo);
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(reports->calls.size(), 1u);

    // No: nothing is printed and no date is asked.
    reports->calls.clear();
    captions.clear();
    prompts->clear();
    validations->asked = 0;
    prompts->answers = {prompts::Answer::No};
    answerModals({cancelValidation()});
    run(QStringLiteral("mnuCensusAllSummary"));
    EXPECT_EQ(validations->asked, 1);
    EXPECT_EQ(prompts->texts(), QStringList{question});
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(MenuReports, ClosingTheDateDialogPrintsNothingAndSaysNothing)
{
    answerModals({closePeriod()});
    run(QStringLiteral("mnuEquipment"));
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(lastReportViewer(), nullptr);
}

TEST_F(MenuReports, TheDRLogbookLeavesTwoPreviewsPartOneInFront)
{
    const QDate day = today.addDays(-1);   // the caesarean section of 800102
    answerModals({validate(), month(day, QStringLiteral("41"))});
    run(QStringLiteral("mnuDRLogbook"));
    EXPECT_TRUE(startNumberShown);
    EXPECT_EQ(captions, QStringList{QStringLiteral("ENTER Report Month")});
    const QString first = mmddyyyy(QDate(day.year(), day.month(), 1));
    const QString last = mmddyyyy(QDate(day.year(), day.month(), day.daysInMonth()));
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].path, QStringLiteral("\\Reports\\DR Logbook_Part2.rpt"));
    EXPECT_EQ(reports->calls[0].values, (QVariantList{first, last}));
    EXPECT_EQ(reports->calls[1].path, QStringLiteral("\\Reports\\DR Logbook_Part1.rpt"));
    EXPECT_EQ(reports->calls[1].values, (QVariantList{first, last, 41}));
    EXPECT_EQ(reports->calls[1].values[2].typeId(), QMetaType::Short);
    for (const auto &call : reports->calls) {
        EXPECT_EQ(call.title, QString());
        EXPECT_FALSE(call.showGroupTree);
    }

    const QList<QMdiSubWindow *> stack = menu->mdiArea->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 2);
    auto *front = qobject_cast<report::frmReportViewer *>(stack.last()->widget());
    auto *back = qobject_cast<report::frmReportViewer *>(stack.first()->widget());
    ASSERT_TRUE(front && back);
    const QString part1 = front->CRViewer1->report()->toText();
    const QString part2 = back->CRViewer1->report()->toText();
    EXPECT_TRUE(part1.contains(QStringLiteral("Part 1"))) << str(part1);
    EXPECT_TRUE(part1.contains(QStringLiteral("TABANAS, EVANGELINE CORTES"))) << str(part1);
    // Case numbers count from the starting number, in the order of delivery.
    EXPECT_TRUE(part1.contains(QStringLiteral("\n41 | "))) << str(part1);
    EXPECT_TRUE(part2.contains(QStringLiteral("Part 2"))) << str(part2);
    EXPECT_TRUE(part2.contains(QStringLiteral("CAESAREAN SECTION | "))) << str(part2);
    EXPECT_TRUE(part2.contains(QStringLiteral("SAB | "))) << str(part2);
    EXPECT_TRUE(part1.startsWith(name()));
}

// The logbook of a month reads that month's deliveries and their babies, and
// the OB assessment and the risk checklist read one mother's rows: none reads
// every delivery or nurse profile the station ever recorded.
TEST_F(MenuReports, TheDRLogbookAndTheMothersChecklistsReadTheirRowsByIndex)
{
    chooseTabanas();
    HistoryReads reads(conn());
    run(QStringLiteral("mnuAssessOB"));
    run(QStringLiteral("mnuRiskFactor"));
    answerModals({validate(), month(today.addDays(-1), QStringLiteral("1"))});
    run(QStringLiteral("mnuDRLogbook"));
    ASSERT_EQ(reports->calls.size(), 4u);
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
    EXPECT_GE(reads.statements(), 8);
    const QStringList fullReads = reads.fullReads();
    EXPECT_TRUE(fullReads.isEmpty()) << str(fullReads.join(QLatin1Char('\n')));
}

// The audit report lists the stations that posted in the period, then reads
// a station's lines of the period when its pages come: picked from the
// period's lines by an index holding their station, without reading the
// other stations' rows.
TEST_F(MenuReports, TheAuditPicksAStationsLinesOfThePeriodByIndex)
{
    HistoryReads reads(conn());
    answerModals({period(today.addDays(-7), today)});
    run(QStringLiteral("mnuAudit"));
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
    const QStringList steps = reads.plansOf(QStringLiteral("ISNULL(u.PostedBy, '') AS PostedBy"));
    // A station's lines of the period, without the other stations' rows
    // (the lines of no station by a second arm of their own).
    for (const char *index : {"ix_tbBillDailyBill_StationTransDate", "ix_tbBillOPDailyOut_StationTransDate"})
        EXPECT_EQ(steps.count(QStringLiteral("SEARCH b USING INDEX %1 (StationID=? AND TransDate>? AND TransDate<?)")
                                       .arg(QLatin1String(index))),
                  2)
            << index << "\n" << str(steps.join(QLatin1Char('\n')));
    // Each arm finds its lines' posters among the names joined once, not
    // by reading the employee's row at every line.
    EXPECT_EQ(steps.count(QStringLiteral("SEARCH u USING AUTOMATIC COVERING INDEX (EmployeeID=?) LEFT-JOIN")), 5)
        << str(steps.join(QLatin1Char('\n')));
    // Its stock-card lines the same way; the period's returns from the period's lines.
    EXPECT_TRUE(steps.contains(
        QStringLiteral("SEARCH i USING COVERING INDEX ix_tbInvStockCard_StationTransDate (StationID=? AND TransDate>? AND TransDate<?)")))
        << str(steps.join(QLatin1Char('\n')));
    EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH r USING COVERING INDEX ix_tbInvStockCard_ReturnDate (TransDate>? AND TransDate<?)")))
        << str(steps.join(QLatin1Char('\n')));
    // The station list probes the catalogue's stations (and those between
    // its codes) by the station-led indexes: it never reads the period's
    // lines by date.
    const QStringList stations = reads.plansOf(QStringLiteral("LEFT JOIN BUILD_FILE..tbCoStation AS s ON s.StationID = x.StationID"));
    ASSERT_FALSE(stations.isEmpty());
    for (const char *index : {"ix_tbBillDailyBill_TransDateStation", "ix_tbBillOPDailyOut_TransDateStation",
                              "ix_tbInvStockCard_TransDateStation"})
        EXPECT_FALSE(stations.join(QLatin1Char('\n')).contains(QLatin1String(index))) << index << "\n" << str(stations.join(QLatin1Char('\n')));
    EXPECT_TRUE(reads.fullReads().isEmpty()) << str(reads.fullReads().join(QLatin1Char('\n')));
}

TEST_F(MenuReports, TheMICUReportIsTheMICUsWhileTheSessionKeepsItsStation)
{
    // Cancelled: nothing printed, the station unchanged.
    answerModals({closePeriod()});
    run(QStringLiteral("mnuMICUMonthly"));
    EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
    EXPECT_EQ(session().DepartmentName, QStringLiteral("Delivery Room"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("ENTER Report Date")});
    EXPECT_TRUE(reports->calls.empty());

    captions.clear();
    answerModals({period(today.addDays(-5), today)});
    run(QStringLiteral("mnuMICUMonthly"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("ENTER Report Date")});
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(reports->calls[0].path, QStringLiteral("\\Reports\\List_Of_Proccess_Request_AllPatient.rpt"));
    EXPECT_EQ(reports->calls[0].values, (QVariantList{mmddyyyy(today.addDays(-5)), mmddyyyy(today), QStringLiteral("MIC"),
                                             QStringLiteral("MICU Department")}));
    EXPECT_TRUE(reports->calls[0].showGroupTree);
    EXPECT_EQ(reports->calls[0].title, QStringLiteral("List of Request and Orders"));
    const QString text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("MIC - MICU Department"))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("YBANEZ, CONSUELO RIVERA"))) << str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("TABANAS"))) << "requests of the delivery room";
    EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
    EXPECT_EQ(session().DepartmentName, QStringLiteral("Delivery Room"));
    // The income report of the main window still reads the station's charges.
    answerModals({period(today.addDays(-5), today)});
    run(QStringLiteral("mnuDetailed"));
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[1].values[2], QVariant(QStringLiteral("DR")));
    EXPECT_FALSE(previewText().contains(QStringLiteral("MECHANICAL VENTILATOR"))) << str(previewText());
}

TEST_F(MenuReports, ThePatientItemsNameTheChosenPatientAndTheLaboratoryItemsTheListsCursorRow)
{
    // Nobody chosen: the mothers' checklists refuse; the laboratory items
    // read a list that is not open and end with the common error message.
    run(QStringLiteral("mnuRiskFactor"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    prompts->clear();
    run(QStringLiteral("mnuLabHematology"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("\n\nPlease notify your IT department."))) << str(prompts->last());
    EXPECT_TRUE(reports->calls.empty());

    // The checklists take the chosen patient's visit, trimmed; the laboratory
    // items the grid's current row as it stands. The cursor moved to another
    // row without a click leaves no patient chosen as a whole.
    frmSearch &list = chooseTabanas();
    patient().IDNum = QStringLiteral(" 800102 ");
    run(QStringLiteral("mnuAssessOB"));
    const int other = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("400101"));
    ASSERT_GT(other, 0);
    list.mshflexList->setRow(other);
    run(QStringLiteral("mnuLabHematology"));
    prompts->clear();
    run(QStringLiteral("mnuAssessOB"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].values.value(0).toString(), QStringLiteral("800102"));
    EXPECT_EQ(reports->calls[1].values.value(0).toString(), QStringLiteral("400101"));
}

TEST_F(MenuReports, TheToolbarItemsRunTheAuditAndMonthlyReports)
{
    answerModals({period(today.addDays(-1), today)});
    menu->Toolbar1_ButtonMenuClick(QStringLiteral("Audit"));
    answerModals({period(today.addDays(-1), today)});
    menu->Toolbar1_ButtonMenuClick(QStringLiteral("Month"));
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls[0].path, QStringLiteral("\\Reports\\Audit_report.RPT"));
    EXPECT_EQ(reports->calls[1].path, QStringLiteral("\\Reports\\Monthly_Report.RPT"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Enter Report Date for Audit Report"),
                                     QStringLiteral("Enter Report Date for Monthly Report")}));
}

// The census by station counts, for the station of each room, the stays
// admitted and discharged on the day and those still in the house at its end.
TEST_F(MenuReports, TheCensusByStationCountsTheDaysAdmissionsDischargesAndStaysInTheHouse)
{
    // The Delivery Room's row: "DR | DELIVERY ROOM | rooms | admitted | discharged | in house".
    auto deliveryRoomCounts = [this]() -> QStringList {
        reports->calls.clear();
        run(QStringLiteral("mnuAdmCensus"));
        for (const QString &line : previewText().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("DR | ")))
                return line.split(QStringLiteral(" | ")).mid(3, 3);
        ADD_FAILURE() << "no line of the Delivery Room\n" << str(previewText());
        return {};
    };
    const QStringList before = deliveryRoomCounts();
    ASSERT_EQ(before.size(), 3);

    addStaysAroundTheCensusDay();

    const QStringList after = deliveryRoomCounts();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].toInt() - before[0].toInt(), 2) << "admitted";
    EXPECT_EQ(after[1].toInt() - before[1].toInt(), 2) << "discharged";
    EXPECT_EQ(after[2].toInt() - before[2].toInt(), 2) << "in the house at the end of the day";
}

// The status list shows the notices still open: those of the admissions and
// visits not yet discharged, not revoked. A discharged stay's notice is
// closed, however its letter was left.
TEST_F(MenuReports, TheDischargeNoticeStatusListsTheNoticesOfStaysNotYetDischarged)
{
    const QDateTime now = session().ServerDate;
    addMother(conn(), {.hospNum = QStringLiteral("880000"), .lastName = QStringLiteral("NOTICE"),
                       .firstName = QStringLiteral("MOTHER")});
    struct Stay {
        const char *idNum;
        const char *name;
        const char *status;
        bool discharged;
    };
    const std::vector<Stay> stays = {
        {"880001", "OPEN, FINAL", "F", false},
        {"880002", "OPEN, PRELIMINARY", "S", false},
        {"880003", "CLOSED, FORWARDED", "Y", true},
        {"880004", "CLOSED, PRINTED", "P", true},
        {"880005", "OPEN, REVOKED", "R", false},
        {"880006B", "VISIT, OPEN", "F", false},
        {"880007B", "VISIT, CLOSED", "Y", true},
    };
    for (const Stay &s : stays) {
        const QString idNum = QLatin1String(s.idNum);
        const QVariant discharged = s.discharged ? QVariant(now.addDays(-300)) : QVariant();
        if (idNum.endsWith(QLatin1Char('B'))) {
            addVisit(conn(), {.idNum = idNum, .hospNum = QStringLiteral("880000"), .admitted = now.addDays(-301)});
            conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IDNum = ?"),
                           {discharged, idNum});
        } else {
            addAdmission(conn(), {.idNum = idNum, .hospNum = QStringLiteral("880000"), .admitted = now.addDays(-301),
                                  .room = QStringLiteral("DR-02"), .dischargeDate = discharged});
        }
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, "
                                      "RecordStatus, OrderedDate, Noticedate, StationID) VALUES (?, ?, ?, ?, ?, ?, 'DR')"),
                       {idNum, QStringLiteral("880000"), QLatin1String(s.name), QLatin1String(s.status),
                        now.addDays(-300), now.addDays(-300)});
    }

    run(QStringLiteral("mnuDischargenoticeStatus"));
    const QString text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("880001 | OPEN, FINAL | DR-02 | "))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("880002 | OPEN, PRELIMINARY | DR-02 | "))) << str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("880006B | VISIT, OPEN | OPD | "))) << str(text);
    for (const char *closed : {"CLOSED, FORWARDED", "CLOSED, PRINTED", "OPEN, REVOKED", "VISIT, CLOSED"})
        EXPECT_FALSE(text.contains(QLatin1String(closed))) << closed << "\n" << str(text);
}

// The census reads the stations of the period first, then a station's
// patients as its pages come: its first page shows before the other
// stations are read, and its pages hold the rows, headings and counts of
// the census read whole in one statement.
TEST_F(MenuReports, TheCensusPagesHoldThePatientsOfTheWholeCensusStatement)
{
    addMother(conn(), {.hospNum = QStringLiteral("890000"), .lastName = QStringLiteral("CENSUS"),
                       .firstName = QStringLiteral("MOTHER")});
    addRoom(conn(), {.roomId = QStringLiteral("LOBBY-1")});                                 // a room of no station
    addRoom(conn(), {.roomId = QStringLiteral("ANNEX-1"), .station = QStringLiteral("ANX")});   // a station not catalogued
    const QStringList rooms = {QStringLiteral("DR-01"), QStringLiteral("OB-201"), QStringLiteral("MICU-01"),
                               QStringLiteral("LOBBY-1"), QStringLiteral("ANNEX-1"), QString()};
    const QDateTime now = session().ServerDate;
    for (int i = 0; i < 150; ++i) {
        const QDateTime admitted = now.addSecs(-3600 * (10 + 3 * i));
        addAdmission(conn(), {.idNum = QString::number(890100 + i),
                              .hospNum = QStringLiteral("890000"),
                              .admitted = admitted,
                              .room = rooms[i % rooms.size()].isEmpty() ? QVariant() : QVariant(rooms[i % rooms.size()]),
                              .account = i % 4 == 0 ? QVariant(QStringLiteral("C4001")) : QVariant(),
                              .dischargeDate = i % 3 == 0 ? QVariant(admitted.addSecs(7200)) : QVariant()});
    }
    report::setLayoutInIdleTime(false);
    const QDate from = today.addDays(-7);
    for (const char *group : {"A", "H"}) {
        SCOPED_TRACE(group);
        // The census as one statement, its rows in the order of the report.
        const db::Recordset whole = conn().query(
            QStringLiteral("SELECT ISNULL(r.StationID, '') AS StationID, ISNULL(s.Station, 'NO STATION') AS Station, p.IDNum"
                           "  FROM PATIENT_DATA..tbPatient AS p"
                           "  LEFT JOIN BUILD_FILE..tbCoRoom AS r ON r.RoomID = p.RoomID"
                           "  LEFT JOIN BUILD_FILE..tbCoStation AS s ON s.StationID = r.StationID"
                           "  LEFT JOIN BUILD_FILE..tbCoCompany AS c ON c.CompanyID = p.AccountNum"
                           " WHERE p.AdmDate <= ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) AND (? <> 'H' OR c.IsHMO = 1)"
                           " ORDER BY ISNULL(r.StationID, ''), p.AdmDate, p.IDNum"),
            {QDateTime(today, QTime(23, 59, 59)), QDateTime(from, QTime(0, 0)), QLatin1String(group)});
        QStringList expected;
        int stations = 0;
        for (int r = 0; r < whole.rowCount(); ++r) {
            if (r == 0 || whole.textAt(r, 0) != whole.textAt(r - 1, 0)) {
                if (r > 0)
                    expected << QStringLiteral("Subtotal");
                expected << whole.textAt(r, 0) + QStringLiteral(" - ") + whole.textAt(r, 1);
                ++stations;
            }
            expected << whole.textAt(r, 2);
        }
        expected << QStringLiteral("Subtotal") << QStringLiteral("Patients");
        ASSERT_GE(stations, 3);

        answerModals({validate(), period(from, today)});
        // The table's rows as the pages hold them: station headings, the
        // first cell of each patient's row, and the counts' rows.
        const QStringList shown =
            pagedTableRows(QLatin1String(QLatin1String(group) == QLatin1String("A") ? "mnuCenssusAllDetailed" : "mnuCensusDetailed"),
                           QStringLiteral("CROSS JOIN PATIENT_DATA..tbPatient AS i"), stations, QStringLiteral("Adm. #"), 8);
        EXPECT_EQ(shown, expected);
        // A room of an uncatalogued station, and a room of none or no room at all.
        EXPECT_TRUE(shown.contains(QStringLiteral("ANX - NO STATION")));
        EXPECT_EQ(shown.contains(QStringLiteral(" - NO STATION")), QLatin1String(group) == QLatin1String("A"));
    }
    report::setLayoutInIdleTime(true);
}

// The audit's station subtotals and total, as its pages print them: each
// amount whole on one line, in the one number format.
TEST_F(MenuReports, TheAuditPrintsEveryAmountWholeOnItsPages)
{
    answerModals({period(today.addDays(-7), today)});
    run(QStringLiteral("mnuAudit"));
    report::frmReportViewer *viewer = lastReportViewer();
    ASSERT_TRUE(viewer && viewer->CRViewer1->report());
    const report::Report &audit = *viewer->CRViewer1->report();
    const QString text = audit.toText();
    // "Subtotal | ... | 1,500.00 | 3" and "Total | ... ": the sums the pages must print whole.
    const QRegularExpression sum(QStringLiteral("^(?:Subtotal|Total) \\|.*?\\| (-?\\d{1,3}(?:,\\d{3})*\\.\\d{2}) \\|"),
                                 QRegularExpression::MultilineOption);
    QStringList sums;
    for (auto it = sum.globalMatch(text); it.hasNext();)
        sums << it.next().captured(1);
    ASSERT_GE(sums.size(), 2) << str(text);
    EXPECT_TRUE(std::any_of(sums.cbegin(), sums.cend(), [](const QString &s) { return s.contains(QLatin1Char(',')); }))
        << "a sum of a thousand or more: " << str(sums.join(QStringLiteral(" ")));

    testsupport::LetterPages letter;
    const report::PagedDocument pages(audit, &letter.device);
    QStringList printed;
    for (const testsupport::PrintedText &t : testsupport::printedTexts(pages, letter.device))
        printed << t.text;
    for (const QString &amount : sums)
        EXPECT_TRUE(printed.contains(amount)) << str(amount) << " is not printed whole";
    for (const QString &line : printed)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d,$")).match(line).hasMatch()) << "broken amount: " << str(line);
    viewer->close();
}

// The Income report of a day whose lines fill its first page, the day
// growing a line at a time so that the page's foot falls on each of the
// report's last lines in turn: no page holds the print stamp alone, it
// stands on the page of the day's last line, its revenue's subtotal and the
// total; some day sent that line over with them, though it would have
// fitted on the page before.
TEST_F(MenuReports, TheIncomeReportOfADayWhoseLinesFillAPageHasNoPageOfTheStampAlone)
{
    const QDate day = today.addDays(-40);
    const QString total = settings().IsShowAmount ? QStringLiteral("Total Income") : QStringLiteral("Total");
    auto slip = [](int i) { return QStringLiteral("IN%1").arg(i, 4, 10, QLatin1Char('0')); };
    // A landscape page holds about 15 lines: the page's foot falls on the
    // report's last lines three times.
    const int from = 10, most = 50;
    testsupport::LetterPages letter;
    int sentOver = 0;   // the days whose last line went over with the stamp
    for (int lines = 1; lines <= most; ++lines) {
        SCOPED_TRACE(lines);
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum,"
                                      " TransDate, Quantity, Amount, UserID, StationID) VALUES ('800102', '800002', 'DR', 'DR001',"
                                      " 'DELIVERY ROOM FEE', ?, ?, 1, 1500, 'N001', 'DR')"),
                       {slip(lines), QDateTime(day, QTime(6, 0).addSecs(60 * lines))});
        if (lines < from)
            continue;
        answerModals({period(day, day)});
        run(QStringLiteral("mnuDetailed"));
        report::frmReportViewer *viewer = lastReportViewer();
        ASSERT_TRUE(viewer && viewer->CRViewer1->report());
        const report::Report &income = *viewer->CRViewer1->report();
        const QVector<report::RenderedBlock> &blocks = income.rendered().blocks;
        const auto table = std::find_if(blocks.rbegin(), blocks.rend(),
                                        [](const report::RenderedBlock &b) { return b.kind == report::RenderedBlock::Kind::Table; });
        ASSERT_NE(table, blocks.rend());
        ASSERT_EQ(table->rows.size(), lines + 3) << "the day's lines under their revenue's heading, its subtotal and the total";
        letter.device.setPageOrientation(income.layout().orientation);
        const report::PagedDocument pages(income, &letter.device);
        const testsupport::DocumentEnding ending = testsupport::documentEnding(
            testsupport::printedLines(pages, letter.device),
            [](const testsupport::PrintedLine &line) { return line.texts.value(0).startsWith(QLatin1String("Printed ")); },
            QStringLiteral("Date / Time"), letter.device, pages.contentArea().bottom());
        EXPECT_FALSE(ending.closingOnly) << "a page holds the stamp alone";
        EXPECT_EQ(ending.closingPages, QList<int>{pages.pageCount()});
        for (const QString &with : {slip(lines), QStringLiteral("Subtotal"), total})
            EXPECT_TRUE(std::any_of(ending.beside.begin(), ending.beside.end(),
                                    [&](const testsupport::PrintedLine &line) { return line.texts.contains(with); }))
                << str(with) << " is not on the stamp's page";
        sentOver += ending.keptWithThem ? 1 : 0;
        viewer->close();
        QApplication::processEvents();
    }
    EXPECT_GT(sentOver, 0) << "the stamp never fell below the day's last line";
}

// The audit's pages hold, station by station, the lines of one statement
// over the whole period: the bill and out-patient lines of catalogued and
// uncatalogued stations and of none, a station's stock issues, and a return
// counted for the station of the issue it returns (issued before the period).
TEST_F(MenuReports, TheAuditPagesHoldTheLinesOfTheWholePeriodStatement)
{
    const QDateTime now = session().ServerDate;
    const QString bill = QStringLiteral("INSERT INTO BILLING..%1 (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate,"
                                        " Quantity, Amount, UserID, StationID) VALUES (?, '800002', 'LB', 'LB001', 'CBC', ?, ?, 1, 100, 'N001', ?)");
    // Beside the catalogue's DR and MIC: lines of no station, of a blank one,
    // and of stations it does not name, alone or two together below, between
    // and above its codes.
    const QVariantList billStations = {QStringLiteral("DR"),  QStringLiteral("MIC"), QVariant(),           QStringLiteral("ZZ9"),
                                       QStringLiteral("DRA"), QStringLiteral("DRB"), QStringLiteral("ZZ8"), QStringLiteral("AN1"),
                                       QString(QLatin1String(""))};
    for (int i = 0; i < 80; ++i)
        conn().execute(bill.arg(QLatin1String(i % 5 == 4 ? "tbBillOPDailyOut" : "tbBillDailyBill")),
                       {QStringLiteral("800102"), QStringLiteral("AU%1").arg(i, 4, 10, QLatin1Char('0')), now.addSecs(-1800 * (i + 1)),
                        billStations[i % billStations.size()]});
    conn().execute(bill.arg(QLatin1String("tbBillDailyBill")),   // before the period
                   {QStringLiteral("800102"), QStringLiteral("AU-OLD"), now.addDays(-30), QStringLiteral("GONE")});
    const QString stock = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity,"
                                         " Amount, UserID, RevenueID, StationID, CreditMemoNum) VALUES ('800002', '800102', ?, ?, ?, ?, ?, 'N001', 'CS', ?, ?)");
    for (int i = 0; i < 12; ++i)
        conn().execute(stock, {QStringLiteral("CS0001"), now.addSecs(-2400 * (i + 1)), QStringLiteral("SK%1").arg(i), 1, 50,
                               QStringLiteral("WRD"), QVariant()});
    conn().execute(stock, {QStringLiteral("CS0002"), now.addDays(-20), QStringLiteral("SK-OLD"), 2, 80, QStringLiteral("OLD"), QVariant()});
    conn().execute(stock, {QStringLiteral("CS0002"), now.addDays(-1), QStringLiteral("SK-OLD"), 1, 40, QVariant(), QStringLiteral("CM-AU1")});

    const QDate from = today.addDays(-7);
    const QVariantList days = {QDateTime(from, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59))};
    const db::Recordset whole = conn().query(
        QStringLiteral(
            "SELECT x.StationID, ISNULL(c.Station, x.StationID) AS Station, x.RefNum"
            "  FROM (SELECT 'B' AS Kind, b.StationID, b.RefNum, b.TransDate FROM BILLING..tbBillDailyBill AS b"
            "         WHERE b.TransDate >= ? AND b.TransDate <= ?"
            "        UNION ALL"
            "        SELECT 'B', o.StationID, o.RefNum, o.TransDate FROM BILLING..tbBillOPDailyOut AS o"
            "         WHERE o.TransDate >= ? AND o.TransDate <= ?"
            "        UNION ALL"
            "        SELECT 'I', s.StationID, s.RefNum, s.TransDate FROM INVENTORY..tbInvStockCard AS s"
            "         WHERE s.TransDate >= ? AND s.TransDate <= ? AND ISNULL(s.StationID, '') <> ''"
            "           AND ISNULL(s.CreditMemoNum, '') = '' AND ISNULL(s.Status, '') <> 'R'"
            "        UNION ALL"
            "        SELECT 'R', (SELECT MAX(i.StationID) FROM INVENTORY..tbInvStockCard AS i"
            "                      WHERE i.IDNum = r.IDNum AND i.ItemID = r.ItemID AND i.RefNum = r.RefNum"
            "                        AND ISNULL(i.CreditMemoNum, '') = '' AND ISNULL(i.StationID, '') <> ''),"
            "               r.CreditMemoNum, r.TransDate FROM INVENTORY..tbInvStockCard AS r"
            "         WHERE r.TransDate >= ? AND r.TransDate <= ? AND ISNULL(r.CreditMemoNum, '') <> '') AS x"
            "  LEFT JOIN BUILD_FILE..tbCoStation AS c ON c.StationID = x.StationID"
            " WHERE x.Kind = 'B' OR x.StationID IS NOT NULL"
            " ORDER BY x.StationID, x.RefNum, x.TransDate"),
        days + days + days + days);
    QStringList expected;
    int stations = 0;
    for (int r = 0; r < whole.rowCount(); ++r) {
        if (r == 0 || whole.valueAt(r, 0) != whole.valueAt(r - 1, 0)) {
            if (r > 0)
                expected << QStringLiteral("Subtotal");
            // A station the catalogue does not name is headed by its code alone.
            const bool named = whole.textAt(r, 1) != whole.textAt(r, 0);
            expected << (named ? QStringLiteral("Station %1 - %2").arg(whole.textAt(r, 0), whole.textAt(r, 1))
                               : QStringLiteral("Station %1").arg(whole.textAt(r, 0)).trimmed());
            ++stations;
        }
        expected << whole.textAt(r, 2);
    }
    expected << QStringLiteral("Subtotal") << QStringLiteral("Total");
    for (const char *station : {"Station", "Station ZZ9", "Station ZZ8", "Station DRA", "Station DRB", "Station AN1", "Station WRD",
                                "Station OLD"})
        EXPECT_TRUE(expected.contains(QLatin1String(station))) << station << "\n" << str(expected.join(QLatin1Char('\n')));
    EXPECT_FALSE(expected.contains(QStringLiteral("AU-OLD")));
    EXPECT_TRUE(expected.contains(QStringLiteral("CM-AU1")));

    report::setLayoutInIdleTime(false);
    answerModals({period(from, today)});
    // The table's rows as the pages hold them: station headings, each
    // line's slip, the subtotals and the total.
    EXPECT_EQ(pagedTableRows(QStringLiteral("mnuAudit"), QStringLiteral("ISNULL(u.PostedBy, '') AS PostedBy"),
                             stations, QStringLiteral("Slip #"), 11),
              expected);
    report::setLayoutInIdleTime(true);
}
