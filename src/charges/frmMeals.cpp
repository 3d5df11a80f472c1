/*
 * Takes an extra amount and a remark for a procedure and puts them into chargingValues() when OK
 * is pressed. Each showing fills the fields from m_amount and m_remarks, so these and setProcedure
 * have to be set before it. An event filter on the amount box limits its keys and places the
 * caret, and cmdOK_Click checks the text as a whole before it stores both values. Until OK
 * succeeds the shared values stay as they were.
 */
#include "charges/frmMeals.h"

#include "platform/ui/Prompts.h"
#include "services/charging/ChargingValues.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using charging::Decimal;

frmMeals::frmMeals(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMeals"));
    setWindowTitle(QStringLiteral("Additional Amount (Doctors' Meals)"));
    setModal(true);

    // Without the window manager's frame the dialog draws its own.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    lblHeading = new QLabel(QStringLiteral("Additional Amount (Doctors' Meals)"), frame);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    const char *captions[] = {"Procedure:", "Amount:", "Remarks:"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), frame);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    // Label1[0] also holds the procedure's name, which may be long, so it wraps instead of
    // widening the dialog.
    Label1[0]->setWordWrap(true);
    txtAmount = new QLineEdit(frame);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setMaxLength(10);
    // The filter watches the amount only; the remarks take any key.
    txtAmount->installEventFilter(this);
    txtRemarks = new QLineEdit(frame);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setMaxLength(500);
    chkClear = new QCheckBox(QStringLiteral("Clear"), frame);
    chkClear->setObjectName(QStringLiteral("chkClear"));
    cmdOK = new QPushButton(QStringLiteral("OK"), frame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    setTabOrder(txtAmount, txtRemarks);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1[1], 0, 0);
    fields->addWidget(txtAmount, 0, 1);
    fields->addWidget(Label1[2], 1, 0);
    fields->addWidget(txtRemarks, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkClear);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(lblHeading);
    inner->addWidget(Label1[0]);
    inner->addLayout(fields);
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(440, 180);

    connect(chkClear, &QCheckBox::clicked, this, &frmMeals::chkClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeals::cmdOK_Click);
}

void frmMeals::setProcedure(const QString &procedure)
{
    Label1[0]->setText(QStringLiteral("Procedure: ") + procedure);
}

void frmMeals::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Events from the window system, such as a restore, must not put the starting values back over
    // what was typed.
    if (event->spontaneous())
        return;
    // The values of this showing; typing adds to the amount shown.
    txtAmount->setText(m_amount.toText());
    txtRemarks->setText(m_remarks);
    // The dialog gives its first field the focus as a tab would, which
    // selects the text: the caret goes after it once that has happened.
    m_caretToEnd = true;
    txtAmount->setFocus();
    // Covers the case where the box has the focus already and no FocusIn follows; m_caretToEnd
    // covers a focus that arrives later, when the window becomes active.
    placeCaret();
}

void frmMeals::placeCaret()
{
    txtAmount->deselect();
    txtAmount->setCursorPosition(int(txtAmount->text().size()));
}

bool frmMeals::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAmount && event->type() == QEvent::FocusIn && m_caretToEnd) {
        // Reset before the event is passed on, so only the first focus of a showing is treated
        // this way; later ones select the text as usual.
        m_caretToEnd = false;
        // The box handles its focus first, including the selection, and the caret is moved after
        // that. The cast is needed because event() is public in QObject but protected in
        // QLineEdit. Returning true keeps the event from being delivered twice.
        static_cast<QObject *>(txtAmount)->event(event);
        placeCaret();
        return true;
    }
    // Only digits, ".", "/" and Backspace reach the amount; Enter and Escape are dropped too.
    if (watched == txtAmount && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Otherwise Escape in this box would close the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return true;
        // Keys without text, such as the arrows, pass.
        if (text.size() == 1) {
            // Codes 46 to 57 are ".", "/" and the digits, and 8 is Backspace. "-" is 45 and is
            // dropped, so a negative amount cannot be typed.
            const ushort code = text.at(0).unicode();
            if ((code >= 1 && code <= 7) || (code >= 9 && code <= 45) || code > 57)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMeals::chkClear_Click()
{
    // A button in the shape of a check box.
    if (!chkClear->isChecked())
        return;
    // setChecked() does not emit clicked, so this does not call the handler again. Only the fields
    // are cleared; the shared values change with OK.
    chkClear->setChecked(false);
    txtAmount->setText(QStringLiteral("0"));
    txtRemarks->clear();
}

void frmMeals::cmdOK_Click()
{
    // An amount left blank is stored as the default Decimal, zero, and is not refused.
    Decimal amount;
    if (!txtAmount->text().trimmed().isEmpty()) {
        const std::optional<Decimal> typed = Decimal::parse(txtAmount->text());
        if (!typed) {
            // The keys let "1.2.3" or "1/2" through; neither is an amount.
            prompts::information(QStringLiteral("Please enter the amount as a number."), QStringLiteral("Notification"));
            txtAmount->setFocus();
            txtAmount->selectAll();
            return;
        }
        amount = *typed;
    }
    // Both values are written together and only after the amount was accepted, so a refused entry
    // changes neither.
    charging::chargingValues().MealAmount = amount;
    charging::chargingValues().MealRemarks = txtRemarks->text();
    accept();
}
