// The layouts of the notes and vital-signs reports print the patient's rows.
#include "PagesFixture.h"

#include "services/Reports.h"

using namespace pagestest;

// Renders the report layouts to text and checks which rows and names come out. PagesTest supplies
// the mother, her admission and the two nurses; SetUp adds two notes of hers and one of admission
// 500999, which must stay out of her reports. Each test hands ReportText a layout file and its
// values by position, then searches the text, which is shown in full when a check fails.
class ReportLayoutsTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        conn().runScript(QStringLiteral(
            "INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID) VALUES"
            " ('500101', '2026-03-09 08:15:00', '6AM-2PM', 'Received from the ER, contractions every 5 minutes.', 'N001', 'DR'),"
            " ('500101', '2026-03-09 16:40:00', '2PM-10PM', 'Delivered a baby girl by NSD.', 'N002', 'DR'),"
            " ('500999', '2026-03-09 16:40:00', '2PM-10PM', 'Another mother.', 'N002', 'DR');"));
    }
};

TEST_F(ReportLayoutsTest, OneNotePrintsThatNoteOfThePatient)
{
    // The 2 selects the note seeded second, so the order of the rows in SetUp matters to this
    // test.
    const QString text = ReportText(QStringLiteral("NursesNotes.rpt"), {Admission, 2, QStringLiteral("Cebu City")});
    EXPECT_TRUE(text.contains(QStringLiteral("LIMBAGA, TERESA ABELLA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Delivered a baby girl by NSD."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Received from the ER"))) << text.toStdString();
    // The note row holds only N002; the printed name has to be looked up from the nurse's own
    // record and put together as last name, first name, middle name.
    EXPECT_TRUE(text.contains(QStringLiteral("REYES, ANA LOPEZ"))) << text.toStdString();
}

TEST_F(ReportLayoutsTest, AllNotesPrintEveryNoteOfThePatientOnly)
{
    const QString text = ReportText(QStringLiteral("NursesNotes_PrintAll.rpt"), {Admission, QStringLiteral("SANTOS, MARIA")});
    EXPECT_TRUE(text.contains(QStringLiteral("Received from the ER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Delivered a baby girl by NSD."))) << text.toStdString();
    // This note has the same time, shift, nurse and station as her second one, so of these columns
    // only the admission number can keep it out.
    EXPECT_FALSE(text.contains(QStringLiteral("Another mother."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, MARIA"))) << text.toStdString();
}

TEST_F(ReportLayoutsTest, VitalSignsPrintTheRecordedSets)
{
    // Both sets carry the same time and nurse, and only the first belongs to her admission, so
    // 150/95 in the text would mean the rows were not limited to it.
    conn().runScript(QStringLiteral(
        "INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate,"
        " OxygenSaturation, UserID, Protocol, Status) VALUES"
        " ('500101', '2026-03-09 08:30:00', '120/80', '36.8', '88', '20', '98', 'N001', 'Every 4 hours', 'DONE'),"
        " ('500999', '2026-03-09 08:30:00', '150/95', '38.2', '101', '24', '95', 'N001', '', 'DONE');"));
    // The values go by position, and the admission number is passed twice, as the first and the
    // fourth; keep both when changing the list.
    const QString text = ReportText(QStringLiteral("Vital Signs.rpt"),
                                    {Admission, QStringLiteral("LIMBAGA, TERESA ABELLA"), QStringLiteral("03/08/2026 10:10:00 PM"),
                                     Admission, HospNum, QStringLiteral("DR-01"), QStringLiteral("F"), QStringLiteral("29")});
    EXPECT_TRUE(text.contains(QStringLiteral("120/80"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Every 4 hours"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("150/95"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LIMBAGA, TERESA ABELLA"))) << text.toStdString();
}
