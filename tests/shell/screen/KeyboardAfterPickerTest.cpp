// In every window that takes items through a list (the item list, the drug
// list, the issued items), the nurse chooses with Enter in the list and
// types the next value on: the window is in front and its cell editor has
// the keyboard once the list has closed, and the value lands in the cell,
// whether typed seconds later or at once (while the list was still closing).

#include "ModalOver.h"
#include "support/Components.h"
#include "support/chart/ChartFixtures.h"
#include "support/shell/StationSteps.h"
#include "support/shell/MainWindowFixtures.h"

#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "late_charges/frmRecievable.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/MenuHooks.h"
#include "shell/Subsystems.h"
#include "ward_requests/frmPharmacyRequest.h"
#include "wider/clsListDrugs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using screentest::onModalOver;

enum class Typing { SecondsLater, AtOnce };

class KeyboardAfterPicker : public testsupport::DemoMainWindowTest {
public:
    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        components.install(conn());
        ui::centreEveryDialog();   // as the program's look installs it
        items.setConnection(&conn());
        drugs.setConnection(&conn());
        session().ItemList = &items;
        session().DrugList = &drugs;
        connectSubsystems(*menu);
        menu->fillScreen(QRect(0, 0, 1366, 768));
        menu->show();
        QApplication::setActiveWindow(menu.get());
        settle();
    }
    void TearDown() override
    {
        ui::UnloadAllForms();
        session().ItemList = nullptr;
        session().DrugList = nullptr;
        chartExtensions() = ChartExtensions{};
        DemoMainWindowTest::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    frmFinal &openChart(const QString &idNum) { return testsupport::openChartFromPatientList(*menu, idNum); }
    // Opens the `request`-th command of the chart's pharmacy (1) or central
    // supply (2) menu and runs `work` on the window it opens.
    void viaRequestMenu(const QString &idNum, int menuButton, int request, const std::function<void(QWidget *)> &work)
    {
        frmFinal &chart = openChart(idNum);
        onModalOver(nullptr, [&](QWidget *requestMenu) {
            onModalOver(requestMenu, [&](QWidget *window) {
                work(window);
                window->close();
            });
            auto *m = qobject_cast<frmPharmacyRequest *>(requestMenu);
            ASSERT_NE(m, nullptr);
            m->cmdRequest_Click(request);
            requestMenu->close();
        });
        chart.cmdNextPatient_Click(menuButton);
    }
    // Opens a modeless window by `open` and runs `work` on it.
    static void modeless(const std::function<QWidget *()> &open, const std::function<void(QWidget *)> &work)
    {
        QWidget *window = open();
        ASSERT_NE(window, nullptr);
        settle();
        work(window);
        window->close();
        settle();
    }

protected:
    testsupport::RegistryComponents components;
    clsListDrugs items;
    clsListDrugs drugs;
};

// Types into the window's cell editor as the nurse does: each text and Enter,
// then `pickerText` and the Enter that opens the list, Enter in the list, and
// "4" at once or afterwards.
void typeThroughPicker(QWidget *window, const QStringList &before, const QString &pickerText, Typing typing)
{
    auto *editor = window->findChild<QLineEdit *>(QStringLiteral("txtEntry"));
    ASSERT_NE(editor, nullptr);
    QWidget *top = window->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 3000)) << "no cell editor in " << window->windowTitle().toStdString();
    editor->setFocus();
    for (const QString &text : before) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    bool listed = false;
    onModalOver(QApplication::activeModalWidget(), [&](QWidget *list) {
        listed = true;
        auto *rows = list->findChild<QAbstractItemView *>();
        ASSERT_NE(rows, nullptr) << list->windowTitle().toStdString();
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible()) << "Enter did not choose in " << list->windowTitle().toStdString();
        // Typed before the list's closing reached the screen: the keys come to the closed list.
        if (typing == Typing::AtOnce)
            QTest::keyClick(rows, Qt::Key_4);
    });
    editor->selectAll();
    QTest::keyClicks(editor, pickerText);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(listed) << "no list opened";

    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == top; }, 3000))
        << "the window is not in front after the list";
    if (typing == Typing::SecondsLater) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, 3000))
            << "the cell editor has not the keyboard after the list";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->text() == QLatin1String("4"); }, 3000))
        << "the cell shows \"" << editor->text().toStdString() << "\"";
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

struct PickerWindow {
    const char *name;
    std::function<void(KeyboardAfterPicker &, const std::function<void(QWidget *)> &)> open;
    QStringList before;   // typed before the list's key, each with Enter
    QString pickerText;   // typed with the Enter that opens the list
};

class KeyboardAfterPickerTable : public KeyboardAfterPicker,
                                 public ::testing::WithParamInterface<std::tuple<PickerWindow, Typing>> {};

std::vector<PickerWindow> pickerWindows()
{
    const QString mother = QStringLiteral("400101");
    return {
        {"post charges", [mother](KeyboardAfterPicker &t, const auto &work) {
             KeyboardAfterPicker::modeless([&]() -> QWidget * {
                 t.openChart(mother).cmdNextPatient_Click(5);
                 return ui::WindowRegistry::instance().find<frmCharge>();
             }, work);
         }, {"CS"}, ""},
        {"receivable update", [](KeyboardAfterPicker &, const auto &work) {
             KeyboardAfterPicker::modeless([]() -> QWidget * { return &testsupport::openReceivableUpdateForAlcantara(); },
                                           work);
         }, {"CS"}, ""},
        {"cash assessment", [](KeyboardAfterPicker &t, const auto &work) {
             KeyboardAfterPicker::modeless([&]() -> QWidget * {
                 t.openChart(QStringLiteral("400103")).cmdNextPatient_Click(7);
                 return ui::WindowRegistry::instance().find<frmCashAssessment>();
             }, work);
         }, {"CS"}, ""},
        {"walk-in assessment", [](KeyboardAfterPicker &, const auto &work) {
             KeyboardAfterPicker::modeless([]() -> QWidget * {
                 shell::menuHooks().openAssessmentEntry();
                 auto *w = ui::WindowRegistry::instance().find<frmAssessmentEntry>();
                 if (w)
                     w->txtName->setText(QStringLiteral("DELA CRUZ, ANA MARIA"));
                 return w;
             }, work);
         }, {"CS"}, ""},
        {"supply request", [mother](KeyboardAfterPicker &t, const auto &work) { t.viaRequestMenu(mother, 2, 1, work); },
         {}, "GAUZ"},
        {"transcription", [mother](KeyboardAfterPicker &t, const auto &work) { t.viaRequestMenu(mother, 1, 0, work); },
         {}, "SYNT"},
    };
}

TEST_P(KeyboardAfterPickerTable, TheValueTypedAfterTheListLandsInTheCell)
{
    const auto &[window, typing] = GetParam();
    bool reached = false;
    window.open(*this, [&](QWidget *opened) {
        reached = true;
        typeThroughPicker(opened, window.before, window.pickerText, typing);
    });
    EXPECT_TRUE(reached) << prompts->texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindowWithAList, KeyboardAfterPickerTable,
    ::testing::Combine(::testing::ValuesIn(pickerWindows()), ::testing::Values(Typing::SecondsLater, Typing::AtOnce)),
    [](const ::testing::TestParamInfo<KeyboardAfterPickerTable::ParamType> &info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return (name + (std::get<1>(info.param) == Typing::AtOnce ? QStringLiteral("_AtOnce") : QStringLiteral("_Later")))
            .toStdString();
    });

} // namespace
