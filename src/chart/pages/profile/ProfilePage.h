#pragma once

#include "chart/ChartPage.h"
#include "platform/ui/UnsavedEntries.h"

#include <array>
#include <optional>

struct ChartExtensions;
namespace db { class Connection; class Recordset; }

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The chart's "Patient Pro&File" page: allergies, past, family and personal
// and social history, the brief history, the admitting diagnosis and chief
// complaints and the physical examination of the chart's patient.
//
// Stored in three places: the allergies by hospital number
// (STATION..Nurse_Save_Allergy, read back from PATIENT_DATA..tbMasterAllergies),
// the nurse profile by hospital number and visit (STATION..Nurse_Save_Profile,
// read back from STATION..tbNurseProfile) and, for an admission, the history
// row PATIENT_DATA..tbPatientHistory. The save writes all three in one
// transaction. Get_PatientProfile runs when the tab is chosen (right "11").
class ProfilePage : public ChartPage {
    Q_OBJECT
public:
    explicit ProfilePage(ChartContext &chart);
    ~ProfilePage() override;

    // The code of each box, by box index.
    static const std::array<const char *, 12> AllergyCodeTable;
    static const std::array<const char *, 12> AllergyCaptions;
    static const std::array<const char *, 18> PastHistoryCaptions;
    static const std::array<const char *, 8> FamilyHistoryCaptions;
    static const std::array<const char *, 3> SocialHistoryCaptions;

    QTabWidget *tabPatientProfile = nullptr;   // 0 "Admitting Information", 1 "Physical Examination"
    std::array<QCheckBox *, 12> chkAllergy{};
    std::array<QCheckBox *, 18> chkPH{};
    std::array<QCheckBox *, 8> chkFH{};
    std::array<QCheckBox *, 3> chkPSH{};

    QPlainTextEdit *txtAllergyOthers = nullptr;
    QPlainTextEdit *txtFMOthers = nullptr;
    QPlainTextEdit *txtBriefHistory = nullptr;
    // The chart header's own boxes (admittingBoxes()), which the header
    // fills; on its own the page has boxes of its own.
    QLineEdit *txtADMDiagnosis = nullptr;
    QLineEdit *txtChiefComplaints = nullptr;
    QPlainTextEdit *txtSkin = nullptr;
    QPlainTextEdit *txtHeadNeck = nullptr;
    QPlainTextEdit *txtThorax = nullptr;
    QPlainTextEdit *txtAbdomen = nullptr;
    QPlainTextEdit *txtExtremeties = nullptr;
    QPlainTextEdit *txtLympNodes = nullptr;
    QPlainTextEdit *txtGenitalia = nullptr;
    QPlainTextEdit *txtRectal = nullptr;
    QPlainTextEdit *txtNeurological = nullptr;
    QPlainTextEdit *txtOtherPE = nullptr;

    QPushButton *cmdUpdate = nullptr;           // "&Edit"
    QPushButton *cmdSaveprofile = nullptr;      // "&Save"
    QPushButton *cmdProfileRefresh = nullptr;   // "Refresh"
    QPushButton *cmdEXitProfile = nullptr;      // "Exit"
    QPushButton *cmdViewSummary = nullptr;      // "View Clinical Summary": the clinical summary's report

    // The code slots: filled by the loader from the stored codes, refilled
    // from the ticks by the save, an empty text in every unused slot.
    std::array<QString, 5> AllergyCodes;
    std::array<QString, 4> PastHistoryCodes;
    std::array<QString, 4> FamilyHistoryCodes;
    std::array<QString, 3> SocialHistoryCodes;

    // Fills the admitting diagnosis and chief complaints from the history row
    // of the admission or visit, as the chart header does (a page on its own).
    void showAdmittingTexts();

    // The tab's loader: Get_PatientProfile.
    void loadPage() override;

    // The profile loader: unticks and empties everything, then shows the stored profile.
    void Get_PatientProfile();

    // A tick or a text changed since the profile was loaded or saved.
    bool hasUnsavedEntries() const override;
    // Coming back to the chart shows the stored profile again, unless the
    // nurse has changed something in it.
    void readAgain() override;
    // Unticked and empty, locked as the chart opens, "&Save" off until the
    // next profile loads and "&Edit" is pressed.
    void emptyForAnother() override;

public slots:
    void chkAllergy_Click(int index);
    void chkPH_Click(int index);
    void chkFH_Click(int index);
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdProfileRefresh_Click();
    void cmdEXitProfile_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // The chart's own admitting-diagnosis and chief-complaint boxes replace the page's.
    void adoptAdmittingBoxes(const ChartContext::AdmittingBoxes &boxes);
    QList<QWidget *> editableBoxes() const;   // the thirteen boxes "&Edit" always unlocks
    void lockAll();
    // The admitting diagnosis and chief complaints: display-only, or open for typing.
    void lockAdmitting(bool locked);
    void buildCodeLists();
    void saveProfile();
    // The save's check: the three rows it writes over still hold what the
    // page loaded (another workstation may have saved her profile meanwhile).
    void requireStoredAsLoaded(db::Connection &connection, const ChartHeader &header);

    QList<QCheckBox *> ticks() const;   // every tick box of the page
    void clearProfile();
    // The ticks and texts as shown: kept at the load and after a save.
    QStringList entryValues() const;
    QStringList admittingValues() const;

    // What the rows the save writes over held when the page loaded them:
    // the allergy row, the nurse profile, an admission's history row; each
    // "" when there was no row.
    struct StoredRows {
        QString allergies;
        QString nurseProfile;
        QString history;
        bool operator==(const StoredRows &) const = default;
    };
    static StoredRows storedRows(const db::Recordset &allergies, const db::Recordset &nurseProfile,
                                 const db::Recordset &history);
    // The rows as stored now; read to save (locked, inside the save's
    // transaction) or to show.
    static StoredRows readStoredRows(db::Connection &connection, const ChartHeader &header, bool toSave,
                                     QString *profileUser = nullptr);
    std::optional<StoredRows> m_stored;   // none before the page has read them

    bool m_chartsAdmittingBoxes = false;
    QStringList m_loaded;      // entryValues() as loaded or saved; empty before a load
    QStringList m_admitting;   // admittingValues() as "&Edit" unlocked them
    ui::EntrySnapshot m_typed; // as loaded or saved, the boxes "&Edit" unlocks as unlocked: kept when a save is refused
};

// Supplies the chart's "Patient Pro&File" tab.
void registerProfilePage(ChartExtensions &chart);
