// Hospital settings: the hospital-information and nursing-settings rows.

#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include "support/TestSupport.h"
#include "wider/CurrentUser.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace {

// What a value holds after a reload that cannot read its column.
enum class After { Reset, Kept, Empty };

// One setting as the tests see it: where it is stored, how to read it from the program, and what
// it should hold after a good load or a failed read. The tests loop over these entries instead of
// naming each setting.
struct Column {
    const char *table;      // "PATIENT_DATA..tbHospitalInfo" or "STATION..tbNursing_Settings"
    const char *name;
    // May differ in type from `loaded`: a flag is stored as 1 and loaded as true.
    QVariant stored;        // written in the first load
    // A function, so that each call gives the value of that moment; a test can compare the same
    // entry before and after a reload.
    std::function<QVariant()> read;
    // Its type matters as well as its value, since expectedAfter() picks the reset value by it. A
    // flag must therefore be given as true, not as 1.
    QVariant loaded;        // value after the first load
    After afterNull;        // after a reload where the column is Null
    After afterMissing;     // after a reload where the column does not exist
};

// These texts serve both to pick entries out of columns() and as the table names in the SQL
// statements.
const char *const hospitalInfo = "PATIENT_DATA..tbHospitalInfo";
const char *const nursingSettings = "STATION..tbNursing_Settings";

// Makes a reader for one member of settings(). The settings are fetched anew at each call, and the
// variant takes the type of the member.
#define VALUE(member) [] { return QVariant(settings().member); }

