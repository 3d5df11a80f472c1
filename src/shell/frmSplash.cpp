/*
 * Shows a picture and a line of text, then closes itself. The timer set up in the constructor
 * starts only when the dialog is shown, and its first tick accepts the dialog, which lets the
 * caller's exec() return.
 */
#include "shell/frmSplash.h"

#include "platform/core/ProgramFolder.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    QPixmap picture(programFile(QStringLiteral("Main Menu1.jpg")));
    // Without a readable picture the label stays empty and the splash still runs its time.
    if (!picture.isNull())
        Picture1->setPixmap(picture.scaled(420, 260, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lblMenu = new QLabel(QStringLiteral("Delivery Room - opening the patient list..."), this);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));
    lblMenu->setAlignment(Qt::AlignCenter);
    QFont font = lblMenu->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    lblMenu->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(lblMenu);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // The timer repeats, so it is stopped here to keep it from firing again after the dialog
    // closes.
    Timer1->stop();
    accept();
}
