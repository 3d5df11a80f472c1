// The request gates and patient checks on small fixtures written per test.

#include "support/services/ChecksFixtures.h"

#include "services/checks/PatientChecks.h"

#include <QWidget>

#include <vector>

namespace {

// Runs without the demo data. Numbers such as 300101 also occur there, but here they stand for
// just the rows that a test inserts itself.
class PatientChecksTest : public ChecksTest {};

TEST_F(PatientChecksTest, DepartmentIsClearedOnlyByAClearDate)
{
    // The three rows of 300101 differ only in the date: a real one, Null and empty text. The
    // doubled apostrophe is SQL quoting, so the stored number is O'NEIL1, as passed in the last
    // case.
    exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES "
         "('300101', 'LB', '2024-03-11 10:00:00'), ('300101', 'XR', NULL), ('300101', 'PH', ''), "
         "('O''NEIL1', 'LB', '2024-03-11 10:00:00')");
    struct Case { const char *idNum; const char *revenue; bool cleared; };
    const std::vector<Case> cases = {
        {"300101", "LB", true},   {" 300101 ", " LB ", true},  // both arguments trimmed
        {"300101", "XR", false},  // Null date
        {"300101", "PH", false},  // empty date
        {"300101", "US", false},  // no row
        {"O'NEIL1", "LB", true},  // an apostrophe is a value like any other
    };
    // EXPECT lets the loop go on after a failure, and the streamed numbers tell which case it was.
    for (const Case &c : cases)
        EXPECT_EQ(IsDepartmentCleared(c.idNum, c.revenue), c.cleared) << c.idNum << " " << c.revenue;
}

TEST_F(PatientChecksTest, DischargeNoticeCountsFinalAndPrintedOrders)
{
    // One row per status: F and P count as a notice, while S, R and Null do not. 300199 has no row
    // at all and answers the same as those.
    exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus) VALUES "
         "('300101', 'F'), ('300102', 'P'), ('300103', 'S'), ('300104', 'R'), ('300105', NULL)");
    EXPECT_TRUE(HasDischargeNotice("300101"));
    EXPECT_TRUE(HasDischargeNotice(" 300102 "));
    EXPECT_FALSE(HasDischargeNotice("300103"));
    EXPECT_FALSE(HasDischargeNotice("300104"));
    EXPECT_FALSE(HasDischargeNotice("300105"));
    EXPECT_FALSE(HasDischargeNotice("300199"));
}

TEST_F(PatientChecksTest, CashBasisAndPatientsMedicineFlags)
{
    // Null and an absent row must be told apart: 300102 has a row with Null and is on cash basis,
    // while 300199 has no row and is not.
    exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, PatientsMed) VALUES "
         "('300101', 0, 1), ('300102', NULL, NULL), ('300103', 1, 0)");
    struct Case { const char *idNum; bool okeyDR; bool patientsMed; };
    const std::vector<Case> cases = {
        {"300101", true, true},     // not approved: cash basis for DR charges
        {"300102", true, false},    // Null counts as not approved
        {"300103", false, false},   // approved
        {"300199", false, false},   // no tbPatient2 row
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsOkeyDR(c.idNum), c.okeyDR) << c.idNum;
        // Both functions must give the same answer for each patient; a change to the rule in one
        // has to be made in the other.
        EXPECT_EQ(IsDRCashBasis(c.idNum), c.okeyDR) << c.idNum;
        EXPECT_EQ(IsPatientsMed(c.idNum), c.patientsMed) << c.idNum;
    }
}

