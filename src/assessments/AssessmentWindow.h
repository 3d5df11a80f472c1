#pragma once

#include "charges/ChargeDialogs.h"
#include "services/StationWindows.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/ChargeWindowParts.h"
#include "platform/ui/UnsavedEntries.h"

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
namespace charging { class ChargeGridBinding; }
namespace ui { class FlexGrid; }

// What the assessment windows share: the entry grid with its editor and
// hint, priced by the shared charge pricing under the window's rules; the
// "List of Cash Assessment Entered" with Reprint and Revoke; the command
// row (0 save, 1 ignore all, 2 exit, 3 refresh, 4 delete); F3 on the
// current row and Enter on the list wherever the focus is; apostrophes
// dropped everywhere.
class AssessmentWindow : public StationWidget {
    Q_OBJECT
public:
    ~AssessmentWindow() override;

    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;            // the editor's hint
    QGroupBox *fraList = nullptr;            // "List of Cash Assessment Entered"
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;         // "No Assessment Entered"
    QLabel *lblNote = nullptr;
    std::array<QPushButton *, 6> Command1{};
    std::array<QPushButton *, 2> cmdOption{};   // 0 "Reprint", 1 "Revoke"

    charging::ChargeEntryGrid &entryGrid() { return m_grid; }
    charging::ChargeItemPricing &pricing() { return m_pricing; }

    virtual void LoadAssessmentList() = 0;
    // Row 1 emptied, every other row removed, the editor on its department.
    void IgnoreAll();
    // Rows typed (or a text typed into the editor or the window's own
    // entries) since the window was loaded or last saved.
    bool hasUnsavedEntries() const;

public slots:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    virtual void mshflexList_Click() = 0;
    void mshflexList_DblClick();

protected:
    // `commands`: the captions of Command1 0 to 4.
    AssessmentWindow(QWidget *parent, const std::array<const char *, 6> &commands);
    // For a window that builds its own parts first: it calls
    // makeListAndCommands itself once they stand.
    explicit AssessmentWindow(QWidget *parent);

    // The list with Reprint and Revoke, and the command row.
    void makeListAndCommands(const std::array<const char *, 6> &commands);

    // The grid's frame and the "Message" frame, beside `side` (the departments).
    QLayout *makeEntryArea(QWidget *side);
    QLayout *commandRow() const { return m_commandRow; }
    // Call once every child is built: the keys the window sees first.
    void watchKeys();
    // The load's common part: the settings read again, then an empty grid
    // under the window's `options` and `rules` made from them.
    void resetEntry(const std::function<charging::ChargeEntryGrid::Options()> &options,
                    const std::function<charging::PricingRules()> &rules);
    // Closing asks before typed rows are dropped.
    void closeEvent(QCloseEvent *event) override;
    // Each opening puts the keyboard where the nurse types first.
    void showEvent(QShowEvent *event) override;
    // That box: the editor on the grid's first cell, unless the window
    // asks for something before its rows.
    virtual QWidget *firstBox() const;
    // The editor's hint for `column` (empty: the hint stays).
    virtual QString hintFor(int column) const = 0;

    virtual void save() = 0;
    virtual void reprint() = 0;
    virtual void revoke() = 0;


    charging::ChargeLookups m_lookups;
    charging::ChargeEntryGrid m_grid{m_lookups};
    charges::ChargeDialogs m_dialogs;
    charging::ChargeItemPricing m_pricing{m_grid, m_dialogs};
    charging::DeleteRowTexts m_deleteTexts;   // "&Delete"'s refusal and question
    ui::EntrySnapshot m_entries;               // as loaded or last saved

private:
    void showHint();

    std::unique_ptr<charging::ChargeGridBinding> m_binding;
    QLayout *m_commandRow = nullptr;
    bool m_opened = false;   // shown once: the keyboard has been placed
};
