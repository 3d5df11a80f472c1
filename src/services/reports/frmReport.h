#pragma once

#include "services/StationWindows.h"

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

// Asks for a report's period. The caller may set the caption before showing
// it (modal); the period is left in reportDates().ReportDateFrom/To as
// "MM/dd/yyyy", both empty when the dialog was closed without one.
class frmReport : public StationDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;   // "FROM"
    QLabel *Label2 = nullptr;   // "TO"
    QDateEdit *dtpFrom = nullptr;
    QDateEdit *dtpTo = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "&View", 1 "&Close"

public slots:
    void cmdOption_Click(int index);

protected:
    void done(int result) override;

private:
    void Form_Load() override;
};
