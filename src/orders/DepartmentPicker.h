#pragma once

// The department pickers: CT scan (frmCTfile), rehabilitation (frmPTFile),
// heart station (frmHeart), nuclear medicine (frmNuclear), pulmonary
// (frmRTfile) and audiometry (frmAudio), one window made from a row of
// pickerSpecs. The other-department list opens one modally; ticking an exam
// runs the pending and processed-today checks, the remarks and the price and
// adds its row to the order list; unticking takes the row out. The button
// (and Escape) hides the picker and unticks its department's entry.

#include "services/StationWindows.h"
#include "orders/OrderLine.h"
#include "services/ProgramState.h"

#include <QString>
#include <QStringList>

struct ChartHeader;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orders {

class frmRemarks;

// What a picker may use of the send-requests page.
class OrderEntryHost {
public:
    virtual ~OrderEntryHost() = default;
    virtual OrderList &orders() = 0;
    virtual frmRemarks &remarksDialog() = 0;
    virtual ChartHeader chartHeader() const = 0;
    // The patient the chart was opened for: exams are priced for her.
    virtual ChartPatient chartPatient() const = 0;
    // Clears the tick of the other-department entry of this text.
    virtual void untickOtherDepartment(const QString &entryText) = 0;
};

struct PickerSpec {
    const char *window;        // "frmCTfile"
    const char *caption;       // "CT Scan Examinations"
    const char *list;          // "lstListCT", the order rows' LIST
    const char *department;    // "CT"
    const char *departmentBox; // "txtCtdept"
    const char *button;        // "cmdCTExit"
    const char *buttonCaption; // "&Close"
    // The rate-F price of a patient of rate letter "F" (the code bound as
    // its value); null: the department is not priced (audiometry).
    const char *rateFStatement;
};

class DepartmentPicker : public StationDialog {
    Q_OBJECT
public:
    DepartmentPicker(const PickerSpec &spec, OrderEntryHost &host, QWidget *parent = nullptr);

    const PickerSpec &spec() const { return m_spec; }
    QListWidget *list = nullptr;
    QLineEdit *departmentBox = nullptr;   // the other-department entry that opened it
    QPushButton *cmdExit = nullptr;

    // Fills the list with `items` (sorted, unticked).
    void setItems(const QStringList &items);
    // Clears the tick of the entry a removed order row came from.
    void untick(int index, const QString &text);

public slots:
    void list_Click(QListWidgetItem *item);
    void cmdExit_Click();
    void reject() override { cmdExit_Click(); }

private:
    void setTicked(QListWidgetItem &item, bool ticked);

    const PickerSpec &m_spec;
    OrderEntryHost &m_host;
    bool m_changingTicks = false;
};

}   // namespace orders
