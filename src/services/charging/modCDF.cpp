/*
 * Works out a patient's bill after the fund is taken off. ComputeCDFBalance reads the bill rows,
 * the fund rows and the utilized amount, and hands them to computeFigures, which needs no database
 * and asks classify on which side each row counts. KeptFund sits in front and repeats its last
 * figures while the data marks and both numbers are unchanged. An amount that is needed but absent
 * raises CDFError instead of giving a wrong total.
 */
#include "services/charging/modCDF.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "wider/VisitNumber.h"

#include <QSet>

using charging::Decimal;

namespace modCDF {

namespace {

const QSet<QString> &chargeRevenues()
{
    // Codes are looked up after UpperTrim, so entries must be in capitals without blanks around
    // them.
    static const QSet<QString> codes{
        "X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "RA", "PH", "PC", "CS",
        "CC", "NS", "OR", "OS", "RM", "DI", "KS", "XR", "US", "CT", "NU", "LB", "PT", "NE", "EL", "HS", "PA", "PN", "MD"};
    return codes;
}

const QSet<QString> &creditRevenues()
{
    static const QSet<QString> codes{"Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8", "PY", "CD", "PP", "QF"};
    return codes;
}

bool isDiscountItem(const QString &itemID)
{
    const QString item = UpperTrim(itemID);
    return item == QLatin1String("SS1") || item == QLatin1String("SS2") || item == QLatin1String("SS3")
           || item == QLatin1String("SS4");
}

std::optional<Decimal> amountOf(const db::Recordset &rs, const QString &field)
{
    // Null and text that is not a number both come back empty; computeFigures refuses that for a
    // fund row but takes it as nothing used for the utilized amount.
    if (rs.isNull(field))
        return std::nullopt;
    return Decimal::parse(rs.text(field));
}

} // namespace

QString UpperTrim(const QString &text)
{
    return text.toUpper().trimmed();
}

BillSide classify(const BillRow &row, bool *fundPayment)
{
    if (fundPayment)
        *fundPayment = false;
    const QString revenue = UpperTrim(row.RevenueID);
    // CP is the one revenue that also reports a payment from the fund, which computeFigures adds
    // to both the credits and the paid total.
    if (revenue == QLatin1String("CP")) {
        if (fundPayment)
            *fundPayment = true;
        return BillSide::Credit;
    }
    if (chargeRevenues().contains(revenue))
        return BillSide::Charge;
    // Under SS the item alone decides, and other items are left out of the bill altogether.
    if (revenue == QLatin1String("SS"))
        return isDiscountItem(row.ItemID) ? BillSide::Credit : BillSide::NotCounted;
    if (creditRevenues().contains(revenue))
        return BillSide::Credit;
    // Reached only by revenues listed nowhere above, so a discount item under a charge revenue
    // still counts as a charge.
    if (isDiscountItem(row.ItemID))
        return BillSide::Credit;
    // P in DrCr is tested before D in LGRP, so a row with both is a charge, as is a row with
    // neither.
    if (UpperTrim(row.DrCr) == QLatin1String("P"))
        return BillSide::Charge;
    if (UpperTrim(row.LGRP) == QLatin1String("D"))
        return BillSide::Credit;
    return BillSide::Charge;
}

CDFFigures computeFigures(const QVector<BillRow> &bill, const QVector<std::optional<Decimal>> &fundRows,
                          const std::optional<Decimal> &utilized)
{
    Decimal charges, credits, paid;
    for (const BillRow &row : bill) {
        bool fundPayment = false;
        const BillSide side = classify(row, &fundPayment);
        // Skipped before the amount is checked, so a row that does not count may lack one.
        if (side == BillSide::NotCounted)
            continue;
        if (!row.Amount)
            throw CDFError("A transaction of the bill has no amount.");
        if (side == BillSide::Charge)
            charges = charges + *row.Amount;
        else
            credits = credits + *row.Amount;
        if (fundPayment)
            paid = paid + *row.Amount;
    }

    // For example, charges of 10000 and credits of -2000, of which -1500 is CP, give a HospBill of
    // 8000. With 5000 in the fund and 500 utilized, PaidCDF is 2000, CDFBalance 3000 and
    // NetHospBill 5000.
    CDFFigures figures;
    // Credits count by their size, whatever sign they were stored with.
    figures.HospBill = charges - (credits.isNegative() ? -credits : credits);
    // Depends on rows being there, not on their sum, so a fund adding up to zero is still a fund.
    figures.HasFund = !fundRows.isEmpty();
    for (const auto &amount : fundRows) {
        if (!amount)
            throw CDFError("A fund transaction has no amount.");
        figures.TotalCDF = figures.TotalCDF + *amount;
    }
    // What was used of the fund: the payments from it on this bill (stored
    // as credits, negative as a rule) by their size, and what the billing
    // used of it elsewhere. What is left of the fund still comes off the bill,
    // which the payments have already reduced.
    figures.PaidCDF = paid.isNegative() ? -paid : paid;
    if (utilized && utilized->isPositive())
        figures.PaidCDF = figures.PaidCDF + *utilized;
    figures.CDFBalance = figures.TotalCDF - figures.PaidCDF;
    figures.NetHospBill = figures.HospBill - figures.CDFBalance;
    return figures;
}

CDFFigures ComputeCDFBalance(db::Connection &connection, const QString &IDNum, const QString &HospNum)
{
    // The visit test looks at the number exactly as given.
    const bool outPatientVisit = IsOutPatientVisitAsGiven(IDNum);
    // The two procedures take the visit number in opposite positions: second for the consolidated
    // one, first for the other.
    const db::Recordset billRows =
        outPatientVisit
            ? connection.call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                              {QString(), IDNum})
            : connection.call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), {IDNum, QString()});
    QVector<BillRow> bill;
    bill.reserve(billRows.rowCount());
    for (int r = 0; r < billRows.rowCount(); ++r) {
        auto text = [&](const char *field) { return db::Recordset::toText(billRows.valueAt(r, QLatin1String(field))); };
        BillRow row{text("RevenueID"), text("ItemID"), text("DrCr"), text("LGRP"), {}};
        const QVariant amount = billRows.valueAt(r, QStringLiteral("Amount"));
        // A null amount stays empty here, and computeFigures throws only if the row counts.
        if (!db::Recordset::isNullValue(amount))
            row.Amount = Decimal::parse(db::Recordset::toText(amount));
        bill << row;
    }

    QVector<std::optional<Decimal>> fundRows;
    // The fund is looked up by hospital number, while the bill above is read by visit.
    db::Recordset fund = connection.query(QStringLiteral("Select * from Billing..tbParsCDFTransaction where hospnum = ?"), {HospNum});
    for (; !fund.eof(); fund.moveNext())
        fundRows << amountOf(fund, QStringLiteral("amount"));

    const db::Recordset used = connection.call(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"), {HospNum});
    // No row at all is an error, whereas a row with a null amount passes as nothing used.
    if (used.eof())
        throw CDFError("The billing gave no utilized fund amount.");
    return computeFigures(bill, fundRows, amountOf(used, QStringLiteral("amount")));
}

CDFFigures KeptFund::figures(db::Connection &connection, const QString &IDNum, const QString &HospNum)
{
    // Taken before the reads: a save made meanwhile shows at the next call.
    const std::optional<QList<quint64>> marks =
        connection.dataMarks({QStringLiteral("BILLING"), QStringLiteral("BUILD_FILE"), QStringLiteral("INVENTORY")});
    // Without marks there is no telling whether the data changed, so the figures are computed on
    // each call.
    if (marks && m_marks == marks && m_IDNum == IDNum && m_HospNum == HospNum)
        return m_figures;
    // Cleared first so that, if the computation throws, the next call reads again; the marks are
    // set once the new figures are in place.
    m_marks.reset();
    m_figures = ComputeCDFBalance(connection, IDNum, HospNum);
    m_marks = marks;
    m_IDNum = IDNum;
    m_HospNum = HospNum;
    return m_figures;
}

} // namespace modCDF
