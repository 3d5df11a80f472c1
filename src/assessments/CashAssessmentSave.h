#pragma once

// Saving a cash assessment: every check before the first write (a blank
// grid, rows begun but not complete, each named), then one transaction that
// takes the assessment number and writes every row and oxygen reading under
// it. A station without its counter row saves nothing.

#include "services/logbook/StayGates.h"
#include "services/numbering/SlipNumbering.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QWidget;
class ChartAssessmentWindow;
class frmCashAssessment;
namespace charging { class ChargeEntryGrid; }
namespace db { class Connection; }

namespace assessments {

// Why a save is refused before it writes anything.
struct AssessmentRefusal {
    bool blank = false;   // nothing entered at all
    QString text;
    int row = -1;         // the first row named
};
std::optional<AssessmentRefusal> checkBeforeSaving(charging::ChargeEntryGrid &grid);
// Says why: a blank grid gets the focus, a named row becomes current.
void showRefusal(const AssessmentRefusal &refusal, charging::ChargeEntryGrid &grid, QWidget &entryGrid);

// Who saves the assessment, for whom, and under which number form.
struct AssessmentContext {
    QString HospNum, IDNum, PatientName;
    QString UserCode;
    QString RequestingDoctorCode, RequestingDoctorName;
    QDateTime ServerDate;
    numbering::SlipForm form;
    // The stay as the window read it (admitted), made again inside the save;
    // a walk-in has none.
    logbook::StayGates gates;
};

// The context of the window's patient: the validated user, the requesting
// doctor asked and the server's date as they are now, and the stay as the
// window's header shows it.
AssessmentContext assessmentContext(const ChartAssessmentWindow &window, const numbering::SlipForm &form);

// The values a window passes for `row` after the twelve every row has
// (the clinical assessment's remarks and specimen).
using ExtraRowValues = std::function<QVariantList(int row)>;

// Writes every complete row of `grid` under one new number in one
// transaction and returns the number; empty (nothing written) when the
// station has no counter row. Database failures, and a stay no longer as
// the window read it (db::ChangedMeanwhile), are thrown with nothing written.
QString saveAssessmentRows(db::Connection &connection, charging::ChargeEntryGrid &grid, const AssessmentContext &context,
                           const ExtraRowValues &extraValues = {});

// Says that nothing was saved because the station has no counter row.
void refuseWithoutCounter();

// Runs `print`, the slip of the assessment just saved under `number`. The
// rows are committed by then: a slip that fails says that the assessment is
// saved under its number, that only the slip failed and how to reprint it.
void printSavedSlip(const QString &number, const std::function<void()> &print);

// Runs `save` (the rows' writing) for the window: its number once saved;
// nothing (said) when it failed, or when another workstation changed the
// stay meanwhile, after which the header shows the stay as stored.
std::optional<QString> runAssessmentSave(ChartAssessmentWindow &window, const std::function<QString()> &save);

// After a save under `number` (empty: refused without a counter row): the
// window emptied for the next assessment, its list read again, then the
// slip with `remarks` when the station prints slips, in the modal preview
// when `modalSlip` (over a modal window) or else a preview in front.
void finishSave(ChartAssessmentWindow &window, const QString &number, const QString &remarks = QString(),
                bool modalSlip = false);

// "&Save" of the window.
void SaveCashAssessment(frmCashAssessment &window);

} // namespace assessments
