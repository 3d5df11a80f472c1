#pragma once

#include "services/StationWindows.h"

#include <array>

class QGroupBox;
class QPushButton;
class QTextEdit;
namespace ui { class FlexGrid; }

namespace results {

// The radiology inquiry: the X-ray, ultrasound or CT examinations of the
// chosen patient over all her stays (by hospital number), as the department's
// inquiry procedure lists them, and the interpretation of the clicked row.
// Modal; what it lists follows InquiryDepartment ("XR", "US" or "CT"), which
// its openers set with the caption.
class frmXray : public StationDialog {
    Q_OBJECT
public:
    explicit frmXray(QWidget *parent = nullptr);

    QGroupBox *fraXrayList = nullptr;   // "List of Examinations with Results"
    ui::FlexGrid *mshflexXray = nullptr;
    QGroupBox *fraXray = nullptr;       // "INTERPRETATIONS"
    QTextEdit *txtXrayInterp = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "&Print", 1 "&Exit"

    void Form_Load() override;

public slots:
    void mshflexXray_Click();
    void cmdOption_Click(int index);
};

// What the inquiry lists: "XR", "US" or "CT"; anything else lists nothing.
QString &InquiryDepartment();

// The main window's openers: set InquiryDepartment and the caption, then
// show the inquiry modally.
void ShowXrayInquiry();
void ShowUltrasoundInquiry();
void ShowCtInquiry();

} // namespace results
