#pragma once

// The assessment slip: the print procedure readies the assessment's rows
// under its number, then the layout prints them with the heading values
// (those of the charge slip and, last, the clinical remarks).

#include "charges/ChargeSlipPrint.h"

#include <QString>

namespace assessments {

// Which copy: the save's own or a reprint (caption and label differ).
enum class SlipCopy { Original, Reprint };

// The seventeen values of the cash and clinical slips, in the layout's order.
QVariantList assessmentSlipValues(const QString &number, const charges::ChargeSlipHeading &heading,
                                  const QString &userCode, const QString &userName, SlipCopy copy,
                                  const QString &remarks = QString());

// Readies the rows of `number` and previews its slip: modeless in front, or
// the modal preview (`modal`) over a modal window. Nothing is printed
// without a number.
void printAssessmentSlip(const QString &number, const charges::ChargeSlipHeading &heading, const QString &userCode,
                         const QString &userName, SlipCopy copy, const QString &remarks = QString(), bool modal = false);

} // namespace assessments
