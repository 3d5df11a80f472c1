// Returns on the demo hospital as it is made, with nothing added for the
// test: what "Post Charges" issues is what the return windows offer and take
// back, the demo's own issues can be returned, and the demo's departments are
// priced as the station charges them (the equipment from its list, the
// Delivery Room's services from the catalogue).

#include "ReturnFixture.h"

#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "services/charging/ChargeEntryGrid.h"
#include "ward_requests/frmReturn.h"
#include "wider/CodeSearchPicker.h"
#include "wider/PatientCard.h"
#include "wider/clsIssuedMedicines.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wardtest;
using F = frmReturn;

namespace {

// The issued-items list as the nurse sees it: records what each showing
// offered ("slip code quantity") and chooses the line of `slip` and `code`.
class OfferedItems : public clsIssuedMedicines {
public:
    QString slip;
    QString code;
    QStringList titles;
    QList<QStringList> offered;

protected:
    int chooseLine(const QList<IssuedLine> &lines, const QString &title) override
    {
        titles << title;
        QStringList shown;
        int chosen = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const IssuedLine &l = lines.at(i);
            shown << QStringLiteral("%1 %2 %3").arg(l.chargeSlip, l.code).arg(l.quantity);
            if (l.chargeSlip == slip && l.code == code)
                chosen = i;
        }
        offered << shown;
        return chosen;
    }
};

class DemoReturns : public ReturnWindowTest<OfferedItems> {
protected:
    void SetUp() override
    {
        ReturnWindowTest::SetUp();
        validations->always(QStringLiteral("N002"), QStringLiteral("ITEM NOT USED"));
        // The demo hospital asks a supervisor's consent for returns.
        supervisors->always(QStringLiteral("N010"));
    }

    // Opens the list of issued items on the current line and answers what it offered.
    QStringList offeredNow(frmReturn &window, const QString &slip = {}, const QString &code = {})
    {
        issued.slip = slip;
        issued.code = code;
        window.cmdEntry_Click();
        return issued.offered.isEmpty() ? QStringList() : issued.offered.last();
    }
    // Picks the line, returns `quantity` of it and posts.
    void returnInFull(frmReturn &window, const QString &slip, const QString &code, const QString &quantity)
    {
        offeredNow(window, slip, code);
        ASSERT_EQ(window.entry().Col(), F::ColReturned);
        window.txtEntry->setText(quantity);
        window.txtEntry_KeyDown(Qt::Key_Return);
        ASSERT_TRUE(window.cmdPrintSave->isEnabled());
        window.cmdPrintSave->click();
        ASSERT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    }

    frmCharge &openPostCharges()
    {
        // Windows of earlier tests go now, not inside a list the charge
        // window shows (its dialogs take the active window as parent).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenDRCharges(chart);
        frmCharge *window = ui::WindowRegistry::instance().find<frmCharge>();
        if (!window)
            throw std::runtime_error(prompts->texts().join('|').toStdString());
        window->activateWindow();
        return *window;
    }
    // Types into the charge window's cell editor and presses Enter.
    static void key(frmCharge &w, const QString &text)
    {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Charges `quantity` of a central-supply item through "Post Charges"
    // for `station` (as the opener sets it) and answers the slip it was
    // posted on.
    QString chargeThroughPostCharges(const QString &item, const QString &quantity, const QString &station)
    {
        frmCharge &charges = openPostCharges();
        charges.lblDeptCode->setText(station);
        key(charges, QStringLiteral("cs"));
        pickers->pickItem(item);   // the store's list offers it by name
        key(charges, item);
        key(charges, quantity);
        prompts->clear();
        charges.Command1_Click(0);
        const QString slip = scalar(QStringLiteral("SELECT MAX(RefNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? "
                                                   "AND ItemID = ? AND ISNULL(CreditMemoNum, '') = ''"),
                                    {patient().IDNum, item})
                                 .toString();
        EXPECT_FALSE(slip.isEmpty()) << prompts->texts().join('|').toStdString();
        charges.close();
        return slip;
    }
};

}   // namespace