TEST_F(PatientChecksTest, OutPatientRateTypeAndHmoRate)
{
    addVisit("300201B", "300001");
    addVisit("300202B", "300002");
    addVisit("300203B", "300003");
    // addVisit leaves RateType out, so 300203B, which gets no update, keeps its Null.
    exec("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A' WHERE IDNum = '300201B'");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'H' WHERE IDNum = '300202B'");
    EXPECT_EQ(GetOPDRateType(" 300201B "), "A");
    EXPECT_EQ(GetOPDRateType("300202B"), "H");
    EXPECT_EQ(GetOPDRateType("300203B"), "");   // Null
    EXPECT_EQ(GetOPDRateType("300299B"), "");   // no visit
    EXPECT_FALSE(IsHMORateType("300201B"));
    EXPECT_TRUE(IsHMORateType("300202B"));
    EXPECT_FALSE(IsHMORateType("300203B"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(PatientChecksTest, EmergencyRoomVisitIsOneWithAnErNumberNotRevoked)
{
    addVisit("300201B", "300001");
    addVisit("300202B", "300002");
    addVisit("300203B", "300003");
    // Each visit isolates one condition: 300201B has a number and is active, 300202B has a number
    // but status R, and 300203B is active without a number. Only the first passes, so both
    // conditions are needed.
    exec("UPDATE PATIENT_DATA..tbOutPatient SET ERNum = 'ER-1', OPDStatus = 'A' WHERE IDNum = '300201B'");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET ERNum = 'ER-2', OPDStatus = 'R' WHERE IDNum = '300202B'");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'A' WHERE IDNum = '300203B'");
    EXPECT_TRUE(IsERPatient("300201B"));
    EXPECT_FALSE(IsERPatient("300202B"));
    EXPECT_FALSE(IsERPatient("300203B"));
    EXPECT_FALSE(IsERPatient("300299B"));
}

TEST_F(PatientChecksTest, SeniorCitizenByOscaIdOrAgeOnAdmission)
{
    // The masters are written before the admissions, since addAdmission would otherwise create
    // them with the 1990 birth date. Admission is on 2024-03-10, so a birth on 1964-03-11 gives 59
    // and falls one day short of 60.
    addMaster("300001", "1950-05-01");   // 73 on admission
    addMaster("300002", "1964-03-11");   // 60 the day after admission
    addMaster("300003", "1990-01-01");
    // This patient is 34 at the visit, so only the card number can make the answer true.
    exec("UPDATE PATIENT_DATA..tbMaster SET SeniorCitizenID = 'OSCA-77' WHERE HospNum = '300003'");
    addAdmission("300101", "300001");
    addAdmission("300102", "300002");
    addVisit("300203B", "300003");
    EXPECT_TRUE(IsSeniorCitizen("300101"));
    // The age counts on the admission date and not on the day the test runs; with today's date
    // this patient would already be over 60.
    EXPECT_FALSE(IsSeniorCitizen("300102"));
    EXPECT_TRUE(IsSeniorCitizen("300203B"));
    EXPECT_FALSE(IsSeniorCitizen("300199"));
}

TEST_F(PatientChecksTest, PackagesOfAdmissionsAndVisits)
{
    exec("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('NSD1', 'NORMAL DELIVERY PACKAGE')");
    // The three rows are a catalogued package, an empty one and a code without a catalogue entry.
    // No admission rows are needed, because the station row alone is read for type I.
    exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID) VALUES ('300101', 'NSD1'), ('300102', ''), ('300103', 'GONE')");
    addVisit("300201B", "300001");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET PackageID = 'NSD1' WHERE IDNum = '300201B'");

    EXPECT_EQ(GetPatientPackage("300101", "I"), "NORMAL DELIVERY PACKAGE");
    EXPECT_EQ(GetPatientPackage("300101", " I "), "NORMAL DELIVERY PACKAGE");
    EXPECT_EQ(GetPatientPackage("300101", "O"), "");   // looked up among the visits
    EXPECT_EQ(GetPatientPackage("300201B", "O"), "NORMAL DELIVERY PACKAGE");
    EXPECT_EQ(GetPatientPackage("300103", "I"), "");   // package not catalogued

    // This check asks only whether a package code is present. GONE therefore counts as tagged
    // although GetPatientPackage finds no name for it, and the empty code of 300102 does not
    // count.
    EXPECT_TRUE(HasTaggedPackage("300101"));
    EXPECT_FALSE(HasTaggedPackage("300102"));
    EXPECT_TRUE(HasTaggedPackage("300103"));
    EXPECT_FALSE(HasTaggedPackage("300199"));
}

TEST_F(PatientChecksTest, ReceivableMayBeUpdatedWhileBilledAndNotInvoiced)
{
    addAdmission("300101", "300001");
    addAdmission("300102", "300002");
    addAdmission("300103", "300003");
    // 300101 is billed only, 300103 is billed and invoiced, and 300102 stays unbilled. The
    // receivable is open to change in the first state alone, and an unknown admission is refused
    // too.
    exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-12 09:00:00' WHERE IDNum IN ('300101', '300103')");
    exec("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2024-03-12 15:00:00' WHERE IDNum = '300103'");
    EXPECT_TRUE(CanUpdateReceivable("300101"));
    EXPECT_FALSE(CanUpdateReceivable("300102"));
    EXPECT_FALSE(CanUpdateReceivable("300103"));
    EXPECT_FALSE(CanUpdateReceivable("300199"));
}

TEST_F(PatientChecksTest, PnfListAndInternationalMark)
{
    exec("INSERT INTO INVENTORY..tbInvPNFList (ItemID, GenericName) VALUES ('PH0001', 'PARACETAMOL')");
    // Despite its name this takes an item number, and it answers from the same list as IsPNFItem.
    EXPECT_TRUE(IsPNFPatient("PH0001"));
    EXPECT_TRUE(IsPNFItem("PH0001"));
    EXPECT_FALSE(IsPNFPatient("PH0002"));

    struct Case { const char *mark; bool international; };
    // Only an exact capital Y counts; a small y or a longer word starting with Y does not. The
    // null pointer becomes a Null column through the invalid QVariant below.
    const std::vector<Case> cases = {{"Y", true}, {"y", false}, {"YES", false}, {"N", false}, {nullptr, false}};
    int n = 0;
    for (const Case &c : cases) {
        // The counter is raised here and reused on the next line, so the second case gets patient
        // 300002 and admission 300102. It is appended as a digit, which keeps the numbers in form
        // for up to nine cases.
        const QString hospNum = QStringLiteral("30000%1").arg(++n);
        const QString idNum = QStringLiteral("30010%1").arg(n);
        addAdmission(idNum, hospNum);
        exec("UPDATE PATIENT_DATA..tbMaster SET IsInternational = ? WHERE HospNum = ?",
             {c.mark ? QVariant(QString::fromLatin1(c.mark)) : QVariant(), hospNum});
        EXPECT_EQ(IsInternationalPatient(idNum), c.international) << (c.mark ? c.mark : "Null");
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(PatientChecksTest, ChecksThatTrapErrorsShowTheCommonMessageAndAnswerFalse)
{
    // Dropping the tables makes the queries of the checks fail, which is the simplest way to reach
    // their error handling.
    exec("DROP TABLE INVENTORY..tbInvPNFList");
    exec("DROP TABLE PATIENT_DATA..tbOutPatient");
    EXPECT_FALSE(IsPNFPatient("PH0001"));
    EXPECT_FALSE(IsHMORateType("300201B"));
    EXPECT_FALSE(IsERPatient("300201B"));   // silent
    // Three checks failed but only two spoke up: IsERPatient answers false without a message, so
    // its caller cannot tell an error from a plain no.
    ASSERT_EQ(prompts->shown.size(), 2);
    for (const auto &shown : prompts->shown) {
        EXPECT_TRUE(shown.text.endsWith("\n\nPlease notify your IT department.")) << shown.text.toStdString();
        EXPECT_EQ(shown.title, "Notification");
    }
}

TEST_F(PatientChecksTest, Cf4RuleByStartDateAndPhilHealth)
{
    // The admission times lie on both sides of the start date set further down: one hour before
    // midnight on the day before, and six in the morning on the day itself.
    addAdmission("300101", "300001", "DR-A", QVariant(), "2022-12-31 23:00:00");
    addAdmission("300102", "300002", "DR-A", QVariant(), "2023-01-01 06:00:00");
    addAdmission("300103", "300003", "DR-A", QVariant(), "2023-02-01 06:00:00");
    addVisit("300201B", "300004", QVariant(), "2023-05-01 10:00:00");
    // 300103 is left without a membership, so it has to answer false both with and without a start
    // date.
    exec("UPDATE PATIENT_DATA..tbPatient SET Membership = 'PHIC-MEMBER' WHERE IDNum IN ('300101', '300102')");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET Membership = 'PHIC-DEPENDENT'");

    // No start date: every PhilHealth patient.
    EXPECT_TRUE(IsCF4Required("300101"));
    EXPECT_TRUE(IsCF4Required("300201B"));
    EXPECT_FALSE(IsCF4Required("300103"));   // not a member

    // The calls above rely on there being no start date, so this has to come after them. Only
    // 300101 changes its answer, from true to false.
    setSetup("CF4RequireStart", "2023-01-01");
    EXPECT_FALSE(IsCF4Required("300101"));   // admitted the day before
    EXPECT_TRUE(IsCF4Required("300102"));    // admitted on the day
    EXPECT_FALSE(IsCF4Required("300103"));
    EXPECT_TRUE(IsCF4Required("300201B"));   // the visit's date
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(PatientChecksTest, AccountClosedReadsTheBillingDateOfThePatientsType)
{
    addAdmission("300101", "300001");
    addVisit("300201B", "300002");
    addAdmission("300102", "300003");
    exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-12 09:00:00' WHERE IDNum = '300101'");

    patient().IDNum = "300101";
    patient().PatientType = "I";
    EXPECT_TRUE(IsAccountClosed());
    // Stops the test here if no message was shown, since the next lines index the first one.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text,
              "The patient's account has already been closed. \n\nIf you have transactions to make, please notify "
              "the Billing staff immediately for further instructions.");
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Exclamation);
    EXPECT_EQ(prompts->shown[0].title, "Notification");

    // Drops the message of the closed account, so that the empty list checked below speaks for the
    // two open accounts only.
    prompts->clear();
    patient().IDNum = "300102";   // Null billing date: open
    EXPECT_FALSE(IsAccountClosed());
    patient().IDNum = "300201B";
    patient().PatientType = "O";
    EXPECT_FALSE(IsAccountClosed());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // The patient-search component's reader decides when installed.
    std::vector<bool> asked;
    // The table still holds a Null billing date for 300201B, so a true answer can come only from
    // this reader. It gets false for a visit and true for an admission; an invalid QDateTime means
    // the account is open.
    setBillingDateReader([&](const QString &idNum, bool admission) {
        EXPECT_EQ(idNum, "300201B");
        asked.push_back(admission);
        return admission ? QDateTime() : QDateTime(QDate(2024, 3, 12), QTime(9, 0));
    });
    EXPECT_TRUE(IsAccountClosed());
    // Only the type changes. The same number is now asked for as an admission, for which the
    // reader has no date.
    patient().PatientType = "I";
    EXPECT_FALSE(IsAccountClosed());
    // Each call asked the reader exactly once, in this order. The extra parentheses keep the macro
    // from splitting the braced list at its comma.
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

TEST_F(PatientChecksTest, GuarantorTextOfBothAccounts)
{
    addCompany("C3001", "ACME CORPORATION");
    addCompany("C3002", "PACIFIC HEALTH CARE", true);
    struct Case { const char *idNum; QVariant account; QVariant account2; const char *expected; };
    // An account equal to the patient's own hospital number reads as PERSONAL. That number comes
    // from the position in this list, so the fourth case must stay fourth for its second account
    // 300004 to match; inserting or moving a case means renumbering.
    const std::vector<Case> cases = {
        {"300101", "300001", QVariant(), "PERSONAL"},
        {"300102", "300002", "C3001", "PERSONAL/ACME CORPORATION"},
        {"300103", "C3002", QVariant(), "PACIFIC HEALTH CARE"},
        {"300104", "C3001", "300004", "ACME CORPORATION/PERSONAL"},
        {"300105", "C3001", "C3002", "ACME CORPORATION/PACIFIC HEALTH CARE"},
        {"300106", "C9999", "", ""},       // an account without a company
        {"300107", "300007", "  ", "PERSONAL"},
    };
    int n = 0;
    for (const Case &c : cases) {
        addAdmission(c.idNum, QStringLiteral("30000%1").arg(++n), "DR-A", c.account);
        // addAdmission fills only the first account, so the second is added here. Null, empty and
        // blank text all count as no second account and leave no slash behind.
        exec("UPDATE PATIENT_DATA..tbPatient SET AccountNumII = ? WHERE IDNum = ?", {c.account2, c.idNum});
        EXPECT_EQ(GetGuarantor(c.idNum), c.expected) << c.idNum;
    }
    // An admission that does not exist gives empty text, and so does a number with an apostrophe,
    // which must not break the query.
    EXPECT_EQ(GetGuarantor("300199"), "");
    EXPECT_EQ(GetGuarantor("O'BRIEN"), "");
}

TEST_F(PatientChecksTest, PrecautionsOfAdmissionOrVisitAndTheirFailure)
{
    // Admissions and visits keep their history in separate tables, and the caller does not say
    // which is meant. 300201B is found only in the second one.
    exec("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions) VALUES ('300101', 'FALL PRECAUTION'), ('300102', NULL)");
    exec("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions) VALUES ('300201B', 'AIRBORNE')");
    EXPECT_EQ(GetPatientPrecautions("300101"), "FALL PRECAUTION");
    EXPECT_EQ(GetPatientPrecautions("300102"), "");
    EXPECT_EQ(GetPatientPrecautions("300201B"), "AIRBORNE");
    EXPECT_EQ(GetPatientPrecautions("300199"), "");
    EXPECT_TRUE(prompts->shown.isEmpty());

    // Has to come last, because every lookup of an admission's precautions fails from here on. The
    // answer is empty as for a patient without precautions, so only the message shows that
    // something went wrong.
    exec("DROP TABLE PATIENT_DATA..tbPatientHistory");
    EXPECT_EQ(GetPatientPrecautions("300101"), "");
    ASSERT_EQ(prompts->shown.size(), 1);
    // The wording, the icon and the title differ from the common message checked in the error test
    // above.
    EXPECT_TRUE(prompts->shown[0].text.endsWith("\n\nPlease notify the EDP department."));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, "Warning");
}

TEST_F(PatientChecksTest, ChartTagsAreRebuiltFromTheBaseCaption)
{
    // Written before the admission so that the 1950 birth date is kept; the other two patients get
    // the 1990 default and no senior tag.
    addMaster("300001", "1950-01-01");   // a senior citizen
    addAdmission("300101", "300001");
    addAdmission("300102", "300002");
    addAdmission("300103", "300003");
    // The trailing blank is deliberate: the caption expected below has no space after EXECUTIVE,
    // so the description has to be trimmed.
    exec("INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES ('EX1', 'GOLD EXECUTIVE ')");
    exec("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('NSD1', 'NORMAL DELIVERY'), ('EX1', 'EXEC CHECK-UP')");
    // 300101 has only Nulls besides the VIP mark, 300102 has an ordinary package, and EX1 of
    // 300103 is listed in both package tables, which brings out both package texts at once.
    exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, VIP, TransplantID, DialysisID, PackageID) VALUES "
         "('300101', 1, NULL, NULL, NULL), ('300102', 0, '1', '2', 'NSD1'), ('300103', 0, '0', '1', 'EX1')");

    const QString vipSenior = "Clinical Procedures" + QString(10, ' ') + "( Patient is Tag As VIP PATIENT )"
                              + " ( Patient is Senior Citizen )";
    QWidget chart;
    chart.setWindowTitle("Clinical Procedures");
    LoadPatientTags(chart, "300101");
    EXPECT_EQ(chart.windowTitle(), vipSenior);
    LoadPatientTags(chart, "300101");   // a second call does not append again
    EXPECT_EQ(chart.windowTitle(), vipSenior);
    // Null columns are turned into 0, and 0 has its own text for each tag, so the shared values
    // are not left empty.
    EXPECT_EQ(checkValues().TransplantID, "0");
    EXPECT_EQ(checkValues().DialysisID, "0");
    EXPECT_EQ(checkValues().TransplantText, "Non_Transplant");
    EXPECT_EQ(checkValues().DialysisText, "None");

    EXPECT_EQ(PatientTagsCaption("300102", "Clinical Procedures"), "Clinical ProceduresExecutive Package Type : NORMAL DELIVERY");
    // The texts follow the codes stored for 300102: transplant 1 reads Transplant and dialysis 2
    // reads Post-Dialysis. Dialysis 1, used by 300103 below, reads Pre-Dialysis.
    EXPECT_EQ(checkValues().TransplantText, "Transplant");
    EXPECT_EQ(checkValues().DialysisText, "Post-Dialysis");

    // An executive package replaces the caption; the admission package follows it.
    EXPECT_EQ(PatientTagsCaption("300103", "Clinical Procedures"),
              "Executive Package Type : GOLD EXECUTIVEExecutive Package Type : EXEC CHECK-UP");
    EXPECT_EQ(checkValues().DialysisText, "Pre-Dialysis");

    // No station row: the base caption, the values as they were.
    LoadPatientTags(chart, "300199");
    EXPECT_EQ(chart.windowTitle(), "Clinical Procedures");
    // The values 0 and 1 were left by the call for 300103, the last patient with a station row. A
    // further call before this point would change what is expected here.
    EXPECT_EQ(checkValues().TransplantID, "0");
    EXPECT_EQ(checkValues().DialysisID, "1");
}

TEST_F(PatientChecksTest, OtherInfoStoresTheTransplantAndDialysisTags)
{
    // The row already holds an approval, which the update must leave alone.
    exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR) VALUES ('300101', 1)");
    // The tags are not passed as arguments: UpdatePatientOtherInfo takes them from the shared
    // values, so these have to be set first. Both calls store the same pair.
    checkValues().TransplantID = "1";
    checkValues().DialysisID = "2";
    UpdatePatientOtherInfo("300101");
    UpdatePatientOtherInfo("300102");   // a new station row
    // The columns are joined into one text, so 121 means transplant 1, dialysis 2 and the approval
    // 1 still in place. The second patient had no row, and 12 shows that one was created with both
    // tags.
    EXPECT_EQ(scalar("SELECT CONCAT(TransplantID, DialysisID, OkeyDR) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '300101'"), "121");
    EXPECT_EQ(scalar("SELECT CONCAT(TransplantID, DialysisID) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '300102'"), "12");
}

} // namespace
