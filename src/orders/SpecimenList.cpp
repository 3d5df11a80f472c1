/*
 * Fills a caller's grid with an examination's specimens, one row per record of a stored procedure;
 * the reset must come first, because the filling relies on the blank row it leaves.
 */
#include "orders/SpecimenList.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

namespace orders {

void resetSpecimenList(ui::FlexGrid &list)
{
    list.Clear();
    list.setCols(3);
    list.setFixedRows(1);
    list.setRows(2);
    list.setHeaders({QString(), QString(), QStringLiteral("List of Specimens")});
    list.setColHidden(0, true);
    list.setColHidden(1, true);
    list.setColWidthTwips(2, 3000);
}

int listSpecimens(ui::FlexGrid &list, const QString &examId)
{
    int listed = 0;
    for (db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examId.trimmed()});
         !rs.eof(); rs.moveNext()) {
        // The first specimen goes into the blank row the reset left. With that filled, a second
        // makes Rows() 3 and lands in row 2.
        if (!list.TextMatrix(1, 1).isEmpty())
            list.setRows(list.Rows() + 1);
        const int row = list.Rows() - 1;
        list.setTextMatrix(row, 1, rs.text(QStringLiteral("Code")));
        list.setTextMatrix(row, 2, rs.text(QStringLiteral("Description")));
        ++listed;
    }
    return listed;
}

}   // namespace orders
