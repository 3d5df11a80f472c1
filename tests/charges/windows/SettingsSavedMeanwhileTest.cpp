// The station's charge settings on two workstations of one data folder, on
// the demo hospital: the package builder and the mark-up table store
// nothing over what another workstation (a connection of its own) saved
// since the window read it; they say so and show what is stored, and a
// save made after that stores.

#include "support/FaultInjection.h"
#include "support/KeptEntries.h"
#include "support/TestSupport.h"

#include "charges/frmBuildPackage.h"
#include "charges/frmMarkupSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace testsupport;

namespace {

class SettingsOnTwoWorkstations : public DemoStationTest {
protected:
    void TearDown() override
    {
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoStationTest::TearDown();
    }
    // The items of a package shown in the builder, as "department item quantity".
    static QStringList shownItems(const frmBuildPackage &w)
    {
        QStringList rows;
        for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
            rows << w.mshflexEntry->TextMatrix(r, 1) + ' ' + w.mshflexEntry->TextMatrix(r, 2) + ' '
                        + w.mshflexEntry->TextMatrix(r, 4);
        return rows;
    }
    QStringList storedItems()
    {
        return rowTexts(conn().query("SELECT RevenueID, ItemID, Quantity, UserID FROM BUILD_FILE..tbCoPackageItems "
                                     "WHERE PackageID = 'NSD1' AND RecordStatus = 'A' ORDER BY PackageItemID"));
    }
};

} // namespace

TEST_F(SettingsOnTwoWorkstations, APackageSavedMeanwhileIsNotWrittenOver)
{
    frmBuildPackage &w = ui::window<frmBuildPackage>();
    w.show();
    w.mshflexPackage->setRow(w.mshflexPackage->findRow(1, "NSD1"));
    w.mshflexPackage_DblClick();
    ASSERT_EQ(shownItems(w), (QStringList{"DR DR002 1", "DF DF0001 2", "VS VS0002 1", "LB CBC 1"}));
    // The nurse makes the oxytocin three and removes the blood count ...
    w.mshflexEntry->setTextMatrix(2, 4, "3");
    w.mshflexEntry->setRow(4);
    w.cmdItemOption[2]->click();
    // ... while REYES, on another workstation, saves the package without the cord clamp.
    {
        const std::unique_ptr<db::Connection> other = database->open();
        db::Transaction save(*other);
        other->execute(" Update Build_file..tbCoPackageItems  Set RecordStatus='I'  Where PackageID = 'NSD1';");
        for (const QStringList &item : {QStringList{"DR002", "DELIVERY ROOM FEE", "1", "DR", "", ""},
                                        QStringList{"DF0001", "OXYTOCIN 10 IU/ML AMPULE", "2", "DF", "DR-DF", "PH"},
                                        QStringList{"CBC", "COMPLETE BLOOD COUNT", "1", "LB", "", ""}})
            other->call("Build_File..sp_Save_Package_Items",
                        {item[0], item[1], item[2], item[3], "DR", "NSD1", "NORMAL DELIVERY PACKAGE", item[4], item[5], "N002"});
        save.commit();
    }
    const QStringList theirs = storedItems();
    prompts->clear();
    emptyClipboard();
    w.cmdItemOption[1]->click();   // Update/Save

    const QStringList typed{"Details, row 2: Dept.Code: DF, Item Code: DF0001, Item Description: OXYTOCIN 10 IU/ML AMPULE, "
                            "Quantity: 3",
                            "Details, row 4 removed: Dept.Code: LB, Item Code: CBC, Item Description: COMPLETE BLOOD "
                                 "COUNT, Quantity: 1"};
    EXPECT_EQ(prompts->texts(), QStringList{refusalKeeping("The items of package NSD1 were saved meanwhile on another "
                                                           "workstation by REYES. The window now shows it.",
                                                           typed)});
    EXPECT_EQ(clipboardText(), typed.join('\n'));
    EXPECT_EQ(storedItems(), theirs) << "nothing written over";
    EXPECT_EQ(w.tabPackage->currentIndex(), 1) << "the package stays shown";
    EXPECT_EQ(shownItems(w), (QStringList{"DR DR002 1", "DF DF0001 2", "LB CBC 1"})) << "as stored now";

    // Her change made on what is stored now is saved.
    w.mshflexEntry->setRow(3);
    w.cmdItemOption[2]->click();
    prompts->clear();
    w.cmdItemOption[1]->click();
    EXPECT_EQ(prompts->last(), "Package Item(s) successfully saved!");
    EXPECT_EQ(storedItems(), (QStringList{"DR|DR002|1|N001", "DF|DF0001|2|N001"}));
}

TEST_F(SettingsOnTwoWorkstations, AMarkUpChangedMeanwhileIsNotWrittenOver)
{
    frmMarkupSettings window;
    window.show();
    const int row = window.grdListing->findRow(3, "EMERGENCY PROCEDURE 30%");
    window.grdListing->setRow(row);
    window.cmdEdit->click();
    window.txtMarkup->setText("0.35");
    const QString code = window.txtCode->text();
    // Another workstation saves it at 0.4, as the window saves it.
    {
        const std::unique_ptr<db::Connection> other = database->open();
        other->call("Station..SaveDRMarkupValues", {code, "0.4", "EMERGENCY PROCEDURE 30%", "A", "*"});
    }
    prompts->clear();
    emptyClipboard();
    window.cmdSave->click();

    EXPECT_EQ(prompts->texts(), (QStringList{"Are you sure you want to save this entry?",
                                             refusalKeeping("Mark-up " + code + " (EMERGENCY PROCEDURE 30%) was changed "
                                                            "meanwhile on another workstation. The window now shows it.",
                                                            {"Mark up: 0.35"})}));
    EXPECT_EQ(clipboardText(), "0.35") << "her value alone, to paste back";
    const auto stored = [&] {
        return scalar("SELECT MarkUp FROM STATION..tbDRMarkUp WHERE CAST(MarkupID AS varchar(20)) = ?", {code}).toDouble();
    };
    EXPECT_EQ(stored(), 0.4) << "nothing written over";
    EXPECT_EQ(window.txtMarkup->text(), "0.4") << "the row as stored";
    EXPECT_TRUE(window.txtMarkup->isEnabled()) << "still being edited";

    window.txtMarkup->setText("0.35");
    window.cmdSave->click();
    EXPECT_EQ(prompts->last(), "Mark up successfully saved.");
    EXPECT_EQ(stored(), 0.35);
}
