// Discharge Order and Room Transfer left with typed entries: every way out
// (the close box, Escape, the window's own Close or Cancel) asks first; No
// keeps the window and what was typed, and nothing is written either way.

#include "discharge/DischargeFixture.h"

#include "discharge/frmDischargeMenu.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The prompts are compared with this text as a whole, so it has to be the windows' question to the
// letter.
const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

// Both windows go through the same routine, expectEveryWayOutAsks. A test supplies only how its
// window is opened and typed into, how the text is read back, and what the window's own Close is.
class ClosingWithEntries : public testsupport::DischargeTest {
protected:
    void TearDown() override
    {
        // Leftover answers are dropped before the windows are unloaded. The unloading precedes the
        // base's TearDown, because the windows hold a pointer to the fixture's chart.
        prompts->answers.clear();
        ui::unload<frmHBPS>();
        ui::unload<frmDischargeMenu>();
        DischargeTest::TearDown();
    }

    // Each way out of the window `open` shows (with text typed into
    // `typedInto()`), answered No then Yes: the text stays after No, the
    // window goes after Yes.
    struct Opened {
        QDialog *window;
        QWidget *typedInto;
        std::function<QString()> typed;
        std::function<void()> ownClose;
    };
    // `open` is called once for each way out, because the Yes of the previous way has taken its
    // window away.
    void expectEveryWayOutAsks(const std::function<Opened()> &open)
    {
        // Escape goes to the box typed into and not to the window, so the key also has to get past
        // a text box that has the focus.
        const struct {
            const char *name;
            std::function<void(const Opened &)> leave;
        } ways[] = {
            {"close box", [](const Opened &o) { o.window->close(); }},
            {"Escape", [](const Opened &o) { QTest::keyClick(o.typedInto, Qt::Key_Escape); }},
            {"its own Close", [](const Opened &o) { o.ownClose(); }},
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            const Opened opened = open();
            const QString text = opened.typed();
            // Makes sure that the typing reached the box; an empty box would give the window no
            // reason to ask.
            ASSERT_FALSE(text.isEmpty());
            prompts->clear();
            prompts->answers = {prompts::Answer::No};
            way.leave(opened);
            // Compares the whole list, so a second question on the same way out fails as well.
            EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
            EXPECT_TRUE(opened.window->isVisible());
            EXPECT_EQ(opened.typed(), text);

            prompts->clear();
            prompts->answers = {prompts::Answer::Yes};
            // Leaving may delete the window. The QPointer then turns null, and the last check
            // accepts a deleted window as well as a hidden one.
            const QPointer<QDialog> window = opened.window;
            way.leave(opened);
            EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
            EXPECT_TRUE(!window || !window->isVisible());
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

    // Each box is tried alone in a fresh window, so each has to trigger the question by itself:
    // three boxes by three ways out make nine windows.
    for (const char *box : {"txtRemarks", "txtMedicalFees", "txtMedDiagnosis"}) {
        SCOPED_TRACE(box);
        expectEveryWayOutAsks([&]() -> Opened {
            frmHBPS *order = &openForChart<frmHBPS>();
            auto *typedInto = order->findChild<QPlainTextEdit *>(QLatin1String(box));
            typedInto->setFocus();
            QTest::keyClicks(typedInto, QStringLiteral(" dr. cruz 5000"));
            return {order, typedInto, [typedInto] { return typedInto->toPlainText(); },
                    [order] { order->Command1_Click(1); }};
        });
    }
    // Counted after all nine windows, so neither a No nor a Yes may have stored an order.
    EXPECT_EQ(count("STATION..TBNURSEDISCHARGENOTICE"), 0);
}

TEST_F(ClosingWithEntries, RoomTransferAsksBeforeATypedRoomGoes)
{
    expectEveryWayOutAsks([&]() -> Opened {
        frmDischargeMenu *transfer = &openForChart<frmDischargeMenu>();
        transfer->txtNewRoom->setFocus();
        // Typed in lower case. The routine compares what the box shows before and after the No,
        // not this literal, so the box is free to change the case.
        QTest::keyClicks(transfer->txtNewRoom, QStringLiteral("ob-201"));
        return {transfer, transfer->txtNewRoom, [transfer] { return transfer->txtNewRoom->text(); },
                [transfer] { QTest::mouseClick(transfer->cmdTransfer[1], Qt::LeftButton); }};
    });
    // The room, the transfers and the transfer requests are checked separately, since a transfer
    // could leave its mark in one of them alone.
    EXPECT_EQ(scalar("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {Admission}).toString(),
              QStringLiteral("DR-01"));
    EXPECT_EQ(count("PATIENT_DATA..tbPatientRoomTransfer"), 0);
    EXPECT_EQ(count("STATION..tbNurseRoomTransferRequest"), 0);
}

} // namespace
