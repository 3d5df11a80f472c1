// Discharge Order and Room Transfer left with typed entries: every way out
// (the close box, Escape, the window's own Close or Cancel) asks first; No
// keeps the window and what was typed, and nothing is written either way.

#include "discharge/DischargeFixture.h"

#include "discharge/frmDischargeMenu.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

class ClosingWithEntries : public testsupport::DischargeTest {
protected:
    void TearDown() override
    {
        prompts->answers.clear();
        ui::unload<frmHBPS>();
        ui::unload<frmDischargeMenu>();
        DischargeTest::TearDown();
    }

    // Each way out of `window`, answered No then Yes: the text stays after
    // No, the window goes after Yes.
    void expectEveryWayOutAsks(QDialog &window, QWidget *typedInto, const std::function<QString()> &typed,
                               const std::function<void()> &ownClose, const std::function<void()> &reopen)
    {
        const QString text = typed();
        const struct {
            const char *name;
            std::function<void()> leave;
        } ways[] = {
            {"close box", [&] { window.close(); }},
            {"Escape", [&] { QTest::keyClick(typedInto, Qt::Key_Escape); }},
            {"its own Close", ownClose},
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            prompts->clear();
            prompts->answers = {prompts::Answer::No};
            way.leave();
            EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(typed(), text);

            prompts->clear();
            prompts->answers = {prompts::Answer::Yes};
            way.leave();
            EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
            EXPECT_FALSE(window.isVisible());
            reopen();
        }
    }
};

TEST_F(ClosingWithEntries, DischargeOrderAsksBeforeTypedRemarksFeesOrDiagnosisGo)
{
    // Untouched, it closes without a question.
    frmHBPS *window = &openForChart<frmHBPS>();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty());

    for (const char *box : {"txtRemarks", "txtMedicalFees", "txtMedDiagnosis"}) {
        SCOPED_TRACE(box);
        QPlainTextEdit *typedInto = nullptr;
        const auto open = [&] {
            window = &openForChart<frmHBPS>();
            typedInto = window->findChild<QPlainTextEdit *>(QLatin1String(box));
            typedInto->setFocus();
            QTest::keyClicks(typedInto, QStringLiteral(" dr. cruz 5000"));
        };
        open();
        expectEveryWayOutAsks(
            *window, typedInto, [&] { return typedInto->toPlainText(); }, [&] { window->Command1_Click(1); }, open);
        window->close();
    }
    EXPECT_EQ(count("STATION..TBNURSEDISCHARGENOTICE"), 0);
}

TEST_F(ClosingWithEntries, RoomTransferAsksBeforeATypedRoomGoes)
{
    frmDischargeMenu *window = nullptr;
    const auto open = [&] {
        window = &openForChart<frmDischargeMenu>();
        window->txtNewRoom->setFocus();
        QTest::keyClicks(window->txtNewRoom, QStringLiteral("ob-201"));
    };
    open();
    expectEveryWayOutAsks(
        *window, window->txtNewRoom, [&] { return window->txtNewRoom->text(); },
        [&] { QTest::mouseClick(window->cmdTransfer[1], Qt::LeftButton); }, open);
    prompts->answers = {prompts::Answer::Yes};
    window->close();
    EXPECT_EQ(scalar("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {Admission}).toString(),
              QStringLiteral("DR-01"));
    EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer"), 0);
    EXPECT_EQ(count("STATION..tbNurseRoomTransferRequest"), 0);
}

} // namespace
