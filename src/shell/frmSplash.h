#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash shown for about a second before the patient list opens.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *lblMenu = nullptr;
    QTimer *Timer1 = nullptr;

private slots:
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;
};
