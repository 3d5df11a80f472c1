/*
 * Searches the nurse users and shows them in a grid that is laid out afresh for each search, so
 * that no row of an earlier search stays behind.
 */
#include "NurseUsers.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "services/ProgramState.h"

void FormatUserGrid(ui::FlexGrid *grid)
{
    grid->setFixedCols(1);
    grid->setHeaders({QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")});
    grid->setRows(2);
    grid->Clear();
    const int widths[] = {80, 1200, 3000, 1900};
    for (int c = 0; c < 4; ++c) {
        grid->setColWidthTwips(c, widths[c]);
        grid->fitColWidth(c);   // "Employee Code" reads whole
    }
}

int SearchNurseUsers(ui::FlexGrid *grid, const QString &text)
{
    // Runs before the grid is touched: when it throws, the rows shown so far remain.
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                                  {session().DepartmentCode.trimmed(), text});
    FormatUserGrid(grid);
    // Without a match the grid keeps its one empty row, which HasListedUser recognises by the
    // empty code in it.
    if (rs.isEmpty())
        return 0;
    ui::bindRecordset(*grid, rs, {.columns = ui::GridColumns::allFields(1, 3)});
    for (int c = 1; c < 4; ++c)
        grid->fitColWidth(c);
    grid->setRow(1);
    return rs.rowCount();
}

bool HasListedUser(const ui::FlexGrid *grid)
{
    return !grid->TextMatrix(1, 1).isEmpty();
}
