/*
 * Offers the stored mark-ups in a grid and turns the chosen row into a value that the pricing code
 * reads from chargingValues(). Each showing runs Form_Load through showEvent, which zeroes the
 * shared value, resets the controls and reads the table again. Ticking chkMarkup then enables the
 * grid and OK, and cmdOption_Click takes the value and operation from columns of the selected row
 * that have no width. Cancel needs to undo nothing, because the shared value has been zero since
 * the load.
 */
#include "charges/frmMarkUp.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/StationWindow.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/ChargingValues.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using charging::chargingValues;
using charging::Decimal;

frmMarkUp::frmMarkUp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMarkUp"));
    setWindowTitle(QStringLiteral("Mark-Up Entry"));
    setModal(true);

    lblHeading = new QLabel(QStringLiteral("Mark-Up Entry"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading->setFont(heading);
    Label1 = new QLabel(QStringLiteral(" Mark-up Type"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mshFlexMarkUp = new ui::FlexGrid(this);
    mshFlexMarkUp->setObjectName(QStringLiteral("mshFlexMarkUp"));
    chkMarkup = new QCheckBox(QStringLiteral("With Additional Mark-Up?"), this);
    chkMarkup->setObjectName(QStringLiteral("chkMarkup"));
    chkHoliday = new QCheckBox(QStringLiteral("Is this Day a Holiday ?"), this);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    opt30[0] = new QRadioButton(QStringLiteral("30% for Scheduled"), this);
    opt30[1] = new QRadioButton(QStringLiteral("60% for STAT"), this);
    for (int i = 0; i < 2; ++i)
        opt30[i]->setObjectName(QStringLiteral("opt30_%1").arg(i));
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With no auto-default button, Enter does not press OK by itself, so a mark-up is taken by a
    // click or a double-click on its row.
    for (QPushButton *b : {cmdOption, cmdCancel})
        b->setAutoDefault(false);

    auto *holiday = new QHBoxLayout;
    holiday->addWidget(chkHoliday);
    holiday->addWidget(opt30[0]);
    holiday->addWidget(opt30[1]);
    holiday->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkMarkup);
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(holiday);
    layout->addWidget(Label1);
    layout->addWidget(mshFlexMarkUp, 1);
    layout->addLayout(buttons);
    resize(520, 340);

    // The boxes are connected by clicked, not toggled, so setChecked() in Form_Load and
    // cmdCancel_Click runs no handler; code that ticks a box must set the dependent controls
    // itself.
    connect(chkMarkup, &QCheckBox::clicked, this, &frmMarkUp::chkMarkup_Click);
    connect(chkHoliday, &QCheckBox::clicked, this, &frmMarkUp::chkHoliday_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmMarkUp::cmdOption_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMarkUp::cmdCancel_Click);
    // A double-click stands for OK, but only while OK is enabled, that is while chkMarkup is
    // ticked.
    connect(mshFlexMarkUp, &ui::FlexGrid::DblClick, this, [this] {
        if (cmdOption->isEnabled())
            cmdOption_Click();
    });
}

void frmMarkUp::showEvent(QShowEvent *event)
{
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window. Loading then would wipe the choice being made.
    if (!event->spontaneous())
        ui::forgetKeyboard(*this);   // opens on the mark-up choice each time
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { Form_Load(); });
}

void frmMarkUp::clearOptions(bool enabled)
{
    // Both options off, whichever was chosen.
    for (QRadioButton *o : opt30) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so the
        // exclusivity is lifted for the moment of clearing.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        o->setEnabled(enabled);
    }
}

