// On a 1366x768 screen every window the program opens lies inside the
// screen's free part: the report previews fill it, the delivery record and
// the operating chart (taller than the main window's area) show their
// commands, and the questions open centred on their window with their
// caption whole. The screen is the offscreen platform's, made 1366x768 for
// a run of this executable of its own.

#include "ModalOver.h"
#include "support/Components.h"
#include "support/chart/ChartFixtures.h"
#include "support/shell/StationSteps.h"
#include "support/shell/MainWindowFixtures.h"

#include "assessments/frmCashAssessment.h"
#include "chart/ChartContext.h"
#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "charges/frmCharge.h"
#include "dr_records/frmChart.h"
#include "dr_records/frmDelivery.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/reportcalls/ReportCall.h"
#include "shell/Subsystems.h"
#include "ward_requests/ReturnPosting.h"
#include "ward_requests/RequestForm.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const char *const OnItsScreen = "DR_ON_1366X768_SCREEN";

TEST(WindowsOnScreen, EveryWindowLiesInsideA1366By768Screen)
{
    if (qEnvironmentVariableIsSet(OnItsScreen))
        GTEST_SKIP() << "the run on the screen itself";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "station", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QLatin1String(OnItsScreen), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WindowsOnA1366By768Screen.*")});
    ASSERT_TRUE(run.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

using screentest::onModalOver;

// While it lives, every modal window that opens is looked at by `inspect`
// and then answered No (a message box) or closed.
class AnswerEveryModal {
public:
    explicit AnswerEveryModal(std::function<void(QWidget *)> inspect) : m_inspect(std::move(inspect))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == m_answering)
                return;
            m_answering = modal;
            m_inspect(modal);
            auto *box = qobject_cast<QMessageBox *>(modal);
            QAbstractButton *no = box ? box->button(QMessageBox::No) : nullptr;
            if (!no && box)
                no = box->button(QMessageBox::Ok);
            if (no)
                no->click();
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            m_answering = nullptr;
        });
        m_timer.start();
    }

private:
    std::function<void(QWidget *)> m_inspect;
    QTimer m_timer;
    QPointer<QWidget> m_answering;
};

// Types each text into a cell editor with Enter, as the nurse does.
void typeRows(QLineEdit *editor, const QStringList &texts)
{
    for (const QString &text : texts) {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

class WindowsOnA1366By768Screen : public testsupport::DemoMainWindowTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(OnItsScreen))
            GTEST_SKIP() << "runs on a 1366x768 screen of its own (WindowsOnScreen)";
        DemoMainWindowTest::SetUp();
        components.install(conn());
        ui::centreEveryDialog();   // as the program's look installs it
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        connectSubsystems(*menu);
        menu->showFillingScreen();
        QApplication::setActiveWindow(menu.get());
        settle();
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet(OnItsScreen))
            return;
        prompts::install(prompts.get());
        reportcalls::installSink(reports.get());
        ui::UnloadAllForms();
        chartExtensions() = ChartExtensions{};
        DemoMainWindowTest::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    // Waits until the window is on the screen and the work its showing
    // posted (placement, layout) is done, then checks where it lies.
    void expectOnScreen(QWidget *window, const QString &name)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->window())) << name.toStdString() << " was not shown";
        settle();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << name.toStdString() << " lies at " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height();
        opened << name;
    }
    // A maximised preview fills the screen's free part.
    void expectFillingTheScreen(QWidget *preview, const QString &name)
    {
        expectOnScreen(preview, name);
        EXPECT_EQ(preview->frameGeometry(), screen) << name.toStdString();
    }
    // The caption of a question reads whole and the question stands over its window.
    void expectQuestionPlaced(QWidget *box, QWidget *window)
    {
        expectOnScreen(box, box->windowTitle());
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 60) << box->windowTitle().toStdString();
        EXPECT_LE((box->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 8)
            << box->windowTitle().toStdString() << " is not centred on " << window->windowTitle().toStdString();
    }
    // Opens a modal preview of `call` the way its window does.
    void openModalPreview(const reportcalls::ReportCall &call)
    {
        const QString title = call.title;
        onModalOver(QApplication::activeModalWidget(), [this, title](QWidget *preview) {
            expectFillingTheScreen(preview, title);
            static_cast<QDialog *>(preview)->reject();
        });
        try {
            reportcalls::showReport(call);
        } catch (const std::exception &e) {
            ADD_FAILURE() << call.title.toStdString() << ": " << e.what();
        }
    }
    // A delivery record (600011's) or an operating chart (600014's, stored),
    // opened as the patient index opens them, then `work` on the window
    // while it shows.
    static void openRecord(bool delivery, std::function<void(QWidget *)> work)
    {
        auto shown = std::make_shared<bool>(false);
        onModalOver(nullptr, [work, shown](QWidget *record) {
            *shown = true;
            work(record);
            record->close();
        });
        if (delivery) {
            patient().OperatingNum = QStringLiteral("0");
            auto &record = ui::window<frmDelivery>();
            record.setPatientIDNum(QStringLiteral("600011"));
            record.setPatientHospNum(QStringLiteral("600001"));
            record.setProcedureID(QStringLiteral("DR001"));
            record.setRefNum(QStringLiteral("DR600011A"));
            record.Form_Load();
            record.exec();
            ui::unload<frmDelivery>();
        } else {
            patient().IDNum = QStringLiteral("600014");
            patient().HospNum = QStringLiteral("600004");
            patient().OperatingNum = QStringLiteral("7001");
            auto &chart = ui::window<frmChart>();
            chart.setProcedureID(QStringLiteral("DR001"));
            chart.setProcedureName(QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
            chart.setRefNum(QStringLiteral("DR600014A"));
            if (chart.Form_Load())
                chart.exec();
            ui::unload<frmChart>();
        }
        EXPECT_TRUE(*shown) << (delivery ? "the delivery record" : "the operating chart") << " did not open";
    }
    frmFinal &openChart(const QString &idNum) { return testsupport::openChartFromPatientList(*menu, idNum); }

    testsupport::RegistryComponents components;
    QRect screen;
    QStringList opened;
};

