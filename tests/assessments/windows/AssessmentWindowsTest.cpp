// The three assessment windows as the nurse uses them: rows typed into the
// entry grid's editor (keys, Enter), the mark-up and oxygen dialogs answered
// as the nurse answers them, the amounts each window's rules give, the rows
// Save writes, and what the window does after a save, on opening and on
// closing with rows typed.

#include "AssessmentFixture.h"

#include "assessments/AssessmentWindow.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "orders/OpenCashAssessment.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/access/frmRequestingDoctor.h"
#include "support/StatementCount.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace assesstest;
namespace col = charging::col;

namespace {

// A row as the nurse types it, and what the window's rules make of it.
struct TypedRow {
    const char *department, *item, *quantity;
    const char *amount;              // the row's amount once its quantity is taken
    const char *shownQuantity;       // the quantity the row keeps
    bool markUp = false;             // the mark-up dialog is expected (1.3 chosen)
    bool oxygen = false;             // the PSI question and reading (250 PSI) are expected
    const char *refusedFirst = nullptr;   // a quantity typed first and refused ...
    const char *refusal = nullptr;        // ... with this text
};

class AssessmentWindowsTest : public AssessmentTest {
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive) "
                            "VALUES ('LB', 'LABORATORY', 'D', NULL, '', 'y')"));
        // A laboratory exam of the laboratory's own section, at most 3 at once.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, "
                            "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES "
                            "('LB001', 'LB', 'BLOOD TYPING', 'SRV', 150, 180, 190, 200, 210, 100, 220, 160)"));
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, IsProcedure, OpenQuantity, MaxQty, RateA) "
                            "VALUES ('LB001', 'BLOOD TYPING', 1, 1, 3, 150)"));
        // A delivery kit package kept in the pharmacy.
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Status) VALUES ('3001P', 'DELIVERY KIT', 'A')"));
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand, SellingPriceIn, SellingPriceOut) "
                            "VALUES ('PH01', '3001P', 10, 999, 1099)"));
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE) "
                            "VALUES ('3001P', 'DELIVERY KIT', 2500, 3000, 3500, 4000, 4500)"));
        patient().RoomClass = QStringLiteral("B");   // the patient last chosen in the list
        exec(QStringLiteral("INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('OLD 30%', 1.3)"));
    }
    void TearDown() override
    {
        ui::unload<frmAssessmentEntry>();
        ui::unload<assessments::frmAssessmentClinical>();
        AssessmentTest::TearDown();
    }

    static QList<std::pair<QString, QString>> departments()
    {
        QList<std::pair<QString, QString>> list;
        for (const char *code : {"DR", "OR", "OX", "MD", "PH", "CS", "LB"})
            list.append({QLatin1String(code), QString()});
        return list;
    }
    frmCashAssessment &openCash()
    {
        orders::CashAssessmentOpening opening;
        opening.departments = departments();
        opening.departmentCode = QStringLiteral("DR");
        opening.caption = QStringLiteral("Cash Assessment Entry");
        opening.headerBoxes = {{QStringLiteral("txtId"), Admission},
                               {QStringLiteral("txtPno"), QStringLiteral("700001")},
                               {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                               {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
        orders::cashAssessmentOpener()(opening);
        return ui::window<frmCashAssessment>();
    }
    frmAssessmentEntry &openWalkIn()
    {
        frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
        window.setDepartments(departments());
        window.show();
        return window;
    }
    assessments::frmAssessmentClinical &openClinical()
    {
        reports->toEngine = false;   // the slip's modal preview would wait for the nurse
        auto &window = ui::window<assessments::frmAssessmentClinical>();
        window.setRemarksAsker([](const QString &, const QString &) {
            return assessments::ClinicalRemarksAnswer{QString(), QStringLiteral("R")};
        });
        assessments::ClinicalAssessmentOpening opening;
        opening.departments = departments();
        opening.departmentCode = QStringLiteral("DR");
        opening.headerBoxes = {{QStringLiteral("txtId"), Admission},
                               {QStringLiteral("txtPno"), QStringLiteral("700001")},
                               {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                               {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
        opening.patient = patientOfStay(Admission, QStringLiteral("700001"));
        opening.patient.RoomClass = QStringLiteral("B");   // the chart's patient's class prices packages
        window.open(opening, false);
        return window;
    }

    // Types `text` into the cell's editor and presses Enter, as the nurse does.
    static void key(AssessmentWindow &window, const QString &text) { typeIntoCell(window, text); }

    // The mark-up dialog: "With Additional Mark-Up?" ticked, "OLD 30%", OK.
    void answerMarkUp()
    {
        testsupport::onNextModal([this](QWidget *dialog) {
            auto *markUp = qobject_cast<frmMarkUp *>(dialog);
            ASSERT_NE(markUp, nullptr);
            ++markUps;
            markUp->chkMarkup->click();
            markUp->mshFlexMarkUp->setRow(markUp->mshFlexMarkUp->findRow(1, QStringLiteral("OLD 30%")));
            markUp->cmdOption->click();
        });
    }
    // The oxygen reading: a new tank, 2000 PSI down to 1750, saved; or closed.
    void answerReading(bool save)
    {
        testsupport::onNextModal([this, save](QWidget *dialog) {
            auto *reading = qobject_cast<frmPSIReading *>(dialog);
            ASSERT_NE(reading, nullptr);
            ++readings;
            if (!save) {
                reading->lblExit[0]->click();
                return;
            }
            for (auto [box, text] : {std::pair{reading->txtTank, "109"}, std::pair{reading->txtInitialReading, "2000"},
                                     std::pair{reading->txtLastReading, "1750"}}) {
                QTest::keyClicks(box, QLatin1String(text));
                QTest::keyClick(box, Qt::Key_Return);
            }
            reading->lblExit[1]->click();
        });
    }

    // Types the rows one after the other and checks each row's quantity and
    // amount and the dialogs it asked.
    void typeRows(AssessmentWindow &window, const std::vector<TypedRow> &rows)
    {
        charging::ChargeEntryGrid &g = window.entryGrid();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TypedRow &r = rows[i];
            const int row = int(i) + 1;
            SCOPED_TRACE(std::string(r.department) + " " + r.item);
            markUps = readings = 0;
            prompts->clear();
            ASSERT_EQ(g.Row(), row);
            key(window, QLatin1String(r.department));
            if (r.markUp)
                answerMarkUp();
            // A supply named by letters is picked from the item list.
            if (charging::Decimal::leading(QLatin1String(r.item)).isZero())
                pickers->pickItem(QLatin1String(r.item));
            key(window, QLatin1String(r.item));
            EXPECT_EQ(markUps, r.markUp ? 1 : 0);
            if (r.refusedFirst) {
                key(window, QLatin1String(r.refusedFirst));
                EXPECT_EQ(prompts->last(), QLatin1String(r.refusal));
                if (refusalHidesEditor) {
                    EXPECT_FALSE(window.txtEntry->isVisible()) << "a refused quantity hides the editor";
                    // The nurse clicks the quantity again.
                    const QRect cell = window.mshflexEntry->visualRect(window.mshflexEntry->model()->index(row - 1, col::Quantity));
                    QTest::mouseClick(window.mshflexEntry->viewport(), Qt::LeftButton, {}, cell.center());
                }
            }
            if (r.oxygen)
                answerReading(true);
            key(window, QLatin1String(r.quantity));
            EXPECT_EQ(readings, r.oxygen ? 1 : 0);
            EXPECT_EQ(g.TextMatrix(row, col::Quantity), QLatin1String(r.shownQuantity));
            EXPECT_EQ(g.TextMatrix(row, col::Amount), QLatin1String(r.amount));
        }
    }

    // The rows of the assessment saved under `number`, in entry order.
    QStringList savedRows(const QString &number)
    {
        QStringList rows;
        for (db::Recordset rs = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount FROM STATION..tbDRAssessment "
                                                            "WHERE AssessNum = ? ORDER BY AssessID"),
                                             {number});
             !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1 %2 x%3 = %4")
                        .arg(rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemID")),
                             charging::Decimal::leading(rs.text(QStringLiteral("Quantity"))).toText(),
                             charging::Decimal::leading(rs.text(QStringLiteral("Amount"))).toText());
        return rows;
    }
    static QStringList expectedRows(const std::vector<TypedRow> &rows)
    {
        QStringList expected;
        for (const TypedRow &r : rows)
            expected << QStringLiteral("%1 %2 x%3 = %4")
                            .arg(QLatin1String(r.department), QLatin1String(r.item), QLatin1String(r.shownQuantity),
                                 QLatin1String(r.amount));
        return expected;
    }

    int markUps = 0, readings = 0;
    bool refusalHidesEditor = false;   // the window hides its editor after a refused quantity
};

} // namespace

// Room R-A is of class "A"; the patient last chosen is of class "B".
TEST_F(AssessmentWindowsTest, TheCashWindowPricesEachKindOfRowAsItsRulesSayAndSavesThem)
{
    const std::vector<TypedRow> rows = {
        {"OR", "OR002", "2", "1000", "2"},                 // a service at the room's class A rate
        {"LB", "LB001", "5", "750", "5"},                  // no laboratory maximum in this window
        {"PH", "2002", "2", "197", "2"},                   // a medicine at its in-patient price
        {"CS", "GZ01", "4", "51", "4"},                    // a supply
        {"PH", "3001P", "1", "999", "1"},                  // a package code is a stock item here
        {"OR", "OR001", "1", "1300", "1", true},           // a procedure: the mark-up always asked, 1.3 x 1000
        {"OX", "OX001", "1", "500", "250", false, true},   // oxygen by PSI: 250 PSI at 200 per 100
    };
    frmCashAssessment &window = openCash();
    typeRows(window, rows);
    window.Command1[0]->click();
    EXPECT_EQ(savedRows(QStringLiteral("DR41")), expectedRows(rows)) << prompts->texts().join('|').toStdString();
}

TEST_F(AssessmentWindowsTest, TheClinicalWindowPricesEachKindOfRowAsItsRulesSayAndSavesThem)
{
    const std::vector<TypedRow> rows = {
        {"OR", "OR002", "2", "1000", "2"},   // a service by the clinical rate letter (room class A)
        {"LB", "LB001", "3", "450", "3", false, false, "4", "Quantity should be > 0 and <= 3!"},
        {"PH", "2002", "2", "197", "2"},
        {"CS", "GZ01", "4", "51", "4"},
        {"PH", "3001P", "1", "3000", "1"},                 // a package at the patient's class B rate
        {"OR", "OR001", "1", "1000", "1"},                 // no mark-up in this window
        {"OX", "OX001", "1", "500", "250", false, true},   // the reading is the quantity
    };
    auto &window = openClinical();
    refusalHidesEditor = true;
    typeRows(window, rows);
    window.Command1[0]->click();
    EXPECT_EQ(savedRows(QStringLiteral("DR41")), expectedRows(rows)) << prompts->texts().join('|').toStdString();
    // The oxygen read by PSI is monitored too.
    EXPECT_EQ(count("STATION..tbDROxygenMonitoring WHERE ChargeSlip = 'DR41' AND ItemID = 'OX001' AND InitialReading = 2000 "
                    "AND LastReading = 1750 AND TankNumber = '109'"),
              1);
}

TEST_F(AssessmentWindowsTest, TheWalkInWindowPricesEachKindOfRowAsItsRulesSayAndSavesThem)
{
    const std::vector<TypedRow> rows = {
        {"OR", "OR002", "2", "1000", "2"},            // services at their A rate
        {"LB", "LB001", "5", "750", "5"},
        {"PH", "2002", "2", "220", "2"},              // medicines and supplies at the out-patient price
        {"CS", "GZ01", "4", "56", "4"},
        {"PH", "3001P", "1", "3000", "1"},            // a package at the patient's class B rate
        {"OR", "OR001", "1", "1000", "1"},            // a procedure outside "DR": no mark-up
        {"DR", "DR001", "1", "10400", "1", true},     // a "DR" procedure: 1.3 x 8000
        {"OX", "OX001", "2", "400", "2"},             // oxygen is a service like any other
    };
    frmAssessmentEntry &window = openWalkIn();
    window.txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
    typeRows(window, rows);
    testsupport::onNextModal([](QWidget *dialog) { dialog->close(); });   // the requesting doctor of a "DR" row
    window.Command1[0]->click();
    EXPECT_EQ(savedRows(QStringLiteral("C41D")), expectedRows(rows)) << prompts->texts().join('|').toStdString();
}

// After a save the editor stands on the new empty row, so what the nurse
// types next is taken.
TEST_F(AssessmentWindowsTest, AfterASaveTheNextDepartmentCodeTypedIsTaken)
{
    struct Case {
        const char *name;
        std::function<AssessmentWindow &()> open;
    };
    const Case cases[] = {
        {"cash", [this]() -> AssessmentWindow & { return openCash(); }},
        {"walk-in", [this]() -> AssessmentWindow & {
             frmAssessmentEntry &w = openWalkIn();
             w.txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
             return w;
         }},
        {"clinical", [this]() -> AssessmentWindow & { return openClinical(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssessmentWindow &window = c.open();
        typeRows(window, {{"OR", "OR002", "1", "500", "1"}});
        if (auto *walkIn = qobject_cast<frmAssessmentEntry *>(&window))
            walkIn->txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
        window.Command1[0]->click();
        ASSERT_EQ(window.entryGrid().Rows(), 2) << prompts->texts().join('|').toStdString();
        EXPECT_EQ(window.focusWidget(), window.txtEntry) << "the editor has the focus";
        EXPECT_EQ(window.entryGrid().editorRow(), 1);
        EXPECT_EQ(window.entryGrid().editorCol(), col::Department);
        EXPECT_TRUE(window.txtEntry->geometry().intersects(
            window.mshflexEntry->visualRect(window.mshflexEntry->model()->index(0, col::Department))))
            << "the editor lies over row 1's department";
        key(window, QStringLiteral("OR"));
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::Department), QStringLiteral("OR"));
        EXPECT_EQ(window.entryGrid().editorCol(), col::ItemCode);
        key(window, QStringLiteral("OR005"));
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::Description), QStringLiteral("STERILE PACK"));
        window.close();
    }
}

// The rules of a new window are made from the settings as they are when it
// opens, not as they were read before.
TEST_F(AssessmentWindowsTest, TheFirstRowIsPricedWithTheSettingsReadWhenTheWindowOpens)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 1, CashStatRate = 25"));
    frmCashAssessment &window = openCash();
    prompts->answers = {prompts::Answer::Yes};
    typeRows(window, {{"OR", "OR002", "2", "1125", "2"}});   // 1000 and one unit's 25 %
    EXPECT_EQ(prompts->texts(), QStringList{"Is it Stat/Holiday?"});
}

