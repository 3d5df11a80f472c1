#pragma once

// The code search's pop-up: a search box over the list of one kind; the user
// picks a row with a double-click, Enter or "OK". It opens with the first row
// highlighted and the keyboard in the search box, where Enter takes that row.

#include "CodeSearchKinds.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; }

class CodeSearchPicker : public QDialog {
    Q_OBJECT
public:
    CodeSearchPicker(db::Connection &connection, const CodeSearchKind &kind, const QString &section,
                     QWidget *parent = nullptr);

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
    db::Connection &m_connection;
    const CodeSearchKind &m_kind;
    QString m_section;
    QVector<CodeRow> m_rows;
    std::optional<CodeRow> m_picked;
    // The search text the rows listed now were found by.
    std::optional<QString> m_foundBy;
};
