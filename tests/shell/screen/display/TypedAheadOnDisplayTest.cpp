// Keys a fast nurse types ahead (20 to 30 ms apart) of a question, a
// refusal, a list or a window that opens, on a real display. Keys typed
// while a box was up are never used afterwards, and a notice she closes
// with Escape says how many. What she types after her answer goes on where
// the answer leaves the keyboard; what she types once the notice has gone
// lands where she sees the keyboard. Never in the box that was questioned
// or refused, never on a button or a row of a list she did not choose,
// never one box early.

#include "DisplayTyping.h"

#include "support/GridClicks.h"
#include "support/TestSupport.h"

#include "assessments/frmCashAssessment.h"
#include "chart/ChartContext.h"
#include "chart/frmSearch.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "charges/frmCharge.h"
#include "charges/frmMarkupSettings.h"
#include "discharge/frmDischargeComm.h"
#include "dr_records/DrRecords.h"
#include "dr_records/frmLabor.h"
#include "orders/SendRequestsPage.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/WindowRegistry.h"
#include "services/access/frmMessage.h"
#include "services/HospitalSettings.h"
#include "services/Reports.h"
#include "shell/MenuHooks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <QScopeGuard>

#include <memory>
#include <vector>

namespace {

using namespace displaytest;
using Button = QMessageBox::StandardButton;

std::string modalName()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? (QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle()).toStdString()
                 : std::string("no modal window");
}

// A click on `widget` (its middle, or `at` within it), through the display.
QList<QStringList> clickOn(QWidget *widget, QPoint at = {})
{
    return clickAt(widget, at.isNull() ? widget->rect().center() : at);
}

// The code search's list in front, in sight long enough to be read, her typing ended.
bool listReadable()
{
    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
    return list && list->isVisible() && ui::takesKeys(list) && displaytest::typingDone() && !ui::keysInFlight();
}

class TypedAhead : public TypingOnDisplay {
protected:
    void SetUp() override
    {
        TypingOnDisplay::SetUp();
        if (IsSkipped())
            return;
        validations->always(QStringLiteral("N001"));
    }
    void TearDown() override
    {
        answering.reset();
        if (prompts)
            prompts::install(prompts.get());
        TypingOnDisplay::TearDown();
    }

    // Answers the message boxes that open, in turn, each with the next of
    // `answers` once the nurse has typed all she typed and can have read
    // it; what they said in `said`.
    void answerBoxes(std::vector<Button> answers)
    {
        prompts::install(nullptr);   // the real message boxes
        m_answers = std::move(answers);
        m_answered = 0;
        said.clear();
        answering = std::make_unique<QTimer>();
        answering->setInterval(20);
        QObject::connect(answering.get(), &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_lastAnswered || !ui::takesKeys(box)
                || m_answered >= int(m_answers.size()) || !displaytest::typingDone() || ui::keysInFlight())
                return;
            m_lastAnswered = box;
            said << box->text();
            QAbstractButton *answer = box->button(m_answers[std::size_t(m_answered++)]);
            if (!answer) {
                ADD_FAILURE() << "no such answer to \"" << box->text().toStdString() << "\"";
                answer = box->buttons().value(0);
            }
            answer->click();
        });
        answering->start();
    }
    bool allAnswered() const { return m_answered == int(m_answers.size()); }

    // The typing has ended, every box is answered, no key is held, and the
    // work they led to is done.
    bool settled(QWidget *window)
    {
        const bool done = waitFor([&] {
            QWidget *modal = QApplication::activeModalWidget();
            return allAnswered() && ui::heldKeyCount() == 0 && (!modal || modal == window->window());
        });
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        return done;
    }

    // Closes a window a failed step left open (and a question it left up),
    // its entries let go.
    void closeDiscarding(QWidget *window)
    {
        if (!window || !window->isVisible())
            return;
        // A question left up by a failed step first.
        for (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box;
             box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->reject();
            QApplication::processEvents();
        }
        prompts::install(prompts.get());
        for (int i = 0; i < 4; ++i)
            prompts->answers << prompts::Answer::Yes;
        window->close();
    }

    // What the status bar says of keys not used.
    QString noteShown() const { return menu->lblKeysNotUsed->isVisible() ? menu->lblKeysNotUsed->text() : QString(); }
    // The notice of keys not used for `box`: `keys` keys typed while it was
    // up, or as she answered it.
    static std::string notUsed(int keys, const char *box, bool whileUp = true)
    {
        return QStringLiteral("Not used: %1 key%2 typed %3. Type them again.")
            .arg(keys)
            .arg(keys == 1 ? "" : "s")
            .arg(whileUp ? QStringLiteral("while \"%1\" was up").arg(QString::fromUtf8(box))
                         : QStringLiteral("as you answered \"%1\"").arg(QString::fromUtf8(box)))
            .toStdString();
    }

    // The chart's page of a slot, built.
    template <class P>
    static P &pageOf(frmFinal &chart, ChartSlot slot)
    {
        P *page = chart.pageAs<P>(slot);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    frmFinal &chartOn(const QString &idNum, ChartSlot slot)
    {
        frmFinal &chart = openChart(idNum);
        chart.setMainTab(int(slot));
        settle();
        return chart;
    }

    // Gives `box` the keyboard and waits until its window takes keys.
    static bool typingIn(QWidget *box)
    {
        box->setFocus();
        return hasKeyboard(box);
    }

    QStringList said;
    std::unique_ptr<QTimer> answering;

private:
    std::vector<Button> m_answers;
    int m_answered = 0;
    QPointer<QMessageBox> m_lastAnswered;   // gone once the box is: the next may take its place
};

// --- the vital signs: a value out of range asks; what was typed before the answer waits for nothing

struct VitalsCase {
    const char *name;
    QString systolic;
    int pauseMs;         // after the temperature's Return, before the next values
    Button answer;
    QStringList boxes;   // systolic, diastolic, temperature, respiratory and pulse rates, oxygen saturation
    const char *told;
};

void PrintTo(const VitalsCase &c, std::ostream *os)
{
    *os << c.name;
}

class VitalsTypedAhead : public TypedAhead, public ::testing::WithParamInterface<VitalsCase> {};

QStringList shownIn(VitalSignsPage &page)
{
    return {page.txtBloodPressure[0]->text(), page.txtBloodPressure[1]->text(), page.txtTemperature->text(),
            page.txtRespiratoryrate->text(),  page.txtPulserate->text(),         page.txtO2Sat->text()};
}

// The next values typed on at once, or after a pause too short to read the
// question (it is one run of typing), or begun with a digit once it is in
// sight: whatever the answer, none of them lands, and a notice tells her.
TEST_P(VitalsTypedAhead, TheValuesTypedBeforeTheAnswerLandNowhere)
{
    const VitalsCase &c = GetParam();
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
    answerBoxes({c.answer});
    QString told;
    closeNoticeOnceRead(told);
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(c.systolic + QStringLiteral("\n90\n42\n"))
                                           << pause(c.pauseMs) << typedFast(QStringLiteral("20\n88\n98\n"))));
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    EXPECT_EQ(shownIn(page).join('|').toStdString(), c.boxes.join('|').toStdString()) << said.join('|').toStdString();
    EXPECT_EQ(said.size(), 1) << "a question came again: " << said.join('|').toStdString();
    EXPECT_EQ(told.toStdString(), c.told);
    EXPECT_EQ(noteShown().toStdString(), "");
}

const char *const NineKeysNotUsed = "Not used: 9 keys typed while \"Is this Entry Correct ?\" was up. Type them again.";

