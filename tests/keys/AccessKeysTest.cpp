// The access keys where the nurse meets them, on the demo hospital: a
// letter two commands share goes to the one in front (the chart page's
// "&Save" before the chart's "&Send Requests" tab, the chart's "Vita&L Signs"
// before the main window's "&List Dcr. Notices"), and a letter no command
// owns types nothing.

#include "KeyStation.h"

#include "chart/frmFinal.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "services/reports/frmReport.h"
#include "services/ProgramState.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace keystation;

namespace {

class AccessKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo = new QTemporaryDir;
        QString error;
        demoFolder = makeDemoHospital(*demo, error);
        ASSERT_FALSE(demoFolder.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(demoFolder.isEmpty());
        station = std::make_unique<Station>(demoFolder);
        ASSERT_TRUE(station->start()) << station->prompts.texts().join('|').toStdString();
        // A window a key opened by mistake fails the test instead of waiting.
        QObject::connect(&strays, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a key opened " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        strays.start(50);
    }
    void TearDown() override
    {
        strays.stop();
        station.reset();
    }

    // Alt with `letter`, pressed where the focus is.
    static void alt(Qt::Key letter)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus";
        QTest::keyClick(focus, letter, Qt::AltModifier);
    }
    // The windows of the main window's area, by class.
    QStringList areaWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *sub : station->menu->mdiArea->subWindowList())
            if (sub->widget())
                names << QLatin1String(sub->widget()->metaObject()->className());
        return names;
    }

    static inline QTemporaryDir *demo = nullptr;
    static inline QString demoFolder;
    std::unique_ptr<Station> station;
    QTimer strays;
};

} // namespace

TEST_F(AccessKeys, TheVitalSignsTabAndItsSaveTakeTheirLettersFromTheKeyboard)
{
    frmFinal *chart = openChart(Mother);
    ASSERT_NE(chart, nullptr);
    const QStringList before = areaWindows();
    chart->txtPatient->setFocus();

    // Alt+L: the chart's "Vita&L Signs", not the main window's "&List Dcr. Notices".
    alt(Qt::Key_L);
    settle();
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), int(ChartSlot::VitalSigns));
    EXPECT_EQ(areaWindows(), before) << "the key opened a window";

    auto *page = chart->pageAs<VitalSignsPage>(ChartSlot::VitalSigns);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->cmdSaveVitalSign->isEnabled());
    const auto type = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    };
    type(page->txtBloodPressure[0], QStringLiteral("120"));
    type(page->txtBloodPressure[1], QStringLiteral("80"));
    type(page->txtTemperature, QStringLiteral("36.8"));
    type(page->txtRespiratoryrate, QStringLiteral("20"));
    type(page->txtPulserate, QStringLiteral("88"));
    // A letter no command owns types nothing.
    alt(Qt::Key_J);
    EXPECT_EQ(page->txtPulserate->text(), QStringLiteral("88"));

    // Alt+S: the page's "&Save", not the chart's "&Send Requests" tab. The
    // demo's day holds a set of the same values: the save adds one.
    const QString saved = QStringLiteral(
        "SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNum = ? AND BloodPressure = '120/80' "
        "AND Temperature = '36.8' AND PulseRate = '88' AND RespiratoryRate = '20'");
    const int setsBefore = station->scalar(saved, {Mother}).toInt();
    alt(Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return station->scalar(saved, {Mother}).toInt() == setsBefore + 1; }, 10000))
        << station->prompts.texts().join('|').toStdString();
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), int(ChartSlot::VitalSigns));
}

// The period of a report typed and viewed from the keyboard: Enter after a
// typed date goes on to the next box, Alt+V views.
TEST_F(AccessKeys, APeriodIsTypedAndViewedFromTheKeyboard)
{
    strays.stop();   // the period dialog is expected
    const QDate first(session().ServerDate.date().year(), session().ServerDate.date().month(), 1);
    bool movedOn = false;
    bool asked = false;
    bool activated = false;
    bool viewed = true;
    testsupport::onNextModal([&](QWidget *dialog) {
        auto *period = qobject_cast<frmReport *>(dialog);
        if (!period)
            return;
        asked = true;
        // Keys go to the focus of the active window: wait until the dialog is it
        // (a busy machine activates it late), and never leave it open. Not
        // qWaitForWindowActive: it counts a dialog active while the main
        // window, its transient parent, still is.
        activated = QTest::qWaitFor([period] { return QApplication::activeWindow() == period; }, 10000);
        if (!activated) {
            period->close();
            return;
        }
        period->dtpFrom->setFocus();
        const auto focus = [period] { QWidget *w = QApplication::focusWidget(); return w ? w : period; };
        QTest::keyClicks(focus(), first.toString(QStringLiteral("MMddyyyy")));
        QTest::keyClick(focus(), Qt::Key_Return);
        movedOn = QApplication::focusWidget() == period->dtpTo || period->dtpTo->isAncestorOf(QApplication::focusWidget());
        QTest::keyClick(focus(), Qt::Key_V, Qt::AltModifier);
        if (!QTest::qWaitFor([period] { return !period->isVisible(); }, 10000)) {
            viewed = false;
            period->close();
        }
    });
    station->menu->mnuMonthly->trigger();
    ASSERT_TRUE(asked) << "no period dialog";
    ASSERT_TRUE(activated) << "the period dialog never became the active window";
    EXPECT_TRUE(movedOn) << "Enter after the typed date stayed in the box";
    EXPECT_TRUE(viewed) << "Alt+V left the period dialog open";
    EXPECT_EQ(reportDates().ReportDateFrom, formats::formatDate(first)) << station->prompts.texts().join('|').toStdString();
}
