// Medicines and supplies priced in the item-code cell: typed and picked
// codes, the item checks, the patient's price, company prices and dosages.

#include "ChargingFixture.h"

using namespace chargetest;

TEST_F(PricingTest, APickedMedicineIsPricedAtItsLocationForTheAdmission)
{
    // Queued before anything is typed, because the item list opens and returns its pick while
    // "syn" is being processed.
    pickers->pickItem(QStringLiteral("2001"));
    type("PH");
    type("syn");
    // The search is limited to the department's location: PH looks in PH01 for the typed text.
    EXPECT_EQ(pickers->itemSearches, QStringList{"PH01:syn"}) << "a code that begins with letters opens the item list";
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::ItemCode), QStringLiteral("2001"));
    EXPECT_EQ(cell(1, col::Description), QStringLiteral("SYNTOCINON AMPULE"));
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("155"));
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("155"));
    EXPECT_EQ(cell(1, col::Location), QStringLiteral("PH01"));
    EXPECT_EQ(cell(1, col::ARCode), QStringLiteral("AR-PH"));
    // The looked-up price is recorded beside the unit price, as it is for services.
    EXPECT_EQ(cell(1, col::LookedUpPrice), QStringLiteral("155"));
    EXPECT_EQ(grid.Col(), col::Quantity);
}

TEST_F(PricingTest, StockItemPricesByPatientAccountAndDescriptionSetting)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES ('C1', 'PORTS', 0, 'C1')"));
    // This visit differs from the fixture's OPD cash visit, so the cases can show that being an
    // out-patient does not by itself give the out-patient price.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, PatientType, RateType) "
                        "VALUES ('700202B', '700001', '700001', 'O', 'H')"));
    struct Case {
        const char *name;
        QString idNum;
        std::function<void(charging::PricingRules &)> setting;
        const char *code;
        const char *price;
        const char *description;
    };
    // Item 2002 costs 98.5 for in-patients and 110 for out-patients. Item 2001 has a company
    // price, 140 instead of 155; 2002 has none and keeps 98.5.
    const Case cases[] = {
        {"an admission pays the in-patient price", Admission, [](charging::PricingRules &) {}, "2002", "98.5", "METHERGIN AMPULE"},
        {"an OPD cash visit pays the out-patient price", Visit, [](charging::PricingRules &) {}, "2002", "110", "METHERGIN AMPULE"},
        {"another visit pays the in-patient price", "700202B", [](charging::PricingRules &) {}, "2002", "98.5", "METHERGIN AMPULE"},
        {"unless the patient type decides", "700202B",
         [](charging::PricingRules &r) { r.supplyRateByPatientType = true; }, "2002", "110", "METHERGIN AMPULE"},
        {"the generic name appended", Admission, [](charging::PricingRules &r) { r.appendDrugDescription = true; }, "2002",
         "98.5", "METHERGIN AMPULE METHYLERGOMETRINE"},
        {"a company account pays the company price", "700105",
         [](charging::PricingRules &r) { r.companyPrice = true; }, "2001", "140", "SYNTOCINON AMPULE"},
        {"an item without a company price keeps its price", "700105",
         [](charging::PricingRules &r) { r.companyPrice = true; }, "2002", "98.5", "METHERGIN AMPULE"},
    };
    // The admission is billed to company C1. It has to exist before the loop prices for it.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum, PatientType) "
                        "VALUES ('700105', '700001', 'R-A', 'C1', 'I')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid.FormatEntryGrid();
        // The patient type comes from the ending of the IDNum: a trailing B means out-patient. A
        // new case has to follow this, or it is priced for the wrong type.
        priceFor(c.idNum, QStringLiteral("R-A"), c.idNum.endsWith('B') ? QStringLiteral("O") : QStringLiteral("I"));
        useRules([&](charging::PricingRules &r) {
            r.showAmount = true;
            c.setting(r);
        });
        type("PH");
        type(QLatin1String(c.code));
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.price));
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.price));
        EXPECT_EQ(cell(1, col::LookedUpPrice), QLatin1String(c.price));
        EXPECT_EQ(cell(1, col::Description), QLatin1String(c.description));
    }
    // The prompts are not cleared between cases, so this one check covers all of them.
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(PricingTest, ItemChecksRefuseWithTheirTexts)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        // With this rule on, an item that has no stock is refused.
        r.allowZeroOnHand = true;
    });
    struct Case {
        const char *name;
        const char *typed;
        // When set, the item list returns this code and the typed text only opens the list; when
        // empty, the typed text is the code itself.
        std::optional<QString> picked;
        QString message;
    };
    // The same kind of failure reads differently by its source: a typed code that is not found
    // gives "Code does not exist.", a picked one "Item code does not exist."
    const Case cases[] = {
        {"an unknown typed code", "9999", {}, "Code does not exist."},
        {"a picked code not at the location", "x", QStringLiteral("GZ01"), "Item code does not exist."},
        {"a typed inactive item", "2003", {}, "Record is inactive. Please check build file of items."},
        {"an item without stock", "2004", {}, "EMPTY SHELF has no stocks left. The system can't process the specified item."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        grid.FormatEntryGrid();
        if (c.picked)
            pickers->pickItem(*c.picked);
        type("PH");
        type(QLatin1String(c.typed));
        EXPECT_EQ(messages(), QStringList{c.message});
        // A refused code is not kept, and the editor waits in the same cell for another.
        EXPECT_EQ(cell(1, col::ItemCode), QString());
        EXPECT_EQ(grid.Col(), col::ItemCode);
    }

    // Picked from the list, an inactive item is not refused.
    prompts->clear();
    grid.FormatEntryGrid();
    // 2003 is the item refused as inactive when typed above; that check applies to typed codes
    // only.
    pickers->pickItem(QStringLiteral("2003"));
    type("PH");
    type("old");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::ItemCode), QStringLiteral("2003"));

    // The same item on another row.
    go(1, col::Quantity);
    type("1");
    type("PH");
    type("2003");
    // The item is both inactive and already on row 1. Only the inactive message appears, so for a
    // typed code that check comes before the one for duplicates.
    EXPECT_EQ(messages(), QStringList{"Record is inactive. Please check build file of items."});
    prompts->clear();
    pickers->pickItem(QStringLiteral("2003"));
    // Picking from the list skips the inactive check, so the duplicate check is reached and
    // refuses the item.
    type("old");
    EXPECT_EQ(messages(), QStringList{"Can't charge the same medicine/supply."});
}

