#pragma once

// The chart with its result tabs, and a mother (560001, admission 560101)
// with results in every department: two of each kind where a list has
// several columns to show, one with Null fields (no result date, no reading
// doctor, no interpretation).

#include "support/chart/ChartFixtures.h"

#include "chart/frmFinal.h"
#include "results/ResultTabs.h"

#include <QDateTime>
#include <QTabWidget>

namespace testsupport {

class ResultTabsTest : public PatientChartTest {
protected:
    static inline const QString HospNum = QStringLiteral("560001");
    static inline const QString Admission = QStringLiteral("560101");
    // The times the rows carry, and how the lists show them.
    static inline const QDateTime Requested{QDate(2026, 3, 9), QTime(14, 5, 9)};
    static inline const QDateTime Released{QDate(2026, 3, 10), QTime(8, 30, 0)};
    static inline const QString RequestedText = QStringLiteral("03/09/2026 02:05:09 PM");
    static inline const QString ReleasedText = QStringLiteral("03/10/2026 08:30:00 AM");

    void SetUp() override;
    void TearDown() override;

    // The chart on the mother's results tab (the X-ray list loaded).
    frmFinal &openResults();
    // Chooses a result tab as the nurse does.
    void chooseResultTab(frmFinal &chart, int tab) { chart.tabSSTab2->setCurrentIndex(tab); }
    template <class Page>
    Page &resultPage(frmFinal &chart, int tab)
    {
        auto *page = chart.pageAs<Page>(resultSlot(tab));
        EXPECT_NE(page, nullptr);
        return *page;
    }

    void addRadiologyResult(const QString &table, const QString &requestNum, const QVariant &resultDate,
                            const QVariant &reader, const QVariant &interpretation);
    // One result line of the laboratory, on `when`.
    void addLabResult(const QString &section, const QString &examId, const QString &exam, const QString &line,
                      const QVariant &result, const QVariant &normalValue, const QDateTime &when,
                      const QString &requestNum = QStringLiteral("L1"), const QVariant &chargeSlip = QVariant());
    // A result of the heart station (HS), rehabilitation (PT), nuclear (NU),
    // pulmonary (PF) or neurology (NE).
    void addDepartmentResult(const QString &department, const QString &requestNum, const QVariantMap &values);
};

} // namespace testsupport
