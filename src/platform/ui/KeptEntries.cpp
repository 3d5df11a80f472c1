/*
 * Turns what a user has entered in Qt controls into captioned lines of text, then puts those lines
 * on the clipboard and below a message. A caption is worked out from the layout around a control:
 * a label tied to it or beside it, preceded by the title of its group box or tab page.
 * TypedEntries gathers entries from a snapshot, from live controls and from reader functions when
 * read() is called, and keepWithinReach takes the resulting list. An entry with a null value means
 * there is nothing to tell, and entriesOf drops it.
 */
#include "platform/ui/KeptEntries.h"

#include "platform/ui/DateBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UnsavedEntries.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace ui {
namespace {

// The message lists this many entries, each cut to this length; the
// clipboard holds them all, whole.
constexpr int ShownEntries = 15;
constexpr int ShownLength = 200;

// Gives a label's text as it looks on screen: markup is removed, a single & (a shortcut mark)
// goes, and a doubled one becomes one. So "&Name:" gives "Name" and "A && B" gives "A & B".
QString plainCaption(QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            plain += text.at(i);
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            plain += QLatin1Char('&');
            ++i;
        }
    }
    plain = plain.simplified();
    // A closing colon ("Shift :") or row of dots ("Notes....") goes; "1st Asst." keeps its point.
    const bool dots = plain.endsWith(QLatin1String(".."));
    // The dots flag is taken before the loop, so "Notes.." loses its last dot too, although
    // "Notes." no longer ends in two. With "1st Asst.:" the flag is false, so the colon goes and
    // the point stays.
    while (plain.endsWith(QLatin1Char(':')) || (dots && plain.endsWith(QLatin1Char('.'))))
        plain = plain.chopped(1).trimmed();
    return plain;
}

QString labelIn(const QLayoutItem *item)
{
    // isHidden() asks whether the label itself was hidden, so a label on a tab page that is not in
    // front still counts. A null item, or one that holds no label, gives an empty string.
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label && !label->isHidden() ? plainCaption(label->text()) : QString();
}

QLayout *layoutHolding(QLayout *layout, const QWidget *control)
{
    if (!layout)
        return nullptr;
    // indexOf() sees only the layout's own items, so nested layouts are searched in turn. The
    // layout returned holds the control directly, which labelBeside needs for its index and grid
    // position.
    if (layout->indexOf(control) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *found = layoutHolding(layout->itemAt(i)->layout(), control))
            return found;
    }
    return nullptr;
}

QString buddyLabel(const QWidget *control)
{
    for (const QLabel *label : control->window()->findChildren<QLabel *>()) {
        if (label->buddy() == control)
            return plainCaption(label->text());
    }
    return {};
}

// The label its layout puts beside it: the form layout's, the one before it
// in its grid row (no other control between) or above it in its grid
// column, the one right before it in a box layout.
QString labelBeside(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    QLayout *layout = parent ? layoutHolding(parent->layout(), control) : nullptr;
    if (!layout)
        return {};
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        const auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(control)));
        return label ? plainCaption(label->text()) : QString();
    }
    const int index = layout->indexOf(control);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        // Goes left from the box. Empty cells, nested layouts and labels that are hidden or blank
        // are passed over; another control ends the walk, and the row above is tried next.
        for (int c = col - 1; c >= 0; --c) {
            const QLayoutItem *item = grid->itemAtPosition(row, c);
            if (!item || !item->widget())
                continue;
            if (!qobject_cast<const QLabel *>(item->widget()))
                break;
            const QString text = labelIn(item);
            if (!text.isEmpty())
                return text;
        }
        // A label above it names it when that row holds labels only: beside
        // another box, it is that box's.
        if (row == 0)
            return {};
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QLayoutItem *item = grid->itemAtPosition(row - 1, c);
            if (item && item->widget() && !qobject_cast<const QLabel *>(item->widget()))
                return {};
        }
        return labelIn(grid->itemAtPosition(row - 1, col));
    }
    if (qobject_cast<QBoxLayout *>(layout)) {
        // Only spacers are skipped. If the nearest other item is a control or a nested layout,
        // labelIn gives an empty string and the search ends, so a label further back is not
        // borrowed from another box.
        for (int i = index - 1; i >= 0; --i) {
            QLayoutItem *item = layout->itemAt(i);
            if (!item->spacerItem())
                return labelIn(item);
        }
    }
    return {};
}