// Each window refuses with the texts of its own rules.
TEST_F(AssessmentWindowsTest, EachWindowRefusesWithItsOwnTexts)
{
    struct Case {
        const char *name;
        std::function<AssessmentWindow &()> open;
        const char *zeroQuantity, *noEntries, *deleteQuestion;
    };
    const Case cases[] = {
        {"cash", [this]() -> AssessmentWindow & { return openCash(); }, "Quantity should be greater than zero(0)!",
         "Row cannot be deleted because there are no entries yet.", "Are you sure to delete the request?\nRECOVERY ROOM"},
        {"walk-in", [this]() -> AssessmentWindow & { return openWalkIn(); }, "Quantity should be greater than Zero!",
         "Row cannot be deleted because there are no entries yet.", "Are you sure to delete the request?\nRECOVERY ROOM"},
        {"clinical", [this]() -> AssessmentWindow & { return openClinical(); }, "Quantity should be greater than zero(0)!",
         "Row can not be deleted because there are no entries yet.", "Are you sure to delete this item?\nRECOVERY ROOM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssessmentWindow &window = c.open();
        prompts->clear();
        window.Command1[4]->click();
        EXPECT_EQ(prompts->texts(), QStringList{QLatin1String(c.noEntries)});
        key(window, QStringLiteral("OR"));
        key(window, QStringLiteral("OR002"));
        prompts->clear();
        key(window, QStringLiteral("0"));
        EXPECT_EQ(prompts->texts(), QStringList{QLatin1String(c.zeroQuantity)});
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        window.Command1[4]->click();
        EXPECT_EQ(prompts->texts(), QStringList{QLatin1String(c.deleteQuestion)});
        EXPECT_FALSE(window.entryGrid().HasAnyEntry(1));
        window.close();
    }
}

// Oxygen in the clinical window whose reading is closed unsaved: no
// quantity, so the row cannot be saved as a charge of one.
TEST_F(AssessmentWindowsTest, AClinicalOxygenRowWithoutAReadingHasNoQuantity)
{
    auto &window = openClinical();
    key(window, QStringLiteral("OX"));
    key(window, QStringLiteral("OX001"));
    answerReading(false);
    key(window, QStringLiteral("1"));
    EXPECT_EQ(readings, 1);
    charging::ChargeEntryGrid &g = window.entryGrid();
    EXPECT_EQ(g.TextMatrix(1, col::Quantity), QString());
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("200"));
    EXPECT_EQ(g.TextMatrix(1, col::PSIMark), QStringLiteral("0"));
    prompts->clear();
    window.Command1[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please enter quantity to request for OXYGEN PER 100 PSI."});
    EXPECT_EQ(count("STATION..tbDRAssessment"), 0);
}

// Closing a window with rows typed and not saved asks first.
TEST_F(AssessmentWindowsTest, ClosingWithTypedRowsAsksBeforeTheyAreDropped)
{
    const QString question = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    struct Case {
        const char *name;
        std::function<AssessmentWindow &()> open;
    };
    const Case cases[] = {
        {"cash", [this]() -> AssessmentWindow & { return openCash(); }},
        {"walk-in", [this]() -> AssessmentWindow & { return openWalkIn(); }},
        {"clinical", [this]() -> AssessmentWindow & { return openClinical(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssessmentWindow *window = &c.open();
        prompts->clear();
        window->Command1[2]->click();
        EXPECT_TRUE(prompts->texts().isEmpty()) << "nothing typed: closed without a question";
        window = &c.open();
        key(*window, QStringLiteral("OR"));
        key(*window, QStringLiteral("OR002"));
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        window->Command1[2]->click();
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_TRUE(window->isVisible()) << "kept open with its row";
        EXPECT_EQ(window->entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR002"));
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        window->Command1[2]->click();
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_FALSE(window->isVisible());
    }
}

// A reprinted walk-in slip names the person the assessment was made for.
TEST_F(AssessmentWindowsTest, AReprintedWalkInSlipNamesTheWalkIn)
{
    frmAssessmentEntry &window = openWalkIn();
    window.txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
    typeRows(window, {{"OR", "OR002", "1", "500", "1"}, {"OR", "OR005", "1", "33.33", "1"}});
    window.Command1[0]->click();
    window.Command1[3]->click();
    ASSERT_EQ(window.mshflexList->Rows(), 3);
    window.mshflexList->setRow(2);
    window.mshflexList_Click();
    window.cmdOption[0]->click();
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(reports->calls.back().title, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(reports->calls.back().values.value(0).toString(), QStringLiteral("C41D"));
    EXPECT_EQ(reports->calls.back().values.value(2).toString(), QStringLiteral("DELA CRUZ, ANA"));
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'C41D' AND IDNum = 'CASH' AND HospNum = 'CASH'"), 2)
        << "the cashier's columns as they were";
}

// Where the hospital prices clinical assessments by its own rate rather
// than by the room, a service of the clinical window takes that rate; the
// cash window keeps the room's.
TEST_F(AssessmentWindowsTest, AClinicalServiceTakesTheClinicalRateLetter)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                        "('DRClinicalAssessmentRateByAccomodation', '0', '1'), ('DRClinicalAssessmentRate', 'D', '1')"));
    typeRows(openClinical(), {{"OR", "OR002", "1", "800", "1"}});   // RateD
    ui::unload<assessments::frmAssessmentClinical>();
    typeRows(openCash(), {{"OR", "OR002", "1", "500", "1"}});       // the room's class A
}

// A chart's assessment window opened again from another patient's chart
// never keeps the first patient's typed rows under the second's header.
TEST_F(AssessmentWindowsTest, OpenedForAnotherPatientWithTypedRowsAsksAndNeverMixesThePatients)
{
    const QString question = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    ChartPatient other = patientOfStay(QStringLiteral("700201B"), QStringLiteral("700002"));
    const QList<std::pair<QString, QString>> otherHeader = {{QStringLiteral("txtId"), QStringLiteral("700201B")},
                                                            {QStringLiteral("txtPno"), QStringLiteral("700002")},
                                                            {QStringLiteral("txtPatient"), QStringLiteral("OTHER, PATIENT")}};
    struct Case {
        const char *name;
        std::function<ChartAssessmentWindow &()> open;
        std::function<void()> openForOther;
    };
    const Case cases[] = {
        {"cash", [this]() -> ChartAssessmentWindow & { return openCash(); },
         [&] {
             orders::CashAssessmentOpening opening;
             opening.departments = departments();
             opening.departmentCode = QStringLiteral("DR");
             opening.caption = QStringLiteral("Cash Assessment Entry");
             opening.headerBoxes = otherHeader;
             opening.patient = other;
             orders::cashAssessmentOpener()(opening);
         }},
        {"clinical", [this]() -> ChartAssessmentWindow & { return openClinical(); },
         [&] {
             assessments::ClinicalAssessmentOpening opening;
             opening.departments = departments();
             opening.departmentCode = QStringLiteral("DR");
             opening.headerBoxes = otherHeader;
             opening.patient = other;
             ui::window<assessments::frmAssessmentClinical>().open(opening, false);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartAssessmentWindow &window = c.open();
        key(window, QStringLiteral("OR"));
        key(window, QStringLiteral("OR002"));
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        c.openForOther();
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_EQ(window.txtId->text(), Admission) << "No keeps the first patient's header";
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR002"));
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        c.openForOther();
        EXPECT_EQ(prompts->texts(), QStringList{question});
        EXPECT_EQ(window.txtId->text(), QStringLiteral("700201B"));
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QString()) << "the typed rows went with their patient";
        EXPECT_EQ(window.openedFor().IDNum, QStringLiteral("700201B"));
        window.close();
    }
}

// A chart's assessment window reads its list once as it opens: the
// activation that follows the showing takes the list the showing read. The
// list is read again at that activation when another workstation saved an
// assessment meanwhile, and at every later activation.
TEST_F(AssessmentWindowsTest, AnOpeningReadsItsListOnceAndAnActivationReadsWhatAnotherWorkstationSaved)
{
    struct Case {
        const char *name;
        std::function<ChartAssessmentWindow &()> open;
        const char *type;   // the assessment's AssessType
        const char *list;   // a phrase of the list's statement
    };
    const Case cases[] = {
        {"cash", [this]() -> ChartAssessmentWindow & { return openCash(); }, "A", "The cash (or, for \"CASH\", walk-in) assessments"},
        {"clinical", [this]() -> ChartAssessmentWindow & { return openClinical(); }, "C", "The clinical assessments entered"},
    };
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    const auto send = [](QWidget &window, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(&window, &event);
    };
    int number = 0;
    const auto saveElsewhere = [&](const char *type) {
        otherWorkstation->execute(
            QStringLiteral("INSERT INTO STATION..tbDRAssessment (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, "
                           "AssessNum, Quantity, Amount, UserID, AssessDate, StationID) VALUES (?, '700001', ?, 'OR', 'OR002', "
                           "'A SERVICE', ?, 1, 500, 'N002', ?, 'DR')"),
            {Admission, QLatin1String(type), QStringLiteral("DR%1").arg(++number),
             QStringLiteral("2026-03-11 09:%1:00").arg(number, 2, 10, QLatin1Char('0'))});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saveElsewhere(c.type);
        auto sent = std::make_unique<testsupport::StatementCount>(conn());
        const QString list = QLatin1String(c.list);
        ChartAssessmentWindow &window = c.open();
        send(window, QEvent::WindowActivate);
        EXPECT_EQ(sent->timesOf(list), 1);
        EXPECT_EQ(sent->sentTwice(), QStringList());
        EXPECT_EQ(window.mshflexList->TextMatrix(1, 6), QStringLiteral("DR%1").arg(number));

        // Opened again; another workstation saves before the activation comes.
        window.close();
        ChartAssessmentWindow &again = c.open();
        saveElsewhere(c.type);
        send(again, QEvent::WindowActivate);
        ASSERT_EQ(again.mshflexList->Rows(), 3);
        EXPECT_EQ(again.mshflexList->TextMatrix(2, 6), QStringLiteral("DR%1").arg(number));

        // Left and come back to: read again, changed or not.
        const int before = sent->timesOf(list);
        send(again, QEvent::WindowDeactivate);
        send(again, QEvent::WindowActivate);
        EXPECT_EQ(sent->timesOf(list), before + 1);
        sent.reset();
        again.close();
    }
}
