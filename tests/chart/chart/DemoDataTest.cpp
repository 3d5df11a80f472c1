// The demo hospital holds what a running station would hold: requests billed
// as its settings say, every examination under one code, and what is charged
// or issued where the program looks it up.

#include "support/FaultInjection.h"
#include "support/TestSupport.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class DemoDataTest : public testsupport::DemoStationTest {};

// A department's examination catalogue.
struct Catalogue {
    const char *revenueId;
    const char *table;
    const char *code;
};
const Catalogue catalogues[] = {
    {"LB", "BUILD_FILE..tbCoLabExam", "LabExamID"},   {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExamID"},
    {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID"}, {"CT", "BUILD_FILE..tbCoCTExam", "CTExamID"},
    {"PT", "BUILD_FILE..tbCoPTExam", "PTExamID"},     {"PA", "BUILD_FILE..tbCoRTSExam", "RTSExamID"},
    {"AU", "BUILD_FILE..tbCoAudioExam", "AudioExamID"}, {"HS", "BUILD_FILE..tbCoHSExam", "HSExamID"},
    {"NU", "BUILD_FILE..tbCoNucExam", "NucExamID"},
};

// Where the station's requests, charges and assessments name an examination.
const char *const orderedOrCharged[] = {"STATION..tbNurseCommunicationFile", "BILLING..tbBillDailyBill",
                                        "BILLING..tbBillOPDailyOut", "STATION..tbDRAssessment"};

TEST_F(DemoDataTest, EveryRequestOfADirectlyChargedDepartmentIsOnItsPatientsBill)
{
    const db::Recordset settings = conn().query(QStringLiteral(
        "SELECT IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging "
        "FROM PATIENT_DATA..tbHospitalInfo"));
    ASSERT_FALSE(settings.eof());
    int direct = 0;
    for (const char *dept : {"LB", "XR", "US", "CT", "HS"}) {
        if (!settings.flag(QStringLiteral("Is%1DirectCharging").arg(QLatin1String(dept))))
            continue;
        ++direct;
        // A request is billed as it is sent (one revoked since was taken off again).
        const db::Recordset requests = conn().query(
            QStringLiteral("SELECT RequestNum, IDNum, PatientType, ItemID, ISNULL(ReferenceNum, '') AS ReferenceNum "
                           "FROM STATION..tbNurseCommunicationFile WHERE RevenueID = ? AND ISNULL(RecordStatus, '') <> 'R'"),
            {QString::fromLatin1(dept)});
        for (int r = 0; r < requests.rowCount(); ++r) {
            const QString number = requests.textAt(r, QStringLiteral("RequestNum"));
            SCOPED_TRACE(number.toStdString());
            const QString reference = requests.textAt(r, QStringLiteral("ReferenceNum"));
            EXPECT_FALSE(reference.isEmpty()) << "never billed";
            const QString ledger = requests.textAt(r, QStringLiteral("PatientType")) == QLatin1String("I")
                                       ? QStringLiteral("BILLING..tbBillDailyBill")
                                       : QStringLiteral("BILLING..tbBillOPDailyOut");
            EXPECT_EQ(count(ledger + QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND RefNum = ?"),
                            {requests.textAt(r, QStringLiteral("IDNum")), requests.textAt(r, QStringLiteral("ItemID")),
                             reference}),
                      1)
                << ledger.toStdString();
        }
    }
    EXPECT_GT(direct, 0) << "the demo hospital charges some departments directly";
}

TEST_F(DemoDataTest, WhatTheStationOrdersAndChargesCarriesTheCataloguesCodeAndName)
{
    for (const Catalogue &c : catalogues) {
        QHash<QString, QString> names;   // code -> description
        const db::Recordset rows = conn().query(
            QStringLiteral("SELECT %1 AS Code, Description FROM %2").arg(QLatin1String(c.code), QLatin1String(c.table)));
        for (int r = 0; r < rows.rowCount(); ++r)
            names.insert(rows.textAt(r, QStringLiteral("Code")).trimmed().toUpper(),
                         rows.textAt(r, QStringLiteral("Description")).trimmed().toUpper());
        for (const char *table : orderedOrCharged) {
            const db::Recordset used = conn().query(
                QStringLiteral("SELECT DISTINCT ItemID, Description FROM %1 WHERE RevenueID = ?").arg(QLatin1String(table)),
                {QString::fromLatin1(c.revenueId)});
            for (int r = 0; r < used.rowCount(); ++r) {
                const QString code = used.textAt(r, QStringLiteral("ItemID")).trimmed().toUpper();
                const QString name = used.textAt(r, QStringLiteral("Description")).trimmed().toUpper();
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(table), code, name).toStdString());
                ASSERT_TRUE(names.contains(code)) << "a code the catalogue does not have";
                EXPECT_EQ(names.value(code), name);
            }
        }
    }
}

