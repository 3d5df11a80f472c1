#pragma once

#include "services/charging/Decimal.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Additional Amount (Doctors' Meals)": the doctors' meal amount and its
// remarks for a row of the station's own department. The caller sets
// Procedure, Remarks and Amount, shows the dialog modally and reads
// chargingValues().MealAmount and MealRemarks, which "OK" sets (they stay as
// they were when the dialog is left otherwise). The dialog has no frame of
// the window manager's and no close button.
class frmMeals : public QDialog {
    Q_OBJECT
public:
    explicit frmMeals(QWidget *parent = nullptr);

    void setProcedure(const QString &procedure);   // shown as "Procedure: " + the row's description
    void setRemarks(const QString &remarks) { m_remarks = remarks; }
    void setAmount(const charging::Decimal &amount) { m_amount = amount; }

    QLabel *lblHeading = nullptr;
    std::array<QLabel *, 3> Label1{};   // "Procedure:", "Amount:", "Remarks:"
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QCheckBox *chkClear = nullptr;
    QPushButton *cmdOK = nullptr;

public slots:
    void chkClear_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCaret();

    bool m_caretToEnd = false;
    QString m_remarks;
    charging::Decimal m_amount;
};