INSTANTIATE_TEST_SUITE_P(
    Answers, VitalsTypedAhead,
    ::testing::Values(
        VitalsCase{"YesToTheTemperature", "130", 0, Button::Yes, {"130", "90", "42", "", "", ""}, NineKeysNotUsed},
        VitalsCase{"YesAfterHalfASecondsPause", "130", 500, Button::Yes, {"130", "90", "42", "", "", ""}, NineKeysNotUsed},
        VitalsCase{"YesAfterASecondsPause", "130", 1000, Button::Yes, {"130", "90", "42", "", "", ""}, NineKeysNotUsed},
        VitalsCase{"NoToTheTemperature", "130", 0, Button::No, {"130", "90", "42", "", "", ""}, NineKeysNotUsed},
        VitalsCase{"NoAfterASecondsPause", "130", 1000, Button::No, {"130", "90", "42", "", "", ""}, NineKeysNotUsed},
        VitalsCase{"YesToTheSystolic", "210", 0, Button::Yes, {"210", "", "", "", "", ""},
                   "Not used: 15 keys typed while \"Is this entry correct?\" was up. Type them again."}),
    [](const ::testing::TestParamInfo<VitalsCase> &info) { return std::string(info.param.name); });

// DELA ROSA's values, the question on the temperature read, then her Yes
// (Return, or a click) and her next values typed on at once or 0.3 s after
// it: they go on where the Yes leaves the keyboard, each in its box, and are
// stored. A Return typed 0.7 s after her last value (too soon to have read
// the question) is held and told on the status line; her next one answers.
struct AnswerCase {
    const char *name;
    bool byClick;
    int pauseMs;         // between her answer and her next values
    bool earlyReturn;    // a Return typed before she could read the question
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

class ValuesAfterTheAnswer : public TypedAhead, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ValuesAfterTheAnswer, LandInTheirBoxesAndAreStored)
{
    const AnswerCase &c = GetParam();
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
    prompts::install(nullptr);   // the real question
    QString asked, told;
    int questions = 0;
    int heldAtAnswer = -1;
    closeNoticeOnceRead(told);
    whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone() && !ui::keysInFlight(); },
              [&] {
                  QMessageBox *box = readableBox<QMessageBox>();
                  asked = box->text();
                  ++questions;
                  heldAtAnswer = ui::heldKeyCount();
                  QList<QStringList> answer = c.byClick ? clickOn(box->button(QMessageBox::Yes))
                                                        : QList<QStringList>{keys({"Return"})};
                  if (c.pauseMs > 0)
                      answer << pause(c.pauseMs);
                  displaytest::typeOnDisplay(answer << typedFast(QStringLiteral("20\n88\n98\n")));
              });
    QList<QStringList> typing = typedFast(QStringLiteral("130\n90\n42\n"));
    if (c.earlyReturn)
        typing << pause(700) << keys({"Return"});
    ASSERT_TRUE(displaytest::typeOnDisplay(typing));
    ASSERT_TRUE(waitFor([&] { return page.txtO2Sat->text() == QLatin1String("98") && !QApplication::activeModalWidget(); }))
        << "the boxes hold " << shownIn(page).join('|').toStdString() << "; asked " << questions << "; told "
        << told.toStdString();
    settle();
    prompts::install(prompts.get());
    EXPECT_EQ(asked.toStdString(), "Is this Entry Correct ?");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(shownIn(page).join('|').toStdString(), "130|90|42|20|88|98");
    EXPECT_EQ(told.toStdString(), "") << "a notice came";
    EXPECT_EQ(heldAtAnswer, c.earlyReturn ? 1 : 0);
    EXPECT_EQ(ui::lastNote().toStdString(),
              c.earlyReturn ? "Not used: 1 key typed before you answered \"Is this Entry Correct ?\"." : "");
    const int before = count("STATION..tbNurseVitalSigns WHERE IDNum = '400101'");
    page.cmdSaveVitalSign->click();
    ASSERT_TRUE(waitFor([&] { return count("STATION..tbNurseVitalSigns WHERE IDNum = '400101'") == before + 1; }))
        << prompts->texts().join('|').toStdString();
    const db::Recordset stored = conn().query(QStringLiteral(
        "SELECT RespiratoryRate, PulseRate, OxygenSaturation, Temperature FROM STATION..tbNurseVitalSigns "
        "WHERE IDNum = '400101' ORDER BY VitalSignID DESC"));
    EXPECT_EQ((QStringList{stored.text(QStringLiteral("RespiratoryRate")), stored.text(QStringLiteral("PulseRate")),
                           stored.text(QStringLiteral("OxygenSaturation")), stored.text(QStringLiteral("Temperature"))})
                  .join('|')
                  .toStdString(),
              "20|88|98|42");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ValuesAfterTheAnswer,
    ::testing::Values(AnswerCase{"ReturnAndTheValuesAtOnce", false, 0, false},
                      AnswerCase{"ReturnAndTheValuesAfterAPause", false, 300, false},
                      AnswerCase{"AClickAndTheValuesAtOnce", true, 0, false},
                      AnswerCase{"AReturnTooEarlyThenReturnAndTheValues", false, 0, true}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

// Her respiratory rate typed on while the question comes (held), then her
// Yes once she has read it, then her plan typed on 1.5 s later: nothing
// after the answer lands (never one box early) until she has closed the
// notice with Escape; then the boxes hold only what she types after it.
TEST_F(TypedAhead, AfterTypingTheQuestionHeldNothingLandsUntilTheNoticeGoes)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "a click on Yes" : "Return");
        frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
        auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
        ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
        prompts::install(nullptr);   // the real question
        QString told, whileTold;
        whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone() && !ui::keysInFlight(); },
                  [&, byClick] {
                      QMessageBox *box = readableBox<QMessageBox>();
                      QList<QStringList> answer = byClick ? clickOn(box->button(QMessageBox::Yes))
                                                          : QList<QStringList>{keys({"Return"})};
                      displaytest::typeOnDisplay(answer << pause(1500) << typedFast(QStringLiteral("88\n98\n")));
                  });
        whenReady([] { return readableNotice() != nullptr && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                  [&] {
                      told = testsupport::keysNotUsedText(readableNotice());
                      whileTold = shownIn(page).join('|');
                      displaytest::typeOnDisplay({keys({"Escape"})});
                  });
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("130\n90\n42\n")) << pause(200)
                                               << typedFast(QStringLiteral("20\n"))));
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty() && !QApplication::activeModalWidget(); }))
            << "the boxes hold " << shownIn(page).join('|').toStdString() << "; in front: " << modalName();
        settle();
        EXPECT_EQ(told.toStdString(), NineKeysNotUsed);
        EXPECT_EQ(whileTold.toStdString(), "130|90|42|||") << "a value landed before she closed the notice";
        EXPECT_EQ(QApplication::focusWidget(), page.txtRespiratoryrate) << "the Yes did not move on";
        // She types her values again where she sees the keyboard.
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("20\n88\n98\n"))));
        ASSERT_TRUE(waitFor([&] { return page.txtO2Sat->text() == QLatin1String("98"); }))
            << "the boxes hold " << shownIn(page).join('|').toStdString();
        EXPECT_EQ(shownIn(page).join('|').toStdString(), "130|90|42|20|88|98");
        prompts::install(prompts.get());
        for (QLineEdit *box : {page.txtBloodPressure[0], page.txtBloodPressure[1], page.txtTemperature,
                               page.txtRespiratoryrate, page.txtPulserate, page.txtO2Sat})
            box->clear();   // the next round begins on an empty set
    }
}

// DELA ROSA's vital signs: a temperature of 42 answered Yes and the set
// saved; then 42 again answered No, and Save: the save asks again (a No,
// and the save before it, forgot the Yes), and stores nothing on her No.
TEST_F(TypedAhead, ATemperatureAnsweredNoIsAskedAgainAtTheSave)
{
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    const QString sets = QStringLiteral("STATION..tbNurseVitalSigns WHERE IDNum = '400101'");
    const int before = count(sets);
    ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
    answerBoxes({Button::Yes});
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("130\n80\n42\n"))));
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("20\n88\n98\n"))));
    ASSERT_TRUE(waitFor([&] { return page.txtO2Sat->text() == QLatin1String("98"); }))
        << "the boxes hold " << shownIn(page).join('|').toStdString();
    page.cmdSaveVitalSign->click();
    ASSERT_TRUE(waitFor([&] { return count(sets) == before + 1; })) << said.join('|').toStdString();
    EXPECT_EQ(said.join('|').toStdString(), "Is this Entry Correct ?");

    ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
    answerBoxes({Button::No});
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("130\n80\n42\n"))));
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    EXPECT_EQ(shownIn(page).join('|').toStdString(), "130|80|42|||");
    EXPECT_EQ(QApplication::focusWidget(), page.txtTemperature) << "her No did not keep the keyboard there";
    answerBoxes({Button::No});
    page.cmdSaveVitalSign->click();
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    EXPECT_EQ(said.join('|').toStdString(), "Is this Entry Correct ?") << "the save did not ask again";
    EXPECT_EQ(count(sets), before + 1) << "a temperature she answered No for was stored";
    prompts::install(prompts.get());
    for (QLineEdit *box : {page.txtBloodPressure[0], page.txtBloodPressure[1], page.txtTemperature})
        box->clear();
}

