#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
namespace db { class Connection; }

// The RVS component's picker: a search box over the relative-value scale by
// code or description and the list of matching codes (code, description,
// points). Enter in the box searches; a double-click, Enter on the list or
// OK picks the current row.
class RvsPicker : public QDialog {
    Q_OBJECT
public:
    RvsPicker(db::Connection &connection, const QString &searchKey, QWidget *parent = nullptr);

    // At most this many codes are listed per search.
    static constexpr int MaxRows = 500;

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTableWidget *lvwRVS = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    bool hasPick() const { return !m_code.isEmpty(); }
    QString pickedCode() const { return m_code; }
    QString pickedDescription() const { return m_description; }
    QString pickedPoints() const { return m_points; }

public slots:
    void cmdSearch_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::Connection &m_connection;
    QString m_code;
    QString m_description;
    QString m_points;
};
