#pragma once

#include "services/StationWindows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui { class FlexGrid; }

// "PHIC (RVS Code)": searches the relative-value-scale procedures by code or
// description. The caller sets SetKey, shows the dialog modally, reads
// PHICCode, PHICDescription and Unit, then unloads it.
class frmPHICRVS : public StationDialog {
    Q_OBJECT
public:
    explicit frmPHICRVS(QWidget *parent = nullptr);

    // Stores the key and writes it into txtKey; the next load searches with it.
    void SetKey(const QString &key);
    QString PHICCode() const { return m_code; }
    QString PHICDescription() const { return m_description; }
    QString Unit() const { return m_unit; }

    QLabel *Label1 = nullptr;
    QLineEdit *txtKey = nullptr;
    QToolButton *cmdSearch = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void Form_Load() override;
    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdClose_Click();

    // Closing without "&Select" (the close box, Escape) empties the results too.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetRVSGridHeader();
    void SearchRVSCodes();

    QString m_key;
    QString m_code;
    QString m_description;
    QString m_unit;
};
