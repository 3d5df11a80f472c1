#pragma once

// Shared services the chart calls that are being added to services/ in
// parallel. Until they are merged, minimal local versions stand in for them
// (PendingServices.cpp); this file goes away once they are.

#include <QString>
#include <QVariantList>

#if __has_include("services/Reports.h")
#include "services/Reports.h"
#else
void PrepareReport(const QString &reportPath, const QVariantList &values);
void PrepareSubreport(const QString &subreportName, const QVariantList &values);
void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview);
#endif
