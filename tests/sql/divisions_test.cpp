// Every division the hospital's statements make gives on the embedded
// database what the server gives: decimal columns (money, quantities) divide
// as decimals, whole numbers (a count of minutes, an int column) as integers.

#include "support/TestSupport.h"

namespace {

class Divisions : public testsupport::StationTest {};

TEST_F(Divisions, GiveTheServersQuotients)
{
    conn().execute(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, Quantity, Amount) VALUES "
        "('1', 'GAUZE', 'C1D', 4, 51), ('1', 'GLOVE', 'C2D', 3, 100), ('1', 'TAPE', 'C3D', 2, 30)"));
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCreditMemo (RefNum, Quantity, Amount, QtyIssued) "
                                  "VALUES ('5001', 2, 25.5, 5)"));
    conn().execute(QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, PREVIOUS) "
                                  "VALUES ('400101', DATEADD(minute, -125, GETDATE()), 0)"));

    auto unitAmount = [this](const char *slip, const char *item) {
        return conn()
            .call(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), {QString::fromLatin1(slip), QString::fromLatin1(item)})
            .value(QStringLiteral("Amount"));
    };
    struct Case {
        const char *what;
        QVariant value;
        QVariant server;   // what SQL Server gives
    };
    const Case cases[] = {
        {"a unit amount with centavos", unitAmount("C1D", "GAUZE"), 12.75},
        {"a unit amount of a third", unitAmount("C2D", "GLOVE"), 100.0 / 3},
        {"a whole unit amount", unitAmount("C3D", "TAPE"), 15},
        {"a decimal column by a whole number",
         scalar(QStringLiteral("SELECT Amount / 4 FROM INVENTORY..tbInvStockCard WHERE ItemID = 'GAUZE'")), 12.75},
        {"a sum of decimals by a count",
         scalar(QStringLiteral("SELECT SUM(Amount) / COUNT(*) FROM INVENTORY..tbInvStockCard WHERE ItemID IN ('GAUZE', 'TAPE')")),
         40.5},
        {"a decimal cast by a whole number", scalar(QStringLiteral("SELECT CAST(51 AS DECIMAL(18, 2)) / 4")), 12.75},
        {"an int column by a whole number",
         scalar(QStringLiteral("SELECT QtyIssued / 2 FROM INVENTORY..tbInvCreditMemo WHERE RefNum = '5001'")), 2},
        // The minutes past the hours depend on the clock's seconds; the hours are whole.
        {"minutes in labor as whole hours", conn().call(QStringLiteral("STATION..GetLaborMothers")).value(2),
         QStringLiteral("2 hr(s) ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.server.typeId() == QMetaType::QString)
            EXPECT_TRUE(c.value.toString().startsWith(c.server.toString())) << c.value.toString().toStdString();
        else
            EXPECT_NEAR(c.value.toDouble(), c.server.toDouble(), 1e-9) << c.value.toString().toStdString();
    }
}

} // namespace
