/*
 * Runs an action on Enter in a box, and blanks a record window by searching its child widgets by
 * type, so controls added later are emptied too.
 */
#include "dr_records/DrCommon.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dr_records {

bool OnEnter::filterKey(QWidget *, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter is swallowed even when no action was given.
    if (m_action)
        m_action();
    return true;
}

void emptyEntries(QWidget &window)
{
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        // The boxes inside combo boxes and date boxes belong to them.
        QWidget *owner = box->parentWidget();
        if (!qobject_cast<QComboBox *>(owner) && !qobject_cast<QAbstractSpinBox *>(owner))
            box->clear();
    }
    for (QPlainTextEdit *text : window.findChildren<QPlainTextEdit *>())
        text->clear();
    for (QComboBox *combo : window.findChildren<QComboBox *>()) {
        // Index -1 drops the choice; text typed into an editable combo box is cleared separately.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
    }
    for (QButtonGroup *group : window.findChildren<QButtonGroup *>()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the options are cleared.
        group->setExclusive(false);
        for (QAbstractButton *option : group->buttons())
            option->setChecked(false);
        group->setExclusive(true);
    }
}

} // namespace dr_records
