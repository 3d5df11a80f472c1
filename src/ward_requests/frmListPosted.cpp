/*
 * Shows what was posted, returned and adjusted for one patient, medicines or supplies, with
 * totals, and reprints the credit memo of a returned row. showPostedList sets the mode and visit
 * number before running the dialog; Form_Load lays out the empty grid and hands the number to
 * loadPatient, which fills the panel, the rows and the senior mark. The hidden txtFind carries the
 * visit number from there to the reprint. The totals are added up from the grid's own text, so
 * they follow the rows shown.
 */
#include "ward_requests/frmListPosted.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "ward_requests/CreditMemoReprint.h"
#include "ward_requests/RequestSend.h"
#include "wider/CurrentUser.h"
#include "wider/PatientCard.h"
#include "wider/clsDrug.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wardrequests;

namespace {

// "###,###,##0.00"
QString totalText(double value)
{
    // The English locale is fixed so that the workstation's regional settings can't change the
    // separators: 1234.5 gives "1,234.50". Resetting the number options makes sure the thousands
    // commas are not left out.
    QLocale english(QLocale::English);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(value, 'f', 2);
}

}   // namespace

frmListPosted::frmListPosted(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmListPosted"));
    auto *panel = new QGridLayout;
    // The order of these captions is a contract with loadPatient, which fills lblPatInfo by the
    // same index.
    const char *captions[8] = {"&Admission No.", "Hospital No.", "Name", "Doctor", "Station", "Room No.", "Age", "Sex"};
    for (int i = 0; i < 8; ++i) {
        lblPatInfo[i] = new QLabel(this);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[i]->setMinimumWidth(140);
        // Four caption and value pairs to a row: index 5 ("Room No.") lands in row 1, its caption
        // in column 2 and its value in column 3.
        panel->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), i / 4, (i % 4) * 2);
        panel->addWidget(lblPatInfo[i], i / 4, (i % 4) * 2 + 1);
    }
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    // Never shown or typed into: the field only holds the visit number between loading and
    // reprinting.
    txtFind->hide();
    txtFind->setEnabled(false);
    flexMSHList = new ui::FlexGrid(this);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setMouseTracking(true);
    connect(flexMSHList, &ui::FlexGrid::Click, this, &frmListPosted::flexMSHList_Click);
    connect(flexMSHList, &ui::FlexGrid::RowColChange, this, [this] {
        const int row = flexMSHList->Row();
        // Row 0 is the heading, and the grid may have fewer columns than ColTooltip, so both are
        // checked before the cell is read.
        if (row >= 1 && row < flexMSHList->Rows() && flexMSHList->Cols() > ColTooltip)
            flexMSHList->setToolTip(flexMSHList->TextMatrix(row, ColTooltip));
    });

    auto totalLabel = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(110);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    lblTotalPosted = totalLabel("lblTotalPosted");
    lblTotalReturn = totalLabel("lblTotalReturn");
    lblAdjusted = totalLabel("lblAdjusted");
    lblTotal = totalLabel("lblTotal");
    chkSenior = new QCheckBox(QStringLiteral("&Senior Citizen"), this);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    cmdPrint = new QPushButton(QStringLiteral("&Reprint CM"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Without this, Enter in a dialog could press the button; a reprint should need a deliberate
    // click.
    cmdPrint->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, &frmListPosted::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *totals = new QHBoxLayout;
    totals->addWidget(chkSenior);
    totals->addStretch(1);
    for (auto [caption, label] : {std::pair{"Total Posted:", lblTotalPosted}, std::pair{"Total Returned:", lblTotalReturn},
                                  std::pair{"Total Adjusted:", lblAdjusted}, std::pair{"Total:", lblTotal}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this));
        totals->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(flexMSHList, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(1000, 480);
}

// Also serves as the reset when a visit has no postings: it leaves the headings and one blank row.
// Only the wording of the title and two headings depends on isCSRMode; the column positions are
// the same for both modes.
void frmListPosted::layOutList()
{
    const QString caption = isCSRMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    ui::FlexGrid &grid = *flexMSHList;
    grid.Clear();
    grid.setCols(14);
    grid.setRows(2);
    grid.setHeaders({QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"), QStringLiteral("Issued by"),
                     isCSRMode ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name"),
                     isCSRMode ? QStringLiteral("Item Code") : QStringLiteral("Drug Code"), QStringLiteral("Transaction"),
                     QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Encoder"), QString(), QString(),
                     QString(), QString(), QString()});
    const int w = 1000;
    // Widths are in twips (1440 to the inch), so the name column gets 3 * 1000 - 100 = 2900. A
    // width of 0 marks a column as hidden in the loop below; the last five carry data without
    // being shown.
    const int widths[14] = {w + 200, w + 100, w, 3 * w - 100, w, w + 100, w, w, w, 0, 0, 0, 0, 0};
    for (int c = 0; c < 14; ++c) {
        grid.setColWidthTwips(c, widths[c]);
        grid.setColHidden(c, widths[c] == 0);
    }
}

void frmListPosted::Form_Load()
{
    // The layout must come before loadPatient, since it clears the grid and would wipe out loaded
    // rows.
    layOutList();
    for (QLabel *label : {lblTotalPosted, lblTotalReturn, lblAdjusted, lblTotal})
        label->clear();
    // Stays off until a click lands on a returned row, the one kind that has a credit memo to
    // reprint.
    cmdPrint->setEnabled(false);
    if (!IDNum.trimmed().isEmpty()) {
        txtFind->setText(IDNum.trimmed());
        loadPatient();
    }
    // Comes after loadPatient on purpose, because that enables the box when there are rows. In the
    // opened window the box therefore only shows the patient's senior mark and can't be changed.
    chkSenior->setEnabled(false);
}

void frmListPosted::loadPatient()
{
    PatientCard *card = session().PatientInfo;
    clsDrug *drug = session().DrugComponent;
    // A missing session component ends here with the same message as an unknown number, and the
    // order of the tests keeps LoadInfo from being called through a null pointer.
    if (!card || !drug || !card->LoadInfo(txtFind->text().trimmed())) {
        prompts::information(QStringLiteral("Patient number not found."));
        return;
    }
    txtFind->clear();
    // Same order as the captions in the constructor. A value added or moved here needs the same
    // change there, and in the loop's count of 8.
    const QStringList values{card->AdmissionNumber,
                             card->HospitalNumber,
                             card->PatientName,
                             card->Doctor,
                             card->StationID + QStringLiteral(" - ") + card->Station,
                             card->RoomNumber + QStringLiteral(" - ") + card->Room,
                             card->Age,
                             card->Sex.left(1)};
    for (int i = 0; i < 8; ++i)
        lblPatInfo[i]->setText(QStringLiteral(" ") + values.at(i));
    // From here on the card's own admission number is used, not the text that was looked up; the
    // list, the senior query and the reprint all work with it.
    txtFind->setText(card->AdmissionNumber);
    const QString visit = txtFind->text().trimmed();
    const db::Recordset rs = isCSRMode ? drug->Drug.ListPostedCSR(visit, 2) : drug->Drug.ListPostedDrugs(visit, 2);
    // With no postings the totals are not computed and the labels stay blank, as Form_Load left
    // them, instead of showing 0.00.
    if (rs.rowCount() == 0) {
        layOutList();
        chkSenior->setEnabled(false);
    } else {
        ui::bindRecordset(*flexMSHList, rs, {.columns = ui::GridColumns::allFields(0)});
        chkSenior->setEnabled(true);
        ShowPostedTotals();
    }
    const db::Recordset senior = sqlconnection().query(
        QStringLiteral("SELECT PharmaSeniorDiscounted FROM Patient_Data..tbPatient WHERE IDNum = ?"), {visit});
    // No patient row, or a value of 0, leaves the box unchecked.
    chkSenior->setChecked(!senior.eof() && senior.number(QStringLiteral("PharmaSeniorDiscounted")) != 0);
    // Puts the cursor on the first data row, below the heading in row 0.
    if (flexMSHList->Rows() > 1) {
        flexMSHList->setRow(1);
        flexMSHList->setCol(0);
    }
}

void frmListPosted::ShowPostedTotals()
{
    double posted = 0, returned = 0, adjusted = 0;
    const ui::FlexGrid &grid = *flexMSHList;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString kind = grid.TextMatrix(r, ColTransaction).trimmed().toUpper();
        // The cell holds formatted text, so the commas are removed first: "1,250.00" becomes
        // "1250.00". The QString copy is needed because remove() changes the string it is called
        // on.
        const double value = numberValue(QString(grid.TextMatrix(r, ColAmount)).remove(QLatin1Char(',')));
        // Issued and adjusted are matched by name, without regard to case; every other kind of row
        // is added to the returned total. A new kind of transaction would need its own branch
        // here.
        if (kind == QLatin1String("ISSUED"))
            posted += value;
        else if (kind == QLatin1String("ADJUSTED"))
            adjusted += value;
        else
            returned += value;
    }
    lblTotalPosted->setText(totalText(posted));
    lblTotalReturn->setText(totalText(returned));
    lblAdjusted->setText(totalText(adjusted));
    // Returns and adjustments both reduce the total: 1,000.00 posted, 50.00 adjusted and 200.00
    // returned leave 750.00.
    lblTotal->setText(totalText(posted - adjusted - returned));
}

// The range test keeps out the heading and a grid without a current row; the blank row of an empty
// list fails on its text.
bool frmListPosted::currentRowReturned() const
{
    const int row = flexMSHList->Row();
    return row >= 1 && row < flexMSHList->Rows() && flexMSHList->TextMatrix(row, ColTransaction).trimmed() == QLatin1String("Returned");
}

void frmListPosted::flexMSHList_Click()
{
    cmdPrint->setEnabled(currentRowReturned());
}

void frmListPosted::cmdPrint_Click()
{
    // Off while the reprint runs, so that a second click can't start another one.
    cmdPrint->setEnabled(false);
    // The row is tested again because the button's state dates from the last click in the grid and
    // the current row may have moved since.
    if (currentRowReturned()) {
        const QString memo = flexMSHList->TextMatrix(flexMSHList->Row(), ColRefNum).trimmed();
        guarded([&] {
            ReprintCreditMemo(sqlconnection(), drugComponent(), isCSRMode, txtFind->text(), memo,
                              session().CurrentUser ? session().CurrentUser->EmployeeCode : QString());
        });
    }
    cmdPrint->setEnabled(true);
}

void showPostedList(bool supplies, const QString &idNum)
{
    // The mode and number must be set before exec, because Form_Load reads them to choose the
    // headings and the list. exec returns only when the dialog is closed, and only then is the
    // window unloaded; `window` must not be used after that.
    frmListPosted &window = ui::window<frmListPosted>();
    window.isCSRMode = supplies;
    window.IDNum = idNum.trimmed();
    window.exec();
    ui::unload<frmListPosted>();
}
