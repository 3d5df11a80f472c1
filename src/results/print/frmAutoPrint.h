#pragma once

// "Verified Results": the station's verified laboratory, X-ray, CT and
// ultrasound results waiting to be printed, one tab per kind. "&Print
// Tagged" prints the list's current row, "Print &All" every row; a printed
// item is marked and leaves the queue. Laboratory results print through the
// laboratory-result viewer, the others on "RadioResult.Rpt" straight to the
// printer. The main window's results button opens it (OpenVerifiedResults).

#include "results/print/VerifiedResultQueue.h"
#include "services/StationWindows.h"

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace ui { class FlexGrid; }

namespace results::print {

class frmAutoPrint : public StationDialog {
    Q_OBJECT
public:
    explicit frmAutoPrint(QWidget *parent = nullptr);

    QTabWidget *tabViewResults = nullptr;
    ui::FlexGrid *grdResults = nullptr;
    std::array<ui::FlexGrid *, 3> mshflexRadiology{};   // X-ray, CT, ultrasound
    QPushButton *cmdAll = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr;
    QPushButton *cmdXrayPrintAll = nullptr, *cmdPrintTag = nullptr, *cmdXrayExit = nullptr;
    QPushButton *cmdPrintAllCT = nullptr, *cmdPrintCT = nullptr, *cmdCTExit = nullptr;
    QPushButton *cmdPrintAllUltra = nullptr, *cmdPrintUltra = nullptr, *cmdUltraExit = nullptr;
    QProgressBar *pbarPrint = nullptr, *pbarXray = nullptr, *pbarCT = nullptr, *pbarUltra = nullptr;
    QLabel *lblStatus = nullptr, *lblXray = nullptr, *lblCT = nullptr, *lblUltra = nullptr;

    bool HasLabItems() const { return m_tabs[0].hasItems; }
    bool HasXrayItems() const { return m_tabs[1].hasItems; }
    bool HasCTItems() const { return m_tabs[2].hasItems; }
    bool HasUltrasoundItems() const { return m_tabs[3].hasItems; }
    bool PrintingAll = false;

    // The four lists loaded and the tabs set; false (after the message "No
    // results are available for printing.") when nothing waits.
    bool LoadQueues();

public slots:
    void cmdPrint_Click() { printTagged(QueueKind::Laboratory); }
    void cmdPrintTag_Click() { printTagged(QueueKind::Xray); }
    void cmdPrintCT_Click() { printTagged(QueueKind::CT); }
    void cmdPrintUltra_Click() { printTagged(QueueKind::Ultrasound); }
    void cmdAll_Click() { printAll(QueueKind::Laboratory); }
    void cmdXrayPrintAll_Click() { printAll(QueueKind::Xray); }
    void cmdPrintAllCT_Click() { printAll(QueueKind::CT); }
    void cmdPrintAllUltra_Click() { printAll(QueueKind::Ultrasound); }

private:
    struct KindTab {
        ui::FlexGrid *list = nullptr;
        QPushButton *printAll = nullptr;
        QPushButton *printTagged = nullptr;
        QPushButton *close = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *status = nullptr;
        bool hasItems = false;
    };
    std::array<KindTab, 4> m_tabs;   // by QueueKind

    KindTab &tabOf(QueueKind kind) { return m_tabs[std::size_t(kind)]; }
    void loadQueue(QueueKind kind);
    bool ShowQueueTabs();
    void printTagged(QueueKind kind);
    void printAll(QueueKind kind);
    // Prints and marks one row of a kind's list; reports its own failure
    // (the item then stays in the queue) and returns.
    void printQueueItem(QueueKind kind, int row);
    void PrintLabQueueItem(int row);
    bool PrintRadiologyQueueItem(QueueKind kind, int row);
};

// The results button's window: opens "Verified Results" modal when the
// station's queue holds results; else only tells so.
void OpenVerifiedResults();

} // namespace results::print
