/*
 * Looks up drugs and generic names, writes stock-card lines and lists what was posted to a visit,
 * all through one connection that must be set first. An item search and a generic search fill the
 * same members of the drug object, so the later successful one replaces the other's result. Lines
 * appended here are what the two listings read back, and the listings tell issues, returns and
 * reversals apart by the credit memo, the sign and the status.
 */
#include "wider/clsDrug.h"

#include "platform/db/Connection.h"
#include "wider/clsIssuedMedicines.h"

namespace {

QString priceText(const db::Recordset &rs, const QString &field)
{
    // A missing price reads as "0", so callers get a number's text rather than an empty one.
    return rs.isNull(field) ? QStringLiteral("0") : rs.text(field);
}

} // namespace

db::Connection &clsDrug::DrugObject::connection() const
{
    // The queries here obtain their connection through this check, so a missing one gives a
    // db::DbError instead of a null dereference.
    if (!m_connection)
        throw db::DbError(QStringLiteral("The drug component is not connected."));
    return *m_connection;
}

bool clsDrug::DrugObject::SearchDrug(const QString &code, QString &locationID, const QVariant &, const QString &)
{
    // The inner join means an item without a stock record at this location is not found, even if
    // the master file has it. The values follow the order of the question marks: location, then
    // code.
    const db::Recordset rs = connection().query(
        QStringLiteral("SELECT m.ItemID, m.Description, ISNULL(m.GenericName, '') AS GenericName, ISNULL(m.Status, 'A') AS Status, "
                       "ISNULL(h.OnHand, 0) AS OnHand, h.SellingPriceIn, h.SellingPriceOut "
                       "FROM INVENTORY..tbInvMaster m "
                       "INNER JOIN INVENTORY..tbInvOnHand h ON h.ItemID = m.ItemID AND h.LocationID = ? "
                       "WHERE m.ItemID = ?"),
        {locationID.trimmed(), code.trimmed()});
    if (rs.eof())
        return false;
    DrugCode = rs.text(QStringLiteral("ItemID"));
    DrugName = rs.text(QStringLiteral("Description"));
    Description = rs.text(QStringLiteral("GenericName"));
    // The flag is the reverse of the column: "A", or Null read as "A", gives false, and another
    // status gives true.
    Status = rs.text(QStringLiteral("Status")) != QLatin1String("A");
    Invent.StockOnHand = rs.number(QStringLiteral("OnHand"));
    Invent.SellingPriceIn = priceText(rs, QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOut = priceText(rs, QStringLiteral("SellingPriceOut"));
    return true;
}

void clsDrug::DrugObject::AppendStockCard(const StockCardEntry &entry)
{
    // A date that cannot be parsed is stored as Null; the line is still written.
    const QDateTime when = db::parseDateTime(entry.TransDate);
    // The columns and values must stay in step: the entry's Reversal goes into Status, where "D"
    // later makes the line list as "ADJUSTED". An empty credit memo is stored as Null.
    connection().execute(
        QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                       "UserID, DosageID, LocationID, RoomID, RevenueID, PatientType, Status, StationID, CreditMemoNum) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {entry.HospNum, entry.IDNum, entry.ItemID, when.isValid() ? QVariant(when) : QVariant(), entry.RefNum,
         entry.Quantity, entry.Amount, entry.UserID, entry.DosageID, entry.LocationID, entry.RoomID, entry.RevenueID,
         entry.PatientType, entry.Reversal, entry.StationID,
         entry.CreditMemoNum.isEmpty() ? QVariant() : QVariant(entry.CreditMemoNum)});
}

double clsDrug::DrugObject::QuantityIssued(const QString &idNum, const QString &code)
{
    double held = 0;
    // Adds up the lines still held as the issued-medicines component reports them; no lines give
    // 0.
    for (const clsIssuedMedicines::IssuedLine &line : clsIssuedMedicines::heldLines(connection(), idNum, QString(), QString(), code))
        held += line.quantity;
    return held;
}

