/*
 * Finds and removes examinations that a loaded laboratory profile already contains, working
 * directly on the text of the grids. LoadProfileList fills the profile grid; the other routines
 * compare its rows with an order grid, a single code or a profile id, and then warn or delete.
 * Deleting keeps at least one data row, blanked when it was the last, and isEmptyGrid recognises
 * that state. Codes are matched as exact, case-sensitive text.
 */
#include "ProfileGrid.h"

#include "CheckSupport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"

#include <QListWidget>

using checks::Trim;

namespace {

enum ProfileColumn { ExamID = 1, ExamName = 2, ProfileID = 3, ProfileName = 4 };

// Two rows with column 1 of row 1 empty: the blank row of an empty grid.
bool isEmptyGrid(const ui::FlexGrid &grid)
{
    // A grid with no data row counts as empty as well. The test looks at column 1 even when the
    // examination code is kept in another column.
    return grid.Rows() <= 1 || (grid.Rows() == 2 && grid.TextMatrix(1, 1).isEmpty());
}

// Column 0 is left alone and the row itself stays, so blanking row 1 of a two-row grid makes
// isEmptyGrid true.
void blankRow(ui::FlexGrid &grid, int row, int lastColumn)
{
    for (int col = 1; col <= lastColumn; ++col)
        grid.setTextMatrix(row, col, QString());
}

// The exam's entry goes back to the end of the chart's laboratory list,
// unticked, in place of the one at `index`.
void restoreLabListEntry(QListWidget *list, int index, const QString &text)
{
    if (!list)
        return;
    // These flags serve when `index` lies outside the list; then nothing is taken out and the list
    // grows by one entry.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    if (index >= 0 && index < list->count()) {
        // takeItem hands ownership to the caller, so the old entry is deleted here, after its
        // flags are copied. With five entries and index 2, the third is taken and the new entry
        // becomes the fifth.
        QListWidgetItem *old = list->takeItem(index);
        flags = old->flags();
        delete old;
    }
    auto *item = new QListWidgetItem(text);
    item->setFlags(flags);
    // An entry that was not checkable gets no check state, since setting one would make the list
    // draw a check box for it.
    if (flags & Qt::ItemIsUserCheckable)
        item->setCheckState(Qt::Unchecked);
    list->addItem(item);
    list->update();
}

} // namespace

bool LoadProfileList(const QString &Code, ui::FlexGrid &ProfileGrid)
{
    const db::Recordset rs = checks::openProcedure(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {Trim(Code)});
    // The highest column used is 4 and columns count from 0, so the grid needs at least five
    // before the rows are bound. A wider grid keeps its width.
    if (ProfileGrid.Cols() <= ProfileName)
        ProfileGrid.setCols(ProfileName + 1);
    return ui::bindRecordset(ProfileGrid, rs,
                             {.columns = {{ExamID, "ExamID"}, {ExamName, "ExamName"}, {ProfileID, "ProfileID"},
                                          {ProfileName, "ProfileName"}},
                              .fill = ui::GridFill::Append,
                              .keyCol = ExamID})
           > 0;
}

bool IsOrderedExamInProfile(const ui::FlexGrid &ProfileGrid, const ui::FlexGrid &OrderGrid, int CodeColumn)
{
    for (int i = 1; i < OrderGrid.Rows(); ++i) {
        const QString code = Trim(OrderGrid.TextMatrix(i, CodeColumn));
        // Skipping blank codes matters: the blank row of an empty order grid would otherwise equal
        // the blank row of an empty profile grid. The first match ends the search, so the user
        // sees one warning at most.
        if (code.isEmpty())
            continue;
        for (int j = 1; j < ProfileGrid.Rows(); ++j) {
            if (code != Trim(ProfileGrid.TextMatrix(j, ExamID)))
                continue;
            prompts::exclamation(QStringLiteral("The Exam ") + Trim(ProfileGrid.TextMatrix(j, ExamName))
                                     + QStringLiteral(" in the ORDER LIST is included in this Profile(")
                                     + Trim(ProfileGrid.TextMatrix(j, ProfileName)) + QStringLiteral(")"),
                                 QStringLiteral("Notification"));
            return true;
        }
    }
    return false;
}

void RemoveProfileExamsFromOrders(const ui::FlexGrid &ProfileGrid, ui::FlexGrid &OrderGrid, int CodeColumn,
                                  QListWidget *lstListLaboratory)
{
    // Removing a row moves the later ones up, so each removal starts a new scan. With orders A, B,
    // C and a profile of A and B, removing A puts B in row 1, where the next scan finds it.
    // Blanking the last row leaves `removed` false, which ends the loop.
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < OrderGrid.Rows() && !removed; ++i) {
            if (isEmptyGrid(OrderGrid))
                return;
            const QString code = Trim(OrderGrid.TextMatrix(i, CodeColumn));
            if (code.isEmpty())
                continue;
            for (int j = 1; j < ProfileGrid.Rows(); ++j) {
                if (code != Trim(ProfileGrid.TextMatrix(j, ExamID)))
                    continue;
                // This has to run before the row is removed or blanked, because the list index and
                // text are read from that same row.
                if (CodeColumn == ChartOrderCodeColumn && !Trim(OrderGrid.TextMatrix(i, 11)).isEmpty())
                    restoreLabListEntry(lstListLaboratory, Trim(OrderGrid.TextMatrix(i, 11)).toInt(),
                                        OrderGrid.TextMatrix(i, 10));
                if (OrderGrid.Rows() > 2) {
                    OrderGrid.RemoveItem(i);
                    removed = true;   // scan again from the top
                } else {
                    blankRow(OrderGrid, i, OrderGrid.Cols() > 12 ? 15 : 11);
                }
                break;
            }
        }
    }
}

bool IsExamInProfileList(const QString &Code, const ui::FlexGrid &ProfileGrid)
{
    for (int i = 1; i < ProfileGrid.Rows(); ++i) {
        // A blank member is passed over, so an empty `Code` never matches the blank row of an
        // empty grid.
        const QString member = Trim(ProfileGrid.TextMatrix(i, ExamID));
        if (member.isEmpty() || Code != member)
            continue;
        prompts::exclamation(QStringLiteral("This Exam ") + Trim(ProfileGrid.TextMatrix(i, ExamName))
                                 + QStringLiteral(" is included in this Profile(")
                                 + Trim(ProfileGrid.TextMatrix(i, ProfileName)) + QStringLiteral(")"),
                             QStringLiteral("Notification"));
        return true;
    }
    return false;
}

void RemoveProfileRows(const QString &ProfileCode, ui::FlexGrid &ProfileGrid)
{
    const QString profile = Trim(ProfileCode);
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < ProfileGrid.Rows() && !removed; ++i) {
            if (isEmptyGrid(ProfileGrid))
                return;
            // Rows are matched by the profile they belong to, not by examination, so the members
            // of other profiles stay even when they share an examination.
            if (Trim(ProfileGrid.TextMatrix(i, ProfileID)) != profile)
                continue;
            if (ProfileGrid.Rows() > 2) {
                ProfileGrid.RemoveItem(i);
                removed = true;
            } else {
                blankRow(ProfileGrid, i, ProfileName);
            }
        }
    }
}
