// One age rule everywhere: the server's year less the year of birth, in the
// patient index, in the admission and visit the chart shows and in the
// patient record, whatever age the stay itself recorded.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "services/ProgramState.h"

#include "dr_records/frmPatientIndex.h"
#include "wider/PatientRecords.h"

#include <QLineEdit>

namespace {

class PatientAge : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        conn().setFixedServerTime(kSeen);
        session().ServerDate = kSeen;
        components.install(conn());
    }

    // Seen on 12/12/2026; the demo mother 400001 was born on 04/12/1996
    // and her admission 400101 recorded the age 29.
    static inline const QDateTime kSeen{QDate(2026, 12, 12), QTime(9, 0)};
    testsupport::RegistryComponents components;
};

TEST_F(PatientAge, TheChartAndThePatientIndexShowTheSameAge)
{
    ASSERT_TRUE(components.patientSearch.ValidateAdmission(QStringLiteral("400101")));
    EXPECT_EQ(components.patientSearch.Admission.Age, QStringLiteral("30"));
    EXPECT_EQ(components.patientSearch.Admission.Patient.Age, QStringLiteral("30"));

    frmPatientIndex index;
    index.setMode(0);
    index.txtHospNum->setText(QStringLiteral("400001"));
    bool cancel = false;
    index.txtHospNum_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(index.txtAge->text(), QStringLiteral("30"));
}

TEST_F(PatientAge, CalendarYearsOnlyAndTheRecordedAgeWithoutABirthDate)
{
    EXPECT_EQ(registry::ageInYears(QDate(2025, 12, 31), QDate(2026, 1, 1)), QStringLiteral("1"));
    EXPECT_EQ(registry::ageInYears(QDate(1996, 4, 12), QDate(2026, 4, 11)), QStringLiteral("30"));
    EXPECT_EQ(registry::ageInYears(QDate(), QDate(2026, 4, 11)), QString());

    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL WHERE HospNum = '400001'"));
    ASSERT_TRUE(components.patientSearch.ValidateAdmission(QStringLiteral("400101")));
    EXPECT_EQ(components.patientSearch.Admission.Age, QStringLiteral("29"));
    EXPECT_EQ(components.patientSearch.Admission.Patient.Age, QString());
}

} // namespace