// The list is built at the first call and shared by all tests. Texts, UseGenericDrugList and
// CashStatRate survive a failed read, while the other flags and the integers go back to false or
// 0. HospitalTIN is the one that tells the two failures apart: a Null empties it, a missing column
// keeps it. A new entry also needs its column in the test database, because insertRow() names
// every entry of the table.
const std::vector<Column> &columns()
{
    static const std::vector<Column> all = {
        {hospitalInfo, "Company", "Mercy Hospital", VALUE(HospitalName), "Mercy Hospital", After::Kept, After::Kept},
        {hospitalInfo, "Address1", "12 Rizal St.", VALUE(HospitalAddress), "12 Rizal St.", After::Kept, After::Kept},
        {hospitalInfo, "Bygeneric", 1, VALUE(UseGenericDrugList), true, After::Kept, After::Kept},
        {hospitalInfo, "MTSServerName", "MTS1", VALUE(MTSServerName), "MTS1", After::Kept, After::Kept},
        {hospitalInfo, "IsNursePrint", 1, VALUE(IsNursePrint), true, After::Reset, After::Reset},
        {hospitalInfo, "PhoneNum", "555-0101", VALUE(HospitalPhone), "555-0101", After::Kept, After::Kept},
        {hospitalInfo, "clientname", "YUF", VALUE(SiteCode), "YUF", After::Kept, After::Kept},
        {hospitalInfo, "TinNo", "123-456", VALUE(HospitalTIN), "123-456", After::Empty, After::Kept},
        {hospitalInfo, "IsLBDirectCharging", 1, VALUE(IsLBDirectCharging), true, After::Reset, After::Reset},
        {hospitalInfo, "IsXRDirectCharging", 1, VALUE(IsXRDirectCharging), true, After::Reset, After::Reset},
        {hospitalInfo, "IsUSDirectCharging", 1, VALUE(IsUSDirectCharging), true, After::Reset, After::Reset},
        {hospitalInfo, "IsCTDirectCharging", 1, VALUE(IsCTDirectCharging), true, After::Reset, After::Reset},
        {hospitalInfo, "IsHSDirectCharging", 1, VALUE(IsHSDirectCharging), true, After::Reset, After::Reset},
        {hospitalInfo, "IsShowAmount", 1, VALUE(IsShowAmount), true, After::Reset, After::Reset},
        {hospitalInfo, "IsPrintChargeSlip", 1, VALUE(IsPrintChargeSlip), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowRoomTransferWithPendingRequest", 1, VALUE(IsAllowRoomTransferWithPendingRequest), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowZeroAmountForORProcedures", 1, VALUE(IsAllowZeroAmountForORProcedures), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowSupervisorCodeForCancellationOfCharges", 1, VALUE(IsAllowSupervisorCodeForCancellationOfCharges), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowPostReturnMedicinesInDR", 1, VALUE(IsAllowPostReturnMedicinesInDR), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowClinicalAssessmentWithoutValidation", 1, VALUE(IsAllowClinicalAssessmentWithoutValidation), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowEntryOfReasonForCancellation", 1, VALUE(IsAllowEntryOfReasonForCancellation), true, After::Reset, After::Reset},
        {hospitalInfo, "PSIOxygenComputationType", 1, VALUE(PSIOxygenComputationType), 1, After::Reset, After::Reset},
        {hospitalInfo, "isstat", 1, VALUE(IsStat), true, After::Reset, After::Reset},
        {hospitalInfo, "CashStatRate", 30.5, VALUE(CashStatRate), 30.5, After::Kept, After::Kept},
        {hospitalInfo, "AllowZeroOnHand", 1, VALUE(AllowZeroOnHand), true, After::Reset, After::Reset},
        {hospitalInfo, "IsCompanyPrice", 1, VALUE(IsCompanyPrice), true, After::Reset, After::Reset},
        {hospitalInfo, "isAllowEditAmount", 1, VALUE(IsAllowEditAmount), true, After::Reset, After::Reset},
        {hospitalInfo, "IsShowMarkUp", 1, VALUE(IsShowMarkUp), true, After::Reset, After::Reset},
        {hospitalInfo, "blnRequireRadioReason", 1, VALUE(RequireRadioReason), true, After::Reset, After::Reset},
        {hospitalInfo, "HighAlert", 1, VALUE(HighAlert), true, After::Reset, After::Reset},
        {hospitalInfo, "AutoBillingDate", 1, VALUE(AutoBillingDate), true, After::Reset, After::Reset},
        {hospitalInfo, "IsAllowNurseToDischarge", 1, VALUE(IsAllowNurseToDischarge), true, After::Reset, After::Reset},
        {hospitalInfo, "isORTechPrint", 1, VALUE(IsORTechPrint), true, After::Reset, After::Reset},
        {nursingSettings, "EnableMotherLabor", 1, VALUE(EnableMotherLabor), true, After::Reset, After::Reset},
        {nursingSettings, "ValidateUnusedMedClearance", 1, VALUE(ValidateUnusedMedClearance), true, After::Reset, After::Reset},
        {nursingSettings, "DRNoPreprinted", 1, VALUE(DRNoPreprinted), true, After::Reset, After::Reset},
        {nursingSettings, "ShowPrecautions", 1, VALUE(ShowPrecautions), true, After::Reset, After::Reset},
        {nursingSettings, "NoRequestingAfterFinalNotice", 1, VALUE(NoRequestingAfterFinalNotice), true, After::Reset, After::Reset},
        {nursingSettings, "AppendDrugDescCharge", 1, VALUE(AppendDrugDescCharge), true, After::Reset, After::Reset},
        {nursingSettings, "PrintPHCSRequest", 1, VALUE(PrintPHCSRequest), true, After::Reset, After::Reset},
        {nursingSettings, "AssessmentMaxItems", 25, VALUE(AssessmentMaxItems), 25, After::Reset, After::Reset},
        {nursingSettings, "DRShowLabSpecimen", 1, VALUE(DRShowLabSpecimen), true, After::Reset, After::Reset},
        {nursingSettings, "NurseResultDispositionOnly", 1, VALUE(NurseResultDispositionOnly), true, After::Reset, After::Reset},
    };
    return all;
}

#undef VALUE

// Turns an After into the value to compare with. Kept gives the value of the first load, so the
// test must have loaded the stored values before. For Reset the type of `loaded` decides:
// AssessmentMaxItems goes from 25 to 0, IsStat from true to false.
QVariant expectedAfter(const Column &c, After after)
{
    switch (after) {
    case After::Kept: return c.loaded;
    case After::Empty: return QString();
    case After::Reset: break;
    }
    if (c.loaded.typeId() == QMetaType::Bool)
        return false;
    return c.loaded.typeId() == QMetaType::Double ? QVariant(0.0) : QVariant(0);
}