TEST_F(PricingTest, TheDosageSetsTheQuantityAndIsRequired)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.showDosage = true;
        r.allowZeroOnHand = true;
    });
    // The code the dosage list will return; TID sets a quantity of 3.
    pickers->pickCode(16, QStringLiteral("TID"));
    type("PH");
    type("2002");
    EXPECT_EQ(cell(1, col::Dosage), QStringLiteral("TID"));
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("3"));
    // The quantity already shows 3, but the amount is still that of one unit, 98.5.
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("98.5")) << "one unit until the quantity is confirmed";

    // Item 2001 has 5 on hand: a dosage of 3 passes, one of 3 × 2 rows is
    // the row's own stock test at the quantity.
    go(1, col::Quantity);
    type("3");
    type("PH");
    // An empty pick stands for a dosage list closed without a choice.
    pickers->pickCode(16, QString());
    type("2001");
    EXPECT_EQ(messages(), QStringList{"DOSAGE ID for SYNTOCINON AMPULE is empty. The system can't process the specified item."});
    // Unlike the other item checks, this one leaves the code in the row, while the editor still
    // stays on it.
    EXPECT_EQ(cell(2, col::ItemCode), QStringLiteral("2001")) << "the row as filled so far";
    EXPECT_EQ(grid.Col(), col::ItemCode);

    // Not a pharmacy revenue: no dosage is asked.
    prompts->clear();
    grid.FormatEntryGrid();
    pickers->pickItem(QStringLiteral("GZ01"));
    // The dosage rule is still on, so the empty dosage cell is due to the department and not to
    // the setting.
    type("CS");
    type("gauze");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::Dosage), QString());
}

TEST_F(PricingTest, TheStockTestOfAQuantityUsesTheRowsOwnItem)
{
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        r.allowZeroOnHand = true;
    });
    type("PH");
    type("2001");   // 5 on hand
    type("1");
    type("PH");
    type("2002");   // 100 on hand: the drug component now holds this one
    type("1");
    // Row 2's item was looked up last. A test against its 100 on hand would let 10 through; row
    // 1's own item has only 5.
    go(1, col::Quantity);
    type("10");
    EXPECT_EQ(messages(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 5"});
    // The cell is emptied here, whereas a service's refused quantity goes back to its former
    // value.
    EXPECT_EQ(cell(1, col::Quantity), QString());
    EXPECT_EQ(grid.Col(), col::Quantity);
    EXPECT_TRUE(grid.editorVisible());

    prompts->clear();
    // Taking exactly what is left is allowed: 5 of 5, at 5 × 155 = 775.
    type("5");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("775"));
}
