/*
 * Reads a stored delivery as text and lets a save through only while that text is unchanged.
 * readDelivery gathers the master row and the baby rows into one list, which the window hands back
 * in DeliverySave. saveDelivery reads the list again inside its transaction and compares; then
 * come the delivery procedure, the removal of the old babies, the log row and the new babies, in
 * that order, since the babies need the number the procedure returns.
 */
#include "dr_records/DeliveryRecord.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"

namespace dr_records {

namespace {

QString deliveryOf(const DeliverySave &save)
{
    return possessive(save.motherLastName) + QStringLiteral(" delivery for ") + save.posting.refNum.trimmed();
}

// Inside the save's transaction: the delivery is still what the window read.
void requireDeliveryAsRead(db::Connection &conn, const DeliverySave &save)
{
    // HOLDLOCK keeps the searched range locked until the transaction ends, so no other workstation
    // can insert a delivery for this posting between the check and the save.
    if (save.asRead.number == 0) {
        // A new delivery: the posting must still have none.
        const db::Recordset stored = db::readToSave(
            conn,
            QStringLiteral("SELECT TOP 1 DeliveryNum, UserID FROM STATION..tbDRMasterFile WITH (UPDLOCK, HOLDLOCK) "
                           "WHERE IDNum = ? AND RefNum = ? AND ProcedureID = ? ORDER BY DeliveryNum DESC"),
            {save.posting.idNum, save.posting.refNum, save.posting.procedureId});
        if (!stored.eof())
            db::requireStillAsRead(conn, false,
                                   db::changedMeanwhileMessage(deliveryOf(save) + QStringLiteral(" was saved"),
                                                               EmployeeLastName(stored.text(QStringLiteral("UserID")))));
        return;
    }
    const DeliveryAsRead now = readDelivery(conn, save.posting.idNum, save.asRead.number, ReadFor::Save);
    // requireStillAsRead throws when handed false, so the comparison below runs only for a
    // delivery that still exists.
    if (now.number == 0)
        db::requireStillAsRead(conn, false,
                               db::changedMeanwhileMessage(deliveryOf(save) + QStringLiteral(" was removed")));
    // The lists hold the babies as well as the master row, so a change to one baby alone refuses
    // the save.
    if (now.rows != save.asRead.rows) {
        const db::Recordset by = conn.query(
            QStringLiteral("SELECT UserID FROM STATION..tbDRMasterFile WHERE IDNum = ? AND DeliveryNum = ?"),
            {save.posting.idNum, now.number});
        db::requireStillAsRead(conn, false,
                               db::changedMeanwhileMessage(deliveryOf(save) + QStringLiteral(" was saved"),
                                                           EmployeeLastName(by.text(QStringLiteral("UserID")))));
    }
}

} // namespace

DeliveryAsRead readDelivery(db::Connection &connection, const QString &idNum, qint64 number, ReadFor purpose)
{
    DeliveryAsRead read;
    if (number <= 0)
        return read;
    read.rows = readRowsAsText(connection, purpose, QStringLiteral("*"), QStringLiteral("STATION..tbDRMasterFile"),
                               QStringLiteral("WHERE IDNum = ? AND DeliveryNum = ?"), {idNum, number});
    // The number stays 0 here, which requireDeliveryAsRead takes to mean that the delivery was
    // removed.
    if (read.rows.isEmpty())
        return read;
    // The babies are read in BabyID order because the lists are compared position by position;
    // without a fixed order, unchanged rows could look changed.
    read.number = number;
    // Another workstation's save replaces the babies' rows, whatever they hold.
    read.rows += readRowsAsText(connection, purpose, QStringLiteral("*"), QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                                QStringLiteral("WHERE TRANSNUM = ? ORDER BY BabyID"), {number});
    return read;
}

qint64 deliveryOfPosting(db::Connection &connection, const DeliveryPosting &posting)
{
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT TOP 1 DeliveryNum FROM STATION..tbDRMasterFile "
                       "WHERE IDNum = ? AND RefNum = ? AND ProcedureID = ? ORDER BY DeliveryNum DESC"),
        {posting.idNum, posting.refNum, posting.procedureId});
    // 0 is also the mark of DeliveryAsRead for no stored delivery, and readDelivery returns at
    // once when given it.
    return rs.eof() ? 0 : rs.value(0).toLongLong();
}

bool isBlankBaby(const QStringList &cells)
{
    // Cells holding only spaces count as blank, and so does an empty list.
    for (const QString &cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

qint64 saveDelivery(db::Connection &conn, const DeliverySave &save)
{
    db::Transaction transaction(conn);
    requireDeliveryAsRead(conn, save);

    const db::Recordset saved = conn.call(QStringLiteral("STATION..sp_Save_Delivery_List_new"), save.arguments);
    bool ok = false;
    // ok stays false when the procedure returns no row; that, a value that is not a number, and 0
    // or less all end in the error before any baby is touched.
    const qint64 number = saved.eof() ? 0 : saved.value(0).toLongLong(&ok);
    if (!ok || number <= 0)
        throw db::DbError(QStringLiteral("The delivery was not given a number."));

    conn.execute(QStringLiteral("DELETE STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ?"), {number});
    // The log row commits or rolls back with the babies it tells of.
    conn.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
              {save.posting.idNum,
               QStringLiteral("UPDATE BABY INFO:") + save.posting.refNum + QLatin1Char(':') + QString::number(number),
               save.user, QStringLiteral("DR")});
    for (const BabyEntry &baby : save.babies) {
        QVariantList args{save.posting.idNum, save.posting.refNum};
        // Cells 0 to 13 go in as they stand, modeId is sent in place of cell 14, and cell 15
        // follows. With the two posting values, the delivery number and the user that makes 2 + 14
        // + 4 = 20 arguments, whose order must match the procedure.
        for (int col = 0; col < 14; ++col)
            args << baby.cells.value(col);
        args << baby.modeId << baby.cells.value(15) << number << save.user;
        conn.call(QStringLiteral("STATION..SaveDeliveryBabyInfo"), args);
    }
    transaction.commit();
    return number;
}

} // namespace dr_records
