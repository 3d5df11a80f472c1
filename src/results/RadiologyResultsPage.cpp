/*
 * Serves the X-ray, ultrasound and CT tabs with one page class. What differs between them, the
 * widget names, label numbers and doctor's caption, comes from radiologyTab(), and the table
 * holding the reading from interpretationStatement(). A row click copies the details from the grid
 * and then queries the interpretation by transaction number. The tabs are not independent:
 * clearing the X-ray page also clears the value labels of the other two.
 */
#include "results/RadiologyResultsPage.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "results/RichText.h"
#include "results/print/ChartResultPrints.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {

// The differences between the radiology tabs. Entry d of both index arrays belongs to the same
// detail, in the order of the captions listed in the constructor, so the three orders must be
// changed together.
struct RadiologyTab {
    const char *grid;
    const char *interp;
    const char *buttons;
    std::array<int, 6> valueIndex;     // lblXrayInfo index of each Detail's value
    std::array<int, 6> captionIndex;   // and of its caption
    const char *doctorCaption;
};

// The entries are static, so the returned reference stays valid after the call. Any tab other than
// X-ray and ultrasound gets the CT entry.
const RadiologyTab &radiologyTab(ResultTab tab)
{
    static const RadiologyTab xray{"mshflexXray", "txtXrayInterp", "cmdResultX",
                                   {6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}, "Radiologist"};
    static const RadiologyTab ultra{"mshflexUltra", "txtUltraInterp", "cmdResultU",
                                    {17, 16, 15, 14, 13, 12}, {23, 22, 21, 20, 19, 18}, "Sonologist"};
    static const RadiologyTab ct{"mshflexCT", "txtCTInterp", "cmdCTExit",
                                 {29, 28, 27, 26, 25, 24}, {35, 34, 33, 32, 31, 30}, "Radiologist"};
    return tab == ResultTab::Xray ? xray : tab == ResultTab::Ultrasound ? ultra : ct;
}

} // namespace

RadiologyResultsPage::RadiologyResultsPage(ChartContext &chart, ResultTab tab)
    : ResultListPage(chart, tab, QString::fromLatin1(radiologyTab(tab).grid))
{
    const RadiologyTab &r = radiologyTab(tab);
    const QStringList names = {QStringLiteral("Trans. No."), QStringLiteral("Trans.Date"), QStringLiteral("Result Date"),
                               QStringLiteral("Exam Name"), QStringLiteral("No. of Films"),
                               QString::fromLatin1(r.doctorCaption)};
    auto *form = new QFormLayout;
    // On the ultrasound tab, d = 2 ("Result Date") names its caption lblXrayInfo_21 and its value
    // lblXrayInfo_15.
    for (int d = 0; d < 6; ++d) {
        captions[d] = new QLabel(names.at(d), this);
        captions[d]->setObjectName(QStringLiteral("lblXrayInfo_%1").arg(r.captionIndex[d]));
        values[d] = new QLabel(this);
        values[d]->setObjectName(QStringLiteral("lblXrayInfo_%1").arg(r.valueIndex[d]));
        values[d]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(captions[d], values[d]);
    }
    detailsLayout()->addLayout(form);
    txtInterp = new QTextEdit(this);
    txtInterp->setObjectName(QString::fromLatin1(r.interp));
    txtInterp->setReadOnly(true);
    txtInterp->setMinimumHeight(readingMinimumHeight);
    detailsLayout()->addWidget(txtInterp, 1);

    const QVector<QPushButton *> buttons =
        makeButtons(QString::fromLatin1(r.buttons), {QStringLiteral("Refresh"), QStringLiteral("Exit"), QStringLiteral("View")},
                    [this](int index) { cmdResult_Click(index); });
    for (int i = 0; i < 3; ++i)
        cmdResult[i] = buttons.at(i);
    cmdResult[2]->setEnabled(false);
}

