// The main window's patient documents on the demo hospital, as a nurse
// meets them: the Patient's Ledger and Request Status of the mother chosen
// last in the patient list or the late-charge search, the Patient's Ledger
// and the other readers of the chosen patient after the patient index
// opened another mother's record, the
// commands refused while no patient is chosen as a whole, and a supply
// charged through "Post Charges" on the ledger and the day's audit, netted
// again by its revocation or its return on a credit memo.

#include "PatientDocumentsFixture.h"
#include "support/FaultInjection.h"
#include "support/PrintedPages.h"

#include "charges/frmCdfViewing.h"
#include "charges/frmListPackage.h"
#include "chart/RequestStatusPage.h"
#include "discharge/frmDischargeMenu.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "platform/report/PagedDocument.h"

#include <QRegularExpression>
#include <QSet>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace testsupport;

namespace {

// The readers of the chosen mother, and her charges on the documents.
class ChosenPatientReports : public PatientDocumentsTest {
protected:
    // DELA ROSA chosen in the patient list by a nurse who may charge, return
    // and revoke (validated as N001, no supervisor asked).
    void chargingAndReturningForDelaRosa()
    {
        setRights(QStringLiteral("|3|19|22|"));
        noSupervisorForCancellations();
        validations->always(QStringLiteral("N001"));
        choose(DelaRosaIDNum);
    }
    // The totals of her Patient's Ledger (the station's charges) and of the day's Audit Report.
    std::optional<double> ledgerTotal() { return amountOnLine(ledgerText(), QStringLiteral("Total of the station's charges")); }
    std::optional<double> auditTotal() { return amountOnLine(auditOfTheDay(), QStringLiteral("Total")); }
    // The central supply's stock of the demo's surgical gauze.
    double gauzesOnHand()
    {
        return scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = '21' AND ItemID = 'CS0001'"))
            .toDouble();
    }
};

} // namespace

TEST_F(ChosenPatientReports, AfterThePatientIndexOpenedAnotherMothersRecordTheLedgerAndTheSuppliesListAreTheChosenMothers)
{
    choose(DelaRosaIDNum);
    const PatientContext chosen = patient();
    ASSERT_EQ(chosen.PatientName, QStringLiteral("DELA ROSA, MARICEL BAUTISTA"));

    struct Case {
        int mode;
        const char *otherMother;
        QStringList whileOpen;   // what the record window read
        const char *othersCharge;
    };
    const Case cases[] = {
        {0, "600001", {QString(), QString(), QStringLiteral("0")}, "NORMAL SPONTANEOUS DELIVERY"},
        {1, "600003", {QStringLiteral("600003"), QStringLiteral("600013"), QStringLiteral("0")},
         "LOW TRANSVERSE CESAREAN SECTION"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(openAnotherMothersRecord(c.mode, QLatin1String(c.otherMother)), c.whileOpen);

        const QString ledger = ledgerText();
        const QVariantList values = reports->calls.at(0).values;
        EXPECT_EQ(values.mid(4, 11),
                  (QVariantList{chosen.PatientName, QString(""), chosen.AccountNum, chosen.Guarantor, DelaRosaIDNum,
                                DelaRosaHospNum, chosen.AdmissionDate, chosen.DischargeDate, chosen.RoomID,
                                DelaRosaHospNum, DelaRosaIDNum}));
        for (const QString &shown : {chosen.PatientName, QStringLiteral("Hospital No.: 400001"),
                                     QStringLiteral("Adm. / Visit No.: 400101"), QStringLiteral("PROTHROMBIN TIME")})
            EXPECT_TRUE(ledger.contains(shown)) << str(shown) << "\n" << str(ledger);
        EXPECT_FALSE(ledger.contains(QLatin1String(c.othersCharge))) << str(ledger);
        EXPECT_FALSE(ledger.contains(QStringLiteral("No charges of the station"))) << str(ledger);

        // Another reader of the same values: the list of procedures and supplies.
        reports->calls.clear();
        run("mnuProcedureSupplies_Click");
        ASSERT_EQ(reports->calls.size(), 1u) << str(prompts->last());
        EXPECT_EQ(reports->calls[0].values.value(0), QVariant(DelaRosaHospNum));
        const QString supplies = lastReportText();
        EXPECT_TRUE(supplies.contains(chosen.PatientName)) << str(supplies);
        EXPECT_FALSE(supplies.contains(QLatin1String(c.othersCharge))) << str(supplies);
        EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
    }
}

// Mothers chosen one after another in the patient list and in the search of
// "Receivable Update": after each choice the Patient's Ledger and Request
// Status name the mother chosen last, in the values the preview gets and on
// the rendered page.
TEST_F(ChosenPatientReports, TheLedgerAndRequestStatusNameTheMotherChosenLastInTheListOrTheLateChargeSearch)
{
    struct Mother {
        const char *lateChargeSearch;   // the last name typed there; nullptr: chosen in the patient list
        bool inPatient;
        QString idNum, hospNum, name;
    };
    const Mother delaRosa{nullptr, true, DelaRosaIDNum, DelaRosaHospNum, QStringLiteral("DELA ROSA, MARICEL BAUTISTA")};
    const Mother tabanas{nullptr, true, QStringLiteral("800102"), QStringLiteral("800002"),
                         QStringLiteral("TABANAS, EVANGELINE CORTES")};
    const Mother alcantara{"ALCANTARA", true, QStringLiteral("900101"), QStringLiteral("900001"),
                           QStringLiteral("ALCANTARA, LOURDES PACQUIAO")};
    const Mother dizon{"DIZON", false, QStringLiteral("900201B"), QStringLiteral("900004"),
                       QStringLiteral("DIZON, MARIBEL SANTOS")};
    const std::vector<Mother> everyone{delaRosa, tabanas, alcantara, dizon};
    struct Order {
        const char *what;
        std::vector<Mother> choices;
    };
    const Order orders[] = {
        {"list, late-charge search, list twice", {delaRosa, alcantara, tabanas, delaRosa}},
        {"late-charge search, list twice, late-charge search", {alcantara, tabanas, delaRosa, dizon}},
    };
    for (const Order &order : orders) {
        SCOPED_TRACE(order.what);
        ui::UnloadAllForms();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        patient() = PatientContext{};
        for (const Mother &m : order.choices) {
            SCOPED_TRACE(str(m.name));
            if (m.lateChargeSearch)
                chooseForLateCharges(QLatin1String(m.lateChargeSearch), m.inPatient, m.idNum);
            else
                choose(m.idNum);
            ASSERT_FALSE(HasFailure());
            EXPECT_TRUE(menu->mnuLedger->isEnabled());
            EXPECT_TRUE(menu->mnuRS->isEnabled());

            const QString ledger = ledgerText();
            ASSERT_EQ(reports->calls.size(), 1u);
            const QVariantList values = reports->calls[0].values;
            EXPECT_EQ(values.value(4).toString(), m.name);
            EXPECT_EQ(values.value(8).toString(), m.idNum);
            EXPECT_EQ(values.value(9).toString(), m.hospNum);
            const QString status = commandReportText("mnuRS_Click");
            ASSERT_EQ(reports->calls.size(), 1u);
            EXPECT_EQ(reports->calls[0].values, QVariantList{m.idNum});
            for (const QString &page : {ledger, status}) {
                for (const QString &shown : {m.name, QStringLiteral("Hospital No.: ") + m.hospNum,
                                             QStringLiteral("Adm. / Visit No.: ") + m.idNum})
                    EXPECT_TRUE(page.contains(shown)) << str(shown) << "\n" << str(page);
                for (const Mother &other : everyone) {
                    if (other.idNum != m.idNum) {
                        EXPECT_FALSE(page.contains(other.name)) << str(other.name) << "\n" << str(page);
                    }
                }
            }
            EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
        }
    }
}

// ESPINOSA chosen in the patient list, her chart open; "Receivable Update"
// chooses ALCANTARA and is left with Exit. While it holds ALCANTARA the
// ledger is hers; once it has closed, every program-wide patient value is
// ESPINOSA's again, as the list chose her, and so is the ledger.
TEST_F(ChosenPatientReports, AfterReceivableUpdateClosesTheStationsPatientIsChosenWholeAgain)
{
    const QString espinosa = QStringLiteral("400104");
    choose(espinosa).mshflexList_DblClick();
    waitForChart(ui::window<frmFinal>());
    const PatientContext station = patient();
    ASSERT_EQ(station.PatientName, QStringLiteral("ESPINOSA, KRISTINE LAGUNDI"));
    ASSERT_GT(station.ListRow, 0);

    chooseForLateCharges(QStringLiteral("ALCANTARA"), true, QStringLiteral("900101"));
    ASSERT_FALSE(HasFailure());
    ledgerText();
    EXPECT_EQ(reports->calls.at(0).values.value(8).toString(), QStringLiteral("900101")) << "hers while the window holds her";

    ui::window<frmRecievable>().Command1_Click(2);   // Exit
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(ui::isLoaded<frmRecievable>());
    const PatientContext now = patient();
    const auto values = [](const PatientContext &p) {
        return QStringList{p.HospNum,   p.IDNum,     p.PatientType,   p.PatientName,         p.RoomClass,
                           p.AdmissionDate, p.DischargeDate, p.RoomID, p.RoomRateText, p.Age,
                           p.AccountNum, p.Guarantor, p.StationName,  p.PatientAddress,     p.Doctors.join(','),
                           p.SlipHeaderText, p.SlipAccountText, QString::number(p.ListRow), QString::number(p.ListRow2),
                           QString::number(p.DaysConfined)};
    };
    EXPECT_EQ(values(now), values(station));
    EXPECT_TRUE(menu->mnuInfo->isEnabled()) << "a row of the station's list is chosen again";

    const QString ledger = ledgerText();
    const QVariantList shown = reports->calls.at(0).values;
    EXPECT_EQ(shown.value(4).toString(), station.PatientName);
    EXPECT_EQ(shown.value(8).toString(), espinosa);
    EXPECT_TRUE(ledger.contains(station.PatientName)) << str(ledger);
    EXPECT_FALSE(ledger.contains(QStringLiteral("ALCANTARA"))) << str(ledger);
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
}

TEST_F(ChosenPatientReports, WithoutAPatientChosenAsAWholeThePatientCommandsSayPleaseSelectPatientAndShowNothing)
{
    const char *const commands[] = {"mnuLedger_Click", "mnuProcedureSupplies_Click", "mnuCF4_Click", "mnuLabor_Click",
                                    "mnuReprintLab_Click"};
    struct State {
        const char *what;
        std::function<void()> make;
    };
    const State states[] = {
        {"nobody chosen yet", [] {}},
        {"the list's cursor moved to another mother without a click",
         [this] {
             frmSearch &list = choose(DelaRosaIDNum);
             list.mshflexList->setRow(list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("800102")));
         }},
        {"a hospital number left blank",
         [this] {
             choose(DelaRosaIDNum);
             patient().HospNum = QStringLiteral("   ");
         }},
    };
    for (const State &s : states) {
        SCOPED_TRACE(s.what);
        patient() = PatientContext{};
        s.make();
        for (const char *command : commands) {
            SCOPED_TRACE(command);
            prompts->clear();
            reports->calls.clear();
            ModalsClosed modals;
            run(command);
            EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
            EXPECT_TRUE(reports->calls.empty());
            EXPECT_TRUE(modals.opened.isEmpty()) << str(modals.opened.join(QLatin1Char(',')));
            EXPECT_EQ(lastReportViewer(), nullptr);
        }
    }
}

