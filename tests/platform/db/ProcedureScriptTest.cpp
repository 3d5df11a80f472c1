/*
 * Checks how the text of a procedure script becomes statements with positional arguments, how a
 * written procedure name is taken apart, and how a script file is found under a folder. The
 * parsing tests work on strings alone. The lookup test writes real files into a temporary folder
 * and asks one ProcedureScripts object about them, before and after a second file is added.
 */
#include "TestDb.h"

#include "platform/db/ProcedureScript.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

TEST(ProcedureScript, HeadingNamesTheArgumentsEachStatementBinds)
{
    // The ; and @Unknown in the comment, the quoted 'a;@b' and @@ROWCOUNT must neither end a
    // statement nor count as arguments.
    const ProcedureScript script = ProcedureScript::parse(QStringLiteral(
        "-- Adds a note; the text may hold a ; and an @Unknown.\n"
        "-- params: @Code, @Body , Amount\n"
        "INSERT INTO STATION..tbNote (Code, Body) VALUES (@Code, 'a;@b');\n"
        "\n"
        "SELECT @amount AS A, @BODY AS B, @@ROWCOUNT AS C FROM STATION..tbNote WHERE Code = @Code"));
    EXPECT_EQ(script.parameters, (QStringList{QStringLiteral("Code"), QStringLiteral("Body"), QStringLiteral("Amount")}));
    ASSERT_EQ(script.statements.size(), 2);
    // The heading comments stay with the first statement; the rest is as written.
    EXPECT_TRUE(script.statements[0].sql.endsWith(QStringLiteral("\nINSERT INTO STATION..tbNote (Code, Body) VALUES (?, 'a;@b')")))
        << script.statements[0].sql.toStdString();
    EXPECT_EQ(script.statements[0].arguments, (QList<int>{0}));
    // Arguments are indexes into parameters in order of appearance, matched without regard to
    // case: @amount is 2, @BODY is 1, @Code is 0.
    EXPECT_EQ(script.statements[1].arguments, (QList<int>{2, 1, 0}));
    // Two values for three parameters: index 2 has none and binds as an invalid QVariant, then 1
    // gives "b" and 0 gives "c".
    EXPECT_EQ(ProcedureScript::bound(script.statements[1], {QStringLiteral("c"), QStringLiteral("b")}),
              (QVariantList{QVariant(), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(ProcedureScript, WithoutHeadingOrWithAnUndeclaredNameIsRefused)
{
    // A heading may be left out as long as the script uses no arguments.
    EXPECT_TRUE(ProcedureScript::parse(QStringLiteral("SELECT 1")).parameters.isEmpty());
    // The heading is only read among the first comments.
    EXPECT_THROW(ProcedureScript::parse(QStringLiteral("SELECT 1;\n-- params: @A\nSELECT @A")), DbError);
    EXPECT_THROW(ProcedureScript::parse(QStringLiteral("-- params: @A\nSELECT @B")), DbError);
}

TEST(ProcedureName, DatabaseAndNameAsCallersWriteThem)
{
    struct Case { const char *written; const char *database; const char *name; };
    // The database comes out in upper case while the name keeps its own; brackets, blanks around
    // it and dbo are dropped. A single dot after dbo leaves the database empty.
    const Case cases[] = {
        {"STATION..sp_X", "STATION", "sp_X"},
        {"Station.dbo.sp_X", "STATION", "sp_X"},
        {"[Patient_Data]..[sp_Y]", "PATIENT_DATA", "sp_Y"},
        {"dbo.sp_X", "", "sp_X"},
        {" sp_X ", "", "sp_X"},
        {"Other..sp_Z", "OTHER", "sp_Z"},
    };
    for (const Case &c : cases) {
        const ProcedureName pn = ProcedureName::parse(QLatin1String(c.written));
        EXPECT_EQ(pn.database, QLatin1String(c.database)) << c.written;
        EXPECT_EQ(pn.name, QLatin1String(c.name)) << c.written;
    }
    EXPECT_EQ(ProcedureName::parse(QStringLiteral("station..SP_X")).key(), ProcedureName::parse(QStringLiteral("STATION..sp_x")).key());
}

TEST(ProcedureScripts, FindsScriptsByNameWithoutRegardToCaseAndSeesNewOnes)
{
    QTemporaryDir folder;
    dbtest::writeFile(QDir(folder.path()).filePath(QStringLiteral("procedures/PATIENT_DATA/sp_Find.sql")),
                      QStringLiteral("-- params: @ID\nSELECT @ID AS ID"));
    ProcedureScripts scripts(folder.path());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("procedures/PATIENT_DATA/sp_Find.sql"));
    // The path comes back in the case of the file on disk, not in the caller's.
    EXPECT_EQ(scripts.path(QStringLiteral("patient_data..SP_FIND")), file);
    EXPECT_EQ(scripts.path(QStringLiteral("sp_Find")), file);                  // no database: searched in all
    EXPECT_TRUE(scripts.path(QStringLiteral("STATION..sp_Find")).isEmpty());   // another database's
    EXPECT_EQ(scripts.script(QStringLiteral("PATIENT_DATA..sp_Find"))->parameters, QStringList{QStringLiteral("ID")});

    // The same object has already answered lookups, so a folder listing kept from then would miss
    // this file.
    dbtest::writeFile(QDir(folder.path()).filePath(QStringLiteral("procedures/STATION/sp_Later.sql")),
                      QStringLiteral("SELECT 1 AS One"));
    EXPECT_FALSE(scripts.path(QStringLiteral("STATION..sp_Later")).isEmpty());
    try {
        scripts.script(QStringLiteral("STATION..sp_Missing"));
        ADD_FAILURE() << "a missing script was found";
    } catch (const DbError &e) {
        // The message repeats the name as the caller wrote it.
        EXPECT_EQ(e.message(), QStringLiteral("Could not find stored procedure 'STATION..sp_Missing'."));
    }
}

} // namespace
