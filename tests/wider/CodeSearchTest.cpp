/*
 * Runs the code search against the demo hospital's database, both as the program calls it and
 * through its list window. A text and a kind number go into SearchListing, which answers true and
 * fills the record of that kind within the search object, or answers false. With SearchMode off
 * the tests expect an exact active code or a refusal; with it on, a text that is no exact code
 * opens a modal CodeSearchPicker. Such a test hands onNextModal its handler before calling
 * SearchListing, because the handler has to work the window while that call is still running. The
 * steps of one test share the search object, so a record filled earlier is still there later.
 */
#include "support/TestSupport.h"

#include "services/HospitalSettings.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "wider/CodeSearchKinds.h"
#include "wider/CodeSearchPicker.h"
#include "wider/clsCodeSearch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// The demo hospital's catalogues with its settings loaded.
class CodeSearch : public testsupport::DemoStationTest {
protected:
    // The base set-up has to run first, since the settings and the catalogue rows added here need
    // the demo station's connection.
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        search.setConnection(&conn());
        // Silent mode is the starting point of each test; those that want the list switch
        // SearchMode on themselves.
        search.SearchMode = false;
        // codes() dereferences this pointer unchecked. A fatal failure in SetUp makes GoogleTest
        // skip the test body, so a missing kind is reported here instead of crashing there.
        ASSERT_NE(findCodeSearchKind(1), nullptr);   // the doctors
        // The same code X21 is entered under two sections, OR and EA, so the code alone does not
        // say which row is meant. The tests of kind 21 depend on this pair.
        conn().execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, Status) "
            "VALUES ('X21', 'OR', 'TEST PROCEDURE', 1500, 1750.5, 'A'), ('X21', 'EA', 'TEST ANESTHESIA', 900, 950, 'A')"));
    }
    // The codes the doctors' list shows for a typed text.
    QStringList codes(const QString &text)
    {
        QStringList list;
        // Asks searchCodeRows directly, with no picker and no SearchMode involved, so these tests
        // see the matching rules alone. The order of the rows is kept, and callers compare it.
        for (const CodeRow &row : searchCodeRows(conn(), *findCodeSearchKind(1), text, {}))
            list << row.value(QStringLiteral("ResultCode")).toString();
        return list;
    }
    clsCodeSearch search;
};

} // namespace

TEST_F(CodeSearch, SilentModeAcceptsExactCodesOfEachKindIntoItsRecord)
{
    // Blanks around the code and its case do not matter: " d002 " finds the doctor, and the record
    // gets the code as stored, D002.
    ASSERT_TRUE(search.SearchListing(QStringLiteral(" d002 "), 1));
    EXPECT_EQ(search.DoctorRecord.ResultCode, QStringLiteral("D002"));
    EXPECT_EQ(search.DoctorRecord.LastName, QStringLiteral("BAUTISTA"));
    EXPECT_EQ(search.DoctorRecord.FirstName, QStringLiteral("LIZA"));

    ASSERT_TRUE(search.SearchListing(QStringLiteral("DT02"), 6));
    EXPECT_EQ(search.DietRecord.Diet, QStringLiteral("SOFT DIET"));
    EXPECT_EQ(search.DietRecord.Remarks, QStringLiteral("No fried food"));

    // For kind 21 the section is part of the key and must be set before the search. X21 gives TEST
    // PROCEDURE under OR and TEST ANESTHESIA under EA, and nothing under LB, where the set-up put
    // no such row.
    search.OtherSectionID = QStringLiteral("OR");
    ASSERT_TRUE(search.SearchListing(QStringLiteral("X21"), 21));
    EXPECT_EQ(search.OtherRevenueRecord.OtherRevenue, QStringLiteral("TEST PROCEDURE"));
    // An exact comparison works here because 1750.5 has an exact binary form; a rate such as 0.1
    // would need a tolerance.
    EXPECT_EQ(search.OtherRevenueRecord.RateB.toDouble(), 1750.5);
    search.OtherSectionID = QStringLiteral("EA");
    ASSERT_TRUE(search.SearchListing(QStringLiteral("X21"), 21));
    EXPECT_EQ(search.OtherRevenueRecord.OtherRevenue, QStringLiteral("TEST ANESTHESIA"));
    search.OtherSectionID = QStringLiteral("LB");
    EXPECT_FALSE(search.SearchListing(QStringLiteral("X21"), 21));
}

