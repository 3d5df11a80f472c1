#pragma once

// What the report commands of the main window and of the chart's report list
// share: the report as a command hands it over (layout path, parameter
// values, preview title and group tree), the two period dialogs and the
// user validation that some reports ask for first.
//
//   if (!reportcalls::askReportPeriod(QStringLiteral("Enter Report Date for Income Report")))
//       return;                                     // closed without a period
//   reportcalls::showReport({QStringLiteral("\\Reports\\Nurse_Station_Income_Summary.RPT"),
//                            {from, to, code, showAmount}, false, QStringLiteral("Income Report (Summary)")});

#include <QString>
#include <QVariantList>

#include <functional>

namespace reportcalls {

struct ReportCall {
    QString path;             // what follows the program folder, e.g. "\\Reports\\MonthlyCensus.RPT"
    QVariantList values;      // element i fills the layout's parameter field i + 1
    bool showGroupTree = false;
    QString title;            // the preview's caption ("" leaves it empty)
};

// PrepareReport with the program folder followed by call.path and the values,
// then ShowReport with no direct print and the non-modal preview. Failures
// (a missing layout, a database error) are thrown to the calling handler.
void showReport(const ReportCall &call);

// Told of every report showReport hands to the engine, before it is opened
// (tests read the exact values here). An empty observer removes it.
using Observer = std::function<void(const ReportCall &)>;
void setObserver(Observer observer);

// Shows frmReport modal. A caption that is not null replaces the dialog's own
// ("ENTER Report Date"). True when the user chose a period: ReportDateFrom and
// ReportDateTo of reportDates() hold it.
bool askReportPeriod(const QString &caption = QString());

// Shows frmReportMonth modal, with its starting case number when asked. True
// when a month was chosen: ReportDateFrom/To hold its first and last day and,
// with the number, LogbookStartNumber holds it.
bool askReportMonth(bool withStartingNumber);

// The user validation some reports ask for. Shows the validation dialog;
// while nobody was validated, asks `refusedText` + line break + "Are you sure
// you want to print this report?" (Yes: the dialog again; No: false).
bool validateUserForReport(const QString &refusedText);

} // namespace reportcalls
