#include "discharge/DischargeActions.h"

#include "chart/ChartExtensions.h"
#include "discharge/DischargePatient.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/UserRights.h"

namespace discharge {

namespace {

// Opens a fresh instance of a modal window for the chart, forgetting the
// chart once it has closed (the window may outlive it).
template <class W>
W &openFor(ChartContext &chart)
{
    ui::unload<W>();
    W &window = ui::window<W>();
    window.setChart(&chart);
    window.exec();
    window.setChart(nullptr);
    return window;
}

} // namespace

bool hasPendingRequests(ChartContext &chart)
{
    chart.reloadRequestLists();
    const ui::FlexGrid *pending = chart.requestList(1);
    return pending && pending->Rows() > 1 && pending->Cols() > 1 && !pending->TextMatrix(1, 1).trimmed().isEmpty();
}

void SendClearance(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("6"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order!"));
            return;
        }
        if (hasPendingRequests(chart)) {
            prompts::information(
                QStringLiteral("You can`t send discharge order at this time.There are still pending requests."));
            return;
        }
        openFor<frmHBPS>(chart);
        holdStay(chart.header().txtId, chart.inPatientChart());
    });
}

void RoomTransfer(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("4")) && !HasUserRight(QStringLiteral("5"))) {
            prompts::information(
                QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient!"));
            return;
        }
        // The patient has left the chart's room (or asked to): the chart
        // closes. Where the nurse keeps typed entries it stays, showing the
        // patient as she is now.
        if (openFor<frmDischargeMenu>(chart).transferSent() && !chart.closeChart())
            chart.reloadPatient();
    });
}

void SendClearanceState(ChartContext &chart)
{
    const bool offered = chart.inPatientChart() && !Parameters().DisableDcrOrder();
    chart.setActionEnabled(6, offered);
    chart.setActionShown(6, offered);
}

void registerDischargeActions(ChartExtensions &chart)
{
    chart.actionStates[6] = [](ChartContext &c) { SendClearanceState(c); };
    chart.actions[4] = [](ChartContext &c) { RoomTransfer(c); };
    chart.actions[6] = [](ChartContext &c) { SendClearance(c); };
}

} // namespace discharge