// The gauze of the demo's central supply (CS0001 at 12.75) charged through
// "Post Charges": on the ledger and the day's audit under its slip, in their
// totals, written to the stock card only; its revocation nets it again.
TEST_F(ChosenPatientReports, ASupplyChargedThroughPostChargesIsOnTheLedgerAndTheAuditAndItsRevocationNetsIt)
{
    setRights(QStringLiteral("|3|22|"));
    noSupervisorForCancellations();
    choose(DelaRosaIDNum);
    const int bills = billRowsOfDelaRosa();
    const std::optional<double> ledgerBefore = ledgerTotal();
    const std::optional<double> auditBefore = auditTotal();
    ASSERT_TRUE(ledgerBefore && auditBefore);

    frmCharge &w = postCharges();
    const QString slip = chargeGauze(w, QStringLiteral("3"));
    ASSERT_FALSE(slip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    EXPECT_EQ(billRowsOfDelaRosa(), bills) << "a stock item goes to the stock card only";

    const QString amount = stockAmount(slip);
    QString ledger = ledgerText();
    EXPECT_TRUE(ledger.contains(slip + QStringLiteral(" | CS0001 | SURGICAL GAUZE 4X4 | 3 | ") + amount)) << str(ledger);
    EXPECT_NEAR(*amountOnLine(ledger, QStringLiteral("Total of the station's charges")), *ledgerBefore + amount.toDouble(), 0.001) << str(ledger);
    QString audit = auditOfTheDay();
    EXPECT_TRUE(audit.contains(slip + QStringLiteral(" | "))) << str(audit);
    EXPECT_TRUE(audit.contains(QStringLiteral(" | CS | CS0001 | SURGICAL GAUZE 4X4 | 3 | ") + amount + QStringLiteral(" | N001")))
        << str(audit);
    EXPECT_NEAR(*amountOnLine(audit, QStringLiteral("Total")), *auditBefore + amount.toDouble(), 0.001) << str(audit);

    // Revoked from the window's list of posted charges.
    reports->toEngine = false;
    ASSERT_NO_FATAL_FAILURE(pickPosted(w, QStringLiteral("CS0001")));
    validations->next(QStringLiteral("N001"), QStringLiteral("WRONG ITEM"));
    w.mshflexList_DblClick();
    ASSERT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001' AND Amount < 0"),
                    {DelaRosaIDNum}),
              1)
        << str(prompts->texts().join(QLatin1Char('|')));
    EXPECT_EQ(billRowsOfDelaRosa(), bills);

    ledger = ledgerText();
    EXPECT_TRUE(ledger.contains(slip + QStringLiteral(" | CS0001 | SURGICAL GAUZE 4X4 | -3 | -") + amount)) << str(ledger);
    EXPECT_NEAR(*amountOnLine(ledger, QStringLiteral("Total of the station's charges")), *ledgerBefore, 0.001) << str(ledger);
    audit = auditOfTheDay();
    EXPECT_TRUE(audit.contains(QStringLiteral("SURGICAL GAUZE 4X4 | -3 | -") + amount)) << str(audit);
    EXPECT_NEAR(*amountOnLine(audit, QStringLiteral("Total")), *auditBefore, 0.001) << str(audit);
}

