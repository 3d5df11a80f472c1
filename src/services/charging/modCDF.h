#pragma once

// The fund ("CDF") of a patient: how much of it is left and what the
// hospital bill comes to once it is taken off. The classification of the
// bill's transactions is a pure function of their rows; ComputeCDFBalance
// reads the rows, the fund and its utilized part and hands back the five
// figures the fund box shows. Nothing here writes to any database.

#include "services/charging/Decimal.h"

#include <QList>
#include <QString>
#include <QVector>

#include <optional>
#include <stdexcept>

namespace db { class Connection; }

namespace modCDF {

// A transaction of the bill as the billing procedure gives it; texts as
// read (Null as empty), the amount empty when Null.
struct BillRow {
    QString RevenueID;
    QString ItemID;
    QString DrCr;
    QString LGRP;
    std::optional<charging::Decimal> Amount;
};

enum class BillSide { Charge, Credit, NotCounted };

// Which side of the bill a row counts on; `fundPayment` (when given) is set
// for a payment made from the fund (revenue "CP", a credit).
BillSide classify(const BillRow &row, bool *fundPayment = nullptr);

struct CDFFigures {
    charging::Decimal HospBill;
    charging::Decimal TotalCDF;
    charging::Decimal PaidCDF;
    charging::Decimal CDFBalance;
    charging::Decimal NetHospBill;
    bool HasFund = false;   // the patient has at least one fund row

    // What the charge window enables its "CDF" button by.
    bool showsBalance() const { return HasFund && !CDFBalance.isZero(); }
};

// A row or value the computation cannot use (a Null amount of a counted
// row or of a fund row, no answer of the utilized-fund procedure).
class CDFError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The five figures from the bill's rows, the fund's rows (their amounts;
// empty: no fund) and the utilized amount the billing reports (none: the
// procedure's value was Null).
CDFFigures computeFigures(const QVector<BillRow> &bill, const QVector<std::optional<charging::Decimal>> &fundRows,
                          const std::optional<charging::Decimal> &utilized);

// Reads the bill of `IDNum` (an out-patient visit when its last character
// is "B"), the fund of `HospNum` and its utilized part, and computes. Throws
// db::DbError or CDFError; nothing is changed then.
CDFFigures ComputeCDFBalance(db::Connection &connection, const QString &IDNum, const QString &HospNum);

// ComputeCDFBalance for a window that asks for its patient's figures more
// than once while it opens (its load, then the patient the chart gives it):
// the figures it read last serve again for the same patient while the
// billing's, the stock cards' and the revenue catalogue's data are as they
// were when they were read (another workstation's save changes them); without such marks (SQL
// Server, an open transaction) they are read again. Each window keeps its
// own, so a window opened anew reads anew.
class KeptFund {
public:
    CDFFigures figures(db::Connection &connection, const QString &IDNum, const QString &HospNum);

private:
    std::optional<QList<quint64>> m_marks;   // BILLING's, BUILD_FILE's and INVENTORY's, when read
    QString m_IDNum, m_HospNum;
    CDFFigures m_figures;
};

// Upper case, leading and trailing blanks removed.
QString UpperTrim(const QString &text);

} // namespace modCDF
