#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
namespace charging { class ChargeEntryGrid; }

// "OXYGEN PSI READING": the pressure readings of the oxygen tank used for an
// oxygen charge. The caller sets Grid, SelectedRow, Code and Description,
// sets chargingValues().PSIReadingQuantity to 0 and shows the dialog
// modally. Save writes the initial and last readings and the tank number
// into columns 12 to 14 of the row and leaves the PSI consumed in
// PSIReadingQuantity; Close marks the row as no PSI reading (column 11 "0",
// 12 to 14 emptied); the Exit picture closes and writes nothing. It only
// reads the database.
class frmPSIReading : public QDialog {
    Q_OBJECT
public:
    explicit frmPSIReading(QWidget *parent = nullptr);

    charging::ChargeEntryGrid *Grid = nullptr;
    int SelectedRow = 0;
    QString Code;
    QString Description;

    std::array<QLabel *, 6> lblInfo{};   // "Code", "Description", "Tank #", "Initial Reading", "Last Reading", "Qty. Consumed"
    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QLineEdit *txtInitialReading = nullptr;
    QLineEdit *txtLastReading = nullptr;
    QLabel *lblConsumed = nullptr;
    std::array<QPushButton *, 2> lblExit{};   // 0 "Close", 1 "Save"
    QPushButton *imgLegend = nullptr;         // "Exit"

public slots:
    void lblExit_Click(int index);
    void imgLegend_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LookupTank();
    void InitialReadingEntered();
    void LastReadingEntered();
    bool ValidateInitialReading();
    bool ValidateLastReading();
    void save();
    void setReadingsOpen(bool initial, bool last);
    void refuse(QLineEdit *box, const QString &text, bool critical);
};