// A supply charged from the central supply's store and one of it returned on a credit memo: the
// ledger and the audit show the return as a negative line under the memo,
// netted in their totals, and the chart's statement of account the same;
// each reads the stock card by an index.
TEST_F(ChosenPatientReports, ASupplyReturnedOnACreditMemoIsNettedOnTheLedgerTheAuditAndTheStatementOfAccount)
{
    setRights(QStringLiteral("|3|17|19|"));
    noSupervisorForCancellations();
    validations->always(QStringLiteral("N001"));
    choose(DelaRosaIDNum);
    const int bills = billRowsOfDelaRosa();
    const std::optional<double> ledgerBefore = ledgerTotal();
    const std::optional<double> auditBefore = auditTotal();
    ASSERT_TRUE(ledgerBefore && auditBefore);
    const QString slip = chargeGauze(postCharges(), QStringLiteral("4"));
    ASSERT_FALSE(slip.isEmpty());
    const QString charged = stockAmount(slip);

    // One gauze back through the return window, picked from what was issued.
    const QString memo = returnIssued(true, QStringLiteral("CS0001"), QStringLiteral("1"));
    ASSERT_FALSE(memo.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    const QString returned = stockAmount(memo);
    EXPECT_GT(returned.toDouble(), 0);
    EXPECT_EQ(billRowsOfDelaRosa(), bills);
    const double net = charged.toDouble() - returned.toDouble();
    // The return carries its own station, yet is no charge of it: the
    // posted-charges list, opened again in the same session, does not offer it.
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? AND StationID = 'DR'"), {memo}), 1);
    frmCharge &again = postCharges();
    for (int r = 1; r < again.mshflexList->Rows(); ++r)
        for (int c = 0; c < again.mshflexList->Cols(); ++c)
            EXPECT_NE(again.mshflexList->TextMatrix(r, c), memo) << "posted-charges row " << r;

    HistoryReads reads(conn());
    const QString ledger = ledgerText();
    EXPECT_TRUE(ledger.contains(slip + QStringLiteral(" | CS0001 | SURGICAL GAUZE 4X4 | 4 | ") + charged)) << str(ledger);
    EXPECT_TRUE(ledger.contains(memo + QStringLiteral(" | CS0001 | SURGICAL GAUZE 4X4 | -1 | -") + returned)) << str(ledger);
    EXPECT_NEAR(*amountOnLine(ledger, QStringLiteral("Total of the station's charges")), *ledgerBefore + net, 0.001) << str(ledger);
    const QString audit = auditOfTheDay();
    EXPECT_TRUE(audit.contains(memo + QStringLiteral(" | "))) << str(audit);
    EXPECT_TRUE(audit.contains(QStringLiteral(" | CS | CS0001 | SURGICAL GAUZE 4X4 | -1 | -") + returned + QStringLiteral(" | N001")))
        << str(audit);
    EXPECT_NEAR(*amountOnLine(audit, QStringLiteral("Total")), *auditBefore + net, 0.001) << str(audit);

    // The chart's statement of account (F11).
    frmFinal &chart = ui::window<frmFinal>();
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    const QString statement = lastReportText();
    EXPECT_TRUE(statement.contains(slip + QStringLiteral(" | SURGICAL GAUZE 4X4 | 4 | ") + charged)) << str(statement);
    EXPECT_TRUE(statement.contains(memo + QStringLiteral(" | SURGICAL GAUZE 4X4 | -1 | -") + returned)) << str(statement);
    EXPECT_TRUE(reads.fullReads().isEmpty()) << str(reads.fullReads().join(QLatin1Char('\n')));
}

// Gauzes charged through "Post Charges" come back whole on a credit memo
// while the charge window still lists them: its revocation is refused as
// the list's check refuses a charge revoked before, and nothing moves.
TEST_F(ChosenPatientReports, ASupplyReturnedWholeIsNotRevokedFromAListReadBeforeTheReturn)
{
    chargingAndReturningForDelaRosa();
    const double onHandBefore = gauzesOnHand();

    frmCharge &w = postCharges();
    const QString slip = chargeGauze(w, QStringLiteral("2"));
    ASSERT_FALSE(slip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    ASSERT_NO_FATAL_FAILURE(pickPosted(w, QStringLiteral("CS0001")));
    ASSERT_FALSE(returnIssued(true, QStringLiteral("CS0001"), QStringLiteral("2")).isEmpty());
    EXPECT_EQ(gauzesOnHand(), onHandBefore);
    const int lines = count(QStringLiteral("INVENTORY..tbInvStockCard WHERE ItemID = 'CS0001'"));
    const int adjustments = count(QStringLiteral("BILLING..tbBillAdjustInfo WHERE ItemID = 'CS0001'"));

    prompts->clear();
    ASSERT_NO_FATAL_FAILURE(pickPosted(w, QStringLiteral("CS0001")));
    w.mshflexList_DblClick();
    ASSERT_EQ(prompts->shown.size(), 1) << str(prompts->texts().join(QLatin1Char('|')));
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!"));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE ItemID = 'CS0001'")), lines);
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillAdjustInfo WHERE ItemID = 'CS0001'")), adjustments);
    EXPECT_EQ(gauzesOnHand(), onHandBefore);
}

// The gauze's unit amount has more than two decimals (29.33 for two). What
// was charged comes back whole, in one return or in two: the return of the
// rest credits what still stands, as the window shows it before posting, so
// the gauzes net to nothing on the ledger and the day's audit.
TEST_F(ChosenPatientReports, GauzesReturnedWholeNetToNothingWhateverTheRoundingOfTheirUnitAmount)
{
    struct Case {
        const char *name;
        const char *charged;
        QStringList returns;
    };
    const Case cases[] = {{"two back at once", "2", {"2"}}, {"three back, one then the rest", "3", {"1", "2"}}};
    chargingAndReturningForDelaRosa();
    const std::optional<double> ledgerBefore = ledgerTotal();
    const std::optional<double> auditBefore = auditTotal();
    ASSERT_TRUE(ledgerBefore && auditBefore);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCharge &w = postCharges();
        const QString slip = chargeGauze(w, QString::fromLatin1(c.charged));
        ASSERT_FALSE(slip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
        w.close();
        const double charged = stockAmount(slip).toDouble();
        double credited = 0;
        for (const QString &quantity : c.returns) {
            const QString memo = returnIssued(true, QStringLiteral("CS0001"), quantity);
            ASSERT_FALSE(memo.isEmpty());
            EXPECT_EQ(returnShown, stockAmount(memo)) << "the window showed what the memo credits";
            credited += stockAmount(memo).toDouble();
        }
        EXPECT_NEAR(credited, charged, 0.001) << "charged " << charged;
        EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = 'CS0001'"), {slip}),
                  1 + c.returns.size());
        EXPECT_NEAR(*ledgerTotal(), *ledgerBefore, 0.001) << str(ledgerText());
        EXPECT_NEAR(*auditTotal(), *auditBefore, 0.001) << str(auditOfTheDay());
    }
}

