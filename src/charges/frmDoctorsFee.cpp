/*
 * Shows a doctor's fees in a grid and hands the one picked back in SelectedDoctorFee. Showing the
 * dialog runs Form_Load, which queries by DoctorCode, so the caller's fields must be set before
 * that. Double-click and Enter both end in mshFlexDoctorsFee_DblClick, which reads the fee from
 * the grid's text and accepts; closing the dialog otherwise leaves the previous SelectedDoctorFee
 * in place.
 */
#include "charges/frmDoctorsFee.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

frmDoctorsFee::frmDoctorsFee(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setModal(true);

    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    QFont heading = lblDoctor->font();
    heading.setBold(true);
    lblDoctor->setFont(heading);
    mshFlexDoctorsFee = new ui::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMsg = new QLabel(QStringLiteral("Double-click the list to select the professional fee of the doctor or use the arrow "
                                       "keys Up/Down then press the Enter Key."),
                        fraMessage);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    auto *message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMsg);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDoctor);
    layout->addWidget(mshFlexDoctorsFee, 1);
    layout->addWidget(fraMessage);
    resize(460, 320);

    connect(mshFlexDoctorsFee, &ui::FlexGrid::DblClick, this, &frmDoctorsFee::mshFlexDoctorsFee_DblClick);
    connect(mshFlexDoctorsFee, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13)
            mshFlexDoctorsFee_DblClick();
    });
}

bool frmDoctorsFee::SearchRecord() const
{
    // The conditions here must match those of the query in Form_Load; otherwise a true answer
    // could open a list with nothing to pick.
    return !sqlconnection()
                .query(QStringLiteral("Select 1 from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1 and Amount >0"),
                       {DoctorCode.trimmed()})
                .isEmpty();
}

void frmDoctorsFee::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // reloading then would move the current row back to the first fee.
    if (!event->spontaneous())
        guarded([this] { Form_Load(); });
}

void frmDoctorsFee::Form_Load()
{
    // Shrinking to the header row first drops the rows of the doctor shown before.
    mshFlexDoctorsFee->setRows(1);
    mshFlexDoctorsFee->setHeaders({QString(), QStringLiteral("Description"), QStringLiteral("Amount")});
    mshFlexDoctorsFee->setRows(2);
    mshFlexDoctorsFee->setColWidthTwips(0, 0);
    mshFlexDoctorsFee->setColWidthTwips(1, 4000);
    mshFlexDoctorsFee->setColWidthTwips(2, 1000);
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("Select Description,Amount from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1  and "
                       "Amount >0 Order By Description"),
        {DoctorCode.trimmed()});
    // Every field from column 1 on; one blank row when nothing came.
    ui::bindRecordset(*mshFlexDoctorsFee, rs, {.columns = ui::GridColumns::allFields(1), .minRows = 2, .fitCols = true});
    // The first fee becomes the current row, so Enter alone takes it.
    mshFlexDoctorsFee->setRow(1);
    mshFlexDoctorsFee->fitColWidth(1);
    mshFlexDoctorsFee->fitColWidth(2);
    // With no fee the grid holds one blank row; disabling it makes the pick handler refuse that
    // row. Focus is set afterwards because a disabled widget cannot take it.
    mshFlexDoctorsFee->setEnabled(!rs.isEmpty());
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + DoctorName);
    mshFlexDoctorsFee->setFocus();
}

void frmDoctorsFee::mshFlexDoctorsFee_DblClick()
{
    const int row = mshFlexDoctorsFee->Row();
    // Row 0 is the header: with Rows() at 4, rows 1 to 3 can be picked.
    if (!mshFlexDoctorsFee->isEnabled() || row < 1 || row >= mshFlexDoctorsFee->Rows())
        return;
    SelectedDoctorFee = charging::Decimal::leading(mshFlexDoctorsFee->TextMatrix(row, 2));
    accept();
}
