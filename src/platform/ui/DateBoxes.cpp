#include "platform/ui/DateBoxes.h"

#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolTip>

#include <optional>
#include <utility>

namespace ui {

namespace {

const char *const kRefusal = "typedDateRefusal";
const char *const kEntryName = "typedDateEntry";

// What the box shows its values in, for the tip of a refusal.
QString shown(const QDateTimeEdit *box, const QDateTime &value)
{
    return box->locale().toString(value, box->displayFormat());
}

// The nurse is told why a typed value was not taken, in a message she must
// answer: a tip alone went unseen, and the box went on with its old value.
void refuse(QDateTimeEdit *box, const QString &tip)
{
    box->setProperty(kRefusal, tip);
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), tip, box);
    prompts::exclamation(tip);
}

// Why a typed month, day and year is no date when the day is past the
// month's end ("02/29/2026", "04/31/2026"); empty otherwise.
QString pastMonthEnd(const QString &typed, int defaultYear)
{
    static const QRegularExpression parts(QStringLiteral(R"(^\s*(\d{1,2})[/\-.\s]+(\d{1,2})(?:[/\-.\s]+(\d+))?\s*$)"));
    static const QRegularExpression digits(QStringLiteral(R"(^\s*(\d{2})(\d{2})(\d{2}|\d{4})\s*$)"));
    QRegularExpressionMatch match = parts.match(typed);
    if (!match.hasMatch())
        match = digits.match(typed);
    if (!match.hasMatch())
        return {};
    const QString yearText = match.captured(3);
    const QDate first = formats::parseTypedDate(
        match.captured(1) + QStringLiteral("/1") + (yearText.isEmpty() ? QString() : QLatin1Char('/') + yearText),
        defaultYear);
    const int day = match.captured(2).toInt();
    if (!first.isValid() || day <= first.daysInMonth())
        return {};
    return QStringLiteral("%1/%2/%3 is not a date: %4 has %5 days.")
        .arg(first.month(), 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(first.year())
        .arg(QLocale(QLocale::English).toString(first, QStringLiteral("MMMM yyyy")))
        .arg(first.daysInMonth());
}

// Reads `typed` as the box's kind of value and puts it into the box; false
// when it was refused.
bool applyTyped(QDateTimeEdit *box, const QString &typed)
{
    const QDateTimeEdit::Sections sections = box->displayedSections();
    const bool hasDate = sections & QDateTimeEdit::DateSections_Mask;
    const bool hasTime = sections & QDateTimeEdit::TimeSections_Mask;
    QDateTime value;
    if (hasDate) {
        value = hasTime ? formats::parseTypedDateTime(typed) : QDateTime();
        if (!value.isValid()) {
            // A date alone keeps the box's time.
            const QDate date = formats::parseTypedDate(typed, box->date().year());
            if (date.isValid())
                value = QDateTime(date, box->time());
        }
    } else {
        const QTime time = formats::parseTypedTime(typed);
        if (time.isValid())
            value = QDateTime(box->date(), time);
    }
    if (!value.isValid() && hasDate) {
        const QString why = pastMonthEnd(hasTime ? typed.section(QLatin1Char(' '), 0, 0) : typed, box->date().year());
        if (!why.isEmpty()) {
            refuse(box, why);
            return false;
        }
    }
    if (!value.isValid()) {
        refuse(box, QStringLiteral("\"%1\" is not a %2: type it as %3.")
                        .arg(typed, hasDate ? QStringLiteral("date") : QStringLiteral("time"), box->displayFormat()));
        return false;
    }
    if (value < box->minimumDateTime()) {
        refuse(box, QStringLiteral("%1 is before %2, the earliest this box takes.")
                        .arg(shown(box, value), shown(box, box->minimumDateTime())));
        return false;
    }
    if (value > box->maximumDateTime()) {
        refuse(box, QStringLiteral("%1 is after %2, the latest this box takes.")
                        .arg(shown(box, value), shown(box, box->maximumDateTime())));
        return false;
    }
    box->setProperty(kRefusal, QString());
    if (!hasTime)
        box->setDate(value.date());
    else if (!hasDate)
        box->setTime(value.time());
    else
        box->setDateTime(value);
    return true;
}

// The window or MDI child `widget` is part of: a click there while a
// typed value waits is a command on that value.
QWidget *frameOf(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isWindow() || qobject_cast<QMdiSubWindow *>(widget))
            return widget;
    }
    return nullptr;
}

// The press that took the focus from a refused value, and its release:
// neither may act (a button, a list) on the date the box still holds.
struct StoppedClick {
    bool press = false;
    bool release = false;
};
StoppedClick &stoppedClick()
{
    static StoppedClick click;
    return click;
}

// The entry opened last (a value is typed there while it shows).
QPointer<QLineEdit> &lastEntry()
{
    static QPointer<QLineEdit> entry;
    return entry;
}

