/*
 * Checks the profile page against a test database, from loading stored codes and texts to saving
 * them back. Allergies belong to the hospital number, while the nurse profile belongs to one
 * admission or visit; an admission also has a history row that takes part in both loading and
 * saving. A save runs from Edit through the changes and the user's validation to writes that stand
 * or fall together, with the message after them. Procedure overrides capture what is sent or make
 * a step fail, and a trigger does the same for the history update. Patient and site are chosen
 * before a page is built.
 */
#include "support/chart/ChartFixtures.h"
#include "support/FaultInjection.h"
#include "support/services/UserLogs.h"

#include "chart/pages/profile/ProfilePage.h"
#include "services/HospitalSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using testsupport::ProcedureOverride;

namespace {

// The result follows the groups (allergies, past, family, personal) and the boxes within each, not
// the order of clicking. Expected lists have to be written in that order.
QStringList tickedCaptions(const ProfilePage &page)
{
    QStringList ticked;
    auto collect = [&](const auto &boxes) {
        for (const QCheckBox *box : boxes)
            if (box->isChecked())
                ticked << box->text();
    };
    collect(page.chkAllergy);
    collect(page.chkPH);
    collect(page.chkFH);
    collect(page.chkPSH);
    return ticked;
}

// Reads the first row only, as text, with columns taken by position. No row gives an empty list,
// so a comparison with expected values fails on its size instead of reading a row that isn't
// there.
QStringList rowValues(db::Connection &c, const QString &sql, const QVariantList &params, int columns)
{
    const db::Recordset rs = c.query(sql, params);
    QStringList values;
    if (rs.isEmpty())
        return values;
    for (int i = 0; i < columns; ++i)
        values << rs.text(i);
    return values;
}

} // namespace

class ProfilePageTest : public testsupport::AdmittedMotherTest {
protected:
    // The data mixes good codes with awkward ones: M2 sits in two slots, X9 and 19 match no box,
    // and one past-history slot is empty. A number stands for the box at that number minus one, so
    // PH '18' ticks chkPH[17] and FH '4' ticks chkFH[3]. The allergy row carries only the hospital
    // number and therefore shows for the visit and the admission alike.
    void storeProfile(const QString &idNum)
    {
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, "
                                      "AllergyID4, AllergyID5, Others) VALUES (?, 'F3', 'M2', 'O1', 'M2', 'X9', 'LATEX')"),
                       {HospNum});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, BriefHistory, PEskin, PElympnodes, "
                                      "PH1, PH2, PH3, PH4, FH1, FH2, PSH1, Others, PEOthers) VALUES "
                                      "(?, ?, 'NURSE BRIEF', 'WARM', 'NON-PALPABLE', '1', '18', '', '19', '4', NULL, '2', "
                                      "'MOTHER DIABETIC', 'NURSE OTHER PE')"),
                       {HospNum, idNum});
    }

    // Ticks boxes as a user does, in the order given.
    static void click(QCheckBox *box) { box->click(); }
};

// The nurse profile and the admission's history hold different brief histories, so the text shown
// tells which of them the loader used.
TEST_F(ProfilePageTest, LoaderTicksTheStoredCodesAndPrefersTheAdmissionsHistory)
{
    storeProfile(Admission);
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET BriefHistory = 'HISTORY BRIEF', "
                                  "PhysicalExamination = '' WHERE IDNum = ?"), {Admission});
    ProfilePage page(chosenPatientChart());
    // Moved off the first tab so that the return to tab 0 by the load can be seen.
    page.tabPatientProfile->setCurrentIndex(1);
    page.Get_PatientProfile();

    // Unknown codes (X9, 19) and a code in two slots are harmless.
    EXPECT_EQ(tickedCaptions(page), (QStringList{"Shrimps", "Aspirin", "Pollens", "Measles", "Syphilis",
                                                 "Heart Disease", "Alcohol Intake"}));
    EXPECT_EQ(page.tabPatientProfile->currentIndex(), 0);
    EXPECT_EQ(page.txtAllergyOthers->toPlainText(), "LATEX");
    EXPECT_EQ(page.txtFMOthers->toPlainText(), "MOTHER DIABETIC");
    EXPECT_EQ(page.txtLympNodes->toPlainText(), "NON-PALPABLE");
    // The admission's history row wins, also with an empty text.
    EXPECT_EQ(page.txtBriefHistory->toPlainText(), "HISTORY BRIEF");
    EXPECT_EQ(page.txtOtherPE->toPlainText(), "");
    // The loader ticks boxes in code, and its ticks must not run into the limits meant for the
    // user's clicks.
    EXPECT_TRUE(shown().shown.isEmpty()) << "loading ticks never trips a limit";
}

