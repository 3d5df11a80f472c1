#include "dr_records/DrCommon.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"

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

void bindGrid(ui::FlexGrid *grid, const db::Recordset &rs)
{
    if (rs.isEmpty())
        return;
    auto hold = grid->holdUpdates();
    QStringList headers{QString()};
    headers << rs.fieldNames();
    grid->setRows(grid->FixedRows());
    grid->setHeaders(headers);
    grid->setRows(grid->FixedRows() + rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int row = grid->FixedRows() + r;
        for (int c = 0; c < rs.fieldCount(); ++c)
            grid->setTextMatrix(row, c + 1, db::Recordset::toText(rs.valueAt(r, c)));
    }
}

QString errorText(const std::exception &e)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

} // namespace dr_records
