#include "ReportCall.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"

#include <QLabel>
#include <QLineEdit>

namespace reportcalls {

namespace {

Observer &observer()
{
    static Observer current;
    return current;
}

bool periodChosen()
{
    return !reportDates().ReportDateFrom.isEmpty() && !reportDates().ReportDateTo.isEmpty();
}

} // namespace

void showReport(const ReportCall &call)
{
    if (observer())
        observer()(call);
    // The commands name the layout after the program folder with "\"; the
    // engine takes either slash.
    QString relative = call.path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    PrepareReport(programFile(relative), call.values);
    ShowReport(call.showGroupTree, call.title, false, false);
}

void setObserver(Observer next)
{
    observer() = std::move(next);
}

bool askReportPeriod(const QString &caption)
{
    auto &dialog = ui::window<frmReport>();
    if (!caption.isNull())
        dialog.setWindowTitle(caption);
    dialog.exec();
    return periodChosen();
}

bool askReportMonth(bool withStartingNumber)
{
    auto &dialog = ui::window<frmReportMonth>();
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
    for (;;) {
        if (ValidateTransactionUser())
            return true;
        if (!prompts::question(refusedText + QStringLiteral("\nAre you sure you want to print this report?"),
                               QStringLiteral("Notification"), prompts::Icon::Information))
            return false;
    }
}

} // namespace reportcalls
