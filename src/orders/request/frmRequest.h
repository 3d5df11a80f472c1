#pragma once

// The request-entry popup ("Laboratory Request Entry", "Xray Request
// Entry", ...): the nurse types examination codes, or the first letters of
// a name, into an entry grid, one examination a row. Each code is looked up
// in the code search, priced for the patient, checked and given its remarks;
// Accept copies the finished rows into the chart's order list and the
// laboratory profiles' members into the chart's profile list. Nothing is
// sent from here: the rows go with the chart's next send.

#include "chart/ChartContext.h"
#include "services/StationWindows.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class EntryGrid;
class FlexGrid;
}

namespace orders {

class frmRemarks;

// What the popup may use of the chart.
struct RequestTarget {
    ui::FlexGrid *orders = nullptr;          // the order list: accepted rows are appended
    ui::FlexGrid *profiles = nullptr;        // the members of the laboratory profiles ordered
    QListWidget *laboratoryList = nullptr;   // its entries are unticked when a profile replaces their exams
    ChartHeader header;                      // txtId and txtRoom price and check the exams
    ChartPatient patient;                    // the chart's patient: her type picks the rate letter
};

// The entry grid's columns.
enum RequestColumn : int {
    ReqNumber = 0, ReqCode, ReqDescription, ReqQty, ReqAmount, ReqSection, ReqStat, ReqRemarks,
    ReqSpecimen, ReqTransplant, ReqDialysis, ReqAMPickUp, ReqPortable, ReqReason,
    ReqUnitRate,      // the looked-up price of one, which a quantity multiplies
    ReqAnswered,      // "1" once the remarks were given
    RequestColumnCount
};

class frmRequest : public StationDialog {
    Q_OBJECT
public:
    explicit frmRequest(QWidget *parent = nullptr);
    ~frmRequest() override;

    // The department code ("LB", "XR", "US", "MI", "MR", "WC", ...); the
    // opener sets it and txtDept alike.
    QString Department;

    std::array<QPushButton *, 3> cmdOption{};   // "&Accept", "&Exit", "&Delete"
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QLineEdit *txtDept = nullptr;
    QGroupBox *fraReq = nullptr;
    QLineEdit *txtEntry = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    ui::FlexGrid *mshflexProfileList = nullptr;

    ui::EntryGrid &entry() const { return *m_entry; }

    // The opener's steps before showing: the caption, the department (in
    // txtDept and Department) and where accepted rows go.
    void prepare(const QString &caption, const QString &department, const RequestTarget &target);
    // prepare, then shown modally; returns when the popup has closed.
    void open(const QString &caption, const QString &department, const RequestTarget &target);

public slots:
    void cmdOption_Click(int index);
    // Enter, Home, End, Up and Down in the cell editor.
    void txtEntry_KeyDown(int key);
    // Exit, Escape and the close box: the rows entered are dropped, after
    // asking when there are any.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load() override;
    void Form_Activate();
    void accept_();
    void delete_();
    void CopyProfileList();
    bool hasEntries() const;

    // Enter in the code, quantity and the typed columns; false when the
    // entry is refused (the editor then stays where it is).
    bool codeEntered(int row);
    bool quantityEntered(int row);
    bool answerRemarks(int row, const QString &dept);
    void clearRow(int row, int fromCol, int toCol);
    void setQuantityColumnFor(const QString &dept, const QString &code);

    frmRemarks &remarks();

    RequestTarget m_target;
    ui::EntryGrid *m_entry = nullptr;
    frmRemarks *m_remarks = nullptr;
};

}   // namespace orders