// Typing held by the temperature's question ("20 Return" 0.2 s after
// "42 Return"), her Yes read and given by Return, the notice of the 3 keys:
// once she sees it she types "88 Return" and presses Escape 0.3 s after it,
// once or three times 0.3 s apart. The first Escape closes the notice,
// which counted her 88 Return and no Escape; her further Escapes do nothing
// (the chart stays, no notice comes back), and the keyboard is where her
// Yes left it: in the respiratory rate, empty.
TEST_F(TypedAhead, TheNoticeGoesAtHerFirstEscapeWhateverSheTypedJustBefore)
{
    for (const int escapes : {1, 3}) {
        SCOPED_TRACE(escapes);
        frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
        auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
        ASSERT_TRUE(typingIn(page.txtBloodPressure[0]));
        prompts::install(nullptr);   // the real question
        const auto leave = qScopeGuard([&] { prompts::install(prompts.get()); });
        whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone() && !ui::keysInFlight(); },
                  [] { displaytest::typeOnDisplay({keys({"Return"})}); });
        QString first, told;
        bool escapesLeft = false;
        whenReady([] { return readableNotice() && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                  [&, escapes] {
                      auto *notice = static_cast<QDialog *>(readableNotice());
                      first = testsupport::keysNotUsedText(notice);
                      QObject::connect(notice, &QDialog::finished, notice, [&, notice] {
                          told = testsupport::keysNotUsedText(notice);
                          escapesLeft = !displaytest::typingDone();
                      });
                      QList<QStringList> typing = typedFast(QStringLiteral("88\n"));
                      for (int i = 0; i < escapes; ++i)
                          typing << pause(300) << keys({"Escape"});
                      displaytest::typeOnDisplay(typing);
                  });
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("130\n90\n42\n")) << pause(200)
                                               << typedFast(QStringLiteral("20\n"))));
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty() && !QApplication::activeModalWidget(); }))
            << "in front: " << modalName() << "; the notice says " << testsupport::keysNotUsedText().toStdString();
        settle();
        EXPECT_EQ(first.toStdString(), notUsed(3, "Is this Entry Correct ?"));
        EXPECT_EQ(told.toStdString(), notUsed(6, "Is this Entry Correct ?")) << "an Escape was counted";
        if (escapes > 1) {
            EXPECT_TRUE(escapesLeft) << "the notice stayed after her first Escape";
        }
        EXPECT_EQ(ui::keysNotUsedNotice(), nullptr) << "a notice came back";
        EXPECT_TRUE(chart.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), page.txtRespiratoryrate) << "the keyboard is not where her Yes left it";
        EXPECT_EQ(shownIn(page).join('|').toStdString(), "130|90|42|||");
        EXPECT_EQ(noteShown().toStdString(), "");
        for (QLineEdit *box : {page.txtBloodPressure[0], page.txtBloodPressure[1], page.txtTemperature})
            box->clear();   // the next round begins on an empty set
    }
}

// DELA ROSA's vital signs, the keyboard on the Monitoring Profile list (an
// extra Tab), and "130 Return 98 Return" typed as into her boxes: the list
// takes no digits and its Return does nothing; the line tells all 7 keys.
TEST_F(TypedAhead, DigitsTypedIntoTheMonitoringProfileListAreTold)
{
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    ASSERT_TRUE(typingIn(page.cmbProfile));
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("130\n98\n"))));
    ASSERT_TRUE(waitFor([] { return true; }));
    settle();
    EXPECT_EQ(page.cmbProfile->currentIndex(), -1);
    EXPECT_EQ(shownIn(page).join('|').toStdString(), "|||||");
    EXPECT_EQ(noteShown().toStdString(),
              QStringLiteral("Not used: 7 keys typed where nothing takes typing, in \"%1\".")
                  .arg(ui::frameOf(page.cmbProfile)->windowTitle())
                  .toStdString());
}

// --- a run that answered a box ends there: no word split between two places -----------

// The patient list's search boxes, joined: where keys that went astray would land.
QString searchBoxesOf(frmSearch &list)
{
    QStringList texts;
    for (QLineEdit *box : list.txtSearch)
        texts << box->text();
    return texts.join('|');
}

// Alt+B on DELA ROSA's chart asks whether to close it; once she can have
// read it (a second and a half later at the least) she types a run that
// begins with the letter of Yes: the chart closes, and the rest
// of the run reaches nothing (not the patient list beneath), told.
class AYesTypedAsAWord : public TypedAhead, public ::testing::WithParamInterface<const char *> {};

TEST_P(AYesTypedAsAWord, ClosesTheChartAndTheRestOfTheWordGoesNowhere)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    const QPointer<frmFinal> open(&chart);
    frmSearch &list = ui::window<frmSearch>();
    const QString searchBefore = searchBoxesOf(list);
    ASSERT_TRUE(typingIn(chart.tabSSTab1));
    prompts::install(nullptr);   // the real question
    // Her word once she can have read the question.
    const QString word = QString::fromLatin1(GetParam());
    whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone(); },
              [word] { displaytest::typeOnDisplay(QList<QStringList>{pause(500)} << typedFast(word)); });
    QString told;
    closeNoticeOnceRead(told);
    ASSERT_TRUE(displaytest::typeOnDisplay({keys({"alt+b"})}));
    ASSERT_TRUE(waitFor([&] { return (!open || !open->isVisible()) && !QApplication::activeModalWidget(); }))
        << "the chart stayed open; in front: " << modalName() << "; told: " << told.toStdString();
    settle();
    prompts::install(prompts.get());
    EXPECT_EQ(searchBoxesOf(list).toStdString(), searchBefore.toStdString()) << "her letters reached the patient list";
    EXPECT_EQ(told.toStdString(), notUsed(6, "Do you want to close the current window?", false));
}

INSTANTIATE_TEST_SUITE_P(Words, AYesTypedAsAWord, ::testing::Values("ybanez\n", "YBANEZ\n"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.index == 0 ? "LowerCase" : "UpperCase");
                         });