// The profile is stored for the visit only, so the admission and the visit of the same mother load
// differently: the allergies are shared, the rest is not.
TEST_F(ProfilePageTest, OutPatientVisitKeepsTheNurseProfilesTextsAndALoadLeavesNothingOfTheLastPatient)
{
    storeProfile(Visit);
    ProfilePage page(chosenPatientChart());
    page.Get_PatientProfile();
    // Shrimps, Aspirin and Pollens, from the allergy row that the mother's admission shares.
    EXPECT_EQ(tickedCaptions(page).size(), 3);

    choosePatient(Visit, QStringLiteral("O"));
    ProfilePage visitPage(chosenPatientChart());
    visitPage.Get_PatientProfile();
    EXPECT_EQ(visitPage.txtBriefHistory->toPlainText(), "NURSE BRIEF");
    EXPECT_EQ(visitPage.txtOtherPE->toPlainText(), "NURSE OTHER PE");
    // Three allergies, two past illnesses, one family illness and one personal habit.
    EXPECT_EQ(tickedCaptions(visitPage).size(), 7);

    // The admission has only the hospital-wide allergies: its own profile row is absent.
    page.chkPH[5]->setChecked(true);
    page.txtSkin->setPlainText("LEFT OVER");
    // The page still loads the admission although the visit has been chosen since, so it keeps the
    // patient it was built for. A load must clear first and fill afterwards, or the extra tick and
    // the skin text would stay where no row replaces them.
    page.Get_PatientProfile();
    EXPECT_EQ(tickedCaptions(page), (QStringList{"Shrimps", "Aspirin", "Pollens"}));
    EXPECT_EQ(page.txtSkin->toPlainText(), "");
}

