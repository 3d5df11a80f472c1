// The clinical assessment's rows and window: the stat surcharge on every
// unit, the remarks and specimen asked after an examination, the remarks
// dialog itself, and the chart's "Clinical Assessment" opening the window.

#include "ChargingFixture.h"

#include "assessments/clinical/ClinicalCellRules.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "chart/ChartExtensions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace chargetest;
namespace clinicalcol = assessments::clinicalcol;

namespace {

// Runs the clinical cell rules on the pricing tests' grid, and opens the real windows where a test
// needs them. Each test starts with OR and PH in the grid and the clinical pricing rules in force.
// Tests that need other departments, rates or settings add them on top, and those that loop over
// cases clear the shared row, prompts and pickers themselves.
class ClinicalAssessmentEntryTest : public PricingTest {
protected:
    void SetUp() override
    {
        PricingTest::SetUp();
        Parameters().LoadParameters();
        grid.setOptions(assessments::clinicalGridOptions());
        grid.addDepartment(QStringLiteral("OR"), QStringLiteral("OPERATING ROOM"));
        grid.addDepartment(QStringLiteral("PH"), QStringLiteral("PHARMACY"));
        // An empty change leaves the clinical rules as they are, with amounts shown.
        useClinicalRules([](charging::PricingRules &) {});
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, RateA) VALUES "
                            "('L1', 'CBC', 150), ('L2', 'URINALYSIS', 80), ('L3', 'BLOOD CHEMISTRY', 300)"));
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Description) VALUES "
                            "('S1', 'BLOOD'), ('S2', 'SERUM')"));
        // The three examinations differ in how many specimens they have: L1 has one, L2 none and
        // L3 two. The remarks dialog's test depends on these counts.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES "
                            "('L1', 'S1'), ('L3', 'S1'), ('L3', 'S2')"));
    }
    void TearDown() override
    {
        // Both windows are unloaded while the base fixture still stands, so neither is carried
        // into the next test with its old contents.
        ui::unload<assessments::frmClinicalAssessmentRemarks>();
        ui::unload<assessments::frmAssessmentClinical>();
        PricingTest::TearDown();
    }
    void useClinicalRules(const std::function<void(charging::PricingRules &)> &change)
    {
        useRules([&](charging::PricingRules &r) {
            // The whole rule set is replaced first and `change` runs last, so a test can override
            // any rule, the shown amount included, and nothing set by an earlier call remains.
            r = assessments::clinicalPricingRules();
            r.showAmount = true;
            change(r);
        });
    }
};