void frmMarkUp::Form_Load()
{
    // Zeroed before anything that can fail, so that a failed load or a Cancel leaves no mark-up
    // from the procedure priced before.
    chargingValues().MarkUpValue = Decimal();
    clearOptions(false);
    chkMarkup->setChecked(false);
    mshFlexMarkUp->setEnabled(false);
    cmdOption->setEnabled(false);
    chkHoliday->setChecked(false);
    LoadServerDate();
    // On a Sunday the day counts as a holiday at once.
    const bool sunday = session().ServerDate.date().dayOfWeek() == Qt::Sunday;
    // On a Sunday the box is disabled and stays unticked while both options are enabled; on other
    // days the box is enabled and the options wait for its tick.
    chkHoliday->setEnabled(!sunday);
    clearOptions(sunday);

    // The station's own table also has an operation for each row, hence the fourth column;
    // cmdOption_Click asks the same parameter before it reads that column.
    const bool station = Parameters().UseNewDRMarkUp();
    mshFlexMarkUp->setRows(1);
    mshFlexMarkUp->setHeaders(station ? QStringList{QString(), QStringLiteral("Mark-Up Type"), QString(), QString()}
                                      : QStringList{QString(), QStringLiteral("Mark-Up Type"), QString()});
    mshFlexMarkUp->setColWidthTwips(0, 0);
    mshFlexMarkUp->setColWidthTwips(1, 3800);
    // The value in column 2 and the operation in column 3 get no width: they are there for
    // cmdOption_Click, not for the nurse.
    for (int c = 2; c < mshFlexMarkUp->Cols(); ++c)
        mshFlexMarkUp->setColWidthTwips(c, 0);
    mshFlexMarkUp->horizontalHeader()->setStretchLastSection(false);
    // The order of the selected fields fixes the grid columns: name 1, value 2, operation 3. Only
    // the station's table is filtered by status.
    const db::Recordset rs = sqlconnection().query(
        station ? QStringLiteral("Select Description As [Mark-Up Type],MarkUp, Operation From StaTion..tbDRMarkUp Where Status = 'A'")
                : QStringLiteral("Select MarkupName As [Mark-Up Type],MarkUp From Station..tbMarkUp"));
    // Every field from column 1 on; one blank row when nothing came.
    ui::bindRecordset(*mshFlexMarkUp, rs, {.columns = ui::GridColumns::allFields(1), .minRows = 2, .fitCols = true});
    // A row is selected from the start, so OK works without a click in the grid. If it is the
    // blank row, the mark-up comes out as zero.
    mshFlexMarkUp->setRow(1);
    mshFlexMarkUp->fitColWidth(1);
}

void frmMarkUp::chkMarkup_Click()
{
    const bool on = chkMarkup->isChecked();
    mshFlexMarkUp->setEnabled(on);
    cmdOption->setEnabled(on);
}

void frmMarkUp::chkHoliday_Click()
{
    clearOptions(chkHoliday->isChecked());
}

void frmMarkUp::cmdOption_Click()
{
    // Row 0 holds the headers and is no choice; without a valid row the zero set by Form_Load
    // stands.
    const int row = mshFlexMarkUp->Row();
    if (row > 0 && row < mshFlexMarkUp->Rows()) {
        // A stored value that is not wholly a number is no mark-up.
        Decimal value = Decimal::parse(mshFlexMarkUp->TextMatrix(row, 2).trimmed()).value_or(Decimal());
        if (Parameters().UseNewDRMarkUp()) {
            const QString operation = mshFlexMarkUp->TextMatrix(row, 3).trimmed();
            // With "*" and 0.30 the code is 1, so 100 becomes 130; with "+" and 50 it is 2, so 100
            // becomes 150. For another operation the code is 0 and the value is zeroed as well, so
            // that it cannot be applied in an unknown way.
            int code = operation == QLatin1String("*") ? 1 : operation == QLatin1String("+") ? 2 : 0;
            if (code == 0)
                value = Decimal();
            chargingValues().MarkUpOperation = code;
        }
        chargingValues().MarkUpValue = value;
    }
    accept();
}

void frmMarkUp::cmdCancel_Click()
{
    clearOptions(false);
    chkHoliday->setChecked(false);
    reject();
}
