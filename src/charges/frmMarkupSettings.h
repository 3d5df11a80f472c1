#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace db { class Recordset; }
namespace ui { class FlexGrid; }

// "Mark Up Settings": the station's mark-up table (Station..tbDRMarkUp),
// listed, searched by description, added to and edited one row at a time.
// Rows are never deleted; an inactive row is no longer offered by the
// mark-up dialog. Opened modally from the main window's "Mark Up Settings".
// A row changed on another workstation since the window showed it is not
// overwritten: the save stores nothing, says so and shows the row as stored.
class frmMarkupSettings : public StationDialog {
    Q_OBJECT
public:
    explicit frmMarkupSettings(QWidget *parent = nullptr);

    ui::FlexGrid *grdListing = nullptr;
    QLineEdit *txtCode = nullptr;     // "NEW" for a row being added; never editable
    QLineEdit *txtMarkup = nullptr;
    QLineEdit *txtDesc = nullptr;
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkDefault = nullptr;   // only blocks saving an inactive row; not stored
    std::array<QRadioButton *, 2> optMarkup{};   // 0 "*", 1 "+"
    QLineEdit *txtSearch = nullptr;
    QToolButton *tlbbtnSearch = nullptr;
    QDateEdit *dtRegFrom = nullptr, *dtRegTo = nullptr;
    QPushButton *cmdSave = nullptr, *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdExit = nullptr;

    void Form_Load() override;
    void load_Normalvalues();

public slots:
    void grdListing_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void tlbbtnSearch_Click();
    void cmdExit_Click();
    // Escape and the close box ask, as "&Close" does, before a typed row is dropped.
    void reject() override;

private:
    void showRows(const db::Recordset &rs);
    bool showRow(const QString &code);
    void enableEntry(bool on);
    // No row in the fields: the state of a new showing, of Add and after a save.
    void emptyRow();
    void clearOperation();
    // The row's fields as they now stand: what leaving compares with.
    void keepEntries();
    // Saves the fields; false when nothing was stored.
    bool store(const QString &status, const QString &operation);

    ui::EntrySnapshot m_entries;
    // The row shown, as it was read: its code and its values (mark-up,
    // description, status, operation).
    QString m_codeRead;
    QStringList m_rowRead;
};
