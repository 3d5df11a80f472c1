#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Precautions Entry": shows the patient's precautions and, after "Edit",
// a confirmation and a user validation, saves them with a station-log row.
// Modal; it opens in viewing mode every time it is shown. Text typed after
// "Edit" is asked about before "Close", Escape or the close box drop it.
//
//   frmPrecautions::ShowFor(chart.header().txtId, chart.header().lastName());
class frmPrecautions : public StationDialog {
    Q_OBJECT
public:
    explicit frmPrecautions(QWidget *parent = nullptr);

    // Shows the window modally for the visit number `idNum` (the chart's
    // txtId) of the mother whose last name is `name`.
    static void ShowFor(const QString &idNum, const QString &name);

    // The chart's txtId; written before the window is shown.
    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString &idNum) { m_idNum = idNum; }
    // Her last name, as the messages name her ("" for "The patient").
    void setPatientName(const QString &name) { m_name = name; }

    QLabel *Label1 = nullptr;   // "Precaution details:"
    QLabel *Label2 = nullptr;   // "Please review the precautions ..."
    QPlainTextEdit *txtPrecautions = nullptr;
    // 0 "Close", 1 "Edit" / "Save".
    std::array<QPushButton *, 2> cmdBtn{};

public slots:
    void cmdBtn_Click(int index);
    // "Close", Escape and the close box: asks before typed text goes.
    void reject() override;

private:
    void Form_Load() override;
    void setEditing(bool editing);
    void Save();

    QString m_idNum;
    QString m_name;
    QString m_shown;   // the precautions as read: what a save writes over
    ui::EntrySnapshot m_entries;   // as "Edit" opened them
};
