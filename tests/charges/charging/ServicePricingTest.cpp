// Services, procedures and doctors' fees priced in the item-code cell:
// the rate letter's price, the relative-unit value, both mark-up rules, the
// international surcharge and the zero-amount check.

#include "ChargingFixture.h"

#include "platform/db/Connection.h"

using namespace chargetest;

namespace {

// One service entered on row 1 and what its price columns hold afterwards.
struct ServiceCase {
    // The name also steers the test: "international" anywhere in it selects the international
    // patient, and a leading "late" applies the setting to the late-charge rules. Renaming a case
    // can change what it tests.
    const char *name;
    const char *department;
    const char *item;
    // Takes the rules and the dialogs together because a mark-up needs both: a rule that turns it
    // on and a scripted value that the dialog returns.
    std::function<void(charging::PricingRules &, ScriptedDialogs &)> setting;
    const char *unitPrice;
    const char *amount;
    // Filled only by the old mark-up, which records its percentage; the new mark-up leaves it
    // blank.
    const char *markUpColumn;   // column 16
};

class ServicePricing : public PricingTest, public ::testing::WithParamInterface<ServiceCase> {};

// For cases that run with the price shown and nothing else changed.
const auto NoChange = [](charging::PricingRules &, ScriptedDialogs &) {};
auto newMarkUp(const char *value, int operation)
{
    // Captures by copy because the lambda runs after newMarkUp has returned. Only the pointer is
    // copied, not the text, so value must be a string that lives as long as the case, such as a
    // literal.
    return [=](charging::PricingRules &r, ScriptedDialogs &d) {
        r.showMarkUp = true;
        r.useNewMarkUp = true;
        d.markUpValue = Decimal::leading(QLatin1String(value));
        d.markUpOperation = operation;
    };
}

} // namespace

TEST_P(ServicePricing, PricesTheRow)
{
    const ServiceCase &c = GetParam();
    // The international flag sits on the master record, and the admission inserted next leads to
    // it through the shared HospNum 700009. Both rows are added for every case but used only when
    // the name asks for them.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, IsInternational) VALUES ('700009', 'FISCHER', 'Y')"));
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum, PatientType) "
                        "VALUES ('700109', '700009', 'R-A', '700009', 'I')"));
    // Cases without the word keep the patient that the fixture has set up.
    if (QByteArray(c.name).contains("international"))
        priceFor(QStringLiteral("700109"), QStringLiteral("R-A"), QStringLiteral("I"));
    // showAmount is set first, so a case's own setting could still override it.
    useRules([&](charging::PricingRules &r) {
        r.showAmount = true;
        c.setting(r, dialogs);
    });
    // Late cases apply their setting a second time, now to the late-charge rules, so both rule
    // sets carry the same mark-up.
    if (QByteArray(c.name).startsWith("late"))
        useLateChargeRules([&](charging::PricingRules &r) { c.setting(r, dialogs); });

    type(QLatin1String(c.department));
    type(QLatin1String(c.item));
    // No case here may raise a prompt, whatever mark-up or surcharge it uses.
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::ItemCode), QLatin1String(c.item));
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
    EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.unitPrice));
    EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
    // The floor is taken after mark-up and surcharge: a procedure marked up from 1000 to 1300
    // can't later be typed down to 1000.
    EXPECT_EQ(cell(1, col::LookedUpPrice), QLatin1String(c.unitPrice)) << "the floor of a typed price";
    EXPECT_EQ(cell(1, col::MarkUp), QLatin1String(c.markUpColumn));
    EXPECT_EQ(grid.Col(), col::Quantity) << "the editor moves on to the quantity";
}

