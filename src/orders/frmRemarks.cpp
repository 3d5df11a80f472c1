/*
 * Runs a modal dialog that collects the answers for one examination and leaves them in two shared
 * records, remarksValues() and checkValues(). The caller sets the exam, department and patient,
 * then calls ask(). Showing the dialog first loads it, which blanks the earlier entries, and then
 * activates it, which fits the controls to the department. Enter checks the entries, copies them
 * to the shared records and writes the patient's tags back before it closes. Cancelling raises a
 * flag that ask() turns into false.
 */
#include "orders/frmRemarks.h"

#include "orders/SpecimenList.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// The limit for both remarks and reason: a text of 130 characters is stored as its first 100,
// without a message.
constexpr int MaxTextLength = 100;

bool isOneOf(const QString &dept, std::initializer_list<const char *> codes)
{
    for (const char *code : codes)
        if (dept == QLatin1String(code))
            return true;
    return false;
}

}   // namespace

frmRemarks::frmRemarks(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    auto named = [](QWidget *w, const QString &name) { w->setObjectName(name); return w; };

    Command1 = new QPushButton(QStringLiteral("Enter"), this);
    named(Command1, QStringLiteral("Command1"));
    Command1->setDefault(true);
    Option1[0] = new QRadioButton(QStringLiteral("Routine"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Stat"), this);
    named(Option1[0], QStringLiteral("Option1_0"));
    named(Option1[1], QStringLiteral("Option1_1"));
    txtRemarks = new QPlainTextEdit(this);
    named(txtRemarks, QStringLiteral("txtRemarks"));
    txtReason = new QPlainTextEdit(this);
    named(txtReason, QStringLiteral("txtReason"));
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    named(chkAMPickUp, QStringLiteral("chkAMPickUp"));
    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    named(chkPortable, QStringLiteral("chkPortable"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), this);
    lblSpecimen[1] = new QLabel(this);
    named(lblSpecimen[1], QStringLiteral("lblSpecimen_1"));
    cmdSpecimen = new QPushButton(QStringLiteral("..."), this);
    named(cmdSpecimen, QStringLiteral("cmdSpecimen"));
    Picture1 = new QWidget(this);
    named(Picture1, QStringLiteral("Picture1"));
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    named(mshflexSpecimen, QStringLiteral("mshflexSpecimen"));
    auto *pictureLayout = new QVBoxLayout(Picture1);
    pictureLayout->addWidget(new QLabel(QStringLiteral("Click on the list to select specimen"), Picture1));
    pictureLayout->addWidget(mshflexSpecimen);
    Picture1->hide();
    // The patient's tags travel with the answers; the nurse does not see them.
    cboTransplant = new QComboBox(this);
    // Enter compares the box's text with these exact words to choose the tag's code, so a change
    // here must be made in Command1_Click too. The box is editable because setEditText has no
    // effect on one that is not.
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboTransplant->setEditable(true);
    cboTransplant->hide();
    cboDialysis = new QComboBox(this);
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    cboDialysis->setEditable(true);
    cboDialysis->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Examination Type"), this), 0, 0);
    layout->addWidget(Option1[0], 0, 1);
    layout->addWidget(Option1[1], 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Remarks"), this), 1, 0);
    layout->addWidget(txtRemarks, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this), 2, 0);
    layout->addWidget(txtReason, 2, 1, 1, 3);
    layout->addWidget(chkAMPickUp, 3, 0);
    layout->addWidget(chkPortable, 3, 1);
    layout->addWidget(lblSpecimen[0], 4, 0);
    layout->addWidget(lblSpecimen[1], 4, 1, 1, 2);
    layout->addWidget(cmdSpecimen, 4, 3);
    layout->addWidget(Picture1, 5, 0, 1, 4);
    layout->addWidget(Command1, 6, 3);
    setTabOrder(Command1, Option1[0]);

    // The clicked signal comes from the user's own clicks, not from setChecked. Code that sets a
    // button itself must therefore call optionChosen as well, or the remarks keep the text of the
    // other choice.
    connect(Option1[0], &QRadioButton::clicked, this, [this] { optionChosen(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { optionChosen(1); });
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::chkAMPickUp_Click);
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::cmdSpecimen_Click);
    connect(mshflexSpecimen, &ui::FlexGrid::Click, this, &frmRemarks::mshflexSpecimen_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);
    for (QPlainTextEdit *box : {txtRemarks, txtReason})
        box->installEventFilter(this);
}

// exec() returns after either accept() or reject(); the shared flag, not the dialog's result,
// tells them apart. Setting it back keeps a cancelled exam from marking the next one as cancelled.
bool frmRemarks::ask()
{
    exec();
    RemarksValues &values = remarksValues();
    const bool cancelled = values.RemarksCancelled;
    values.RemarksCancelled = false;
    return !cancelled;
}

void frmRemarks::Form_Load()
{
    // The specimen label and "..." stay as the caller set them before ask().
    RemarksValues &values = remarksValues();
    values.ExamRemarks.clear();
    values.RemarksCancelled = false;
    values.AMPickUp = false;
    // "0" stands until the nurse picks a row of the specimen list.
    checkValues().SpecimenCode = QStringLiteral("0");
    resetSpecimenList(*mshflexSpecimen);
    cboTransplant->setEditText(checkValues().TransplantText);
    cboDialysis->setEditText(checkValues().DialysisText);
    // Kept apart from checkValues(), whose IDs Enter overwrites, so that storePatientTags can
    // still compare the stored tags with what was read.
    m_loadedTransplantID = checkValues().TransplantID;
    m_loadedDialysisID = checkValues().DialysisID;
    txtRemarks->clear();
    txtReason->clear();
    chkAMPickUp->setChecked(false);
    chkPortable->setChecked(false);
    lblSpecimen[1]->clear();
    if (DeptID == QLatin1String("LB")) {
        m_labExamID = ExamID;
        QString code;
        // The code found with the description stays in the local variable and is not copied to
        // SpecimenCode. An exam without a description leaves the label empty, and Enter then asks
        // for a specimen.
        lblSpecimen[1]->setText(GetLabExamSpecimen(ExamID.trimmed(), code));
    }
    // Taken after both boxes are cleared, so the snapshot is of empty boxes and text left from the
    // previous exam does not count as an unsaved entry.
    m_entries.take({txtRemarks, txtReason});
}

void frmRemarks::showEvent(QShowEvent *event)
{
    StationDialog::showEvent(event);   // loads first
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Activating again then would put the choice back to Routine and wipe the remarks
    // already typed.
    if (!event->spontaneous())
        Form_Activate();
}

void frmRemarks::Form_Activate()
{
    remarksValues().UsePortableMachine = false;
    if (DeptID == QLatin1String("LB"))
        cmdSpecimen_Click();
    // Hidden boxes were unticked by Form_Load, so a department that does not show one answers
    // false for it.
    chkPortable->setVisible(isOneOf(DeptID, {"US", "XR"}));
    chkAMPickUp->setVisible(DeptID == QLatin1String("LB"));
    Option1[0]->setEnabled(true);
    Option1[1]->setEnabled(true);
    Option1[0]->setChecked(true);
    optionChosen(0);
    Command1->setFocus();
}

void frmRemarks::cmdSpecimen_Click()
{
    resetSpecimenList(*mshflexSpecimen);
    // With the flag unset the panel stays closed, and the specimen found by Form_Load stands. With
    // it set, the panel opens on activation, from the "..." button, and when Enter finds no
    // specimen.
    if (!checkValues().MultiSpecimenFlag) {
        Picture1->hide();
        return;
    }
    if (listSpecimens(*mshflexSpecimen, ExamID) == 0)
        return;
    Picture1->show();
}

void frmRemarks::mshflexSpecimen_Click()
{
    const int row = mshflexSpecimen->Row();
    // Column 1 is the hidden code and column 2 the description the nurse sees. Both must come from
    // the same row, since Enter tests the label while the code is what gets handed on.
    checkValues().SpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

// Replaces the whole remarks text, so anything typed before a change of priority is lost. Callers
// that want other wording must set it after this call.
void frmRemarks::optionChosen(int index)
{
    if (index == 1)
        txtRemarks->setPlainText(QStringLiteral("STAT"));
    else
        txtRemarks->clear();
}

void frmRemarks::chkAMPickUp_Click()
{
    if (chkAMPickUp->isChecked()) {
        // An AM pick-up is always Routine here, so Stat is switched off while the box is ticked.
        // The pick-up words go in after optionChosen(0), which would otherwise clear them.
        Option1[1]->setEnabled(false);
        Option1[0]->setChecked(true);
        optionChosen(0);
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        remarksValues().AMPickUp = true;
    } else {
        txtRemarks->clear();
        Option1[1]->setEnabled(true);
        // Stat is enabled first, and the exam's own priority rule is then applied to both buttons.
        // The remarks follow whichever button that leaves checked: "STAT" for the second, empty
        // for the first.
        SetLabPriorityOptions(m_labExamID, Option1[0], Option1[1]);
        optionChosen(Option1[1]->isChecked() ? 1 : 0);
        remarksValues().AMPickUp = false;
    }
}

void frmRemarks::Command1_Click()
{
    RemarksValues &values = remarksValues();
    // The site code or the setting is enough on its own to make the reason compulsory, and then
    // just for the departments listed below. A CT request with nothing but spaces is refused,
    // while an LB request passes without a reason.
    const bool reasonRequired = settings().SiteCode == QLatin1String("VRT") || settings().RequireRadioReason;
    if (reasonRequired && isOneOf(DeptID, {"MR", "MI", "CT", "US", "XR"}) && txtReason->toPlainText().trimmed().isEmpty()) {
        prompts::critical(QStringLiteral("Please enter reason of procedure!"));
        txtReason->setFocus();
        return;
    }
    values.UsePortableMachine = chkPortable->isChecked();
    // The code starts as "0", which is not empty, so for an exam without a specimen it is the
    // empty label that stops Enter. The list is opened again and the dialog stays up.
    if (DeptID == QLatin1String("LB") && (checkValues().SpecimenCode.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        prompts::exclamation(QStringLiteral("Please select specimen!"));
        cmdSpecimen_Click();
        return;
    }
    values.ExamStatFlag = Option1[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    values.ExamRemarks = txtRemarks->toPlainText().left(MaxTextLength);
    values.ProcedureReason = txtReason->toPlainText().left(MaxTextLength);
    const QString transplant = cboTransplant->currentText().trimmed();
    // Text that matches none of the choices leaves the shared ID as it was, here and for dialysis
    // below. "Post-Dialysis", for instance, gives "2".
    if (transplant == QLatin1String("Non-Transplant"))
        checkValues().TransplantID = QStringLiteral("0");
    else if (transplant == QLatin1String("Transplant"))
        checkValues().TransplantID = QStringLiteral("1");
    const QString dialysis = cboDialysis->currentText().trimmed();
    if (dialysis == QLatin1String("None"))
        checkValues().DialysisID = QStringLiteral("0");
    else if (dialysis == QLatin1String("Pre-Dialysis"))
        checkValues().DialysisID = QStringLiteral("1");
    else if (dialysis == QLatin1String("Post-Dialysis"))
        checkValues().DialysisID = QStringLiteral("2");
    // Without an admission number there is no patient to store tags for, and the dialog closes
    // with the answers alone. A failed write returns before the two IDs are cleared, so a second
    // Enter runs the same checks for the same exam.
    if (!PatientID.trimmed().isEmpty()) {
        if (!storePatientTags())
            return;   // the answers stay for another Enter
        PatientTagsCaption(PatientID, QString());
    }
    values.AMPickUp = chkAMPickUp->isChecked();
    // The dialog object can be shown again, so the caller has to set the exam and department
    // before each ask().
    ExamID.clear();
    DeptID.clear();
    accept();
}

bool frmRemarks::storePatientTags()
{
    // The tags are the patient's, shown here but never typed: they go back
    // only while stored as they were read, so another workstation's change
    // is not written over (they are read again afterwards either way).
    // Tags never read have nothing to give back.
    if (m_loadedTransplantID.trimmed().isEmpty() && m_loadedDialysisID.trimmed().isEmpty())
        return true;
    // The read, the comparison and the update share one transaction. UPDLOCK and HOLDLOCK keep the
    // row locked until it ends, so no other workstation can change the tags between the check and
    // the write.
    const SaveOutcome outcome = runSave([&] {
        db::Connection &connection = sqlconnection();
        db::Transaction store(connection);
        const db::Recordset stored = db::readToSave(
            connection,
            QStringLiteral("SELECT ISNULL(TransplantID, '0') AS TransplantID, ISNULL(DialysisID, '0') AS DialysisID "
                           "FROM PATIENT_DATA..tbPatient2 WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"),
            {PatientID});
        if (!stored.eof()) {
            // A scratch record, so that turning the stored IDs into words for the message does not
            // touch the shared checkValues(). If "1" was loaded and "0" is now stored, the
            // comparison is false and the message names the stored tags.
            CheckValues now;
            now.TransplantID = stored.text(QStringLiteral("TransplantID")).trimmed();
            now.DialysisID = stored.text(QStringLiteral("DialysisID")).trimmed();
            SetPatientTagTexts(now);
            db::requireStillAsRead(connection,
                                   now.TransplantID == m_loadedTransplantID.trimmed()
                                       && now.DialysisID == m_loadedDialysisID.trimmed(),
                                   db::changedMeanwhileMessage(QStringLiteral("The patient's tags were changed to ")
                                                               + now.TransplantText + QStringLiteral(" and ")
                                                               + now.DialysisText));
        }
        UpdatePatientOtherInfo(PatientID);
        store.commit();
    });
    // Any outcome other than Failed lets Enter go on, so tags changed elsewhere do not hold up the
    // order.
    return outcome != SaveOutcome::Failed;
}

void frmRemarks::reject()
{
    // Cancelling drops the remarks and reason typed for the exam.
    if (!m_entries.mayLeave())
        return;
    // Set after the nurse has agreed to leave; if she stays, the dialog and its answers remain as
    // they were. ask() reads the flag once the base class has closed the dialog.
    remarksValues().RemarksCancelled = true;
    DeptID.clear();
    StationDialog::reject();
}

bool frmRemarks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // No quote reaches a statement; letters arrive in upper case.
        if (key->text() == QLatin1String("'"))
            return true;
        // Returning true swallows the key press, so the box does not also insert the small letter.
        // The capital goes in at the cursor, replacing any selection as ordinary typing would.
        // Keys that carry no single lower-case letter go on to the base class.
        if (key->text().size() == 1 && key->text().at(0).isLower()) {
            auto *box = qobject_cast<QPlainTextEdit *>(watched);
            int code = key->text().at(0).unicode();
            if (box) {
                box->insertPlainText(QString(QChar(ui::KeyPressHelper::AllUppers(code))));
                return true;
            }
        }
    }
    return StationDialog::eventFilter(watched, event);
}

}   // namespace orders