// The discharge list: "xy" typed in ESPINOSA's final diagnosis, Escape asks
// "Discard them?"; read, then "yellow discharge": its "y" answers Yes and
// the window closes; no letter of the rest lands anywhere, told in a
// notice. With "no visitors" the window stays with her diagnosis as it was.
TEST_F(TypedAhead, AWordTypedAfterTheDiscardQuestionIsNeverSplit)
{
    conn().execute(QStringLiteral(
        "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, "
        "OrderedDate, BillUpTo, Noticedate, DischargeNurse, UserID, StationID) VALUES ('400104', '400004', "
        "'ESPINOSA', 'I', 'P', DATEADD(minute, -90, GETDATE()), CONVERT(date, GETDATE()), "
        "DATEADD(minute, -80, GETDATE()), 'SANTOS, MARIA', 'N001', 'DR')"));
    settings().IsAllowNurseToDischarge = true;   // the station discharges
    const char *const question = "There are entries in this window that were not\u2026";
    struct {
        QString run;
        bool closes;
    } const cases[] = {{QStringLiteral("yellow discharge"), true}, {QStringLiteral("no visitors"), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.run.toStdString());
        frmSearch &patients = ui::window<frmSearch>();
        const QString searchBefore = searchBoxesOf(patients);
        bool reached = false;
        QString diagnosis, told;
        bool closed = false;
        screentest::onModalOver(nullptr, [&](QWidget *window) {
            auto *list = qobject_cast<frmDischargeComm *>(window);
            ASSERT_NE(list, nullptr);
            reached = true;
            const QPointer<frmDischargeComm> open(list);
            const auto leave = qScopeGuard([&] { closeDiscarding(open); });
            const int row = list->mshFlexDcrList->findRow(1, QStringLiteral("400104"));
            ASSERT_GT(row, 0);
            testsupport::clickGridRow(*list->mshFlexDcrList, row, 3, true);
            ASSERT_TRUE(typingIn(list->txtFinalDiagnosis));
            prompts::install(nullptr);   // the real question
            // Her word once she can have read the question (on a busy machine
            // the question comes late: keys typed before it are held).
            whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone(); },
                      [&c] { displaytest::typeOnDisplay(QList<QStringList>{pause(500)} << typedFast(c.run)); });
            closeNoticeOnceRead(told);
            ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("xy")) << keys({"Escape"})));
            ASSERT_TRUE(waitFor([&] {
                return !told.isEmpty() && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget())
                       && !ui::keysNotUsedNotice();
            })) << "in front: " << modalName() << "; told: " << told.toStdString();
            settle();
            closed = !open || !open->isVisible();
            if (open)
                diagnosis = open->txtFinalDiagnosis->toPlainText();
        });
        shell::menuHooks().openDischargeList();
        ASSERT_TRUE(reached);
        prompts::install(prompts.get());
        EXPECT_EQ(closed, c.closes);
        if (!c.closes) {
            EXPECT_EQ(diagnosis.toStdString(), "xy") << "a letter of her word landed in the diagnosis";
        }
        EXPECT_EQ(searchBoxesOf(patients).toStdString(), searchBefore.toStdString()) << "her letters reached the patient list";
        EXPECT_EQ(told.toStdString(), notUsed(int(c.run.size()) - 1, question, false));
    }
}

// Post Charges with CS0001 on row 1: the same code typed on row 2 with its
// Return and the quantity on is refused; after OK no list opens by itself,
// and the keys typed on are told in a notice.
TEST_F(TypedAhead, KeysTypedOnAfterARefusedRepeatCodeOpenNoList)
{
    bool reached = false;
    postCharges(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        const auto leave = qScopeGuard([&] { closeDiscarding(opened); });
        answerBoxes({Button::No});
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS\nCS0001\n\n4\n"))));
        ASSERT_TRUE(settled(opened)) << said.join('|').toStdString();
        ASSERT_EQ(quantityOf(opened, QStringLiteral("CS0001")).toStdString(), "4") << gridsOf(opened);
        answerBoxes({Button::Ok});
        QString told;
        closeNoticeOnceRead(told);
        // A list that opens once the refusal is answered opened by itself.
        int listsOpened = 0;
        whenReady([&] { return allAnswered() && qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget()); },
                  [&] {
                      ++listsOpened;
                      QApplication::activeModalWidget()->close();
                  });
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS\nCS0001\n\n4\n"))));
        ASSERT_TRUE(settled(opened)) << said.join('|').toStdString();
        ASSERT_TRUE(waitFor([] { return true; }));
        EXPECT_EQ(said.join('|').toStdString(), "Can't charge the same medicine/supply.");
        EXPECT_EQ(listsOpened, 0) << "a list opened by itself";
        // Her second Return took CS0001 from the list: the 4 and the Return after it are held.
        EXPECT_EQ(told.toStdString(), notUsed(2, "Can't charge the same medicine/supply."));
    });
    EXPECT_TRUE(reached);
}

// --- a refusal raised by a click: what she typed on goes nowhere -------------------------

// CABRERA's labor, started on a date to come: Save is clicked and the access
// code typed at once. The refusal keeps the time as she set it; the date put
// right, the labor is saved at her time.
TEST_F(TypedAhead, TheLaborTimeStaysAsSetAfterTheRefusalOfItsDate)
{
    openChart(QStringLiteral("400103"));   // chosen on the list
    const QDateTime started = conn().serverDate().addSecs(-2 * 3600);
    const QTime at(started.time().hour(), started.time().minute());
    bool reached = false;
    screentest::onModalOver(nullptr, [&](QWidget *window) {
        auto *labor = qobject_cast<frmLabor *>(window);
        ASSERT_NE(labor, nullptr);
        reached = true;
        const auto leave = qScopeGuard([&] { closeDiscarding(labor); });
        labor->DTPicker1[0]->setDate(started.date().addDays(5));
        labor->DTPicker1[1]->setTime(at);
        ASSERT_TRUE(typingIn(labor->DTPicker1[1]));
        answerBoxes({Button::Ok});
        QString told;
        closeNoticeOnceRead(told);
        ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(labor->lblHeading[2]) + typedFast(QStringLiteral("N001\tnurse1\n"))));
        ASSERT_TRUE(settled(labor)) << said.join('|').toStdString();
        EXPECT_TRUE(said.value(0).startsWith(QStringLiteral("The labor cannot start after the present time")))
            << said.join('|').toStdString();
        EXPECT_EQ(labor->DTPicker1[1]->time(), at) << labor->DTPicker1[1]->time().toString().toStdString();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Not used: 12 keys typed while \"The labor cannot start after the")))
            << told.toStdString();

        // The date put right, Save stores her time (over the labor she had, if any).
        labor->DTPicker1[0]->setDate(started.date());
        if (labor->CheckPreviousLaborDate(QStringLiteral("400103")))
            answerBoxes({Button::Yes, Button::Ok});
        else
            answerBoxes({Button::Ok});
        ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(labor->lblHeading[2])));
        ASSERT_TRUE(settled(labor)) << said.join('|').toStdString();
        EXPECT_EQ(said.last().toStdString(), "Mother successfully tagged as in labor.");
    });
    dr_records::OpenLaborDataEntry();
    ASSERT_TRUE(reached);
    EXPECT_EQ(conn()
                  .query(QStringLiteral("SELECT STARTEDLABOR FROM STATION..TBMOTHERLABOR WHERE IDNUM = '400103' "
                                        "AND ISNULL(PREVIOUS,0) = 0"))
                  .dateTime(QStringLiteral("STARTEDLABOR")),
              QDateTime(started.date(), at));
}

// A date to come typed in the nurses' note and Tab, then her note at once:
// the date is refused and the note goes nowhere, told in a notice. Then Post
// Charges is clicked with the charge typed ahead: the same refusal, the
// charge told, and the note's time keeps its value.
TEST_F(TypedAhead, TheNoteTypedAfterARefusedDateGoesNowhereAndNoTimeIsSet)
{
    ui::acceptTypedDates();
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::NurseNotes);
    auto &page = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    const QTime time = page.dtpNotes[1]->time();
    ASSERT_TRUE(typingIn(page.dtpNotes[0]));
    answerBoxes({Button::Ok});
    QString told;
    closeNoticeOnceRead(told);
    const QString future = QLocale::c().toString(conn().serverDate().date().addDays(5), QStringLiteral("MM/dd/yyyy"));
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(future + QStringLiteral("\t PT RESTING"))));
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_EQ(page.txtNotesEntry->toPlainText().toStdString(), "");
    const QString refusal = QStringLiteral("Not used: %1 keys typed while \"%2");
    EXPECT_TRUE(told.startsWith(refusal.arg(11).arg(future))) << told.toStdString();

    answerBoxes({Button::Ok});
    told.clear();
    closeNoticeOnceRead(told);
    ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(chart.cmdNextPatient[5]) + typedFast(QStringLiteral("CS\nCS0001\n\n4\n"))));
    ASSERT_TRUE(settled(&chart)) << said.join('|').toStdString();
    EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(told.startsWith(refusal.arg(13).arg(future))) << told.toStdString();
    EXPECT_EQ(page.dtpNotes[1]->time(), time);
    EXPECT_EQ(ui::WindowRegistry::instance().find<frmCharge>(), nullptr) << "the click acted on a refused date";
    EXPECT_EQ(page.txtNotesEntry->toPlainText().toStdString(), "");
}

