#pragma once

#include "services/StationWindows.h"

class QGroupBox;
class QLabel;
class QToolButton;
namespace ui { class FlexGrid; }

// Picker of the standard credit-memo remarks (STATION..sp_Nurse_Get_CMRemarks 3).
// Shown modal; SelectedRemarks() is read after it closes. It keeps the last
// pick from one showing to the next; only a new pick replaces it.
class frmCMRemarks : public StationDialog {
    Q_OBJECT
public:
    explicit frmCMRemarks(QWidget *parent = nullptr);

    QString SelectedRemarks() const;

    QLabel *lblDoctor = nullptr;        // "List of CM Remarks"
    QGroupBox *Frame1 = nullptr;        // "Important Message"
    ui::FlexGrid *mshFlexCMRemarks = nullptr;
    QToolButton *imgLegend = nullptr;   // closes without a pick

public slots:
    void mshFlexCMRemarks_DblClick();
    void imgLegend_Click();

private:
    void Form_Load() override;   // the remarks, every showing
    void LoadCmRemarks();
};
