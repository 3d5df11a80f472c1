#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Charge Slip Sequence Number": an authorised user sets the station's next
// charge-slip number. Typing a non-digit key or picking a station searches
// for the first free number from the one typed and shows it; "Save" searches
// again and stores it, provided the counter still holds what the dialog
// showed when it opened. Opened modally by the main window's "Charge Slip
// Setting" after the validated user passed right "20". Only a logged-in
// user of every station (Station "ALL") may search another station.
class frmChargeSlipVerification : public StationDialog {
    Q_OBJECT
public:
    explicit frmChargeSlipVerification(QWidget *parent = nullptr);

    QLabel *lblheading = nullptr;
    QLineEdit *txtChargeSlip = nullptr;
    std::array<QLabel *, 2> lblInfo{};      // "Charge Slip #", "Nurse Station"
    std::array<QLabel *, 2> lblStation{};   // code, name
    std::array<QPushButton *, 2> lblExit{};   // 0 "Close", 1 "Save"
    QToolButton *imgSearch = nullptr;
    QToolButton *imgLegend = nullptr;       // "Exit"

    void Form_Load() override;
    // Searches from the box's number and shows the number found.
    void FindNextChargeSlip();

public slots:
    void lblExit_Click(int index);
    void imgSearch_Click();

    // Close, Exit, Escape and the close box: a number typed and not saved
    // is asked about first.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadNumber();

    qint64 m_shownCounter = -1;   // the counter as this showing read it
    ui::EntrySnapshot m_entries;   // the number as the dialog showed it
};
