#pragma once

#include "platform/ui/ActivationReads.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"

#include <QHash>
#include <QStringList>

#include <array>

class QFrame;
class QLabel;

namespace ui {
class FlexGrid;
class RowPick;
}
namespace dr_records { class LabelButton; }

// "Mothers in Labor": the mothers now in labor (STATION..GetLaborMothers),
// from which a labor record is edited in frmLabor or revoked.
class frmLaborComm : public StationDialog {
    Q_OBJECT
public:
    explicit frmLaborComm(QWidget *parent = nullptr);

    std::array<QLabel *, 1> lblHeading{};
    ui::FlexGrid *mshflexLabor = nullptr;
    // 0 "Print", 1 "Edit", 2 "Revoke", 3 "Close".
    std::array<QLabel *, 4> lblbutton{};
    // Faces of lblbutton 0 to 3 (items 1 to 4; item 0 is not used).
    std::array<QFrame *, 5> Shape1{};

public slots:
    void Form_Load() override;
    void LoadLaborList();
    void mshflexLabor_Click();
    void lblbutton_Click(int index);

protected:
    bool event(QEvent *event) override;

private:
    void editRow();
    void revokeRow();
    // Name (column 1) and admission number (column 6) of the clicked row;
    // "" when no row is clicked.
    QString selectedName() const;
    QString selectedIDNum() const;
    // A mother's row clicked and still shown; otherwise says what to click.
    bool motherChosen() const;

    std::array<dr_records::LabelButton *, 4> m_buttons{};
    ui::RowPick *m_motherPick = nullptr;   // the mother the nurse clicked
    // Each listed mother's current labor rows, read with the list: a revoke
    // stores nothing over another workstation's entry made since.
    QHash<QString, QStringList> m_listedLabor;
    bool m_acting = false;   // "Edit" or "Revoke" is at work
    // Other workstations tag, end and revoke labors too.
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("STATION")}, [] { return QString(); }};
};