// The names become part of the test names, so they hold only letters, digits and underscores. The
// international surcharge works out as a factor of 1.1: 33.33 × 1.1 = 36.663 stays whole in the
// unit price and becomes 36.66 in the amount.
INSTANTIATE_TEST_SUITE_P(
    Documented, ServicePricing,
    ::testing::Values(
        ServiceCase{"letter_A_of_the_rooms_class", "OR", "OR002", NoChange, "500", "500", ""},
        ServiceCase{"procedure_without_mark_up", "OR", "OR001", NoChange, "1000", "1000", ""},
        ServiceCase{"new_mark_up_multiplies_by_1_3", "OR", "OR001", newMarkUp("0.3", 1), "1300", "1300", ""},
        ServiceCase{"new_mark_up_adds_150", "OR", "OR001", newMarkUp("150", 2), "1150", "1150", ""},
        ServiceCase{"new_mark_up_of_another_operation_changes_nothing", "OR", "OR001", newMarkUp("0.3", 0), "1000", "1000", ""},
        ServiceCase{"old_mark_up_factor_1_3_records_30_percent", "OR", "OR001",
                    [](charging::PricingRules &r, ScriptedDialogs &d) {
                        // Without useNewMarkUp the dialog's value is the factor itself, not the
                        // part added: 1000 × 1.3 = 1300, and (1.3 - 1) × 100 = 30 goes into the
                        // mark-up column.
                        r.showMarkUp = true;
                        d.markUpValue = Decimal::leading(QStringLiteral("1.3"));
                    },
                    "1300", "1300", "30"},
        ServiceCase{"mark_up_cancelled", "OR", "OR001", newMarkUp("0", 1), "1000", "1000", ""},
        ServiceCase{"services_are_never_marked_up", "OR", "OR002", newMarkUp("0.3", 1), "500", "500", ""},
        ServiceCase{"international_after_the_mark_up", "OR", "OR001",
                    [](charging::PricingRules &r, ScriptedDialogs &d) {
                        // newMarkUp returns a function, called at once here so that the case can
                        // add a further rule. Together they give 1000 × 1.3 × 1.1 = 1430.
                        newMarkUp("0.3", 1)(r, d);
                        r.internationalRate = true;
                    },
                    "1430", "1430", ""},
        // The unit price keeps its decimals; the amount is kept to the centavo.
        ServiceCase{"international_keeps_its_decimals", "OR", "OR005",
                    [](charging::PricingRules &r, ScriptedDialogs &) { r.internationalRate = true; }, "36.663", "36.66", ""},
        ServiceCase{"late_new_mark_up_100_to_130", "OR", "OR004", newMarkUp("0.3", 1), "130", "130", ""},
        ServiceCase{"late_new_mark_up_100_to_150", "OR", "OR004", newMarkUp("50", 2), "150", "150", ""},
        ServiceCase{"late_old_mark_up_100_to_130", "OR", "OR004",
                    [](charging::PricingRules &r, ScriptedDialogs &d) {
                        // The old rule works the same for late charges: 100 × 1.3 = 130, with 30
                        // recorded.
                        r.showMarkUp = true;
                        d.markUpValue = Decimal::leading(QStringLiteral("1.3"));
                    },
                    "130", "130", "30"},
        ServiceCase{"late_international_procedure_100_to_143", "OR", "OR004",
                    [](charging::PricingRules &r, ScriptedDialogs &d) {
                        // 100 × 1.3 = 130, and the surcharge takes it to 143.
                        newMarkUp("0.3", 1)(r, d);
                        r.internationalRate = true;
                    },
                    "143", "143", ""}),
    [](const ::testing::TestParamInfo<ServiceCase> &info) { return std::string(info.param.name); });

TEST_F(PricingTest, TheRelativeUnitValueReplacesTheLettersPriceOnlyWhenAboveZero)
{
    // OR001 gets a value above its normal price of 1000 and OR004 gets 0. A row that exists with a
    // zero rate must count as no rate, or OR004 would be priced at nothing.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoProcedureRUV (ProcedureID, RoomClassID, Rate) VALUES "
                        "('OR001', 'A', 1100), ('OR004', 'A', 0)"));
    type("OR");
    type("OR001");
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("1100"));
    go(2, col::Department);
    type("OR");
    type("OR004");
    // The zero rate is passed over and OR004 keeps its own price of 100.
    EXPECT_EQ(cell(2, col::UnitPrice), QStringLiteral("100"));
}

