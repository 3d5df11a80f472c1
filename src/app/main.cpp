/*
 * Starts the desktop program: wires the subsystems to the main menu before its startup step, whose
 * refusal ends the run with exit code 0.
 */
#include "platform/core/LocalTimeZone.h"
#include "platform/ui/Look.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DeliveryRoom"));
    ui::applyLook(app);

    mdiDRMenu menu;
    connectSubsystems(menu);
    if (!menu.startUp())
        return 0;
    menu.showFillingScreen();
    return app.exec();
}
