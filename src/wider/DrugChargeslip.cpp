#include "wider/DrugChargeslip.h"

#include "platform/db/Connection.h"

QString DrugChargeslip::CurrentCreditMemo() const
{
    const db::Recordset rs = m_connection().query(QStringLiteral("SELECT MAX(CreditMemo) AS Next FROM INVENTORY..tbInvCreditMemoCounter"));
    if (rs.eof() || rs.isNull(QStringLiteral("Next")))
        return QStringLiteral("1");
    return QString::number(qint64(rs.number(QStringLiteral("Next"))));
}

QString DrugChargeslip::TakeCreditMemo(const std::function<bool(const QString &number)> &isUsed)
{
    db::Connection &conn = m_connection();
    // A hospital without the row starts at 1.
    conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCreditMemoCounter (CreditMemo) "
                                "SELECT 1 WHERE NOT EXISTS (SELECT CreditMemo FROM INVENTORY..tbInvCreditMemoCounter)"));
    for (;;) {
        conn.execute(QStringLiteral("UPDATE INVENTORY..tbInvCreditMemoCounter SET CreditMemo = CreditMemo + 1"));
        const db::Recordset rs = conn.query(QStringLiteral("SELECT MAX(CreditMemo) AS Taken FROM INVENTORY..tbInvCreditMemoCounter"));
        const QString number = QString::number(qint64(rs.number(QStringLiteral("Taken"))) - 1);
        if (!isUsed || !isUsed(number))
            return number;
    }
}
