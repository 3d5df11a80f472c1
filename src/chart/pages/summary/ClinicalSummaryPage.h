#pragma once

#include "chart/ChartPage.h"

#include <QString>

#include <array>

struct ChartExtensions;
class QLabel;
class QPushButton;
class QTextEdit;
namespace ui { class FlexGrid; }

// The chart's "&Clinical Summary" page (tab 6): the patient's personal
// information, the list of the patient's confinements, and the summary
// document of the confinement chosen in the list (rtbClinical) with its
// printed report. It works on the chart header's txtId and txtPno and moves
// the chart's progress meter. Get_ClinicalSummary runs when the tab is
// chosen while the reload flag ClinicalSummary is set.
class ClinicalSummaryPage : public ChartPage {
    Q_OBJECT
public:
    explicit ClinicalSummaryPage(ChartContext &chart);

    // 0 "PERSONAL INFORMATION"; 1-8 the captions; 9 and 12-18 their values;
    // 10 the page title. 11 is not used.
    std::array<QLabel *, 19> lblClinHEad{};
    ui::FlexGrid *mshflexClin = nullptr;
    QTextEdit *rtbClinical = nullptr;   // display only: selected and copied, never typed into
    std::array<QPushButton *, 2> cmdClinical{};         // 0 "&View", 1 "Exit"
    std::array<QPushButton *, 2> cmdClinicalOption{};   // 0 "Refresh", 1 "Print"

    // The admission number of the confinement last clicked in the list.
    QString SelectedAdmissionNum;

    // The tab's loader: Get_ClinicalSummary.
    void loadPage() override;
    // The personal information, the confinements, the document and the
    // confinement chosen for printing go.
    void emptyForAnother() override;

    // Personal information and the confinement list.
    void Get_ClinicalSummary();
    // The summary document of the list's current row.
    void BuildClinicalSummary();

    // The clinical-summary report of a confinement, in a modeless preview
    // ("View Clinical Summary" of the profile page passes the chart's txtId).
    static void ShowClinicalSummaryReport(const QString &idNum);

public slots:
    void mshflexClin_Click();
    void mshflexClin_DblClick();
    void cmdClinical_Click(int index);
    void cmdClinicalOption_Click(int index);

private:
    void writeHeading();
    void writeConfinementBlock(const struct ConfinementSummaryData &data, const QString &admitted,
                               const QString &discharged);
    void writeMedications(const QString &idNum);
    void writeExaminations(const QString &idNum, const QString &resultType, const QString &heading, bool closingLine);
};

// Supplies the chart's "&Clinical Summary" tab.
void registerClinicalSummaryPage(ChartExtensions &chart);