TEST_F(PricingTest, RateLettersOfTheSiteHMOAndEmergencyRules)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES ('H1', 'HMO', 1, 'H1')"));
    // One visit is made both an HMO account and an emergency visit, so the rules switched on in
    // each case decide which rate letter applies.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'H1', ERNum = 'ER-1', OPDStatus = 'A' WHERE IDNum = ?"), {Visit});
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoHMORate (RevenueID, ItemID, RoomClassID, HMORate) VALUES ('OR', 'OR002', 'I', 430)"));
    struct Case {
        const char *name;
        QString idNum, room, type;
        std::function<void(charging::PricingRules &)> setting;
        const char *price;
        QStringList shown;
    };
    // OR002 has a different price for each path: 500 for A, 600 for B, 450 for the HMO letter, 480
    // for the emergency letter and 430 from the HMO rate by class. Where no letter is found, the
    // price stays blank instead of 0 and a message is shown.
    const Case cases[] = {
        {"a room of class B", Admission, "R-B", "I", [](charging::PricingRules &) {}, "600", {}},
        {"an OPD visit is A", Visit, "OPD", "O", [](charging::PricingRules &) {}, "500", {}},
        {"HMO rate letter", Visit, "OPD", "O", [](charging::PricingRules &r) { r.enableHMORate = true; }, "450", {}},
        {"emergency letter I wins over H", Visit, "OPD", "O",
         [](charging::PricingRules &r) { r.enableHMORate = r.rateIforER = true; }, "480", {}},
        {"I from the HMO rate by class", Visit, "OPD", "O",
         [this](charging::PricingRules &r) {
             // This case changes a switch besides the rules passed to it, which is why its lambda
             // captures the test object.
             setSwitch(QStringLiteral("DRRateIforER"));   // the HMO class of an emergency visit follows it too
             r.enableHMORate = r.rateIforER = r.hmoRateByRoomClass = true;
         },
         "430", {}},
        {"NAQP without HMO has no letter", Admission, "R-B", "I", [](charging::PricingRules &r) { r.siteCode = "NAQP"; }, "",
         {"No rate set for room class ."}},
        {"late charges name a missing letter their way", Admission, "R-X", "I",
         [](charging::PricingRules &r) { r.rateLetter = charging::PricingRules::RateLetter::RateTypeOrRoomClass;
                                         // The message is built from this text, the rate letter
                                         // and a full stop. With no letter found, only the blank
                                         // before the stop is left.
                                         r.noRateMessage = "No rate defined for room class "; }, "",
         {"No rate defined for room class ."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        // Each case needs an empty row 1, with the editor back at the department.
        grid.FormatEntryGrid();
        // The patient is switched before the row is typed, because the letter depends on the
        // visit, its room and its type.
        priceFor(c.idNum, c.room, c.type);
        useRules([&](charging::PricingRules &r) {
            r.showAmount = true;
            c.setting(r);
        });
        type("OR");
        type("OR002");
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.price));
        EXPECT_EQ(messages(), c.shown);
    }
}

TEST_F(PricingTest, AFailingHMORateIsReportedAndTheRowNotPricedAtZero)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES ('H1', 'HMO', 1, 'H1')"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'H1' WHERE IDNum = ?"), {Admission});
    useRules([](charging::PricingRules &r) {
        r.showAmount = true;
        // Both rules are turned on so that the price lookup reaches the HMO rate by class, the
        // procedure made to fail below.
        r.enableHMORate = r.hmoRateByRoomClass = true;
    });
    // Kept in a named variable so that the override lasts until the test ends; a temporary would
    // be gone before the item is typed.
    testsupport::ProcedureOverride broken(QStringLiteral("Station..Nurse_GetHMORateByClass"),
                                          [](db::Connection &, const QVariantList &) -> db::Recordset {
                                              throw db::DbError(QStringLiteral("HMO rates are unreachable"));
                                          });
    type("OR");
    type("OR002");
    // Stops the test when no prompt was shown, since the next line reads the last one.
    ASSERT_EQ(prompts->shown.size(), 1);
    // Only the start is compared, which leaves room for further text after the database's own
    // message.
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("HMO rates are unreachable")));
    // Blank and not "0": a failed lookup must not look like a service that costs nothing.
    EXPECT_EQ(cell(1, col::UnitPrice), QString());
    EXPECT_EQ(cell(1, col::Amount), QString());
    EXPECT_EQ(cell(1, col::ItemCode), QString());
    // The department survives and the editor stays on the item code, so the code can be entered
    // again without starting the row over.
    EXPECT_EQ(cell(1, col::Department), QStringLiteral("OR"));
    EXPECT_EQ(grid.Col(), col::ItemCode);
}

