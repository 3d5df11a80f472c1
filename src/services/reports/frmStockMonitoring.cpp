/*
 * Lets the user choose between two kinds of station stock and shows the stock report for that
 * choice in a modal preview. The View button turns the checked option into the report's single
 * parameter; the dialog accepts only after the preview has returned without an error. Each way of
 * closing runs through done(), which clears the choice so that the same dialog object can be shown
 * again.
 */
#include "frmStockMonitoring.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StationWindow.h"
#include "services/Globals.h"
#include "services/Reports.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmStockMonitoring::frmStockMonitoring(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStockMonitoring"));
    setWindowTitle(QStringLiteral("Stock Monitoring"));

    Label1 = new QLabel(QStringLiteral("Revenue Selection"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The order is tied to cmdBtn_Click, which reads button 0 as "DF" and button 1 as "VS".
    const char *options[] = {"Station Medicines", "Station Supplies"};
    for (int i = 0; i < 2; ++i) {
        optLocations[i] = new QRadioButton(QLatin1String(options[i]), this);
        optLocations[i]->setObjectName(QStringLiteral("optLocations%1").arg(i));
        layout->addWidget(optLocations[i]);
    }
    auto *buttons = ui::buttonArray(this, cmdBtn, {"View", "Close"}, QStringLiteral("cmdBtn"),
                                   [this](int i) { cmdBtn_Click(i); });
    layout->addLayout(buttons);
}

void frmStockMonitoring::cmdBtn_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    QString revenue;
    if (optLocations[0]->isChecked())
        revenue = QStringLiteral("DF");
    else if (optLocations[1]->isChecked())
        revenue = QStringLiteral("VS");
    if (revenue.isEmpty()) {
        prompts::information(QStringLiteral("Please select revenue to view stock monitoring."));
        return;
    }
    // Set only after ShowReport has returned, so a failure in either report call leaves the dialog
    // open with its choice intact.
    bool shown = false;
    guarded([&] {
        PrepareReport(programFile(QStringLiteral("Reports/StockMonitoring.RPT")), {revenue});
        ShowReport(false, QStringLiteral("Stocks Monitoring"), false, true);
        shown = true;
    });
    if (shown)
        accept();
}

void frmStockMonitoring::done(int result)
{
    QDialog::done(result);
    // Closing unloads the window: no revenue is chosen at the next showing,
    // which opens on the first choice again.
    for (QRadioButton *option : optLocations) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // exclusivity is lifted for the reset and restored afterwards.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    ui::forgetKeyboard(*this);
}