// The title of the group box or tab page it lies in, the nearest one.
QString contextOf(const QWidget *control)
{
    // child stays one step below w. QTabWidget keeps its pages in a QStackedWidget, so when w is
    // that stack, child is the page itself, which indexOf() needs to find the tab's title.
    const QWidget *child = control;
    for (const QWidget *w = control->parentWidget(); w; child = w, w = w->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            const QString title = plainCaption(group->title());
            if (!title.isEmpty())
                return title;
        }
        if (qobject_cast<const QStackedWidget *>(w)) {
            if (const auto *tabs = qobject_cast<const QTabWidget *>(w->parentWidget())) {
                const int page = tabs->indexOf(const_cast<QWidget *>(child));
                const QString title = page >= 0 ? plainCaption(tabs->tabText(page)) : QString();
                if (!title.isEmpty())
                    return title;
            }
        }
        // Tested last, so the window's edge is reached only after w has had its chance to give a
        // title. Titles outside the window, or outside an MDI subwindow, are not used.
        if (w->isWindow() || w->inherits("QMdiSubWindow"))
            break;
    }
    return {};
}

QString within(const QString &context, const QString &caption)
{
    // A group "Shift" around a box labelled "shift" gives one name, not "Shift, shift"; a group
    // "Vitals" around "Pulse" gives "Vitals, Pulse".
    if (context.isEmpty() || context.compare(caption, Qt::CaseInsensitive) == 0)
        return caption;
    if (caption.isEmpty())
        return context;
    return context + QStringLiteral(", ") + caption;
}

bool isOption(const QAbstractButton *button)
{
    // A radio button counts as an option even with autoExclusive off; other buttons count when
    // they exclude their siblings or belong to an exclusive group.
    if (qobject_cast<const QRadioButton *>(button))
        return true;
    return button->autoExclusive() || (button->group() && button->group()->exclusive());
}

bool choosesMany(const QListWidget *list)
{
    return list->selectionMode() == QAbstractItemView::MultiSelection
           || list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

QString elided(const QString &line)
{
    return line.size() <= ShownLength ? line : line.left(ShownLength) + QChar(0x2026);
}

} // namespace

QString TypedEntry::line() const
{
    return caption.isEmpty() ? value : caption + QStringLiteral(": ") + value;
}

QString entryCaption(const QWidget *control)
{
    // A button carries its own caption. For other controls the order is buddy label, label beside
    // it, then accessible name, and the first that is not empty wins.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return within(contextOf(control), plainCaption(button->text()));
    QString label = buddyLabel(control);
    if (label.isEmpty())
        label = labelBeside(control);
    if (label.isEmpty())
        label = plainCaption(control->accessibleName());
    return within(contextOf(control), label);
}

// What a box holds as text; false for a password box or no box.
bool boxText(const QWidget *control, QString *text)
{
    // The order of these casts matters: QDateTimeEdit derives from QAbstractSpinBox, so it must be
    // tested first or typedDateText would not be asked. On false, *text is left as it was.
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        if (box->echoMode() != QLineEdit::Normal)
            return false;
        *text = box->text();
    } else if (const auto *area = qobject_cast<const QPlainTextEdit *>(control)) {
        *text = area->toPlainText();
    } else if (const auto *area = qobject_cast<const QTextEdit *>(control)) {
        *text = area->toPlainText();
    } else if (const auto *date = qobject_cast<const QDateTimeEdit *>(control)) {
        const QString typed = typedDateText(date);
        *text = typed.isEmpty() ? date->text() : typed;
    } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control)) {
        *text = spin->text();
    } else if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        *text = combo->currentText();
    } else {
        return false;
    }
    return true;
}