// The plain entry laid over a box's text while a value is typed into it.
class TypedEntry : public QLineEdit {
public:
    explicit TypedEntry(QDateTimeEdit *box) : QLineEdit(box), m_box(box)
    {
        setObjectName(QLatin1String(kEntryName));
        setFrame(false);
        setFocusPolicy(Qt::ClickFocus);   // never reached by Tab: it stands for the box
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(R"([0-9/\-.:\s aApPmM]*)")), this));
        hide();
    }

    void begin(const QString &first)
    {
        if (QLineEdit *inner = innerEdit())
            setGeometry(inner->geometry());
        else
            setGeometry(m_box->rect());
        setFont(m_box->font());
        setAlignment(m_box->alignment());
        setText(first);
        lastEntry() = this;
        show();
        raise();
        setFocus(Qt::OtherFocusReason);
        end(false);
    }

    // Takes (or drops) what was typed and hides the entry; false when what
    // was typed was refused (the nurse has been told why).
    bool finish(bool apply)
    {
        if (isHidden() || !m_box)
            return true;
        const QString typed = text().trimmed();
        hide();
        return !apply || typed.isEmpty() || applyTyped(m_box, typed);
    }

    // After a refusal by Enter or Tab the typed text stays, selected, for
    // the nurse to put right: it is not replaced by the box's old value.
    void keepRefused(const QString &typed)
    {
        if (!m_box)
            return;
        begin(typed);
        selectAll();
    }

    // Whether a press on `target` is a command of the box's window, one
    // that must act on the typed value (not the entry itself, nor an MDI
    // child's frame, which only moves or closes it).
    bool commandsFrom(QWidget *target) const
    {
        if (!m_box || !target || target == this)
            return false;
        QWidget *frame = frameOf(target);
        return frame && frame == frameOf(m_box) && !(frame == target && qobject_cast<QMdiSubWindow *>(frame));
    }

    // A click on a control that takes no focus (a toolbar button, a label
    // serving as one): the typed value goes into the box first. False when
    // it was refused: it stays typed and the click must not act.
    bool takeBeforeClick()
    {
        const QString typed = text();
        if (!finish(true)) {
            keepRefused(typed);
            return false;
        }
        if (m_box)
            m_box->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // The press of a command key whose refusal has just been told: it does
    // nothing, not even as an access key (seen before the access-key rule).
    bool stopsPress(const QKeyEvent *event)
    {
        return std::exchange(m_stoppedShortcut, std::nullopt) == std::pair(event->key(), event->modifiers());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Then Enter does in the box what it always did there, as
            // from the box's last part: a window that moves on with Enter
            // leaves the box rather than going to its next part. A refused
            // value stops there: Enter must not go on (to a dialog's
            // default button, say) with the value the box still holds.
            const QString typed = text();
            const bool taken = finish(true);
            backToBox(true);
            if (!taken) {
                keepRefused(typed);
                return;
            }
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            sendOwnKey(m_box, copy);
            return;
        }
        case Qt::Key_Escape:
            finish(false);
            m_box->setFocus(Qt::OtherFocusReason);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            finish(true);
            m_box->setFocus(Qt::OtherFocusReason);
            return;
        default:
            QLineEdit::keyPressEvent(event);
            if (isModifierKey(event->key()))
                return;   // Ctrl, Shift or Alt on its way to a key
            // A key the entry does not take (Alt with a letter, a function
            // key) ends the typing and travels on from the box, as it would
            // have without the entry: the entry's parent is the box. After
            // a refusal it stops here, on the text she typed.
            if (!event->isAccepted() && !leaveForKey())
                event->accept();
        }
    }

    bool event(QEvent *event) override
    {
        const bool handled = QLineEdit::event(event);
        if (event->type() != QEvent::ShortcutOverride || event->isAccepted())
            return handled;
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+A, Ctrl+C and the like edit what is typed, as in any box:
        // no command takes them from the entry.
        if (editsText(key) || isModifierKey(key->key()))
            event->accept();
        // A shortcut the entry does not take (Alt+S, F5, Ctrl+S) acts on
        // the value typed: it goes into the box first. A refused value
        // stops it: the command would act on the box's old value.
        else if (endsTyping(key) && !leaveForKey()) {
            event->accept();   // so its press comes to the entry, which stops it
            m_stoppedShortcut = std::pair(key->key(), key->modifiers());
        }
        return handled;
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // The window is going (closed after its question about typed
        // entries, or destroyed): what was typed goes with it, neither taken
        // into a box whose window's handlers may be gone nor told.
        if (m_box && m_box->window()->isHidden()) {
            finish(false);
            return;
        }
        // A click elsewhere in the window took the focus: the clicked widget
        // has it now, or the MDI child's frame when the widget takes no
        // focus (a tab). Read before a message moves the focus away.
        QWidget *clicked = QApplication::focusWidget();
        const bool clickedCommand = event->reason() == Qt::MouseFocusReason
                                    && (commandsFrom(clicked) || (clicked && clicked == frameOf(m_box)));
        const QString typed = text();
        if (finish(true) || !clickedCommand)
            return;
        // A refused value is told like Enter, the text stays to be put
        // right, and the click does not act on the old date.
        stoppedClick() = {true, true};
        // A click that never came (the wheel moves the focus the same way)
        // stops nothing later.
        QTimer::singleShot(0, qApp, [] { stoppedClick().press = false; });
        keepRefused(typed);
    }

    bool focusNextPrevChild(bool next) override
    {
        // Tab leaves from the box's place in the tab order, not the entry's.
        const QString typed = text();
        if (!finish(true)) {
            keepRefused(typed);
            return true;
        }
        if (!m_box)
            return false;
        backToBox(next);
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        sendOwnKey(m_box, tab);
        return true;
    }

