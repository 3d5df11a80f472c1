// One mother's documents on the demo hospital, as a nurse prints them: her
// returns on the chart's lists of posted supplies and medicines, read line by
// line against her statement of account, the age every document about her
// prints, and the medicines and totals of another's documents.

#include "PatientDocumentsFixture.h"

#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "dr_records/frmChart.h"
#include "platform/report/ReportViewer.h"
#include "results/HeartResultsPage.h"
#include "results/RadiologyResultsPage.h"
#include "ward_requests/frmRequestReprint.h"
#include "wider/PatientRecords.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"

#include <QTabWidget>
#include <QTextEdit>

using namespace testsupport;

namespace {

class OneMothersDocuments : public PatientDocumentsTest {
protected:
    void SetUp() override
    {
        PatientDocumentsTest::SetUp();
        session().NurseConfinement = &confinement;
        session().NurseConfinementResults = &confinementResults;
    }
    void TearDown() override
    {
        session().NurseConfinement = nullptr;
        session().NurseConfinementResults = nullptr;
        PatientDocumentsTest::TearDown();
    }

    // The statement of account of the chart (F11), as its preview renders it.
    QString statementText()
    {
        reports->toEngine = true;
        QTest::keyClick(ui::window<frmFinal>().txtPatient, Qt::Key_F11);
        return lastReportText();
    }
    // The report the open chart's result tab `tab` prints for the row of
    // `requestNum`: the row clicked (`click`), then its "View" (`view`).
    template <class Page>
    QString resultText(int tab, const QString &requestNum, void (Page::*click)(), std::function<QPushButton *(Page *)> view)
    {
        reports->toEngine = true;
        reports->calls.clear();
        frmFinal &chart = ui::window<frmFinal>();
        chart.tabSSTab1->setCurrentIndex(int(ChartSlot::Results));
        chart.tabSSTab2->setCurrentIndex(tab);
        auto *page = chart.pageAs<Page>(resultSlot(tab));
        EXPECT_NE(page, nullptr);
        if (!page)
            return {};
        const int row = page->grid()->findRow(1, requestNum);
        EXPECT_GT(row, 0) << str(requestNum) << " is not on the result list";
        page->grid()->setRow(row);
        (page->*click)();
        view(page)->click();
        EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->texts().join(QLatin1Char('|')));
        return lastReportText();
    }

    clsConfinement confinement;
    clsConfinementResults confinementResults;
};

// Runs `print` and returns the text of the modal preview it opens.
QString modalPreviewOf(const std::function<void()> &print)
{
    QString text;
    onNextModal([&](QWidget *w) {
        if (auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(w))
            text = sheet->CRViewer1->report()->toText();
        w->close();
    });
    print();
    return text;
}

} // namespace

