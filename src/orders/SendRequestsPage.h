#pragma once

// The chart's "&Send Requests" tab: the order list (mshflexOrders) and the
// chart's examination lists (laboratory, X-ray and ultrasound commons and
// the other departments), filled from the station's catalogues (shared by
// every chart, Catalogues.h) every time the chart loads. The six department
// pickers' catalogues are taken with them and kept here for the pickers.

#include "chart/ChartExtensions.h"
#include "chart/ChartPage.h"
#include "orders/DepartmentPicker.h"
#include "orders/OrderLine.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
namespace ui { class FlexGrid; }

namespace orders {

class frmRemarks;

// The department pickers, in the order their catalogues are read.
enum class Picker { PT, CT, RTS, Audio, HS, Nuclear };
constexpr int pickerCount = 6;
// The pickers' windows, by Picker.
extern const PickerSpec pickerSpecs[pickerCount];

class SendRequestsPage : public ChartPage, public OrderEntryHost {
    Q_OBJECT
public:
    explicit SendRequestsPage(ChartContext &chart);
    ~SendRequestsPage() override;

    ui::FlexGrid *mshflexOrders = nullptr;
    QListWidget *lstListLaboratory = nullptr;
    QListWidget *lstListXray = nullptr;
    QListWidget *lstListUltra = nullptr;
    QListWidget *lstListOthers = nullptr;
    QPushButton *cmdDelete = nullptr;
    // Open the request-entry popup for the exams the lists do not show.
    QPushButton *cmdLabMore = nullptr;
    QPushButton *cmdXrayMore = nullptr;
    QPushButton *cmdUltraMore = nullptr;
    QPushButton *cmdSave = nullptr;                  // "&Save": sends the order list
    std::array<QPushButton *, 2> cmdView{};          // 0 "Refresh", 1 "&Exit"
    // The pending-requests report: 0 of this station, 1 of every station.
    std::array<QToolButton *, 2> imgPendingRequest{};

    // The members of the laboratory profiles ordered so far (kept hidden),
    // made the first time it is asked for: most charts order no profile.
    ui::FlexGrid &mshflexProfileList();

    OrderList &orders() override { return *m_orders; }
    frmRemarks &remarksDialog() override { return remarks(); }
    ChartHeader chartHeader() const override;
    ChartPatient chartPatient() const override;
    // Clears the tick of the entry of lstListOthers with this text.
    void untickOtherDepartment(const QString &entryText) override;
    // A department's picker, made (and filled) the first time it is asked for.
    DepartmentPicker &picker(Picker which);
    // The items of a picker's list, sorted as the list shows them; read when
    // first asked for after the chart's initialisation.
    const QStringList &pickerItems(Picker picker);

    // Empties the order list and refills the chart's examination lists (and
    // the pickers made so far). A catalogue that cannot be read leaves its
    // list empty; the others fill as usual.
    void Form_Initialize() override;
    // The chart has read her header again: an order list priced for a room
    // she has left since (moved by another workstation, or from this chart)
    // is taken off with the room check's words, as a send refused for her
    // room change takes it off. Then the department lists are enabled.
    void patientLoaded() override;

    // Enables the department lists and the chart's pharmacy, central-supply
    // and clinical-assessment actions (1, 2, 9) from the admission's
    // cash-basis flags or, for a visit, its rate type: an OPD cash visit may
    // not request unless the hospital allows it.
    void EnableDepartmentLists();

    // The order list holds rows not sent yet.
    bool hasUnsentOrders() const { return !m_orders->isEmpty() || mshflexOrders_rows() > 2; }
    // Leaving the chart with unsent rows: "IMPORTANT MESSAGE" asks whether to
    // send them now, and on YES the tab comes forward and the send runs.
    void offerToSendBeforeExit();
    // A row ticked or entered and not sent is work of the chart's patient,
    // except the rows the nurse has just chosen not to send ("IMPORTANT
    // MESSAGE"'s NO), which the leaving does not ask about twice.
    bool hasUnsavedEntries() const override;
    // The chart turns to another patient: no order follows her. The list,
    // the profiles' members and every tick of the lists and pickers go.
    void emptyForAnother() override;

