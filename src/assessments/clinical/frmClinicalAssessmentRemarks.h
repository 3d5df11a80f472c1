#pragma once

// "Remarks and Lab Specimen": asked after an examination is entered on a row
// of the clinical assessment. Free remarks for every department; for the
// laboratory ("LB") also the specimen, taken at once when the exam has one
// or none and chosen from a list when it has several.

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace ui { class FlexGrid; }

namespace assessments {

// What the dialog gives the row: the specimen code (column 15) and the
// remarks (column 16). Each showing starts both afresh.
struct ClinicalRemarksAnswer {
    QString ClinicalSpecimenCode;   // "0" for a laboratory exam without specimens
    QString ClinicalRemarks;
};

// Remarks as the row keeps them: trimmed, apostrophes as grave accents and
// each line break (a carriage return and a line feed) as two blanks, so
// they travel on one line.
QString cleanClinicalRemarks(const QString &typed);

class frmClinicalAssessmentRemarks : public StationDialog {
    Q_OBJECT
public:
    explicit frmClinicalAssessmentRemarks(QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString ExamID;
    QString DeptID;

    QGroupBox *fraSpecimen = nullptr;
    std::array<QLabel *, 3> lblSpecimen{};   // "Specimen", the chosen specimen, "Remarks"
    QPushButton *cmdSpecimen = nullptr;      // "..."
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdOption = nullptr;        // "&Ok"
    QWidget *Picture1 = nullptr;
    QLabel *lblHeading = nullptr;
    ui::FlexGrid *mshflexSpecimen = nullptr;

    const ClinicalRemarksAnswer &answer() const { return m_answer; }

    // Shows the dialog modally for one examination and returns its answer.
    ClinicalRemarksAnswer ask(const QString &examId, const QString &deptId);

public slots:
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void cmdOption_Click();
    // Escape and the close box ask before typed remarks are dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Load() override;
    bool isLaboratory() const { return DeptID == QLatin1String("LB"); }

    ClinicalRemarksAnswer m_answer;
    ui::EntrySnapshot m_entries;   // the remarks as opened
};

}   // namespace assessments
