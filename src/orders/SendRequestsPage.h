#pragma once

// The chart's "&Send Requests" tab: the order list (mshflexOrders) and the
// chart's examination lists (laboratory, X-ray and ultrasound commons and
// the other departments), filled from the station's catalogues every time
// the chart loads. The six department pickers' catalogues are loaded with
// them and kept here for the pickers.

#include "chart/ChartExtensions.h"
#include "chart/ChartPage.h"
#include "orders/OrderLine.h"

#include <QStringList>

#include <array>
#include <memory>

class QListWidget;
namespace ui { class FlexGrid; }

namespace orders {

// The department pickers, in the order their catalogues are read.
enum class Picker { PT, CT, RTS, Audio, HS, Nuclear };
constexpr int pickerCount = 6;

class SendRequestsPage : public ChartPage {
    Q_OBJECT
public:
    explicit SendRequestsPage(ChartContext &chart);

    ui::FlexGrid *mshflexOrders = nullptr;
    QListWidget *lstListLaboratory = nullptr;
    QListWidget *lstListXray = nullptr;
    QListWidget *lstListUltra = nullptr;
    QListWidget *lstListOthers = nullptr;

    OrderList &orders() { return *m_orders; }
    // The items of a picker's list, sorted as the list shows them.
    const QStringList &pickerItems(Picker picker) const { return m_pickerItems[std::size_t(picker)]; }

    // Empties the order list and refills every examination list. A catalogue
    // that cannot be read leaves its list empty; the others fill as usual.
    void Form_Initialize() override;

private:
    void loadCatalogues();

    std::unique_ptr<OrderList> m_orders;
    std::array<QStringList, pickerCount> m_pickerItems;
};

// Supplies the chart's send-requests tab.
void registerSendRequestsPage(ChartExtensions &chart);

}   // namespace orders
