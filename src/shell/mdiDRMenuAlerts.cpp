// The main window's polling timers, alert buttons and the announcing
// character. The windows that do the announced work are opened through the
// hooks of MenuHooks.h.

#include "shell/mdiDRMenu.h"

#include "dr_records/DrRecords.h"
#include "platform/ui/Blinker.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "shell/Alerts.h"
#include "shell/MenuHooks.h"

#include <QColor>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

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

// The longest pause of a poll that keeps failing.
constexpr int kLongestPollPauseMs = 5 * 60 * 1000;

} // namespace

void mdiDRMenu::runAlertPoll(QTimer *timer, bool runsAgain, const std::function<void()> &poll)
{
    QString failure;
    try {
        poll();
        if (const auto own = m_pollIntervals.find(timer); own != m_pollIntervals.end()) {
            timer->setInterval(*own);
            m_pollIntervals.erase(own);
        }
        return;
    } catch (const std::exception &e) {
        failure = ErrorDescription(e);
    } catch (...) {
        failure = QStringLiteral("Unknown error.");
    }
    // A lasting failure (a lost connection) would otherwise stack a box at
    // every tick, since timers go on firing while a box is open.
    timer->stop();
    if (!m_pollIntervals.contains(timer))
        m_pollIntervals.insert(timer, timer->interval());
    timer->setInterval(std::min(timer->interval() * 2, kLongestPollPauseMs));
    if (!m_pollErrorOpen) {
        m_pollErrorOpen = true;
        ShowUnexpectedError(failure);
        m_pollErrorOpen = false;
    }
    if (runsAgain)
        timer->start();
}

void mdiDRMenu::tmrComm_Timer()
{
    runAlertPoll(tmrComm, tmrComm->isActive(), [&] {
        if (shell::HasVerifiedResults(sqlconnection(), session().DepartmentCode)) {
            cmdCommunication->show();
            tmrButton->start();
        } else {
            cmdCommunication->hide();
            if (cmdLabor->isHidden())
                tmrButton->stop();
        }
    });
}

void mdiDRMenu::tmrLabor_Timer()
{
    runAlertPoll(tmrLabor, tmrLabor->isActive(), [&] {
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
    // Reports nothing: a failing poll leaves the button as it was.
    try {
        if (shell::HasPatientsForDischarge(sqlconnection(), session().DepartmentCode)) {
            cmdDischarge->show();
            // The discharge button itself does not blink.
            tmrButton->start();
        } else {
            cmdDischarge->hide();
        }
    } catch (...) {
    }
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
    tmrNotice->stop();
    runAlertPoll(tmrNotice, true, [&] {
        if (shell::DischargeNoticeCount(sqlconnection()) > 0) {
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            Agent1->stopAll();
            Agent1->hide();
        }
        tmrNotice->start();
    });
}

void mdiDRMenu::tmrMerlin_Timer()
{
    AnnounceDischargeNotice();
}

void mdiDRMenu::cmdCommunication_Click()
{
    // Each step goes on whatever the one before did.
    tmrButton->stop();
    tmrComm->stop();
    try {
        if (auto &open = shell::menuHooks().openVerifiedResults)
            open();
    } catch (...) {
    }
    tmrButton->start();
    tmrComm->start();
    tmrComm_Timer();
}

void mdiDRMenu::cmdLabor_Click()
{
    dr_records::OpenMothersInLabor();
}

void mdiDRMenu::cmdDischarge_Click()
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("4"))) {
            prompts::information(QStringLiteral("Sorry, you have no user rights to discharge patients."));
            return;
        }
        if (auto &open = shell::menuHooks().openDischargeList)
            open();
        tmrChkDischarge->start();
        tmrChkDischarge_Timer();
    });
}

void mdiDRMenu::Agent1_DblClick(const QString &characterId)
{
    if (characterId == shell::kAgentCharacterId)
        mnuListDischargeNotice_Click();
}

void mdiDRMenu::AnnounceDischargeNotice()
{
    Agent1->show();
    Agent1->play(QStringLiteral("announce"));
    Agent1->speak(shell::kDischargeNoticeSpeech);
}

void mdiDRMenu::mnuListDischargeNotice_Click()
{
    tmrNotice->stop();
    tmrMerlin->stop();
    Agent1->stopAll();
    Agent1->hide();
    guarded([] {
        shell::MenuHooks &hooks = shell::menuHooks();
        if (!hooks.openDischargeNoticeList)
            return;
        const shell::DischargeNoticeChoice choice = hooks.openDischargeNoticeList();
        if (choice.Valid && hooks.openClearPatient)
            hooks.openClearPatient(choice.IDNum);
    });
    // Also arms tmrNotice again.
    tmrNotice_Timer();
}
