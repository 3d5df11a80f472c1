// The item cell of a service department in "Receivable Update", on the demo
// hospital: the laboratory (LB) has no services in the revenue catalogue,
// so a code or name typed under it finds nothing; the window says so
// instead of doing nothing. A search that offered services and was closed
// without a pick is the nurse's choice and says nothing.

#include "support/late_charges/ReceivableDemoTest.h"

#include "platform/ui/FlexGrid.h"
#include "services/charging/ChargeEntryGrid.h"

#include <QDialog>

using namespace testsupport;

namespace {

namespace col = charging::col;

using ReceivableServiceCell = ReceivableDemoTest;

} // namespace

TEST_F(ReceivableServiceCell, AServiceThatCannotBeFoundSaysWhy)
{
    components.codeSearch.SearchMode = true;   // the program's search: a list opens where there are services
    struct Case {
        const char *department;
        const char *typed;
        bool listOpens;
        QStringList said;
    };
    const Case cases[] = {
        {"LB", "BT", false,
         {"Department LB has no services to charge here: BT was not found. Please refer to the list of department codes."}},
        {"LB", "BLOOD", false,
         {"Department LB has no services to charge here: BLOOD was not found. Please refer to the list of department "
          "codes."}},
        {"OR", "XYZ", true, {}},   // the list of the OR's services was shown and closed
    };
    frmRecievable &window = openWindow();
    choose(window, Alcantara);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        key(window, QLatin1String(c.department));
        bool listShown = false;
        if (c.listOpens)
            onNextModal([&](QWidget *list) {
                listShown = true;
                static_cast<QDialog *>(list)->reject();
            });
        prompts->clear();
        key(window, QLatin1String(c.typed));
        QTRY_COMPARE(listShown, c.listOpens);
        EXPECT_EQ(prompts->texts(), c.said);
        // The editor stays on the item cell with what was typed, to be put right.
        EXPECT_EQ(window.entryGrid().Col(), int(col::ItemCode));
        EXPECT_EQ(window.txtEntry->text(), QLatin1String(c.typed));
        EXPECT_TRUE(window.entryGrid().TextMatrix(1, col::ItemCode).isEmpty());
        // Back to the department cell for the next case.
        window.entryGrid().click(1, col::Department);
    }
}
