#include "platform/ui/UnsavedEntries.h"

#include "platform/ui/DateBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

namespace ui {

bool confirmDiscard()
{
    return prompts::question(QStringLiteral("There are entries in this window that were not saved. Discard them?"),
                             QStringLiteral("Confirmation"));
}

QString EntrySnapshot::valueOf(const QWidget *control)
{
    if (auto *box = qobject_cast<const QLineEdit *>(control)) {
        // The line edits inside spin, date and combo boxes count with their box.
        const QWidget *parent = box->parentWidget();
        if (box->isReadOnly() || qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent))
            return {};
        return box->text() + QLatin1Char('\x01');   // never null
    }
    if (auto *area = qobject_cast<const QPlainTextEdit *>(control))
        return area->isReadOnly() ? QString() : area->toPlainText() + QLatin1Char('\x01');
    if (auto *area = qobject_cast<const QTextEdit *>(control))
        return area->isReadOnly() ? QString() : area->toPlainText() + QLatin1Char('\x01');
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(control)) {
        if (spin->isReadOnly())
            return {};
        // A date typed into the box and not yet taken by it counts as well.
        const auto *dateBox = qobject_cast<const QDateTimeEdit *>(spin);
        return spin->text() + QLatin1Char('\x01') + (dateBox ? typedDateText(dateBox) : QString());
    }
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText() + QLatin1Char('\x01') + QString::number(combo->currentIndex());
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isCheckable() ? QString::number(button->isChecked()) : QString();
    if (auto *list = qobject_cast<const QListWidget *>(control)) {
        QString selected = QStringLiteral("\x01");
        for (int i = 0; i < list->count(); ++i)
            selected += list->item(i)->isSelected() ? QLatin1Char('1') : QLatin1Char('0');
        return selected;
    }
    if (auto *table = qobject_cast<const QTableWidget *>(control)) {
        QString cells = QStringLiteral("%1x%2\x01").arg(table->rowCount()).arg(table->columnCount());
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem *item = table->item(r, c);
                cells += (item ? item->text() : QString()) + QLatin1Char('\x02');
            }
        }
        return cells;
    }
    return {};
}

void EntrySnapshot::ignore(QWidget *control)
{
    m_ignored << control;
}

bool EntrySnapshot::typedInIgnored() const
{
    // What the user types into an in-place editor reaches its cell only on
    // Enter: until then the editor holds it, and leaving would drop it.
    for (const QPointer<QWidget> &skip : m_ignored) {
        auto *editor = qobject_cast<QLineEdit *>(skip.data());
        if (editor && !editor->isHidden() && editor->isModified())
            return true;
    }
    return false;
}

bool EntrySnapshot::ignored(const QWidget *control) const
{
    for (const QPointer<QWidget> &skip : m_ignored) {
        if (skip && (skip == control || skip->isAncestorOf(control)))
            return true;
    }
    return false;
}

void EntrySnapshot::take(std::initializer_list<QWidget *> roots)
{
    m_kept.clear();
    for (const QPointer<QWidget> &skip : m_ignored) {
        if (auto *editor = qobject_cast<QLineEdit *>(skip.data()))
            editor->setModified(false);
    }
    takeAlso(roots);
}

void EntrySnapshot::takeAlso(std::initializer_list<QWidget *> roots)
{
    QHash<const QWidget *, qsizetype> kept;
    for (qsizetype i = 0; i < m_kept.size(); ++i)
        kept.insert(m_kept.at(i).control.data(), i);
    for (QWidget *root : roots) {
        if (!root)
            continue;
        QList<QWidget *> controls{root};
        controls << root->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            if (ignored(control))
                continue;
            const QString value = valueOf(control);
            if (value.isNull())
                continue;
            const auto same = kept.constFind(control);
            if (same != kept.constEnd())
                m_kept[*same].value = value;
            else
                m_kept.append({control, value});
        }
    }
}

bool EntrySnapshot::changed() const
{
    if (typedInIgnored())
        return true;
    for (const Kept &kept : m_kept) {
        if (kept.control && valueOf(kept.control) != kept.value)
            return true;
    }
    return false;
}

namespace {

// What changed in a control since it held `kept` (its valueOf then).
QList<TypedEntry> changedSince(const QWidget *control, const QString &kept)
{
    QList<TypedEntry> typed;
    const auto add = [&typed](const TypedEntry &entry) {
        if (!entry.value.isNull())
            typed << entry;
    };
    if (const auto *table = qobject_cast<const QTableWidget *>(control)) {
        // Kept as "<rows>x<cols>\x01" and each cell's text followed by \x02.
        // A row now that is one kept (wherever it moved) says nothing; a new
        // or changed one says what it holds; a row kept and now gone, not
        // replaced by a changed row in its place, is named as removed.
        const int head = kept.indexOf(QLatin1Char('\x01'));
        const int cols = kept.left(head).section(QLatin1Char('x'), 1).toInt();
        const QStringList cells = kept.mid(head + 1).split(QLatin1Char('\x02'));
        // A grid's fixed column (the row numbers) is no part of a row's texts.
        const auto *grid = qobject_cast<const FlexGrid *>(table);
        const int first = grid ? grid->FixedCols() : 0;
        const auto key = [first](const QStringList &texts) { return texts.mid(first).join(QLatin1Char('\x02')); };
        QList<QStringList> keptRows;
        QHash<QString, QList<int>> unmatched;
        for (int r = 0; cols > 0 && (r + 1) * cols < cells.size(); ++r) {
            keptRows << cells.mid(r * cols, cols);
            unmatched[key(keptRows.last())] << r;
        }
        QList<int> newRows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList now;
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem *item = table->item(r, c);
                now << (item ? item->text() : QString());
            }
            QList<int> &same = unmatched[key(now)];
            if (same.isEmpty())
                newRows << r;
            else
                same.removeAt(same.contains(r) ? same.indexOf(r) : 0);
        }
        QList<int> gone;
        for (const QList<int> &rows : std::as_const(unmatched))
            gone << rows;
        for (int r : std::as_const(newRows)) {
            const TypedEntry entry = rowEntry(table, r);
            if (entry.value.isNull())
                continue;   // an empty row: nothing typed in it
            gone.removeOne(r);   // the row it took the place of was changed, not removed
            typed << entry;
        }
        std::sort(gone.begin(), gone.end());
        for (int r : std::as_const(gone))
            add(rowEntry(table, r, keptRows.at(r), true));
    } else if (const auto *list = qobject_cast<const QListWidget *>(control)) {
        const QString chosen = kept.mid(1);   // "\x01" and a 1 or 0 per item
        for (int i = 0; i < list->count(); ++i) {
            if (i >= chosen.size() || list->item(i)->isSelected() != (chosen.at(i) == QLatin1Char('1')))
                add(itemEntry(list, i));
        }
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        add(buttonEntry(button));
    } else {
        // A box made read-only since counts when its text changed.
        QString text;
        if (boxText(control, &text)
            && (!EntrySnapshot::valueOf(control).isNull() || text != kept.section(QLatin1Char('\x01'), 0, 0)))
            add(boxEntry(control));
    }
    return typed;
}

} // namespace

QList<TypedEntry> EntrySnapshot::typedEntries() const
{
    QList<TypedEntry> typed;
    for (const Kept &kept : m_kept) {
        if (kept.control && EntrySnapshot::valueOf(kept.control) != kept.value)
            typed << changedSince(kept.control, kept.value);
    }
    return typed;
}

} // namespace ui
