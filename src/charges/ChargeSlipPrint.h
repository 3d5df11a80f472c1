#pragma once

// The charge slip's preview: one of two layouts (preprinted form or blank
// paper) with sixteen values, printing the slip's posted rows (its bill
// lines and its rows of the print table, both by slip number). The save
// prints "ORIGINAL COPY", a reprint "REPRINTED COPY".

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace charges {

// The patient and posting the slip's heading shows.
struct ChargeSlipHeading {
    QString patientName, hospNum, age, sex, room, idNum, doctor;
    QString membershipText;   // SlipHeaderText
    QString guarantor;
    QString accountText;      // SlipAccountText
    QDateTime postedAt;
};

// Who prints the copy and which copy it is.
struct ChargeSlipCopy {
    QString userCode, userName;
    QString label;            // "ORIGINAL COPY", "REPRINTED COPY"
};

// The sixteen values, in the layouts' parameter order.
QVariantList chargeSlipValues(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy);

// Chooses the layout (blank paper without asking under DRNoPreprinted; else
// the nurse's answer, No by default) and opens the preview.
void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy);

} // namespace charges
