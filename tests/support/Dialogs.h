#pragma once

// Drivers of the real modal dialogs, for the tests that drive the dialogs
// themselves (most tests script them through the fakes of Fakes.h).
//
//   testsupport::answerModals({testsupport::signValidation("N001", "nurse1", "WRONG PATIENT")});
//   chart.requestStatus()->mshflexProcessed_DblClick(1);

#include <QString>

#include <functional>
#include <vector>

class QTimer;
class QWidget;

namespace testsupport {

// What to do with one modal dialog.
using ModalStep = std::function<void(QWidget *modal)>;

// Runs the steps on the modal dialogs that open one after the other. Call
// before the code that opens them.
void answerModals(std::vector<ModalStep> steps);

// The user-validation dialog (frmTransaction_UserValidation): signed by
// `user` with `accessCode` (and `reason` in its reason box), or cancelled
// (Escape). A step fails the test when the dialog is another.
ModalStep signValidation(const QString &user, const QString &accessCode, const QString &reason = {});
ModalStep cancelValidation();

// Whenever a save asks for the requesting doctor (frmRequestingDoctor),
// `doctor` is typed as a doctor from outside the list and chosen: `timer`
// looks for the prompt every 20 ms while it runs.
void answerRequestingDoctor(QTimer &timer, const QString &doctor);

} // namespace testsupport