// Four of the central supply's gauze and four ampules of the pharmacy's
// oxytocin charged to Dela Rosa through "Post Charges", two of each given
// back through the return window on a credit memo: the chart's "Posted
// Supplies" and "Posted Medicines" show the issue under its slip and the
// return under the memo, negative, line by line as her statement of account
// shows them under the same department, and the same net total.
TEST_F(OneMothersDocuments, PostedSuppliesAndMedicinesShowAReturnAsTheStatementOfAccountDoes)
{
    setRights(QStringLiteral("|3|17|19|"));
    noSupervisorForCancellations();
    validations->always(QStringLiteral("N001"));
    choose(DelaRosaIDNum);

    struct Case {
        const char *report;
        const char *type;   // of the chart's report list
        bool supplies;
        const char *revenue, *code, *search;
        const char *department;
    };
    const Case cases[] = {
        {"Posted Supplies", "5", true, "cs", "CS0001", "gau", "CS - CENTRAL SUPPLY"},
        {"Posted Medicines", "4", false, "ph", "PH0001", "syn", "PH - PHARMACY"},
    };
    frmCharge &w = postCharges();
    QStringList slips, memos;
    for (const Case &c : cases) {
        slips << chargeItem(w, QLatin1String(c.revenue), QLatin1String(c.code), QLatin1String(c.search), QStringLiteral("4"));
        ASSERT_FALSE(slips.last().isEmpty()) << c.report << ": " << str(prompts->texts().join(QLatin1Char('|')));
    }
    for (const Case &c : cases) {
        memos << returnIssued(c.supplies, QLatin1String(c.code), QStringLiteral("2"));
        ASSERT_FALSE(memos.last().isEmpty()) << c.report << ": " << str(prompts->texts().join(QLatin1Char('|')));
    }
    // The returns stay written as the other departments read them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RevenueID FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {memos[0]}),
              QVariant(QStringLiteral("CC")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RevenueID FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {memos[1]}),
              QVariant(QStringLiteral("PC")));

    const QString statement = statementText();
    const Lines onStatement = linesOf(statement, {5, 0, 1, 2, 3, 4});
    const auto under = [](const Lines &lines, const QString &department) {
        Lines kept;
        for (const DocumentLine &l : lines)
            if (l.department == department)
                kept << l;
        return kept;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.report);
        const QString posted = stationReportText(QLatin1String(c.type));
        const Lines onPosted = linesOf(posted, {8, 0, 1, 3, 5, 6});
        const Lines stated = under(onStatement, QLatin1String(c.department));
        EXPECT_EQ(under(onPosted, QLatin1String(c.department)), onPosted) << shown(onPosted);
        EXPECT_EQ(onPosted, stated) << "posted:\n" << shown(onPosted) << "\nstatement:\n" << shown(stated);

        // The issue under its slip, the return under the memo, negative.
        ASSERT_EQ(onPosted.size(), 2) << str(posted);
        const auto issue = std::find_if(onPosted.begin(), onPosted.end(), [&](const DocumentLine &l) { return l.reference == slips[i]; });
        const auto back = std::find_if(onPosted.begin(), onPosted.end(), [&](const DocumentLine &l) { return l.reference == memos[i]; });
        ASSERT_TRUE(issue != onPosted.end() && back != onPosted.end()) << shown(onPosted);
        EXPECT_EQ(issue->quantity, 4);
        EXPECT_EQ(back->quantity, -2);
        const double returned =
            scalar(QStringLiteral("SELECT Amount FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {memos[i]}).toDouble();
        EXPECT_GT(returned, 0) << "the return window writes the amount positive";
        EXPECT_NEAR(back->amount, -returned, 0.001);
        EXPECT_TRUE(posted.contains(QStringLiteral("RETURN OF ") + slips[i])) << str(posted);

        // The same net total on both documents.
        const std::optional<double> total = amountOnLine(posted, QStringLiteral("Total"));
        ASSERT_TRUE(total) << str(posted);
        EXPECT_NEAR(*total, sumOf(stated), 0.001);
        EXPECT_NEAR(*total, issue->amount - returned, 0.001);
    }
}

