#pragma once

// What other subsystems plug into the patient chart: the pages of its slots,
// the action buttons cmdNextPatient(1..9), the keys F6, F7 and F10, the
// precautions check and what runs before "&Back to Patient List" asks to
// close. One record for the program, filled once at start-up
// (src/shell/Subsystems.cpp) and by test fixtures as they need; every chart
// built afterwards reads it. See docs/chart.md.
//
//   void registerVitalSignsPage(ChartExtensions &chart)
//   {
//       chart.setPage(ChartSlot::VitalSigns, [](ChartContext &c) { return new VitalSignsPage(c); });
//   }

#include "chart/ChartContext.h"

#include <QHash>

#include <array>
#include <functional>

class QAbstractButton;

// Makes the page of a slot for a chart being built.
using ChartPageFactory = std::function<ChartPage *(ChartContext &chart)>;
// What an action button or function key of the chart runs.
using ChartAction = std::function<void(ChartContext &chart)>;
// The precautions check: blinks or stills the chart's "Precautions" button.
using PrecautionsCheck = std::function<void(ChartContext &chart, QAbstractButton &button)>;

struct ChartExtensions {
    // Indexed by ChartSlot; the request-status tab is the chart's own.
    std::array<ChartPageFactory, chartSlotCount> pages{};
    // Indexed by the button: cmdNextPatient(1..9); element 0 is unused.
    std::array<ChartAction, 10> actions{};
    // Indexed like `actions`: runs as the chart loads (its category is known
    // then) and sets its button's state with setActionEnabled and
    // setActionShown. A button without one keeps the chart's own state.
    std::array<ChartAction, 10> actionStates{};
    // Qt::Key_F6 pharmacy request entry, Qt::Key_F7 central-supply request,
    // Qt::Key_F10 the ICD check.
    QHash<int, ChartAction> keys;
    // tmrPrecautions' tick (and once more after cmdPrecautions).
    PrecautionsCheck precautionsCheck;
    // cmdPrecautions: the precautions window.
    ChartAction precautionsButton;
    // Runs when "&Back to Patient List" is pressed, before the chart asks to
    // close: e.g. offers to send the order grid's rows.
    ChartAction beforeExit;

    void setPage(ChartSlot slot, ChartPageFactory factory) { pages[std::size_t(slot)] = std::move(factory); }
    const ChartPageFactory &page(ChartSlot slot) const { return pages[std::size_t(slot)]; }
};

// The program's record.
ChartExtensions &chartExtensions();

// F10 of the chart: the ICD component's check, its answer not used.
void registerICDCheck(ChartExtensions &chart);
