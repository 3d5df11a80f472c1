#pragma once

// The Enter lookups of the record windows' staff code boxes, each filling
// the box and the name label beside it.

class QLabel;
class QLineEdit;

namespace dr_records {

// The doctor search on the box's text; a pick puts the doctor's code in the
// box and "LAST, FIRST" in the label. True when a doctor was picked (the
// window then moves the focus on); nothing changes otherwise.
bool FillDoctorBox(QLineEdit *box, QLabel *label);

// The staff picker, searching for the box's text; the box and the label
// take what it returns, empty when nothing was picked.
void FillStaffBox(QLineEdit *box, QLabel *label);

} // namespace dr_records
