#pragma once

// The request form ("PHCSRequest.RPT"): the first print after a send
// ("ORIGINAL COPY") and the reprint of an earlier send ("DUPLICATE COPY"),
// with the same thirteen values in the same order.

#include "services/reportcalls/ReportCall.h"

#include <QString>

struct ChartHeader;

namespace wardrequests {

struct RequestFormCopy {
    bool reprint = false;       // "DUPLICATE COPY" and the send's request number
    QString revenue;            // "PH" or "CS"
    QString userName;           // who validated
    QString userCode;
    QString requestNum;         // the reprint's; the first print passes ""
    QString title;              // the preview's caption
};

// The report call of the form, the chart's boxes passed untrimmed.
reportcalls::ReportCall requestFormCall(const ChartHeader &header, const RequestFormCopy &copy);

}   // namespace wardrequests