// The rate of 30 on a price of 100 makes 130 a unit, so two units come to 260. A surcharge taken
// once for the row would give 230, which is why the case with two units matters; without stat the
// row stays at 2 x 100 = 200.
TEST_F(ClinicalAssessmentEntryTest, TheStatSurchargeIsTakenOnEveryUnit)
{
    struct Case {
        const char *name;
        prompts::Answer answer;
        const char *quantity;
        const char *amount;
    };
    const Case cases[] = {{"stat, two units", prompts::Answer::Yes, "2", "260"},
                          {"stat, one unit", prompts::Answer::Yes, "1", "130"},
                          {"not stat", prompts::Answer::No, "2", "200"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useClinicalRules([](charging::PricingRules &r) {
            r.isStat = true;
            r.cashStatRate = Decimal(30);
        });
        // Messages of the previous case are dropped, since the check below expects the stat
        // question to be the only one shown.
        prompts->clear();
        prompts->answers = {c.answer};
        // The row is filled directly, without the item lookup, so that entering the quantity is
        // the only step that can ask or compute anything here.
        grid.setTextMatrix(1, col::Department, QStringLiteral("OR"));
        grid.setTextMatrix(1, col::ItemCode, QStringLiteral("OR002"));
        grid.setTextMatrix(1, col::Description, QStringLiteral("RECOVERY ROOM"));
        grid.setTextMatrix(1, col::UnitPrice, QStringLiteral("100"));
        grid.setTextMatrix(1, col::LookedUpPrice, QStringLiteral("100"));
        go(1, col::Quantity);
        type(QLatin1String(c.quantity));
        EXPECT_EQ(messages(), QStringList{"Is it Stat/Holiday?"});
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
    }
}

TEST_F(ClinicalAssessmentEntryTest, AnExaminationRowAsksItsRemarksAndAStockRowDoesNot)
{
    QStringList asked;
    assessments::ClinicalCellRules rules(grid, pricing, [&](const QString &exam, const QString &dept) {
        asked << dept + QLatin1Char('/') + exam;
        return assessments::ClinicalRemarksAnswer{QStringLiteral("S1"), QStringLiteral("FASTING")};
    }, [this] { return patientShown; });
    go(1, col::Department);
    type(QStringLiteral("OR"));
    type(QStringLiteral("OR002"));
    // The remarks are asked as soon as the item code is accepted, before a quantity is entered.
    EXPECT_EQ(asked, QStringList{"OR/OR002"});
    EXPECT_EQ(cell(1, clinicalcol::Specimen), QStringLiteral("S1"));
    EXPECT_EQ(cell(1, clinicalcol::Remarks), QStringLiteral("FASTING"));
    EXPECT_FALSE(cell(1, col::UnitPrice).isEmpty());

    type(QStringLiteral("1"));
    // Three rows are the heading, the finished row and the blank one added after it. The test
    // stops here if the blank row is missing, because the stock item is typed into it.
    ASSERT_EQ(grid.Rows(), 3) << messages().join(QLatin1Char('|')).toStdString();
    go(2, col::Department);
    type(QStringLiteral("PH"));
    type(QStringLiteral("2001"));
    EXPECT_EQ(asked.size(), 1) << "a stock item takes no remarks";
    EXPECT_TRUE(cell(2, clinicalcol::Remarks).isEmpty());
}

// A visit gets A, or G at the site HOJIX, whatever the hospital's rate is. An admission gets its
// room's letter, B for R-B, while rating by accommodation is on, and the hospital's rate D when it
// is off. At TEGOK, CT keeps the room's letter even with the setting off, but LB does not.
TEST_F(ClinicalAssessmentEntryTest, TheRateLetterFollowsTheVisitTheRoomOrTheHospitalsRate)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRClinicalAssessmentRate', 'D', '1')"));
    struct Case {
        const char *name, *idNum, *room, *department, *site;
        bool byAccommodation;
        const char *letter;
    };
    const Case cases[] = {
        {"visit", "700201B", "", "LB", "", true, "A"},
        {"visit at HOJIX", "700201B", "", "LB", "HOJIX", true, "G"},
        {"admission by room", "700101", "R-B", "LB", "", true, "B"},
        {"admission, hospital rate", "700101", "R-B", "LB", "", false, "D"},
        {"CT at TEGOK keeps the room", "700101", "R-B", "CT", "TEGOK", false, "B"},
        {"LB at TEGOK takes the hospital rate", "700101", "R-B", "LB", "TEGOK", false, "D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting's row is removed for each case and written only to turn it off, so the cases
        // that expect the room's letter also show that a missing row means on.
        exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'DRClinicalAssessmentRateByAccomodation'"));
        if (!c.byAccommodation)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                "VALUES ('DRClinicalAssessmentRateByAccomodation', '0', '1')"));
        // The parameters are loaded again after the table changes, so that each case is judged by
        // its own setting.
        Parameters().LoadParameters();
        settings().SiteCode = QLatin1String(c.site);
        EXPECT_EQ(assessments::clinicalRateLetter(QLatin1String(c.idNum), QLatin1String(c.room), QLatin1String(c.department)),
                  QLatin1String(c.letter));
    }
}

