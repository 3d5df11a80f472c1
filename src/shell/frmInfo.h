#pragma once

#include <QDialog>

#include <array>

class QLabel;

// "Patient Information": the hospital number, admission (or visit) number,
// name, admission date and room of the patient chosen in the patient list.
// Opened modal by Inquiry > Personal Info; filled each time it is shown.
class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    QLabel *lblPatient = nullptr;             // name, Courier New
    std::array<QLabel *, 4> lblInfo{};        // hospital no., admission no., admission date, room
    std::array<QLabel *, 4> lblHopital{};     // their captions

    // Reads the patient list's row CurrentPatientRow into the labels.
    void Form_Load();

protected:
    void showEvent(QShowEvent *event) override;
};
