/*
 * Shows a patient's laboratory results, either printed or in a modal window. With AutoPrint on and
 * a printReport callback set, the report values go to that callback and no query is run here;
 * otherwise the rows are read and bound to a read-only grid.
 */
#include "wider/Labresultviewer.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

QString Labresultviewer::statement() const
{
    // The request number decides when there is one; the charge slip counts only when it is empty.
    // With request "" and slip "55", the first branch fails and the rows of slip 55 are listed.
    return QStringLiteral("SELECT r.Exam, r.Parameter, r.Result, r.Unit, r.NormalValue, r.Flag, r.ResultDate "
                          "FROM LABORATORY..tbLabResult r WHERE r.IDNum = ? AND "
                          "((? <> '' AND r.RequestNum = ?) OR (? = '' AND r.ChargeSlip = ?)) "
                          "ORDER BY r.Section, r.LabExamID, r.LineNum, r.ResultDate");
}

QVariantList Labresultviewer::reportValues() const
{
    // The values carry no names, so the report can tell them apart only by this order.
    return {IDNumber.trimmed(), RequestNum.trimmed(), CSNumber.trimmed(), PatientName.trimmed(), HospitalNumber.trimmed(),
            RoomNumber.trimmed(), Age.trimmed(), Sex.trimmed()};
}

void Labresultviewer::Show_Results()
{
    if (!sqlconnection)
        return;
    if (AutoPrint && printReport) {
        printReport(QStringLiteral("\\Reports\\LaboratoryResult.rpt"), reportValues(), QStringLiteral("Laboratory Result"),
                    ViewMode == 1);
        return;
    }
    const QString request = RequestNum.trimmed();
    // The markers are filled by position: the patient, the request three times (two tests for
    // empty and one match), then the charge slip.
    const db::Recordset rs = sqlconnection->query(
        statement(), {IDNumber.trimmed(), request, request, request, CSNumber.trimmed()});

    QDialog window;
    window.setObjectName(QStringLiteral("LabResultViewerWindow"));
    window.setWindowTitle(QStringLiteral("Laboratory Results"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("%1   %2   %3").arg(PatientName.trimmed(), IDNumber.trimmed(),
                                                                     request.isEmpty() ? CSNumber.trimmed() : request),
                                 &window));
    auto *grid = new ui::FlexGrid(&window);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Result times as every list shows them, whether stored with milliseconds or not.
    const int resultDateCol = 1 + rs.fieldIndex(QStringLiteral("ResultDate"));
    ui::GridColumns columns = ui::GridColumns::allFields(1);
    columns.format(resultDateCol, formats::formatStoredDateTime);
    ui::bindRecordset(*grid, rs, {.columns = columns, .minRows = 2, .captions = true, .fitCols = true});
    grid->fitColWidth(resultDateCol, formats::widestDateTime());
    layout->addWidget(grid, 1);
    window.resize(900, 480);
    window.exec();
}