// A date to come typed in the nurses' note, then a click on the Vital Signs
// tab and "123" at once: the date is refused, the chart stays on the note,
// and the three keys typed while the refusal was up are told.
TEST_F(TypedAhead, KeysTypedWhileADateRefusedByAClickOnATabIsUpAreTold)
{
    ui::acceptTypedDates();
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::NurseNotes);
    auto &page = pageOf<NurseNotesPage>(chart, ChartSlot::NurseNotes);
    ASSERT_TRUE(typingIn(page.dtpNotes[0]));
    const QString future = QLocale::c().toString(conn().serverDate().date().addDays(5), QStringLiteral("MMddyyyy"));
    ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(future)));
    ASSERT_TRUE(waitFor([&] { return ui::typedDateText(page.dtpNotes[0]) == future; }))
        << ui::typedDateText(page.dtpNotes[0]).toStdString();
    answerBoxes({Button::Ok});
    QString told;
    closeNoticeOnceRead(told);
    QTabBar *tabs = chart.tabSSTab1->tabBar();
    const QPoint vitalSigns = tabs->tabRect(int(ChartSlot::VitalSigns)).center();
    ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(tabs, vitalSigns) + typedFast(QStringLiteral("123"))));
    ASSERT_TRUE(waitFor([&] { return allAnswered() && !told.isEmpty() && !QApplication::activeModalWidget(); }))
        << "in front: " << modalName() << "; asked: " << said.join('|').toStdString() << "; told: " << told.toStdString()
        << "; line: " << ui::lastNote().toStdString();
    settle();
    EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), int(ChartSlot::NurseNotes)) << "the click acted on a refused date";
    EXPECT_EQ(ui::typedDateText(page.dtpNotes[0]).toStdString(), future.toStdString());
    EXPECT_TRUE(told.startsWith(QStringLiteral("Not used: 3 keys typed while \""))) << told.toStdString();
    EXPECT_EQ(page.txtNotesEntry->toPlainText().toStdString(), "");
}

// ESPINOSA's HAMA reason typed, then the list's tab clicked with a "y" typed
// at once for the question it raises: No keeps her reason as she typed it.
TEST_F(TypedAhead, AYTypedBeforeTheDiscardQuestionNeverReachesTheHamaReason)
{
    conn().execute(QStringLiteral(
        "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, "
        "OrderedDate, BillUpTo, Noticedate, DischargeNurse, UserID, StationID) VALUES ('400104', '400004', "
        "'ESPINOSA', 'I', 'P', DATEADD(minute, -90, GETDATE()), CONVERT(date, GETDATE()), "
        "DATEADD(minute, -80, GETDATE()), 'SANTOS, MARIA', 'N001', 'DR')"));
    settings().IsAllowNurseToDischarge = true;   // the station discharges
    bool reached = false;
    screentest::onModalOver(nullptr, [&](QWidget *window) {
        auto *list = qobject_cast<frmDischargeComm *>(window);
        ASSERT_NE(list, nullptr);
        reached = true;
        const int row = list->mshFlexDcrList->findRow(1, QStringLiteral("400104"));
        ASSERT_GT(row, 0);
        testsupport::clickGridRow(*list->mshFlexDcrList, row, 3, true);
        const auto leave = qScopeGuard([&] { closeDiscarding(list); });
        list->txtFinalDiagnosis->setPlainText(QStringLiteral("G3P3 DELIVERED NSD"));
        QTest::mouseClick(list->optResults[1], Qt::LeftButton);
        QTest::mouseClick(list->optDisposition[4], Qt::LeftButton);
        ASSERT_TRUE(list->txtHamaReason->isVisible())
            << "tab " << list->tabDcr->currentIndex() << ", chosen " << list->SelectedIDNum.toStdString();
        list->txtHamaReason->setPlainText(QStringLiteral("ESPINOSA REASON"));
        ASSERT_TRUE(typingIn(list->txtHamaReason));
        answerBoxes({Button::No});
        QTabBar *tabs = list->tabDcr->tabBar();
        ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(tabs, tabs->tabRect(0).center()) + typedFast(QStringLiteral("y"))));
        ASSERT_TRUE(settled(list)) << said.join('|').toStdString();
        EXPECT_EQ(said.join('|').toStdString(), "There are entries in this window that were not saved. Discard them?");
        EXPECT_EQ(list->txtHamaReason->toPlainText().toStdString(), "ESPINOSA REASON");
        EXPECT_EQ(noteShown().toStdString(),
                  "Not used: 1 key typed before you answered \"There are entries in this window that were not\u2026\".");
    });
    shell::menuHooks().openDischargeList();
    ASSERT_TRUE(reached);
}

// --- lists: a row only when there is no doubt, the highlight moved by Down ---------------

// F7's window: "CS0001" Return Return "4" Return at once. The code cell takes
// five characters, so the list opens on "CS000" with two supplies: no code
// of hers is highlighted, so her Return typed on takes no row, and the "4"
// is no search. She then chooses hers with Down and Return once she sees
// the list, and is told of the 3 keys.
TEST_F(TypedAhead, AListWithSeveralRowsTakesNoneOnATypedAheadReturn)
{
    bool reached = false;
    supplyRequest(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        int rows = 0, held = -1;
        bool keyboardInSearch = false;
        QString codeMeanwhile = QStringLiteral("?"), search, chosen;
        whenReady(listReadable, [&] {
            auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
            rows = int(list->rows().size());
            held = ui::heldKeyCount();
            keyboardInSearch = list->txtSearch->hasFocus();
            search = list->txtSearch->text();
            codeMeanwhile = opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1);
            chosen = list->rows().value(list->grdList->Row()).value(QStringLiteral("ResultCode")).toString().trimmed();
            displaytest::typeOnDisplay({keys({"Down", "Return"})});
        });
        QString told;
        closeNoticeOnceRead(told);
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS0001\n\n4\n"))));
        ASSERT_TRUE(waitFor([&] {
            return rows > 0 && !told.isEmpty() && QApplication::activeModalWidget() == opened->window()
                   && !opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1).isEmpty();
        })) << "no list waited for her: " << modalName() << ", " << prompts->texts().join('|').toStdString()
            << "; line: " << ui::lastNote().toStdString() << "; " << gridsOf(opened);
        settle();
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(held, 3);
        EXPECT_TRUE(keyboardInSearch) << "the keyboard left the search box";
        EXPECT_EQ(search.toStdString(), "CS000") << "what she typed on was searched";
        EXPECT_TRUE(codeMeanwhile != QLatin1String("CS0001") && codeMeanwhile != QLatin1String("CS0002"))
            << "a row was taken before she chose: " << codeMeanwhile.toStdString();
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_EQ(opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1), chosen);
        EXPECT_NE(quantityOf(opened, chosen).toStdString(), "4") << "the 4 typed ahead was used";
        EXPECT_EQ(told.toStdString(), notUsed(3, "List of Medicines and Supplies"));
    });
    EXPECT_TRUE(reached);
}