TEST_F(CodeSearch, ExaminationKindsGiveTheirNamesAndRates)
{
    ASSERT_TRUE(search.SearchListing(QStringLiteral("CBC"), 18));
    EXPECT_EQ(search.LabExamRecord.LabExam, QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(search.LabExamRecord.LabSectionID, QStringLiteral("HEMA"));
    EXPECT_EQ(search.LabExamRecord.RateF.toDouble(), 250);
    ASSERT_TRUE(search.SearchListing(QStringLiteral("PELV"), 29));
    EXPECT_EQ(search.XrayExamRecord.XrayExam, QStringLiteral("PELVIMETRY"));
    EXPECT_EQ(search.XrayExamRecord.RateI.toDouble(), 1000);
    ASSERT_TRUE(search.SearchListing(QStringLiteral("OBUS"), 27));
    EXPECT_EQ(search.UltrasoundRecord.UltraExam, QStringLiteral("OBSTETRIC ULTRASOUND"));
    EXPECT_EQ(search.UltrasoundRecord.RateA.toDouble(), 1200);

    // The other departments' catalogues: the name and Rate H of an active
    // entry; an inactive one is not found.
    struct Case {
        int kind;
        const char *code, *name;
        double rateH;
        // Each kind fills a different member of the records, so every case brings its own reader
        // and one loop can check them all. The lambdas capture nothing, which is what lets them
        // convert to this plain function pointer.
        std::pair<QString, QString> (*read)(const CodeSearchRecords &);
    };
    const Case cases[] = {
        {14, "ct03", "CT PELVIMETRY", 4000, [](const CodeSearchRecords &r) { return std::pair(r.CTExamRecord.CTExam, r.CTExamRecord.RateH); }},
        {17, "HS01", "ELECTROCARDIOGRAM (12 LEADS)", 370,
         [](const CodeSearchRecords &r) { return std::pair(r.HSExamRecord.HSExam, r.HSExamRecord.RateH); }},
        {20, "NU02", "THYROID UPTAKE (I-131)", 2300,
         [](const CodeSearchRecords &r) { return std::pair(r.NuclearExamRecord.NuclearExam, r.NuclearExamRecord.RateH); }},
        {23, "PT02", "CHEST PHYSIOTHERAPY", 420,
         [](const CodeSearchRecords &r) { return std::pair(r.PTExamRecord.PTExam, r.PTExamRecord.RateH); }},
        {25, "PA01", "NEBULIZATION", 260,
         [](const CodeSearchRecords &r) { return std::pair(r.RTSExamRecord.RTSExam, r.RTSExamRecord.RateH); }},
    };
    for (const Case &c : cases) {
        // ASSERT rather than EXPECT: after a failed search the reader would only look at a record
        // that was not filled.
        ASSERT_TRUE(search.SearchListing(QLatin1String(c.code), c.kind)) << c.code;
        const auto [name, rateH] = c.read(search);
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_EQ(rateH.toDouble(), c.rateH) << c.code;
    }
    EXPECT_FALSE(search.SearchListing(QStringLiteral("PT03"), 23)) << "an inactive entry";
}

TEST_F(CodeSearch, StationsAndDosagesFillTheirRecords)
{
    // The frequency is nullptr for the station, and only the branch for dosages reads it. A new
    // row of kind 16 must therefore give one.
    struct Case { int kind; const char *code; const char *resultCode; const char *name; const char *frequency; };
    const Case cases[] = {
        {10, "dr", "DR", "DELIVERY ROOM", nullptr},
        {16, "bid", "BID", "TWICE A DAY", "2"},
        {16, "QID", "QID", "FOUR TIMES A DAY", "4"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(search.SearchListing(QLatin1String(c.code), c.kind)) << c.code;
        if (c.kind == 10) {
            EXPECT_EQ(search.StationRecord.ResultCode, QLatin1String(c.resultCode));
            EXPECT_EQ(search.StationRecord.Station, QLatin1String(c.name));
        } else {
            EXPECT_EQ(search.DosageRecord.ResultCode, QLatin1String(c.resultCode));
            EXPECT_EQ(search.DosageRecord.Dosage, QLatin1String(c.name));
            EXPECT_EQ(search.DosageRecord.Frequency, QLatin1String(c.frequency));
        }
    }
    EXPECT_FALSE(search.SearchListing(QStringLiteral("Q8OLD"), 16)) << "an inactive dosage";

    // An empty text lists every active dosage to pick from.
    search.SearchMode = true;
    int listed = 0;
    // The handler runs inside the SearchListing call below, so it may safely write to the local
    // count by reference.
    testsupport::onNextModal([&](QWidget *w) {
        auto *picker = qobject_cast<CodeSearchPicker *>(w);
        // A failed ASSERT inside a lambda leaves only the lambda, not the test.
        ASSERT_NE(picker, nullptr);
        listed = int(picker->rows().size());
        // The row is looked up by its code in column 0 instead of by position, so the order of the
        // dosages does not matter to this test.
        picker->grdList->setRow(picker->grdList->findRow(0, QStringLiteral("TID")));
        picker->cmdOK->click();
    });
    ASSERT_TRUE(search.SearchListing(QString(), 16));
    EXPECT_EQ(listed, 7);
    EXPECT_EQ(search.DosageRecord.Frequency, QStringLiteral("3"));
}

TEST_F(CodeSearch, SilentModeRefusesAnythingButAnActiveCode)
{
    struct Case { const char *text; int kind; };
    // In turn: a doctor's name, the beginning of a code, an inactive code, nothing typed, an
    // unknown diet, and a kind number that does not exist. In interactive mode some of these would
    // open the list; silent mode must simply answer false.
    const Case cases[] = {{"ABELLA", 1}, {"D00", 1}, {"D009", 1}, {"", 1}, {"DT99", 6}, {"D001", 99}};
    for (const Case &c : cases) {
        // The mark is set again before each call, so a refused search that emptied or overwrote
        // the doctor's record would be noticed.
        search.DoctorRecord.ResultCode = QStringLiteral("kept");
        EXPECT_FALSE(search.SearchListing(QLatin1String(c.text), c.kind)) << c.text;
        EXPECT_EQ(search.DoctorRecord.ResultCode, QStringLiteral("kept"));
    }
    // Silent also means that no refusal puts a prompt before the user.
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(CodeSearch, TheListMatchesCodesAndNamesOfActiveEntries)
{
    EXPECT_EQ(codes(QStringLiteral("abel")), (QStringList{"D001", "D3003"}));   // ABELLA, ABELLANA
    EXPECT_EQ(codes(QStringLiteral("D00")).size(), 7);   // D009 is inactive
    EXPECT_TRUE(codes(QStringLiteral("ANESTHESIOLOGY")).contains(QStringLiteral("D006")));
    EXPECT_TRUE(codes(QStringLiteral("nobody by that name")).isEmpty());
    // An empty text narrows nothing: ten doctors are listed, against seven for "D00".
    EXPECT_EQ(codes(QString()).size(), 10);
}

TEST_F(CodeSearch, TypedWildcardsAreSearchedAsText)
{
    // As a LIKE pattern "D_0" would match D001 and "%" would match everything. Taken as text, none
    // of them occurs in a doctor's entry, so each list must be empty.
    for (const char *typed : {"%", "_", "D_0", "[A-Z]", "%abel"})
        EXPECT_TRUE(codes(QLatin1String(typed)).isEmpty()) << typed;
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET LastName = 'ABELLA_100%' WHERE DoctorID = 'D001'"));
    // The opposite check: when a name really contains these characters they must still be found,
    // so dropping them from the typed text would not do. "a_100%" matches the end of ABELLA_100%,
    // whatever the case.
    EXPECT_EQ(codes(QStringLiteral("a_100%")), QStringList{"D001"});
}

TEST_F(CodeSearch, InteractiveModePicksFromTheListOrTakesAnExactCodeAtOnce)
{
    search.SearchMode = true;
    ASSERT_TRUE(search.SearchListing(QStringLiteral("DT05"), 6));   // no list shown
    EXPECT_EQ(search.DietRecord.Diet, QStringLiteral("NPO"));

    QString listed;
    testsupport::onNextModal([&](QWidget *w) {
        auto *picker = qobject_cast<CodeSearchPicker *>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("List of Diets"));
        EXPECT_EQ(picker->txtSearch->text(), QStringLiteral("liquid"));
        // Row 0 of the grid holds the headings, so the entries start at row 1. Row 2, chosen
        // below, is the second entry, FULL LIQUID DIET, whose code is DT04.
        for (int r = 1; r < picker->grdList->Rows(); ++r)
            listed += picker->grdList->TextMatrix(r, 1) + QLatin1Char(';');
        picker->grdList->setRow(2);
        QTest::keyClick(picker->grdList, Qt::Key_Return);
    });
    ASSERT_TRUE(search.SearchListing(QStringLiteral("liquid"), 6));
    EXPECT_EQ(listed, QStringLiteral("CLEAR LIQUID DIET;FULL LIQUID DIET;"));
    EXPECT_EQ(search.DietRecord.ResultCode, QStringLiteral("DT04"));

    // A cancelled list answers false and leaves the record as the last pick filled it, hence DT04
    // again.
    testsupport::onNextModal([](QWidget *w) { qobject_cast<CodeSearchPicker *>(w)->cmdCancel->click(); });
    EXPECT_FALSE(search.SearchListing(QStringLiteral("liquid"), 6));
    EXPECT_EQ(search.DietRecord.ResultCode, QStringLiteral("DT04"));
}

TEST_F(CodeSearch, ThePickerNarrowsTheListAsTheUserTypes)
{
    const CodeSearchKind *diets = findCodeSearchKind(6);
    // Here the picker is used by itself and shown without a modal loop, so the test can go on
    // working it after show().
    CodeSearchPicker picker(conn(), *diets, {});
    picker.show();
    picker.txtSearch->setText(QStringLiteral("DIET"));
    // The first text is searched by calling Search() directly, the second by Return in the search
    // box; both ways must refresh rows().
    picker.Search();
    EXPECT_EQ(picker.rows().size(), 7);
    picker.txtSearch->setText(QStringLiteral("mother"));   // found in the remarks
    QTest::keyClick(picker.txtSearch, Qt::Key_Return);
    ASSERT_EQ(picker.rows().size(), 1);
    EXPECT_EQ(picker.grdList->TextMatrix(1, 0), QStringLiteral("DT07"));
}

// "D00" and Return: several doctors match, and the status line says so
// while the list waits for her choice. A letter typed in the rows (once she
// has clicked into them) searches nothing, told; a double-click on a row
// takes it. The line goes with the list, also when it goes with no key or
// click of hers to take the line away (its close box).
TEST_F(CodeSearch, TheLineThatAListWaitsGoesWithTheList)
{
    QString line;
    ui::setNoteLine([&](const QString &text) { line = text; });
    // The note line's handler refers to the local text above. The guard is declared after that
    // text and so runs before it is destroyed, also when a failed ASSERT ends the test early.
    const auto noLine = qScopeGuard([] { ui::setNoteLine({}); });
    search.SearchMode = true;
    // Closing comes first, so the search object still holds no picked doctor when the double-click
    // pass begins.
    for (const bool byCloseBox : {true, false}) {
        SCOPED_TRACE(byCloseBox ? "its close box" : "a double-click on a row");
        QString waiting, afterLetter, second;
        testsupport::onNextModal([&](QWidget *w) {
            auto *picker = qobject_cast<CodeSearchPicker *>(w);
            ASSERT_NE(picker, nullptr);
            // The box already holds "D00". Return finds several doctors, so the list stays open
            // and the note line is set; it is copied at once because later steps replace it.
            QTest::keyClick(picker->txtSearch, Qt::Key_Return);
            waiting = line;
            if (byCloseBox) {
                picker->close();   // as the window manager's close box: no key, no click of hers
                return;
            }
            // She clicks a row (the list is hers now), types a letter there,
            // then double-clicks the row.
            second = picker->rows().value(1).value(QStringLiteral("ResultCode")).toString();
            // rows() counts from 0 and the grid from 1 below its headings, so value(1) and grid
            // row 2 are the same doctor. tableRow() turns the grid's row into the model's row.
            const QModelIndex row2 = picker->grdList->model()->index(picker->grdList->tableRow(2), 1);
            const QPoint at = picker->grdList->visualRect(row2).center();
            QTest::mouseClick(picker->grdList->viewport(), Qt::LeftButton, {}, at);
            QTest::keyClick(picker->grdList, Qt::Key_B);
            afterLetter = line;
            QTest::mouseDClick(picker->grdList->viewport(), Qt::LeftButton, {}, at);
            // If the double-click took nothing, the modal call would never return and the test
            // would hang. The failure is noted and the list is closed by force.
            if (picker->isVisible()) {
                ADD_FAILURE() << "the double-click at " << at.x() << "," << at.y() << " took nothing";
                picker->reject();
            }
        });
        EXPECT_EQ(search.SearchListing(QStringLiteral("D00"), 1), !byCloseBox);
        // The expected text starts after the number, so the test does not depend on how many
        // doctors match.
        EXPECT_TRUE(waiting.contains(QStringLiteral(" items match \"D00\": choose one in \"List of Doctors\".")))
            << waiting.toStdString();
        EXPECT_EQ(line.toStdString(), "") << "the line stayed after the list went";
        if (byCloseBox)
            continue;
        EXPECT_EQ(afterLetter.toStdString(), "Not used: 1 key typed where nothing takes typing, in \"List of Doctors\".");
        // value(1) would give an empty row if fewer than two doctors were found, and two empty
        // codes would then compare equal below.
        EXPECT_FALSE(second.isEmpty());
        EXPECT_EQ(search.DoctorRecord.ResultCode, second);
    }
}
