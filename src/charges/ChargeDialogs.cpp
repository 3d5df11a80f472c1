/*
 * Answers the questions that come up while a charge row is priced, by filling a registered dialog,
 * running it modally and passing back what it holds. The dialogs outlive a call, so their fields
 * are set anew before each exec.
 */
#include "charges/ChargeDialogs.h"

#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/access/SupervisorConsent.h"
#include "services/charging/ChargeEntryGrid.h"

namespace charges {

// Returns false and leaves fee untouched when SearchRecord reports nothing to choose from. The
// doctor must be set first, since the search runs before the list is shown.
bool ChargeDialogs::pickDoctorFee(const QString &doctorCode, const QString &doctorName, charging::Decimal &fee)
{
    auto &list = ui::window<frmDoctorsFee>();
    list.DoctorCode = doctorCode;
    list.DoctorName = doctorName;
    if (!list.SearchRecord())
        return false;
    list.exec();
    fee = list.SelectedDoctorFee;
    return true;
}

void ChargeDialogs::chooseMarkUp()
{
    ui::window<frmMarkUp>().exec();
}

void ChargeDialogs::readOxygen(charging::ChargeEntryGrid &grid, int row)
{
    auto &reading = ui::window<frmPSIReading>();
    reading.Code = grid.TextMatrix(row, charging::col::ItemCode);
    reading.Description = grid.TextMatrix(row, charging::col::Description);
    reading.Grid = &grid;
    reading.SelectedRow = row;
    reading.exec();
    reading.Grid = nullptr;   // the grid may go before the dialog does
}

void ChargeDialogs::enterDoctorsMeal(const QString &procedure, const QString &remarks, const charging::Decimal &amount)
{
    auto &meals = ui::window<frmMeals>();
    meals.setProcedure(procedure);
    meals.setRemarks(remarks);
    meals.setAmount(amount);
    meals.exec();
}

QString ChargeDialogs::approvePriceChange()
{
    askSupervisorConsent();
    // An empty result means that no supervisor code was left by the consent dialog.
    return validation().SupervisorCode.trimmed();
}

} // namespace charges
