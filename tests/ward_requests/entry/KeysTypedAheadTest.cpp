// The medicine window's warnings open by themselves while the nurse types
// on: the high-alert notice after the drug list (or a typed code), the
// question about a medicine outside the PNF list. What she typed before
// they appeared never closes or answers them, and is never used afterwards:
// a notice she closes tells how many keys, and she types them again.

#include "ward_requests/frmPHEntry.h"

#include "platform/ui/DialogPlacement.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "support/KeysNotUsed.h"
#include "support/WaitsOfThisTest.h"
#include "services/access/frmMessage.h"
#include "wider/CodeSearchPicker.h"
#include "wider/clsListDrugs.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using W = RequestEntryWindow;

class KeysTypedAhead : public wardtest::WardRequestTest {
protected:
    void SetUp() override
    {
        WardRequestTest::SetUp();
        ui::centreEveryDialog();   // as the program's look installs it
        drugs.setConnection(&conn());
        session().DrugList = &drugs;
        setting("PATIENT_DATA..tbHospitalInfo", "HighAlert", 1);
        LoadHospitalSettings();
    }
    void TearDown() override
    {
        session().DrugList = nullptr;
        WardRequestTest::TearDown();
    }

    // The medicine window in front, its editor on the first code.
    W &openWindow()
    {
        W &w = openEntry<frmPHEntry>();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        w.txtEntry->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.txtEntry; }, 3000));
        return w;
    }

    // The nurse reads the notice, which took none of the `typedAhead` keys
    // typed before it, and closes it herself with Enter; `said` is what it said.
    static void closeNoticeAfterReading(int typedAhead, QString &said)
    {
        whenOpen<frmMessage>([typedAhead, &said](frmMessage *notice) {
            said = notice->lblMessage->text();
            EXPECT_EQ(ui::heldKeyCount(), typedAhead);
            EXPECT_TRUE(notice->isVisible()) << "typed-ahead keys closed it";
            EXPECT_TRUE(QTest::qWaitFor([notice] { return ui::takesKeys(notice); }, 3000));
            QTest::keyClick(notice->cmdOption[1], Qt::Key_Return);
        });
    }

    // Runs `action` on the next `Dialog` that opens as the modal window in front.
    template <class Dialog>
    static void whenOpen(std::function<void(Dialog *)> action)
    {
        auto *timer = new QTimer(testsupport::waitsOfThisTest());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            action(dialog);
        });
        timer->start();
    }

    QStringList line(const W &w, int row) const
    {
        return {w.mshflexEntry->TextMatrix(row, W::ColCode), w.mshflexEntry->TextMatrix(row, W::ColDosage),
                w.mshflexEntry->TextMatrix(row, W::ColQuantity), w.mshflexEntry->TextMatrix(row, W::ColRemarks)};
    }

    clsListDrugs drugs;
};

// "PRN" Enter "5" Enter, typed at once after Enter in the drug list: the keys
// reach the closed list and go on; the notice opens before they are handled.
// The list shows OXYTOCIN and SYNTOCINON (oxytocin too): she moves the
// highlight down and back up to hers, which Enter then takes.
void typeAheadFromTheList(QLineEdit *editor, const QString &search)
{
    testsupport::onNextModal([](QWidget *modal) {
        auto *list = qobject_cast<CodeSearchPicker *>(modal);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->txtSearch, Qt::Key_Down);
        QTest::keyClick(list->txtSearch, Qt::Key_Up);
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
        if (list->isVisible()) {
            list->reject();
            FAIL() << "Enter in the search box did not take the drug she highlighted";
        }
        QTest::keyClicks(list->txtSearch, QStringLiteral("PRN"));
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
        QTest::keyClick(list->txtSearch, Qt::Key_5);
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    });
    editor->selectAll();
    QTest::keyClicks(editor, search);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST_F(KeysTypedAhead, TheHighAlertNoticeAfterTheDrugListIsClosedOnlyByTheNurse)
{
    W &w = openWindow();
    QString said, told;
    // P, R, N, Enter, 5, Enter.
    closeNoticeAfterReading(6, said);
    testsupport::readAndCloseKeysNotUsed(told);
    typeAheadFromTheList(w.txtEntry, QStringLiteral("OXYT"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty() && !QApplication::activeModalWidget(); }, 5000))
        << "no notice; line: " << line(w, 1).join(QLatin1Char(',')).toStdString()
        << "; said: " << prompts->texts().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(said, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"));
    // The medicine she chose stands; the dosage waits for her, empty.
    EXPECT_EQ(line(w, 1), (QStringList{"10001", "", "", ""}));
    EXPECT_EQ(w.entry().Col(), W::ColDosage);
    EXPECT_EQ(told.toStdString(),
              "Not used: 6 keys typed while \"IMPORTANT MESSAGE\" was up. Type them again.");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(ui::heldKeyCount(), 0);
}

