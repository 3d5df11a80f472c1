/*
 * Shows a patient's precautions in a modal window and lets the user change them. A load locks the
 * box and keeps the text it read in m_shown; Edit unlocks the box, and Save asks, has the user
 * validated and then writes the new text against m_shown. The snapshot in m_entries decides
 * whether closing needs a question first. The visit number has to be set before the window is
 * shown, because the load reads by it.
 */
#include "chart/pages/precautions/frmPrecautions.h"

#include "chart/pages/precautions/Precautions.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/checks/PatientChecks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmPrecautions::frmPrecautions(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    setModal(true);

    Label2 = new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Precaution details:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrecautions->setTabChangesFocus(true);

    cmdBtn[1] = new QPushButton(QStringLiteral("Edit"), this);
    cmdBtn[1]->setObjectName(QStringLiteral("cmdBtn_1"));
    cmdBtn[0] = new QPushButton(QStringLiteral("Close"), this);
    cmdBtn[0]->setObjectName(QStringLiteral("cmdBtn_0"));
    // Without auto-default, Enter does not press a button that merely has the focus next in line.
    // The lambda copies i, so each button keeps its own index after the loop has ended.
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i]->setAutoDefault(false);
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBtn[1]);
    buttons->addWidget(cmdBtn[0]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(txtPrecautions, 1);
    layout->addLayout(buttons);
    resize(480, 300);
}

void frmPrecautions::ShowFor(const QString &idNum, const QString &name)
{
    auto &window = ui::window<frmPrecautions>();
    // Both are set before exec(), because the load that fills the box looks the text up by
    // m_idNum.
    window.setIDNum(idNum);
    window.setPatientName(name);
    window.exec();
}

// The box is locked before the text goes in, so loaded text does not count as typed. Save also
// calls this after a conflict, which returns the window to viewing mode with the newer text as the
// base for the next save.
void frmPrecautions::Form_Load()
{
    setEditing(false);
    m_shown = GetPatientPrecautions(m_idNum);
    txtPrecautions->setPlainText(m_shown);
}

void frmPrecautions::setEditing(bool editing)
{
    if (editing)
        ui::makeEditable(txtPrecautions);
    else
        ui::makeDisplayOnly(txtPrecautions);
    // The caption is also the window's state: cmdBtn_Click compares it with "Edit" to choose
    // between unlocking and saving, so a change of wording has to be made in both places.
    cmdBtn[1]->setText(editing ? QStringLiteral("Save") : QStringLiteral("Edit"));
    // The text is an entry only while it can be typed into.
    m_entries.take(this);
}

void frmPrecautions::reject()
{
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void frmPrecautions::cmdBtn_Click(int index)
{
    guarded([&] {
        if (index == 0) {
            reject();
        } else if (cmdBtn[1]->text() == QLatin1String("Edit")) {
            setEditing(true);
            txtPrecautions->setFocus();
        } else {
            Save();
        }
    });
}

// Declining the question or the validation returns before anything is written, with the window
// still open and the typed text in place.
void frmPrecautions::Save()
{
    if (!prompts::question(QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                           QStringLiteral("Confirmation"), prompts::Icon::Information))
        return;
    if (!validateUser())
        return;
    const QString text = txtPrecautions->toPlainText();
    // A missing history row is reported by a false return and not by an exception, so the outcome
    // alone does not tell whether a row was written; both are checked below.
    bool updated = false;
    const SaveOutcome outcome =
        runSave({txtPrecautions}, [&] { updated = SavePatientPrecautions(m_idNum, m_name, m_shown, text, validation().ValidatedUserCode); });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        Form_Load();   // as stored now, to read before changing them again
    if (outcome != SaveOutcome::Saved)
        return;
    if (!updated) {
        prompts::exclamation(QStringLiteral("The precautions were not saved: no history record of this admission "
                                            "or visit was found."));
        return;
    }
    prompts::information(QStringLiteral("Successfully updated precautions for the patient."));
    // Closes through accept() and not reject(), so the text just saved is not asked about as
    // unsaved.
    accept();
}
