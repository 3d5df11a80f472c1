#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui { class FlexGrid; }

// "Mark-Up Entry": the nurse chooses an additional mark-up for the
// procedure being priced. Shown modally without arguments; every showing
// loads afresh and leaves its result in chargingValues(): MarkUpValue (0:
// none) and, with the station's own mark-up table (UseNewDRMarkUp),
// MarkUpOperation (1 multiply by 1 + value, 2 add the value). The holiday
// box and its two options follow their rules but are no part of the result.
class frmMarkUp : public QDialog {
    Q_OBJECT
public:
    explicit frmMarkUp(QWidget *parent = nullptr);

    QLabel *lblHeading = nullptr;   // "Mark-Up Entry"
    QLabel *Label1 = nullptr;       // " Mark-up Type"
    ui::FlexGrid *mshFlexMarkUp = nullptr;
    QCheckBox *chkMarkup = nullptr;    // "With Additional Mark-Up?"
    QCheckBox *chkHoliday = nullptr;   // "Is this Day a Holiday ?"
    std::array<QRadioButton *, 2> opt30{};   // 0 "30% for Scheduled", 1 "60% for STAT"
    QPushButton *cmdOption = nullptr;   // "OK"
    QPushButton *cmdCancel = nullptr;

public slots:
    void chkMarkup_Click();
    void chkHoliday_Click();
    void cmdOption_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void clearOptions(bool enabled);
};