// The portable machine adds 100 to the x-ray: 400 becomes 500 in a class A room. At TEGOK the
// x-ray starts from RateB even in that room, so 450 becomes 550. The CT and PT cases at the same
// site stay at RateA, 300, which shows that the site's exception does not reach them.
TEST_F(ClinicalAssessmentEntryTest, AnExaminationIsPricedByItsRateLetterAfterTheSectionsServices)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, Description, RateA, RateB) VALUES "
                        "('X1', 'CHEST PA', 400, 450)"));
    // L2 keeps its RateA of 80 and loses only RateB, so the refusal in room R-B shows that no
    // other class's rate is used instead.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET RateB = 0 WHERE LabExamID = 'L2'"));
    const char *catalogues[][2] = {{"CT", "CTExamID"}, {"HS", "HSExamID"}, {"Nuc", "NucExamID"}, {"PT", "PTExamID"},
                                   {"RTS", "RTSExamID"}};
    // The five catalogues share the code E1 and the same two rates, so only the description tells
    // which table was read. NU must reach the Nuc table and PA the RTS table, although their codes
    // do not match the table names.
    for (const auto &[table, codeColumn] : catalogues)
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCo%1Exam (%2, Description, RateA, RateB) VALUES ('E1', ?, 300, 330)")
                 .arg(QLatin1String(table), QLatin1String(codeColumn)),
             {QStringLiteral("%1 EXAM").arg(QLatin1String(table))});
    for (const char *department : {"LB", "XR", "CT", "HS", "NU", "PT", "PA"})
        grid.addDepartment(QLatin1String(department), QLatin1String(department));
    struct Case {
        const char *name, *department, *typed, *room, *site;
        prompts::Answer portable;
        const char *price;   // empty: refused, the row emptied
        const char *message;
        const char *description = nullptr;
    };
    const Case cases[] = {
        {"lab exam, class A", "LB", "L1", "R-A", "", prompts::Answer::No, "150", ""},
        {"x-ray, portable", "XR", "X1", "R-A", "", prompts::Answer::Yes, "500", "Use Portable Machine?"},
        {"x-ray at TEGOK: RateB, then portable", "XR", "X1", "R-A", "TEGOK", prompts::Answer::Yes, "550", "Use Portable Machine?"},
        {"lab exam without a rate", "LB", "L2", "R-B", "", prompts::Answer::No, "",
         "Record(s) indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further assistance."},
        {"CT at TEGOK: the room's rate, not RateB", "CT", "E1", "R-A", "TEGOK", prompts::Answer::No, "300", "", "CT EXAM"},
        {"heart station, class B", "HS", "E1", "R-B", "", prompts::Answer::No, "330", "", "HS EXAM"},
        {"nuclear medicine, class A", "NU", "E1", "R-A", "", prompts::Answer::No, "300", "", "Nuc EXAM"},
        {"rehabilitation at TEGOK: the room's rate", "PT", "E1", "R-A", "TEGOK", prompts::Answer::No, "300", "", "PT EXAM"},
        {"pulmonary, class B", "PA", "E1", "R-B", "", prompts::Answer::No, "330", "", "RTS EXAM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings().SiteCode = QLatin1String(c.site);
        int asked = 0;
        // New rules are built for each case on the same grid and end with the iteration; the
        // patient they see differs only in the room, which decides the class.
        assessments::ClinicalCellRules rules(
            grid, pricing,
            [&](const QString &, const QString &) {
                ++asked;
                return assessments::ClinicalRemarksAnswer{QStringLiteral("0"), QStringLiteral("R")};
            },
            [&] { return charging::ChargePatient{Admission, QLatin1String(c.room), QStringLiteral("I"), {}}; });
        // The grid is shared by all the cases, so the first row is emptied before the next
        // examination is typed.
        grid.clearRow(1, col::Department);
        prompts->clear();
        prompts->answers = {c.portable};
        go(1, col::Department);
        type(QLatin1String(c.department));
        type(QLatin1String(c.typed));
        // An empty expectation means that no message was shown.
        EXPECT_EQ(prompts->last(), QLatin1String(c.message));
        // The remarks are asked exactly once in each case, the examination without a rate
        // included, although its row is then emptied.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.price));
        // The price is a C string, so this tests its first character: an empty string stands for a
        // refusal.
        if (*c.price) {
            EXPECT_EQ(cell(1, col::ItemCode), QLatin1String(c.typed));
            // Only the department and the code were typed, so the quantity of 1 and the amount
            // were filled in by the rules.
            EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1"));
            EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.price));
            EXPECT_EQ(cell(1, clinicalcol::Remarks), QStringLiteral("R"));
            if (c.description) {
                EXPECT_EQ(cell(1, col::Description), QLatin1String(c.description));
            }
            // The same exam once more in the department is refused.
            go(2, col::Department);
            type(QLatin1String(c.department));
            type(QLatin1String(c.typed));
            EXPECT_EQ(prompts->last(), QStringLiteral("Can't charge the same exam!"));
            EXPECT_TRUE(cell(2, col::Description).isEmpty());
            // The refused second row is emptied too, since its department was typed and would be
            // met by the next case.
            grid.clearRow(2, col::Department);
        } else {
            // A refusal takes the whole entry away and puts the cursor back on the department, so
            // that the row can be typed again from its start.
            EXPECT_FALSE(grid.HasAnyEntry(1));
            EXPECT_EQ(cell(1, col::Number), QStringLiteral("1")) << "the row keeps its number";
            EXPECT_EQ(grid.Col(), col::Department);
        }
    }
}

