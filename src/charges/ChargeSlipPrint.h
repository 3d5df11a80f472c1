#pragma once

// The charge slip's preview: one of two layouts (preprinted form or blank
// paper) with sixteen values, printing the slip's posted rows (its bill
// lines and its rows of the print table, both by slip number). The save
// prints "ORIGINAL COPY", a reprint "REPRINTED COPY".

#include "services/ProgramState.h"

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QVariantList>

class frmCharge;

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

// Which print it is: the save's own or a reprint (its question, title and caption differ).
enum class SlipPrint { Original, Reprint };

// Chooses the layout (blank paper without asking under DRNoPreprinted; else
// the nurse's answer, No by default) and opens the preview; a question
// escaped prints nothing.
void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy,
                     SlipPrint print = SlipPrint::Original);

// The heading of a slip printed from a window: its header boxes, the
// patient's slip texts and guarantor and the server time of the save.
ChargeSlipHeading slipHeading(const QString &patientName, const QString &hospNum, const QString &age, const QString &sex,
                              const QString &room, const QString &idNum, const QString &doctor,
                              const ChartPatient &patient);
// The window's own patient where it keeps the one a chart opened it for
// (openedFor()), else the list's chosen patient.
template <class Window>
ChargeSlipHeading slipHeading(const Window &w)
{
    ChartPatient patient;
    if constexpr (requires { w.openedFor(); })
        patient = w.openedFor();
    else
        patient = chosenPatient();
    return slipHeading(w.txtPatient->text(), w.txtPno->text(), w.txtAge->text(), w.txtSex->text(), w.txtRoom->text(),
                       w.txtId->text(), w.txtDoctor2->text(), patient);
}

// The posted list's columns (STATION..List_All_DRCharges from column 1).
namespace PostedColumn {
enum : int { Department = 1, ItemCode = 2, Description = 3, Quantity = 4, Amount = 5, ChargeSlip = 6, TransDate = 7,
             UserID = 8, Location = 9, Package = 10, Dosage = 11 };
}

// The "Reprint" button: the slip of the posted list's current row once more,
// for the logged-in user, marked "REPRINTED COPY". Nothing under
// IsPrintChargeSlip off.
void ReprintChargeSlip(frmCharge &window);

} // namespace charges
