// The layout of the vital-signs report prints the patient's recorded sets.
#include "support/chart/ChartFixtures.h"

#include "services/Reports.h"

// Adds nothing to the shared fixture; it gives the layout test a suite name of its own.
class VitalSignsLayoutTest : public testsupport::AdmittedMotherTest {};

TEST_F(VitalSignsLayoutTest, VitalSignsPrintTheRecordedSets)
{
    // Both sets carry the same time and differ in admission number, so the number has to separate
    // them.
    conn().runScript(QStringLiteral(
        "INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate,"
        " OxygenSaturation, UserID, Protocol, Status) VALUES"
        " ('500101', '2026-03-09 08:30:00', '120/80', '36.8', '88', '20', '98', 'N001', 'Every 4 hours', 'DONE'),"
        " ('500999', '2026-03-09 08:30:00', '150/95', '38.2', '101', '24', '95', 'N001', '', 'DONE');"));
    // The eight values stand in the order in which the page's Print button passes them; the
    // admission number appears twice.
    const QString text = ReportText(QStringLiteral("Vital Signs.rpt"),
                                    {Admission, QStringLiteral("LIMBAGA, TERESA ABELLA"), QStringLiteral("03/08/2026 10:10:00 PM"),
                                     Admission, HospNum, QStringLiteral("DR-01"), QStringLiteral("F"), QStringLiteral("29")});
    EXPECT_TRUE(text.contains(QStringLiteral("120/80"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Every 4 hours"))) << text.toStdString();
    // This reading belongs to 500999, so finding it would mean that another patient's set was
    // printed.
    EXPECT_FALSE(text.contains(QStringLiteral("150/95"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LIMBAGA, TERESA ABELLA"))) << text.toStdString();
}