TEST_F(ClinicalAssessmentEntryTest, PharmacyAndSupplyWithoutAStockLocationAreSearchedInTheDrugCatalogue)
{
    // Pharmacy codes are typed (searched without a location); supplies are
    // picked from location 21's list.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '' WHERE RevenueID IN ('PH', 'CS')"));
    // The price charged is SellingPriceIn: 155 and not 170 for 2001, 12.75 and not 14 for GZ01.
    // Item 2004 has 0 there and 55 as its other price, so its refusal shows that the other price
    // is not used as a substitute. Item 2003 has both stock and a price, which leaves its inactive
    // state as the reason for its refusal.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand, SellingPriceIn, SellingPriceOut) VALUES "
                        "('', '2001', 5, 155, 170), ('', '2003', 3, 420, 450), ('', '2004', 0, 0, 55), "
                        "('21', 'GZ01', 500, 12.75, 14)"));
    const QString zero = QStringLiteral(
        "Record(s) indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further assistance.");
    struct Case {
        const char *name, *department, *typed;
        const char *listed;   // the supply list's pick; nullptr for pharmacy
        const char *price;    // empty: not charged
        QString message;
    };
    const Case cases[] = {
        {"pharmacy item", "PH", "2001", nullptr, "155", ""},
        {"pharmacy code not found", "PH", "9999", nullptr, "", "Code does not exist."},
        {"inactive pharmacy item", "PH", "2003", nullptr, "", "Record is inactive. Please check build file of items."},
        {"pharmacy item without a price", "PH", "2004", nullptr, "", zero},
        {"supply from the list", "CS", "gauze", "GZ01", "12.75", ""},
        {"supply not found", "CS", "gauze", "NOPE", "", "Code does not exist!"},
        {"supply list closed", "CS", "gauze", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        assessments::ClinicalCellRules rules(
            grid, pricing,
            [&](const QString &, const QString &) {
                ++asked;
                return assessments::ClinicalRemarksAnswer{QString(), QStringLiteral("R")};
            },
            [&] { return charging::ChargePatient{Admission, QStringLiteral("R-A"), QStringLiteral("I"), {}}; });
        grid.clearRow(1, col::Department);
        prompts->clear();
        // The searches are noted across cases, so they are cleared for the exact comparison below.
        pickers->itemSearches.clear();
        // This tests the pointer and not the text: the empty string of the closed list still sets
        // a pick, one that chooses nothing, while nullptr means that no list is expected at all.
        if (c.listed)
            pickers->pickItem(QLatin1String(c.listed));
        go(1, col::Department);
        type(QLatin1String(c.department));
        type(QLatin1String(c.typed));
        // Closing the list is no error, so that case ends without a price and without a message,
        // unlike a pick that cannot be found.
        EXPECT_EQ(prompts->last(), c.message);
        // The text typed for a supply becomes the search in location 21. Pharmacy codes must open
        // no list, even when the code is unknown.
        EXPECT_EQ(pickers->itemSearches, c.listed ? QStringList{"21:gauze"} : QStringList{});
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.price));
        // Refused cases end here, since the checks below need a charged row.
        if (!*c.price)
            continue;
        EXPECT_EQ(asked, 1);
        // For a supply the row holds the code picked from the list, GZ01, and not the typed word.
        EXPECT_EQ(cell(1, col::ItemCode), QLatin1String(c.listed ? c.listed : c.typed));
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.price));
        EXPECT_EQ(cell(1, clinicalcol::Remarks), QStringLiteral("R"));
        // The same entry in the next row must be refused while the first row still holds the item;
        // the row is then emptied for the next case.
        go(2, col::Department);
        type(QLatin1String(c.department));
        type(QLatin1String(c.typed));
        EXPECT_EQ(prompts->last(), QStringLiteral("Can't charge the same item!"));
        grid.clearRow(2, col::Department);
    }
}

