// A dialog larger than the main window's work area opens inside it, below
// the menu bar and toolbar, instead of over them.

#include "support/TestSupport.h"

#include "platform/ui/DialogPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {

class TallDialog : public QDialog {
public:
    explicit TallDialog(QWidget *parent = nullptr) : QDialog(parent) { resize(1100, 760); }
};

class DialogFit : public testsupport::StationTest {
protected:
    // The menu is a fixture member, so without the reset it would outlive StationTest::TearDown
    // and be destroyed only with the fixture. The dialog is unloaded before the window it opened
    // over.
    void TearDown() override
    {
        ui::unload<TallDialog>();
        menu.reset();
        StationTest::TearDown();
    }
    std::unique_ptr<mdiDRMenu> menu;
};

TEST_F(DialogFit, ATallDialogOpensBelowTheMenuBarInsideTheWorkArea)
{
    menu = std::make_unique<mdiDRMenu>();
    menu->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    menu->show();
    QApplication::setActiveWindow(menu.get());
    QApplication::processEvents();

    // Stays a null rectangle if no dialog opens. QRect::contains returns false for a null
    // rectangle, so the check below then fails.
    QRect opened;
    // Has to be set up before exec(), which blocks. The handler measures the dialog while it is
    // open, and reject() then lets exec() return.
    testsupport::onNextModal([&](QWidget *dialog) {
        opened = dialog->frameGeometry();
        static_cast<QDialog *>(dialog)->reject();
    });
    ui::window<TallDialog>().exec();

    const QRect room = ui::workArea(menu.get());
    // The toolbar's height is the first row under it, so a dialog starting exactly there passes.
    const int belowBars = menu->Toolbar1->mapToGlobal(QPoint(0, menu->Toolbar1->height())).y();
    EXPECT_TRUE(room.contains(opened)) << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                       << opened.height();
    EXPECT_GE(opened.top(), belowBars);
}

} // namespace
