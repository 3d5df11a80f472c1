#pragma once

// The charge slip's preview: one of two layouts (preprinted form or blank
// paper) with sixteen values, printing the slip's posted rows (its bill
// lines and its rows of the print table, both by slip number). The save
// prints "ORIGINAL COPY", a reprint "REPRINTED COPY".

#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class frmCharge;
namespace ui { class FlexGrid; }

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

// The layout a slip goes on (blank paper without asking under
// DRNoPreprinted; else the nurse's answer, No by default); nothing when the
// question was escaped: then nothing is printed.
std::optional<QString> chargeSlipLayout(SlipPrint print);

// The preview of a slip on `layout` (its caption says which print it is).
reportcalls::ReportCall chargeSlipReport(const QString &layout, const QString &slipNumber, const ChargeSlipHeading &heading,
                                         const ChargeSlipCopy &copy, SlipPrint print);

// Chooses the layout (chargeSlipLayout) and opens the preview.
void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy,
                     SlipPrint print = SlipPrint::Original);

// "Reprint" of a window's posted list (charge entry and late charges): the
// slip of the row the nurse picked, once more, for the logged-in user,
// marked "REPRINTED COPY", with the posting's time from the list. Nothing
// under IsPrintChargeSlip off. A slip every item of which was revoked is
// never printed as a valid copy: it is refused, and when the list did not
// show it revoked yet (another workstation revoked it meanwhile, before the
// reprint or while the nurse chose the form) the message says so and
// `reload` reads the list again. `layout` asks for the form.
void reprintPostedSlip(ui::FlexGrid &list, const QString &idNum, ChargeSlipHeading heading,
                       const std::function<std::optional<QString>()> &layout, const std::function<void()> &reload);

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

// The "Reprint" button of "Post Charges" (reprintPostedSlip).
void ReprintChargeSlip(frmCharge &window);

} // namespace charges