private:
    // The keys a line edit takes to select, copy, paste or undo what it holds.
    static bool editsText(const QKeyEvent *key)
    {
        for (const QKeySequence::StandardKey editing :
             {QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::Copy, QKeySequence::Cut,
              QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::MoveToNextWord,
              QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
              QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord}) {
            if (key->matches(editing))
                return true;
        }
        return false;
    }

    static bool endsTyping(const QKeyEvent *key)
    {
        return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
               || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
    }

    bool leaveForKey()
    {
        const QString typed = text();
        if (!finish(true)) {
            // Told why; what she typed stays to be put right, as after Enter.
            keepRefused(typed);
            return false;
        }
        if (m_box)
            m_box->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // The focus back in the box, at its last part (or first, going back),
    // so that Tab leaves the box instead of moving between its parts.
    void backToBox(bool forward)
    {
        if (!m_box)
            return;
        m_box->setFocus(Qt::OtherFocusReason);
        m_box->setCurrentSectionIndex(forward ? m_box->sectionCount() - 1 : 0);
    }

    QLineEdit *innerEdit() const
    {
        for (QLineEdit *edit : m_box->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            if (edit != this)
                return edit;
        }
        return nullptr;
    }

    QPointer<QDateTimeEdit> m_box;
    std::optional<std::pair<int, Qt::KeyboardModifiers>> m_stoppedShortcut;
};

// Sees the keys of every date box first (an application filter).
class TypedDateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return watched->isWidgetType() && stopsClick(static_cast<QWidget *>(watched), event->type());
        default:
            break;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (auto *typing = dynamic_cast<TypedEntry *>(watched))
            return typing->stopsPress(static_cast<QKeyEvent *>(event));
        QDateTimeEdit *box = boxOf(watched);
        if (!box || !box->isEnabled() || box->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *entry = dynamic_cast<TypedEntry *>(
            box->findChild<QLineEdit *>(QLatin1String(kEntryName), Qt::FindDirectChildrenOnly));
        if (event == m_forwarded)
            return false;   // a key the entry passed on to its box
        if (entry && !entry->isHidden()) {
            // Keys sent to the box itself while typing go to the entry; one
            // it does not take comes back up through the box, and goes on
            // from there.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QEvent *outer = std::exchange(m_forwarded, &copy);
            sendOwnKey(entry, copy);
            m_forwarded = outer;
            return true;
        }
        const QString text = key->text();
        const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
        if (!digit || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (!entry)
            entry = new TypedEntry(box);
        entry->begin(text);
        return true;
    }

private:
    QEvent *m_forwarded = nullptr;

    // Whether a mouse button event on `target` is stopped: the press that
    // took the focus from a refused value, a press on a control that takes
    // no focus while a typed value waits and is refused, and the release
    // of either (a control may act on the release alone).
    static bool stopsClick(QWidget *target, QEvent::Type type)
    {
        StoppedClick &stopped = stoppedClick();
        if (type == QEvent::MouseButtonRelease)
            return std::exchange(stopped.release, false);
        // A release lost while a message was up is not waited for.
        stopped.release = false;
        if (std::exchange(stopped.press, false)) {
            stopped.release = true;
            return true;
        }
        auto *entry = dynamic_cast<TypedEntry *>(lastEntry().data());
        if (!entry || entry->isHidden() || !entry->commandsFrom(target) || entry->isAncestorOf(target))
            return false;
        if (entry->takeBeforeClick())
            return false;
        stopped.release = true;
        return true;
    }

    static QDateTimeEdit *boxOf(QObject *watched)
    {
        if (auto *box = qobject_cast<QDateTimeEdit *>(watched))
            return box;
        if (qobject_cast<QLineEdit *>(watched))
            return qobject_cast<QDateTimeEdit *>(watched->parent());
        return nullptr;
    }
};

} // namespace

void acceptTypedDates()
{
    static QPointer<TypedDateFilter> filter;
    if (filter || !qApp)
        return;
    filter = new TypedDateFilter(qApp);
    qApp->installEventFilter(filter);
}

QString typedDateText(const QDateTimeEdit *box)
{
    const QLineEdit *entry = box ? box->findChild<QLineEdit *>(QLatin1String(kEntryName), Qt::FindDirectChildrenOnly) : nullptr;
    return entry && !entry->isHidden() ? entry->text() : QString();
}

QString typedDateRefusal(const QDateTimeEdit *box)
{
    return box ? box->property(kRefusal).toString() : QString();
}

} // namespace ui
