#pragma once

// The assessment slip: the print procedure readies the assessment's rows
// under its number, then the layout prints them with the heading values
// (those of the charge slip and, last, the clinical remarks).

#include "charges/ChargeSlipPrint.h"

#include <QString>

#include <optional>

namespace db { class Connection; }

namespace assessments {

// Which copy: the save's own or a reprint (caption and label differ).
enum class SlipCopy { Original, Reprint };

// The seventeen values of the cash and clinical slips, in the layout's order.
QVariantList assessmentSlipValues(const QString &number, const charges::ChargeSlipHeading &heading,
                                  const QString &userCode, const QString &userName, SlipCopy copy,
                                  const QString &remarks = QString());

// The list row a reprint was chosen from, listed as not revoked: the
// admission (or "CASH") and the row's key.
struct ListedAssessment {
    QString idNum;
    QString key;
};

// Readies the rows of `number` for its slip (STATION..sp_DR_PrintAssessment),
// in one transaction. A reprint passes the row it was chosen from: an
// assessment another workstation revoked since the list was read is
// db::ChangedMeanwhile and nothing is readied, so it never prints as a
// valid copy.
void readyAssessmentPrint(db::Connection &connection, const QString &number,
                          const std::optional<ListedAssessment> &listed = std::nullopt);

// Readies the rows of `number` and previews its slip: modeless in front, or
// the modal preview (`modal`) over a modal window. Nothing is printed
// without a number.
void printAssessmentSlip(const QString &number, const charges::ChargeSlipHeading &heading, const QString &userCode,
                         const QString &userName, SlipCopy copy, const QString &remarks = QString(), bool modal = false,
                         const std::optional<ListedAssessment> &listed = std::nullopt);

} // namespace assessments
