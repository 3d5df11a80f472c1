// The patient-search component re-reads what it holds.

#include "support/chart/ChartFixtures.h"

#include "wider/clsPatientSearch.h"

// Needs nothing beyond the base fixture; the test adds its own patient, admission and visit.
class PatientSearchTest : public testsupport::PatientChartTest {};

TEST_F(PatientSearchTest, RefreshReReadsTheHeldRecordsInsteadOfEmptyingThem)
{
    addPatient("H1", "DELA ROSA", "MARIA", "SANTOS");
    addAdmission("A1", "H1", "DR-01", 5);
    addVisit("V1B", "H1", 2);
    clsPatientSearch search;
    ASSERT_TRUE(search.InitConnection(conn(), QString()));
    // All three records must be loaded first, since Refresh() takes no key and works from what
    // each one holds.
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral("H1")));
    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("A1")));
    ASSERT_TRUE(search.PatientClass.clsOutPatient.OpenOutPatient(QStringLiteral("V1B"), QStringLiteral("H1")));

    // The tables are changed directly, behind the search object, so the new values can only come
    // from reading again.
    exec("UPDATE PATIENT_DATA..tbMaster SET LastName = 'REYES' WHERE HospNum = 'H1'");
    exec("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'DR-02' WHERE IDNum = 'A1'");
    search.PatientMaster.Refresh();
    search.Admission.Refresh();
    search.PatientClass.clsOutPatient.Refresh();

    EXPECT_EQ(search.PatientMaster.LastName, "REYES");
    EXPECT_EQ(search.Admission.IDNumber, "A1");
    EXPECT_EQ(search.Admission.Room.RoomID, "DR-02");
    // The visit row was not changed; its number shows that Refresh() did not empty the record.
    EXPECT_EQ(search.PatientClass.clsOutPatient.IDNumber, "V1B");
}
