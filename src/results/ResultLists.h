#pragma once

// The nine result lists of the chart's result tabs: their columns, where
// their rows come from, and the one way they are set up and filled.

#include "platform/db/Recordset.h"
#include "platform/ui/GridBinding.h"

#include <QColor>
#include <QString>
#include <QVector>

namespace ui { class FlexGrid; }

namespace results {

// The result tabs of tabSSTab2, in their order.
enum class ResultTab { Xray, Ultrasound, CT, Laboratory, Heart, Rehabilitation, Nuclear, Pulmonary, Neurology };
constexpr int resultTabCount = 9;

// One column of a list after the blank column 0.
struct ListColumn {
    QString heading;
    int widthTwips = 0;   // beyond column 0's width; -1: not set (the narrow width of an empty heading)
    QString field;        // the record's field it shows
    bool date = false;    // a date value, shown in the station's date and time form
    bool longText = false;   // a reading: keeps its width, the others widen to their texts
};

struct ResultList {
    ResultTab tab;
    QString resultType;   // the results component's type ("1" to "4"), or empty
    QString procedure;    // else the department's procedure, called with the IDNum
    QVector<ListColumn> columns;   // columns 1 to n
    int cols = 0;                  // the grid's columns (also those without a field)
    bool disableWhenEmpty = true;  // the radiology lists stay enabled with no result
    QString sectionField = {};     // the laboratory: this field's section colours its row
};

const ResultList &resultList(ResultTab tab);

// The records of a list for an admission or visit: the results component's
// GetResults, or the department's procedure.
db::Recordset fetchResults(const ResultList &list, const QString &idNum);

// Empties the grid and gives it the list's heading row, one empty data row
// and its column widths (column 0 practically hidden).
void setUpList(ui::FlexGrid &grid, const ResultList &list);
// The same, the column widths left as they are (fillList sets them).
void clearList(ui::FlexGrid &grid, const ResultList &list);
// One row per record in the order received, each column from its field;
// Null shows as empty text. With no record the grid keeps its one empty row.
// Each column takes its width, widened to its texts (readings excepted).
// A list with a section field colours every data cell after column 0 by its
// row's section as the row is written. Returns the number of records.
int fillList(ui::FlexGrid &grid, const ResultList &list, const db::Recordset &rs);

// The background of a laboratory row by its section name (column 5, blanks
// around it ignored, letter case counting); invalid for a section without one.
QColor sectionColour(const QString &sectionName);

// formats::formatStoredDateTime for the values of one list: the lines of a
// request share their time, so each stored text is read as a date and
// formatted once.
ui::CellFormat listDateTimeText();

// A colour value as the hospital's settings write it: blue, green and red
// bytes, red lowest.
QColor colourValue(quint32 value);

} // namespace results
