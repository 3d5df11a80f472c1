#pragma once

// The nurse-user search the rights window and the user picker share, and
// the grid both show its rows in.

#include <QString>

namespace ui { class FlexGrid; }

// Lays the user grid out: a fixed first column, then "Employee Code",
// "Employee Name", "Position" (80, 1200, 3000, 1900 twips), with one empty row.
void FormatUserGrid(ui::FlexGrid *grid);

// Runs STATION..spNurse_SearchNurseUsers with the trimmed DepartmentCode and
// the text as typed, lays the grid out and fills it (column 1 code, 2 name,
// 3 position). Returns the number of users found. Throws db::DbError.
int SearchNurseUsers(ui::FlexGrid *grid, const QString &text);

// The grid's first data row holds an employee code.
bool HasListedUser(const ui::FlexGrid *grid);