// Three gauzes charged, one returned on a credit memo, then the charge
// revoked: the revocation takes back the two still out, so that the
// store's stock, the ledger and the day's audit are what they were before
// the charge.
TEST_F(ChosenPatientReports, ASupplyPartlyReturnedThenRevokedLeavesTheStockAndTheBillAsBeforeTheCharge)
{
    chargingAndReturningForDelaRosa();
    const double onHandBefore = gauzesOnHand();
    const std::optional<double> ledgerBefore = ledgerTotal();
    const std::optional<double> auditBefore = auditTotal();
    ASSERT_TRUE(ledgerBefore && auditBefore);

    frmCharge &w = postCharges();
    const QString slip = chargeGauze(w, QStringLiteral("3"));
    ASSERT_FALSE(slip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    const QString charged = stockAmount(slip);
    const QString memo = returnIssued(true, QStringLiteral("CS0001"), QStringLiteral("1"));
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_EQ(gauzesOnHand(), onHandBefore - 2);

    reports->toEngine = false;
    prompts->clear();
    ASSERT_NO_FATAL_FAILURE(pickPosted(w, QStringLiteral("CS0001")));
    w.mshflexList_DblClick();
    // What is left of the slip's amount once the return's is taken away.
    const QString twoOf = QString::number(charged.toDouble() - stockAmount(memo).toDouble(), 'f', 2);
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = 'CS0001' AND Quantity = -2 "
                                   "AND Amount = ?"),
                    {slip, -twoOf.toDouble()}),
              1)
        << str(prompts->texts().join(QLatin1Char('|')));
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillAdjustInfo WHERE RefNum = ? AND ItemID = 'CS0001' AND Quantity = -2 "
                                   "AND Amount = ?"),
                    {slip, -twoOf.toDouble()}),
              1);
    EXPECT_EQ(gauzesOnHand(), onHandBefore);

    const QString ledger = ledgerText();
    EXPECT_TRUE(ledger.contains(slip + QStringLiteral(" | CS0001 | SURGICAL GAUZE 4X4 | -2 | -") + twoOf)) << str(ledger);
    EXPECT_NEAR(ledgerTotal().value_or(-1), *ledgerBefore, 0.001) << str(ledger);
    EXPECT_NEAR(auditTotal().value_or(-1), *auditBefore, 0.001) << str(auditOfTheDay());
}