// An apostrophe becomes a backquote, and the carriage return and the line feed become a blank
// each, so one line break leaves two blanks. Blanks at both ends are dropped, so a text of blanks
// and breaks alone ends up empty.
TEST_F(ClinicalAssessmentEntryTest, RemarksTravelOnOneLineWithoutApostrophes)
{
    struct Case {
        const char *typed, *kept;
    };
    const Case cases[] = {{"  fasting  ", "fasting"},
                          {"patient's\r\nsecond line", "patient`s  second line"},
                          {"a\nb", "a  b"},   // the box's line break stands for a carriage return and a line feed
                          {"   \r\n ", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(assessments::cleanClinicalRemarks(QLatin1String(c.typed)), QLatin1String(c.kept)) << c.typed;
}

// The number of specimens decides what the dialog does for the laboratory. With one (L1) it is
// taken without a question, with none (L2) the code is 0 and the text None, and with several (L3)
// the list is shown and nothing is chosen yet. For XR the specimen frame stays hidden and the code
// stays empty.
TEST_F(ClinicalAssessmentEntryTest, TheRemarksDialogTakesTheSpecimenOnlyForTheLaboratory)
{
    struct Case {
        const char *dept, *exam;
        bool specimenShown;
        const char *specimen, *description;
        bool listShown;
    };
    const Case cases[] = {{"XR", "X1", false, "", "", false},
                          {"LB", "L1", true, "S1", "BLOOD", false},
                          {"LB", "L2", true, "0", "None", false},
                          {"LB", "L3", true, "", "", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exam);
        prompts->clear();
        auto &dialog = ui::window<assessments::frmClinicalAssessmentRemarks>();
        // Both codes are set before the dialog is shown, because the specimen is already settled
        // when show() returns.
        dialog.ExamID = QLatin1String(c.exam);
        dialog.DeptID = QLatin1String(c.dept);
        dialog.show();
        EXPECT_EQ(dialog.fraSpecimen->isVisible(), c.specimenShown);
        EXPECT_EQ(dialog.answer().ClinicalSpecimenCode, QLatin1String(c.specimen));
        EXPECT_EQ(dialog.lblSpecimen[1]->text(), QLatin1String(c.description));
        EXPECT_EQ(dialog.Picture1->isVisible(), c.listShown);
        dialog.txtRemarks->setPlainText(QStringLiteral("it's\nurgent"));
        // Accepting closes the dialog unless a specimen is still to be chosen; L3 is therefore
        // refused here and accepted only after a row of the list is clicked.
        dialog.cmdOption_Click();
        if (c.listShown) {
            EXPECT_EQ(prompts->last(), QStringLiteral("Please select specimen!"));
            EXPECT_TRUE(dialog.isVisible());
            // Row 0 is the heading, so the second specimen of L3, S2, stands in row 2.
            EXPECT_EQ(dialog.mshflexSpecimen->TextMatrix(2, 2), QStringLiteral("SERUM"));
            dialog.mshflexSpecimen->setRow(2);
            dialog.mshflexSpecimen_Click();
            dialog.cmdOption_Click();
            EXPECT_EQ(dialog.answer().ClinicalSpecimenCode, QStringLiteral("S2"));
        }
        EXPECT_TRUE(prompts->shown.size() <= 1);
        EXPECT_FALSE(dialog.isVisible());
        // The answer can still be read after the dialog has closed, and its remarks are cleaned in
        // the way the test above describes.
        EXPECT_EQ(dialog.answer().ClinicalRemarks, QStringLiteral("it`s  urgent"));
        // Unloading gives the next examination a new dialog, without the remarks and specimen of
        // this one.
        ui::unload<assessments::frmClinicalAssessmentRemarks>();
    }
}

TEST_F(ClinicalAssessmentEntryTest, TheChartsButtonOpensTheWindowWithoutAnyRight)
{
    // With no rights left in the table, the window can open only if the command asks for none.
    exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LocationID, DRActive) VALUES "
                        "('LB', 'LABORATORY', 'D', '', 'y'), ('XR', 'XRAY', 'D', '', 'y')"));
    struct Case {
        bool withoutValidation;
        const char *flag;
    };
    for (const Case c : {Case{false, "0"}, Case{true, "1"}}) {
        SCOPED_TRACE(c.flag);
        settings().IsAllowClinicalAssessmentWithoutValidation = c.withoutValidation;
        testsupport::FakeChart chart;
        // The blanks at the end are there to show that the number is trimmed before it is passed
        // to the procedure.
        chart.shown.txtId = Admission + QStringLiteral("  ");
        chart.shown.txtPatient = QStringLiteral("LIMBAGA, TERESA A");
        chart.shown.txtRoom = QStringLiteral("R-A");
        ChartExtensions extensions;
        assessments::registerClinicalAssessment(extensions);
        QVariantList asked;
        {
            // The stand-in's rows, with the arguments it was called with kept.
            testsupport::ProcedureOverride departments(
                QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                [&asked](db::Connection &connection, const QVariantList &args) {
                    asked = args;
                    return connection.query(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode "
                                                           "WHERE RevenueID IN ('LB', 'XR') ORDER BY RevenueID"));
                });
            // Registration has put the command in slot 9. It returns while the window stays open,
            // although the window is modal, so the checks can follow directly.
            extensions.actions[9](chart);
        }

        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
        // The test stops here if the procedure was not called with two arguments, because both are
        // read by position next.
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[0].toString(), Admission) << "the admission number trimmed";
        // The setting that allows entry without validation reaches the procedure as its second
        // argument, 1 when it is on.
        EXPECT_EQ(asked[1].toString(), QLatin1String(c.flag));
        auto &window = ui::window<assessments::frmAssessmentClinical>();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Assessment Entry For Clinical Department"));
        EXPECT_EQ(window.txtPatient->text(), QStringLiteral("LIMBAGA, TERESA A"));
        EXPECT_EQ(window.lblDeptCode->text(), session().DepartmentCode);
        QStringList codes;
        for (int i = 0; i < window.lvwDepartments->topLevelItemCount(); ++i)
            codes << window.lvwDepartments->topLevelItem(i)->text(0);
        EXPECT_EQ(codes, (QStringList{"LB", "XR"}));
        EXPECT_EQ(window.entryGrid().Cols(), clinicalcol::Count);
        // The heading and one blank row, ready for the first entry.
        EXPECT_EQ(window.entryGrid().Rows(), 2);
        EXPECT_TRUE(window.txtMessage->isVisible()) << "no assessment entered yet";
        EXPECT_FALSE(window.mshflexList->isEnabled());
        window.close();
    }
}

// The two added departments differ only in code, name and IsPackage, and only LB is listed. DR, OR
// and OX come from the shared catalogue, while PH and CS do not appear.
TEST_F(ClinicalAssessmentEntryTest, TheDepartmentsAreTheExaminingOnesWithoutStockOrPackages)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LocationID, DRActive, IsPackage) "
                        "VALUES ('LB', 'LABORATORY', 'D', '', 'y', 0), ('PK', 'DR PACKAGES', 'D', '', 'y', 1)"));
    QStringList codes;
    for (db::Recordset rs = conn().call(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), {Admission, 0});
         !rs.eof(); rs.moveNext())
        codes << rs.text(QStringLiteral("RevenueID"));
    EXPECT_EQ(codes, (QStringList{"DR", "LB", "OR", "OX"}));
}

} // namespace
