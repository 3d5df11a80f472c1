// The checks on the demo hospital: each answers both ways there.

#include "support/services/ChecksFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/checks/Checks.h"

namespace {

TEST_F(DemoChecksTest, RequestGatesOnTheDemoPatients)
{
    EXPECT_TRUE(IsDepartmentCleared("300101", "LB"));
    EXPECT_FALSE(IsDepartmentCleared("300101", "XR"));
    EXPECT_TRUE(HasDischargeNotice("300109"));
    EXPECT_FALSE(HasDischargeNotice("300101"));   // only a preliminary order
    // True means the approval flag is not set: an OkeyDR of 0 or Null gives true and 1 gives
    // false, the reverse of what the name suggests.
    EXPECT_TRUE(IsOkeyDR("300103"));
    EXPECT_FALSE(IsOkeyDR("300101"));
    EXPECT_EQ(GetOPDRateType("300201B"), "A");
    EXPECT_EQ(GetOPDRateType("300202B"), "H");

    patient().IDNum = "300102";
    patient().PatientType = "I";
    EXPECT_TRUE(IsAccountClosed());
    patient().IDNum = "300101";
    EXPECT_FALSE(IsAccountClosed());
    patient().IDNum = "300203B";
    patient().PatientType = "O";
    EXPECT_TRUE(IsAccountClosed());
    patient().IDNum = "300201B";
    EXPECT_FALSE(IsAccountClosed());
    // Each closed account shows one message and an open one shows none: 300102 and 300203B make
    // two.
    EXPECT_EQ(prompts->shown.size(), 2);
}

TEST_F(DemoChecksTest, PricingOnTheDemoPatients)
{
    // The site code decides how a visit is priced. 300202B has rate type H, yet it gets letter A
    // under the first code and H under the second, so the code must be set before each group of
    // calls.
    settings().SiteCode = "DEMO";
    EXPECT_EQ(GetPatientRateLetter("300104", "I", "DR-03"), "B");
    EXPECT_EQ(GetPatientRateLetter("300105", "I", "DR-05"), "C");
    EXPECT_EQ(GetPatientRateLetter("300108", "I", "DR-03"), "F");
    EXPECT_EQ(GetPatientRateLetter("300202B", "O", "OPD"), "A");
    settings().SiteCode = "HOJIX";
    EXPECT_EQ(GetPatientRateLetter("300202B", "O", "OPD"), "H");

    EXPECT_EQ(GetRoomClassID("DR-05"), "C");
    // A location without a room class answers empty text, not an error.
    EXPECT_EQ(GetRoomClassID("OPD"), "");
    EXPECT_TRUE(IsHMORateType("300202B"));
    EXPECT_FALSE(IsHMORateType("300201B"));
    EXPECT_TRUE(IsHMOPatient("300104"));
    EXPECT_FALSE(IsHMOPatient("300106"));
    EXPECT_DOUBLE_EQ(GetHMORateByClass("300104", "DR-03", "DR", "DR001"), 8500);
    EXPECT_DOUBLE_EQ(GetHMORateByClass("300202B", "OPD", "DR", "DR001"), 7200);
    // 300106 is not an HMO patient, as checked above, so its rate is 0 and not a catalogue price.
    EXPECT_DOUBLE_EQ(GetHMORateByClass("300106", "DR-04", "DR", "DR001"), 0);
    EXPECT_TRUE(IsERPatient("300202B"));
    EXPECT_FALSE(IsERPatient("300201B"));
    EXPECT_TRUE(IsInternationalPatient("300106"));
    EXPECT_FALSE(IsInternationalPatient("300107"));
    EXPECT_TRUE(IsPNFPatient("PH0001"));
    EXPECT_FALSE(IsPNFPatient("PH0003"));
    EXPECT_TRUE(IsValidPHICPatient("300203B"));
    EXPECT_FALSE(IsValidPHICPatient("300201B"));
    EXPECT_TRUE(IsCF4Required("300101"));
    EXPECT_FALSE(IsCF4Required("300103"));
    // The first argument may be an admission, with the item second, or the item itself, with a
    // class letter second. DR002 has no value and answers 0, which agrees with IsProcedureItem
    // refusing it in the catalogue test.
    EXPECT_DOUBLE_EQ(GetProcedureRUV("300104", "DR001"), 9900);
    EXPECT_DOUBLE_EQ(GetProcedureRUV("DR001", "C"), 11600);
    EXPECT_DOUBLE_EQ(GetProcedureRUV("DR002", "A"), 0);
    // Neither the positive nor the negative answers above may bother the user with a message.
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(DemoChecksTest, ChartLookupsOnTheDemoPatients)
{
    // Two accounts are joined by a slash in the order first, second; a single account has no
    // slash.
    EXPECT_EQ(GetGuarantor("300104"), "PACIFIC CROSS HEALTH CARE/PERSONAL");
    EXPECT_EQ(GetGuarantor("300101"), "PERSONAL");
    EXPECT_EQ(GetGuarantor("300106"), "CEBU PORTS AUTHORITY");
    EXPECT_EQ(GetPatientPrecautions("300105"), "FALL PRECAUTION");
    EXPECT_EQ(GetPatientPrecautions("300202B"), "BLEEDING PRECAUTION");
    EXPECT_EQ(PatientTagsCaption("300105", "Clinical Procedures"),
              "Clinical Procedures" + QString(10, ' ') + "( Patient is Tag As VIP PATIENT ) ( Patient is Senior Citizen )");
    // The package text follows the caption with no space between them, unlike the patient tags,
    // which are set off by ten blanks.
    EXPECT_EQ(PatientTagsCaption("300107", "Clinical Procedures"),
              "Clinical ProceduresExecutive Package Type : NORMAL DELIVERY PACKAGE");
    // These texts were left behind by the call for 300107. They have to be read before the next
    // PatientTagsCaption, which overwrites them.
    EXPECT_EQ(checkValues().TransplantText, "Transplant");
    EXPECT_EQ(checkValues().DialysisText, "Pre-Dialysis");
    // An executive package replaces the caption instead of following it, so the words Clinical
    // Procedures are gone here.
    EXPECT_EQ(PatientTagsCaption("300108", "Clinical Procedures"), "Executive Package Type : GOLD EXECUTIVE CHECK-UP");
    EXPECT_EQ(PatientTagsCaption("300101", "Clinical Procedures"), "Clinical Procedures");
    EXPECT_TRUE(IsPatientsMed("300103"));
    EXPECT_FALSE(IsPatientsMed("300101"));
    EXPECT_TRUE(IsSeniorCitizen("300105"));
    EXPECT_FALSE(IsSeniorCitizen("300101"));
    EXPECT_EQ(GetPatientPackage("300107", "I"), "NORMAL DELIVERY PACKAGE");
    EXPECT_EQ(GetPatientPackage("300101", "I"), "");
    EXPECT_EQ(GetPatientPrecautions("300104"), "");
    EXPECT_TRUE(HasTaggedPackage("300107"));
    EXPECT_FALSE(HasTaggedPackage("300101"));
    EXPECT_TRUE(CanUpdateReceivable("300102"));
    EXPECT_FALSE(CanUpdateReceivable("300203B"));   // invoiced
    EXPECT_FALSE(CanUpdateReceivable("300101"));    // not billed
}

TEST_F(DemoChecksTest, CataloguesAndSlipsOfTheDemoHospital)
{
    QString specimen;
    EXPECT_EQ(GetLabExamSpecimen("CBC", specimen), "WHOLE BLOOD");
    EXPECT_EQ(GetLabExamSpecimen("FBS", specimen), "");
    // The flag is a side effect of the FBS call just above, whose empty answer goes with it.
    // Another specimen lookup in between could change what is read here.
    EXPECT_TRUE(checkValues().MultiSpecimenFlag);
    EXPECT_DOUBLE_EQ(GetLabExamMaxQty("OGTT"), 3);
    EXPECT_DOUBLE_EQ(GetLabExamMaxQty("HBSAG"), 1);
    EXPECT_DOUBLE_EQ(GetXrayExamMaxQty("PELV"), 2);
    EXPECT_DOUBLE_EQ(GetUltrasoundExamMaxQty("OBUS"), 1);
    // The rate is returned as text with a leading blank, so a caller that compares it must expect
    // the blank.
    EXPECT_EQ(GetPackageRate("NSD1", "B"), " 21000");
    EXPECT_EQ(GetARCode("LB", "DR", "1"), "1100-LB");
    EXPECT_TRUE(LoadRevenueLocation("PH"));
    EXPECT_EQ(checkValues().RevenueLocationID, "20") << "where the ward requests and returns keep medicines";
    EXPECT_TRUE(LoadRevenueLocation("CS"));
    EXPECT_EQ(checkValues().RevenueLocationID, "21");
    // Loads PH again because the CS call left location 21 in the shared value. Without this the
    // inventory type and the stock of 40 would be asked for the wrong location.
    EXPECT_TRUE(LoadRevenueLocation("PH"));
    EXPECT_EQ(GetInventoryType(checkValues().RevenueLocationID), "P");
    EXPECT_EQ(GetDrugOnHand(checkValues().RevenueLocationID, "PH0002"), 40);
    EXPECT_TRUE(IsPharmacyRevenue("PH"));
    EXPECT_FALSE(IsEditablePriceRevenue("DR")) << "the station's services are priced from the catalogue";
    EXPECT_TRUE(IsEditablePriceRevenue("MD"));
    EXPECT_TRUE(HasDoctorBill("D3001"));
    EXPECT_FALSE(HasDoctorBill("D3003"));
    EXPECT_DOUBLE_EQ(GetDoctorRate("D3001", "B"), 2000);
    QString revenue;
    EXPECT_TRUE(IsProcedureItem("DR001", revenue));
    EXPECT_FALSE(IsProcedureItem("DR002", revenue));
    EXPECT_EQ(GetORSection("DR001"), "OB");

    EXPECT_TRUE(IsRefNumUsed("C300001"));
    EXPECT_TRUE(IsRefNumUsed("C300003"));
    EXPECT_TRUE(IsRefNumUsed("C300011"));
    EXPECT_FALSE(IsRefNumUsed("C300099"));
    EXPECT_TRUE(CreditMemoExists("CM300001"));
    EXPECT_FALSE(CreditMemoExists("CM300002"));
    EXPECT_TRUE(HasNotAdministeredMeds("300109", "PH0001", 2));
    EXPECT_FALSE(HasNotAdministeredMeds("300101", "PH0001", 2));

    // An exam without a specimen still answers: the text is None and the output argument receives
    // 0.
    EXPECT_EQ(GetLabExamSpecimen("CTT", specimen), "None");
    EXPECT_EQ(specimen, "0");
    EXPECT_TRUE(ReadLabPriority("CTT").stat);
    EXPECT_FALSE(ReadLabPriority("BT").stat);
    EXPECT_EQ(GetLabSectionID("FBS"), "CHEM");
    EXPECT_EQ(GetRVSDescription("59160"), "POSTPARTUM DILATATION AND CURETTAGE");
    EXPECT_EQ(GetRVSDescription("59300"), "EPISIOTOMY OR VAGINAL REPAIR, BY OTHER THAN ATTENDING PHYSICIAN");
    // An unknown code gives empty text for the description and, below, for the unit, which is text
    // as well.
    EXPECT_EQ(GetRVSDescription("00000"), "");
    EXPECT_EQ(GetRVSUnit("59300"), "4.5");
    EXPECT_EQ(GetRVSUnit("00000"), "");

    // The grid starts with two rows, so the five counted after loading PRE show that the list was
    // really filled in.
    ui::FlexGrid profiles;
    profiles.setCols(5);
    profiles.setRows(2);
    EXPECT_TRUE(LoadProfileList("PRE", profiles));
    EXPECT_EQ(profiles.Rows(), 5);
    EXPECT_FALSE(LoadProfileList("CBC", profiles));
}

TEST_F(DemoChecksTest, RequestChecksOnTheDemoBills)
{
    standInRequests();
    // One answer is queued because one question is expected over both calls. With the answer No
    // the item posted today is reported as true; the one posted yesterday is false.
    prompts->answers = {prompts::Answer::No};
    EXPECT_TRUE(CheckItemPostedToday("300101", "DR004", "DR"));    // posted today
    EXPECT_FALSE(CheckItemPostedToday("300102", "DR002", "DR"));   // posted yesterday
    EXPECT_EQ(prompts->shown.size(), 1);
}

} // namespace
