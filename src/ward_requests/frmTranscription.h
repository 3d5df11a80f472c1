#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"
#include "ward_requests/TranscriptionSave.h"

#include <array>

class ChartContext;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class EntryGrid;
class FlexGrid;
}

// Transcribing a doctor's medication orders for the pharmacy: one drug per
// row (code, dosage, quantity, remarks); "&Save" gives the complete rows one
// assessment number and writes them as notes in one transaction.
class frmTranscription : public StationDialog {
    Q_OBJECT
public:
    explicit frmTranscription(QWidget *parent = nullptr);

    void setChart(ChartContext *chart) { m_chart = chart; }

    static constexpr int ColCode = 1, ColDescription = 2, ColDosage = 3, ColQuantity = 4, ColAmount = 5, ColRemarks = 6,
                         ColKind = 7, ColUnitPrice = 8;

    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtId = nullptr, *txtPno = nullptr,
              *txtDateAdmitted = nullptr, *txtAccount = nullptr, *txtAssessment = nullptr, *txtRoom = nullptr,
              *txtDiagnosis = nullptr, *txtSex = nullptr, *txtStatus = nullptr, *txtAge = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};   // 0 "&Save", 1 "&Exit", 2 "&Delete"
    QPushButton *cmdListTranscription = nullptr;
    ui::EntryGrid &entry() const { return *m_entry; }

    // The complete rows in grid order, as the save reads them.
    QList<wardrequests::TranscriptionRow> completeRows() const;
    // The first row with something typed that is not complete; 0 when none.
    int firstIncompleteRow() const;

public slots:
    void cmdMedOption_Click(int index);
    void txtEntry_KeyDown(int key);
    // "&Exit", Escape and the close box: orders typed and not saved are
    // asked about first (ui::confirmDiscard()).
    void reject() override;

protected:
    void Form_Load() override;

private:
    void codeEntry(const QString &text);
    void dosageEntry(const QString &text);
    void quantityEntry(const QString &text);
    void priceKeptQuantity(int row);
    void save();
    void deleteRow();

    ChartContext *m_chart = nullptr;
    ui::EntryGrid *m_entry = nullptr;
    ui::EntrySnapshot m_entries;   // the grid as loaded or last saved
};

// Shows the transcription window modally for the chart's patient.
void showTranscription(ChartContext &chart);