TEST_F(DemoDataTest, AnExaminationHasOneCodeAndACodeOneExamination)
{
    struct Results {
        const char *revenueId;
        const char *select;   // Code, Description
    };
    const Results results[] = {
        {"XR", "SELECT ExamID AS Code, Description FROM RADIOLOGY..tbXRResult"},
        {"US", "SELECT ExamID AS Code, Description FROM RADIOLOGY..tbUlResult"},
        {"CT", "SELECT ExamID AS Code, Description FROM RADIOLOGY..tbCTResult"},
        {"LB", "SELECT LabExamID AS Code, Exam AS Description FROM LABORATORY..tbLabResult"},
    };
    for (const Catalogue &c : catalogues) {
        QHash<QString, QString> nameOf;
        QHash<QString, QString> codeOf;
        auto take = [&](const QString &sql, const QVariantList &params) {
            const db::Recordset rows = conn().query(sql, params);
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QString code = rows.textAt(r, QStringLiteral("Code")).trimmed().toUpper();
                const QString name = rows.textAt(r, QStringLiteral("Description")).trimmed().toUpper();
                SCOPED_TRACE((QLatin1String(c.revenueId) + QLatin1Char(' ') + code + QLatin1Char(' ') + name).toStdString());
                EXPECT_EQ(nameOf.value(code, name), name) << "one code, two examinations";
                EXPECT_EQ(codeOf.value(name, code), code) << "one examination, two codes";
                nameOf.insert(code, name);
                codeOf.insert(name, code);
            }
        };
        take(QStringLiteral("SELECT %1 AS Code, Description FROM %2").arg(QLatin1String(c.code), QLatin1String(c.table)), {});
        for (const char *table : orderedOrCharged)
            take(QStringLiteral("SELECT ItemID AS Code, Description FROM %1 WHERE RevenueID = ?").arg(QLatin1String(table)),
                 {QString::fromLatin1(c.revenueId)});
        for (const Results &r : results)
            if (qstrcmp(r.revenueId, c.revenueId) == 0)
                take(QString::fromLatin1(r.select), {});
    }
}

