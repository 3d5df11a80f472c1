// A period typed into the report-date dialog as a nurse types it, then
// "&View" clicked with the mouse: an impossible date is told and no report
// is made on the date the box held before; once she puts it right, the
// report takes the date she typed.

#include "support/ReportCommandTest.h"

#include "platform/ui/DateBoxes.h"
#include "shell/mdiDRMenu.h"

#include <QMetaObject>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// Message boxes answered at once that, like the real ones, take the focus
// while they are up: what had it before cannot be asked for afterwards.
class FocusTakingPrompts : public prompts::PromptService {
public:
    prompts::Answer show(const QString &text, prompts::Buttons, prompts::Icon, const QString &) override
    {
        told << text;
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        return prompts::Answer::Ok;
    }
    QString input(const QString &, const QString &, const QString &, bool *accepted) override
    {
        if (accepted)
            *accepted = false;
        return {};
    }
    QStringList told;
};

class PeriodTyping : public ReportCommandTest {
protected:
    void SetUp() override
    {
        ReportCommandTest::SetUp();
        prompts::install(&boxes);
        ui::acceptTypedDates();
        menu = std::make_unique<mdiDRMenu>();
        menu->resize(1366, 768);
        menu->show();
        QApplication::setActiveWindow(menu.get());
    }
    void TearDown() override
    {
        prompts::install(prompts.get());
        menu.reset();
        ReportCommandTest::TearDown();
    }

    // Types `text` where the focus is, as keys.
    static void typeHere(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    std::unique_ptr<mdiDRMenu> menu;
    FocusTakingPrompts boxes;
};

TEST_F(PeriodTyping, ViewClickedOnAnImpossibleDateMakesNoReportUntilTheDateIsPutRight)
{
    const QString impossible = QStringLiteral("02/29/2026");
    const QDate corrected(2026, 2, 27);
    ASSERT_LT(corrected, today);
    QStringList toldAtFirstClick;
    std::size_t reportsAtFirstClick = 99;
    QString typedAfterFirstClick;
    bool stillOpen = false;
    answerModals({[&](QWidget *w) {
        auto *dialog = qobject_cast<frmReport *>(w);
        ASSERT_NE(dialog, nullptr) << "expected the report-date dialog";
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }, 5000));
        dialog->dtpFrom->setFocus();
        typeHere(impossible);
        QTest::mouseClick(dialog->cmdOption[0], Qt::LeftButton);
        toldAtFirstClick = boxes.told;
        reportsAtFirstClick = reports->calls.size();
        typedAfterFirstClick = ui::typedDateText(dialog->dtpFrom);
        stillOpen = dialog->isVisible();
        if (!stillOpen)
            return;
        // She puts the date right over the selected text and clicks again.
        typeHere(mmddyyyy(corrected));
        QTest::mouseClick(dialog->cmdOption[0], Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    }});
    ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), "mnuDetailed_Click"));

    EXPECT_EQ(toldAtFirstClick, QStringList{QStringLiteral("02/29/2026 is not a date: February 2026 has 28 days.")});
    EXPECT_EQ(reportsAtFirstClick, 0u) << "no report on the date the box held before";
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(typedAfterFirstClick, impossible) << "the typed text stays to be put right";
    ASSERT_EQ(reports->calls.size(), 1u) << str(boxes.told.join(QLatin1Char('|')));
    EXPECT_EQ(reports->calls[0].values.value(0).toString(), mmddyyyy(corrected));
    EXPECT_EQ(reports->calls[0].values.value(1).toString(), mmddyyyy(today));
}

} // namespace
