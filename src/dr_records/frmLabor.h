#pragma once

#include "dr_records/LaborRecord.h"
#include "services/StationWindows.h"
#include "platform/ui/UnsavedEntries.h"

#include <QDate>
#include <QTime>

#include <array>

class QCheckBox;
class QDateTimeEdit;
class QFrame;
class QLabel;

namespace dr_records { class LabelButton; }

// "Mother in Labor": tags a mother as in labor, or records the end of her
// labor, as a new current row of STATION..TBMOTHERLABOR.
//
// The opener sets IDNum and the title label, then shows the window modally;
// each showing loads the mother's current row.
class frmLabor : public StationDialog {
    Q_OBJECT
public:
    explicit frmLabor(QWidget *parent = nullptr);

    void setIDNum(const QString &idNum) { m_idNum = idNum; }
    QString IDNum() const { return m_idNum; }

    // True when the table holds any row of exactly this admission number.
    bool CheckPreviousLaborDate(const QString &idNum);

    // The save's time-order test, to the second: the end must be later than
    // the start.
    static bool EndIsAfterStart(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                                const QTime &endTime);

    // 0 title, 1 start caption, 2 "Save", 3 "Close", 4 end caption.
    std::array<QLabel *, 5> lblHeading{};
    // 0 start date, 1 start time, 2 end date, 3 end time.
    std::array<QDateTimeEdit *, 4> DTPicker1{};
    QCheckBox *chkEnded = nullptr;
    // Faces of "Save" (1) and "Close" (2); item 0 is not used.
    std::array<QFrame *, 3> Shape1{};

public slots:
    void Form_Load() override;
    // "Close" and the close box: asks first when the entries were changed.
    void reject() override;
    void lblHeading_Click(int index);
    void chkEnded_Click();
    void DTPicker1_Change(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void GetCurrentLaborData(const QString &idNum);
    void enableEndPickers();
    void applyEndTimeBound();
    void save();

    QString m_idNum;
    int m_endTimeOffset = 60;   // seconds after the start time that the end time may begin
    std::array<dr_records::LabelButton *, 3> m_buttons{};
    ui::EntrySnapshot m_entries;   // as loaded
    dr_records::LaborAsRead m_asRead;   // her labor as the window read it
};
