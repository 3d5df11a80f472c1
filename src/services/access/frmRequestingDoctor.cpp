/*
 * Asks for the requesting doctor and leaves code and name in requestPrompts(). A code is looked up
 * through the session's CodeSearch, whose record fills both boxes; code "0" opens the name box for
 * a typed name instead. ValidateCode decides, called from the load, Enter in the code box, a
 * change of focus and "OK", and m_validating stops it from starting itself again. The load clears
 * the stored result and only "OK" writes it, so a cancelled prompt leaves both texts empty.
 */
#include "frmRequestingDoctor.h"

#include "CurrentDoctors.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"
#include "wider/clsCodeSearch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int DoctorsKind = 1;
// With this code nothing is looked up and the name is typed by hand. It is compared as text, so
// "00" is still searched like any other code.
const QString HandTypedCode = QStringLiteral("0");
} // namespace

QStringList &CurrentDoctors()
{
    static QStringList doctors;
    return doctors;
}

frmRequestingDoctor::frmRequestingDoctor(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));

    Label1 = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    for (int i = 0; i < 2; ++i) {
        txtRequestingDoctor[i] = new QLineEdit(this);
        txtRequestingDoctor[i]->setObjectName(QStringLiteral("txtRequestingDoctor%1").arg(i));
        txtRequestingDoctor[i]->installEventFilter(this);
        ui::install<ui::UpperCaseFilter>(txtRequestingDoctor[i]);
    }
    codeBox()->setMaximumWidth(90);
    nameBox()->setMinimumWidth(280);
    nameBox()->setEnabled(false);
    cmdReqDoc = new QToolButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setToolTip(QStringLiteral("Search doctors"));
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setAutoDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(codeBox());
    row->addWidget(new QLabel(QStringLiteral("-"), this));
    row->addWidget(nameBox(), 1);
    row->addWidget(cmdReqDoc);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cmdOption, 0, Qt::AlignRight);

    // "OK" first in the tab order, so that the focus starts on it.
    setTabOrder(cmdOption, codeBox());
    setTabOrder(codeBox(), nameBox());
    setTabOrder(nameBox(), cmdReqDoc);

    ui::install<ui::DropApostrophe>(this);
    connect(cmdReqDoc, &QToolButton::clicked, this, &frmRequestingDoctor::cmdReqDoc_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmRequestingDoctor::cmdOption_Click);
}

void frmRequestingDoctor::Form_Load()
{
    // No box has had the focus yet. While this stays null, "OK" skips the validation, as the
    // proposed code is already tested below.
    m_lastBox = nullptr;
    nameBox()->clear();
    nameBox()->setEnabled(false);
    cmdOption->setFocus();
    // value(0) gives an empty text when no doctors are listed; then nothing is proposed and
    // nothing looked up.
    codeBox()->setText(CurrentDoctors().value(0));
    requestPrompts().RequestingDoctorCode.clear();
    requestPrompts().RequestingDoctorName.clear();
    if (!codeBox()->text().trimmed().isEmpty())
        ValidateCode();
    // ValidateCode may have moved the focus to a box. Back on "OK", Enter accepts a proposed
    // doctor at once.
    cmdOption->setFocus();
}

// Call only after SearchListing returned true: CodeSearch is then known to exist and its record
// belongs to the code searched.
void frmRequestingDoctor::fillFromDoctorRecord()
{
    const DoctorRecordType &doctor = session().CodeSearch->DoctorRecord;
    codeBox()->setText(doctor.ResultCode);
    nameBox()->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
}

bool frmRequestingDoctor::ValidateCode()
{
    // Held until the function returns. The messages and setFocus calls below can cause a focus-out
    // that calls this again; the inner call gets no pass and returns true, so no second message
    // appears.
    const auto pass = m_validating.enter();
    if (!pass)
        return true;
    bool accepted = true;
    const QString code = codeBox()->text().trimmed();
    if (code != HandTypedCode) {
        nameBox()->setEnabled(false);
        clsCodeSearch *search = session().CodeSearch;
        // Without a search component the user gets the same message as for an unknown code.
        if (search && search->SearchListing(code, DoctorsKind)) {
            fillFromDoctorRecord();
        } else {
            prompts::information(QStringLiteral("Doctor code not exist!"));
            codeBox()->setFocus();
            accepted = false;
        }
    } else {
        nameBox()->setEnabled(true);
        nameBox()->setFocus();
        if (nameBox()->text().isEmpty()) {
            prompts::exclamation(QStringLiteral("Please Enter the Name of the requesting Doctor!"));
            nameBox()->setFocus();
            accepted = false;
        }
    }
    return accepted;
}

bool frmRequestingDoctor::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box == codeBox() || box == nameBox()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                break;
            if (box == codeBox()) {
                // The name belonged to the earlier code. Clearing it makes "0" ask for a new name
                // and leaves no old name beside an unknown code.
                nameBox()->clear();
                ValidateCode();
            } else {
                // Moves on to the search button, and the focus-out this causes validates the code.
                focusNextChild();
            }
            // Swallowed, as the dialog would otherwise take Enter as a press of its default
            // button.
            return true;
        }
        case QEvent::FocusIn:
            m_lastBox = box;
            break;
        case QEvent::FocusOut: {
            // Leaving a box for another control of the prompt validates the
            // code; "OK" validates itself, and a message or picker taking the
            // focus is not leaving.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Qt has already moved its focus widget when the focus-out arrives, so this is the
            // control being entered, or null when there is none.
            QWidget *next = QApplication::focusWidget();
            if (m_validating.inside() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                || !isVisible() || !next || next == cmdOption || next->window() != this)
                break;
            if (!ValidateCode()) {
                // Code "0" without a name returns to the name box; an unknown code left in the
                // code box returns there.
                QLineEdit *back = box == nameBox() || codeBox()->text().trimmed() == HandTypedCode ? nameBox() : codeBox();
                // Waits for the event loop, because the focus change is still under way and would
                // override a setFocus made here. With the box as context, the call is dropped if
                // the box is destroyed first.
                QTimer::singleShot(0, back, [back] { back->setFocus(); });
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    clsCodeSearch *search = session().CodeSearch;
    // Looks up directly, without ValidateCode: a failure leaves both boxes and the focus as they
    // were.
    if (search && search->SearchListing(codeBox()->text().trimmed(), DoctorsKind))
        fillFromDoctorRecord();
    else
        prompts::information(QStringLiteral("Doctor code does not exist!"));
}

void frmRequestingDoctor::cmdOption_Click()
{
    if (m_lastBox && !ValidateCode())
        return;
    // Also catches the prompt confirmed with no doctor proposed and no box visited, where the
    // validation above was skipped.
    if (!nameBox()->text().isEmpty() && !codeBox()->text().isEmpty()) {
        requestPrompts().RequestingDoctorCode = codeBox()->text();
        requestPrompts().RequestingDoctorName = nameBox()->text();
        accept();
        return;
    }
    prompts::information(QStringLiteral("Please provide requesting doctor."));
}
