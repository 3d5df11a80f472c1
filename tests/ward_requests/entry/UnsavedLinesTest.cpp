// Lines typed and not sent are never dropped without a question: Close,
// Escape and the close box of the request and transcription windows ask
// first, the way every entry window of the station asks.

#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"
#include "ward_requests/frmTranscription.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"

#include "ward_requests/WardRequestsFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <type_traits>

namespace {

// Builds a window with typed work in it, leaves it by button, Escape or close box, and checks
// which question appears and whether the window stays. The expected question is this one text for
// all three windows. A table of cases pairs a function that opens and fills a window with one that
// finds its Close button, so a single loop covers each pairing of window and way out. Other tests
// cover the opposite sides: nothing typed, lines already sent, and text still in the cell editor.
const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

// The number of the way out ends up in the failure trace: 0 is the button, 1 Escape and 2 the
// close box.
enum class Leave { Button, Escape, CloseBox };

// The opener takes the base fixture because UnsavedLines is declared further down; the lambdas in
// the table cast it back, which holds as long as the table is used from UnsavedLines tests.
struct UnsavedCase {
    const char *name;
    std::function<QDialog *(wardtest::WardRequestTest &)> open;   // shown, one line typed in
    std::function<QPushButton *(QDialog *)> closeButton;
};

class UnsavedLines : public wardtest::WardRequestTest {
protected:
    // The button matters for Leave::Button alone; the other two ways act on the window itself.
    void leave(QDialog *window, QPushButton *button, Leave how)
    {
        switch (how) {
        case Leave::Button:
            button->click();
            break;
        case Leave::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            window->close();
            break;
        }
    }

public:
    // A request window with one complete medicine line: paracetamol, its dosage, 3 tablets, remarks.
    template <class W>
    QDialog *requestLine()
    {
        // The picker's answer is queued before typing starts, since the dosage entered below may
        // ask for it.
        pickers->pickCode(16, QStringLiteral("TID"));
        W &w = openEntry<W>();
        // The code has to suit the window: 10005 is a medicine, 20002 a supply.
        enter(w, std::is_same_v<W, frmPHEntry> ? QStringLiteral("10005") : QStringLiteral("20002"));
        // Supply lines take no dosage, so TID is typed in the medicine window only.
        if (w.medicineWindow())
            enter(w, QStringLiteral("TID"));
        w.entry().moveTo(1, RequestEntryWindow::ColRemarks);
        enter(w, QStringLiteral("FOR PAIN"));
        return &w;
    }
    QDialog *transcriptionLine()
    {
        pickers->pickCode(16, QStringLiteral("TID"));
        frmTranscription &w = ui::window<frmTranscription>();
        w.setChart(&chart);
        w.show();
        w.txtEntry->setText(QStringLiteral("10001"));
        // One Return enters the code and leaves the dosage still to be confirmed, which is already
        // enough to count as typed work.
        w.txtEntry_KeyDown(Qt::Key_Return);
        return &w;
    }
};

}   // namespace

TEST_F(UnsavedLines, EveryWayOfLeavingAsksBeforeTheLinesGo)
{
    // The lambdas call the line builders through an UnsavedLines reference. A test body belongs to
    // a class derived from UnsavedLines and could not reach protected members that way, which is
    // why the builders are public.
    const UnsavedCase cases[] = {
        {"medicines", [](auto &t) { return static_cast<UnsavedLines &>(t).requestLine<frmPHEntry>(); },
         [](QDialog *w) { return static_cast<RequestEntryWindow *>(w)->cmdMedOption[1]; }},
        {"supplies", [](auto &t) { return static_cast<UnsavedLines &>(t).requestLine<frmCSREntry>(); },
         [](QDialog *w) { return static_cast<RequestEntryWindow *>(w)->cmdMedOption[1]; }},
        {"transcription", [](auto &t) { return static_cast<UnsavedLines &>(t).transcriptionLine(); },
         [](QDialog *w) { return static_cast<frmTranscription *>(w)->cmdMedOption[1]; }},
    };
    for (const UnsavedCase &c : cases) {
        for (Leave how : {Leave::Button, Leave::Escape, Leave::CloseBox}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(int(how)));
            // Each way out gets a newly filled window: three windows by three ways make nine
            // openings, each left twice, first with No and then with Yes.
            QDialog *window = c.open(*this);
            // Prompts raised while the line was typed are dropped, so the comparison sees only
            // what leaving asks.
            prompts->clear();
            prompts->answers = {prompts::Answer::No};
            leave(window, c.closeButton(window), how);
            // Comparing the whole list also proves that the question comes once, even if Escape or
            // the button passes through the close handling.
            EXPECT_EQ(prompts->texts(), QStringList{Discard});
            EXPECT_TRUE(window->isVisible()) << "No keeps the window and its lines";

            prompts->clear();
            prompts->answers = {prompts::Answer::Yes};
            leave(window, c.closeButton(window), how);
            EXPECT_EQ(prompts->texts(), QStringList{Discard});
            EXPECT_FALSE(window->isVisible());
            // The closed window is unloaded only after its visibility was read; the next round
            // then starts without the old lines.
            ui::UnloadAllForms();
        }
    }
}

