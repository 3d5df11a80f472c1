#include "dr_records/DrCommon.h"

#include <QKeyEvent>

namespace dr_records {

bool OnEnter::filterKey(QWidget *, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (m_action)
        m_action();
    return true;
}

} // namespace dr_records
