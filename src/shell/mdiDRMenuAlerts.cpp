// The main window's polling timers and alert buttons. The polls are filled
// in with the windows that do the work they announce.

#include "shell/mdiDRMenu.h"

#include "dr_records/DrRecords.h"
#include "services/Globals.h"

#include <QPushButton>
#include <QTimer>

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
