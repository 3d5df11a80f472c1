/*
 * Fetches the remarks and the memo's lines first, replaces the stored print lines inside one
 * transaction, and only then fills and shows the slip. The lines read at the start feed both the
 * rewrite and the slip's dispenser and encoder, so the memo is queried once.
 */
#include "ward_requests/CreditMemoReprint.h"

#include "platform/db/Connection.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/checks/SlipNumbers.h"
#include "services/reportcalls/ReportCall.h"
#include "ward_requests/ReturnPosting.h"
#include "wider/PatientCard.h"
#include "wider/clsDrug.h"

#include <cmath>

namespace wardrequests {

bool ReprintCreditMemo(db::Connection &conn, clsDrug &drug, bool supplies, const QString &idNum, const QString &memo,
                       const QString &userCode)
{
    const QString visit = idNum.trimmed();
    const QString number = memo.trimmed();
    const db::Recordset remarks =
        conn.query(QStringLiteral("SELECT ISNULL(Remarks, '') AS Remarks FROM BILLING..tbBillAdjustInfo WHERE RefNum = ?"), {number});
    const db::Recordset lines = conn.call(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint"), {visit, number});
    if (lines.eof())
        return false;
    const QString location = supplies ? QStringLiteral("21") : QStringLiteral("20");
    {
        // The block ends the transaction before the patient card is loaded, so none stays open
        // while the slip is on screen.
        db::Transaction transaction(conn);
        EraseCreditMemo(userCode, visit, number);
        for (int r = 0; r < lines.rowCount(); ++r) {
            // A fresh copy for each line, so nothing SearchDrug may do to it reaches the next
            // search.
            QString where = location;
            if (!drug.Drug.SearchDrug(lines.textAt(r, QStringLiteral("ItemID")), where))
                continue;
            // The sign is dropped from the quantity alone: -3 is written as 3, while the amount
            // keeps its sign.
            AppendCreditMemo(userCode, number, creditMemoDescription(drug), std::abs(lines.numberAt(r, QStringLiteral("Quantity"))),
                             lines.numberAt(r, QStringLiteral("Amount")), lines.textAt(r, QStringLiteral("RefNum")), 0, visit);
        }
        transaction.commit();
    }
    PatientCard *card = session().PatientInfo;
    // The print lines are committed by now, so a missing card costs the slip but not the result.
    if (!card || !card->LoadInfo(visit))
        return true;
    CreditMemoSlip slip;
    slip.patientName = card->PatientName;
    slip.admissionNumber = card->AdmissionNumber;
    slip.room = card->RoomNumber;
    slip.hospitalNumber = card->HospitalNumber;
    slip.dispenser = lines.textAt(0, QStringLiteral("DispenserName"));
    slip.encoder = lines.textAt(0, QStringLiteral("Encoder"));
    slip.userCode = userCode;
    slip.creditMemo = number;
    slip.hospitalName = settings().HospitalName;
    slip.hospitalAddress = settings().HospitalAddress;
    slip.remarks = remarks.eof() ? QString() : remarks.text(QStringLiteral("Remarks"));
    reportcalls::showReport(creditMemoSlipCall(slip));
    return true;
}

}   // namespace wardrequests
