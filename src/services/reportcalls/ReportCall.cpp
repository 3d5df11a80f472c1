/*
 * Carries a command's report from the questions asked beforehand to the report engine. The two
 * period dialogs leave their answer in reportDates(), so a command asks first, builds its
 * parameter values from those dates and then calls showReport. That hands the call to the
 * installed sink or, without one, to a plain ReportSink, which prepares the layout, then the
 * subreports, and shows the report last.
 */
#include "ReportCall.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/UserValidation.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"

#include <QLabel>
#include <QLineEdit>

namespace reportcalls {

namespace {

ReportSink *&installedSink()
{
    static ReportSink *sink = nullptr;
    return sink;
}

bool periodChosen()
{
    return !reportDates().ReportDateFrom.isEmpty() && !reportDates().ReportDateTo.isEmpty();
}

} // namespace

QString ReportCall::fileName() const
{
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

void showReport(const ReportCall &call)
{
    static ReportSink engine;
    (installedSink() ? installedSink() : &engine)->show(call);
}

void installSink(ReportSink *sink)
{
    installedSink() = sink;
}

void ReportSink::show(const ReportCall &call)
{
    // The commands name the layout after the program folder with "\"; the
    // engine takes either slash.
    QString relative = call.path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading slashes go so that the rest is relative to the program folder: "\Reports\A.RPT"
    // becomes "Reports/A.RPT".
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    PrepareReport(programFile(relative), call.values);
    for (const ReportCall::Subreport &sub : call.subreports)
        PrepareSubreport(sub.name, sub.values);
    ShowReport(call.showGroupTree, call.title, call.printDirectly, call.modal);
}

bool askReportPeriod(const QString &caption)
{
    auto &dialog = ui::window<frmReport>();
    if (!caption.isNull())
        dialog.setWindowTitle(caption);
    dialog.exec();
    // The dates decide, not the dialog's result: frmReport fills them only when View accepts a
    // valid range.
    return periodChosen();
}

bool askReportMonth(bool withStartingNumber)
{
    auto &dialog = ui::window<frmReportMonth>();
    // Needed at each call, since the dialog's done() hides and disables the box again.
    if (withStartingNumber) {
        dialog.Label2->setVisible(true);
        dialog.txtCase->setEnabled(true);
        dialog.txtCase->setVisible(true);
    }
    dialog.exec();
    return periodChosen();
}

bool validateUserForReport(const QString &refusedText)
{
    return validateOrAskAgain(refusedText + QStringLiteral("\nAre you sure you want to print this report?"),
                                      QStringLiteral("Notification"));
}

} // namespace reportcalls
