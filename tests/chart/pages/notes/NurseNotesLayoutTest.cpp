// The layouts of the notes reports print the patient's notes.
#include "support/chart/ChartFixtures.h"

#include "services/Reports.h"

#include <QRegularExpression>

// Two notes belong to the admitted mother and one to another patient. The foreign note shares
// date, shift, author and station with the second, so only the admission number can keep it off
// the report.
class NurseNotesLayoutTest : public testsupport::AdmittedMotherTest {
protected:
    void SetUp() override
    {
        AdmittedMotherTest::SetUp();
        conn().runScript(QStringLiteral(
            "INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID) VALUES"
            " ('500101', '2026-03-09 08:15:00', '6AM-2PM', 'Received from the ER, contractions every 5 minutes.', 'N001', 'DR'),"
            " ('500101', '2026-03-09 16:40:00', '2PM-10PM', 'Delivered a baby girl by NSD.', 'N002', 'DR'),"
            " ('500999', '2026-03-09 16:40:00', '2PM-10PM', 'Another mother.', 'N002', 'DR');"));
    }
};

// The 2 is the number of the second note inserted, counted from 1 in a fresh table. The first note
// belongs to the same patient and must still be missing, so the report has to select by both
// values.
TEST_F(NurseNotesLayoutTest, OneNotePrintsThatNoteOfThePatient)
{
    const QString text = ReportText(QStringLiteral("NursesNotes.rpt"), {Admission, 2, QStringLiteral("Cebu City")});
    EXPECT_TRUE(text.contains(QStringLiteral("LIMBAGA, TERESA ABELLA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Delivered a baby girl by NSD."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Received from the ER"))) << text.toStdString();
    // The author is stored as N002 and printed by name.
    EXPECT_TRUE(text.contains(QStringLiteral("REYES, ANA LOPEZ"))) << text.toStdString();
}

// This report takes no note number. Its second value is simply printed, which the check for
// "SANTOS, MARIA" shows, and the count of 2 again leaves the other mother's note out.
TEST_F(NurseNotesLayoutTest, AllNotesPrintEveryNoteOfThePatientOnly)
{
    const QString text = ReportText(QStringLiteral("NursesNotes_PrintAll.rpt"), {Admission, QStringLiteral("SANTOS, MARIA")});
    EXPECT_TRUE(text.contains(QStringLiteral("Received from the ER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Delivered a baby girl by NSD."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Another mother."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SANTOS, MARIA"))) << text.toStdString();
    // The count of notes stands under "Notes", not under "Entered By".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\nNumber of notes \\|\\s*\\| 2 \\|\\s*\\n")).match(text).hasMatch())
        << text.toStdString();
}
