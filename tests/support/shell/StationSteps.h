#pragma once

// Steps of the nurse's day on the demo hospital that several window tests
// take the same way.

#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace testsupport {

// Enter on the mother's row of the patient list already open, as the nurse
// opens a chart.
inline frmFinal &chooseOnPatientList(const QString &idNum)
{
    frmSearch &list = ui::window<frmSearch>();
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
    EXPECT_GT(row, 0) << idNum.toStdString() << " is not on the patient list";
    list.mshflexList->setRow(row);
    list.mshflexList_KeyDown(Qt::Key_Return, {});
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    return chart;
}

// The chart of a mother, the patient list opened from the main window first.
inline frmFinal &openChartFromPatientList(mdiDRMenu &menu, const QString &idNum)
{
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    menu.openPatientList();
    settle();
    frmFinal &chart = chooseOnPatientList(idNum);
    settle();
    return chart;
}

// Receivable Update from the main menu, with the demo's billed mother not
// yet invoiced (ALCANTARA, 900101) chosen in its patient search.
inline frmRecievable &openReceivableUpdateForAlcantara()
{
    latecharges::OpenReceivableUpdate();
    frmRecievable &w = ui::window<frmRecievable>();
    onNextModal([](QWidget *dialog) {
        auto *search = qobject_cast<frmSearchRecievable *>(dialog);
        ASSERT_NE(search, nullptr);
        search->optPatientType[0]->click();
        search->txtSearch[0]->setText(QStringLiteral("ALCANTARA"));
        search->Command1->click();
        search->mshflexList->setRow(search->mshflexList->findRow(2, QStringLiteral("900101")));
        search->mshflexList_DblClick();
    });
    w.Command1[3]->click();
    return w;
}

} // namespace testsupport