// Dela Rosa, born on 04/12/1996, whose admission recorded her age as 29:
// every document about her prints the age her chart shows on the day it is
// printed, whether the document reads it itself or is handed the chart's.
TEST_F(OneMothersDocuments, EveryDocumentAboutHerPrintsTheAgeHerChartShows)
{
    setRights(QStringLiteral("|3|10|16|17|19|"));
    validations->always(QStringLiteral("N001"));
    choose(DelaRosaIDNum);
    ASSERT_EQ(scalar(QStringLiteral("SELECT Age FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {DelaRosaIDNum}),
              QVariant(QStringLiteral("29")));
    const QString age = registry::ageInYears(QDate(1996, 4, 12), session().ServerDate.date());
    frmCharge &charges = postCharges();   // the chart opened from the list, then its "Post Charges"
    frmFinal &chart = ui::window<frmFinal>();
    EXPECT_EQ(chart.txtAge->text(), age);
    EXPECT_NE(age, QStringLiteral("29"));

    // An operating chart stored for her, printed from the chart window as the
    // patient index opens it.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbDRChart (OPERATINGNUM, HOSPNUM, IDNUM, TRANSDATE, USERID, ProcedureID, "
                                  "StationID, REFNUM, OperationDate) VALUES (7101, ?, ?, GETDATE(), 'N001', 'DR001', 'DR', "
                                  "'DR400101A', CONVERT(date, GETDATE()))"),
                   {DelaRosaHospNum, DelaRosaIDNum});
    const auto operatingChart = [&] {
        const PatientContext chosen = patient();
        patient().OperatingNum = QStringLiteral("7101");
        frmChart w;
        w.setProcedureID(QStringLiteral("DR001"));
        w.setProcedureName(QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
        w.setRefNum(QStringLiteral("DR400101A"));
        EXPECT_TRUE(w.Form_Load());
        const QString text = modalPreviewOf([&] { w.cmdOption_Click(2); });
        patient() = chosen;
        return text;
    };
    // A caesarean delivery of hers, recorded with the age the record window
    // showed on its day.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbDRMasterFile (IDNum, HospNum, Age, RoomID, DateofDelivery, deliverymode, "
                                  "Anesthesiatype, Fetus, aogbs, UserID, Surgeon1, RefNum, ProcedureID, TransDate) VALUES "
                                  "(?, ?, '29', 'DR-01', GETDATE(), '1', '2', '1', '1', 'N001', 'D001', 'DR400101B', 'DR601', GETDATE())"),
                   {DelaRosaIDNum, DelaRosaHospNum});
    const auto deliveryList = [this] {
        answerModals({period(today, today)});
        return commandReportText("mnuCaesarean_Click");
    };
    const auto logbook = [this] {   // its part 1, the deliveries; part 2 counts them
        reports->toEngine = true;
        reports->calls.clear();
        answerModals({month(today, QStringLiteral("1"))});
        run("mnuDRLogbook_Click");
        EXPECT_EQ(reports->calls.size(), 2u) << str(prompts->last());
        const QString part1 = lastReportText();
        lastReportText();
        return part1;
    };
    const auto menuReport = [this](const char *slot) { return [this, slot] { return commandReportText(slot); }; };
    const auto listReport = [this](const char *type) { return [this, type] { return stationReportText(QLatin1String(type)); }; };

    const QString ageSex = QStringLiteral("Age / Sex: (\\S*) /");
    const QString sexAge = QStringLiteral("Sex / Age: \\S+ / (\\S*)");
    const QString herRow = QStringLiteral("400101 \\| DELA ROSA, MARICEL BAUTISTA \\| ");
    struct Document {
        const char *name;
        std::function<QString()> text;
        QString age;   // a pattern whose first group is the age printed
    };
    const std::vector<Document> documents = {
        {"Request Status", menuReport("mnuRS_Click"), ageSex},
        {"Admission Assessment for OB", menuReport("mnuAssessOB_Click"), ageSex},
        {"Labor Monitoring Sheet", menuReport("mnuMonitoringSheet_Click"), ageSex},
        {"Maternal Risk Factor Checklist", menuReport("mnuRiskFactor_Click"), ageSex},
        {"Laboratory Chemistry Result", menuReport("mnuLabChemistry_Click"), ageSex},
        {"Laboratory Hematology Result", menuReport("mnuLabHematology_Click"), ageSex},
        {"Laboratory Immuno/Serology Result", menuReport("mnuLabImmunoSerology_Click"), ageSex},
        {"Laboratory Microbiology Result", menuReport("mnuLabMicrobiology_Click"), ageSex},
        {"Laboratory Microscopic Result", menuReport("mnuLabMicroscopic_Click"), ageSex},
        {"Posted Medicines", listReport("4"), ageSex},
        {"Posted Supplies", listReport("5"), ageSex},
        {"Diet List", listReport("0"), herRow + QStringLiteral("(\\S*) \\|")},
        {"Census Report (All Station)", listReport("13"), herRow + QStringLiteral("(\\S*) / ")},
        {"Clinical Summary",
         [&] {
             reports->toEngine = true;
             reports->calls.clear();
             chart.tabSSTab1->setCurrentIndex(int(ChartSlot::ClinicalSummary));
             auto *page = chart.pageAs<ClinicalSummaryPage>(ChartSlot::ClinicalSummary);
             page->Get_ClinicalSummary();
             page->mshflexClin->setRow(page->mshflexClin->findRow(1, DelaRosaIDNum));
             page->mshflexClin_Click();
             page->cmdClinicalOption[1]->click();
             return lastReportText();
         },
         QStringLiteral("(?:^|\\s)Age: (\\S*)")},
        {"Vital Signs",
         [&] {
             reports->toEngine = true;
             reports->calls.clear();
             chart.tabSSTab1->setCurrentIndex(int(ChartSlot::VitalSigns));
             QPushButton *print = chart.pageAs<VitalSignsPage>(ChartSlot::VitalSigns)->cmdPrintVitalSigns;
             EXPECT_TRUE(print->isEnabled());
             print->click();
             EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->texts().join(QLatin1Char('|')));
             return lastReportText();
         },
         sexAge},
        {"X-ray result",
         [&] {
             return resultText<results::RadiologyResultsPage>(0, QStringLiteral("XR190001"),
                                                               &results::RadiologyResultsPage::mshflexXray_Click,
                                                               [](results::RadiologyResultsPage *p) { return p->cmdResult[2]; });
         },
         ageSex},
        {"12-lead ECG",
         [&] {
             return resultText<results::HeartResultsPage>(4, QStringLiteral("HS190001"),
                                                          &results::HeartResultsPage::mshflexHeart_Click,
                                                          [](results::HeartResultsPage *p) { return p->cmdExitResultE[2]; });
         },
         ageSex},
        {"Pharmacy request form (duplicate)",
         [&] {
             reports->toEngine = false;   // the form's modal preview is only recorded
             reports->calls.clear();
             onNextModal([](QWidget *dialog) {
                 auto *w = qobject_cast<frmRequestReprint *>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->mshPerTransaction->setRow(1);
                 w->mshPerTransaction_Click();
                 w->mshDetailed->setRow(1);
                 w->cmdPrint->click();
                 w->close();
             });
             showRequestReprint(QStringLiteral("PH"), chart);
             EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->texts().join(QLatin1Char('|')));
             return reports->calls.empty() ? QString() : ReportText(reports->calls.back().path, reports->calls.back().values);
         },
         QStringLiteral("Age / Sex: (\\S*)/")},
        {"Operation Procedure", operatingChart, sexAge},
        {"Caesarean Section Report", deliveryList, herRow + QStringLiteral("(\\S*) \\|")},
        {"DR Logbook", logbook, herRow + QStringLiteral("(\\S*) \\|")},
        {"Charge slip",
         [&] {
             chargeGauze(charges, QStringLiteral("1"));
             EXPECT_FALSE(reports->calls.empty());
             return reports->calls.empty() ? QString() : ReportText(reports->calls.back().path, reports->calls.back().values);
         },
         ageSex},
    };
    for (const Document &d : documents) {
        SCOPED_TRACE(d.name);
        const QString text = d.text();
        const QRegularExpressionMatch printed = QRegularExpression(d.age).match(text);
        ASSERT_TRUE(printed.hasMatch()) << str(text);
        EXPECT_EQ(printed.captured(1), age) << str(text);
    }
}