// One mother's day on the four documents that read the stations' stock
// card: a supply charged, a second charged and revoked, one returned on a
// credit memo through the return window, a package posted and, once she is
// discharged, a late charge through "Receivable Update". The Patient's
// Ledger and the day's Audit Report (the station's lines) agree line by line
// and in total, and so do the statement of account and the list of
// procedures and supplies/drugs (every line of the admission); they differ
// from the ledger by the other stations' lines alone. Each line stands under
// one department on the slip, the posted-charges list and the documents.
TEST_F(ChosenPatientReports, OneMothersChargesReturnPackageAndLateChargeReadTheSameOnTheFourDocuments)
{
    setRights(QStringLiteral("|3|13|17|19|22|"));
    noSupervisorForCancellations();
    validations->always(QStringLiteral("N001"));
    QTimer doctorPrompt;   // a save of "DR" rows asks for the requesting doctor
    answerRequestingDoctor(doctorPrompt, QStringLiteral("REYES, ANA"));
    choose(DelaRosaIDNum);

    // A supply charged.
    frmCharge &w = postCharges();
    const QString gauzeSlip = chargeGauze(w, QStringLiteral("4"));
    ASSERT_FALSE(gauzeSlip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));

    // A second charged, then revoked from the posted-charges list.
    key(w, QStringLiteral("cs"));
    pickers->pickItem(QStringLiteral("CS0002"));
    key(w, QStringLiteral("dia"));
    key(w, QStringLiteral("2"));
    w.Command1_Click(0);
    const QString diaperSlip = scalar(QStringLiteral("SELECT MAX(RefNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0002'"),
                                      {DelaRosaIDNum})
                                   .toString();
    ASSERT_FALSE(diaperSlip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    ASSERT_NO_FATAL_FAILURE(pickPosted(w, QStringLiteral("CS0002")));
    w.mshflexList_DblClick();
    ASSERT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0002' AND Amount < 0"), {DelaRosaIDNum}), 1)
        << str(prompts->texts().join(QLatin1Char('|')));

    // A package: every item of the normal delivery package posted on one slip.
    reports->calls.clear();
    testsupport::onNextModal([](QWidget *dialog) {
        auto *picker = qobject_cast<frmListPackage *>(dialog);
        ASSERT_NE(picker, nullptr);
        picker->mshflexPackage->setRow(picker->mshflexPackage->findRow(1, QStringLiteral("NSD1")));
        picker->mshflexPackage_Click();
        picker->cmdOption[1]->click();
    });
    w.Command1[1]->click();
    w.Command1_Click(0);
    const QString packageSlip = scalar(QStringLiteral("SELECT MAX(RefNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'DF0001'"),
                                       {DelaRosaIDNum})
                                    .toString();
    ASSERT_FALSE(packageSlip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    ASSERT_FALSE(reports->calls.empty()) << "no slip for the package";
    const QString slipText = ReportText(reports->calls.back().path, reports->calls.back().values);
    // The posted-charges list's department of each of the package's stock items.
    QMap<QString, QString> listed;
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        listed[w.mshflexList->TextMatrix(r, 2).trimmed()] = w.mshflexList->TextMatrix(r, 1).trimmed();

    // One of the first supply returned through the return window.
    const QString memo = returnIssued(true, QStringLiteral("CS0001"), QStringLiteral("1"));
    ASSERT_FALSE(memo.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));

    // Discharged and billed (the billing's part), then a late charge.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE(), BillingDate = GETDATE() WHERE IDNum = ?"),
                   {DelaRosaIDNum});
    menu->show();   // the late-charge window loads as it shows in the main window
    menu->mnuRUpdate->trigger();
    auto *late = ui::WindowRegistry::instance().find<frmRecievable>();
    ASSERT_NE(late, nullptr) << str(prompts->texts().join(QLatin1Char('|')));
    onNextModal([](QWidget *dialog) {
        auto *search = qobject_cast<frmSearchRecievable *>(dialog);
        ASSERT_NE(search, nullptr);
        search->optPatientType[0]->click();
        search->txtSearch[0]->setText(QStringLiteral("DELA ROSA"));
        search->Command1->click();
        search->mshflexList->setRow(search->mshflexList->findRow(2, DelaRosaIDNum));
        search->mshflexList_DblClick();
        if (search->isVisible())
            search->Command2->click();
    });
    late->Command1[3]->click();
    ASSERT_EQ(late->txtId->text().trimmed(), DelaRosaIDNum) << str(prompts->texts().join(QLatin1Char('|')));
    for (const QString &typed : {QStringLiteral("OR"), QStringLiteral("OR010"), QStringLiteral("1")}) {
        late->txtEntry->selectAll();
        QTest::keyClicks(late->txtEntry, typed);
        QTest::keyClick(late->txtEntry, Qt::Key_Return);
    }
    late->Command1[0]->click();
    const QString lateSlip = scalar(QStringLiteral("SELECT MAX(RefNum) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'OR010'"),
                                    {DelaRosaIDNum})
                                 .toString();
    ASSERT_FALSE(lateSlip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));
    late->close();

    // The four documents as the report engine renders them.
    reports->toEngine = true;
    const QString ledger = ledgerText();
    const QString audit = auditOfTheDay();
    reports->calls.clear();
    run("mnuProcedureSupplies_Click");
    const QString supplies = lastReportText();
    QTest::keyClick(ui::window<frmFinal>().txtPatient, Qt::Key_F11);
    const QString statement = lastReportText();

    const Lines onLedger = linesOf(ledger, {7, 0, 1, 3, 4, 5});
    // The audit's group of the Delivery Room, the ledger's station.
    QStringList stationGroup;
    bool inGroup = false;
    for (const QString &l : audit.split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("Station ")))
            inGroup = l.startsWith(QStringLiteral("Station DR "));
        if (inGroup)
            stationGroup << l;
    }
    const Lines onAudit = linesOf(stationGroup.join(QLatin1Char('\n')), {11, 1, 0, 6, 7, 8, 4},
                                  [](const QStringList &cells) { return cells[2].trimmed() == DelaRosaIDNum; });
    const Lines onStatement = linesOf(statement, {5, 0, 1, 2, 3, 4}) + linesOf(statement, {4, 0, 1, 2, 2, 3});
    Lines onSupplies = linesOf(supplies, {6, 0, 1, 3, 4, 5});
    std::sort(onSupplies.begin(), onSupplies.end());

    // The day's lines: the supply, the revoked one netted, the return under
    // its memo, the package's items and the late charge.
    for (const QString &reference : {gauzeSlip, diaperSlip, packageSlip, memo, lateSlip})
        EXPECT_TRUE(std::any_of(onLedger.begin(), onLedger.end(), [&](const DocumentLine &l) { return l.reference == reference; }))
            << str(reference) << "\n" << shown(onLedger);
    const auto line = [](const Lines &lines, const QString &reference, const QString &description) {
        Lines found;
        for (const DocumentLine &l : lines)
            if (l.reference == reference && l.description == description)
                found << l;
        return found;
    };
    const Lines returned = line(onLedger, memo, QStringLiteral("SURGICAL GAUZE 4X4"));
    ASSERT_EQ(returned.size(), 1) << shown(onLedger);
    EXPECT_EQ(returned[0].quantity, -1);
    EXPECT_LT(returned[0].amount, 0);
    EXPECT_NEAR(sumOf(line(onLedger, diaperSlip, QStringLiteral("ADULT DIAPER"))), 0, 0.001) << shown(onLedger);

    // Ledger and audit: the station's lines of the day, line by line and in total.
    Lines ledgerOfTheDay;
    for (const DocumentLine &l : onLedger)
        if (std::any_of(onAudit.begin(), onAudit.end(), [&](const DocumentLine &a) { return a.reference == l.reference; }))
            ledgerOfTheDay << l;
    EXPECT_EQ(ledgerOfTheDay, onAudit) << "ledger:\n" << shown(ledgerOfTheDay) << "\naudit:\n" << shown(onAudit);
    EXPECT_EQ(line(onAudit, memo, QStringLiteral("SURGICAL GAUZE 4X4")), returned);
    EXPECT_NEAR(*amountOnLine(ledger, QStringLiteral("Total of the station's charges")), sumOf(onLedger), 0.001) << str(ledger);

    // Statement and list: every line of the admission, line by line and in total.
    EXPECT_EQ(onStatement.size(), onSupplies.size());
    Lines statementSorted = onStatement;
    std::sort(statementSorted.begin(), statementSorted.end());
    EXPECT_EQ(statementSorted, onSupplies) << "statement:\n" << shown(statementSorted) << "\nlist:\n" << shown(onSupplies);
    static const QRegularExpression accountTotal(QStringLiteral("Total of the account: (-?[\\d,]+\\.\\d\\d)"));
    const QRegularExpressionMatch total = accountTotal.match(statement);
    ASSERT_TRUE(total.hasMatch()) << str(statement);
    EXPECT_NEAR(amountIn(total.captured(1)), sumOf(onStatement), 0.001) << str(statement);
    EXPECT_NEAR(*amountOnLine(supplies, QStringLiteral("Total")), sumOf(onSupplies), 0.001) << str(supplies);

    // The ledger is the statement less the other stations' lines.
    Lines others = statementSorted;
    for (const DocumentLine &l : onLedger) {
        const auto at = std::find(others.begin(), others.end(), l);
        ASSERT_NE(at, others.end()) << "a ledger line not on the statement: " << shown({l});
        others.erase(at);
    }
    const db::Recordset otherStations = conn().query(
        QStringLiteral("SELECT RefNum FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ISNULL(StationID, '') <> 'DR'"), {DelaRosaIDNum});
    EXPECT_EQ(others.size(), otherStations.rowCount()) << shown(others);
    EXPECT_NEAR(amountIn(total.captured(1)) - sumOf(onLedger), sumOf(others), 0.001);

    // The list groups the payment and the room under headings of their own.
    for (const DocumentLine &l : onSupplies) {
        if (l.description == QLatin1String("PAYMENT FROM FUND")) {
            EXPECT_EQ(l.department, QStringLiteral("PAYMENTS"));
        } else if (l.description == QLatin1String("ROOM AND BOARD")) {
            EXPECT_EQ(l.department, QStringLiteral("ROOM AND BOARD"));
        } else if (l.description == QLatin1String("SURGICAL GAUZE 4X4") || l.description == QLatin1String("OXYTOCIN 10 IU/ML AMPULE")) {
            EXPECT_EQ(l.department, QStringLiteral("SUPPLIES/DRUGS")) << shown({l});
        }
    }

    // One department for each of the package's stock items on the slip, the
    // posted-charges list, the ledger, the statement and the audit.
    for (const QString &item : {QStringLiteral("DF0001"), QStringLiteral("VS0002")}) {
        SCOPED_TRACE(str(item));
        const QString department = scalar(QStringLiteral("SELECT RevenueID FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = ?"),
                                          {packageSlip, item})
                                       .toString();
        EXPECT_EQ(listed.value(item), department);
        bool onSlip = false;
        for (const QString &slipLine : slipText.split(QLatin1Char('\n')))
            if (slipLine.contains(item))
                onSlip = slipLine.startsWith(department + QStringLiteral(" | "));
        EXPECT_TRUE(onSlip) << str(slipText);
        const QString description = scalar(QStringLiteral("SELECT Description FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {item}).toString();
        for (const Lines *lines : {&onLedger, static_cast<const Lines *>(&statementSorted)})
            for (const DocumentLine &l : line(*lines, packageSlip, description))
                EXPECT_TRUE(l.department.startsWith(department + QStringLiteral(" - "))) << shown({l});
        for (const DocumentLine &l : line(onAudit, packageSlip, description))
            EXPECT_EQ(l.department, department);
    }
    // The memo, not the slip, on the list of procedures and supplies/drugs.
    EXPECT_EQ(line(onSupplies, memo, QStringLiteral("SURGICAL GAUZE 4X4")).size(), 1) << shown(onSupplies);
}

// Dela Rosa's fund: 7,500.00 put in, 1,500.00 paid from it on her bill and
// 500.00 used elsewhere. "Post Charges" shows what is left of it, and a
// hospital bill that is her statement of account's total (the gauze charged
// from the central supply's store included), read again after a revocation
// and on Refresh; the box adds up to its last line.
TEST_F(ChosenPatientReports, PostChargesShowsWhatIsLeftOfTheFundAndTheStatementOfAccountsTotalAsTheBill)
{
    setRights(QStringLiteral("|3|17|19|22|"));
    noSupervisorForCancellations();
    choose(DelaRosaIDNum);
    frmCharge &w = postCharges();
    const QString slip = chargeGauze(w, QStringLiteral("4"));
    ASSERT_FALSE(slip.isEmpty()) << str(prompts->texts().join(QLatin1Char('|')));

    const auto money = [](const QString &text) {
        const bool negative = text.startsWith(QLatin1Char('('));
        const double value = QString(text).remove(QRegularExpression(QStringLiteral("[(),]"))).toDouble();
        return negative ? -value : value;
    };
    const auto fundBox = [&] {
        QStringList shown;
        onNextModal([&](QWidget *box) {
            auto *view = qobject_cast<frmCdfViewing *>(box);
            ASSERT_NE(view, nullptr);
            for (QLineEdit *t : {view->txtHospBill, view->txtTotalCDF, view->txtPaidCDF, view->txtCDFBalance, view->txtNetHospBill})
                shown << t->text();
            view->cmdClose->click();
        });
        EXPECT_TRUE(w.cmdCDF->isVisibleTo(&w));
        w.cmdCDF->click();
        return shown;
    };
    const auto statementTotal = [&] {
        reports->toEngine = true;
        QTest::keyClick(ui::window<frmFinal>().txtPatient, Qt::Key_F11);
        const QString text = lastReportText();
        reports->toEngine = false;
        static const QRegularExpression amount(QStringLiteral("\\(?-?[0-9,]+\\.[0-9]{2}\\)?"));
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Total of the account"))) {
                QString last;
                for (const QRegularExpressionMatch &m : amount.globalMatch(line))
                    last = m.captured();
                return money(last);
            }
        ADD_FAILURE() << str(text);
        return 0.0;
    };

    QStringList box = fundBox();
    ASSERT_EQ(box.size(), 5);
    EXPECT_EQ(box.mid(1, 3), (QStringList{"7,500.00", "2,000.00", "5,500.00"}));
    const double billed = money(box.at(0));
    EXPECT_NEAR(money(box.at(4)), billed - 5500, 0.001) << "the bill less what is left of the fund";
    EXPECT_NEAR(billed, statementTotal(), 0.001);

    // The gauze revoked from the list: the bill is smaller after the revocation, and so on Refresh.
    int row = -1;
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        if (w.mshflexList->TextMatrix(r, 2) == QLatin1String("CS0001"))
            row = r;
    ASSERT_GT(row, 0);
    w.mshflexList->setRow(row);
    w.mshflexList_Click();
    validations->next(QStringLiteral("N001"), QStringLiteral("WRONG ITEM"));
    w.mshflexList_DblClick();
    ASSERT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001' AND Amount < 0"),
                    {DelaRosaIDNum}),
              1)
        << str(prompts->texts().join(QLatin1Char('|')));
    const double charged = stockAmount(slip).toDouble();
    box = fundBox();
    EXPECT_NEAR(money(box.value(0)), billed - charged, 0.001) << str(box.join(QLatin1Char('|')));
    // The laboratory posts a test meanwhile: Refresh reads the bill again.
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, "
                                  "RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES (?, ?, 'LB', 'CBC', "
                                  "'COMPLETE BLOOD COUNT', 'LB0001', GETDATE(), 1, 250, 'L001', 'LB')"),
                   {DelaRosaIDNum, DelaRosaHospNum});
    w.Command1_Click(3);   // Refresh
    box = fundBox();
    EXPECT_NEAR(money(box.value(0)), billed - charged + 250, 0.001);
    EXPECT_EQ(box.value(3), QStringLiteral("5,500.00"));
    EXPECT_NEAR(money(box.value(0)), statementTotal(), 0.001);
}

