#pragma once

// The parts the windows that enter charges share besides the grid: the
// read-only header boxes, the "Department Codes" list, the "List of Charges
// Entered" frame with its list of posted charges, and the "&Delete" command
// of the entry grid.

#include "platform/ui/Prompts.h"

#include <QSize>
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

// The size the charge and assessment windows ask for: the main window's MDI
// area, maximised on a 1366x768 screen, less the child window's frame (a
// smaller area bounds it).
inline constexpr QSize EntryWindowSize{1358, 642};
// The rows of the entry grid shown at least.
inline constexpr int EntryGridRows = 4;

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
// named as the chart names them (the window's members of those names), in
// four columns, the diagnosis across the last row.
template <class Window>
QGroupBox *makeChartHeader(Window &w)
{
    return makeHeader(
        &w,
        {
            {w.txtPatient, "txtPatient", "Patient Name", 0, 0, 1},     {w.txtId, "txtId", "Admission#", 0, 2, 1},
            {w.txtPno, "txtPno", "Hospital#", 0, 4, 1},                {w.txtDob, "txtDob", "Birthdate", 0, 6, 1},
            {w.txtDoctor1, "txtDoctor1", "Admitting Dr.:", 1, 0, 1},   {w.txtRoom, "txtRoom", "Room #", 1, 2, 1},
            {w.txtDateAdmitted, "txtDateAdmitted", "ADM. Date", 1, 4, 1},
            {w.txtDateDischarged, "txtDateDischarged", "DCR. Date", 1, 6, 1},
            {w.txtDoctor2, "txtDoctor2", "Attending Dr.:", 2, 0, 1},   {w.txtAge, "txtAge", "Age", 2, 2, 1},
            {w.txtSex, "txtSex", "Sex", 2, 4, 1},                      {w.txtStatus, "txtStatus", "Status", 2, 6, 1},
            {w.txtDoctor3, "txtDoctor3", "Attending Dr.:", 3, 0, 1},   {w.txtBloodType, "txtBloodType", "B.T.", 3, 2, 1},
            {w.txtAdiet, "txtAdiet", "Diet", 3, 4, 3},
            {w.txtDiagnosis, "txtDiagnosis", "Diag.", 4, 0, 7},
        },
        {1, 3, 5, 7});
}

// The "Department Codes" frame with its list ("Code", "Department").
QGroupBox *makeDepartmentList(QWidget *parent, QTreeWidget *&list);

// The "List of Charges Entered" frame: the posted list, the "No Charges
// Entered" box, the buttons "Reprint" and "Revoke" (disabled; a click
// runs `optionClicked` with the button's index) and the note below. The
// list is at least PostedListRows rows high.
inline constexpr int PostedListRows = 4;
struct PostedListParts {
    ui::FlexGrid *&list;
    QLineEdit *&message;
    std::array<QPushButton *, 2> &options;
    QLabel *&note;
};
QGroupBox *makePostedList(QWidget *parent, const PostedListParts &parts, const QString &noteText,
                          const std::function<void(int)> &optionClicked);

// A click or double-click on a posted list: its current row becomes the
// one the nurse picked (Enter: see watchChargeWindowKeys). "Revoke" is enabled while a row is picked and
// turns off when the list is loaded again. True when a row is picked.
bool pickPostedRow(ui::FlexGrid &list, QPushButton &revoke);
// The row picked in a posted list; 0 after showing "Please click the
// <what> first." when none is.
int pickedPostedRow(const ui::FlexGrid &list, const QString &what);
// `command` (a window's "Reprint") acts on the row picked too: it turns off
// whenever the pick is forgotten (the list loaded again, the cursor moved).
void disableWhenPickForgotten(ui::FlexGrid &list, QPushButton &command);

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
// current row; with a `list`, Enter on it picks the row the nurse clicked or
// moved to with the keys (never the row a load left the cursor on,
// ui::RowPick::takeAtKey) and runs `listEnter`, the list's command on its
// picked row, which refuses when none is.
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