// F7's window: "CS000" Return opens the list on two supplies, ADULT DIAPER
// highlighted. Her Return there (meant "take it") finds two rows: the list
// waits for her choice. Backspace, 4, Return typed then, at once or after a
// pause, begin with no key of the list's: none is used, no row is taken
// with them, and the notice tells them once she has chosen. Her choice is
// hers: she takes the second row with Down and Return, and its quantity is
// what she types once she has closed the notice.
TEST_F(TypedAhead, TypingInAListThatWaitsForHerChoiceTakesNoRow)
{
    for (const int pauseMs : {0, 1200}) {
        SCOPED_TRACE(pauseMs);
        bool reached = false;
        supplyRequest(*this, [&](QWidget *opened) {
            reached = true;
            QLineEdit *editor = readyToType(opened);
            ASSERT_NE(editor, nullptr);
            QString codeMeanwhile = QStringLiteral("?"), chosen;
            int heldWhileWaiting = -1;
            // Her Return once she has seen the list (typed on before, it would take nothing).
            whenReady(listReadable, [&] {
                displaytest::typeOnDisplay(QList<QStringList>{keys({"Return"})} << pause(pauseMs)
                                           << keys({"BackSpace", "4", "Return"}));
            });
            whenReady(
                [] {
                    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
                    return list && list->grdList->hasFocus() && displaytest::typingDone() && !ui::keysInFlight()
                           && ui::heldKeyCount() == 3;
                },
                [&] {
                    auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
                    heldWhileWaiting = ui::heldKeyCount();
                    codeMeanwhile = opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1);
                    chosen = list->rows().value(1).value(QStringLiteral("ResultCode")).toString().trimmed();
                    // She reads the line and the list, then chooses.
                    displaytest::typeOnDisplay(QList<QStringList>{pause(1100)} << keys({"Down", "Return"}));
                });
            QString told;
            closeNoticeOnceRead(told);
            ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("CS000"))));
            ASSERT_TRUE(waitFor([&] {
                return !told.isEmpty() && QApplication::activeModalWidget() == opened->window()
                       && !opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1).isEmpty();
            })) << "in front: " << modalName() << "; line: " << ui::lastNote().toStdString();
            settle();
            EXPECT_EQ(heldWhileWaiting, 3) << "Backspace, 4 and Return were not all held";
            EXPECT_TRUE(codeMeanwhile != QLatin1String("CS0001") && codeMeanwhile != QLatin1String("CS0002"))
                << "a row was taken before she chose: " << codeMeanwhile.toStdString();
            ASSERT_FALSE(chosen.isEmpty());
            EXPECT_EQ(opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1), chosen);
            EXPECT_NE(quantityOf(opened, chosen).toStdString(), "4") << "the 4 typed ahead was used";
            EXPECT_EQ(told.toStdString(), notUsed(3, "List of Medicines and Supplies"));
            ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("4\n"))));
            EXPECT_TRUE(waitFor([&] { return quantityOf(opened, chosen) == QLatin1String("4"); })) << gridsOf(opened);
            prompts->answers << prompts::Answer::Yes;   // her line let go
        });
        EXPECT_TRUE(reached);
    }
}

// F6's window: "METH", Return, Return and the dosage and quantity typed at once. The
// list stays with two medicines (her Return typed on takes no row); she
// moves to METHYLERGONOVINE with Down and takes it, and reads and closes its
// notice (kept cold): what she typed on before her choice is not used,
// whatever her choice raises, and she is told before it.
TEST_F(TypedAhead, WhatWasTypedBeforeHerChoiceInAListIsNotUsedWhateverTheChosenItemRaises)
{
    bool reached = false;
    medicineRequest(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        int held = -1;
        whenReady(listReadable, [&] {
            held = ui::heldKeyCount();
            // She moves to METHYLERGONOVINE and takes it.
            auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
            QStringList choice;
            for (int r = list->grdList->Row(); r >= 1 && r <= list->rows().size(); ++r) {
                if (list->rows()[r - 1].value(QStringLiteral("ResultCode")).toString().trimmed() == QLatin1String("10003"))
                    break;
                choice << QStringLiteral("Down");
            }
            displaytest::typeOnDisplay({keys(choice << QStringLiteral("Return"))});
        });
        QString told;
        closeNoticeOnceRead(told);
        whenReady([] { return readableBox<frmMessage>() != nullptr; },
                  [] { displaytest::typeOnDisplay({keys({"Return"})}); });
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("METH\n\nPRN\n3\n"))));
        ASSERT_TRUE(waitFor([&] {
            return opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1) == QLatin1String("10003")
                   && QApplication::activeModalWidget() == opened->window();
        })) << modalName() << "; line: " << ui::lastNote().toStdString() << "; " << gridsOf(opened);
        settle();
        EXPECT_EQ(held, 7) << "Return, P, R, N, Return, 3, Return";
        EXPECT_NE(cellBeside(opened, QStringLiteral("10003"), {QStringLiteral("Dosage")}).toStdString(), "PRN");
        EXPECT_NE(quantityOf(opened, QStringLiteral("10003")).toStdString(), "3");
        EXPECT_TRUE(told.startsWith(QStringLiteral("Not used: 7 keys typed while \"List of "))) << told.toStdString();
    });
    EXPECT_TRUE(reached);
}

// Post Charges: CS0002 taken from its list, a quantity of 0 with Return,
// and the Return meant for the next row typed at once. The quantity is
// refused; that Return neither answers the refusal nor accepts a quantity
// she never typed.
TEST_F(TypedAhead, AReturnTypedAheadOfAZeroQuantitysRefusalAcceptsNoQuantity)
{
    bool reached = false;
    postCharges(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        const auto leave = qScopeGuard([&] { prompts::install(prompts.get()); });
        answerBoxes({Button::Ok});
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS\nCS0002\n\n0\n\n"))));
        ASSERT_TRUE(settled(opened)) << said.join('|').toStdString();
        EXPECT_EQ(said.join('|').toStdString(), "Quantity should be greater than zero(0)!");
        EXPECT_NE(quantityOf(opened, QStringLiteral("CS0002")).toStdString(), "0") << gridsOf(opened);
        EXPECT_EQ(ui::lastNote().toStdString(),
                  "Not used: 1 key typed before you closed \"Quantity should be greater than zero(0)!\".");
    });
    EXPECT_TRUE(reached);
}

// Post Charges: a row typed, a pause of half a second or more, and the next
// row typed on while "Is it Stat/Holiday?" stands: none of the next row
// answers it, and none of it lands anywhere afterwards (never in row 2's
// Dept.Code): a notice tells her, and she types it again once it has gone.
TEST_F(TypedAhead, TheStatQuestionTakesNoneOfTheNextRowTypedAfterAPause)
{
    for (const int pauseMs : {500, 1000}) {
        SCOPED_TRACE(pauseMs);
        bool reached = false;
        postCharges(*this, [&](QWidget *opened) {
            reached = true;
            QLineEdit *editor = readyToType(opened);
            ASSERT_NE(editor, nullptr);
            const auto leave = qScopeGuard([&] { closeDiscarding(opened); });
            const int shownBefore = int(prompts->shown.size());
            answerBoxes({Button::No});
            QString told;
            closeNoticeOnceRead(told);
            ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS\nCS0001\n\n4\n")) << pause(pauseMs)
                                                   << typedFast(QStringLiteral("CS\nCS0002\n\n3\n"))));
            ASSERT_TRUE(settled(opened)) << said.join('|').toStdString() << "; " << m_stuckOn.toStdString();
            EXPECT_EQ(said.join('|').toStdString(), "Is it Stat/Holiday?");
            EXPECT_EQ(quantityOf(opened, QStringLiteral("CS0001")).toStdString(), "4") << gridsOf(opened);
            EXPECT_FALSE(columnHolds(opened, {QStringLiteral("Code")}, QStringLiteral("CS0002"))) << gridsOf(opened);
            EXPECT_EQ(told.toStdString(), notUsed(13, "Is it Stat/Holiday?"));
            EXPECT_EQ(int(prompts->shown.size()), shownBefore) << "a refusal came: " << prompts->texts().join('|').toStdString();

            // Typed again where she sees the keyboard, the row lands.
            answerBoxes({Button::No});
            ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("CS\nCS0002\n\n3\n"))));
            ASSERT_TRUE(settled(opened)) << said.join('|').toStdString();
            EXPECT_EQ(quantityOf(opened, QStringLiteral("CS0002")).toStdString(), "3") << gridsOf(opened);
        });
        EXPECT_TRUE(reached);
    }
}

// A whole code and Tab open the item list on its one entry: her next Tab
// takes it, as her Return would, and the quantity typed after lands.
class TabAfterAWholeCode : public TypedAhead, public ::testing::WithParamInterface<int> {};