namespace {

const QString Espinosa = QStringLiteral("400104");   // ESPINOSA, KRISTINE LAGUNDI, in DR-04

// Her documents as they total: the chart's statement of account (F11), the
// Patient's Ledger and the List of Procedures and Supplies/Drugs of the
// main window, each with its text for the failure messages.
struct Documents {
    double statement = 0, ledger = 0, procedures = 0;
    QString statementText, ledgerText, proceduresText;
};

class RevokedRequestDocuments : public ChosenPatientReports {
protected:
    void SetUp() override
    {
        ChosenPatientReports::SetUp();
        validations->always(QStringLiteral("N001"), QStringLiteral("WRONG PATIENT"));
        answerRequestingDoctor(doctorPrompt, QStringLiteral("REYES, ANA"));
        choose(Espinosa);
        ui::window<frmSearch>().mshflexList_DblClick();
        chart = &ui::window<frmFinal>();
        waitForChart(*chart);
    }
    void TearDown() override
    {
        doctorPrompt.stop();
        ChosenPatientReports::TearDown();
    }

    Documents documents()
    {
        Documents d;
        reports->toEngine = true;
        QTest::keyClick(chart->txtPatient, Qt::Key_F11);
        d.statementText = lastReportText();
        for (const QString &line : d.statementText.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Total of the account")))
                d.statement = amountIn(line.section(QLatin1Char(':'), -1));
        d.ledgerText = ledgerText();
        // No line of the station's yet: no total line either.
        d.ledger = amountOnLine(d.ledgerText, QStringLiteral("Total of the station's charges"))
                       .value_or(d.ledgerText.contains(QStringLiteral("No charges of the station")) ? 0 : -1);
        d.proceduresText = commandReportText("mnuProcedureSupplies_Click");
        d.procedures = amountOnLine(d.proceduresText, QStringLiteral("Total")).value_or(-1);
        reports->toEngine = false;
        return d;
    }

    // Ticks the laboratory examination `code` in the chart's send tab; its
    // remarks dialog is taken as it opens.
    void order(const QString &code)
    {
        auto *page = chart->pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
        ASSERT_NE(page, nullptr);
        onNextModal([](QWidget *w) {
            auto *remarks = qobject_cast<orders::frmRemarks *>(w);
            ASSERT_NE(remarks, nullptr) << w->metaObject()->className();
            remarks->Command1->click();
        });
        QListWidget &list = *page->lstListLaboratory;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().trimmed().endsWith(QLatin1Char(' ') + code))
                list.item(i)->setCheckState(Qt::Checked);
    }
    // Her requests sent with the charges the sending wrote: request number → amount.
    QMap<QString, double> sendBloodCountAndTyping()
    {
        const QString last = scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toString();
        chart->setMainTab(int(ChartSlot::SendRequests));
        order(QStringLiteral("CBC"));
        order(QStringLiteral("BT"));
        prompts->clear();
        chart->pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests)->cmdSave->click();
        QMap<QString, double> sent;
        const db::Recordset rows = conn().query(
            QStringLiteral("SELECT c.RequestNum, b.Amount FROM STATION..tbNurseCommunicationFile c "
                           "JOIN BILLING..tbBillDailyBill b ON b.IDNum = c.IDNum AND b.ItemID = c.ItemID AND b.RefNum = c.ReferenceNum "
                           "WHERE c.IDNum = ? AND c.RequestNum > ?"),
            {Espinosa, last});
        for (int r = 0; r < rows.rowCount(); ++r)
            sent.insert(rows.textAt(r, QStringLiteral("RequestNum")), rows.numberAt(r, QStringLiteral("Amount")));
        return sent;
    }
    // Double-clicks her pending request `number` in Request Status and answers Yes.
    void revoke(const QString &number)
    {
        chart->setMainTab(int(ChartSlot::RequestStatus));
        ui::FlexGrid *pending = chart->requestList(1);
        const int row = pending->findRow(pending->Cols() - 1, number);
        ASSERT_GT(row, 0) << str(number) << " is not pending";
        pending->setRow(row);
        prompts->answers = {prompts::Answer::Yes};
        chart->requestStatus()->mshflexProcessed_DblClick(1);
    }
    double standing(const QString &number)
    {
        return scalar(QStringLiteral("SELECT SUM(b.Amount) FROM BILLING..tbBillDailyBill b JOIN STATION..tbNurseCommunicationFile c "
                                     "ON b.IDNum = c.IDNum AND b.ItemID = c.ItemID AND b.RefNum = c.ReferenceNum WHERE c.RequestNum = ?"),
                      {number})
            .toDouble();
    }

    QTimer doctorPrompt;
    frmFinal *chart = nullptr;
};

} // namespace