// A code typed with what follows it, all queued before the program reads
// it: the PNF question (for the medicine outside the list) and the notice
// open on the way; neither takes the "N" of PRN or an Enter as its answer,
// and none of it lands in the line afterwards.
TEST_F(KeysTypedAhead, TheQuestionAndTheNoticeOfATypedCodeTakeNoneOfTheQueuedKeys)
{
    setParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
    setParameter(QStringLiteral("NoPNFByPass"), QString());
    const struct {
        const char *code;
        bool asked;   // outside the PNF list
        const char *notice;
    } cases[] = {
        {"10001", false, "ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"},
        {"10002", false, "ITEM IS TAGGED AS HIGH ALERT!"},
        {"10003", true, "ITEM IS TAGGED AS REFRIGERATED!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ui::forgetTyping();   // she has paused since the last line
        W &w = openWindow();
        prompts::install(nullptr);   // the real question
        QString asked, noticed, told;
        testsupport::readAndCloseKeysNotUsed(told);
        if (c.asked) {
            whenOpen<QMessageBox>([&](QMessageBox *question) {
                asked = question->text();
                EXPECT_EQ(ui::heldKeyCount(), 6) << "P, R, N, Enter, 5, Enter";
                EXPECT_TRUE(question->isVisible()) << "typed-ahead keys answered it";
                EXPECT_TRUE(QTest::qWaitFor([question] { return ui::takesKeys(question); }, 3000));
                QTest::keyClick(question, Qt::Key_Y);
                // The notice follows the question; the question held the keys.
                closeNoticeAfterReading(0, noticed);
            });
        } else {
            closeNoticeAfterReading(6, noticed);
        }
        for (const QString &typed : {QLatin1String(c.code) + QLatin1Char('\r'), QStringLiteral("PRN\r"), QStringLiteral("5\r")}) {
            for (const QChar ch : typed) {
                const int key = ch == QLatin1Char('\r') ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
                auto *typed = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
                QSpontaneKeyEvent::setSpontaneous(typed);   // as the window system queues them
                QCoreApplication::postEvent(w.txtEntry, typed);
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !noticed.isEmpty() && !QApplication::activeModalWidget(); }, 8000))
            << line(w, 1).join('|').toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, c.asked ? QStringLiteral("Item is not under PNF list. Would you like to continue?") : QString());
        EXPECT_EQ(noticed, QLatin1String(c.notice));
        EXPECT_EQ(line(w, 1), (QStringList{c.code, "", "", ""}));
        EXPECT_EQ(told, QStringLiteral("Not used: 6 keys typed while \"%1\" was up. Type them again.")
                            .arg(c.asked ? QStringLiteral("Item is not under PNF list. Would you like to\u2026")
                                         : QStringLiteral("IMPORTANT MESSAGE")));
        EXPECT_EQ(ui::heldKeyCount(), 0);
        prompts::install(prompts.get());   // the unsent line is let go
        ui::unload<frmPHEntry>();
    }
}

} // namespace