TEST_F(UnsavedLines, AWindowWithNothingTypedClosesAtOnce)
{
    RequestEntryWindow &medicines = openEntry<frmPHEntry>();
    enter(medicines, QStringLiteral("99999"));   // refused: the line stays empty
    // The refused code may have raised a message of its own, which must not be counted against
    // closing.
    prompts->clear();
    medicines.cmdMedOption[1]->click();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_FALSE(medicines.isVisible());

    frmTranscription &transcription = ui::window<frmTranscription>();
    transcription.setChart(&chart);
    transcription.show();
    transcription.cmdMedOption[1]->click();
    EXPECT_TRUE(prompts->texts().isEmpty());
    EXPECT_FALSE(transcription.isVisible());
}

TEST_F(UnsavedLines, SentLinesAreNotAskedAbout)
{
    validations->always(QStringLiteral("N002"));
    reports->toEngine = false;
    QDialog *window = requestLine<frmPHEntry>();
    prompts->clear();
    save(*static_cast<RequestEntryWindow *>(window));
    // A successful send closes the window by itself, so neither a question nor an error may have
    // been shown.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_FALSE(window->isVisible());
    // The stored row shows that the window closed because the line was sent, not because it was
    // dropped.
    EXPECT_EQ(count("STATION..tbNurseLogBook WHERE IDNum = '400101' AND ItemID = '10005' AND Remarks = 'FOR PAIN'"), 1);

    pickers->pickCode(16, QStringLiteral("TID"));
    frmTranscription &transcription = static_cast<frmTranscription &>(*transcriptionLine());
    // The line builder stopped after the code, so this second Return completes the line before it
    // is saved.
    transcription.txtEntry_KeyDown(Qt::Key_Return);   // TID
    prompts->clear();
    transcription.cmdMedOption[0]->click();
    // The success message is the whole list, which rules out the discard question as well.
    EXPECT_EQ(prompts->texts(), QStringList{"DATA Successfully Save!!"});
    EXPECT_FALSE(transcription.isVisible());
}

TEST_F(UnsavedLines, TextLeftInTheCellEditorIsAskedFor)
{
    // A code typed into the cell and not yet entered is typed work too.
    for (Leave how : {Leave::Button, Leave::Escape, Leave::CloseBox}) {
        SCOPED_TRACE(int(how));
        RequestEntryWindow &medicines = openEntry<frmPHEntry>();
        // Keys are typed without Return, so the code exists only in the editor and not yet in the
        // grid.
        QTest::keyClicks(medicines.txtEntry, QStringLiteral("10005"));
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        leave(&medicines, medicines.cmdMedOption[1], how);
        EXPECT_EQ(prompts->texts(), QStringList{Discard});
        EXPECT_TRUE(medicines.isVisible());
        // Answering No must also leave the half-typed code where it was.
        EXPECT_EQ(medicines.txtEntry->text(), QStringLiteral("10005"));

        prompts->answers = {prompts::Answer::Yes};
        leave(&medicines, medicines.cmdMedOption[1], how);
        EXPECT_FALSE(medicines.isVisible());
        ui::UnloadAllForms();
    }
}