TEST_F(DemoReturns, ASupplyChargedThroughPostChargesIsOfferedReturnedInFullAndNoLongerOffered)
{
    chooseMother(QStringLiteral("400104"), QStringLiteral("400004"), QStringLiteral("I"));
    chart.shown.txtRoom = QStringLiteral("DR-04");
    frmCharge &charges = openPostCharges();
    key(charges, QStringLiteral("cs"));
    key(charges, QStringLiteral("20001"));   // sterile gloves
    key(charges, QStringLiteral("2"));
    ASSERT_EQ(charges.mshflexEntry->TextMatrix(1, charging::col::Location), QStringLiteral("21"));
    prompts->clear();
    charges.Command1_Click(0);
    const QString slip = scalar(QStringLiteral("SELECT RefNum FROM INVENTORY..tbInvStockCard WHERE IDNum = '400104' "
                                               "AND ItemID = '20001' AND RefNum <> 'C400402'"))
                             .toString();
    ASSERT_FALSE(slip.isEmpty()) << prompts->texts().join('|').toStdString();
    charges.close();

    frmReturn &window = openReturn(true, QStringLiteral("400104"));
    prompts->clear();
    EXPECT_TRUE(offeredNow(window).contains(slip + QStringLiteral(" 20001 2")));
    EXPECT_EQ(issued.titles.value(0), QStringLiteral("List of Issued Supplies"));

    returnInFull(window, slip, QStringLiteral("20001"), QStringLiteral("2"));
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE IDNum = '400104' AND RefNum = ? AND ItemID = '20001' "
                    "AND CreditMemoNum = '5001' AND Quantity = 2 AND LocationID = '21' AND RevenueID = 'CC'",
                    {slip}),
              1);
    const QStringList after = offeredNow(window);
    EXPECT_FALSE(after.join('|').contains(slip)) << after.join('|').toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("C400402 20001 5"))) << "the demo's own issue is still held";
}

// Four gauzes at 12.75 were charged 51.00; two come back at 25.50, not at
// a unit amount cut to whole pesos.
TEST_F(DemoReturns, APartReturnOfASupplyPricedWithCentavosIsCreditedToTheCentavo)
{
    // The store issued them on a slip of its own (the station's mark-up would price them otherwise).
    const QString slip = QStringLiteral("C777D");
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, "
                                  "Amount, LocationID, RevenueID, StationID) VALUES ('400001', '400101', 'CS0001', GETDATE(), "
                                  "?, 4, 51.00, '21', 'CS', 'DR')"),
                   {slip});

    frmReturn &window = openReturn(true);
    prompts->clear();
    offeredNow(window, slip, QStringLiteral("CS0001"));
    EXPECT_EQ(window.flexMSEntry->TextMatrix(1, F::ColUnitAmount), QStringLiteral("12.75"));
    window.txtEntry->setText(QStringLiteral("2"));
    window.txtEntry_KeyDown(Qt::Key_Return);
    EXPECT_EQ(window.flexMSEntry->TextMatrix(1, F::ColAmount), QStringLiteral("25.50"));
    window.cmdPrintSave->click();
    ASSERT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();

    const QString credit = QStringLiteral("ItemID = 'CS0001' AND Amount = 25.5");
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001' AND Quantity = 2 AND " + credit), 1);
    EXPECT_EQ(count("BILLING..tbBillAdjustInfo WHERE RefNum = '5001' AND Quantity = 2 AND " + credit), 1);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = '5001' AND QtyReturned = 2 AND " + credit), 1);
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvCreditMemo WHERE RefNum = '5001' AND Quantity = 2 AND Amount = 25.5")), 1);
    // The list of posted supplies shows the return at the same amount.
    const db::Recordset posted = drug.Drug.ListPostedCSR(QStringLiteral("400101"), 2);
    QStringList returned;
    for (int r = 0; r < posted.rowCount(); ++r)
        if (posted.textAt(r, 1) == QLatin1String("5001"))
            returned << posted.textAt(r, 7);
    EXPECT_EQ(returned, QStringList{"25.5"});
}