TypedEntry boxEntry(const QWidget *control)
{
    QString text;
    if (!boxText(control, &text))
        return {};
    if (text.trimmed().isEmpty())
        return {entryCaption(control), QStringLiteral("(empty)")};
    // The true marks the value as the box's own text, which keepWithinReach may copy without its
    // caption. "(empty)" is a remark about the box, so it goes without the mark.
    return {entryCaption(control), text, true};
}

TypedEntry buttonEntry(const QAbstractButton *button)
{
    if (!button->isCheckable())
        return {};
    const QString text = plainCaption(button->text());
    if (isOption(button)) {
        // The option chosen names the choice; the one let go says nothing more.
        if (!button->isChecked())
            return {};
        // A chosen "Night" in a group "Shift" reads "Shift: Night"; with no title around it, it
        // reads "Night: chosen".
        const QString context = contextOf(button);
        return context.isEmpty() ? TypedEntry{text, QStringLiteral("chosen")} : TypedEntry{context, text};
    }
    return {entryCaption(button), button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked")};
}

TypedEntry itemEntry(const QListWidget *list, int item)
{
    const QListWidgetItem *it = list->item(item);
    if (!it)
        return {};
    // An item whose text carries something out of sight (a code far right)
    // says what the user sees through its accessible text.
    const QString shown = it->data(Qt::AccessibleTextRole).toString();
    const QString text = shown.isEmpty() ? it->text() : shown;
    // With several choices each item reads like a tick box, captioned by its own text. With one
    // choice the list gives the caption and the selected item the value; an unselected item gives
    // nothing.
    if (choosesMany(list))
        return {plainCaption(text), it->isSelected() ? QStringLiteral("ticked") : QStringLiteral("not ticked")};
    return it->isSelected() ? TypedEntry{entryCaption(list), text.simplified()} : TypedEntry{};
}

// The texts are passed in, one per column counted from 0, so a row can be described after it has
// left the table. Fixed columns of a FlexGrid and columns out of sight are left out, and a row
// with nothing to show gives an empty entry.
TypedEntry rowEntry(const QTableWidget *table, int row, const QStringList &texts, bool removed)
{
    const auto *grid = qobject_cast<const FlexGrid *>(table);
    QStringList cells;
    bool first = true;
    for (int c = grid ? grid->FixedCols() : 0; c < table->columnCount() && c < texts.size(); ++c) {
        if (table->isColumnHidden(c) || table->columnWidth(c) <= 0)
            continue;
        const QString text = texts.at(c).trimmed();
        // The first column numbering the rows is no entry: the row's name says it.
        const bool number = first && text == QString::number(row + 1);
        // Cleared at the first visible column, even an empty one, so a later cell that happens to
        // equal the row number is kept as an entry.
        first = false;
        if (text.isEmpty() || number)
            continue;
        const QTableWidgetItem *head = table->horizontalHeaderItem(c);
        const QString heading = head ? plainCaption(head->text()) : QString();
        cells << (heading.isEmpty() ? text : heading + QStringLiteral(": ") + text);
    }
    if (cells.isEmpty())
        return {};
    const QString number = QStringLiteral("row %1").arg(row + 1) + (removed ? QStringLiteral(" removed") : QString());
    const QString caption = entryCaption(table);
    return {caption.isEmpty() ? number.at(0).toUpper() + number.mid(1) : caption + QStringLiteral(", ") + number,
            cells.join(QStringLiteral(", "))};
}

TypedEntry rowEntry(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem *cell = table->item(row, c);
        // A cell without an item still adds an empty text, so that positions in the list keep
        // matching the columns.
        texts << (cell ? cell->text() : QString());
    }
    return rowEntry(table, row, texts, false);
}