TEST_F(PricingTest, AZeroPriceIsRefusedOnlyWhileThePriceColumnIsHidden)
{
    type("OR");
    type("OR003");
    // With the price column shown, a zero price goes through without a message and the 0 stands in
    // the cell.
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("0"));

    grid.FormatEntryGrid();
    // Hiding the price turns the zero check on: the same OR003 is now refused and its row emptied.
    useRules([](charging::PricingRules &r) { r.showAmount = false; });
    type("OR");
    type("OR003");
    EXPECT_EQ(messages(), QStringList{"Record(s) indicate that the amount of the item is zero! \r\n"
                                      "Please contact EDP for further assistance."});
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Critical);
    // Starts at the department to leave out the number column, which keeps its value.
    for (int c = col::Department; c < grid.Cols(); ++c)
        EXPECT_EQ(cell(1, c), QString()) << c;
    EXPECT_EQ(cell(1, col::Number), QStringLiteral("1")) << "the row keeps its number";
    // The department was wiped as well, so entry resumes there and not at the item code.
    EXPECT_EQ(grid.Col(), col::Department);
    EXPECT_TRUE(grid.editorVisible());
}

TEST_F(PricingTest, ARepeatedServiceIsRefusedAndTheRowLeftAlone)
{
    type("OR");
    type("OR002");
    type("1");
    // The heading, the finished row 1 and the empty row 2 that the next entries go into.
    ASSERT_EQ(grid.Rows(), 3);
    type("OR");
    type("OR002");
    EXPECT_EQ(messages(), QStringList{"Can't charge the same service."});
    // The repeated code is not written, so row 2 holds no half-entered service.
    EXPECT_EQ(cell(2, col::ItemCode), QString());
    EXPECT_EQ(grid.Col(), col::ItemCode);
}

TEST_F(PricingTest, DoctorsFeesFromTheFeeListOrTheDoctorsRate)
{
    // The fee that the scripted list returns when it is opened.
    dialogs.doctorFee = Decimal(15000);
    type("MD");
    type("D9001");
    EXPECT_EQ(dialogs.feePicks, 1) << "a doctor with fee rows always gets the list";
    EXPECT_EQ(cell(1, col::Description), QStringLiteral("SALVADOR, TERESITA"));
    EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
    // One unit at the picked fee, so unit price, amount and floor are all the same 15000.
    for (int c : {col::UnitPrice, col::Amount, col::LookedUpPrice})
        EXPECT_EQ(cell(1, c), QStringLiteral("15000"));
    EXPECT_EQ(cell(1, col::ARCode), QString()) << "fees get no AR code";

    // No fee rows, the price shown: the doctor's rate for the room's class.
    go(1, col::Department);
    grid.FormatEntryGrid();
    type("ER");
    type("D9002");
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("1200"));
    // Still the one pick made for D9001: without fee rows the list is not opened.
    EXPECT_EQ(dialogs.feePicks, 1);

    // No fee rows, the price hidden: refused.
    grid.FormatEntryGrid();
    // The doctor is the same D9002 that was priced at 1200 a moment ago; hiding the price is what
    // turns the missing fee rows into a refusal.
    useRules([](charging::PricingRules &r) { r.showAmount = false; });
    dialogs.doctorFee.reset();
    type("MD");
    type("D9002");
    EXPECT_EQ(messages(), QStringList{"No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."});
    EXPECT_EQ(cell(1, col::Department), QString());
    EXPECT_EQ(grid.Col(), col::Department);
}