// The limits match the places a save has for codes, such as AllergyID1 to AllergyID5 and PH1 to
// PH4; one more tick would have nowhere to go.
TEST_F(ProfilePageTest, TickLimitsRefuseTheExtraBoxOnlyWhenTicking)
{
    struct Case {
        const char *group;
        int limit;
        QString message;
    };
    const Case cases[] = {
        {"allergies", 5, "You may only choose five(5) allergies."},
        {"past", 4, "You may only choose four(4) items."},
        {"family", 4, "You may only choose four(4) items."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        // A new page for each group, so ticks from the round before don't count towards this
        // limit.
        ProfilePage page(chosenPatientChart());
        shown().clear();
        QList<QCheckBox *> boxes;
        if (QLatin1String(c.group) == QLatin1String("allergies"))
            boxes = QList<QCheckBox *>(page.chkAllergy.begin(), page.chkAllergy.end());
        else if (QLatin1String(c.group) == QLatin1String("past"))
            boxes = QList<QCheckBox *>(page.chkPH.begin(), page.chkPH.end());
        else
            boxes = QList<QCheckBox *>(page.chkFH.begin(), page.chkFH.end());

        for (int i = 0; i < c.limit; ++i)
            click(boxes[i]);
        EXPECT_TRUE(shown().shown.isEmpty());
        click(boxes[c.limit]);
        // One message and no more: the page takes the refused tick back itself, and that change
        // must not set off the limit check again.
        ASSERT_EQ(shown().texts(), QStringList{c.message});
        EXPECT_EQ(shown().shown.last().title, "Notification");
        EXPECT_EQ(shown().shown.last().icon, prompts::Icon::Information);
        EXPECT_FALSE(boxes[c.limit]->isChecked());
        // Counts the boxes afterwards to show that the refusal removed the extra tick and none of
        // the earlier ones.
        int ticked = 0;
        for (QCheckBox *b : boxes)
            ticked += b->isChecked();
        EXPECT_EQ(ticked, c.limit);

        // Unticking and ticking again within the limit says nothing.
        click(boxes[0]);
        click(boxes[c.limit]);
        // For allergies the count went from five to four and back to five, which is within the
        // limit, so the refusal from before is still the only message.
        EXPECT_EQ(shown().shown.size(), 1);
    }
    // The personal and social history has no limit of its own.
    ProfilePage page(chosenPatientChart());
    shown().clear();
    for (QCheckBox *box : page.chkPSH)
        click(box);
    EXPECT_TRUE(shown().shown.isEmpty());
}

// Follows one save through the three tables it writes, then loads it back. The boxes are clicked
// out of order and the texts have stray blanks, so ordering and trimming can be told apart from a
// plain copy.
TEST_F(ProfilePageTest, SaveSendsTheCodesInBoxOrderAndStoresAllThreeRowsBeforeSayingSo)
{
    ProfilePage page(chosenPatientChart());
    page.Get_PatientProfile();
    page.txtADMDiagnosis->setText(QStringLiteral("G1P0 PREGNANCY UTERINE 39 WEEKS"));
    page.cmdUpdate_Click();
    EXPECT_FALSE(page.txtADMDiagnosis->isReadOnly());

    // House Dust is clicked before Eggs, yet Eggs must come first in storage because the codes are
    // gathered in box order.
    click(page.chkAllergy[11]);   // "House Dust"
    click(page.chkAllergy[1]);    // "Eggs"
    click(page.chkPSH[1]);        // "Alcohol Intake"
    // The same for the past history: box 17, then box 2, stored as "3" and "18", each one more
    // than its index.
    click(page.chkPH[17]);
    click(page.chkPH[2]);
    click(page.chkFH[7]);
    // The blank at the end has to survive: the allergy row keeps the text as typed, and the
    // apostrophe shows it is passed as a value.
    page.txtAllergyOthers->setPlainText(QStringLiteral("Seafood's sauce "));
    page.txtBriefHistory->setPlainText(QStringLiteral("  Contractions since 3 AM  "));
    page.txtOtherPE->setPlainText(QStringLiteral(" Fundic height 34 cm "));
    page.txtChiefComplaints->setText(QStringLiteral("  WATERY DISCHARGE  "));
    validateAs({QStringLiteral("N002")});

    page.cmdSaveprofile->click();

    ASSERT_EQ(shown().texts(), QStringList{"Patient Profile Successfully Updated!"});
    // The recorder notes for each message whether a transaction was open at that moment.
    EXPECT_EQ(shown().openTransactionAt, QList<bool>{false}) << "the message comes after the commit";
    // Ticked codes are packed to the front and the unused places are empty strings, with no gaps
    // for the boxes left out.
    EXPECT_EQ(page.AllergyCodes, (std::array<QString, 5>{"F2", "O2", "", "", ""}));
    EXPECT_EQ(rowValues(conn(), "SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?", {HospNum}, 6),
              (QStringList{"F2", "O2", "", "", "", "Seafood's sauce "}));
    // The nurse profile keeps the texts with their outer blanks, unlike the history row checked
    // next.
    EXPECT_EQ(rowValues(conn(), "SELECT PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, BriefHistory, PEOthers, UserID, "
                                "TransDate FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?",
                        {HospNum, Admission}, 13),
              (QStringList{"3", "18", "", "", "2", "", "", "8", "", "  Contractions since 3 AM  ", " Fundic height 34 cm ",
                           "N002", "2026-03-10 09:30:15"}));
    // The admission's history gets the trimmed texts.
    EXPECT_EQ(rowValues(conn(), "SELECT ADMDiagnosis, ChiefComplaint, BriefHistory, PhysicalExamination "
                                "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {Admission}, 4),
              (QStringList{"G1P0 PREGNANCY UTERINE 39 WEEKS", "WATERY DISCHARGE", "Contractions since 3 AM",
                           "Fundic height 34 cm"}));
    EXPECT_FALSE(page.cmdSaveprofile->isEnabled());
    EXPECT_TRUE(page.txtSkin->isReadOnly());
    EXPECT_TRUE(page.txtChiefComplaints->isReadOnly());

    // What was stored loads back the same.
    page.Get_PatientProfile();
    // The captions come in group and box order, so this matches whatever the order of the clicks
    // was.
    EXPECT_EQ(tickedCaptions(page), (QStringList{"Eggs", "House Dust", "Mumps", "Syphilis", "Nervous", "Alcohol Intake"}));

    // User Logs lists the save under "Edit Patient Profile", by the nurse who validated it.
    EXPECT_EQ(testsupport::rowTexts(conn().query("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs")),
              QStringList{"500101|EDIT PATIENT PROFILE|N002|DR"});
    // Goes through the User Logs listing as well as the table, because a row whose remark didn't
    // match the listing's filter would be stored but not shown there.
    const QString listed = testsupport::userLogsListing(QStringLiteral("Edit Patient Profile"));
    EXPECT_TRUE(listed.contains(QStringLiteral("03/10/2026 09:30:15 AM | 500101 | EDIT PATIENT PROFILE | N002 REYES, ANA |")))
        << listed.toStdString();
}

// Empty places must still be sent, as the procedures take their arguments by position and a
// shorter list would shift those after it. Sixteen is the five allergy codes plus the eleven of
// the profile.
TEST_F(ProfilePageTest, ProfileWithoutTicksSendsEmptyCodesInAllSixteenPlaces)
{
    ProfilePage page(chosenPatientChart());
    QVariantList allergyArgs, profileArgs;
    // The override stands in for the procedure: it keeps the arguments and returns an empty
    // recordset, so nothing is written by it.
    ProcedureOverride allergy(QStringLiteral("STATION..Nurse_Save_Allergy"),
                              [&](db::Connection &, const QVariantList &args) { allergyArgs = args; return db::Recordset(); });
    ProcedureOverride profile(QStringLiteral("STATION..Nurse_Save_Profile"),
                              [&](db::Connection &, const QVariantList &args) { profileArgs = args; return db::Recordset(); });
    page.cmdUpdate_Click();
    validateAs({QStringLiteral("N001")});
    page.cmdSaveprofile_Click();

    // The sizes are asserted first because the checks below index into the lists.
    ASSERT_EQ(allergyArgs.size(), 7);
    ASSERT_EQ(profileArgs.size(), 27);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(allergyArgs[i].toString(), "");
    // Indexes 12 to 22 are eleven places. The message adds one, so a failure names the place
    // counted from 1.
    for (int i = 12; i <= 22; ++i)
        EXPECT_EQ(profileArgs[i].toString(), "") << "place " << i + 1;
    EXPECT_EQ(profileArgs[0].toString(), HospNum);
    EXPECT_EQ(profileArgs[1].toString(), Admission);
    // The time is sent as formatted text with AM or PM; the save test above reads it back from the
    // table in a different form.
    EXPECT_EQ(profileArgs[23].toString(), "03/10/2026 09:30:15 AM");
    EXPECT_EQ(profileArgs[24].toString(), "N001");
}

// An allergy row exists beforehand, so the rollback has to bring the old values back; an empty
// table could not show the difference between undone and never changed.
TEST_F(ProfilePageTest, FailedSaveRollsEverythingBackAndKeepsSaveAvailable)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, Others) VALUES (?, 'M1', 'OLD')"),
                   {HospNum});
    ProfilePage page(chosenPatientChart());
    page.Get_PatientProfile();
    page.cmdUpdate_Click();
    // Changes the allergies as well, so a save that kept its allergy part would leave codes other
    // than M1 alone.
    click(page.chkAllergy[0]);
    page.txtADMDiagnosis->setText(QStringLiteral("CHANGED DIAGNOSIS"));
    validateAs({QStringLiteral("N001")});
    // Fails at the nurse profile. The old allergy row and diagnosis checked below then show that
    // the save is one transaction and not separate writes.
    ProcedureOverride failing(QStringLiteral("STATION..Nurse_Save_Profile"), [](db::Connection &, const QVariantList &) -> db::Recordset {
        throw db::DbError(QStringLiteral("The disk is full."));
    });

    page.cmdSaveprofile_Click();

    ASSERT_EQ(shown().texts(), QStringList{"Error While Saving Patient Profile  The disk is full."});
    EXPECT_EQ(shown().shown.last().buttons, prompts::Buttons::Ok);
    EXPECT_EQ(shown().openTransactionAt, QList<bool>{false});
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rowValues(conn(), "SELECT AllergyID1, AllergyID2, Others FROM PATIENT_DATA..tbMasterAllergies", {}, 3),
              (QStringList{"M1", "", "OLD"}));
    EXPECT_EQ(scalar("SELECT ADMDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {Admission}).toString(),
              "G1P0 PREGNANCY UTERINE 39 WEEKS");
    EXPECT_EQ(count("STATION..tbNurseProfile"), 0);
    // The user can press "&Save" again without a new "&Edit", as the edit is still going on.
    EXPECT_TRUE(page.cmdSaveprofile->isEnabled());
    EXPECT_FALSE(page.txtSkin->isReadOnly());
}

