#pragma once

// The laboratory-profile routines: they keep a profile grid (the members of
// the chosen profiles) and an order grid consistent.
//
// A profile grid has one member per data row from row 1: column 1 ExamID,
// 2 ExamName, 3 ProfileID, 4 ProfileName. An empty profile or order grid keeps
// one blank data row (Rows() == 2 and column 1 of row 1 empty); these routines
// never remove that last row, they blank it.
//
// An order grid holds one examination per data row; the caller names the
// column of the examination code: 2 for the chart's order grid (whose
// columns 10 and 11 hold the text and index of the exam's entry in the chart's
// laboratory list), 1 for the order dialog's entry grid.

#include <QString>

class QListWidget;
namespace ui { class FlexGrid; }

// The column of the examination code in the chart's order grid, whose rows
// also remember their entry of the laboratory list.
inline constexpr int ChartOrderCodeColumn = 2;

// Adds the members of the profile `Code` to the grid (row 1 first when it is
// blank, then new rows); true when the examination is a profile.
bool LoadProfileList(const QString &Code, ui::FlexGrid &ProfileGrid);

// True, after a warning, when an examination of the order grid is a member of
// a profile in the profile grid.
bool IsOrderedExamInProfile(const ui::FlexGrid &ProfileGrid, const ui::FlexGrid &OrderGrid, int CodeColumn);

// Removes from the order grid every examination that is a member of a profile
// in the profile grid (the only remaining row is blanked instead). For the
// chart's order grid (`CodeColumn` 2) the removed exam's entry of the
// laboratory list is put back unticked at the end of `lstListLaboratory`.
void RemoveProfileExamsFromOrders(const ui::FlexGrid &ProfileGrid, ui::FlexGrid &OrderGrid, int CodeColumn,
                                  QListWidget *lstListLaboratory = nullptr);

// True, after a warning, when `Code` (compared as passed) is already a member
// of a chosen profile.
bool IsExamInProfileList(const QString &Code, const ui::FlexGrid &ProfileGrid);

// Removes the members of the profile `ProfileCode` from the grid.
void RemoveProfileRows(const QString &ProfileCode, ui::FlexGrid &ProfileGrid);
