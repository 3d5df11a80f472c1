/*
 * Builds the whole notice in its constructor: an information icon beside a wrapping label, with OK
 * beneath. The label starts empty, so its text has to be set through the public lblNotUsed.
 */
#include "platform/ui/KeysNotUsedNotice.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace ui {

KeysNotUsedNotice::KeysNotUsedNotice(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKeysNotUsed"));
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the dialog, so it must be created with new, and a plain pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblNotUsed = new QLabel(this);
    lblNotUsed->setObjectName(QStringLiteral("lblNotUsed"));
    lblNotUsed->setWordWrap(true);
    lblNotUsed->setMinimumWidth(440);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // No key presses it: the keys that reach the notice are counted.
    ok->setAutoDefault(false);
    // Auto-default governs only Return; without focus, Space cannot press the button either.
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(14);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(lblNotUsed, 0, 1);
    layout->addWidget(ok, 1, 1, Qt::AlignRight);
}

} // namespace ui
