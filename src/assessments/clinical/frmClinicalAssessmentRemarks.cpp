/*
 * Asks for the remarks of one examination and, for the laboratory, its specimen. ask() stores the
 * two ids, runs the dialog modally and returns the answer, which Form_Load empties beforehand. The
 * specimen code enters that answer from the exam's lookup or from a click in the list, while the
 * remarks enter it when Ok is accepted. The department id decides throughout whether the specimen
 * part applies, so it has to be set before the dialog is shown.
 */
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"

#include "orders/SpecimenList.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace assessments {

// For example, "  don't", a line break and "stop " come out as "don`t  stop". Trimming comes
// first, so breaks at either end vanish instead of turning into blanks.
QString cleanClinicalRemarks(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    // A line break is a carriage return and a line feed, as the other
    // departments' rows hold it (the box gives a line feed alone): each of
    // the two becomes a blank.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The pair was reduced to a single line feed above, so it gives two blanks here. Left as a
    // pair it would give three: two for the line feed and one for the carriage return replaced
    // next.
    text.replace(QLatin1Char('\n'), QLatin1String("  "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fraSpecimen = new QGroupBox(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen1"));
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    lblSpecimen[1]->setStyleSheet(QStringLiteral("background: white"));
    lblSpecimen[1]->setMinimumWidth(220);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    // Push buttons in a Qt dialog are auto-default unless told otherwise; switching it off keeps
    // Enter from opening the specimen list.
    cmdSpecimen->setAutoDefault(false);
    auto *specimenRow = new QHBoxLayout(fraSpecimen);
    specimenRow->addWidget(lblSpecimen[0]);
    specimenRow->addWidget(lblSpecimen[1], 1);
    specimenRow->addWidget(cmdSpecimen);

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Setting the text emits textChanged again, hence the blocker. Pasting 130 characters keeps
    // the first 100. Typing inside a full box drops its last character and sends the cursor to the
    // end.
    connect(txtRemarks, &QPlainTextEdit::textChanged, this, [this] {
        // At most 100 characters, as the box's limit.
        const QString text = txtRemarks->toPlainText();
        if (text.size() > 100) {
            const QSignalBlocker block(txtRemarks);
            txtRemarks->setPlainText(text.left(100));
            txtRemarks->moveCursor(QTextCursor::End);
        }
    });
    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));

    // The list panel sits in the layout between specimen and remarks, and takes no room while
    // hidden.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    auto *picture = new QVBoxLayout(Picture1);
    picture->addWidget(lblHeading);
    picture->addWidget(mshflexSpecimen);
    Picture1->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSpecimen);
    layout->addWidget(Picture1);
    layout->addWidget(lblSpecimen[2]);
    layout->addWidget(txtRemarks);
    layout->addWidget(cmdOption, 0, Qt::AlignRight);
    resize(420, 260);

    connect(cmdSpecimen, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::cmdSpecimen_Click);
    connect(mshflexSpecimen, &ui::FlexGrid::Click, this, &frmClinicalAssessmentRemarks::mshflexSpecimen_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::cmdOption_Click);
}

// The result of exec() is not looked at, so a cancelled dialog returns an answer too: its remarks
// are empty, since cmdOption_Click alone fills them, but a specimen code already looked up or
// picked is still in it.
ClinicalRemarksAnswer frmClinicalAssessmentRemarks::ask(const QString &examId, const QString &deptId)
{
    ExamID = examId;
    DeptID = deptId;
    exec();   // each showing loads afresh
    return m_answer;
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    m_answer = {};
    lblSpecimen[1]->setEnabled(true);
    lblSpecimen[1]->clear();
    cmdSpecimen->setEnabled(true);
    txtRemarks->clear();
    orders::resetSpecimenList(*mshflexSpecimen);
    Picture1->hide();
    fraSpecimen->setEnabled(isLaboratory());
    fraSpecimen->setVisible(isLaboratory());
    // The snapshot is taken after the box is cleared, so reject() measures typed remarks against
    // an empty box.
    m_entries.take(txtRemarks);
    // Every showing opens on the remarks, never on "&Ok", which Qt gives the
    // keyboard to as the default button of a window shown again.
    txtRemarks->setFocus();
    if (!isLaboratory())
        return;
    // GetLabExamSpecimen returns the text to show and hands the code back through its second
    // argument. Both are stored before the list is offered, so they stand if nothing is picked
    // there.
    guarded([this] {
        QString code;
        lblSpecimen[1]->setText(GetLabExamSpecimen(ExamID.trimmed(), code));
        m_answer.ClinicalSpecimenCode = code;
        cmdSpecimen_Click();
    });
}

void frmClinicalAssessmentRemarks::reject()
{
    // Qt sends Escape and the close box through reject(), so the question covers both. Ok ends in
    // accept() and is not asked.
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void frmClinicalAssessmentRemarks::showEvent(QShowEvent *event)
{
    StationDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and must not bring the list back. Filling it again after Form_Load adds no double rows,
    // because cmdSpecimen_Click empties it first.
    if (!event->spontaneous() && isLaboratory())
        guarded([this] { cmdSpecimen_Click(); });
}

// Presses that a child does not accept arrive here, so clicking the bare dialog puts the list away
// and leaves the specimen as it was.
void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent *event)
{
    Picture1->hide();
    StationDialog::mousePressEvent(event);
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    orders::resetSpecimenList(*mshflexSpecimen);
    // The flag lives in the shared check values, not in this dialog; Form_Load looks the exam up
    // before coming here. Without it the list stays empty and hidden.
    if (!checkValues().MultiSpecimenFlag) {
        Picture1->hide();
        return;
    }
    orders::listSpecimens(*mshflexSpecimen, ExamID);
    Picture1->show();
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click()
{
    const int row = mshflexSpecimen->Row();
    // Column 1 holds the code and column 2 the text. Both are replaced together, so the label
    // shows the specimen whose code is returned.
    m_answer.ClinicalSpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    // The laboratory needs both a code and a visible text. A code of "0" is not empty and passes
    // the first test. A refusal offers the list again and keeps the typed remarks.
    if (isLaboratory() && (m_answer.ClinicalSpecimenCode.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        prompts::exclamation(QStringLiteral("Please select specimen!"), QStringLiteral("Notification"));
        guarded([this] { cmdSpecimen_Click(); });
        return;
    }
    m_answer.ClinicalRemarks = cleanClinicalRemarks(txtRemarks->toPlainText());
    // Clearing the ids makes isLaboratory() false, so it has to follow the check above. The answer
    // itself is left for ask() to return.
    ExamID.clear();
    DeptID.clear();
    accept();
}

}   // namespace assessments
