#pragma once

// The road of a command's report: the report as a command hands it over
// (layout path, parameter values, preview title and group tree), where it
// goes (the report engine, or what a test installed in its place), the two
// period dialogs and the user validation that some reports ask for first.
//
//   if (!reportcalls::askReportPeriod(QStringLiteral("Enter Report Date for Income Report")))
//       return;                                     // closed without a period
//   reportcalls::showReport({QStringLiteral("\\Reports\\Nurse_Station_Income_Summary.RPT"),
//                            {from, to, code, showAmount}, false, QStringLiteral("Income Report (Summary)")});

#include <QString>
#include <QVariantList>

namespace reportcalls {

struct ReportCall {
    QString path;             // what follows the program folder, e.g. "\\Reports\\MonthlyCensus.RPT"
    QVariantList values;      // element i fills the layout's parameter field i + 1
    bool showGroupTree = false;
    QString title;            // the preview's caption ("" leaves it empty)
    bool modal = false;       // the modal preview, which returns when it is closed
    struct Subreport {
        QString name;
        QVariantList values;
    };
    QList<Subreport> subreports = {};   // filled in this order after the report
    bool printDirectly = false;    // to the printer at once instead of a preview

    // The layout's file name without its folder ("MonthlyCensus.RPT").
    QString fileName() const;
};

// Shows a command's report in a preview (non-modal unless the call says so)
// or prints it at once: hands it to the installed sink, by default the
// report engine. Failures (a missing layout, a database
// error) are thrown to the calling handler.
void showReport(const ReportCall &call);

// Where showReport hands its reports: the report engine. Tests install a
// subclass that records them (and may pass them on to this one).
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // PrepareReport with the program folder followed by call.path and the
    // values, PrepareSubreport for each subreport, then ShowReport with the
    // call's direct print and preview.
    virtual void show(const ReportCall &call);
};
// Installs `sink` (not owned); nullptr puts the report engine back.
void installSink(ReportSink *sink);

// Shows frmReport modal. A caption that is not null replaces the dialog's own
// ("ENTER Report Date"). True when the user chose a period: ReportDateFrom and
// ReportDateTo of reportDates() hold it.
bool askReportPeriod(const QString &caption = QString());

// Shows frmReportMonth modal, with its starting case number when asked. True
// when a month was chosen: ReportDateFrom/To hold its first and last day and,
// with the number, LogbookStartNumber holds it.
bool askReportMonth(bool withStartingNumber);

// The user validation some reports ask for (validateUser); while
// nobody was validated, asks `refusedText` + line break + "Are you sure
// you want to print this report?" (Yes: the dialog again; No: false).
bool validateUserForReport(const QString &refusedText);

} // namespace reportcalls
