#include "charges/ChargeSlipPrint.h"

#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/reportcalls/ReportCall.h"

namespace charges {

QVariantList chargeSlipValues(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy)
{
    const QString postedAt = heading.postedAt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return {slipNumber,
            heading.patientName,
            heading.hospNum,
            heading.age.trimmed() + QStringLiteral(" / ") + heading.sex.trimmed(),
            heading.membershipText,
            heading.guarantor,
            heading.room,
            heading.idNum,
            postedAt,
            postedAt,
            heading.doctor,
            heading.accountText,
            copy.userName,
            QStringLiteral("(") + copy.userCode.trimmed() + QStringLiteral(") ") + copy.userName,
            copy.userName,
            copy.label};
}

void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy)
{
    bool preprinted = false;
    if (!settings().DRNoPreprinted)
        preprinted = prompts::show(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                                   prompts::Buttons::YesNo, prompts::Icon::Information, QStringLiteral("Confirmation"))
            == prompts::Answer::Yes;
    reportcalls::showReport({preprinted ? QStringLiteral("\\Reports\\Charge_Slip_New.RPT")
                                        : QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT"),
                             chargeSlipValues(slipNumber, heading, copy), false, QStringLiteral("Print ChargeSlip")});
}

} // namespace charges
