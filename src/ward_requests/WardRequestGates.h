#pragma once

// The roads to the ward requests from the patient chart: its action buttons
// "&Pharmacy" and "&Central Supply" (the request menu), its keys F6 (the
// medicine request window) and F7 (the supply request window), and the
// checks each road makes before a window opens or a request is sent.

#include "services/logbook/StayGates.h"

#include <QString>

class ChartContext;
struct ChartExtensions;
struct ChartHeader;

namespace wardrequests {

// The supplying department: the pharmacy (revenue "PH", medicines, stock
// location "20") or the central supply ("CS", supplies, location "21").
enum class Revenue { Pharmacy, CentralSupply };
QString revenueCode(Revenue revenue);
QString locationCode(Revenue revenue);

// Action button 1: right "1", the closed account, the pharmacy's clearance,
// the own-medicines notice; then the pharmacy menu. The chart's request
// lists are reloaded when the menu closes.
void PharmacyButton(ChartContext &chart);
// Action button 2: right "1", then the supplies menu; lists reloaded after.
void CentralSupplyButton(ChartContext &chart);

// The supply request gates (closed account, the central supply's clearance,
// cash basis by the patient's category), then the supply window; the lists
// are reloaded when it closes. The supplies menu and F7 call it.
void CSR(ChartContext &chart);
// F6: the pharmacy's clearance, the account as the admission or visit holds
// it, cash basis; then the medicine window; lists reloaded after.
void OpenPharmacyEntry(ChartContext &chart);

// The pharmacy menu's request entry: closed account, clearance, the final
// discharge order (when the hospital says so), cash basis by the visit
// number. True when the medicine window may open.
bool MedicineRequestGates(const ChartHeader &header);

// What a send checks again: closed account, clearance, final discharge order.
bool SendGates(Revenue revenue, const ChartHeader &header);
// The same gates as the send makes them again inside its transaction, for
// the mother the header shows (as admitted when it shows no discharge).
logbook::StayGates sendStayGates(Revenue revenue, const ChartHeader &header);

// Plugs the two buttons and the two keys into the chart.
void registerWardRequests(ChartExtensions &chart);

}   // namespace wardrequests
