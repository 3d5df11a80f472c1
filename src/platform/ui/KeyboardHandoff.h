#pragma once

// Where the nurse's keys go when a modal dialog (a list, a notice, a
// question) opens or closes while she types.
//
// - Closing: the keyboard goes straight back to the window the dialog was
//   opened from, before she types on. A window manager hands it back by
//   itself, but late when the machine is busy: meanwhile the input focus
//   points nowhere (keys go to whatever lies under the mouse pointer, often
//   the closed dialog's frame still on screen, and are lost). Keys typed the
//   moment a dialog closes still reach the closed dialog and go on.
// - Opening: keys typed while a dialog opens reach the dialog. On X11 a key
//   the program reads before a dialog opens but handles after (typed during
//   the work that opened it) is meant for the window in front, which Qt
//   would drop: the program takes the keys one at a time, each once the one
//   before has been handled, and gives the dialog the input focus itself.
// - A box the program raises (a notice, a question it asks while she
//   types, a list her Enter opened) takes keys only once she can have read
//   it; see HoldKeysTypedAhead. The dialog placement (DialogPlacement.h)
//   calls these for every modal dialog it places; prompts:: holds
//   typed-ahead keys for every message box.

#include <QString>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace ui {

// Starts watching the program's keys and clicks (the time of the last one,
// which a focus request carries; keys that reach a closed dialog; keys that
// reach a window a dialog has covered). The dialog placement starts it with
// the first dialog it places.
void watchKeyboardHandoff();

// Activates `window` (its top-level window) and, where the windows are X11
// windows, gives it the input focus at once instead of waiting for the
// window manager. Nothing when it is hidden or minimised.
void giveKeyboardTo(QWidget *window);

// Keys that still reach `dialog` in the next seconds after it closed (typed
// before its closing reached the screen) go to the widget that has the
// keyboard once the work its closing started is done: as a rule the cell
// editor of `window`, the window it was opened from.
void forwardKeysAfterClose(QWidget *dialog, QWidget *window);

// Keys typed ahead of a box the program raised (a question, a refusal, a
// notice) are never its answer, and never given to anything afterwards. The
// keys decide, in runs of typing (key presses less than a second apart):
// - a run going on when the box came is held, to its end;
// - a run she begins once the box has been in sight long enough to be read
//   answers it when its first key does (Return, Space, Escape, the letter
//   of one of its buttons); a run begun with any other key (a digit, Tab,
//   Backspace) is typing meant for her boxes, and is held whole;
// - after an answer by Return, Space or Escape her run goes on where the
//   answer leaves the keyboard (a Yes that moves on: the next box); a run
//   answered by a letter (it may begin a word), or by an answer that closed
//   the window she typed in, ends there: its further keys are not used.
// A click answers a box at any time. Keys not used are never used: when any
// of them was typing (more than answer keys typed too early, which the
// status line tells), a notice says how many when the box goes, and counts
// every key she types until she closes it with a click, or with Escape once
// she can have read it (never counted; the run's further Escapes do
// nothing). Windows take the keys typed while they open.
class HoldKeysTypedAhead {
public:
    explicit HoldKeysTypedAhead(QWidget *box);
    ~HoldKeysTypedAhead();
    HoldKeysTypedAhead(const HoldKeysTypedAhead &) = delete;
    HoldKeysTypedAhead &operator=(const HoldKeysTypedAhead &) = delete;

    // A list in sight that now waits for the nurse's choice (her Enter
    // found several rows): a box answered by a click or by a run begun with
    // a key the list takes (an arrow, Page Up or Down, Home, End, Return,
    // Escape), which goes on once the list has gone; the rest of the run
    // going on is held. `waiting` is said in the line while it waits.
    static std::unique_ptr<HoldKeysTypedAhead> fromNow(QWidget *window, const QString &waiting);

    // A list the program opens in answer to her Enter on a code or a name:
    // a box until it has been in sight long enough to be read (the run
    // going on is held), hers after that (her search, her pick). Of the keys
    // typed on, the first acts when `takesTypedAhead` says it takes the very
    // code she typed (her Return); her run goes on once the list has gone.
    static std::unique_ptr<HoldKeysTypedAhead> forList(QWidget *list,
                                                       std::function<bool(const QKeyEvent &)> takesTypedAhead);

private:
    explicit HoldKeysTypedAhead(int id);
    int m_id;
};

// The notice of keys not used up now (nullptr when none): tests close it.
QWidget *keysNotUsedNotice();

// Whether `box` takes the keys typed now (a box held by HoldKeysTypedAhead
// in sight, with no run of typing going on); true for any other window.
// Tests wait for it before they answer a box by key.
bool takesKeys(const QWidget *box);

// Sends `key` to `to` as the program's own key (a typed key passed on
// changed, a Tab for her Enter): it is not judged again as her typing.
void sendOwnKey(QWidget *to, QKeyEvent &key);

// A key she typed in a box that only shows (it types nothing there): told.
void typedInDisplayBox(const QKeyEvent &key, QWidget *box);
// A key that `where` takes for nothing (a letter in a list's rows, Tab in a
// pick list, Alt with a letter no command has): told.
void typedWhereNothingTakesIt(const QKeyEvent &key, QWidget *where);

// The key of the nurse's last key press the program handled (Qt::Key);
// 0 when her last input was a click.
int lastKeyPressed();

// Keys held by the boxes up now (not used, told when they go).
int heldKeyCount();

// Whether keys typed on the display are still on their way to a window
// (let through one at a time). Tests wait for none before they look.
bool keysInFlight();

// Where the program tells the nurse of keys that went nowhere and of answer
// keys typed too early (the main window's status bar; nothing is said
// without one). An empty text takes the line away: it goes when she types.
void setNoteLine(std::function<void(const QString &)> show);
// Says `line` there.
void showNote(const QString &line);
// The last thing said there (tests).
QString lastNote();

// Forgets the run of typing going on, the line and what it said last: the
// next key begins a run (a test starts afresh, or she has paused).
void forgetTyping();

// The window or MDI child `widget` is part of.
QWidget *frameOf(QWidget *widget);

} // namespace ui
