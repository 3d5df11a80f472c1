#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

// "IMPORTANT MESSAGE": asked when the chart is left with requests entered
// but not sent. Shown modal; the answer is requestPrompts().SendRequestsNow
// (True for "YES"); closed with its close box it keeps the previous answer.
class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "YES", 1 "NO"

public slots:
    void cmdOption_Click(int index);
};
