#include "charges/ChargeSlipPrint.h"

#include "charges/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QLineEdit>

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

void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy,
                     SlipPrint print)
{
    const bool reprint = print == SlipPrint::Reprint;
    bool preprinted = false;
    if (!settings().DRNoPreprinted) {
        const prompts::Answer layout =
            prompts::eitherOr(reprint ? QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper")
                                      : QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                              reprint ? QStringLiteral("Notification") : QStringLiteral("Confirmation"),
                              prompts::Icon::Information, prompts::DefaultButton::Second);
        // Escape chooses no layout: nothing is printed.
        if (layout == prompts::Answer::Cancel)
            return;
        preprinted = layout == prompts::Answer::Yes;
    }
    reportcalls::showReport({preprinted ? QStringLiteral("\\Reports\\Charge_Slip_New.RPT")
                                        : QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT"),
                             chargeSlipValues(slipNumber, heading, copy), false,
                             reprint ? QStringLiteral("Reprint ChargeSlip") : QStringLiteral("Print ChargeSlip")});
}

void ReprintChargeSlip(frmCharge &window)
{
    guarded([&] {
        if (!settings().IsPrintChargeSlip)
            return;
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = list.Row();
        if (row < list.FixedRows() || row >= list.Rows())
            return;
        const QString slip = list.TextMatrix(row, PostedColumn::ChargeSlip).trimmed();
        if (slip.isEmpty())
            return;
        sqlconnection().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
        ChargeSlipHeading heading = slipHeading(window);
        heading.postedAt = db::parseDateTime(list.TextMatrix(row, PostedColumn::TransDate).trimmed());
        const clsCurrentUser *user = session().CurrentUser;
        const ChargeSlipCopy copy{user ? user->EmployeeCode : QString(), user ? user->EmployeeName : QString(),
                                  QStringLiteral("REPRINTED COPY")};
        printChargeSlip(slip, heading, copy, SlipPrint::Reprint);
    });
}

ChargeSlipHeading slipHeading(const QString &patientName, const QString &hospNum, const QString &age, const QString &sex,
                              const QString &room, const QString &idNum, const QString &doctor,
                              const ChartPatient &patient)
{
    ChargeSlipHeading heading;
    heading.patientName = patientName;
    heading.hospNum = hospNum;
    heading.age = age;
    heading.sex = sex;
    heading.room = room;
    heading.idNum = idNum;
    heading.doctor = doctor;
    heading.membershipText = patient.SlipHeaderText;
    heading.guarantor = patient.Guarantor;
    heading.accountText = patient.SlipAccountText;
    heading.postedAt = session().ServerDate;
    return heading;
}

} // namespace charges
