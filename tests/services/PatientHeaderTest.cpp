// The one loader of a patient's header: an admission with its room, history,
// doctors and master record; a visit with its doctors; what is not found.

#include "support/Components.h"
#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include "services/PatientHeader.h"
#include "services/ProgramState.h"

namespace {

using testsupport::addAdmission;
using testsupport::addVisit;

// All tests share one patient, 500001, with an admission, 500101, and a visit, 500201B. Values
// that exist in two places are stored differently on purpose, so a check shows which source the
// loader took.
class PatientHeaderTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the lines after it use conn().
        StationTest::SetUp();
        components.install(conn());
        // The room below carries only the station code 'DR'; this row supplies the name expected
        // in stationName.
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('DR', 'DELIVERY ROOM')"));
        testsupport::addRoom(conn(), {.roomId = "DR-01", .roomClass = "B", .rate = 2500, .station = "DR"});
        testsupport::addDoctor(conn(), "D1", "MENDOZA", "LOURDES", "AQUINO");
        testsupport::addDoctor(conn(), "D2", "TAN", "RICARDO", "LIM");
        // The blanks after the last name are there for name() to drop. The account "A-77" differs
        // from the admission's "500001", which keeps accountNumber and stayAccount apart.
        testsupport::addMother(conn(), {.hospNum = "500001", .lastName = "LIMBAGA  ", .firstName = "TERESA",
                                        .middleName = "ABELLA", .birthDate = QStringLiteral("1995-03-14 00:00:00"),
                                        .civilStatus = QStringLiteral("M"), .bloodType = QStringLiteral("O+"),
                                        .address = QStringLiteral("12 Gorordo Avenue"), .account = QStringLiteral("A-77")});
        // The recorded age of 30 is not the age expected from the birth date, and the attending
        // and admitting doctors differ so that a mix-up of their places shows.
        addAdmission(conn(), {.idNum = "500101", .hospNum = "500001", .admitted = QDateTime(QDate(2026, 3, 8), QTime(22, 10)),
                              .room = QStringLiteral("DR-01"), .age = QStringLiteral("30"), .account = QStringLiteral("500001"),
                              .attendingDoctor1 = QStringLiteral("D1"), .admittingDoctor = QStringLiteral("D2")});
        testsupport::addHistory(conn(), QStringLiteral("500101"), QStringLiteral("G1P0 PU 39 WKS"),
                                QStringLiteral("LABOR PAINS"));
        // Has neither a room nor a second doctor, so the tests see what the loader fills in for
        // them.
        addVisit(conn(), {.idNum = "500201B", .hospNum = "500001", .admitted = QDateTime(QDate(2026, 3, 10), QTime(8, 0)),
                          .age = QStringLiteral("29"), .doctor1 = QStringLiteral("D1")});
    }

    testsupport::RegistryComponents components;
};

