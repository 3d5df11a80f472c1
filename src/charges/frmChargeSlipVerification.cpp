/*
 * Lets the user view the charge slip counter, search for a free number and store it as the next
 * one. Form_Load reads the counter through loadNumber, which fills the box and remembers the value
 * in m_shownCounter; m_entries then becomes the baseline that tells an edited number from a shown
 * one. Keys in the box reach eventFilter, which lets them edit or starts FindNextChargeSlip.
 * Saving passes the typed text together with m_shownCounter, so a counter changed in between is
 * noticed and read again. Refusals are reported by isSequenceFound and leave the dialog open.
 */
#include "charges/frmChargeSlipVerification.h"

#include "platform/db/Connection.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/numbering/ChargeSlipSequence.h"
#include "services/pickers/Pickers.h"
#include "wider/CurrentUser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using numbering::SequenceResult;

namespace {

const QString Notification = QStringLiteral("Notification");

// The refusals of a search or a store; false when there was one.
bool isSequenceFound(const SequenceResult &result)
{
    using Kind = SequenceResult::Kind;
    // There is no default branch: a kind without a case of its own returns false and shows no
    // message, so a new kind needs its message here.
    switch (result.kind) {
    case Kind::Found:
        return true;
    case Kind::NotAWholeNumber:
        prompts::information(QStringLiteral("Please enter the charge slip number as a positive whole number."), Notification);
        break;
    case Kind::NoSteppingRow:
        prompts::critical(QStringLiteral("Charge slip number ") + QString::number(result.number)
                              + QStringLiteral(" is already used, and the next free number cannot be searched: "
                                               "the counter STATION..tbCLChargeSlip has no row.\n\n"
                                               "Please notify your IT department."),
                          Notification);
        break;
    case Kind::NoCounterRow:
        prompts::critical(QStringLiteral("There is no charge slip counter to set (STATION..tbDRChargeSlip has no row).\n\n"
                                         "Please notify your IT department."),
                          Notification);
        break;
    }
    return false;
}

} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    setModal(true);

    lblheading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    lblheading->setObjectName(QStringLiteral("lblheading"));
    ui::styleHeading(lblheading);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setText(QStringLiteral("X"));
    imgLegend->setToolTip(QStringLiteral("Exit"));

    const char *infos[] = {"Charge Slip #", "Nurse Station"};
    for (int i = 0; i < 2; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(infos[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblStation[i] = new QLabel(this);
        lblStation[i]->setObjectName(QStringLiteral("lblStation_%1").arg(i));
        lblStation[i]->setFrameShape(QFrame::Panel);
        lblStation[i]->setFrameShadow(QFrame::Sunken);
    }
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    txtChargeSlip->installEventFilter(this);
    imgSearch = new QToolButton(this);
    imgSearch->setObjectName(QStringLiteral("imgSearch"));
    imgSearch->setText(QStringLiteral("..."));

    const char *commands[] = {"Close", "Save"};
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new QPushButton(QString::fromLatin1(commands[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        // QDialog makes its push buttons auto-default, which would let Enter press Close or Save;
        // in the number box Enter starts a search.
        lblExit[i]->setAutoDefault(false);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    connect(imgSearch, &QToolButton::clicked, this, &frmChargeSlipVerification::imgSearch_Click);
    // QDialog::reject is virtual, so the call lands in this class's reject() and asks about an
    // unsaved number as Close does.
    connect(imgLegend, &QToolButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(lblheading, 1);
    top->addWidget(imgLegend);
    auto *fields = new QGridLayout;
    fields->addWidget(lblInfo[0], 0, 0);
    fields->addWidget(txtChargeSlip, 0, 1, 1, 2);
    fields->addWidget(lblInfo[1], 1, 0);
    fields->addWidget(lblStation[0], 1, 1);
    fields->addWidget(imgSearch, 1, 2);
    fields->addWidget(lblStation[1], 2, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblExit[1]);
    buttons->addWidget(lblExit[0]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(380, 170);

    ui::install<ui::DropApostrophe>(this);
}

void frmChargeSlipVerification::Form_Load()
{
    lblStation[0]->setText(session().DepartmentCode);
    lblStation[1]->setText(session().DepartmentName);
    const clsCurrentUser *user = session().CurrentUser;
    imgSearch->setEnabled(user && user->Station.trimmed() == QLatin1String("ALL"));
    loadNumber();
    // The baseline is taken after loadNumber has filled the box; taken earlier, the counter just
    // loaded would count as a number typed by the user.
    m_entries.take(txtChargeSlip);
    txtChargeSlip->setFocus();
}

void frmChargeSlipVerification::loadNumber()
{
    // A negative value means there is no counter to show: the box keeps its text, but
    // m_shownCounter takes the negative value and a later save passes it on.
    m_shownCounter = numbering::counterValue(sqlconnection(), numbering::SlipCounter::Chargeslip);
    if (m_shownCounter >= 0)
        txtChargeSlip->setText(QString::number(m_shownCounter));
}

void frmChargeSlipVerification::FindNextChargeSlip()
{
    // On success only the box changes. m_shownCounter and m_entries are left alone, so a save is
    // still checked against the counter read before. With 1041 in the box and 1041 and 1042
    // already used, the box shows 1043; on a refusal it keeps 1041.
    guarded([this] {
        const SequenceResult found = numbering::FindNextChargeSlip(sqlconnection(), txtChargeSlip->text());
        if (isSequenceFound(found))
            txtChargeSlip->setText(QString::number(found.number));
    });
}

void frmChargeSlipVerification::lblExit_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    guarded([this] {
        SequenceResult stored;
        const SaveOutcome outcome = runSave(
            m_entries, [&] { stored = numbering::storeNextChargeSlip(sqlconnection(), txtChargeSlip->text(), m_shownCounter); });
        if (outcome == SaveOutcome::ChangedMeanwhile) {
            // The counter as it stands now, to search and save from again.
            loadNumber();
            m_entries.take(txtChargeSlip);
            return;
        }
        // The order of the two tests matters: when nothing was saved, stored still has its initial
        // value and must not be turned into a message. A store that ran but was refused is
        // reported by isSequenceFound, and the dialog stays open.
        if (outcome != SaveOutcome::Saved || !isSequenceFound(stored))
            return;
        // The store searches again, so its number can differ from the one typed: 1041 in the box
        // may be stored as 1043. accept() does not pass through reject(), so nothing is asked
        // about unsaved entries.
        txtChargeSlip->setText(QString::number(stored.number));
        prompts::information(QStringLiteral("Available Charge Slip Number : ") + QString::number(stored.number), Notification);
        accept();
    });
}

void frmChargeSlipVerification::imgSearch_Click()
{
    if (!imgSearch->isEnabled())
        return;
    guarded([this] {
        CodeSearchRecords picked;
        if (!pickers::searchCode(QString(), 10, std::nullopt, picked))
            return;
        // The number is read again from the counter: a number typed would be lost.
        if (!m_entries.mayLeave())
            return;
        lblStation[0]->setText(picked.StationRecord.ResultCode);
        lblStation[1]->setText(picked.StationRecord.Station);
        // Whatever the station, the counter is the station's own row.
        loadNumber();
        // The search starts from the text loadNumber has just put in the box, so the two calls
        // cannot be swapped. The baseline is taken last so that the number found raises no
        // question on leaving.
        FindNextChargeSlip();
        m_entries.take(txtChargeSlip);
    });
}

void frmChargeSlipVerification::reject()
{
    if (m_entries.mayLeave())
        StationDialog::reject();
}

bool frmChargeSlipVerification::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtChargeSlip && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left
                             || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home || key->key() == Qt::Key_End
                             || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                             || key->key() == Qt::Key_Escape;   // leaves the dialog (asking), searches nothing
        const bool digit = text.size() == 1 && text.at(0).isDigit();
        // False passes the key on to the box, true below swallows it. 7 is typed, F5 has no text
        // and passes, while x or Enter goes on to the search. Backspace, Tab and Escape carry a
        // control character as text, so they pass only because they are named above.
        if (digit || editing || (text.isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        // Any other key is not typed: it searches from the number in the box.
        FindNextChargeSlip();
        return true;
    }
    return StationDialog::eventFilter(watched, event);
}