TEST_P(TabAfterAWholeCode, TakesTheItemAndTheQuantityTypedOn)
{
    bool reached = false;
    const auto work = [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        const auto leave = qScopeGuard([&] { closeDiscarding(opened); });
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("PH\tPH0001\t\t2\t"))));
        ASSERT_TRUE(waitFor([&] { return !quantityOf(opened, QStringLiteral("PH0001")).isEmpty(); }))
            << modalName() << "; " << gridsOf(opened);
        settle();
        EXPECT_EQ(quantityOf(opened, QStringLiteral("PH0001")).toStdString(), "2") << gridsOf(opened);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << modalName();
        EXPECT_EQ(noteShown().toStdString(), "");
    };
    if (GetParam() == 0)
        postCharges(*this, work);
    else
        receivableUpdate(*this, work);
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(Windows, TabAfterAWholeCode, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 0 ? "PostCharges" : "ReceivableUpdate");
                         });

// F6's window: "METH" Return opens the list on two medicines; Down in its
// search box moves the highlight, and Return takes the second.
TEST_F(TypedAhead, DownInTheSearchBoxMovesTheHighlightAndReturnTakesThatRow)
{
    bool reached = false;
    medicineRequest(*this, [&](QWidget *opened) {
        reached = true;
        QLineEdit *editor = readyToType(opened);
        ASSERT_NE(editor, nullptr);
        whenReady(listReadable, [] { displaytest::typeOnDisplay({keys({"Down", "Return"})}); });
        // METHYLERGONOVINE is kept cold: she reads the notice and closes it.
        whenReady([] { return readableBox<frmMessage>() != nullptr; },
                  [] { displaytest::typeOnDisplay({keys({"Return"})}); });
        ASSERT_TRUE(displaytest::typeOnDisplay(typed(QStringLiteral("METH"))));
        ASSERT_TRUE(waitFor([&] {
            return opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1) == QLatin1String("10003")
                   && QApplication::activeModalWidget() == opened->window();
        }))
            << "row 1 holds " << opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1).toStdString() << "; in front: "
            << modalName() << "; said: " << prompts->texts().join('|').toStdString();
        EXPECT_EQ(opened->findChild<ui::FlexGrid *>()->TextMatrix(1, 1).toStdString(), "10003");
    });
    EXPECT_TRUE(reached);
}

// --- windows she opens, a refused date, another mother ---------------------------------

// F7 on DELA ROSA's chart and her first code typed in the same motion: the
// window she opened with her key takes what she typed while it opened; the
// Code cell takes CS000 (five characters), and her Return opens its list.
TEST_F(TypedAhead, AWindowSheOpensWithHerKeyTakesWhatSheTypesWhileItOpens)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    ASSERT_TRUE(typingIn(chart.tabSSTab1));
    bool listOpened = false;
    int rows = 0;
    QString code, entryTitle;
    whenReady(listInSight, [&] {
        auto *list = qobject_cast<CodeSearchPicker *>(QApplication::activeModalWidget());
        listOpened = true;
        rows = int(list->rows().size());
        QPointer<QWidget> entry = list->parentWidget() ? list->parentWidget()->window() : nullptr;
        if (entry) {
            entryTitle = entry->windowTitle();
            code = entry->findChild<ui::FlexGrid *>()->TextMatrix(1, 1);
        }
        list->reject();
        // The window she opened goes, with what she typed there.
        QTimer::singleShot(0, [this, entry] { closeDiscarding(entry); });
    });
    // The window is modal: typing returns once it has closed.
    ASSERT_TRUE(displaytest::typeOnDisplay(QList<QStringList>{keys({"F7"})} << typedFast(QStringLiteral("CS000\n"))));
    ASSERT_TRUE(waitFor([&] { return listOpened && !QApplication::activeModalWidget(); }))
        << "no list opened; in front: " << modalName() << "; " << m_stuckOn.toStdString()
        << "; told: " << testsupport::keysNotUsedText().toStdString() << "; said: " << prompts->texts().join('|').toStdString();
    settle();
    EXPECT_EQ(entryTitle.toStdString(), "Central Supply Request Entry");
    EXPECT_EQ(code.toStdString(), "CS000") << "the Code cell took another text";
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(noteShown().toStdString(), "");
}

// DELA ROSA's diet window, its "..." clicked and "DT02" Return typed at
// once: the list she opens herself takes what she types while it opens,
// as a window does: her search, and her Return on its code.
TEST_F(TypedAhead, AListSheOpensWithAButtonTakesWhatSheTypesWhileItOpens)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    bool reached = false;
    QString code, diet;
    screentest::onModalOver(nullptr, [&](QWidget *window) {
        auto *dietWindow = qobject_cast<frmPostDiet *>(window);
        ASSERT_NE(dietWindow, nullptr);
        reached = true;
        ASSERT_TRUE(inFront(dietWindow));
        ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(dietWindow->cmdSearchDiet) + typedFast(QStringLiteral("DT02\n"))));
        ASSERT_TRUE(waitFor([&] {
            return QApplication::activeModalWidget() == dietWindow && !dietWindow->txtDietCode->text().isEmpty();
        })) << "in front: " << modalName() << "; line: " << ui::lastNote().toStdString();
        code = dietWindow->txtDietCode->text();
        diet = dietWindow->txtNewDiet->text();
        dietWindow->reject();
    });
    chart.cmdNextPatient_Click(3);
    ASSERT_TRUE(reached);
    settle();
    EXPECT_EQ(code.toStdString(), "DT02");
    EXPECT_EQ(diet.toStdString(), "SOFT DIET");
    EXPECT_EQ(ui::keysNotUsedNotice(), nullptr);
    EXPECT_EQ(noteShown().toStdString(), "");
}

// Mark Up Settings, a new entry, "1" typed in the date "From" and Alt+S: the
// date is refused, and Alt+S does nothing: no question, no row written with
// a date she never saw, no key told that she did not type.
TEST_F(TypedAhead, ACommandKeyTypedIntoARefusedDateDoesNothing)
{
    ui::acceptTypedDates();
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('UseNewDRMarkUp', '1', '1')"));
    const int rowsBefore = count(QStringLiteral("STATION..tbDRMarkUp"));
    bool reached = false;
    screentest::onModalOver(nullptr, [&](QWidget *window) {
        auto *settingsWindow = qobject_cast<frmMarkupSettings *>(window);
        ASSERT_NE(settingsWindow, nullptr);
        reached = true;
        const auto leave = qScopeGuard([&] { closeDiscarding(settingsWindow); });
        settingsWindow->cmdAdd->click();
        settingsWindow->txtDesc->setText(QStringLiteral("NIGHT"));
        ASSERT_TRUE(typingIn(settingsWindow->dtRegFrom));
        answerBoxes({Button::Ok});
        ASSERT_TRUE(displaytest::typeOnDisplay(typedFast(QStringLiteral("1")) << keys({"alt+s"})));
        ASSERT_TRUE(settled(settingsWindow)) << "Alt+S asked: " << said.join('|').toStdString();
        EXPECT_EQ(said.join('|').toStdString(), "\"1\" is not a date: type it as MM/dd/yyyy.");
        EXPECT_EQ(count(QStringLiteral("STATION..tbDRMarkUp")), rowsBefore);
        EXPECT_EQ(noteShown().toStdString(), "");
        EXPECT_EQ(ui::keysNotUsedNotice(), nullptr);
    });
    shell::menuHooks().openMarkupSettings();
    EXPECT_TRUE(reached);
}