// Fixture with the helpers that put the two settings rows into a known state. A test usually
// writes both rows, loads, changes a row or table, loads again and compares each entry of
// columns(). The first load matters: without it a kept value and a reset value would both look
// empty.
class HospitalSettingsTest : public testsupport::StationTest {
protected:
    // One row of `table` with the stored value of each of its columns except
    // `dropped`, by column name; `overrides` replace stored values.
    void insertRow(const char *table, const QStringList &dropped = {}, const QHash<QString, QVariant> &overrides = {},
                   const QStringList &extraNames = {}, const QVariantList &extraValues = {})
    {
        // Names and values grow in step from here on, because the values are bound by position:
        // the nth value belongs to the nth name.
        QStringList names = extraNames;
        QVariantList values = extraValues;
        for (const Column &c : columns()) {
            const QString name = QString::fromLatin1(c.name);
            // Compares the characters, not the pointers, so a table name from another literal with
            // the same text matches too.
            if (qstrcmp(c.table, table) != 0 || dropped.contains(name))
                continue;
            names << name;
            // An override that is itself a null variant is still found in the hash and writes a
            // Null; only a name without an override falls back to the stored value.
            values << overrides.value(name, c.stored);
        }
        // One mark for each column. Table and column names cannot be bound, so they go into the
        // statement text, while the values stay parameters.
        const QStringList marks(names.size(), QStringLiteral("?"));
        conn().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QLatin1String(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
    }

    // Replaces the row of `table`.
    void writeRow(const char *table, const QHash<QString, QVariant> &overrides = {})
    {
        // insertRow() only adds, so the old row has to go first for the table to hold exactly one.
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        insertRow(table, {}, overrides);
    }

    void writeBothRows()
    {
        writeRow(hospitalInfo);
        writeRow(nursingSettings);
    }

    // Replaces `table` by one without the `dropped` columns (plus a dummy),
    // holding one row with the stored values of the others.
    void recreateWithout(const char *table, const QStringList &dropped)
    {
        // The dummy keeps both CREATE TABLE and the INSERT valid when every other column is
        // dropped; their column lists would be empty without it.
        QStringList definitions{QStringLiteral("Dummy INTEGER")};
        for (const QString &name : allColumnsOf(table)) {
            // The columns left are all declared TEXT, whatever they hold, so a flag stored as 1
            // must load as true from a TEXT column as well.
            if (!dropped.contains(name))
                definitions << name + QStringLiteral(" TEXT");
        }
        conn().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        conn().execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), definitions.join(QStringLiteral(", "))));
        // The row is needed so that the next load finds one and lacks only the dropped columns; a
        // table without a row is another case, with a test of its own.
        insertRow(table, dropped, {}, {QStringLiteral("Dummy")}, {1});
    }

    static QStringList allColumnsOf(const char *table)
    {
        QStringList names;
        for (const Column &c : columns()) {
            if (qstrcmp(c.table, table) == 0)
                names << QString::fromLatin1(c.name);
        }
        return names;
    }
};

// Nothing is loaded here, so the test relies on each test starting with empty settings, whatever
// an earlier one has loaded.
TEST_F(HospitalSettingsTest, BeforeTheFirstLoadEverythingIsEmpty)
{
    for (const Column &c : columns()) {
        QVariant empty;
        // The type of `loaded` tells what empty means for the entry: no text, false, 0.0 or 0.
        switch (c.loaded.typeId()) {
        case QMetaType::QString: empty = QString(); break;
        case QMetaType::Bool: empty = false; break;
        case QMetaType::Double: empty = 0.0; break;
        default: empty = 0; break;
        }
        EXPECT_EQ(c.read(), empty) << c.name;
    }
}

TEST_F(HospitalSettingsTest, LoadsEveryColumnOfBothRows)
{
    writeBothRows();
    LoadHospitalSettings();
    for (const Column &c : columns())
        EXPECT_EQ(c.read(), c.loaded) << c.name;
}

