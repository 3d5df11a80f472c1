/*
 * Asks a yes-or-no question about unsent requests. Both buttons lead to one handler, which writes
 * the answer to the shared requestPrompts() state and then closes the dialog with the matching
 * result.
 */
#include "frmMessage.h"

#include "platform/ui/ButtonArray.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmMessage::frmMessage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    lblMessage = new QLabel(QStringLiteral("  The requests entered are not yet sent to the departments!                      "
                                           "Press YES Button to send the requests now                                  "
                                           "Press NO Button to cancel the requests."),
                            this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(330);
    QFont bold = lblMessage->font();
    bold.setBold(true);
    lblMessage->setFont(bold);

    // Fills cmdOption and gives the handler the index of the button pressed, so the order of the
    // captions fixes the meaning: 0 is "YES", 1 is "NO".
    auto *buttons = ui::buttonArray(this, cmdOption, {"YES", "NO"}, QStringLiteral("cmdOption"),
                                   [this](int i) { cmdOption_Click(i); });
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    ui::install<ui::DropApostrophe>(this);
}

void frmMessage::cmdOption_Click(int index)
{
    // Written before the dialog closes, so the caller finds it on return. Escape and the close box
    // also end in a rejected dialog but do not pass here, so the result alone does not prove that
    // "NO" was pressed.
    requestPrompts().SendRequestsNow = index == 0;
    if (index == 0)
        accept();
    else
        reject();
}
