#pragma once

// Posting returned items: one credit memo for the complete lines of the
// return window, written in one transaction. The number is taken inside
// that transaction, each line's returned quantity is checked against what
// the patient still holds of the issued line, and every write (stock card,
// the logbook's station, the department's file, the bill-adjustment note,
// the remarks, the slip's print lines) stays or goes together. A failure
// leaves nothing written, so the same lines can be posted again.

#include "services/logbook/StayGates.h"
#include "services/reportcalls/ReportCall.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

class clsDrug;
namespace db { class Connection; }

namespace wardrequests {

// One complete line of the return window, its cells as text.
struct ReturnLine {
    QString chargeSlip;
    QString code;
    QString description;
    QString issued;     // what the patient held of the issued line when it was picked
    QString returned;
    QString stock;
    QString amount;
};

struct ReturnContext {
    bool supplies = false;       // "CC" and location "21"; medicines "PC" and "20"
    QString hospNum;
    QString idNum;               // the admission number of the panel
    QString patientName;
    QString doctor;
    QString room;
    QString shownCreditMemo;     // the number the window showed (its print lines are cleared first)
    QString userCode;
    QString userName;
    QString remarks;             // the validation's remarks
    QString supervisorCode;
    QString station;             // DepartmentCode
    QDateTime serverDate;
    bool noDirectReturn = false; // NoDirectReturnSupplies: only the department's file is written
    bool adjustment = false;     // adjusting posted items: numbered as an adjustment slip
    // The window found her account open: it still is (made inside the posting).
    logbook::StayGates gates;
};

// A line the posting refuses before anything stays written.
class ReturnRefused : public std::runtime_error {
public:
    explicit ReturnRefused(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// The description a credit memo's print line carries for the item the drug
// component found last: the generic name with the item's name in
// parentheses, or the name alone.
QString creditMemoDescription(const clsDrug &drug);

// "PC" or "CC".
QString creditMemoRevenue(bool supplies);

// The quantity of `code` on `chargeSlip` the patient still holds: issued
// less returned on earlier credit memos, those only in the station's
// credit-memo file (not yet on the stock card) included.
double quantityHeld(db::Connection &conn, const QString &idNum, const QString &chargeSlip, const QString &code);

// What a return of `returned` of an issue credits, to the centavo:
// `atUnitAmount`, the quantity at the unit amount. A return of all
// the patient still holds (`held`) credits what still stands of the item
// on its slip instead, so that the item nets to nothing on her bill
// whatever the rounding of its unit amount left.
double returnedAmount(db::Connection &conn, const QString &idNum, const QString &chargeSlip, const QString &code,
                      double returned, double held, double atUnitAmount);

// Posts `lines` under one new credit-memo number (an adjustment-slip number
// when `context.adjustment`) and answers it. Each issued line must still be
// held as the window read it (its `issued`): another workstation's return of
// the same issue meanwhile is db::ChangedMeanwhile, so two returns at once
// never take back more than was issued. Throws ReturnRefused (a returned
// quantity of 0 or above what is held), db::ChangedMeanwhile or db::DbError,
// after rolling everything back. `conn` is the shared connection the drug
// component works on.
QString postReturns(db::Connection &conn, clsDrug &drug, const QList<ReturnLine> &lines, const ReturnContext &context);

// The credit-memo slip of a posted memo ("CMSlip.rpt", shown modally).
// `dispenser` is "INITIAL" on the first print.
struct CreditMemoSlip {
    QString patientName, admissionNumber, room, hospitalNumber, dispenser, encoder, userCode, creditMemo, hospitalName,
        hospitalAddress, remarks;
};
reportcalls::ReportCall creditMemoSlipCall(const CreditMemoSlip &slip);

}   // namespace wardrequests
