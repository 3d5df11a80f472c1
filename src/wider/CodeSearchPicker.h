#pragma once

// The code search's pop-up: a search box over the list of one kind; the user
// picks a row with a double-click, Enter or "OK". It opens with the first row
// highlighted and the keyboard in the search box, where Down and Up move the
// highlight. Enter there takes a row only when there is no doubt which: the
// one she highlighted herself, the only row, or the row whose code is
// exactly what she typed. Otherwise the keyboard goes into the list, which
// waits for her choice: the keys she typed on with that Enter, and a run of
// typing she begins with a key the list does not take, are not used (told):
// she chooses by looking. A letter typed in the rows is told, not searched.
// A list her Tab opened takes her next Tab in the search box as that Enter.
// A list her Enter (or Tab) on a code or a name opened is a box until it
// has been in sight long enough to be read: what she typed on meanwhile is
// not used (told), but for the Return that takes the very code she typed,
// highlighted.

#include "CodeSearchKinds.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
class HoldKeysTypedAhead;
} // namespace ui

class CodeSearchPicker : public QDialog {
    Q_OBJECT
public:
    CodeSearchPicker(db::Connection &connection, const CodeSearchKind &kind, const QString &section,
                     QWidget *parent = nullptr);
    ~CodeSearchPicker() override;

    // Shows the list filtered by `text` (modal); the picked row, or nothing.
    std::optional<CodeRow> pick(const QString &text);

    QLineEdit *txtSearch = nullptr;
    ui::FlexGrid *grdList = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The rows listed now (grid row i + 1 is rows()[i]).
    const QVector<CodeRow> &rows() const { return m_rows; }

public slots:
    void Search();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The row Enter in the search box takes without asking, 0 when in doubt.
    int undoubtedRow() const;
    // The row whose code is exactly what the search box holds, 0 when none.
    int rowOfTheCodeTyped() const;
    void searchBoxReturn();

    db::Connection &m_connection;
    const CodeSearchKind &m_kind;
    QString m_section;
    QVector<CodeRow> m_rows;
    std::optional<CodeRow> m_picked;
    // The search text the rows listed now were found by.
    std::optional<QString> m_foundBy;
    // She moved the highlight herself since the rows were found.
    bool m_highlightChosen = false;
    // Her Tab opened it (from a code typed in a cell).
    bool m_openedByTab = false;
    // While she chooses after an Enter that found several rows.
    std::unique_ptr<ui::HoldKeysTypedAhead> m_choosing;
    class QTimer *m_searchDelay = nullptr;
};
