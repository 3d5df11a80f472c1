#include "KeyStation.h"

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace testsupport;

namespace keystation {

QString makeDemoHospital(QTemporaryDir &folder, QString &error)
{
    QProcess make;
    make.start(programFile(QStringLiteral("DeliveryRoomDemoData")), {folder.path()});
    if (!make.waitForFinished(120000)) {
        error = QStringLiteral("DeliveryRoomDemoData did not finish");
        return {};
    }
    if (make.exitCode() != 0) {
        error = QString::fromLocal8Bit(make.readAllStandardError());
        return {};
    }
    return folder.path();
}

namespace {

bool opensMenu(QAbstractButton *b)
{
    if (auto *push = qobject_cast<QPushButton *>(b))
        return push->menu() != nullptr;
    if (auto *tool = qobject_cast<QToolButton *>(b))
        return tool->menu() != nullptr || (tool->defaultAction() && tool->defaultAction()->menu());
    return false;
}

} // namespace

bool workPending()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        for (QTimer *t : w->findChildren<QTimer *>())
            if (t->isActive() && t->isSingleShot() && t->interval() <= 1000)
                return true;
        // An access key presses its button at once and clicks it a tenth of
        // a second later (an animated click, on a timer of its own): until
        // the click has landed the button stays down. A button that opens a
        // menu stays down while the menu is open.
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isDown() && !opensMenu(b))
                return true;
    }
    return false;
}

void settle()
{
    QApplication::processEvents();
    (void)QTest::qWaitFor([] { return !workPending(); }, 20000);
    QApplication::processEvents();
}

frmFinal *openChart(const QString &idNum, bool visit)
{
    frmSearch &list = ui::window<frmSearch>();
    list.optPatientType[visit ? 1 : 0]->click();
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
    if (row < 1)
        return nullptr;
    list.mshflexList->setRow(row);
    list.mshflexList_KeyDown(Qt::Key_Return, {});
    // The chart loads on a timer; a chart closed meanwhile is gone.
    QPointer<frmFinal> chart = ui::WindowRegistry::instance().find<frmFinal>();
    settle();
    return chart;
}

Station::Station(const QString &demo)
{
    for (const QFileInfo &file : QDir(demo).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
        QFile::copy(file.filePath(), QDir(m_data.path()).filePath(file.fileName()));
    qputenv("DR_DATA_FOLDER", m_data.path().toLocal8Bit());
    resetProgramState();
    ui::acceptTypedDates();
    validations.always(QStringLiteral("N001"), QStringLiteral("KEY SWEEP"));
    supervisors.always(QStringLiteral("N010"));
    menu = std::make_unique<mdiDRMenu>();
    menu->setInstanceLockFolder(m_lockFolder.path());
    connectSubsystems(*menu);
}

bool Station::start(int waitMs)
{
    onNextModal(
        [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("txtUserCode"))->setText(QStringLiteral("N001"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("nurse1"));
            dialog->findChild<QPushButton *>(QStringLiteral("cmdLogin"))->click();
        },
        waitMs);
    if (!menu->startUp())
        return false;
    // The alerts' polls tick once now, as they would at their first
    // tick, and never on their own again: a poll that lands in the middle
    // of a way would decide by the clock what the way finds.
    const bool labor = menu->tmrLabor->isActive(), results = menu->tmrComm->isActive();
    for (QTimer *poll : {menu->tmrComm, menu->tmrLabor, menu->tmrChkDischarge, menu->tmrNotice, menu->tmrMerlin}) {
        QObject::disconnect(poll, &QTimer::timeout, menu.get(), nullptr);
        poll->stop();
    }
    if (labor)
        menu->tmrLabor_Timer();
    if (results)
        menu->tmrComm_Timer();
    menu->showFillingScreen();
    QApplication::setActiveWindow(menu.get());
    // What the splash opens after its second; the splash itself has no
    // input, and its second at every start of the program would be most
    // of the sweep's time.
    menu->Timer1->stop();
    menu->openPatientList();
    if (!QTest::qWaitFor([] { return ui::WindowRegistry::instance().find<frmSearch>() != nullptr; }, waitMs))
        return false;
    settle();
    // A chosen mother, so that the patient commands are enabled.
    if (frmFinal *chart = openChart(Mother, false))
        chart->close();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

QVariant Station::scalar(const QString &sql, const QVariantList &params)
{
    const db::Recordset rs = sqlconnection().query(sql, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

Station::~Station()
{
    ui::UnloadAllForms();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QApplication::processEvents();
    menu.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetProgramState();
}

} // namespace keystation
