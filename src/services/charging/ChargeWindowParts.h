#pragma once

// The parts the windows that enter charges share besides the grid: the
// read-only header boxes, the "Department Codes" list, the "List of Charges
// Entered" frame with its list of posted charges, and the "&Delete" command
// of the entry grid.

#include "platform/ui/Prompts.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
namespace ui { class FlexGrid; }

namespace charging {

class ChargeEntryGrid;
struct PostingRefusal;

// One header box: made read-only under `name`, with its label, at `row`,
// `column` (the label; the box beside it) spanning `span` columns.
struct HeaderBox {
    QLineEdit *&box;
    const char *name;
    const char *label;
    int row, column, span;
};
// The header frame; the box columns in `stretch` share the width.
QGroupBox *makeHeader(QWidget *parent, std::initializer_list<HeaderBox> boxes, std::initializer_list<int> stretch);

// The header of a window that shows the chart's patient: its sixteen boxes,
// named as the chart names them (the window's members of those names).
template <class Window>
QGroupBox *makeChartHeader(Window &w)
{
    return makeHeader(
        &w,
        {
            {w.txtPatient, "txtPatient", "Patient Name", 0, 0, 1},     {w.txtId, "txtId", "Admission#", 0, 2, 1},
            {w.txtDob, "txtDob", "Birthdate", 0, 4, 1},                {w.txtDoctor1, "txtDoctor1", "Admitting Dr.:", 1, 0, 1},
            {w.txtPno, "txtPno", "Hospital#", 1, 2, 1},                {w.txtRoom, "txtRoom", "Room #", 1, 4, 1},
            {w.txtDoctor2, "txtDoctor2", "Attending Dr.:", 2, 0, 1},   {w.txtDateAdmitted, "txtDateAdmitted", "ADM. Date", 2, 2, 1},
            {w.txtDateDischarged, "txtDateDischarged", "DCR. Date", 2, 4, 1},
            {w.txtDoctor3, "txtDoctor3", "Attending Dr.:", 3, 0, 1},
            {w.txtAge, "txtAge", "Age", 3, 2, 1},                      {w.txtStatus, "txtStatus", "Status", 3, 4, 1},
            {w.txtSex, "txtSex", "Sex", 4, 2, 1},                      {w.txtAdiet, "txtAdiet", "Diet", 4, 4, 1},
            {w.txtBloodType, "txtBloodType", "B.T.", 5, 2, 1},         {w.txtDiagnosis, "txtDiagnosis", "Diag.", 5, 4, 1},
        },
        {1, 3, 5});
}

// The "Department Codes" frame with its list ("Code", "Department").
QGroupBox *makeDepartmentList(QWidget *parent, QTreeWidget *&list);

// The "List of Charges Entered" frame: the posted list, the "No Charges
// Entered" box, the buttons "Reprint" and "Revoke" (disabled; a click
// runs `optionClicked` with the button's index) and the note below.
struct PostedListParts {
    ui::FlexGrid *&list;
    QLineEdit *&message;
    std::array<QPushButton *, 2> &options;
    QLabel *&note;
};
QGroupBox *makePostedList(QWidget *parent, const PostedListParts &parts, const QString &noteText,
                          const std::function<void(int)> &optionClicked);

// The row of command buttons (Command1): each named "Command1_<index>", a
// click runs `clicked` with its index; the row wraps when narrow.
QLayout *makeCommandRow(QWidget *parent, std::array<QPushButton *, 6> &buttons, const std::array<const char *, 6> &captions,
                        const std::function<void(int)> &clicked);

// Reads the station's posted charges of the patient into `list`
// (STATION..List_All_DRCharges, every field from column 1 on; the fields
// past the charge slip's date are kept for the revocation but not shown).
// Without a charge the list is disabled and `message` shows instead.
void loadPostedCharges(ui::FlexGrid &list, QLineEdit &message, const QString &hospNum, const QString &idNum);

// "&Delete" on the grid's current row: asks first; removes the row, or
// empties the only one, and numbers the rows again. False when nothing
// was deleted (an empty row is refused with its message). A window may
// have its own texts for the refusal and the question.
struct DeleteRowTexts {
    QString noEntries = QStringLiteral("Row cannot be deleted because there are no entries yet.");
    QString question = QStringLiteral("Are you sure to delete the request?");
};
bool deleteEntryRowAsked(ChargeEntryGrid &grid, const DeleteRowTexts &texts = {});

// The keys of a charge window: F3 anywhere in it deletes the entry grid's
// current row; with a `list`, Enter on it runs `listEnter` (its
// double-click).
void watchChargeWindowKeys(QWidget &window, ChargeEntryGrid &grid, ui::FlexGrid *list = nullptr,
                           std::function<void()> listEnter = {});

// Shows why a save was refused (PostingRefusal) and puts the nurse where it
// is to be mended: the grid (`gridView`) for a blank slip, the named row's
// description otherwise.
void showPostingRefusal(ChargeEntryGrid &grid, QWidget &gridView, const PostingRefusal &refusal);

struct PostingContext;
// The steps of a save before it writes: the grid's checks (a refusal is
// shown), the nurse's confirmation and a user's validation (asked again
// with `notSavedQuestion` until validated or given up). True: post.
// The supervisor's approval of a cancellation where the hospital asks for
// one (IsAllowSupervisorCodeForCancellationOfCharges; else SupervisorCode
// is emptied): askSupervisorConsent, again after `notCancelledQuestion` is
// answered Yes. False when the nurse gives up.
bool supervisorAllowsCancellation(const QString &notCancelledQuestion, prompts::Icon icon = prompts::Icon::Information);

bool chargesConfirmed(ChargeEntryGrid &grid, QWidget &gridView, const PostingContext &context,
                      const QString &notSavedQuestion);

} // namespace charging
