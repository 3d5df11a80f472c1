// The patient's rate letter, the room class and the HMO rate by class.

#include "support/services/ChecksFixtures.h"

#include "services/HospitalSettings.h"
#include "services/checks/RateLetter.h"

#include <vector>

namespace {

class RateLetterTest : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        addRoom("DR-A", "A");
        addRoom("DR-B", "B");
        addRoom("DR-X", QVariant());   // a room without a class
        exec("INSERT INTO BUILD_FILE..tbCoPatientClass (PatientClassID, Description, isSpecial) VALUES "
             "('REG', 'REGULAR', 0), ('EMP', 'EMPLOYEE', 1), ('DEP', 'EMPLOYEE DEPENDENT', 9), ('VIS', 'VISITING', 5)");
    }
};

TEST_F(RateLetterTest, LetterByPatientClassRoomAndSite)
{
    addAdmission("300101", "300001", "DR-B");
    addAdmission("300102", "300002", "DR-B");
    addAdmission("300103", "300003", "DR-B");
    addAdmission("300104", "300004", "DR-B");
    addAdmission("300105", "300005", "DR-B");
    addVisit("300201B", "300011");
    addVisit("300202B", "300012");
    addVisit("300203B", "300013");
    exec("UPDATE PATIENT_DATA..tbPatient SET PatientClassID = 'REG' WHERE IDNum = '300101'");
    exec("UPDATE PATIENT_DATA..tbPatient SET PatientClassID = 'EMP' WHERE IDNum = '300102'");
    exec("UPDATE PATIENT_DATA..tbPatient SET PatientClassID = 'DEP' WHERE IDNum = '300103'");
    exec("UPDATE PATIENT_DATA..tbPatient SET PatientClassID = 'VIS' WHERE IDNum = '300104'");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'H' WHERE IDNum IN ('300201B', '300203B')");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A' WHERE IDNum = '300202B'");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET PatientClassID = 'VIS' WHERE IDNum = '300203B'");

    struct Case { const char *site; const char *idNum; const char *type; const char *room; const char *letter; };
    const std::vector<Case> cases = {
        {"DEMO", "300199", "I", "DR-B", "A"},    // unknown to the classification: "A" whatever the room
        {"DEMO", "300101", "I", "DR-B", "B"},    // regular admission: the room's class
        {"DEMO", "300105", "I", "DR-A", "A"},    // no class at all counts as regular
        {"DEMO", "300102", "I", "DR-B", "F"},    // special 1
        {"DEMO", "300103", "I", "DR-A", "F"},    // special 9
        {"DEMO", "300104", "I", "DR-A", "A"},    // another special value: the room passed
        {"DEMO", "300104", "I", "DR-X", ""},     //   ... which may have no class
        {"DEMO", "300201B", "O", "OPD", "A"},    // HMO visit elsewhere than HOJIX
        {"HOJIX", "300201B", "O", "OPD", "H"},
        {"HOJIX", "300202B", "O", "OPD", "A"},   // OPD cash visit
        {"HOJIX", "300203B", "O", "DR-B", "B"},  // another special value: the room passed
        {"HOJIX", "300203B", "O", "OPD", ""},
        {"hojix", "300201B", "O", "OPD", "A"},   // the site code is compared exactly
        {"DEMO", "300101", " I ", "DR-B", "B"},  // the type is trimmed for the lookup
    };
    for (const Case &c : cases) {
        settings().SiteCode = c.site;
        EXPECT_EQ(GetPatientRateLetter(c.idNum, c.type, c.room), c.letter)
            << c.site << " " << c.idNum << " " << c.type << " " << c.room;
    }
}

TEST_F(RateLetterTest, RoomClassOfARoom)
{
    EXPECT_EQ(GetRoomClassID("DR-B"), "B");
    EXPECT_EQ(GetRoomClassID("  DR-A "), "A");
    EXPECT_EQ(GetRoomClassID("DR-X"), "");   // Null class
    EXPECT_EQ(GetRoomClassID("OPD"), "");
    EXPECT_EQ(GetRoomClassID("O'HARA"), "");
}

TEST_F(RateLetterTest, HmoPatientByTheGuarantorsClass)
{
    addCompany("C3001", "PACIFIC HEALTH CARE", true);
    addCompany("C3002", "ACME CORPORATION");
    addAdmission("300101", "300001", "DR-B", "C3001");
    addAdmission("300102", "300002", "DR-B", "C3002");
    addAdmission("300103", "300003", "DR-B");
    addVisit("300201B", "300011", "C3001");
    EXPECT_TRUE(IsHMOPatient("300101"));
    EXPECT_TRUE(IsHMOPatient(" 300201B "));
    EXPECT_FALSE(IsHMOPatient("300102"));
    EXPECT_FALSE(IsHMOPatient("300103"));
    EXPECT_FALSE(IsHMOPatient("300199"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RateLetterTest, HmoRateByTheClassOfAdmissionOrVisit)
{
    addCompany("C3001", "PACIFIC HEALTH CARE", true);
    addAdmission("300101", "300001", "DR-B", "C3001");
    addAdmission("300102", "300002", "DR-X", "C3001");
    addAdmission("300103", "300003", "DR-B");            // not an HMO patient
    addVisit("300201B", "300011", "C3001");
    addVisit("300202B", "300012", "C3001");
    exec("UPDATE PATIENT_DATA..tbOutPatient SET ERNum = 'ER-9', OPDStatus = 'A' WHERE IDNum = '300202B'");
    exec("INSERT INTO BUILD_FILE..tbCoHMORate (RevenueID, ItemID, RoomClassID, HMORate) VALUES "
         "('DR', 'DR001', 'A', 800), ('DR', 'DR001', 'B', 950.5), ('DR', 'DR001', 'I', 1200)");

    struct Case { const char *idNum; const char *room; const char *item; bool rateIForER; double rate; };
    const std::vector<Case> cases = {
        {"300101", "DR-B", "DR001", false, 950.5},
        {"300101", "DR-B", "DR002", false, 0},     // no rate for the item
        {"300102", "DR-X", "DR001", false, 0},     // a room without class
        {"300103", "DR-B", "DR001", false, 0},     // not an HMO patient
        {"300201B", "OPD", "DR001", false, 800},
        {"300202B", "OPD", "DR001", false, 800},   // ER visit, flag off: class A
        {"300202B", "OPD", "DR001", true, 1200},   // ER visit, flag on: class I
        {"300201B", "OPD", "DR001", true, 800},    // not an ER visit
    };
    for (const Case &c : cases) {
        exec("DELETE FROM STATION..tbNurseSetup");
        setSetup("DRRateIforER", c.rateIForER ? "1" : "0");
        EXPECT_DOUBLE_EQ(GetHMORateByClass(c.idNum, c.room, "DR", c.item), c.rate)
            << c.idNum << " " << c.item << " " << c.rateIForER;
    }

    // Any failure ends in 0; the HMO check reports its own.
    exec("DROP TABLE BUILD_FILE..tbCoHMORate");
    EXPECT_DOUBLE_EQ(GetHMORateByClass("300101", "DR-B", "DR", "DR001"), 0);
    EXPECT_TRUE(prompts->shown.isEmpty());
}

} // namespace