TEST_F(DemoDataTest, WhatIsChargedAndIssuedStandsWhereTheProgramLooksItUp)
{
    // A service of a department priced from the other-revenue catalogue is
    // an item of that department's section there.
    for (const char *dept : {"DR", "OR", "OX", "EQ"}) {
        for (const char *ledger : {"BILLING..tbBillDailyBill", "BILLING..tbBillOPDailyOut"}) {
            const db::Recordset lines = conn().query(
                QStringLiteral("SELECT DISTINCT ItemID FROM %1 WHERE RevenueID = ?").arg(QLatin1String(ledger)),
                {QString::fromLatin1(dept)});
            for (int r = 0; r < lines.rowCount(); ++r) {
                const QString item = lines.textAt(r, QStringLiteral("ItemID"));
                SCOPED_TRACE((QLatin1String(dept) + QLatin1Char(' ') + item).toStdString());
                EXPECT_EQ(count(QStringLiteral("BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                                {QString::fromLatin1(dept), item}),
                          1);
            }
        }
    }
    EXPECT_GT(count(QStringLiteral("BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EQ'")), 0);

    // What the stores issued to a mother still in the house stands at the
    // location its department keeps stock at, the one the issued-items list
    // and the returns read, and the item is stocked there.
    const db::Recordset issues = conn().query(QStringLiteral(
        "SELECT s.IDNum, s.ItemID, s.RevenueID, ISNULL(s.LocationID, '') AS LocationID, r.LocationID AS Kept "
        "FROM INVENTORY..tbInvStockCard s "
        "JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID AND ISNULL(r.LocationID, '') <> '' "
        "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = s.IDNum AND p.DcrDate IS NULL"));
    ASSERT_GT(issues.rowCount(), 0);
    for (int r = 0; r < issues.rowCount(); ++r) {
        const QString kept = issues.textAt(r, QStringLiteral("Kept"));
        const QString item = issues.textAt(r, QStringLiteral("ItemID"));
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(issues.textAt(r, QStringLiteral("IDNum")), issues.textAt(r, QStringLiteral("RevenueID")), item)
                         .toStdString());
        EXPECT_EQ(issues.textAt(r, QStringLiteral("LocationID")), kept);
        EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvOnHand WHERE LocationID = ? AND ItemID = ?"), {kept, item}), 1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PH'")).toString(),
              QStringLiteral("20"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'CS'")).toString(),
              QStringLiteral("21"));

    // The operating rooms' bookings name their procedure as the catalogue does.
    const db::Recordset bookings = conn().query(QStringLiteral(
        "SELECT b.ProcedureID, b.ProcedureName, o.OtherRevenue FROM SCHEDULE..tbORSchedule b "
        "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = b.ProcedureID AND o.OtherSectionID = 'OR'"));
    for (int r = 0; r < bookings.rowCount(); ++r) {
        SCOPED_TRACE(bookings.textAt(r, QStringLiteral("ProcedureID")).toStdString());
        EXPECT_EQ(bookings.textAt(r, QStringLiteral("OtherRevenue")), bookings.textAt(r, QStringLiteral("ProcedureName")));
    }
}

// One admission's stay as the demo holds it: when she came and left, the
// room she is in, and her moves in the order they happened.
struct Stay {
    QDateTime admitted, discharged;
    QString roomNow;
    struct Move {
        QDateTime when;
        QString from, to;
    };
    QList<Move> moves;

    QString roomAt(const QDateTime &moment) const
    {
        for (const Move &m : moves)
            if (m.when > moment)
                return m.from;
        return roomNow;
    }
    // The rooms she was in on `day`: the one she was in as the day began (or
    // as she came in) and each one she was moved to that day; none on a day
    // she was not in the house.
    QSet<QString> roomsOn(QDate day) const
    {
        const QDateTime begins(day, QTime(0, 0)), ends = begins.addDays(1);
        if (admitted >= ends || (discharged.isValid() && discharged < begins))
            return {};
        QSet<QString> rooms{roomAt(std::max(begins, admitted))};
        for (const Move &m : moves)
            if (m.when >= begins && m.when < ends)
                rooms << m.to;
        return rooms;
    }
};

QHash<QString, Stay> admissions(db::Connection &c)
{
    QHash<QString, Stay> stays;
    const db::Recordset patients = c.query(QStringLiteral("SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbPatient"));
    for (int r = 0; r < patients.rowCount(); ++r)
        stays.insert(patients.textAt(r, QStringLiteral("IDNum")),
                     {patients.dateTimeAt(r, QStringLiteral("AdmDate")), patients.dateTimeAt(r, QStringLiteral("DcrDate")),
                      patients.textAt(r, QStringLiteral("RoomID")), {}});
    const db::Recordset moves = c.query(QStringLiteral(
        "SELECT IDNum, TransferDate, FromRoomID, ToRoomID FROM PATIENT_DATA..tbPatientRoomTransfer ORDER BY IDNum, TransferDate"));
    for (int r = 0; r < moves.rowCount(); ++r) {
        const auto stay = stays.find(moves.textAt(r, QStringLiteral("IDNum")));
        if (stay != stays.end())
            stay->moves << Stay::Move{moves.dateTimeAt(r, QStringLiteral("TransferDate")), moves.textAt(r, QStringLiteral("FromRoomID")),
                                      moves.textAt(r, QStringLiteral("ToRoomID"))};
    }
    return stays;
}

// A table's column of dates.
struct DateColumn {
    const char *table;
    const char *column;
};