// Finds a label by its number in the numbering shared by the three tabs. On the CT tab 33 is
// captionIndex[2], so the "Result Date" caption is returned. A number belonging to another tab
// gives null, which callers must expect.
QLabel *RadiologyResultsPage::lblXrayInfo(int index) const
{
    const RadiologyTab &r = radiologyTab(tab());
    for (int d = 0; d < 6; ++d) {
        if (r.valueIndex[d] == index)
            return values[d];
        if (r.captionIndex[d] == index)
            return captions[d];
    }
    return nullptr;
}

// Sets only whether View is shown; whether it can be pressed is decided separately by rowClicked.
void RadiologyResultsPage::Form_Initialize()
{
    // The print of a result shows where the station's nurses print.
    cmdResult[2]->setVisible(settings().IsNursePrint);
}

void RadiologyResultsPage::clearValues()
{
    for (QLabel *label : values)
        label->clear();
}

// Each tab empties its own interpretation, but the value labels are emptied only through the X-ray
// page, for all three tabs at once.
void RadiologyResultsPage::clearDetails()
{
    txtInterp->clear();
    if (tab() != ResultTab::Xray)
        return;
    // The X-ray load starts the three radiology tabs' details afresh.
    for (ResultTab other : {ResultTab::Xray, ResultTab::Ultrasound, ResultTab::CT}) {
        // This page is used directly and the others are looked up in the chart; a lookup that
        // gives null is passed over.
        if (auto *page = other == tab() ? this : chart().pageAs<RadiologyResultsPage>(resultSlot(int(other))))
            page->clearValues();
    }
}

// Each statement takes the transaction number as its one parameter and returns a column named
// Interpretation, which rowClicked reads by that name.
QString RadiologyResultsPage::interpretationStatement() const
{
    switch (tab()) {
    case ResultTab::Xray:
        return QStringLiteral("Select Interpretation From Radiology..tbXRResult Where Requestnum = ?");
    case ResultTab::Ultrasound:
        return QStringLiteral("Select U.Interpretation From Radiology..tbUlResult U  Where U.Requestnum = ?");
    default:
        return QStringLiteral("Select Interpretation From Radiology..tbCTResult Where Requestnum = ?");
    }
}

void RadiologyResultsPage::rowClicked()
{
    // Cleared before the checks below, so that neither a blank row nor a missing interpretation
    // leaves the previous result's text standing.
    for (int d : {TransNo, TransDate, ResultDate, ExamName, Doctor})
        values[d]->clear();
    txtInterp->clear();
    ui::FlexGrid &list = *grid();
    const int row = list.Row();
    // A heading and a single row with an empty first column mean an empty list, so there is
    // nothing to view.
    if (list.TextMatrix(row, 1).isEmpty() && list.Rows() == 2) {
        cmdResult[2]->setEnabled(false);
        return;
    }
    values[TransNo]->setText(list.TextMatrix(row, 1));
    values[TransDate]->setText(list.TextMatrix(row, 3));
    values[ResultDate]->setText(list.TextMatrix(row, 4));
    values[ExamName]->setText(list.TextMatrix(row, 2));
    values[Doctor]->setText(doctorName(list, row, 5));

    // The number is trimmed for the query only; the label above shows it as the grid holds it. No
    // record leaves the interpretation empty.
    const db::Recordset rs = sqlconnection().query(interpretationStatement(), {list.TextMatrix(row, 1).trimmed()});
    if (!rs.eof())
        showReading(*txtInterp, rs.text(QStringLiteral("Interpretation")));
    // Reached whether or not an interpretation was found, so View depends on the row and not on
    // the reading.
    cmdResult[2]->setEnabled(true);
}

void RadiologyResultsPage::cmdResult_Click(int index)
{
    // Called for each button, before the index is looked at, and so ahead of the View print below.
    print::allowReportPrintByRight();
    if (!refreshOrExit(index, 0, 1))
        print::viewRadiologyResult(*this);
}

} // namespace results