// Her complete blood count and blood typing sent from her chart, charged at
// the sending (the demo hospital bills the laboratory directly), then
// revoked in Request Status: each nets to nothing on her bill, and her
// statement of account, Patient's Ledger and List of Procedures charge her
// what they did before the send.
TEST_F(RevokedRequestDocuments, RequestsRevokedInRequestStatusChargeNothingOnHerDocuments)
{
    const Documents before = documents();
    const QMap<QString, double> sent = sendBloodCountAndTyping();
    ASSERT_EQ(sent.size(), 2) << str(prompts->texts().join(QLatin1Char('|')));
    double charged = 0;
    for (double amount : sent)
        charged += amount;
    ASSERT_GT(charged, 0);
    const Documents whileSent = documents();
    EXPECT_NEAR(whileSent.statement, before.statement + charged, 0.001) << str(whileSent.statementText);
    EXPECT_NEAR(whileSent.ledger, before.ledger + charged, 0.001) << str(whileSent.ledgerText);
    EXPECT_NEAR(whileSent.procedures, before.procedures + charged, 0.001) << str(whileSent.proceduresText);

    for (const QString &number : sent.keys()) {
        revoke(number);
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                         {number}).toString(),
                  QStringLiteral("R"))
            << str(prompts->texts().join(QLatin1Char('|')));
        EXPECT_EQ(standing(number), 0) << "nets to nothing on her bill";
    }
    const Documents after = documents();
    EXPECT_NEAR(after.statement, before.statement, 0.001) << str(after.statementText);
    EXPECT_NEAR(after.ledger, before.ledger, 0.001) << str(after.ledgerText);
    EXPECT_NEAR(after.procedures, before.procedures, 0.001) << str(after.proceduresText);
    // On each the charge stands beside the line that takes it off, under
    // its reference, as a revoked posting does: together nothing.
    const QStringList references =
        rowTexts(conn().query(QStringLiteral("SELECT DISTINCT ReferenceNum FROM STATION..tbNurseCommunicationFile "
                                             "WHERE IDNum = ? AND RequestNum IN (?, ?)"),
                              {Espinosa, sent.firstKey(), sent.lastKey()}));
    ASSERT_FALSE(references.isEmpty());
    struct Shown {
        const char *name;
        QString text;
        int cells, amount;
    };
    for (const Shown &d : {Shown{"statement", after.statementText, 5, 4}, Shown{"ledger", after.ledgerText, 7, 5},
                           Shown{"procedures", after.proceduresText, 6, 5}}) {
        SCOPED_TRACE(d.name);
        int lines = 0;
        double sum = 0;
        for (const QString &line : d.text.split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QStringLiteral(" | "));
            if (cells.size() == d.cells && references.contains(cells.value(1).trimmed())) {
                ++lines;
                sum += amountIn(cells.value(d.amount));
            }
        }
        EXPECT_EQ(lines, 4) << str(d.text);
        EXPECT_NEAR(sum, 0, 0.001) << str(d.text);
    }
}

// After the chart's Room Transfer the Patient's Ledger names the room she is in now.
TEST_F(RevokedRequestDocuments, AfterTheChartsRoomTransferTheLedgerNamesHerNewRoom)
{
    EXPECT_TRUE(ledgerText().contains(QStringLiteral("Room: DR-04")));
    onNextModal([](QWidget *w) {
        auto *transfer = qobject_cast<frmDischargeMenu *>(w);
        ASSERT_NE(transfer, nullptr) << w->metaObject()->className();
        transfer->txtNewRoom->setText(QStringLiteral("DR-05"));
        ASSERT_TRUE(transfer->txtNewRoom_Validate());
        transfer->cmdTransfer_Click(0);
    });
    chart->cmdNextPatient[4]->click();
    ASSERT_EQ(scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {Espinosa}).toString(),
              QStringLiteral("DR-05"))
        << str(prompts->texts().join(QLatin1Char('|')));
    const QString ledger = ledgerText();
    EXPECT_EQ(reports->calls.at(0).values.value(12), QVariant(QStringLiteral("DR-05")));
    EXPECT_TRUE(ledger.contains(QStringLiteral("Room: DR-05"))) << str(ledger);
    EXPECT_FALSE(ledger.contains(QStringLiteral("DR-04"))) << str(ledger);
}