// Espinosa holds what the pharmacy and the central supply issued her (the
// demo: oxytocin, magnesium sulfate, gloves, a cannula) and what the station
// posts now through "Post Charges": three ampules of Syntocinon and five
// gauze. Her clinical summary lists every medicine she had, on screen and in
// print, and no supply; each document's total says what it covers and
// covers it: "Posted Medicines" every medicine issued to her, the Patient's
// DR Ledger the station's charges, her statement of account and the list of
// procedures and supplies/drugs the account.
TEST_F(OneMothersDocuments, EspinosasMedicinesAreOnHerSummaryAndEachTotalCoversWhatItSays)
{
    const QString espinosa = QStringLiteral("400104");
    setRights(QStringLiteral("|3|17|19|"));
    validations->always(QStringLiteral("N001"));
    choose(espinosa);
    frmCharge &w = postCharges();
    ASSERT_FALSE(chargeItem(w, QStringLiteral("ph"), QStringLiteral("PH0001"), QStringLiteral("syn"), QStringLiteral("3")).isEmpty())
        << str(prompts->texts().join(QLatin1Char('|')));
    ASSERT_FALSE(chargeItem(w, QStringLiteral("cs"), QStringLiteral("CS0001"), QStringLiteral("gau"), QStringLiteral("5")).isEmpty())
        << str(prompts->texts().join(QLatin1Char('|')));

    const auto sum = [&](const QString &rows) {
        return scalar(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM ") + rows, {espinosa}).toDouble();
    };
    const double stationsStock = sum(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ISNULL(StationID, '') = 'DR'"));
    const double issuedByOthers = sum(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ISNULL(StationID, '') = ''"));
    const double bills = sum(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ?"));
    const double stationsBills = sum(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ? AND StationID = 'DR'"));
    const double medicines = sum(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND RevenueID = 'PH'"));
    ASSERT_GT(issuedByOthers, 0) << "the demo's issues of the pharmacy and the central supply";

    HistoryReads reads(conn());
    // Her medicines, whoever issued them, with the quantity issued.
    struct Medicine { const char *name; const char *quantity; };
    const Medicine hers[] = {{"OXYTOCIN 10 IU/ML AMPULE", "4"}, {"MAGNESIUM SULFATE 50% 2 ML AMPULE", "6"},
                             {"SYNTOCINON 10 IU/ML AMPULE", "3"}};
    frmFinal &chart = ui::window<frmFinal>();
    chart.tabSSTab1->setCurrentIndex(int(ChartSlot::ClinicalSummary));
    auto *page = chart.pageAs<ClinicalSummaryPage>(ChartSlot::ClinicalSummary);
    ASSERT_NE(page, nullptr);
    page->mshflexClin->setRow(page->mshflexClin->findRow(1, espinosa));
    page->mshflexClin_Click();
    page->cmdClinical[0]->click();
    const QString onScreen = page->rtbClinical->toPlainText();
    reports->toEngine = true;
    reports->calls.clear();
    page->cmdClinicalOption[1]->click();
    const QString printed = lastReportText();
    for (const Medicine &m : hers) {
        SCOPED_TRACE(m.name);
        const QRegularExpression screenLine(QStringLiteral("\\d\\d/\\d\\d/\\d{4} +%1 +%2 *$")
                                                .arg(QRegularExpression::escape(QLatin1String(m.name)), QLatin1String(m.quantity)),
                                            QRegularExpression::MultilineOption);
        EXPECT_TRUE(screenLine.match(onScreen).hasMatch()) << str(onScreen);
        EXPECT_TRUE(printed.contains(QStringLiteral("| %1 |  | %2\n").arg(QLatin1String(m.name), QLatin1String(m.quantity))))
            << str(printed);
    }
    for (const QString &document : {onScreen, printed}) {
        EXPECT_FALSE(document.contains(QStringLiteral("No medicines."))) << str(document);
        EXPECT_FALSE(document.contains(QStringLiteral("GAUZE")) || document.contains(QStringLiteral("GLOVES")))
            << "a supply is no medicine\n" << str(document);
    }

    // Posted Medicines: every medicine issued to her.
    const QString posted = stationReportText(QStringLiteral("4"));
    ASSERT_TRUE(amountOnLine(posted, QStringLiteral("Total"))) << str(posted);
    EXPECT_NEAR(*amountOnLine(posted, QStringLiteral("Total")), medicines, 0.001) << str(posted);

    // The ledger: the station's charges, under a total that says so.
    const QString ledger = ledgerText();
    EXPECT_FALSE(ledger.contains(QStringLiteral("C400401")) || ledger.contains(QStringLiteral("C400402")))
        << "the pharmacy's and the central supply's slips\n" << str(ledger);
    const std::optional<double> stations = amountOnLine(ledger, QStringLiteral("Total of the station's charges"));
    ASSERT_TRUE(stations) << str(ledger);
    EXPECT_NEAR(*stations, stationsStock + stationsBills, 0.001) << str(ledger);

    // The statement of account: the whole account, the issues of the
    // pharmacy and the central supply included.
    const QString statement = statementText();
    EXPECT_TRUE(statement.contains(QStringLiteral("C400401 | OXYTOCIN 10 IU/ML AMPULE | 4 | 620.00"))) << str(statement);
    EXPECT_TRUE(statement.contains(QStringLiteral("C400402 | STERILE GLOVES SIZE 7 | 5 | 225.00"))) << str(statement);
    static const QRegularExpression accountTotal(QStringLiteral("Total of the account: (-?[\\d,]+\\.\\d\\d)"));
    const QRegularExpressionMatch total = accountTotal.match(statement);
    ASSERT_TRUE(total.hasMatch()) << str(statement);
    const double account = bills + stationsStock + issuedByOthers;
    EXPECT_NEAR(amountIn(total.captured(1)), account, 0.001) << str(statement);

    // The list of procedures and supplies/drugs: her one admission, as the
    // statement has it.
    reports->calls.clear();
    run("mnuProcedureSupplies_Click");
    const QString list = lastReportText();
    EXPECT_TRUE(list.contains(QStringLiteral("C400401 | 10002 | MAGNESIUM SULFATE 50% 2 ML AMPULE | 6 | 780.00"))) << str(list);
    ASSERT_TRUE(amountOnLine(list, QStringLiteral("Total"))) << str(list);
    EXPECT_NEAR(*amountOnLine(list, QStringLiteral("Total")), account, 0.001) << str(list);
    // Each read by index, not the whole stock card.
    EXPECT_TRUE(reads.fullReads().isEmpty()) << str(reads.fullReads().join(QLatin1Char('\n')));
}
