// Every dialog the program shows, whoever made it, opens centred on the
// window that asked for it, and goes back there when the window system puts
// it elsewhere while mapping it.

#include "platform/ui/DialogPlacement.h"
#include "support/MoveLog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(DialogPlacement, EveryDialogOpensCentredOnItsWindowAndGoesBackThereFromTheCorner)
{
    ui::centreEveryDialog();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget asker;
    asker.setGeometry(screen.adjusted(80, 60, -20, -10));
    asker.show();
    QApplication::setActiveWindow(&asker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asker.isActiveWindow(); }, 5000));
    const QPoint centre = asker.frameGeometry().center();
    const auto centred = [&](const QWidget &dialog) {
        return (dialog.frameGeometry().center() - centre).manhattanLength() <= 4;
    };

    const struct {
        const char *name;
        std::function<QDialog *()> make;
    } dialogs[] = {
        // A message box sizes itself only as it shows.
        {"message box", [&] { return new QMessageBox(QMessageBox::Warning, "Notification", "A message.", QMessageBox::Ok, &asker); }},
        // A dialog made without an owner.
        {"dialog without owner", [] {
             auto *dialog = new QDialog;
             dialog->resize(300, 200);
             return dialog;
         }},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        QApplication::setActiveWindow(&asker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.isActiveWindow(); }, 5000));
        std::unique_ptr<QDialog> dialog(d.make());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return centred(*dialog); }, 3000))
            << "opened at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();

        testsupport::MoveLog moves;
        dialog->installEventFilter(&moves);
        dialog->windowHandle()->setFramePosition(screen.topLeft());
        EXPECT_TRUE(QTest::qWaitFor([&] { return moves.framesAt.contains(screen.topLeft()) && centred(*dialog); }, 3000))
            << "left at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
    }
}

} // namespace