// The dated lines of a stay that name a room: the room she was in on the
// line's day.
const DateColumn roomOfTheDay[] = {
    {"INVENTORY..tbInvStockCard", "TransDate"},          {"BILLING..tbBillDailyBill", "TransDate"},
    {"BILLING..tbBillOPDailyOut", "TransDate"},          {"STATION..tbDRMasterFile", "DateofDelivery"},
    {"STATION..tbNurseTranscriptionNote", "TransDate"},  {"STATION..tbNurseDischargeList", "ListDate"},
};
// The other tables that name a room, which is not the room of a line's day.
const char *const otherRooms[] = {
    "PATIENT_DATA..tbPatient",              // the room she is in now
    "PATIENT_DATA..tbPatientRoomTransfer",  // the moves themselves
    "STATION..tbNurseMaintainedRoom",       // a room kept for her elsewhere
    "STATION..tbNurseRoomTransferRequest",  // the room asked for
    "BUILD_FILE..tbCoRoom",                 // the catalogue
    "SCHEDULE..tbORRoom",                   // the operating rooms
    // A print's working copy, written as it prints.
    "RADIOLOGY..tbRadioResult", "STATION..tbNurseECGReport", "STATION..tbNursePulmoReport",
};

// Every dated line of an admission the demo holds names a room she was in
// on the line's day; every table that names a room is one of those above.
void expectEveryLineNamesTheRoomOfItsDay(db::Connection &c)
{
    QSet<QString> known;
    for (const auto &lines : roomOfTheDay)
        known << QString::fromLatin1(lines.table).toUpper();
    for (const char *table : otherRooms)
        known << QString::fromLatin1(table).toUpper();
    for (const QString &database : db::hospitalDatabases()) {
        const db::Recordset tables = c.query(
            QStringLiteral("SELECT DISTINCT m.name FROM %1.sqlite_master AS m, pragma_table_info(m.name, '%1') AS c "
                           "WHERE m.type = 'table' AND c.name LIKE '%RoomID'").arg(database));
        for (const QString &table : testsupport::rowTexts(tables))
            EXPECT_TRUE(known.contains((database + QStringLiteral("..") + table).toUpper()))
                << database.toStdString() << ".." << table.toStdString() << " names a room: is it the room of its day?";
    }

    const QHash<QString, Stay> stays = admissions(c);
    int checked = 0;
    for (const auto &lines : roomOfTheDay) {
        const db::Recordset rows = c.query(QStringLiteral("SELECT IDNum, %1 AS Day, RoomID FROM %2 WHERE ISNULL(RoomID, '') <> ''")
                                               .arg(QLatin1String(lines.column), QLatin1String(lines.table)));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString idNum = rows.textAt(r, QStringLiteral("IDNum"));
            if (!stays.contains(idNum))
                continue;   // an admission the demo does not hold
            const QDate day = rows.dateTimeAt(r, QStringLiteral("Day")).date();
            const QString room = rows.textAt(r, QStringLiteral("RoomID"));
            const QSet<QString> rooms = stays[idNum].roomsOn(day);
            EXPECT_TRUE(rooms.contains(room))
                << lines.table << ": " << idNum.toStdString() << " on " << day.toString(Qt::ISODate).toStdString()
                << " names " << room.toStdString() << "; that day she was in "
                << (rooms.isEmpty() ? QStringLiteral("no room") : QStringList(rooms.values()).join(QStringLiteral(", "))).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The demo hospital made at any hour of a day: its history lies before that
// moment, and each mother's room transfers follow one another from her
// admission to the room she is in, so the Room Transfer report lists them
// in the order they happened; each dated line that names her room names
// the room she was in that day. (Only plans lie ahead: the operating rooms'
// bookings.)
TEST(DemoHistory, MadeAtAnyHourItLiesBeforeThatMomentInTheOrderItHappened)
{
    // A day after the demo's dates of old, and after anything the clock stamps while it is made.
    const QDate day = QDate::currentDate().addDays(1);
    const DateColumn history[] = {
        {"PATIENT_DATA..tbPatient", "AdmDate"}, {"PATIENT_DATA..tbPatient", "DcrDate"},
        {"PATIENT_DATA..tbPatient", "BillingDate"}, {"PATIENT_DATA..tbOutPatient", "AdmDate"},
        {"PATIENT_DATA..tbOutPatient", "DcrDate"}, {"PATIENT_DATA..tbOutPatient", "BillingDate"},
        {"PATIENT_DATA..tbPatientRoomTransfer", "TransferDate"}, {"STATION..tbNurseMaintainedRoom", "MaintainedDate"},
        {"STATION..TBNURSEDISCHARGENOTICE", "OrderedDate"}, {"STATION..TBNURSEDISCHARGENOTICE", "Noticedate"},
        {"STATION..tbNurseDepartmentClearance", "ClearDate"}, {"STATION..tbNurseCommunicationFile", "RequestDate"},
        {"STATION..tbNurseCommunicationFile", "ProcessDate"}, {"STATION..tbNurseCommunicationFile", "RevokeDate"},
        {"STATION..tbNurseCommunicationFile", "ResultDate"}, {"STATION..tbNurse_DepartmentCharging", "TransDate"},
        {"BILLING..tbBillDailyBill", "TransDate"}, {"BILLING..tbBillOPDailyOut", "TransDate"},
        {"INVENTORY..tbInvStockCard", "TransDate"}, {"LABORATORY..tbLabResult", "ResultDate"},
        {"STATION..tbNurseVitalSigns", "TransDate"}, {"STATION..tbNurseNotes", "TransDate"},
        {"STATION..tbStationLogs", "Transdate"}, {"STATION..TBMOTHERLABOR", "STARTEDLABOR"},
        {"STATION..TBMOTHERLABOR", "ENDLABOR"}, {"STATION..tbDRMasterFile", "DateofDelivery"},
    };
    QDir demo(QDir(testsupport::scriptsFolder()).filePath(QStringLiteral("demo")));
    for (const QTime at : {QTime(0, 5), QTime(2, 15), QTime(7, 30), QTime(23, 55)}) {
        const QString made = QDateTime(day, at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        SCOPED_TRACE(made.toStdString());
        QTemporaryDir folder;
        const std::unique_ptr<db::Connection> c = db::Connection::createEmbedded(folder.path(), testsupport::scriptsFolder());
        for (const QString &name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(demo.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            c->runScript(QString::fromUtf8(file.readAll())
                             .replace(QStringLiteral("GETDATE()"), QStringLiteral("CONVERT(datetime, '%1')").arg(made)));
        }
        for (const auto &h : history) {
            const QString rows = testsupport::rowTexts(c->query(QStringLiteral("SELECT CONCAT(IDNum, ' ', %1) FROM %2 WHERE %1 > ?")
                                                                    .arg(QLatin1String(h.column), QLatin1String(h.table)),
                                                                {made}))
                                     .join(QStringLiteral(", "));
            EXPECT_TRUE(rows.isEmpty()) << h.table << "." << h.column << " after it: " << rows.toStdString();
        }
        const db::Recordset moves = c->query(QStringLiteral(
            "SELECT t.IDNum, t.FromRoomID, t.ToRoomID, t.TransferDate, p.AdmDate, p.RoomID "
            "FROM PATIENT_DATA..tbPatientRoomTransfer t JOIN PATIENT_DATA..tbPatient p ON p.IDNum = t.IDNum "
            "ORDER BY t.IDNum, t.TransferDate"));
        ASSERT_GT(moves.rowCount(), 1);
        for (int r = 0; r < moves.rowCount(); ++r) {
            const QString idNum = moves.textAt(r, QStringLiteral("IDNum"));
            SCOPED_TRACE(idNum.toStdString());
            EXPECT_GT(moves.dateTimeAt(r, QStringLiteral("TransferDate")), moves.dateTimeAt(r, QStringLiteral("AdmDate")));
            const bool first = r == 0 || moves.textAt(r - 1, QStringLiteral("IDNum")) != idNum;
            const bool last = r + 1 == moves.rowCount() || moves.textAt(r + 1, QStringLiteral("IDNum")) != idNum;
            if (!first) {
                EXPECT_EQ(moves.textAt(r, QStringLiteral("FromRoomID")), moves.textAt(r - 1, QStringLiteral("ToRoomID")));
            }
            if (last) {
                EXPECT_EQ(moves.textAt(r, QStringLiteral("ToRoomID")), moves.textAt(r, QStringLiteral("RoomID")))
                    << "she is in the room of her last move";
            }
        }
        expectEveryLineNamesTheRoomOfItsDay(*c);
    }
}

}   // namespace