TEST_F(ProfilePageTest, SaveFailingAfterTheProfileIsWrittenLeavesSaveOffUntilEdit)
{
    // Where the save fails decides "&Save": before the nurse profile is
    // written it stays on; from the history update on it is off.
    struct Case {
        const char *failing;
        bool saveStaysEnabled;
    };
    // The allergy case stops before the nurse profile is written, the history case after it. In
    // both the tables end up empty; only the state of the button differs.
    const Case cases[] = {{"allergy", true}, {"history", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        ProfilePage page(chosenPatientChart());
        page.Get_PatientProfile();
        page.cmdUpdate_Click();
        page.txtSkin->setPlainText(QStringLiteral("PALE"));
        validateAs({QStringLiteral("N001")});
        shown().clear();
        // Filled in the allergy case only, and it goes away at the end of the round, which ends
        // the override. Being null also marks the history case when the trigger has to be dropped.
        std::unique_ptr<ProcedureOverride> allergy;
        if (QLatin1String(c.failing) == QLatin1String("allergy"))
            allergy = std::make_unique<ProcedureOverride>(
                QStringLiteral("STATION..Nurse_Save_Allergy"),
                [](db::Connection &, const QVariantList &) -> db::Recordset { throw db::DbError(QStringLiteral("Disk full.")); });
        else
            conn().execute(QStringLiteral("CREATE TRIGGER PATIENT_DATA..trgHistoryLocked BEFORE UPDATE ON tbPatientHistory "
                                          "BEGIN SELECT RAISE(ABORT, 'Disk full.'); END"));

        page.cmdSaveprofile_Click();
        if (!allergy)
            conn().execute(QStringLiteral("DROP TRIGGER PATIENT_DATA..trgHistoryLocked"));

        ASSERT_EQ(shown().shown.size(), 1);
        // Checked in two parts, the page's own opening and the database's text, as the database
        // layer may put words around the trigger's message.
        EXPECT_TRUE(shown().last().startsWith("Error While Saving Patient Profile  ")) << shown().last().toStdString();
        EXPECT_TRUE(shown().last().contains("Disk full.")) << shown().last().toStdString();
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(count("STATION..tbNurseProfile"), 0);
        EXPECT_EQ(count("PATIENT_DATA..tbMasterAllergies"), 0);
        EXPECT_EQ(count("STATION..tbStationLogs"), 0) << "the profile's log line goes with it";
        EXPECT_EQ(page.cmdSaveprofile->isEnabled(), c.saveStaysEnabled);
        EXPECT_FALSE(page.txtSkin->isReadOnly()) << "the boxes stay as in editing";
        // Whichever way the save failed, "&Edit" makes it available again.
        page.cmdUpdate_Click();
        EXPECT_TRUE(page.cmdSaveprofile->isEnabled());
    }
}

// The validation comes back empty twice. Yes to the first question leads to the second validation,
// and No to the second question ends the save, so there are two validations and two questions.
TEST_F(ProfilePageTest, NoValidatedUserAsksAgainUntilTheUserGivesUp)
{
    ProfilePage page(chosenPatientChart());
    page.cmdUpdate_Click();
    click(page.chkAllergy[3]);
    validateAs({QString(), QString()});
    shown().answers = {prompts::Answer::Yes, prompts::Answer::No};

    page.cmdSaveprofile_Click();

    EXPECT_EQ(validations->asked, 2);
    const QString question = "Unable to continue this transaction! \nAre you sure you want to update the Patient Profile?";
    EXPECT_EQ(shown().texts(), (QStringList{question, question}));
    EXPECT_EQ(shown().shown.first().title, "Confirmation");
    EXPECT_EQ(count("PATIENT_DATA..tbMasterAllergies"), 0);
    // Giving up cancels the save but not the edit.
    EXPECT_TRUE(page.cmdSaveprofile->isEnabled());
}

// Compares the page before and after "&Edit": the brief history opens in the three cases, the two
// admitting texts in the first alone.
TEST_F(ProfilePageTest, EditUnlocksTheAdmittingTextsOnlyForAnAdmissionOutsideQEBTX)
{
    struct Case {
        QString idNum;
        QString type;
        QString site;
        bool admittingEditable;
    };
    const Case cases[] = {
        {Admission, "I", "DEMO", true},
        {Visit, "O", "DEMO", false},
        {Admission, "I", "QEBTX", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.idNum + " " + c.site).toStdString());
        // Patient and site are set before the page is built, and a new page is made for each case.
        choosePatient(c.idNum, c.type);
        settings().SiteCode = c.site;
        ProfilePage page(chosenPatientChart());
        EXPECT_TRUE(page.txtBriefHistory->isReadOnly());
        EXPECT_FALSE(page.txtSkin->isReadOnly());
        EXPECT_FALSE(page.cmdSaveprofile->isEnabled());
        page.cmdUpdate->click();
        EXPECT_FALSE(page.txtBriefHistory->isReadOnly());
        EXPECT_EQ(page.txtADMDiagnosis->isReadOnly(), !c.admittingEditable);
        EXPECT_EQ(page.txtChiefComplaints->isReadOnly(), !c.admittingEditable);
        EXPECT_TRUE(page.cmdSaveprofile->isEnabled());
    }
}