QList<TypedEntry> entriesOf(const QWidget *control)
{
    QList<TypedEntry> entries;
    const auto add = [&entries](const TypedEntry &entry) {
        if (!entry.value.isNull())
            entries << entry;
    };
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        // Only checked buttons, selected items and boxes with more than blanks are listed, so "not
        // ticked" and "(empty)" do not come out of here.
        if (button->isChecked())
            add(buttonEntry(button));
    } else if (const auto *list = qobject_cast<const QListWidget *>(control)) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected())
                add(itemEntry(list, i));
        }
    } else if (const auto *table = qobject_cast<const QTableWidget *>(control)) {
        for (int r = 0; r < table->rowCount(); ++r)
            add(rowEntry(table, r));
    } else {
        QString text;
        if (boxText(control, &text) && !text.trimmed().isEmpty())
            add(boxEntry(control));
    }
    return entries;
}

// Keeps a pointer to the snapshot, which must therefore outlive this object.
TypedEntries::TypedEntries(const EntrySnapshot &snapshot) : m_snapshot(&snapshot) {}

TypedEntries::TypedEntries(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        m_controls << control;
}

TypedEntries::TypedEntries(std::function<QList<TypedEntry>()> read)
{
    m_readers << std::move(read);
}

TypedEntries &TypedEntries::plus(std::function<QList<TypedEntry>()> more)
{
    // The function is kept and runs at each read(), so it must not be empty and whatever it refers
    // to must still exist then.
    m_readers << std::move(more);
    return *this;
}

QList<TypedEntry> TypedEntries::read() const
{
    QList<TypedEntry> entries;
    if (m_snapshot)
        entries << m_snapshot->typedEntries();
    // A control destroyed since it was listed has become null in its QPointer and is skipped.
    for (const QPointer<QWidget> &control : m_controls) {
        if (control)
            entries << entriesOf(control);
    }
    for (const auto &reader : m_readers)
        entries << reader();
    return entries;
}

QString keepWithinReach(const QString &message, const QList<TypedEntry> &typed)
{
    // Returning here also leaves the clipboard as it was, since setText below replaces its
    // contents.
    if (typed.isEmpty())
        return message;
    // Boxes that share their label (a date and its time) make one line.
    QList<TypedEntry> entries;
    for (const TypedEntry &entry : typed) {
        TypedEntry *last = entries.isEmpty() ? nullptr : &entries.last();
        // Only neighbours merge, so the order of the list matters. "Start" with 01/02 followed by
        // "Start" with 10:30 becomes "Start: 01/02 10:30". Values of several lines stay apart.
        if (last && last->pastes && entry.pastes && !entry.caption.isEmpty() && entry.caption == last->caption
            && !last->value.contains(QLatin1Char('\n')) && !entry.value.contains(QLatin1Char('\n'))) {
            last->value += QLatin1Char(' ') + entry.value;
            // The joined value no longer fits one box, so it is copied with its caption even when
            // it is the only entry. A third box of the same caption starts a new line.
            last->pastes = false;
        } else {
            entries << entry;
        }
    }
    QStringList lines;
    for (const TypedEntry &entry : entries)
        lines << entry.line();
    // One box's text goes back into its box as it stands.
    const QString kept = entries.size() == 1 && entries.first().pastes ? entries.first().value
                                                                          : lines.join(QLatin1Char('\n'));
    // The clipboard needs a GUI application; the cast gives null under a plain QCoreApplication or
    // with no application at all.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(kept);
    QStringList shown;
    for (int i = 0; i < lines.size() && i < ShownEntries; ++i)
        shown << elided(lines.at(i));
    // With 17 entries, 15 are shown and the last line reads "... and 2 more, on the clipboard."
    if (lines.size() > ShownEntries)
        shown << QStringLiteral("... and %1 more, on the clipboard.").arg(lines.size() - ShownEntries);
    return message + QStringLiteral("\n\nWhat you typed, copied to the clipboard:\n") + shown.join(QLatin1Char('\n'));
}

} // namespace ui