// The drug component is shared: a charge posted for another station leaves
// nothing on it that the next return would write as its station.
TEST_F(DemoReturns, AReturnAfterAChargeOfAnotherStationWritesItsOwnStation)
{
    const QString slip = chargeThroughPostCharges(QStringLiteral("CS0001"), QStringLiteral("3"), QStringLiteral("OR"));
    ASSERT_EQ(count("INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = 'CS0001' AND StationID = 'OR'", {slip}), 1);

    frmReturn &window = openReturn(true);
    prompts->clear();
    returnInFull(window, slip, QStringLiteral("CS0001"), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT StationID FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = '5001'")).toString(),
              session().DepartmentCode);
    EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
}

TEST_F(DemoReturns, AMedicineTheDemoIssuedIsReturnedTheSameWay)
{
    chooseMother(QStringLiteral("550101"), QStringLiteral("550001"), QStringLiteral("I"));
    frmReturn &window = openReturn(false, QStringLiteral("550101"));
    EXPECT_EQ(offeredNow(window), (QStringList{"C550401 10004 3", "C550401 10005 10"}));
    EXPECT_EQ(issued.titles.value(0), QStringLiteral("List of Issued Medicines"));

    returnInFull(window, QStringLiteral("C550401"), QStringLiteral("10004"), QStringLiteral("3"));
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE IDNum = '550101' AND ItemID = '10004' AND CreditMemoNum = '5001' "
                    "AND Amount = 1140 AND LocationID = '20' AND RevenueID = 'PC'"),
              1);
    EXPECT_EQ(offeredNow(window), QStringList{"C550401 10005 10"});
    // The demo asks a supervisor's consent; the slip still names the nurse and her reason.
    ASSERT_EQ(reports->calls.size(), 1u);
    const QVariantList &slip = reports->calls[0].values;
    EXPECT_EQ(slip.at(5).toString(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_EQ(slip.at(6).toString(), QStringLiteral("N002"));
    EXPECT_EQ(slip.at(10).toString(), QStringLiteral("ITEM NOT USED; Allowed by N010"));
}

TEST_F(DemoReturns, EveryCurrentMotherWithIssuesHasSomethingToReturn)
{
    // 300109 was issued 4 ampoules and returned 1 on the demo's credit memo.
    issued.DrugsORCSR = true;
    const QList<clsIssuedMedicines::IssuedLine> held = issued.issuedLines(QStringLiteral("300109"));
    ASSERT_EQ(held.size(), 1);
    EXPECT_DOUBLE_EQ(held.first().quantity, 3);

    // Medicines and supplies the demo issued, still held, per current mother.
    for (const char *idNum : {"400104", "550101", "800102"}) {
        for (bool supplies : {false, true}) {
            SCOPED_TRACE(std::string(idNum) + (supplies ? " supplies" : " medicines"));
            issued.DrugsORCSR = !supplies;
            EXPECT_FALSE(issued.issuedLines(QString::fromLatin1(idNum)).isEmpty());
        }
    }
}

TEST_F(DemoReturns, PostChargesOffersTheEquipmentAndPricesTheDeliveryRoomsServicesFromTheCatalogue)
{
    chooseMother(QStringLiteral("400104"), QStringLiteral("400004"), QStringLiteral("I"));
    chart.shown.txtRoom = QStringLiteral("DR-04");
    frmCharge &charges = openPostCharges();

    // An item code that is no code opens the department's list.
    QStringList listed;
    testsupport::onNextModal([&listed](QWidget *dialog) {
        auto *picker = qobject_cast<CodeSearchPicker *>(dialog);
        if (!picker) {
            dialog->close();
            return;
        }
        for (const CodeRow &row : picker->rows())
            listed << row.value(QStringLiteral("ResultCode")).toString();
        picker->grdList->setRow(int(listed.indexOf(QStringLiteral("EQ002"))) + 1);   // rows in the list's order
        picker->cmdOK_Click();
    });
    key(charges, QStringLiteral("eq"));
    key(charges, QStringLiteral("e"));
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"EQ001", "EQ002", "EQ003", "EQ004"}));
    const ui::FlexGrid &grid = *charges.mshflexEntry;
    EXPECT_EQ(grid.TextMatrix(1, charging::col::ItemCode), QStringLiteral("EQ002"));
    EXPECT_EQ(grid.TextMatrix(1, charging::col::Description).trimmed(), QStringLiteral("INFUSION PUMP"));
    EXPECT_EQ(grid.TextMatrix(1, charging::col::UnitPrice), QStringLiteral("700")) << "her room's class B rate";
    key(charges, QStringLiteral("1"));

    // A Delivery Room code is a service of the catalogue, not a doctor.
    pickers->codeSearches.clear();
    pickers->pickCode(1, QString());            // a doctors' search would find nobody
    prompts->answers = {prompts::Answer::No};   // "Is it Stat/Holiday?"
    key(charges, QStringLiteral("dr"));
    key(charges, QStringLiteral("dr002"));
    EXPECT_EQ(grid.TextMatrix(2, charging::col::Description).trimmed(), QStringLiteral("DELIVERY ROOM FEE"));
    EXPECT_EQ(grid.TextMatrix(2, charging::col::UnitPrice), QStringLiteral("3000"));
    for (const QString &search : pickers->codeSearches)
        EXPECT_FALSE(search.startsWith(QStringLiteral("1:"))) << "no doctors' search: " << search.toStdString();
    EXPECT_EQ(prompts->texts(), QStringList{"Is it Stat/Holiday?"}) << "asked of a service only";
}

