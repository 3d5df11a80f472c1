// Opening the operating chart: the new-chart defaults, the patient header,
// the rooms, a stored chart, the switches and site rules, the keys and the
// lookups of the code boxes, and the patient index opening it.

#include "support/dr_records/OperatingChartFixtures.h"

#include "dr_records/DrRecords.h"
#include "dr_records/frmPHICRVS.h"
#include "dr_records/frmPatientIndex.h"
#include "dr_records/frmStaff.h"
#include "platform/ui/FlexGrid.h"
#include "wider/RVS.h"
#include "wider/clsCodeSearch.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>


using testsupport::OperatingChartTest;

namespace {

// Reads the label's WindowText palette role, so the tests of the switches can compare a caption
// with frmChart's PlainColor, RequiredColor and NurseColor without the window being shown.
QColor captionColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Collects the items in index order, so comparing the result with a QStringList checks the order
// and the count as well as the names. An empty combo gives an empty list.
QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// The server's clock is fixed before openNew() because the window takes its date and times while
// it opens. Setting the clock afterwards would leave the fixture's own time in the pickers.
TEST_F(OperatingChartTest, ANewChartStartsFromThePostingAndTheServerClock)
{
    // The 250 ms are there to be dropped. The pickers are compared below with timeOfDay(9, 41, 7),
    // and QDateTime equality counts milliseconds, so a window that kept them would fail.
    conn().setFixedServerTime(QDateTime(QDate(2026, 12, 12), QTime(9, 41, 7, 250)));
    auto w = openNew();
    // The text after << is evaluated only when the expectation fails. prompts->last() is therefore
    // read only when at least one prompt has been shown, and the failure then prints what the user
    // would have seen.
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Operation Procedures Entry"));

    // Header of the admission.
    EXPECT_EQ(w->txtId->text(), QStringLiteral("600011"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("600001"));
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("ALPHA, BETA C"));
    EXPECT_EQ(w->txtSex->text(), QStringLiteral("F"));
    EXPECT_EQ(w->txtDob->text(), QStringLiteral("03/12/1994"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("DR-01"));
    EXPECT_EQ(w->txtDateAdmitted->text(), QStringLiteral("12/10/2026 06:30:00 AM"));
    EXPECT_TRUE(w->txtDateDischarged->text().isEmpty());
    EXPECT_EQ(w->txtDiagnosis->text(), QStringLiteral("G1P0 PREGNANCY UTERINE 39 WEEKS AOG, IN LABOR"));
    EXPECT_EQ(w->txtDoctor2->text(), QStringLiteral("ABELLA, RAMON CASTRO"));
    EXPECT_EQ(patient().PatientType, QStringLiteral("I"));

    // The posting's procedure, the server's date and time (to the second), "Yes".
    EXPECT_EQ(w->txtOPerformed->text(), QStringLiteral("DR001"));
    EXPECT_EQ(w->lblInfo(9)->text(), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    EXPECT_TRUE(w->txtOPerformed->isReadOnly());
    EXPECT_EQ(w->dtpOp->date(), QDate(2026, 12, 12));
    EXPECT_EQ(w->dtpOut->date(), QDate(2026, 12, 12));
    EXPECT_EQ(w->dtpOperation[0]->date(), QDate(2026, 12, 12));
    // The earliest date is the admission day, 10 December, while the date offered is the server's,
    // 12 December. A server date before the admission leaves no valid default, a case the
    // missing-admission test opens on purpose.
    EXPECT_EQ(w->dtpOperation[0]->minimumDate(), QDate(2026, 12, 10));
    // The picker numbers do not follow the course of the operation: 7 is time in, 4 anesthesia, 1
    // cutting, 2 closing and 8 time out, while 3 holds the time of opening. Picker 0 is the
    // operation date and is checked by its date alone.
    for (int i : {1, 2, 3, 4, 7, 8})
        EXPECT_EQ(w->dtpOperation[i]->dateTime(), timeOfDay(9, 41, 7)) << i;
    EXPECT_TRUE(w->optSponge[0]->isChecked());
    for (QLineEdit *box : {w->txtSurgeon[0], w->txtAnesthesiologist, w->txtCNurse[0], w->txtSNurse[0], w->txtPhicCode})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(w->cboORRoom->currentText().isEmpty());
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    // isHidden() is used instead of isVisible() because the window is never shown here. Every
    // child of an unshown window reports itself as not visible, so isVisible() could not tell a
    // hidden button from a shown one.
    EXPECT_TRUE(w->cmdReset->isHidden());
    EXPECT_EQ(w->SSTab2->currentIndex(), 0);

    // Rooms in use (no status counts as in use), by their order.
    EXPECT_EQ(comboItems(w->cboORRoom), (QStringList{"OR 1", "OR 2", "DR OPERATING ROOM"}));
}

// Opens chart 7001, the stored chart of posting DR600014A, and checks each box against its row.
// Later tests change single columns of this same row and rely on the values listed here as their
// starting point.
TEST_F(OperatingChartTest, AStoredChartFillsTheWindow)
{
    auto w = openStored();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_FALSE(w->cmdReset->isHidden());

    // The name labels are numbered apart from the boxes they belong to. Surgeons 0 to 2 use labels
    // 0 to 2, but the anesthesiologist uses 7, the first circulating nurse 5, the first scrub
    // nurse 3 and the third 13.
    EXPECT_EQ(w->txtSurgeon[0]->text(), QStringLiteral("D002"));
    EXPECT_EQ(w->lblInfo(0)->text(), QStringLiteral("BAUTISTA, LIZA"));
    EXPECT_EQ(w->txtSurgeon[1]->text(), QStringLiteral("D001"));
    EXPECT_EQ(w->lblInfo(1)->text(), QStringLiteral("ABELLA, RAMON"));
    EXPECT_TRUE(w->txtSurgeon[2]->text().isEmpty());
    EXPECT_EQ(w->txtAnesthesiologist->text(), QStringLiteral("D006"));
    EXPECT_EQ(w->lblInfo(7)->text(), QStringLiteral("FERNANDEZ, GRACE"));
    EXPECT_EQ(w->txtAnesthesia->text(), QStringLiteral("LOCAL ANESTHESIA"));
    EXPECT_EQ(w->txtCNurse[0]->text(), QStringLiteral("N602"));
    EXPECT_EQ(w->lblInfo(5)->text(), QStringLiteral("RAMIREZ, JOAN"));
    EXPECT_EQ(w->txtSNurse[0]->text(), QStringLiteral("N604"));
    EXPECT_EQ(w->lblInfo(3)->text(), QStringLiteral("TOLENTINO, IRENE"));
    EXPECT_EQ(w->txtSNurse[2]->text(), QStringLiteral("N601"));
    EXPECT_EQ(w->lblInfo(13)->text(), QStringLiteral("RAMOS, TERESA"));
    EXPECT_EQ(w->txtCOthers->text(), QStringLiteral("STUDENT NURSE DELA PAZ"));
    EXPECT_EQ(w->lblInfo(9)->text(), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    EXPECT_EQ(w->txtOPerformed->text(), QStringLiteral("DR001"));

    // The stored date is 11 December and the server's is 12 December, so these two lines show that
    // the row has replaced the new-chart default in both date pickers.
    EXPECT_EQ(w->dtpOp->date(), QDate(2026, 12, 11));
    EXPECT_EQ(w->dtpOut->date(), QDate(2026, 12, 11));
    EXPECT_EQ(w->dtpOperation[7]->dateTime(), timeOfDay(8, 40));
    EXPECT_EQ(w->dtpOperation[4]->dateTime(), timeOfDay(8, 50));
    EXPECT_EQ(w->dtpOperation[1]->dateTime(), timeOfDay(9, 0));
    EXPECT_EQ(w->dtpOperation[2]->dateTime(), timeOfDay(9, 45));
    EXPECT_EQ(w->dtpOperation[8]->dateTime(), timeOfDay(10, 0));
    EXPECT_EQ(w->dtpOperation[3]->dateTime(), timeOfDay(10, 0));   // the opening's time, never the row's

    EXPECT_EQ(w->cboORRoom->currentText(), QStringLiteral("DR OPERATING ROOM"));
    EXPECT_EQ(w->cboCategory->currentText(), QStringLiteral("Minor"));
    EXPECT_TRUE(w->optSponge[0]->isChecked());
    EXPECT_EQ(w->txtPhicCode->text(), QStringLiteral("59409"));
    EXPECT_EQ(w->txtRVSDescription->toPlainText(), QStringLiteral("VAGINAL DELIVERY ONLY"));
    EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("30"));
    EXPECT_EQ(w->txtProphylaxis->text(), QStringLiteral("NONE"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("Blood loss about 450 mL"));
    EXPECT_EQ(w->txtEntry[0]->toPlainText(), QStringLiteral("G4P3 PU 37 WEEKS AOG, TWIN GESTATION, IN LABOR"));
    EXPECT_EQ(w->txtEntry[8]->toPlainText(), QStringLiteral("DICHORIONIC DIAMNIOTIC TWINS, PLACENTAE COMPLETE"));
    // Box 9 shows the SpecificDesc column, which this chart leaves empty. It is loaded and saved
    // separately from boxes 0 to 8, whose texts go through the save procedure.
    EXPECT_TRUE(w->txtEntry[9]->toPlainText().isEmpty());
}

// Each case rewrites the same stored row, sets the switch either way and opens a new window. A
// case therefore depends on nothing the one before it left behind, and the cases may be reordered.
TEST_F(OperatingChartTest, StoredValuesAreReadByTheirRules)
{
    struct Case {
        const char *category;
        const char *sc;
        bool completeInc;
        const char *combo;
        // With the switch on, -1 only fills the place: the loop then skips the optSponge check,
        // because that pair is hidden and optSpongeCount carries the answer.
        int sponge;          // optSponge checked, -1 none
        int spongeCount;     // optSpongeCount checked, -1 none
    };
    // Category codes 1 to 4 stand for Medium, Minor, Major and Open Heart; an empty or other code
    // selects nothing. With the switch off, "Y" checks button 0 and anything else, even an empty
    // value, checks button 1. With it on, "X" checks neither, so an unknown answer stays open.
    const Case cases[] = {
        {"1", "Y", false, "Medium", 0, -1},
        {"3", "N", false, "Major", 1, -1},
        {"4", "", false, "Open Heart", 1, -1},
        {"", "X", false, "", 1, -1},
        {"9", "X", true, "", -1, -1},
        // Only the exact codes name a category.
        {"01", "Y", false, "", 0, -1},
        {" 3", "Y", false, "", 0, -1},
        {"2", "N", true, "Minor", -1, 1},
        {"2", "Y", true, "Minor", -1, 0},
    };
    for (const Case &c : cases) {
        setFlag(QStringLiteral("ORShowCompleteInc"), c.completeInc);
        // Instrument and Sutures get the same values in every case, so what their buttons show
        // depends on the switch alone. "N" must check the second instrument button, and NULL must
        // leave both suture buttons unchecked.
        conn().execute(QStringLiteral("UPDATE STATION..tbDRChart SET Category = ?, SC = ?, Instrument = 'N', Sutures = NULL "
                                      "WHERE OPERATINGNUM = 7001"),
                       {QLatin1String(c.category), QLatin1String(c.sc)});
        auto w = openStored();
        const std::string label = std::string(c.category) + "/" + c.sc + (c.completeInc ? " complete-inc" : "");
        EXPECT_EQ(w->cboCategory->currentText(), QLatin1String(c.combo)) << label;
        for (int i = 0; i < 2; ++i) {
            if (!c.completeInc) {
                EXPECT_EQ(w->optSponge[i]->isChecked(), c.sponge == i) << label;
            }
            EXPECT_EQ(w->optSpongeCount[i]->isChecked(), c.spongeCount == i) << label;
        }
        if (c.completeInc) {
            EXPECT_TRUE(w->optInstruments[1]->isChecked()) << label;
            EXPECT_FALSE(w->optSutures[0]->isChecked() || w->optSutures[1]->isChecked()) << label;
        } else {
            // With the switch off the stored "N" is not carried to the instrument buttons at all,
            // although the row holds it.
            EXPECT_FALSE(w->optInstruments[0]->isChecked() || w->optInstruments[1]->isChecked()) << label;
        }
        // The pair shown follows the switch.
        EXPECT_EQ(w->SSTab2->isTabVisible(2), c.completeInc) << label;
        EXPECT_EQ(w->optSponge[0]->isHidden(), c.completeInc) << label;
        EXPECT_EQ(w->lblSpongeCount->isHidden(), c.completeInc) << label;
    }

    // An empty time keeps the server's time; a time stored with a date keeps it.
    setFlag(QStringLiteral("ORShowCompleteInc"), false);
    // NULL and an empty string are both tried as an empty time. Pickers 1 and 7 held 09:00 and
    // 08:40 in the stored chart, so finding 10:00 in them afterwards shows that the server's time
    // has taken their place.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRChart SET OperationTime1 = NULL, PatientIn = '',"
                                  " OperationTime2 = '2026-12-11 09:45:00', PatientOut = '2026-12-11 10:00:00' "
                                  "WHERE OPERATINGNUM = 7001"));
    auto w = openStored();
    EXPECT_EQ(w->dtpOperation[1]->dateTime(), timeOfDay(10, 0));
    EXPECT_EQ(w->dtpOperation[7]->dateTime(), timeOfDay(10, 0));
    // Cutting and closing times keep a stored date, so picker 2 comes back as 11 December 09:45.
    // The chart test of the save arguments relies on the same rule when it sends such a time with
    // its date.
    EXPECT_EQ(w->dtpOperation[2]->dateTime(), QDateTime(QDate(2026, 12, 11), QTime(9, 45)));
    EXPECT_EQ(w->dtpOperation[8]->dateTime(), timeOfDay(10, 0));   // time in and out: the time alone
}

TEST_F(OperatingChartTest, AnOlderDatabaseWithoutTheTwoOptionalColumnsStillOpensCharts)
{
    // The details as an older database gives them: no Prophylaxis, no SpecificDesc.
    const QString name = QStringLiteral("STATION..Get_DRChartDetails");
    db::Connection::registerNativeProcedure(name, [name](db::Connection &c, const QVariantList &args) {
        db::Connection::registerNativeProcedure(name, {});
        const db::Recordset full = c.call(name, args);
        QStringList fields;
        // Holds the original positions of the fields that stay. The rows are narrowed by the same
        // list, which keeps each value under its own field name, since a Recordset pairs names and
        // values by position.
        QVector<int> kept;
        for (int i = 0; i < full.fieldCount(); ++i) {
            if (full.fieldName(i) != QLatin1String("Prophylaxis") && full.fieldName(i) != QLatin1String("SpecificDesc")) {
                fields << full.fieldName(i);
                kept << i;
            }
        }
        QVector<QVector<QVariant>> rows;
        for (const auto &row : full.rows()) {
            QVector<QVariant> out;
            for (int i : kept)
                out << row[i];
            rows << out;
        }
        return db::Recordset(fields, rows);
    });
    // The column is filled in the table on purpose. Box 9 then stays empty because the recordset
    // does not carry the field, and not merely because there was nothing to show.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRChart SET SpecificDesc = 'NOT READ' WHERE OPERATINGNUM = 7001"));
    auto w = openStored();
    db::Connection::registerNativeProcedure(name, {});
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(w->txtSurgeon[0]->text(), QStringLiteral("D002"));
    EXPECT_TRUE(w->txtProphylaxis->text().isEmpty());
    EXPECT_TRUE(w->txtEntry[9]->toPlainText().isEmpty());
}

// Every switch is tried off and on with a stored chart, opened after the switch is set. Each case
// looks only at the controls its own switch governs.
TEST_F(OperatingChartTest, SwitchesShapeTheWindowWhenItOpens)
{
    struct Case {
        const char *flag;
        bool on;
    };
    const Case cases[] = {{"ORDontRequirePHICCode", false}, {"ORDontRequirePHICCode", true},
                          {"ORRequireChartCategory", false}, {"ORRequireChartCategory", true},
                          {"ORShowAnesthesiaDone", false},   {"ORShowAnesthesiaDone", true},
                          {"ClinicalOperationWithNoPostCharge", false}, {"ClinicalOperationWithNoPostCharge", true}};
    for (const Case &c : cases) {
        setFlag(QLatin1String(c.flag), c.on);
        auto w = openStored();
        const std::string label = std::string(c.flag) + (c.on ? " on" : " off");
        const QString flag = QLatin1String(c.flag);
        // The name of this switch is negative, so the colors run the other way from the category
        // switch: on means the RVS captions are plain, off means they are marked as required.
        if (flag == QLatin1String("ORDontRequirePHICCode")) {
            for (QLabel *caption : {w->lblRVSCode, w->lblRVSDescription, w->lblRVSPoints})
                EXPECT_EQ(captionColor(caption), c.on ? frmChart::PlainColor : frmChart::RequiredColor) << label;
        } else if (flag == QLatin1String("ORRequireChartCategory")) {
            EXPECT_EQ(captionColor(w->lblCategory), c.on ? frmChart::RequiredColor : frmChart::PlainColor) << label;
        } else if (flag == QLatin1String("ORShowAnesthesiaDone")) {
            EXPECT_EQ(w->dtpAnesDone->isHidden(), !c.on) << label;
            EXPECT_EQ(w->lblAnesDone->isHidden(), !c.on) << label;
            // The time is compared only where the picker is shown. 09:50 is the anesthesia end
            // time stored with the chart, distinct from the 10:00 of the server's clock.
            if (c.on) {
                EXPECT_EQ(w->dtpAnesDone->dateTime(), timeOfDay(9, 50)) << label;
            }
        } else {
            EXPECT_EQ(w->txtOPerformed->isReadOnly(), !c.on) << label;
        }
        // Each case turns its switch off again, so the next switch is tested alone and the new
        // chart opened after the loop sees all four of them off.
        setFlag(QLatin1String(c.flag), false);
    }
    auto w = openNew();
    EXPECT_EQ(captionColor(w->lblProcedure), frmChart::RequiredColor);
    EXPECT_EQ(captionColor(w->lblORRoom), frmChart::RequiredColor);
    EXPECT_EQ(captionColor(w->lblAnesthesiaType), frmChart::RequiredColor);
    EXPECT_EQ(captionColor(w->lblNurse), frmChart::NurseColor);
    EXPECT_TRUE(w->fraAROD->isHidden());
}

// The site is set before each opening, and a new window is opened for each one. Two rules are
// tested separately: which sub-tabs show, and whether the RVS boxes take the stored code or the
// posted procedure.
TEST_F(OperatingChartTest, SiteRulesForTheSubTabsAndTheRvsCode)
{
    // Elsewhere: sub-tab 9 hidden, the stored RVS code.
    auto w = openStored();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w->SSTab1->isTabVisible(i), i != 9) << i;
    EXPECT_EQ(w->optSponge[0]->text(), QStringLiteral("Yes"));

    setSite(QStringLiteral("VRT"));
    w = openStored();
    // Sub-tab 9, hidden elsewhere, shows at this site, while 2, 3 and 6 disappear. The tabs keep
    // their numbers when hidden, so the indexes mean the same page at every site.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w->SSTab1->isTabVisible(i), i != 2 && i != 3 && i != 6) << i;
    EXPECT_EQ(w->optSponge[0]->text(), QStringLiteral("Complete"));
    EXPECT_EQ(w->optSponge[1]->text(), QStringLiteral("Incomplete"));
    // The posted procedure stands for the RVS code at this site.
    EXPECT_EQ(w->txtPhicCode->text(), QStringLiteral("DR001"));
    EXPECT_EQ(w->txtRVSDescription->toPlainText(), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    // The stored chart's 30 points belong to code 59409. With the procedure in place of that code,
    // the points must be empty and not left over from the row.
    EXPECT_TRUE(w->lblInfo(15)->text().isEmpty());

    // This site shares the rule for the RVS code but not the one for the sub-tabs: the procedure
    // stands in the code box, yet sub-tab 2 stays visible.
    setSite(QStringLiteral("KWZ"));
    w = openStored();
    EXPECT_EQ(w->txtPhicCode->text(), QStringLiteral("DR001"));
    EXPECT_TRUE(w->SSTab1->isTabVisible(2));

    // An empty stored code shows no description.
    setSite(QStringLiteral("DEMO"));
    // The check needs a site that reads the stored code. At the two sites above the box would show
    // DR001 whatever the column holds, and the NULL would never be reached.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRChart SET PHICCODE = NULL WHERE OPERATINGNUM = 7001"));
    w = openStored();
    EXPECT_TRUE(w->txtPhicCode->text().isEmpty());
    EXPECT_TRUE(w->txtRVSDescription->toPlainText().isEmpty());
}

TEST_F(OperatingChartTest, AnOutPatientVisitAndAMissingAdmission)
{
    // The arguments are the admission, the hospital number, the chart number, the posting, and the
    // procedure's code and name. "0" as the chart number means that the posting has no chart yet.
    auto w = open(QStringLiteral("600021B"), QStringLiteral("600005"), QStringLiteral("0"), QStringLiteral("DR600021A"),
                  QStringLiteral("DR001"), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(patient().PatientType, QStringLiteral("O"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("OPD"));
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("ESPINOSA, JOY LIM"));
    // An out-patient visit shows its date without a time, unlike the admission of a new chart for
    // an in-patient, which shows 12/10/2026 06:30:00 AM.
    EXPECT_EQ(w->txtDateAdmitted->text(), QStringLiteral("12/11/2026"));
    EXPECT_TRUE(w->txtDateDischarged->text().isEmpty());

    // An admission the registry does not have cannot be dated: the opening fails.
    bool loaded = true;
    // loaded starts as true, so the false expected below must come from the opening itself.
    w = open(QStringLiteral("699999"), QStringLiteral("600005"), QStringLiteral("0"), QStringLiteral("X"),
             QStringLiteral("DR001"), QString(), &loaded);
    EXPECT_FALSE(loaded);
    // The visit opened just before left "O" in the shared patient record. Finding "I" shows that
    // even an opening that fails has set the type anew.
    EXPECT_EQ(patient().PatientType, QStringLiteral("I"));
    ASSERT_EQ(prompts->shown.size(), 1);
    // Only the fixed ending is compared, because the start of the message carries the text of the
    // error that stopped the opening.
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department.")));

    // A server date before the admission fails the same way.
    prompts->clear();
    // 9 December lies one day before the admission on 10 December, which is the earliest date the
    // operation picker takes. The prompts are cleared first so that the count covers this opening
    // alone.
    conn().setFixedServerTime(QDateTime(QDate(2026, 12, 9), QTime(8, 0)));
    w = openNew();
    EXPECT_EQ(prompts->shown.size(), 1);
}

// The session's date is made stale while the server's clock stays at kNow. An opening that trusted
// the session would start on 9 December, before the admission, and fail as in the test above.
TEST_F(OperatingChartTest, TheChartReadsTheServerDateWhenItOpens)
{
    // The program has run since before the patient's admission day.
    session().ServerDate = QDateTime(QDate(2026, 12, 9), QTime(8, 0));
    bool loaded = false;
    auto w = open(QStringLiteral("600011"), QStringLiteral("600001"), QStringLiteral("0"), QStringLiteral("DR600011A"),
                  QStringLiteral("DR001"), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"), &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    // Opening the chart also refreshes the date held in the session, which the save later sends as
    // the time of the transaction.
    EXPECT_EQ(session().ServerDate, kNow);
    EXPECT_EQ(w->dtpOp->date(), kNow.date());
    EXPECT_EQ(w->dtpOperation[0]->date(), kNow.date());
    EXPECT_EQ(w->dtpOperation[1]->dateTime(), timeOfDay(10, 0));
}

TEST_F(OperatingChartTest, TheOpenerDrivesTheWindowAndUnloadingEmptiesTheProperties)
{
    auto w = openStored();
    EXPECT_EQ(w->RefNum(), QStringLiteral("DR600014A"));
    // The answers are used up in order, one for each question. After this single No the list is
    // empty, and the second question is answered with Yes.
    prompts->answers = {prompts::Answer::No};
    // The window has to be shown here, since isVisible() is false for any window that never was
    // and the two checks below could not differ.
    w->show();
    w->cmdOption_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Are you sure to close this window?")});
    EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Confirmation"));
    EXPECT_TRUE(w->isVisible());
    // A refused close leaves the properties as the opener set them. They are emptied only when the
    // window really unloads, so the opener must read what it needs before that.
    EXPECT_EQ(w->ProcedureID(), QStringLiteral("DR001"));

    w->cmdOption_Click(1);   // Yes
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->RefNum().isEmpty());
    EXPECT_TRUE(w->ProcedureID().isEmpty());
    EXPECT_TRUE(w->ProcedureName().isEmpty());
}

TEST_F(OperatingChartTest, AnApostropheTypedAnywhereBecomesABackquote)
{
    auto w = openNew();
    w->show();
    // Qt gives the keyboard focus only to a widget in the active window, so without this line
    // setFocus() on the boxes would have no effect.
    QApplication::setActiveWindow(w.get());
    w->txtCOthers->setFocus();
    // The letters are sent as key presses because the change is made while typing. A text put in
    // with setText() keeps its apostrophe, as the save arguments show with O'HARA.
    QTest::keyClicks(w->txtCOthers, QStringLiteral("O'HARA"));
    EXPECT_EQ(w->txtCOthers->text(), QStringLiteral("O`HARA"));
    // The entry boxes lie on the second page. It must be in front before the box can take the
    // focus, since a hidden widget cannot hold it.
    w->SSTab2->setCurrentIndex(1);
    w->txtEntry[0]->setFocus();
    QTest::keyClicks(w->txtEntry[0], QStringLiteral("pt's"));
    EXPECT_EQ(w->txtEntry[0]->toPlainText(), QStringLiteral("pt`s"));
}

TEST_F(OperatingChartTest, CodeBoxesLookUpDoctorsStaffAndAnesthesiaTypes)
{
    auto w = openNew();
    w->show();
    QApplication::setActiveWindow(w.get());

    // A doctor: typed in lower case, confirmed with Enter.
    w->txtSurgeon[2]->setFocus();
    QTest::keyClicks(w->txtSurgeon[2], QStringLiteral("d005"));
    EXPECT_EQ(w->txtSurgeon[2]->text(), QStringLiteral("D005"));
    QTest::keyClick(w->txtSurgeon[2], Qt::Key_Return);
    EXPECT_EQ(w->lblInfo(2)->text(), QStringLiteral("ESPINOSA, MIGUEL"));
    // A code that was found moves the focus on, so Enter works like Tab through the boxes.
    EXPECT_FALSE(w->txtSurgeon[2]->hasFocus());

    w->txtAnesth[1]->setText(QStringLiteral("D006"));
    QTest::keyClick(w->txtAnesth[1], Qt::Key_Return);
    EXPECT_EQ(w->lblInfo(12)->text(), QStringLiteral("FERNANDEZ, GRACE"));

    // The third nurse box: the staff picker opens on the letters typed; closing
    // it without a pick empties the box and its own name label.
    QString key;
    // The handler is set before the key is sent. Enter opens the picker as a modal dialog and does
    // not return until it closes, so nothing after the key click could operate it.
    testsupport::onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<frmStaff *>(modal);
        ASSERT_NE(picker, nullptr);
        key = picker->Text1->text();
        picker->cmdExit_Click();
    });
    w->txtSNurse[2]->setText(QStringLiteral("SAL"));
    // An old name is put in first, so the empty label below proves that leaving the picker clears
    // it. Without it the label would be empty anyway.
    w->lblInfo(13)->setText(QStringLiteral("OLD NAME"));
    QTest::keyClick(w->txtSNurse[2], Qt::Key_Return);
    EXPECT_EQ(key, QStringLiteral("SAL"));
    EXPECT_TRUE(w->txtSNurse[2]->text().isEmpty());
    EXPECT_TRUE(w->lblInfo(13)->text().isEmpty());

    // An anesthesia type: the box takes the description, from section "EA".
    w->txtAnesthesia->setText(QStringLiteral("EA002"));
    QTest::keyClick(w->txtAnesthesia, Qt::Key_Return);
    EXPECT_EQ(w->txtAnesthesia->text(), QStringLiteral("SPINAL ANESTHESIA"));
    // The section stays in the shared code search after the lookup and shows which list was asked:
    // "EA" for anesthesia, "OR" for the procedures below.
    EXPECT_EQ(components.codeSearch.OtherSectionID, QStringLiteral("EA"));

    // The procedure box does nothing unless procedures are charted without a charge.
    w->txtOPerformed->setText(QStringLiteral("DR601"));
    // The box is read-only to the user, but setText() still fills it. DR601 is therefore waiting
    // in the box, and the unchanged label shows that Enter did not look it up.
    QTest::keyClick(w->txtOPerformed, Qt::Key_Return);
    EXPECT_EQ(w->lblInfo(9)->text(), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    setFlag(QStringLiteral("ClinicalOperationWithNoPostCharge"), true);
    // The handler is called directly because the box became read-only when the window opened with
    // the switch off. The handler itself reads the switch at each key, so it works now without a
    // new window.
    w->txtOPerformed_KeyPress();
    EXPECT_EQ(w->lblInfo(9)->text(), QStringLiteral("LOW TRANSVERSE CESAREAN SECTION"));
    EXPECT_EQ(components.codeSearch.OtherSectionID, QStringLiteral("OR"));

    w->lblInfo_MouseMove(9);
    EXPECT_EQ(w->lblInfo(9)->toolTip(), QStringLiteral("LOW TRANSVERSE CESAREAN SECTION"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(OperatingChartTest, TheRvsBoxFindsACodeOrOpensAPicker)
{
    auto w = openNew();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->SSTab2->setCurrentIndex(1);
    w->txtPhicCode->setFocus();

    // A known code fills the description and the points without a picker.
    QTest::keyClicks(w->txtPhicCode, QStringLiteral("59514"));
    QTest::keyClick(w->txtPhicCode, Qt::Key_Return);
    EXPECT_EQ(w->txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY ONLY"));
    EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("60"));
    // Moving within or out of the box keeps them.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Tab}) {
        // Tab comes last in the list because it moves the focus out of the box. The keys before it
        // only move the cursor or change nothing.
        QTest::keyClick(w->txtPhicCode, key);
        EXPECT_EQ(w->txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY ONLY")) << int(key);
        EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("60")) << int(key);
    }
    w->txtPhicCode->setFocus();
    // Any key that edits the code empties them again until Enter.
    QTest::keyClick(w->txtPhicCode, Qt::Key_Backspace);
    EXPECT_TRUE(w->txtRVSDescription->toPlainText().isEmpty());
    EXPECT_TRUE(w->lblInfo(15)->text().isEmpty());

    // An unknown code opens the PHIC picker on what was typed, in upper case.
    w->txtPhicCode->clear();
    QString key;
    // The handler searches the picker for another code and takes row 1, the first line under the
    // grid's headings. The box must end with the picked 59409 and not with the letters typed.
    testsupport::onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<frmPHICRVS *>(modal);
        ASSERT_NE(picker, nullptr);
        key = picker->txtKey->text();
        picker->txtKey->setText(QStringLiteral("59409"));
        picker->cmdSearch_Click();
        picker->mshflexEntry->setRow(1);
        picker->cmdSelect_Click();
    });
    QTest::keyClicks(w->txtPhicCode, QStringLiteral("vag"));
    QTest::keyClick(w->txtPhicCode, Qt::Key_Return);
    EXPECT_EQ(key, QStringLiteral("VAG"));
    EXPECT_EQ(w->txtPhicCode->text(), QStringLiteral("59409"));
    EXPECT_EQ(w->txtRVSDescription->toPlainText(), QStringLiteral("VAGINAL DELIVERY ONLY"));
    EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("30"));

    // With the non-PHIC descriptions the RVS component's list opens, even for a known code.
    RVS lookup;
    // The session holds a plain pointer to this local object. It is set back to null right after
    // the lookup, before the object goes out of scope, so that nothing later can reach it.
    session().RVSLookup = &lookup;
    setFlag(QStringLiteral("ORUseNonPHICDescription"), true);
    bool listed = false;
    testsupport::onNextModal([&](QWidget *dialog) {
        // The box holds 59409, a known code that would be filled in without a dialog when the
        // switch is off. The flag proves that the list opened all the same.
        listed = true;
        auto *list = testsupport::child<QTableWidget>(dialog, "lvwRVS");
        auto *search = testsupport::child<QLineEdit>(dialog, "txtSearch");
        search->setText(QStringLiteral("59514"));
        testsupport::child<QPushButton>(dialog, "cmdSearch")->click();
        list->selectRow(0);
        testsupport::child<QPushButton>(dialog, "cmdOK")->click();
    });
    w->txtPhicCode_KeyPress();
    session().RVSLookup = nullptr;
    EXPECT_TRUE(listed);
    EXPECT_EQ(w->txtPhicCode->text(), QStringLiteral("59514"));
    EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("60"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(OperatingChartTest, ThePatientIndexListsChartsAndOpensThem)
{
    setFlag(QStringLiteral("DREnableChartEntry"), true);
    frmPatientIndex index;
    index.setMode(1);
    index.txtHospNum->setText(QStringLiteral("600004"));
    bool cancel = false;
    // The handler reports a refusal through its reference argument: cancel would come back true if
    // the number were not accepted, and the list below could not be relied on.
    index.txtHospNum_Validate(cancel);
    ASSERT_FALSE(cancel);
    // Two rows mean the heading and one posting. The test stops here if the count differs, since
    // the cells of row 1 are read next.
    ASSERT_EQ(index.grdAdmissionList->Rows(), 2);
    EXPECT_EQ(index.grdAdmissionList->TextMatrix(1, 2), QStringLiteral("DR600014A"));
    EXPECT_EQ(index.grdAdmissionList->TextMatrix(1, 5), QStringLiteral("12/11/2026 10:15:00"));
    EXPECT_EQ(index.grdAdmissionList->TextMatrix(1, 6), QStringLiteral("7001"));

    // Double-clicking opens the chart of the posting.
    QString surgeon, procedure, operatingNum, idNum;
    // The values are copied while the chart is open, because closing it empties the window's
    // properties. reject() then ends the modal dialog; without it the double-click would not
    // return.
    testsupport::onNextModal([&](QWidget *modal) {
        auto *chart = qobject_cast<frmChart *>(modal);
        ASSERT_NE(chart, nullptr);
        surgeon = chart->txtSurgeon[0]->text();
        procedure = chart->lblInfo(9)->text();
        operatingNum = patient().OperatingNum;
        idNum = patient().IDNum;
        chart->reject();
    });
    // The double-click handler works on the grid's current row, so the row is chosen first.
    index.grdAdmissionList->setRow(1);
    index.grdAdmissionList_DblClick();
    EXPECT_EQ(surgeon, QStringLiteral("D002"));
    EXPECT_EQ(procedure, QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    EXPECT_EQ(operatingNum, QStringLiteral("7001"));
    EXPECT_EQ(idNum, QStringLiteral("600014"));
}
