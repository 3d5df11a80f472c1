/*
 * Works out what a visit still holds of each item issued to it and lets one line be chosen in a
 * modal dialog. ListIssuedbyDrugs and ShowList both take their lines from issuedLines, which drops
 * what heldLines nets to zero or less, and pass them to pick. That method records the chosen
 * line's slip and quantity in public members and returns its code. The members describe the latest
 * pick only, so a caller reads them before asking again.
 */
#include "wider/clsIssuedMedicines.h"

#include "platform/db/Connection.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

// For each slip and item the query adds the issues, subtracts the stock card's credit memo lines,
// then subtracts returns found only in the station's file. With 10 issued, 3 returned on the stock
// card and 2 waiting, Held is 10 - 3 - 2 = 5. The NOT EXISTS test keeps a return from being
// subtracted twice once its memo reaches the stock card. Each optional filter is bound twice, for
// the empty test and for the comparison, so the values must stay in the order of the question
// marks.
QList<clsIssuedMedicines::IssuedLine> clsIssuedMedicines::heldLines(db::Connection &connection, const QString &idNum,
                                                                      const QString &location, const QString &chargeSlip,
                                                                      const QString &code)
{
    // An issue is a stock-card line without a credit memo; a return's line
    // carries the charge slip it came from and its credit memo. A return in
    // the station's file counts until a stock-card line carries its memo.
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT s.RefNum, s.ItemID, ISNULL(MAX(m.Description), '') AS Description, "
                       "SUM(CASE WHEN ISNULL(s.CreditMemoNum, '') = '' THEN s.Quantity ELSE -s.Quantity END) "
                       "- ISNULL((SELECT SUM(f.QtyReturned) FROM STATION..tbNurseCreditMemoFile f "
                       "          WHERE f.IDNum = s.IDNum AND f.ChargeSlip = s.RefNum AND f.ItemID = s.ItemID "
                       "            AND NOT EXISTS (SELECT c.SequenceNumber FROM INVENTORY..tbInvStockCard c "
                       "                            WHERE c.CreditMemoNum = f.CreditMemoNum AND c.ItemID = f.ItemID)), 0) AS Held "
                       "FROM INVENTORY..tbInvStockCard s LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID "
                       "WHERE s.IDNum = ? AND (? = '' OR s.LocationID = ?) AND (? = '' OR s.RefNum = ?) "
                       "AND (? = '' OR s.ItemID = ?) "
                       "GROUP BY s.IDNum, s.RefNum, s.ItemID "
                       "ORDER BY s.RefNum, s.ItemID"),
        {idNum.trimmed(), location.trimmed(), location.trimmed(), chargeSlip.trimmed(), chargeSlip.trimmed(),
         code.trimmed(), code.trimmed()});
    QList<IssuedLine> lines;
    for (int r = 0; r < rs.rowCount(); ++r) {
        lines.append({rs.textAt(r, QStringLiteral("RefNum")), rs.textAt(r, QStringLiteral("ItemID")),
                      rs.textAt(r, QStringLiteral("Description")), rs.numberAt(r, QStringLiteral("Held"))});
    }
    return lines;
}

QList<clsIssuedMedicines::IssuedLine> clsIssuedMedicines::issuedLines(const QString &idNum, const QString &chargeSlip) const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The issued-items list is not connected."));
    QList<IssuedLine> held;
    for (const IssuedLine &line :
         heldLines(*m_connection, idNum, DrugsORCSR ? QStringLiteral("20") : QStringLiteral("21"), chargeSlip)) {
        // An item issued 5 and returned 5 nets to 0 and is left out, since nothing of it remains
        // to choose.
        if (line.quantity > 0)
            held.append(line);
    }
    return held;
}

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString &idNum, const QString &title)
{
    return pick(issuedLines(idNum), title);
}

QString clsIssuedMedicines::ShowList(const QString &idNum, const QString &chargeSlip, QLabel *patientName)
{
    // The label serves only as the source of the window title; a null one gives an empty title.
    const QString title = patientName ? patientName->text().trimmed() : QString();
    return pick(issuedLines(idNum, chargeSlip), title);
}

QString clsIssuedMedicines::pick(const QList<IssuedLine> &lines, const QString &title)
{
    // Cleared before the dialog opens, so a cancelled choice does not leave the slip and quantity
    // of an earlier pick behind.
    Chargeslip.clear();
    IssuedQuantity = 0;
    const int chosen = chooseLine(lines, title);
    // chooseLine can be overridden, so its index is checked at both ends before it is used; -1 for
    // no choice ends here too.
    if (chosen < 0 || chosen >= lines.size())
        return QString();
    Chargeslip = lines.at(chosen).chargeSlip;
    IssuedQuantity = lines.at(chosen).quantity;
    return lines.at(chosen).code;
}

int clsIssuedMedicines::chooseLine(const QList<IssuedLine> &lines, const QString &title)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("IssuedItemsList"));
    dialog.setWindowTitle(title);
    auto *table = new QTableWidget(int(lines.size()), 4, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Charge Slip"), QStringLiteral("Code"), QStringLiteral("Description"),
                                      QStringLiteral("Qty. Issued")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < lines.size(); ++r) {
        const IssuedLine &l = lines.at(r);
        // Up to 15 significant digits without trailing zeros: 2.0 shows as 2 and 2.5 as 2.5.
        const QStringList cells{l.chargeSlip, l.code, l.description, QString::number(l.quantity, 'g', 15)};
        for (int c = 0; c < 4; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    // With the first row selected, pressing OK at once answers index 0.
    if (!lines.isEmpty())
        table->selectRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(560, 320);
    // An empty list is still shown, but accepting it counts as no choice.
    if (dialog.exec() != QDialog::Accepted || lines.isEmpty())
        return -1;
    // The table is filled in the order of the lines and sorting is not enabled, so the row number
    // is also the index into them.
    return table->currentRow();
}
