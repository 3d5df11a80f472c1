#pragma once

#include "services/StationWindows.h"

class ChartContext;
namespace db { class Connection; }
class QPushButton;
namespace ui { class FlexGrid; }

// "REQUEST FORM REPRINTING": the chart patient's sends to one department,
// one row per send; a click shows the send's items; "&Reprint" prints its
// request form again, marked "DUPLICATE COPY", after the user validation.
class frmRequestReprint : public StationDialog {
    Q_OBJECT
public:
    explicit frmRequestReprint(QWidget *parent = nullptr);

    void setRevenueID(const QString &revenue) { m_revenue = revenue; }   // "PH" or "CS"
    void setChart(ChartContext *chart) { m_chart = chart; }

    ui::FlexGrid *mshPerTransaction = nullptr;
    ui::FlexGrid *mshDetailed = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void cmdPrint_Click();
    void mshPerTransaction_Click();

protected:
    void Form_Load() override;

private:
    void LoadRequestList();
    void LoadRequestItems();
    void PrintRequestCopy();
    // The send of the request list's current row still has the items the
    // list counted (none revoked since it was read): db::ChangedMeanwhile
    // naming the item and who revoked it otherwise.
    void requireSendAsListed(db::Connection &connection) const;
    QString idNum() const;

    QString m_revenue;
    ChartContext *m_chart = nullptr;
};

// Shows the reprint window for `revenue` modally for the chart's patient.
void showRequestReprint(const QString &revenue, ChartContext &chart);
