/*
 * Scripts the replies to modal dialogs, which block their caller until closed. Step lists are
 * consumed one dialog at a time, while the requesting-doctor prompt is answered by polling a
 * timer; both must be set up before the code that opens the dialog.
 */
#include "Dialogs.h"

#include "TestSupport.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace testsupport {

namespace {

// The shared pointer keeps the steps alive after answerModals() has returned; with two steps,
// indexes 0 and 1 run and index 2 ends the chain.
void answerFrom(std::shared_ptr<std::vector<ModalStep>> steps, std::size_t index)
{
    if (index >= steps->size())
        return;
    onNextModal([steps, index](QWidget *modal) {
        (*steps)[index](modal);
        // Armed only after the current step returns, so steps keep their order.
        answerFrom(steps, index + 1);
    });
}

frmTransaction_UserValidation *validationDialog(QWidget *modal)
{
    // A wrong dialog type fails the test without stopping it, so callers must check for null.
    auto *dialog = qobject_cast<frmTransaction_UserValidation *>(modal);
    EXPECT_NE(dialog, nullptr) << "expected the user-validation dialog";
    return dialog;
}

} // namespace

void answerModals(std::vector<ModalStep> steps)
{
    answerFrom(std::make_shared<std::vector<ModalStep>>(std::move(steps)), 0);
}

ModalStep signValidation(const QString &user, const QString &accessCode, const QString &reason)
{
    return [user, accessCode, reason](QWidget *modal) {
        frmTransaction_UserValidation *dialog = validationDialog(modal);
        if (!dialog)
            return;
        dialog->txtUserID->setText(user);
        dialog->txtAccessCode->setText(accessCode);
        // An empty reason leaves the remarks as the dialog has them.
        if (!reason.isEmpty())
            dialog->txtRemarks->setPlainText(reason);
        dialog->cmdOK_Click();
    };
}

ModalStep cancelValidation()
{
    return [](QWidget *modal) {
        if (frmTransaction_UserValidation *dialog = validationDialog(modal))
            dialog->reject();
    };
}

void answerRequestingDoctor(QTimer &timer, const QString &doctor)
{
    // The lambda ignores ticks while another widget, or none, is the active modal. The caller's
    // timer must outlive the prompt.
    QObject::connect(&timer, &QTimer::timeout, [doctor] {
        if (auto *prompt = qobject_cast<frmRequestingDoctor *>(QApplication::activeModalWidget())) {
            prompt->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
            prompt->txtRequestingDoctor[0]->setEnabled(true);
            prompt->txtRequestingDoctor[0]->setText(doctor);
            prompt->cmdOption->click();
        }
    });
    timer.start(20);
}

} // namespace testsupport
