#pragma once

// "Remarks Entry": asked once for every examination about to be added to the
// order list. Answers through remarksValues() (and the specimen and patient
// tags of checkValues()); Escape or closing the window cancels, and a
// cancelled dialog answers nothing its caller may add.

#include "platform/ui/UnsavedEntries.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace ui { class FlexGrid; }

namespace orders {

// The dialog's answers live with the program's state (services/ProgramState.h),
// which a new session sets back.
using ::RemarksValues;
using ::remarksValues;

class frmRemarks : public StationDialog {
    Q_OBJECT
public:
    explicit frmRemarks(QWidget *parent = nullptr);

    // Set by the caller before showing: the department and, for the
    // laboratory, the exam code; the chart's admission number for the tags.
    QString ExamID;
    QString DeptID;
    QString PatientID;
    std::array<QRadioButton *, 2> Option1{};   // "Routine", "Stat"
    QPlainTextEdit *txtRemarks = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    QCheckBox *chkAMPickUp = nullptr;
    QCheckBox *chkPortable = nullptr;
    std::array<QLabel *, 2> lblSpecimen{};     // "Specimen", the chosen specimen
    QPushButton *cmdSpecimen = nullptr;        // "..."
    QWidget *Picture1 = nullptr;
    ui::FlexGrid *mshflexSpecimen = nullptr;
    QComboBox *cboTransplant = nullptr;
    QComboBox *cboDialysis = nullptr;
    QPushButton *Command1 = nullptr;           // "Enter"

    // Shows the dialog modally; false when it was cancelled (the cancelled
    // flag is read and set back here, so nothing of it is left behind).
    bool ask();

public slots:
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void chkAMPickUp_Click();
    void Command1_Click();
    // Escape and the window's close box cancel alike.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load() override;
    void Form_Activate();
    void optionChosen(int index);

    QString m_labExamID;   // lblLBExamID: the exam the dialog was loaded with
    // The patient's tags as the dialog was loaded with them.
    QString m_loadedTransplantID;
    QString m_loadedDialysisID;
    // Writes the patient's tags back unless another workstation changed
    // them since they were read (the nurse is told; nothing is written).
    // False when the write failed: its error was shown.
    bool storePatientTags();
    ui::EntrySnapshot m_entries;   // the remarks and reason as opened
};

}   // namespace orders