    // Clears the tick of the chart list's entry a row came from.
    void untick(QListWidget &list, int index, const QString &text);

public slots:
    // A click picks an order row; a double-click on one, or "&Delete" on the
    // picked one, removes it, unticking the list entry it came from and
    // dropping a profile's members from the profile grid.
    void mshflexOrders_Click();
    void mshflexOrders_DblClick();
    // A tick or untick in the laboratory, X-ray or ultrasound list: orders
    // the exam (gates, checks, remarks, price) or takes its row out again.
    void lstListLaboratory_Click(QListWidgetItem *item) { chartListClicked(*lstListLaboratory, item); }
    void lstListXray_Click(QListWidgetItem *item) { chartListClicked(*lstListXray, item); }
    void lstListUltra_Click(QListWidgetItem *item) { chartListClicked(*lstListUltra, item); }
    void cmdDelete_Click();
    void cmdLabMore_Click() { searchButtonClicked(QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry")); }
    void cmdXrayMore_Click() { searchButtonClicked(QStringLiteral("XR"), QStringLiteral("Xray Request Entry")); }
    void cmdUltraMore_Click() { searchButtonClicked(QStringLiteral("US"), QStringLiteral("Ultrasound Request Entry")); }
    // A tick in the other-department list: the gates, then the department's
    // picker or the request-entry popup; the entry is unticked again after
    // every refusal but the closed account's and when the popup closes.
    void lstListOthers_Click(QListWidgetItem *item);
    // Checks, validation and requesting doctor, then the send in one
    // transaction and the laboratory request form. A failed send is rolled
    // back before it is reported and leaves the list and its ticks as they
    // were; a committed send empties the list, and so does a send refused
    // because she is in another room than the one the list was priced for.
    void cmdSave_Click();
    void cmdView_Click(int index);
    void imgPendingRequest_Click(int index);

private:
    void removePickedOrder();   // the clicked order row, its list entry unticked
    int mshflexOrders_rows() const;
    bool mayBeSent();
    // Each department of the order list by the name its clearance refusal gives it.
    QHash<QString, QString> departmentNames() const;
    void loadCatalogues();
    void chartListClicked(QListWidget &list, QListWidgetItem *item);
    void setTicked(QListWidgetItem &item, bool ticked);
    // The department's gates, then the request-entry popup over the chart.
    void searchButtonClicked(const QString &dept, const QString &caption);
    // The request-entry popup for a department's exams the lists do not show
    // (the search buttons, and the other departments without a picker).
    void openRequestEntry(const QString &dept, const QString &caption, const ChartHeader &header);
    // Remarks Entry, one dialog for every exam the page adds.
    frmRemarks &remarks();
    QListWidget *chartList(const QString &name) const;

    void layOutProfileList();
    // Her room is no longer `room` (Nurse_CheckPatientRoom): told, when
    // `tell`, as the chart's room check tells it, with her answers.
    bool movedFrom(const QString &room, bool tell);
    // Empties the list as the chart's initialisation does: its prices are
    // the room's she has left. Her answers for its orders are kept within
    // her reach by the message that tells of the move (answersKept).
    void takeOffForRoomChange();
    // The remarks dialog's answers of every order on the list.
    ui::TypedEntries answersKept() const;

    std::unique_ptr<OrderList> m_orders;
    ui::FlexGrid *m_profileList = nullptr;
    std::array<QStringList, pickerCount> m_pickerItems;
    std::array<bool, pickerCount> m_pickerLoaded{};
    std::array<DepartmentPicker *, pickerCount> m_pickers{};
    frmRemarks *m_remarks = nullptr;
    bool m_changingTicks = false;   // the page's own tick changes are no clicks
    // The rows left unsent by "IMPORTANT MESSAGE"'s NO (department and code).
    QStringList orderKeys() const;
    QStringList m_notSent;
    // The mother and the room (the header's, as last loaded) the list's
    // prices are for.
    QString m_pricedIdNum;
    QString m_pricedRoom;
};

// Supplies the chart's send-requests tab.
void registerSendRequestsPage(ChartExtensions &chart);

}   // namespace orders
