// The main window's polling timers and alert buttons. The polls are filled
// in with the windows that do the work they announce.

#include "shell/mdiDRMenu.h"

#include "dr_records/DrRecords.h"
#include "platform/ui/Blinker.h"
#include "services/Globals.h"

#include <QColor>
#include <QPushButton>
#include <QTimer>

namespace {

// Blink colours by step (0 to 11): the results button runs from light yellow
// to dark olive and back, the labor button from light pink to salmon and back.
const QColor kCommunicationBlink[12] = {
    {255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
    {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192},
};
const QColor kLaborBlink[12] = {
    {255, 208, 208}, {255, 192, 192}, {255, 176, 176}, {255, 160, 160}, {255, 144, 144}, {255, 128, 128},
    {255, 128, 128}, {255, 144, 144}, {255, 160, 160}, {255, 176, 176}, {255, 192, 192}, {255, 208, 208},
};

} // namespace

void mdiDRMenu::tmrComm_Timer()
{
}

void mdiDRMenu::tmrLabor_Timer()
{
    guarded([&] {
        if (dr_records::IsAnyMotherInLabor()) {
            cmdLabor->show();
            tmrButton->start();
        } else {
            cmdLabor->hide();
            // "Visible" is the button's own flag: isVisible() would also be
            // false while the main window itself is hidden or not yet shown,
            // and would stop the results button's blink.
            if (cmdCommunication->isHidden())
                tmrButton->stop();
        }
    });
}

void mdiDRMenu::tmrChkDischarge_Timer()
{
}

void mdiDRMenu::tmrButton_Timer()
{
    // A hidden button keeps whatever colour it had.
    const int step = BlinkStep >= 0 && BlinkStep < 12 ? BlinkStep : 0;
    if (!cmdCommunication->isHidden())
        ui::setBackColor(cmdCommunication, kCommunicationBlink[step]);
    if (!cmdLabor->isHidden())
        ui::setBackColor(cmdLabor, kLaborBlink[step]);
    BlinkStep = step == 11 ? 0 : step + 1;
}

void mdiDRMenu::tmrNotice_Timer()
{
}

void mdiDRMenu::tmrMerlin_Timer()
{
}

void mdiDRMenu::cmdCommunication_Click()
{
}

void mdiDRMenu::cmdLabor_Click()
{
    dr_records::OpenMothersInLabor();
}

void mdiDRMenu::cmdDischarge_Click()
{
}

void mdiDRMenu::Agent1_DblClick(const QString &characterId)
{
    Q_UNUSED(characterId);
}