// A Null resets the flags and integers, empties the TIN and keeps the rest.
TEST_F(HospitalSettingsTest, NullColumnsResetOrKeepTheirValue)
{
    writeBothRows();
    LoadHospitalSettings();

    // One hash serves both tables, since insertRow() looks up only the names that belong to its
    // table.
    QHash<QString, QVariant> nulls;
    for (const Column &c : columns())
        nulls.insert(QString::fromLatin1(c.name), QVariant());
    writeRow(hospitalInfo, nulls);
    writeRow(nursingSettings, nulls);
    LoadHospitalSettings();

    for (const Column &c : columns())
        EXPECT_EQ(c.read(), expectedAfter(c, c.afterNull)) << c.name;
}

TEST_F(HospitalSettingsTest, MissingColumnsResetOrKeepTheirValue)
{
    writeBothRows();
    LoadHospitalSettings();

    // Both tables now hold a row with nothing but the dummy. Unlike with a Null, the column itself
    // cannot be found, which makes a difference for HospitalTIN.
    recreateWithout(hospitalInfo, allColumnsOf(hospitalInfo));
    recreateWithout(nursingSettings, allColumnsOf(nursingSettings));
    LoadHospitalSettings();

    for (const Column &c : columns())
        EXPECT_EQ(c.read(), expectedAfter(c, c.afterMissing)) << c.name;
}

TEST_F(HospitalSettingsTest, MissingHighAlertStillReadsTheLaterColumns)
{
    writeBothRows();
    LoadHospitalSettings();
    // Makes sure that the false expected below comes from the reload and not from a flag that was
    // never set.
    ASSERT_TRUE(settings().HighAlert);

    // One missing column must not end the reading: the flags checked below follow HighAlert in
    // columns(), and EnableMotherLabor comes from the other table.
    recreateWithout(hospitalInfo, {QStringLiteral("HighAlert")});
    LoadHospitalSettings();
    EXPECT_FALSE(settings().HighAlert);
    EXPECT_TRUE(settings().AutoBillingDate);
    EXPECT_TRUE(settings().IsAllowNurseToDischarge);
    EXPECT_TRUE(settings().IsORTechPrint);
    EXPECT_TRUE(settings().EnableMotherLabor);
}

// There is no earlier load here, so keeping the value means keeping the empty text from the start.
// The hospital name shows that the rest of the row was read.
TEST_F(HospitalSettingsTest, NullClientNameOnFirstLoadLeavesSiteCodeEmpty)
{
    writeRow(hospitalInfo, {{QStringLiteral("clientname"), QVariant()}});
    LoadHospitalSettings();
    EXPECT_EQ(settings().SiteCode, QString());
    EXPECT_EQ(settings().HospitalName, QStringLiteral("Mercy Hospital"));
}

TEST_F(HospitalSettingsTest, NoNursingSettingsRowLeavesItsValuesOff)
{
    writeBothRows();
    LoadHospitalSettings();
    ASSERT_TRUE(settings().EnableMotherLabor);

    // Without a row the nursing values must not stay as they were: they all go back to false or 0,
    // while the hospital's own values load as usual.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNursing_Settings"));
    LoadHospitalSettings();
    for (const Column &c : columns()) {
        if (qstrcmp(c.table, nursingSettings) == 0)
            EXPECT_EQ(c.read(), expectedAfter(c, After::Reset)) << c.name;
        else
            EXPECT_EQ(c.read(), c.loaded) << c.name;
    }
}

