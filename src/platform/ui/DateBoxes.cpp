#include "platform/ui/DateBoxes.h"

#include "platform/ui/Formats.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolTip>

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

void refuse(QDateTimeEdit *box, const QString &tip)
{
    box->setProperty(kRefusal, tip);
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), tip, box);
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
    if (!value.isValid()) {
        refuse(box, QStringLiteral("\"%1\" is not a %2: type it as %3.")
                        .arg(typed, hasDate ? QStringLiteral("date") : QStringLiteral("time"), box->displayFormat()));
        return false;
    }
    if (value < box->minimumDateTime() || value > box->maximumDateTime()) {
        refuse(box, QStringLiteral("%1 is outside %2 to %3.")
                        .arg(shown(box, value), shown(box, box->minimumDateTime()), shown(box, box->maximumDateTime())));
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
        show();
        raise();
        setFocus(Qt::OtherFocusReason);
        end(false);
    }

    // Takes (or drops) what was typed and hides the entry; false when what
    // was typed was refused.
    bool finish(bool apply)
    {
        if (isHidden() || !m_box)
            return true;
        const QString typed = text().trimmed();
        hide();
        return !apply || typed.isEmpty() || applyTyped(m_box, typed);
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
            const bool taken = finish(true);
            backToBox(true);
            if (!taken)
                return;
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(m_box, &copy);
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
            // A key the entry does not take (Alt with a letter, a function
            // key) ends the typing and travels on from the box, as it would
            // have without the entry: the entry's parent is the box.
            if (!event->isAccepted())
                leaveForKey();
        }
    }

    bool event(QEvent *event) override
    {
        const bool handled = QLineEdit::event(event);
        // A shortcut the entry does not take (Alt+S, F5, Ctrl+S) acts on
        // the value typed: it goes into the box first.
        if (event->type() == QEvent::ShortcutOverride && !event->isAccepted()
            && endsTyping(static_cast<QKeyEvent *>(event)))
            leaveForKey();
        return handled;
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        finish(true);
    }

    bool focusNextPrevChild(bool next) override
    {
        // Tab leaves from the box's place in the tab order, not the entry's.
        finish(true);
        if (!m_box)
            return false;
        backToBox(next);
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_box, &tab);
        return true;
    }

private:
    static bool endsTyping(const QKeyEvent *key)
    {
        return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
               || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
    }

    void leaveForKey()
    {
        finish(true);
        if (m_box)
            m_box->setFocus(Qt::OtherFocusReason);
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
};

// Sees the keys of every date box first (an application filter).
class TypedDateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || dynamic_cast<TypedEntry *>(watched))
            return false;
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
            QCoreApplication::sendEvent(entry, &copy);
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
