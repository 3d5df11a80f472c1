#include "support/services/UserLogs.h"

#include "platform/report/ReportViewer.h"
#include "services/access/frmUserLogs.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace testsupport {

QString userLogsListing(const QString &transactionType)
{
    frmUserLogs window;
    window.show();
    window.cboTransactions->setCurrentText(transactionType);
    // A day either side: a log written just before midnight stays listed
    // when the window opens just after it.
    window.dtpStartDate->setDate(window.dtpStartDate->date().addDays(-1));
    window.dtpEndDate->setDate(window.dtpEndDate->date().addDays(1));
    QString text;
    onNextModal([&](QWidget *modal) {
        if (auto *sheet = qobject_cast<report::frmReportMedicationsheet *>(modal))
            text = sheet->CRViewer1->report()->toText();
        modal->close();
    });
    window.lblSearch->click();
    window.close();
    return text;
}

} // namespace testsupport
