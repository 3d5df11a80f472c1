// "Receivable Update" holds one mother at a time, on the demo hospital:
// ALCANTARA (900101, room DR-03, class B) and DELA ROSA's old admission
// (400191, room DR-01, class A); "OR010" costs 500 at rate B, 450 at rate A.
// Rows typed for one mother are never posted for another, after a save
// too, and no row is priced before a mother is chosen.

#include "support/GridClicks.h"
#include "support/late_charges/ReceivableDemoTest.h"

#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/charging/ChargeEntryGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

namespace col = charging::col;

const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString ChooseFirst = QStringLiteral("Please choose the patient first (Search Patient), then enter her charges.");

class ReceivableOneMother : public ReceivableDemoTest {
protected:
    // The recovery-room rows posted: "IDNum amount" each.
    QStringList posted()
    {
        QStringList rows;
        for (db::Recordset rs = conn().query(QStringLiteral("SELECT IDNum, Amount FROM BILLING..tbBillDailyBill "
                                                            "WHERE ItemID = 'OR010' AND IDNum IN (?, ?) ORDER BY BillID"),
                                             {Alcantara, DelaRosa});
             !rs.eof(); rs.moveNext())
            rows << rs.text(0) + QLatin1Char(' ') + QString::number(rs.value(1).toDouble(), 'f', 2);
        return rows;
    }

    // ALCANTARA's recovery room saved, then typed again: the window still
    // shows her, with a row priced for her.
    frmRecievable &savedForAlcantaraThenTypedAgain()
    {
        frmRecievable &window = openWindow();
        choose(window, Alcantara);
        typeRecoveryRoom(window);
        window.Command1[0]->click();
        EXPECT_EQ(posted(), QStringList{Alcantara + QStringLiteral(" 500.00")}) << said();
        typeRecoveryRoom(window);
        EXPECT_EQ(window.txtId->text(), Alcantara);
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::Amount), QStringLiteral("500")) << said();
        prompts->clear();
        return window;
    }

};

} // namespace

TEST_F(ReceivableOneMother, AfterASaveAnotherMotherAsksAndNoKeepsTheFirstWithHerRows)
{
    frmRecievable &window = savedForAlcantaraThenTypedAgain();
    prompts->answers = {prompts::Answer::No};
    choose(window, DelaRosa);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    EXPECT_EQ(window.txtId->text(), Alcantara);
    EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR010"));

    prompts->clear();
    window.Command1[0]->click();
    EXPECT_EQ(posted(), (QStringList{Alcantara + QStringLiteral(" 500.00"), Alcantara + QStringLiteral(" 500.00")}))
        << said();
}

TEST_F(ReceivableOneMother, AfterASaveAnotherMotherAsksAndYesEmptiesTheGridForHer)
{
    frmRecievable &window = savedForAlcantaraThenTypedAgain();
    prompts->answers = {prompts::Answer::Yes};
    choose(window, DelaRosa);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    EXPECT_EQ(window.txtId->text(), DelaRosa);
    EXPECT_FALSE(window.entryGrid().HasAnyEntry(1));
    EXPECT_FALSE(window.hasUnsavedEntries());

    // Her own row is priced at her rate; nothing of ALCANTARA's goes to her.
    prompts->clear();
    typeRecoveryRoom(window);
    window.Command1[0]->click();
    EXPECT_EQ(posted(), (QStringList{Alcantara + QStringLiteral(" 500.00"), DelaRosa + QStringLiteral(" 450.00")}))
        << said();
}

// The search keeps its list for the next opening, never its last choice: a
// search left with Escape turns the window to nobody, not to the mother
// chosen the time before (and kept out by No).
TEST_F(ReceivableOneMother, ASearchLeftWithoutAChoiceTurnsToNobody)
{
    frmRecievable &window = openWindow();
    choose(window, Alcantara);
    typeRecoveryRoom(window);
    prompts->answers = {prompts::Answer::No};
    choose(window, DelaRosa);
    ASSERT_EQ(prompts->texts(), QStringList{Discard});
    prompts->clear();

    onNextModal([](QWidget *dialog) {
        auto *search = qobject_cast<frmSearchRecievable *>(dialog);
        ASSERT_NE(search, nullptr);
        EXPECT_GT(search->mshflexList->findRow(2, DelaRosa), 0) << "the list stays";
        QTest::keyClick(search, Qt::Key_Escape);
    });
    window.Command1[3]->click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << said();
    EXPECT_EQ(window.txtId->text(), Alcantara);
    EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR010"));

    window.Command1[0]->click();
    EXPECT_EQ(posted(), QStringList{Alcantara + QStringLiteral(" 500.00")}) << said();
}

TEST_F(ReceivableOneMother, NoItemIsTakenBeforeAMotherIsChosen)
{
    frmRecievable &window = openWindow();
    key(window, QStringLiteral("OR"));
    key(window, QStringLiteral("OR010"));
    EXPECT_EQ(prompts->texts(), QStringList{ChooseFirst});
    EXPECT_TRUE(window.entryGrid().TextMatrix(1, col::ItemCode).isEmpty());
    EXPECT_TRUE(window.entryGrid().TextMatrix(1, col::UnitPrice).isEmpty());

    // The department typed for nobody is asked about, then her row is hers.
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    choose(window, DelaRosa);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    prompts->clear();
    typeRecoveryRoom(window);
    window.Command1[0]->click();
    EXPECT_EQ(posted(), QStringList{DelaRosa + QStringLiteral(" 450.00")}) << said();
}

// "[YES] Preprinted Form [NO] Blank Paper": both answers print; Escape on
// the real box prints neither.
TEST_F(ReceivableOneMother, EscapeAtTheReprintQuestionPrintsNothing)
{
    frmRecievable &window = openWindow();
    choose(window, Alcantara);
    typeRecoveryRoom(window);
    window.Command1[0]->click();
    ASSERT_EQ(posted().size(), 1) << said();
    clickGridRow(*window.mshflexList, 1);
    ASSERT_TRUE(window.cmdOption[0]->isEnabled());

    reports->calls.clear();
    QString asked;
    prompts::install(nullptr);
    onNextModal([&asked](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    window.cmdOption[0]->click();
    prompts::install(prompts.get());
    EXPECT_EQ(asked, QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    EXPECT_EQ(reports->calls.size(), 0u);

    // Either answer still prints, on its own layout. (Coming back from the
    // question read the list again, so the slip is clicked again each time.)
    for (const auto &[answer, layout] : {std::pair{prompts::Answer::Yes, QStringLiteral("\\Reports\\Charge_Slip_New.RPT")},
                                         std::pair{prompts::Answer::No, QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT")}}) {
        reports->calls.clear();
        prompts->answers = {answer};
        clickGridRow(*window.mshflexList, 1);
        window.cmdOption[0]->click();
        ASSERT_EQ(reports->calls.size(), 1u);
        EXPECT_EQ(reports->calls.front().path, layout);
    }
}