bool clsDrug::DrugObject::GenericObject::Search(const QString &code)
{
    db::Connection &conn = m_drug.connection();
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT GenericID, ISNULL(GenericName, '') AS GenericName, "
                       "ISNULL(ClassificationName, '') AS ClassificationName "
                       "FROM INVENTORY..tbInvGenericName WHERE GenericID = ? AND ISNULL(Status, 'A') = 'A'"),
        {code.trimmed()});
    if (rs.eof())
        return false;
    GenericName = rs.text(QStringLiteral("GenericName"));
    ClassificationName = rs.text(QStringLiteral("ClassificationName"));
    // What the pharmacy holds of the generic is what it holds of its active items.
    const db::Recordset stock = conn.query(
        QStringLiteral("SELECT ISNULL(SUM(h.OnHand), 0) AS OnHand FROM INVENTORY..tbInvMaster m "
                       "INNER JOIN INVENTORY..tbInvOnHand h ON h.ItemID = m.ItemID AND h.LocationID = '20' "
                       "WHERE m.GenericName = ? AND ISNULL(m.Status, 'A') = 'A'"),
        {GenericName});
    m_drug.DrugCode = rs.text(QStringLiteral("GenericID"));
    m_drug.DrugName = GenericName;
    m_drug.Description = GenericName;
    // The query above admits only active generics, so the inactive flag left by an earlier item
    // search must be reset.
    m_drug.Status = false;
    m_drug.Invent.StockOnHand = stock.eof() ? 0.0 : stock.number(QStringLiteral("OnHand"));
    m_drug.Invent.SellingPriceIn = QStringLiteral("0");
    m_drug.Invent.SellingPriceOut = QStringLiteral("0");
    return true;
}

namespace {

db::Recordset listPosted(db::Connection &conn, const QString &idNum, const QString &location)
{
    // The credit memo is tested before the sign, so a line of -2 with a memo lists as "Returned" 2
    // and one without as "ADJUSTED" 2. Sorting uses the stored s.TransDate rather than the text
    // column of the same name, with SequenceNumber settling ties. The left join keeps lines whose
    // item is not in the master file, with an empty name.
    return conn.query(
        QStringLiteral("SELECT CONVERT(varchar(10), s.TransDate, 101) AS TransDate, "
                       "CASE WHEN ISNULL(s.CreditMemoNum, '') <> '' THEN s.CreditMemoNum ELSE s.RefNum END AS RefNum, "
                       "ISNULL(s.UserID, '') AS IssuedBy, ISNULL(m.Description, '') AS ItemName, s.ItemID AS ItemCode, "
                       "CASE WHEN ISNULL(s.CreditMemoNum, '') <> '' THEN 'Returned' "
                       "     WHEN s.Quantity < 0 OR ISNULL(s.Status, '') = 'D' THEN 'ADJUSTED' ELSE 'ISSUED' END AS Trans, "
                       "ABS(s.Quantity) AS Quantity, ABS(s.Amount) AS Amount, ISNULL(s.UserID, '') AS Encoder, "
                       "s.RefNum AS ChargeSlip, s.LocationID, s.RevenueID, s.ItemID, ISNULL(m.GenericName, '') AS GenericName "
                       "FROM INVENTORY..tbInvStockCard s LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID "
                       "WHERE s.IDNum = ? AND s.LocationID = ? ORDER BY s.TransDate, s.SequenceNumber"),
        {idNum.trimmed(), location});
}

} // namespace

db::Recordset clsDrug::DrugObject::ListPostedDrugs(const QString &idNum, qint16)
{
    // The mode argument is unnamed because it has no effect; the location alone separates this
    // listing from the supply one.
    return listPosted(connection(), idNum, QStringLiteral("20"));
}

db::Recordset clsDrug::DrugObject::ListPostedCSR(const QString &idNum, qint16)
{
    return listPosted(connection(), idNum, QStringLiteral("21"));
}
