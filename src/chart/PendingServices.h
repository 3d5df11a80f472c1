#pragma once

// Shared services the chart calls that are being added to services/ in
// parallel. Until they are merged, minimal local versions stand in for them
// (PendingServices.cpp); this file goes away once they are.

#include <QString>
#include <QVariantList>

class QWidget;

#if __has_include("services/checks/RequestChecks.h")
#include "services/checks/RequestChecks.h"
#else
bool CannotRevokeRequest(const QString &RequestNum);
#endif

#if __has_include("services/checks/PatientChecks.h")
#include "services/checks/PatientChecks.h"
#else
bool IsHMORateType(const QString &IDNum);
QString GetGuarantor(const QString &IDNum);
void LoadPatientTags(QWidget &chart, const QString &txtId,
                     const QString &baseCaption = QStringLiteral("Clinical Procedures"));
#endif

#if __has_include("services/Reports.h")
#include "services/Reports.h"
#else
void PrepareReport(const QString &reportPath, const QVariantList &values);
void PrepareSubreport(const QString &subreportName, const QVariantList &values);
void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview);
#endif
