#pragma once

#include "services/StationWindows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui { class FlexGrid; }

// The employee code and name picked last in the staff picker; both emptied
// each time the picker loads.
QString &PickedStaffCode();
QString &PickedStaffName();

// "DR Staff": finds an employee of password department "82" by the
// beginning of the last name. The caller sets SearchKey and the heading,
// shows the picker modally, then reads PickedStaffCode/PickedStaffName.
class frmStaff : public StationDialog {
    Q_OBJECT
public:
    explicit frmStaff(QWidget *parent = nullptr);

    QString SearchKey() const { return m_searchKey; }
    void setSearchKey(const QString &key) { m_searchKey = key; }

    QLabel *lblHead = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblHelpTip = nullptr;
    // Says why the list is empty, when it is.
    QLabel *lblNotFound = nullptr;
    QLineEdit *Text1 = nullptr;
    QToolButton *cmdConnect = nullptr;
    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QPushButton *cmdExit = nullptr;

public slots:
    void Form_Load() override;
    void cmdConnect_Click();
    void Text1_Change();
    void MSHFlexGrid1_DblClick();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lists the staff whose last name begins with the text; `tellWhenNone`:
    // an empty list is also said in a message (a search asked for, not one
    // made at each typed letter).
    void search(bool tellWhenNone);
    void SetGridLayout();
    void pick();

    QString m_searchKey;
    bool m_loading = false;
};