// DELA ROSA's chart holds an unsaved systolic; on the patient list, with
// TABANAS highlighted, Return and "NAVARRO" Return typed at once: the
// Return turns the chart to the mother the list shows, and the chart asks
// whether to drop the 120. After No, none of her 8 keys went anywhere, and
// a notice says so.
TEST_F(TypedAhead, KeysTypedWhileTheChartAsksBeforeTurningToAnotherMotherAreTold)
{
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    page.txtBloodPressure[0]->setText(QStringLiteral("120"));
    frmSearch &list = ui::window<frmSearch>();
    const QString searchBefore = searchBoxesOf(list);
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("800102"));
    ASSERT_GT(row, 0) << "TABANAS is not on the patient list";
    list.mshflexList->setRow(row);
    ASSERT_TRUE(typingIn(list.mshflexList));
    answerBoxes({Button::No});
    QString told;
    closeNoticeOnceRead(told);
    ASSERT_TRUE(displaytest::typeOnDisplay(QList<QStringList>{keys({"Return"})} << typedFast(QStringLiteral("NAVARRO\n"))));
    ASSERT_TRUE(waitFor([&] { return allAnswered() && !told.isEmpty() && !QApplication::activeModalWidget(); }))
        << "in front: " << modalName() << "; asked: " << said.join('|').toStdString() << "; told: "
        << told.toStdString() << "; line: " << ui::lastNote().toStdString() << "; chart on "
        << chart.header().txtId.toStdString();
    settle();
    EXPECT_EQ(said.join('|').toStdString(), "There are entries in this window that were not saved. Discard them?");
    EXPECT_EQ(page.txtBloodPressure[0]->text().toStdString(), "120");
    EXPECT_EQ(searchBoxesOf(list).toStdString(), searchBefore.toStdString()) << "her letters reached the patient list";
    EXPECT_EQ(told.toStdString(), notUsed(8, "There are entries in this window that were not\u2026"));
}

// DELA ROSA's chart holds an unsaved systolic; on the patient list she
// clicks ALCANTARA's row, then the empty Lastname box, and types Return
// "NAVARRO" Return at once. Her first Return searches, and the search puts
// the keyboard in the list; the name's 7 letters go nowhere in its rows,
// and her last Return opens the mother the list highlights: the chart asks
// whether to drop the 120. Whatever she answers (by a click), the line
// tells the 7 keys once the question has gone.
class TurningToAnotherMother : public TypedAhead, public ::testing::WithParamInterface<Button> {};

TEST_P(TurningToAnotherMother, TellsEveryKeyTypedWhileTheChartAsks)
{
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::VitalSigns);
    auto &page = pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns);
    page.txtBloodPressure[0]->setText(QStringLiteral("120"));
    frmSearch &list = ui::window<frmSearch>();
    ui::showModeless(&list);
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("900101"));
    ASSERT_GT(row, 0) << "ALCANTARA is not on the patient list";
    ASSERT_TRUE(inFront(list.window()));
    list.mshflexList->scrollToItem(list.mshflexList->item(row, frmSearch::ColHospNum));
    settle();
    prompts::install(nullptr);   // the real question, answered by a click
    QString asked;
    whenReady([] { return readableBox<QMessageBox>() && displaytest::typingDone() && !ui::keysInFlight(); },
              [&] {
                  QMessageBox *box = readableBox<QMessageBox>();
                  asked = box->text();
                  displaytest::typeOnDisplay(clickOn(box->button(GetParam())));
              });
    const QRect cell = list.mshflexList->visualItemRect(list.mshflexList->item(row, frmSearch::ColName));
    ASSERT_TRUE(displaytest::typeOnDisplay(clickAt(list.mshflexList->viewport(), cell.center()) << pause(300)
                                           << clickOn(list.txtSearch[0]) << pause(300)
                                           << typedFast(QStringLiteral("\nNAVARRO\n"))));
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty() && !QApplication::activeModalWidget(); }))
        << "in front: " << modalName() << "; line: " << ui::lastNote().toStdString() << "; chart on "
        << chart.header().txtId.toStdString() << "; search boxes " << searchBoxesOf(list).toStdString();
    settle();
    prompts::install(prompts.get());
    EXPECT_EQ(asked.toStdString(), "There are entries in this window that were not saved. Discard them?");
    EXPECT_EQ(noteShown().toStdString(), "Not used: 7 keys typed where nothing takes typing, in \"Patient List\".");
    EXPECT_EQ(ui::keysNotUsedNotice(), nullptr);
    EXPECT_EQ(searchBoxesOf(list).toStdString(), "||");
    EXPECT_EQ(chart.header().txtId.toStdString(), GetParam() == Button::No ? "400101" : "900101");
}

INSTANTIATE_TEST_SUITE_P(Answers, TurningToAnotherMother, ::testing::Values(Button::No, Button::Yes),
                         [](const ::testing::TestParamInfo<Button> &info) {
                             return std::string(info.param == Button::No ? "No" : "Yes");
                         });

// --- display-only boxes and windows that open -------------------------------------------

// CTT highlighted in the laboratory list, then a click in the name box of the
// header and her name typed "there": nothing is ticked, nothing ordered.
TEST_F(TypedAhead, AClickOnTheHeaderTakesTheKeyboardAndTypingThereOrdersNothing)
{
    frmFinal &chart = chartOn(QStringLiteral("400101"), ChartSlot::SendRequests);
    auto &page = pageOf<orders::SendRequestsPage>(chart, ChartSlot::SendRequests);
    QListWidget *lab = page.lstListLaboratory;
    int ctt = -1;
    for (int i = 0; i < lab->count(); ++i) {
        if (lab->item(i)->text().contains(QStringLiteral("Clotting"), Qt::CaseInsensitive))
            ctt = i;
    }
    ASSERT_GE(ctt, 0) << "no clotting time in the laboratory list";
    lab->setCurrentRow(ctt);
    ASSERT_TRUE(typingIn(lab));
    const int ordersBefore = page.mshflexOrders->Rows();
    ASSERT_TRUE(displaytest::typeOnDisplay(clickOn(chart.txtPatient) + typedFast(QStringLiteral("MARICEL B\n"))));
    ASSERT_TRUE(waitFor([] { return true; }));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), chart.txtPatient);
    EXPECT_EQ(lab->item(ctt)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page.mshflexOrders->Rows(), ordersBefore);
    EXPECT_EQ(chart.txtPatient->text().trimmed().toStdString(), "DELA ROSA, MARICEL BAUTISTA");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The chart left with the keyboard on "CASH Assessment Entry"; TABANAS opened
// from the list with Return and spaces typed at once: no button is pressed.
TEST_F(TypedAhead, SpacesTypedAsTheNextChartOpensPressNoButton)
{
    frmFinal &chart = openChart(QStringLiteral("400101"));
    chart.cmdNextPatient[7]->setFocus();
    frmSearch &list = ui::window<frmSearch>();
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("800102"));
    ASSERT_GT(row, 0) << "TABANAS is not on the patient list";
    list.mshflexList->setRow(row);
    ASSERT_TRUE(typingIn(list.mshflexList));
    ASSERT_TRUE(displaytest::typeOnDisplay({keys({"Return", "space", "space", "Return"})}));
    ASSERT_TRUE(waitFor([&] { return chart.header().txtId == QLatin1String("800102") && chart.tabSSTab1->isEnabled(); }));
    settle();
    EXPECT_EQ(ui::WindowRegistry::instance().find<frmCashAssessment>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
}

// --- Qt's own dialogs take keys as Qt gives them ------------------------------------------

// A report preview's "Save as PDF": the file name typed into the file dialog,
// its completion list opening on the way, saves the file.
TEST_F(TypedAhead, TheFileDialogTakesATypedFileName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("outbox")));
    const QString path = folder.filePath(QStringLiteral("outbox/statement.pdf"));
    frmFinal &chart = openChart(QStringLiteral("400101"));
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);   // the statement of account's preview
    report::frmReportViewer *viewer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        viewer = lastReportViewer();
        return viewer && viewer->isVisible() && viewer->CRViewer1->report();
    }, 10000)) << prompts->texts().join('|').toStdString();
    bool typedIn = false;
    whenReady([] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        return dialog && dialog->isVisible() && focus && dialog->isAncestorOf(focus);
    }, [&] {
        typedIn = true;
        displaytest::typeOnDisplay({keys({"ctrl+a"}),
                                    {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("90"), path},
                                    keys({"Return"})});
    });
    QTimer::singleShot(0, viewer->CRViewer1->pdfAction(), &QAction::trigger);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path) && !QApplication::activeModalWidget(); }, 20000))
        << "the file dialog shows \""
        << (qobject_cast<QFileDialog *>(QApplication::activeModalWidget())
                ? qobject_cast<QFileDialog *>(QApplication::activeModalWidget())->selectedFiles().join(',').toStdString()
                : std::string("nothing"))
        << "\"";
    EXPECT_TRUE(typedIn);
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
    viewer->close();
}

} // namespace