// Every stock-card line moves the store's stock on hand, so with the stock
// tests on (AllowZeroOnHand) the store's whole stock of an item charged
// leaves none for the next charge, until a return puts some back.
TEST_F(DemoReturns, TheWholeStockChargedRefusesTheNextChargeUntilAReturnPutsItBack)
{
    setting("PATIENT_DATA..tbHospitalInfo", "AllowZeroOnHand", 1);   // Post Charges reads it as it opens
    const QString onHand = QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = '21' AND ItemID = '20002'");
    ASSERT_EQ(scalar(onHand).toDouble(), 80) << "the demo's cannulas, less what it issued to ESPINOSA";

    const QString slip = chargeThroughPostCharges(QStringLiteral("20002"), QStringLiteral("80"), QStringLiteral("DR"));
    EXPECT_EQ(scalar(onHand).toDouble(), 0);

    frmCharge &charges = openPostCharges();
    prompts->clear();
    key(charges, QStringLiteral("cs"));
    key(charges, QStringLiteral("20002"));
    ASSERT_EQ(prompts->shown.size(), 1) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(prompts->shown[0].text,
              QStringLiteral("IV CANNULA G18 has no stocks left. The system can't process the specified item."));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_TRUE(charges.mshflexEntry->TextMatrix(1, charging::col::ItemCode).isEmpty());
    charges.close();

    frmReturn &window = openReturn(true);
    prompts->clear();
    returnInFull(window, slip, QStringLiteral("20002"), QStringLiteral("3"));
    EXPECT_EQ(scalar(onHand).toDouble(), 3);
    window.close();

    frmCharge &again = openPostCharges();
    prompts->clear();
    key(again, QStringLiteral("cs"));
    key(again, QStringLiteral("20002"));
    EXPECT_EQ(again.mshflexEntry->TextMatrix(1, charging::col::ItemCode), QStringLiteral("20002"))
        << prompts->texts().join('|').toStdString();
    key(again, QStringLiteral("4"));
    EXPECT_EQ(prompts->texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 3"});
}
