// The request menu's layout by the hospital's settings, and the request
// windows' Delete command.

#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"
#include "ward_requests/frmPharmacyRequest.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

using W = RequestEntryWindow;

// Opens the request menu and the supply entry window on the fixture's chart and checks what the
// nurse sees. Settings are written before a menu is opened, and the visible buttons are then
// compared as a list of captions read from top to bottom. The Delete test types lines into the
// entry grid and follows its row count, codes and row numbers through a refused and an accepted
// deletion.
class RequestMenu : public wardtest::WardRequestTest {
protected:
    frmPharmacyRequest &openMenu(const QString &revenue)
    {
        // One test opens the menu twice with different settings, so the earlier window is unloaded
        // first and the next one is laid out anew.
        ui::unload<frmPharmacyRequest>();
        frmPharmacyRequest &menu = ui::window<frmPharmacyRequest>();
        menu.SetRevenue(revenue);
        menu.setChart(&chart);
        menu.show();
        return menu;
    }
    // The visible commands from the top.
    QStringList commands(const frmPharmacyRequest &menu) const
    {
        QList<QPushButton *> shown;
        for (QPushButton *b : menu.cmdRequest)
            if (!b->isHidden() && b->y() + b->height() <= menu.height())
                shown << b;
        // The button array is not relied on to follow the screen order, so the captions are sorted
        // by height on the menu.
        std::sort(shown.begin(), shown.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        QStringList captions;
        for (QPushButton *b : shown)
            captions << b->text();
        return captions;
    }
};

TEST_F(RequestMenu, TheSettingsDecideWhatIsOffered)
{
    setting("PATIENT_DATA..tbHospitalInfo", "IsAllowPostReturnMedicinesInDR", 0);
    frmPharmacyRequest &plain = openMenu(QStringLiteral("PH"));
    EXPECT_EQ(plain.lblPharmacy->text(), QStringLiteral("Pharmacy Menu"));
    EXPECT_EQ(commands(plain), (QStringList{"Request Entry", "Post Returned Medicines", "Close"}));
    // With the setting at 0 the returns command stays in the list but is disabled; the second half
    // turns it on.
    EXPECT_FALSE(plain.cmdRequest[3]->isEnabled());

    setting("STATION..tbNursing_Settings", "PrintPHCSRequest", 1);
    setting("PATIENT_DATA..tbHospitalInfo", "IsAllowPostReturnMedicinesInDR", 1);
    frmPharmacyRequest &supplies = openMenu(QString());
    EXPECT_EQ(supplies.lblPharmacy->text(), QStringLiteral("Supplies Menu"));
    EXPECT_EQ(commands(supplies),
              (QStringList{"Request Entry", "Post Returned Supplies", "Reprint Request Forms", "Close"}));
    EXPECT_TRUE(supplies.cmdRequest[3]->isEnabled());
    EXPECT_TRUE(supplies.cmdRequest[0]->isHidden());
    EXPECT_FALSE(supplies.cmdRequest[0]->isEnabled());
}

TEST_F(RequestMenu, DeleteAsksThenRemovesAndRenumbers)
{
    W &w = openEntry<frmCSREntry>();
    w.cmdMedOption_Click(2);
    EXPECT_EQ(prompts->last(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
    enter(w, QStringLiteral("20001"));
    w.entry().moveTo(2, W::ColCode);
    enter(w, QStringLiteral("20002"));
    // Four rows are the heading, the two lines entered and the empty line waiting for the next
    // code.
    ASSERT_EQ(w.mshflexEntry->Rows(), 4);

    // One refusal is queued for the first deletion; the second one below goes through without
    // another answer being set.
    prompts->answers = {prompts::Answer::No};
    w.entry().moveTo(1, W::ColCode);
    w.cmdMedOption_Click(2);
    EXPECT_EQ(prompts->last(), QStringLiteral("Are you sure to delete the request?\nSTERILE GLOVES SIZE 7"));   // names the line
    EXPECT_EQ(w.mshflexEntry->Rows(), 4);

    w.entry().moveTo(1, W::ColCode);
    w.cmdMedOption_Click(2);
    ASSERT_EQ(w.mshflexEntry->Rows(), 3);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, W::ColCode), QStringLiteral("20002"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
}

}   // namespace
