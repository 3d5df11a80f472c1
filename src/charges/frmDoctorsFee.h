#pragma once

#include "services/charging/Decimal.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
namespace ui { class FlexGrid; }

// The list of a doctor's professional fees (active, above 0, by
// description), from which the nurse takes one when a doctor's charge is
// priced. The caller sets DoctorCode and DoctorName, asks SearchRecord()
// and only when it is true shows the list modally, then reads
// SelectedDoctorFee. One list serves the whole run: its values stay between
// uses, and the fee changes only when the nurse picks one.
class frmDoctorsFee : public QDialog {
    Q_OBJECT
public:
    explicit frmDoctorsFee(QWidget *parent = nullptr);

    QString DoctorCode;   // blanks around it are ignored
    QString DoctorName;
    charging::Decimal SelectedDoctorFee;

    // True when the doctor has an active fee above 0 to pick.
    bool SearchRecord() const;

    QLabel *lblDoctor = nullptr;   // "List of Professional Fees of " + the doctor
    ui::FlexGrid *mshFlexDoctorsFee = nullptr;
    QGroupBox *fraMessage = nullptr;   // "Important Message"
    QLabel *lblMsg = nullptr;

public slots:
    // Double-click or Enter on the list: the current row's fee.
    void mshFlexDoctorsFee_DblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
};
