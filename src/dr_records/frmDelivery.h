#pragma once

#include "dr_records/DeliveryRecord.h"
#include "services/StationWindows.h"
#include "platform/ui/UnsavedEntries.h"

#include <QRect>
#include <QStringList>
#include <QVariantList>

#include <array>

class QButtonGroup;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui { class FlexGrid; }

// "Delivery List Entry": one delivery of a mother (STATION..tbDRMasterFile)
// with its babies (STATION..TBDELIVERYBABYINFO).
//
// The patient index sets the five properties, calls Form_Load, writes the
// age into lblInfo(9) and shows the window modally; patient().OperatingNum
// names the stored delivery to load ("0" or empty for a new one).
class frmDelivery : public StationDialog {
    Q_OBJECT
public:
    explicit frmDelivery(QWidget *parent = nullptr);

    QString PatientIDNum() const { return m_patientIDNum; }
    void setPatientIDNum(const QString &value) { m_patientIDNum = value; }
    QString PatientHospNum() const { return m_patientHospNum; }
    void setPatientHospNum(const QString &value) { m_patientHospNum = value; }
    void setBirthDate(const QString &value) { m_birthDate = value; }
    QString ProcedureID() const { return m_procedureID; }
    void setProcedureID(const QString &value) { m_procedureID = value; }
    QString RefNum() const { return m_refNum; }
    void setRefNum(const QString &value) { m_refNum = value; }

    // The stored delivery this window holds; 0 while it holds a new one.
    qint64 deliveryNumber() const { return m_deliveryNum; }

    // The value labels of the window by their index (5 to 31); null for an
    // index the window does not have.
    QLabel *lblInfo(int index) const;

    QTabWidget *tabDelivery = nullptr;
    // 0 date of delivery, 1 time of delivery, 2 date started, 3 date ended.
    std::array<QDateTimeEdit *, 4> dtpDel{};
    // 1 time started, 2 time ended (0 is not used).
    std::array<QDateTimeEdit *, 3> dtpOperation{};
    QLineEdit *txtTrans = nullptr;
    std::array<QRadioButton *, 2> opt{};          // 0 cesarean section, 1 normal delivery
    std::array<QRadioButton *, 4> optFetus{};     // single, twins, triplets, more
    QLineEdit *txtMore = nullptr;
    std::array<QRadioButton *, 2> optTerms{};     // term, pre-term
    std::array<QRadioButton *, 5> optAnesth{};    // codes "1" to "5"
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntryBaby = nullptr;
    QListWidget *lstSex = nullptr;
    QListWidget *lstDeliveryModes = nullptr;
    QTabWidget *SSTab2 = nullptr;
    std::array<QPlainTextEdit *, 2> txtEntry{};   // pre- and post-operation diagnosis
    QPlainTextEdit *txtRemarks = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon{};
    std::array<QLineEdit *, 3> txtAnesth{};
    std::array<QLineEdit *, 2> txtCNurse{};
    std::array<QLineEdit *, 2> txtSNurse{};
    // 0 "Save", 1 "Exit", 2 "Print Fetal Death Certificate", 3 "Delete Row".
    std::array<QPushButton *, 4> cmdOption{};

    // Shown beside a stored doctor code that the doctor search no longer finds.
    static const QString UnknownDoctorLabel;

    // Baby grid (see frmDeliveryBabies.cpp).
    void LoadDeliveryModes();
    void SetBabyGridHeader(int count);
    void LoadBabyInfo();
    // Checks the baby rows; false (after its message) when one is refused.
    bool ValidateBabyRows();
    void PutEntryBox(int col, int row);
    void PutPickList(int col, int row);
    // The delivery mode id of a mode description: its 1-based place in the
    // mode list as loaded, 0 when it is not there.
    int DeliveryModeId(const QString &description) const;
    bool MovedByEnter = false;

    // The arguments of STATION..sp_Save_Delivery_List_new for the current
    // values, with the codes derived from the options now.
    QVariantList deliveryArguments(const QString &validatedUser) const;

    // Entries typed since the window loaded (or saved) that are not saved.
    bool hasUnsavedEntries() const;

public slots:
    void Form_Load() override;
    // "Exit" and the close box: asks first when typed entries would be dropped.
    void reject() override;
    void dtpDel_Change(int index);
    void dtpOperation_Change(int index);
    void optFetus_Click(int index);
    void cmdOption_Click(int index);

    void txtSurgeon_KeyPress(int index);
    void txtAnesth_KeyPress(int index);
    void txtCNurse_KeyPress(int index);
    void txtSNurse_KeyPress(int index);

    void mshflexEntry_EnterCell();
    void mshflexEntry_Click();
    void mshflexEntry_LeaveCell();
    void mshflexEntry_Scroll();
    void txtEntryBaby_KeyDown();
    // The entry box's text into its cell, the box staying where it is.
    void commitBabyEntry();
    void lstSex_DblClick();
    void lstDeliveryModes_DblClick();
    // A click on an entry of an open list takes it, as Enter and a
    // double-click do.

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void loadWindow();
    QWidget *buildDeliveryTab();
    QWidget *buildStaffTab();
    void loadRecord();
    void applySiteCaptions();
    void applyOperationEndBound();
    void save();
    // A delivery after the server's date and time is refused, saying why.
    bool deliveryDateBelievable();
    // What the save stores: the window's values, its babies (blank rows
    // left out) and what it read of the stored delivery.
    dr_records::DeliverySave deliveryToSave(const QString &user) const;
    dr_records::DeliveryPosting posting() const;
    // After another workstation saved the delivery: the window shows it as stored.
    void showAsStored();
    // A baby row's columns 1 to 16 as the grid holds them.
    QStringList babyCells(int row) const;
    void deleteRow();
    bool cellRefused(int row, int col) const;
    // Shift+Tab: the cell to the left of the current one, its editor open.
    void babyCellBack();
    void pickFromList(QListWidget *list, int col);
    // The mouse on an open pick list, for the click that is the second
    // half of a double-click begun on the grid.
    bool listMouse(QEvent *event);
    bool listKey(QListWidget *list, QKeyEvent *key);
    void hideEditor(QWidget *editor);
    void hideEditors();
    // A cell's place in the grid's viewport, scrolled into view.
    QRect cellArea(int row, int col) const;
    void placePickList(QListWidget *list, int row, int col);
    void placeEditors();
    void doctorLookup(QLineEdit *box, QLabel *label);
    void staffLookup(QLineEdit *box, QLabel *label);

    QString m_patientIDNum;
    QString m_patientHospNum;
    QString m_birthDate;
    QString m_procedureID;
    QString m_refNum;
    qint64 m_deliveryNum = 0;
    dr_records::DeliveryAsRead m_asRead;   // the stored delivery as the window read it
    QString m_motherLastName;
    bool m_loadingGrid = false;
    // A list opens over the cell clicked, under the pointer, and goes when
    // an entry is clicked: the second click of a double-click lands on the
    // other one, and is no choice there.
    bool m_listPressed = false;         // a button went down on the open list
    std::array<QLabel *, 32> m_lblInfo{};
    QStringList m_deliveryModes;   // as loaded, in list order
    ui::EntrySnapshot m_entries;   // as loaded
};