// Another workstation moves the chosen mother: her Patient's Ledger names the
// room she is in as it prints, before her chart is opened, while the chart
// still shows the room it read, and once the chart is read again.
TEST_F(ChosenPatientReports, AfterAnotherWorkstationsRoomTransferTheLedgerNamesTheRoomSheIsInNow)
{
    const QString araneta = QStringLiteral("300101");   // ARANETA, CLARISSA YAP, in DR-01
    choose(araneta);
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    const auto movedElsewhere = [&](const QString &room, double rate) {
        otherWorkstation->call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                               {araneta, room, QDateTime::currentDateTime(), QStringLiteral("N002"), rate,
                                QStringLiteral("0"), QStringLiteral("DR")});
    };
    const auto expectLedgerRoom = [&](const QString &room) {
        const QString ledger = ledgerText();
        EXPECT_EQ(reports->calls.at(0).values.value(12).toString(), room);
        EXPECT_TRUE(ledger.contains(QStringLiteral("Room: ") + room)) << str(ledger);
        EXPECT_TRUE(ledger.contains(QStringLiteral("ARANETA, CLARISSA YAP"))) << str(ledger);
    };
    expectLedgerRoom(QStringLiteral("DR-01"));

    // Moved while she is only chosen in the list.
    movedElsewhere(QStringLiteral("DR-03"), 2500);
    expectLedgerRoom(QStringLiteral("DR-03"));

    // Her chart, opened from the list, shows that room; moved again while it
    // is open, and the ledger printed before and after the chart reads her again.
    ui::window<frmSearch>().mshflexList_DblClick();
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    ASSERT_EQ(chart.txtRoom->text(), QStringLiteral("DR-03"));
    movedElsewhere(QStringLiteral("DR-05"), 3500);
    expectLedgerRoom(QStringLiteral("DR-05"));
    QTest::keyClick(chart.txtPatient, Qt::Key_F5);
    waitForChart(chart);
    EXPECT_EQ(chart.txtRoom->text(), QStringLiteral("DR-05"));
    expectLedgerRoom(QStringLiteral("DR-05"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << str(prompts->last());
}

// Dela Rosa's statement of account as it grows, laid out on letter pages: a
// line at a time (a charge's description of more and more lines), so that
// the page's foot falls on every line of the bill's end in turn, then a
// charge at a time. Whatever line it falls on: a group's heading
// (a department of the hospital bill, "HOSPITAL BILL", "PROFESSIONAL FEES")
// never ends a page, it goes onto the page of its first rows; a department's
// "Subtotal" or the "Total Hospital Bill" never begins one under the
// repeated column headings, the department's last line goes over with it.
TEST_F(ChosenPatientReports, NoHeadingOfTheStatementOfAccountEndsAPageAndNoTotalBeginsOne)
{
    choose(DelaRosaIDNum);
    ui::window<frmSearch>().mshflexList_DblClick();
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, "
                                  "RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES (?, ?, 'MD', 'D001', "
                                  "'REYES, ANA - ATTENDING', 'PF0001', GETDATE(), 1, 5000, 'N001', 'DR')"),
                   {DelaRosaIDNum, DelaRosaHospNum});
    reports->toEngine = true;
    testsupport::LetterPages letter;
    const QSet<QString> totals{QStringLiteral("Subtotal"), QStringLiteral("Total Hospital Bill"),
                               QStringLiteral("Total Professional Fees")};
    int feet = 0;
    QSet<QString> brokenBefore;   // the totals that did not fit below the lines before them
    bool lastPageKept = false;    // the last page began with the bill's last line and its total
    const QString gauze = QStringLiteral("SURGICAL GAUZE 4X4");
    auto charge = [&](int number) {
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                                      "Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES "
                                      "(?, ?, 'CS', 'CS0001', ?, ?, GETDATE(), 1, 15, 'N001', 'DR')"),
                       {DelaRosaIDNum, DelaRosaHospNum, gauze, QStringLiteral("C9%1D").arg(number, 3, 10, QLatin1Char('0'))});
    };
    auto describeFirst = [&](const QString &description) {
        conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Description = ? WHERE IDNum = ? AND RefNum = 'C9001D'"),
                       {description, DelaRosaIDNum});
    };
    // Steps 1 to `lots`: the first charge, its description a line longer at
    // each step; then its one line again, and a charge more at each step.
    const int lots = 60, charges = 60;
    QString lotLines = gauze;
    for (int step = 0; step < lots + charges; ++step) {
        SCOPED_TRACE(step);
        if (step == 1)
            charge(1);
        if (step > 1 && step <= lots)
            describeFirst(lotLines += QStringLiteral("\nLOT %1").arg(step - 1));
        if (step == lots + 1)
            describeFirst(gauze);
        if (step > lots)
            charge(step - lots + 1);
        reports->calls.clear();
        QTest::keyClick(chart.txtPatient, Qt::Key_F11);
        report::frmReportViewer *viewer = lastReportViewer();
        ASSERT_TRUE(viewer && viewer->CRViewer1->report());
        const std::shared_ptr<const report::Report> statement = viewer->CRViewer1->report();
        QSet<QString> headings{QStringLiteral("HOSPITAL BILL"), QStringLiteral("PROFESSIONAL FEES")};
        for (const report::RenderedBlock &block : statement->rendered().blocks)
            for (const report::RenderedRow &row : block.rows)
                if (row.kind == report::RenderedRow::Kind::Group)
                    headings.insert(row.cells.value(0));
        const report::PagedDocument pages(*statement, &letter.device);
        const QList<PrintedLine> printed = printedLines(pages, letter.device);
        for (int page = 1; page < pages.pageCount(); ++page) {
            QList<PrintedLine> onPage, onNext;
            for (const PrintedLine &line : printed) {
                if (line.page == page)
                    onPage << line;
                else if (line.page == page + 1)
                    onNext << line;
            }
            ASSERT_FALSE(onPage.isEmpty());
            ASSERT_FALSE(onNext.isEmpty());
            for (const QString &text : onPage.last().texts)
                EXPECT_FALSE(headings.contains(text.trimmed())) << "page " << page << " ends with " << str(text);
            ++feet;
            // The next page goes on with the bill under its column headings.
            if (onNext.first().texts.value(0) != QLatin1String("Date / Time") || onNext.size() < 2)
                continue;
            const QString first = onNext[1].texts.value(0);
            EXPECT_FALSE(totals.contains(first)) << "page " << page + 1 << " begins with " << str(first);
            // The page before ended early only for a total that did not fit,
            // or for a department's heading whose first line did not.
            QList<PrintedLine> lines;
            for (const PrintedLine &line : onNext.mid(1)) {
                lines << line;
                if (totals.contains(line.texts.value(0)) && line.texts.value(0) != QLatin1String("Subtotal"))
                    break;   // the table's total: the bill's rows end here
            }
            const QList<PrintedLine> rows = firstLinesOfRows(lines, letter.device);
            const int fitted = rowsThatWouldHaveFitted(onPage.last(), lines, letter.device, pages.contentArea().bottom());
            if (fitted == 0)
                continue;
            ASSERT_LT(fitted, rows.size());
            const QString notFitting = rows[fitted].texts.value(0);
            if (!totals.contains(notFitting)) {
                EXPECT_TRUE(std::all_of(rows.begin(), rows.begin() + fitted,
                                        [&](const PrintedLine &row) { return headings.contains(row.texts.value(0)); }))
                    << "page " << page << " had room for " << str(first);
                continue;
            }
            brokenBefore << notFitting;
            lastPageKept = lastPageKept || (notFitting == QLatin1String("Total Hospital Bill") && page + 1 == pages.pageCount());
        }
        viewer->close();
        QApplication::processEvents();
    }
    EXPECT_GT(feet, 30) << "the statement ran over pages";
    EXPECT_TRUE(brokenBefore.contains(QStringLiteral("Subtotal"))) << "a department's subtotal fell at a page's foot";
    EXPECT_TRUE(brokenBefore.contains(QStringLiteral("Total Hospital Bill"))) << "the bill's total fell at a page's foot";
    EXPECT_TRUE(lastPageKept) << "the last page would have begun with the bill's total";
}

// Dela Rosa's statement of account as her professional fees grow a fee at a
// time, so that the page's foot falls on each of the statement's last lines
// in turn: "Total of the account", "Prepared by" and the print stamp stand
// on the last page with the last fee and "Total Professional Fees", never
// on a page of their own; some statement sent its last fee over with them,
// though it would have fitted on the page before.
TEST_F(ChosenPatientReports, TheStatementKeepsItsLastRowWithItsTotalAndPreparedBy)
{
    choose(DelaRosaIDNum);
    ui::window<frmSearch>().mshflexList_DblClick();
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    reports->toEngine = true;
    auto fee = [](int i) { return QStringLiteral("PF9%1").arg(i, 3, 10, QLatin1Char('0')); };
    const QDateTime first = session().ServerDate;
    auto closing = [](const PrintedLine &line) {
        const QString text = line.texts.value(0);
        return text == QLatin1String("Total of the account:") || text.startsWith(QLatin1String("Prepared by:"))
               || text.startsWith(QLatin1String("Printed "));
    };
    // Her bill fills most of a page: the page's foot falls on the
    // statement's last lines twice.
    const int most = 40;
    testsupport::LetterPages letter;
    int sentOver = 0;   // the statements whose last fee went over with the closing lines
    for (int fees = 1; fees <= most; ++fees) {
        SCOPED_TRACE(fees);
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum,"
                                      " TransDate, Quantity, Amount, UserID, StationID) VALUES (?, ?, 'MD', 'D001',"
                                      " 'REYES, ANA - ATTENDING', ?, ?, 1, 500, 'N001', 'DR')"),
                       {DelaRosaIDNum, DelaRosaHospNum, fee(fees), first.addSecs(60 * fees)});
        reports->calls.clear();
        QTest::keyClick(chart.txtPatient, Qt::Key_F11);
        report::frmReportViewer *viewer = lastReportViewer();
        ASSERT_TRUE(viewer && viewer->CRViewer1->report());
        const report::Report &statement = *viewer->CRViewer1->report();
        letter.device.setPageOrientation(statement.layout().orientation);
        const report::PagedDocument pages(statement, &letter.device);
        const DocumentEnding ending = documentEnding(printedLines(pages, letter.device), closing, QStringLiteral("Date / Time"),
                                                     letter.device, pages.contentArea().bottom());
        EXPECT_FALSE(ending.closingOnly) << "a page holds only the statement's closing lines";
        EXPECT_EQ(ending.closingPages, QList<int>(3, pages.pageCount()));
        for (const QString &with : {fee(fees), QStringLiteral("Total Professional Fees")})
            EXPECT_TRUE(std::any_of(ending.beside.begin(), ending.beside.end(),
                                    [&](const PrintedLine &line) { return line.texts.contains(with); }))
                << str(with) << " is not on the page of the account's total";
        sentOver += ending.keptWithThem ? 1 : 0;
        viewer->close();
        QApplication::processEvents();
    }
    EXPECT_GT(sentOver, 0) << "the account's total never fell below the last fee";
}