TEST_F(HospitalSettingsTest, NoHospitalRowOrTableKeepsTextsAndResetsFlags)
{
    writeBothRows();
    LoadHospitalSettings();

    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
    LoadHospitalSettings();
    for (const Column &c : columns()) {
        // A missing row acts like missing columns, not like Nulls, so HospitalTIN is kept. The
        // nursing row is still there; Kept simply stands for its loaded values.
        const After after = qstrcmp(c.table, hospitalInfo) == 0 ? c.afterMissing : After::Kept;
        EXPECT_EQ(c.read(), expectedAfter(c, after)) << c.name;
    }

    // Going further, the whole table disappears. The load must neither throw nor prompt, and the
    // hospital name from the first load is still there.
    conn().execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbHospitalInfo"));
    EXPECT_NO_THROW(LoadHospitalSettings());
    EXPECT_EQ(settings().HospitalName, QStringLiteral("Mercy Hospital"));
    EXPECT_TRUE(settings().EnableMotherLabor);
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(HospitalSettingsTest, ValuesThatCannotBeConvertedKeepOrReset)
{
    writeBothRows();
    LoadHospitalSettings();

    // The same text "maybe" turns IsShowAmount off but leaves UseGenericDrugList on, because a
    // value that cannot be read is treated like a missing one: reset or kept by setting. "thirty"
    // likewise keeps the rate at 30.5. The number 70000 is not taken over but gives 0, and -1
    // counts as true just as 1 does.
    writeRow(hospitalInfo, {{QStringLiteral("IsShowAmount"), QStringLiteral("maybe")},
                            {QStringLiteral("Bygeneric"), QStringLiteral("maybe")},
                            {QStringLiteral("CashStatRate"), QStringLiteral("thirty")},
                            {QStringLiteral("PSIOxygenComputationType"), 70000},
                            {QStringLiteral("IsPrintChargeSlip"), -1},
                            {QStringLiteral("isstat"), 0}});
    LoadHospitalSettings();
    EXPECT_FALSE(settings().IsShowAmount);
    EXPECT_TRUE(settings().UseGenericDrugList);
    EXPECT_EQ(settings().CashStatRate, 30.5);
    EXPECT_EQ(settings().PSIOxygenComputationType, 0);
    EXPECT_TRUE(settings().IsPrintChargeSlip);
    EXPECT_FALSE(settings().IsStat);
}

TEST_F(HospitalSettingsTest, AChangedSettingShowsAtTheNextLoad)
{
    writeBothRows();
    LoadHospitalSettings();
    // The statement needs no WHERE, as the table holds a single row. The next load must read the
    // database again for the change to show.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 0, Company = ?"),
                   {QStringLiteral("Mercy General")});
    LoadHospitalSettings();
    EXPECT_FALSE(settings().IsShowAmount);
    EXPECT_EQ(settings().HospitalName, QStringLiteral("Mercy General"));
}

TEST_F(HospitalSettingsTest, NobodyLoggedInLoadsNothingAndDoesNotThrow)
{
    writeBothRows();
    // The rows are there but no user is logged in. The two loaders differ in this case:
    // LoadHospitalSettings() returns quietly and leaves the settings empty, while LoadServerDate()
    // throws, so its callers must be ready for a DbError.
    session().CurrentUser = nullptr;
    EXPECT_NO_THROW(LoadHospitalSettings());
    EXPECT_EQ(settings().HospitalName, QString());
    EXPECT_THROW(LoadServerDate(), db::DbError);
}

TEST_F(HospitalSettingsTest, ResetHospitalSettingsEmptiesEverything)
{
    writeBothRows();
    LoadHospitalSettings();
    // Unlike a reload that finds nothing, the reset also clears the values that are otherwise
    // kept, such as the hospital name, the rate and UseGenericDrugList.
    resetHospitalSettings();
    EXPECT_EQ(settings().HospitalName, QString());
    EXPECT_EQ(settings().CashStatRate, 0.0);
    EXPECT_FALSE(settings().UseGenericDrugList);
    EXPECT_EQ(settings().AssessmentMaxItems, 0);
}

TEST_F(HospitalSettingsTest, LoadServerDateReadsTheServerClock)
{
    // A fixed time, down to the second, allows an exact comparison. LoadServerDate() returns
    // nothing to the test; the result is left in the session.
    const QDateTime fixed(QDate(2024, 3, 5), QTime(14, 30, 15));
    conn().setFixedServerTime(fixed);
    LoadServerDate();
    EXPECT_EQ(session().ServerDate, fixed);
}

} // namespace
