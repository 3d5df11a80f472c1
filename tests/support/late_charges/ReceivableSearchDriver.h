#pragma once

// "Search Patient" of "Receivable Update" as a nurse uses it, for the test
// executables that link the late charges.

#include "support/TestSupport.h"

#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace testsupport {

// Runs the window's "Search Patient": searches `lastName` among in- or
// out-patients and double-clicks the row of `idNum` (no row: closes);
// `beforeChoice` runs between the search and the double-click.
inline void searchAndChooseReceivable(frmRecievable &window, const QString &lastName, bool inPatient,
                                      const QString &idNum, const std::function<void()> &beforeChoice = {})
{
    onNextModal([&](QWidget *dialog) {
        auto *search = qobject_cast<frmSearchRecievable *>(dialog);
        ASSERT_NE(search, nullptr);
        search->optPatientType[inPatient ? 0 : 1]->click();
        search->txtSearch[0]->setText(lastName);
        search->Command1->click();
        const int row = search->mshflexList->findRow(2, idNum);
        if (row < 1) {
            search->Command2->click();
            return;
        }
        search->mshflexList->setRow(row);
        if (beforeChoice)
            beforeChoice();
        search->mshflexList_DblClick();
        if (search->isVisible())
            search->Command2->click();   // refused: the nurse closes the search
    });
    window.Command1[3]->click();
}

} // namespace testsupport
