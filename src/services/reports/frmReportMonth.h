#pragma once

#include "services/StationWindows.h"

#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a report month and, when the caller shows and enables `Label2`
// and `txtCase` before showing it (modal), a starting case number. Leaves the
// first and last day of the month in reportDates().ReportDateFrom/To
// ("MM/dd/yyyy"; empty when cancelled) and the number in LogbookStartNumber.
class frmReportMonth : public StationDialog {
    Q_OBJECT
public:
    explicit frmReportMonth(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "Report Month"
    QDateEdit *dtpMonth = nullptr;
    QLabel *Label2 = nullptr;   // "Starting Case No."
    QLineEdit *txtCase = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "OK", 1 "Cancel"

    // The first and the last day of the month of `date`, as "MM/dd/yyyy".
    static QString firstDayText(const QDate &date);
    static QString lastDayText(const QDate &date);

public slots:
    void cmdOption_Click(int index);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load() override;
    bool takeStartingNumber();
};
