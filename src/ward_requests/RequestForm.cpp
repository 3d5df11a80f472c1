/*
 * Puts the request form's report call together from the chart header and the copy's own data; it
 * shows nothing itself, the caller hands the result to showReport.
 */
#include "ward_requests/RequestForm.h"

#include "chart/ChartContext.h"

namespace wardrequests {

reportcalls::ReportCall requestFormCall(const ChartHeader &header, const RequestFormCopy &copy)
{
    reportcalls::ReportCall call;
    call.path = QStringLiteral("\\Reports\\PHCSRequest.RPT");
    // The order counts: the empty fifth value holds its place, and dropping it would shift the
    // account and all that follow. The fourth joins age and sex, as in 45/F.
    call.values = {copy.reprint ? QStringLiteral("DUPLICATE COPY") : QStringLiteral("ORIGINAL COPY"),
                   header.txtPatient,
                   header.txtPno,
                   header.txtAge + QStringLiteral("/") + header.txtSex,
                   QString(),
                   header.txtPxAccount,
                   header.txtRoom,
                   copy.userName,
                   copy.revenue,
                   header.txtId,
                   copy.userCode,
                   copy.reprint,
                   copy.reprint ? copy.requestNum : QString()};
    call.showGroupTree = false;
    call.title = copy.title;
    call.modal = true;
    return call;
}

}   // namespace wardrequests