// Locked boxes and unwritten columns are different things. At QEBTX the admitting texts can't be
// typed but are still part of the save, while a visit's save must leave the history table alone.
TEST_F(ProfilePageTest, QEBTXAdmissionStillWritesTheAdmittingTextsAndAVisitWritesNoHistory)
{
    settings().SiteCode = QStringLiteral("QEBTX");
    ProfilePage page(chosenPatientChart());
    // Fills the two admitting boxes. The save writes what they hold even though they stay
    // read-only here, so they need the admission's texts first.
    page.showAdmittingTexts();
    page.cmdUpdate_Click();
    page.txtBriefHistory->setPlainText(QStringLiteral("BRIEF"));
    validateAs({QStringLiteral("N001")});
    page.cmdSaveprofile_Click();
    EXPECT_EQ(rowValues(conn(), "SELECT ADMDiagnosis, ChiefComplaint, BriefHistory FROM PATIENT_DATA..tbPatientHistory "
                                "WHERE IDNum = ?", {Admission}, 3),
              (QStringList{"G1P0 PREGNANCY UTERINE 39 WEEKS", "LABOR PAINS", "BRIEF"}));

    choosePatient(Visit, QStringLiteral("O"));
    // Gives the visit a history row on purpose. Without one, a mistaken update would match nothing
    // and the NULL check at the end would prove nothing.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum) VALUES (?)"), {Visit});
    ProfilePage visitPage(chosenPatientChart());
    visitPage.cmdUpdate_Click();
    visitPage.txtBriefHistory->setPlainText(QStringLiteral("VISIT BRIEF"));
    validateAs({QStringLiteral("N001")});
    visitPage.cmdSaveprofile_Click();
    EXPECT_EQ(scalar("SELECT BriefHistory FROM STATION..tbNurseProfile WHERE IDNum = ?", {Visit}).toString(), "VISIT BRIEF");
    EXPECT_TRUE(scalar("SELECT BriefHistory FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {Visit}).isNull());
}

// The same button is pressed for a name with a leading blank and for the same name without it, so
// that blank is what decides whether the question comes.
TEST_F(ProfilePageTest, ExitDoesNothingForANameStartingWithABlank)
{
    patient().PatientName = QStringLiteral(" LIMBAGA, TERESA");
    ProfilePage blank(chosenPatientChart());
    blank.cmdEXitProfile->click();
    EXPECT_TRUE(shown().shown.isEmpty());

    patient().PatientName = QStringLiteral("LIMBAGA, TERESA");
    ProfilePage named(chosenPatientChart());
    // No keeps the window open; what counts here is that the question was asked.
    shown().answers = {prompts::Answer::No};
    named.cmdEXitProfile->click();
    EXPECT_EQ(shown().texts(), QStringList{"Do you want to close the current window?"});
}