TEST_F(WindowsOnA1366By768Screen, EveryPreviewEntryWindowAndQuestionLiesInsideTheScreen)
{
    ASSERT_EQ(screen, QRect(0, 0, 1366, 768));
    EXPECT_EQ(menu->frameGeometry(), screen);
    reportcalls::installSink(nullptr);   // the report engine's own previews

    // The request form's and the credit memo's previews (modal).
    ChartHeader header;
    header.txtPatient = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
    header.txtId = QStringLiteral("400101");
    header.txtPno = QStringLiteral("400001");
    header.txtRoom = QStringLiteral("DR-01");
    openModalPreview(wardrequests::requestFormCall(
        header, {false, QStringLiteral("CS"), QStringLiteral("SANTOS, MARIA CRUZ"), QStringLiteral("N001"), QString(),
                 QStringLiteral("CSSR REQUEST FORM")}));
    openModalPreview(wardrequests::creditMemoSlipCall({header.txtPatient, header.txtId, header.txtRoom, header.txtPno,
                                                       QStringLiteral("SANTOS"), QStringLiteral("SANTOS"),
                                                       QStringLiteral("N001"), QStringLiteral("5001"), QString(),
                                                       QString(), QStringLiteral("UNUSED")}));

    // The delivery record, and the operating chart with its preview over it.
    openRecord(true, [this](QWidget *record) { expectOnScreen(record, record->windowTitle()); });
    openRecord(false, [this](QWidget *chart) {
        expectOnScreen(chart, chart->windowTitle());
        onModalOver(chart, [this](QWidget *preview) {
            expectFillingTheScreen(preview, QStringLiteral("operation preview"));
            static_cast<QDialog *>(preview)->reject();
        });
        try {
            PrepareReport(programFile(QStringLiteral("Reports/OperationProcedure.RPT")),
                          {QStringLiteral("600014"), QStringLiteral("7001")});
            ShowReport(false, QString(), false, true);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });

    // The cash assessment's slip (a window of the main window's area) and its Important Message.
    prompts::install(nullptr);   // the program's own message boxes
    frmFinal &chart = openChart(QStringLiteral("400103"));
    chart.cmdNextPatient_Click(7);
    auto *cash = ui::WindowRegistry::instance().find<frmCashAssessment>();
    ASSERT_NE(cash, nullptr);
    settle();
    {
        AnswerEveryModal answers([](QWidget *) {});
        typeRows(cash->txtEntry, {QStringLiteral("OR"), QStringLiteral("OR010"), QStringLiteral("1")});
    }
    QStringList asked;
    {
        AnswerEveryModal answers([&](QWidget *box) {
            asked << box->windowTitle();
            expectQuestionPlaced(box, menu.get());
        });
        cash->Command1[0]->click();
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("Important Message")});
    reportcalls::showReport({QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"), {}, false,
                             QStringLiteral("Print Assessment Slip"), false});
    report::frmReportViewer *slip = lastReportViewer();
    ASSERT_NE(slip, nullptr);
    settle();
    expectOnScreen(slip->window(), QStringLiteral("Print Assessment Slip"));
    EXPECT_TRUE(menu->mdiArea->viewport()->rect().contains(slip->parentWidget()->geometry()));

    // Post Charges' stat question, asked when a supply's quantity is entered.
    prompts::install(prompts.get());   // its typed row is let go
    cash->close();
    settle();
    prompts::install(nullptr);
    openChart(QStringLiteral("400101")).cmdNextPatient_Click(5);
    auto *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr);
    pickers->pickItem(QStringLiteral("CS0001"));
    QStringList questions;
    {
        AnswerEveryModal answers([&](QWidget *box) {
            questions << box->windowTitle();
            expectQuestionPlaced(box, menu.get());
        });
        typeRows(charges->txtEntry, {QStringLiteral("CS"), QStringLiteral("CS0001"), QStringLiteral("4")});
    }
    EXPECT_EQ(questions, QStringList{QStringLiteral("Confirmation")});
    EXPECT_EQ(opened.size(), 8) << opened.join(QStringLiteral(", ")).toStdString();
}

} // namespace
