/*
 * Shows the remarks in a grid and keeps the one picked in a static text that outlives the window.
 * Each load empties and disables the grid, runs the query and enables the grid only when rows came
 * back. Double-click and Enter share one handler, which stores the remark and accepts; the close
 * button rejects and stores nothing.
 */
#include "frmCMRemarks.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Look.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Outlives the window, as the pick is read after it has closed.
QString &selectedRemarks()
{
    static QString pick;
    return pick;
}
} // namespace

frmCMRemarks::frmCMRemarks(QWidget *parent) : StationDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCMRemarks"));
    setWindowTitle(QStringLiteral("List of CM Remarks"));   // for the task bar: the dialog has no title bar
    setModal(true);
    setAutoFillBackground(true);

    lblDoctor = new QLabel(QStringLiteral("List of CM Remarks"), this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    ui::styleHeading(lblDoctor);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgLegend->setToolTip(QStringLiteral("Close"));
    imgLegend->setAutoRaise(true);

    Frame1 = new QGroupBox(QStringLiteral("Important Message"), this);
    auto *message = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow "
                                              "keys Up/Down to choose then press Enter Key."),
                               Frame1);
    message->setWordWrap(true);
    (new QVBoxLayout(Frame1))->addWidget(message);

    mshFlexCMRemarks = new ui::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblDoctor, 1);
    top->addWidget(imgLegend);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame1);
    layout->addWidget(mshFlexCMRemarks, 1);
    // Whole-number division: 3400 / 15 gives 226, so the window starts 486 wide.
    resize(260 + 3400 / 15, 360);

    connect(mshFlexCMRemarks, &ui::FlexGrid::DblClick, this, &frmCMRemarks::mshFlexCMRemarks_DblClick);
    connect(mshFlexCMRemarks, &ui::FlexGrid::KeyPress, this, [this](int key) {
        // 13 is the carriage return: Enter takes the same path as a double-click, with the same
        // checks on the row.
        if (key == 13)
            mshFlexCMRemarks_DblClick();
    });
    connect(imgLegend, &QToolButton::clicked, this, &frmCMRemarks::imgLegend_Click);
}

QString frmCMRemarks::SelectedRemarks() const
{
    return selectedRemarks();
}

void frmCMRemarks::Form_Load()
{
    LoadCmRemarks();
}

void frmCMRemarks::LoadCmRemarks()
{
    ui::FlexGrid *grid = mshFlexCMRemarks;
    grid->clearRows();
    grid->setCols(3);
    grid->setRows(2);
    // Stays disabled until rows arrive. The pick handler tests this, so nothing can be chosen
    // after a failed or empty load.
    grid->setEnabled(false);
    db::Recordset rs;
    // Set only when the call came back, which tells a failed query from one that ran. Either way
    // the column layout below is still applied.
    bool loaded = false;
    guarded([&] {
        rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {3});
        loaded = true;
    });
    if (loaded && !rs.isEmpty()) {
        ui::bindRecordset(*grid, rs, {.columns = ui::GridColumns::allFields(0, 3), .captions = true, .fitCols = true});
        grid->setEnabled(true);
        grid->setRow(1);
        grid->setFocus(Qt::OtherFocusReason);   // Up, Down and Enter choose
    }
    // Column 0 is filled but hidden by its zero width. The widths are set after the binding, which
    // fits the columns itself and would otherwise undo them.
    grid->setColWidthTwips(0, 0);
    grid->setColWidthTwips(1, 800);
    grid->setColWidthTwips(2, 2500);
    // The codes and remarks read whole.
    grid->fitColWidth(1);
    grid->fitColWidth(2);
}

void frmCMRemarks::mshFlexCMRemarks_DblClick()
{
    ui::FlexGrid *grid = mshFlexCMRemarks;
    // Keeps out the disabled grid and any row that holds no data, such as the headings.
    if (!grid->isEnabled() || !grid->isDataRow(grid->Row()))
        return;
    // Column 2 holds the remark text. It is stored before accept(), so it is in place when the
    // caller goes on.
    selectedRemarks() = grid->TextMatrix(grid->Row(), 2);
    accept();
}

void frmCMRemarks::imgLegend_Click()
{
    // The earlier pick stays in SelectedRemarks(), so a caller needs the dialog's result to know
    // whether this showing gave a new one.
    reject();
}
