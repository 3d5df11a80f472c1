/*
 * Finds the specimens linked to the exam in ItemID and leaves the chosen one's ID in the shared
 * chargingValues().PackageSpecimenID. LoadData settles the case of one specimen or none by itself;
 * with several it fills the grid and waits for a double-click. The text box doubles as a switch:
 * emptying it brings the list back, but only while m_moreThanOne is set. ItemID must be set before
 * LoadData runs, and each run drops the earlier choice.
 */
#include "charges/frmSpecimenEntry.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Look.h"
#include "services/ProgramState.h"
#include "services/charging/ChargingValues.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using charging::chargingValues;

frmSpecimenEntry::frmSpecimenEntry(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    setWindowTitle(QStringLiteral("Specimen Entry"));
    setModal(true);

    auto *heading = new QLabel(QStringLiteral("Specimen Entry"), this);
    ui::styleHeading(heading);
    txtSpecimen = new QLineEdit(this);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    grdSpecimen = new ui::FlexGrid(this);
    grdSpecimen->setObjectName(QStringLiteral("grdSpecimen"));
    // Without fixed rows or columns, row 0 is the first specimen and column 0 its ID, which the
    // double-click and showListAgain count on.
    grdSpecimen->setFixedRows(0);
    grdSpecimen->setFixedCols(0);
    grdSpecimen->horizontalHeader()->hide();
    grdSpecimen->hide();
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(false);

    auto *box = new QHBoxLayout;
    box->addWidget(txtSpecimen, 1);
    box->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEnter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(box);
    layout->addWidget(grdSpecimen, 1);
    layout->addLayout(buttons);
    resize(320, 260);

    connect(grdSpecimen, &ui::FlexGrid::DblClick, this, &frmSpecimenEntry::grdSpecimen_DblClick);
    // textChanged also fires when the program sets the text, so code that writes the box must
    // allow for showListAgain running.
    connect(txtSpecimen, &QLineEdit::textChanged, this, &frmSpecimenEntry::showListAgain);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSpecimenEntry::showListAgain);
    // Closes with whatever PackageSpecimenID holds at that moment; the text in the box is not
    // read.
    connect(cmdEnter, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecimenEntry::LoadData()
{
    // Reset before the box is touched: clearing it below fires showListAgain, which would bring up
    // the previous exam's list if the flag were still set.
    m_moreThanOne = false;
    chargingValues().PackageSpecimenID.clear();
    // A link without a specimen reads as specimen "47"; one without a name as "NONE".
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("Select isnull(A.SpecimenID,'47') SpecimenID, isnull(B.Description,'NONE') Specimen "
                       "from Build_File..tbcoLabSpecimenExam A "
                       "Left Outer Join Build_File..tbcoLabSpecimen B on A.SpecimenID = B.SpecimenID "
                       "where A.LabExamID = ? order by Specimen"),
        {ItemID});
    if (rs.rowCount() == 1) {
        txtSpecimen->setText(rs.text(QStringLiteral("Specimen")));
        // The only specimen is already chosen, so its name is shown but cannot be edited.
        txtSpecimen->setReadOnly(true);
        chargingValues().PackageSpecimenID = rs.text(QStringLiteral("SpecimenID"));
        grdSpecimen->hide();
    } else if (rs.rowCount() == 0) {
        txtSpecimen->clear();
        grdSpecimen->hide();
    } else {
        ui::bindRecordset(*grdSpecimen, rs, {.columns = {{0, "SpecimenID"}, {1, "Specimen"}}, .fitCols = true});
        // A width of 0 hides the ID from the nurse while the double-click can still read it from
        // the cell. The widths are set after the binding, so they override what it fitted.
        grdSpecimen->setColWidthTwips(0, 0);
        grdSpecimen->setColWidthTwips(1, 3975);
        grdSpecimen->setEnabled(true);
        grdSpecimen->show();
        grdSpecimen->setFocus(Qt::OtherFocusReason);   // she chooses among them
        txtSpecimen->setReadOnly(false);
        m_moreThanOne = true;
    }
}

// Takes the ID from the hidden column and the name from the visible one of the same row, then
// hides the list, which emptying the box shows again.
void frmSpecimenEntry::grdSpecimen_DblClick()
{
    const int row = grdSpecimen->Row();
    chargingValues().PackageSpecimenID = grdSpecimen->TextMatrix(row, 0);
    {
        // Choosing writes the name without asking for the list again.
        const QSignalBlocker quiet(txtSpecimen);
        txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
    }
    grdSpecimen->hide();
}

// Serves both the "..." button and every change of the text. While the box holds a name neither
// does anything; once it is blank, the list returns with its first row current.
void frmSpecimenEntry::showListAgain()
{
    if (txtSpecimen->text().trimmed().isEmpty() && m_moreThanOne) {
        grdSpecimen->show();
        grdSpecimen->setRow(0);
    }
}