TEST_F(PatientHeaderTest, AnAdmissionBringsItsPatientStayDoctorsAndMasterRecord)
{
    const PatientHeader h = loadPatientHeader(QStringLiteral("500101"), QStringLiteral("500001"));
    ASSERT_TRUE(h.found);
    EXPECT_FALSE(h.visit);
    EXPECT_TRUE(h.patientFound);
    EXPECT_EQ(h.idNum, QStringLiteral("500101"));
    EXPECT_EQ(h.hospNum, QStringLiteral("500001"));
    EXPECT_EQ(h.name(), QStringLiteral("LIMBAGA, TERESA ABELLA"));   // trailing blanks dropped
    EXPECT_EQ(h.birthDateText(), QStringLiteral("03/14/1995"));
    // The expected 31 is 2026 - 1995, so the test server's clock must stand in 2026; the
    // admission's recorded 30 is not used.
    EXPECT_EQ(h.age, QStringLiteral("31"));   // the server's year less the year of birth
    EXPECT_EQ(h.bloodType, QStringLiteral("O+"));
    EXPECT_EQ(h.accountNumber, QStringLiteral("A-77"));   // the master record's
    EXPECT_EQ(h.stayAccount.AccountNumber, QStringLiteral("500001"));
    EXPECT_EQ(h.roomId, QStringLiteral("DR-01"));
    EXPECT_EQ(h.roomClass, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(h.roomRate, 2500);
    EXPECT_EQ(h.stationName, QStringLiteral("DELIVERY ROOM"));
    EXPECT_EQ(h.admittingDiagnosis, QStringLiteral("G1P0 PU 39 WKS"));
    EXPECT_EQ(h.chiefComplaint, QStringLiteral("LABOR PAINS"));
    // The stored 22:10 appears on the twelve-hour clock. A visit shows the date alone.
    EXPECT_EQ(h.admittedText(), QStringLiteral("03/08/2026 10:10:00 PM"));
    EXPECT_TRUE(h.dischargedText().isEmpty());

    // The boxes' order (admitting, attending 1, attending 2) and the
    // requesting-doctor prompt's (attending 1, attending 2, admitting).
    EXPECT_EQ(h.doctors[0].name, QStringLiteral("TAN, RICARDO LIM"));
    EXPECT_EQ(h.doctors[1].name, QStringLiteral("MENDOZA, LOURDES AQUINO"));
    EXPECT_TRUE(h.doctors[2].name.isEmpty());
    // The same three doctors in another order: the boxes hold D2, D1 and an empty one, and the
    // codes come out as D1, empty, D2. The empty place is kept, so a position always means the
    // same role.
    EXPECT_EQ(h.doctorCodes(), (QStringList{QStringLiteral("D1"), QString(), QStringLiteral("D2")}));

    // Without the master record the admission still stands, without its extras.
    const PatientHeader other = loadPatientHeader(QStringLiteral("500101"), QStringLiteral("999999"));
    // For an admission the hospital number passed in need not match: the stay is found by its own
    // number and only the master record is missed. A visit is stricter, as
    // WhatIsNotThereIsNotFound shows.
    ASSERT_TRUE(other.found);
    EXPECT_FALSE(other.patientFound);
    EXPECT_EQ(other.name(), QStringLiteral("LIMBAGA, TERESA ABELLA"));
    EXPECT_TRUE(other.bloodType.isEmpty());
}

TEST_F(PatientHeaderTest, AVisitShowsItsDateAndItsOwnDoctorsInOrder)
{
    const PatientHeader h = loadPatientHeader(QStringLiteral("500201B"), QStringLiteral("500001"));
    ASSERT_TRUE(h.found);
    EXPECT_TRUE(h.visit);
    EXPECT_TRUE(h.patientFound);
    EXPECT_EQ(h.name(), QStringLiteral("LIMBAGA, TERESA ABELLA"));
    EXPECT_EQ(h.age, QStringLiteral("31"));   // from the birth date, not the visit's recorded age
    // The visit was stored without a room; the loader puts this text in its place.
    EXPECT_EQ(h.roomId, QStringLiteral("OPD"));
    // The visit was stored with 08:00, which is left out.
    EXPECT_EQ(h.admittedText(), QStringLiteral("03/10/2026"));
    EXPECT_EQ(h.doctors[0].code, QStringLiteral("D1"));
    // Here the first place is the visit's first doctor, and missing doctors again leave empty
    // places.
    EXPECT_EQ(h.doctorCodes(), (QStringList{QStringLiteral("D1"), QString(), QString()}));

    // An empty hospital number takes the visit's own.
    EXPECT_EQ(loadPatientHeader(QStringLiteral("500201B"), QString()).hospNum, QStringLiteral("500001"));
}

TEST_F(PatientHeaderTest, WhatIsNotThereIsNotFound)
{
    struct Case {
        const char *name;
        QString idNum;
        QString hospNum;
    };
    const Case cases[] = {
        {"unknown admission", QStringLiteral("599999"), QStringLiteral("500001")},
        {"unknown visit", QStringLiteral("599999B"), QStringLiteral("500001")},
        {"visit of another patient", QStringLiteral("500201B"), QStringLiteral("500002")},
    };
    for (const Case &c : cases) {
        const PatientHeader h = loadPatientHeader(c.idNum, c.hospNum);
        EXPECT_FALSE(h.found) << c.name;
        // A header that is not found carries no name either, which matters most for the visit of
        // another patient: that visit exists under 500001 but must not show whose it is.
        EXPECT_TRUE(h.lastName.isEmpty()) << c.name;
    }

    // Without the program's patient-search component nothing is found.
    session().PatientSearch = nullptr;
    // Uses the pair that the first test finds, so the missing component is the only reason for the
    // failure.
    EXPECT_FALSE(loadPatientHeader(QStringLiteral("500101"), QStringLiteral("500001")).found);
}

} // namespace
