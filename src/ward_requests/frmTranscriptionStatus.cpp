/*
 * Shows the transcription notes stored for the chart's patient and revokes the one the nurse
 * picks. Form_Load() fills the grid from a stored procedure; a double-click and the "&Revoke"
 * button both check that a note is picked and then meet in revokePicked(), which looks at the
 * status, asks, saves and loads the list again. The chart has to be set before the window runs,
 * since both the load and the revocation take the patient's number from it.
 */
#include "ward_requests/frmTranscriptionStatus.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "ward_requests/TranscriptionSave.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTranscriptionStatus::frmTranscriptionStatus(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    MSHFlexAssess = new ui::FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    connect(MSHFlexAssess, &ui::FlexGrid::Click, this, &frmTranscriptionStatus::MSHFlexAssess_Click);
    connect(MSHFlexAssess, &ui::FlexGrid::DblClick, this, &frmTranscriptionStatus::MSHFlexAssess_DblClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Double Click the Request to Cancel / Revoke the request."), this), 1);
    const char *captions[2] = {"&Revoke", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Without this a QDialog would let Return press a button that does not have the focus,
        // here possibly "&Revoke".
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmTranscriptionStatus::cmdRevoke_Click);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSHFlexAssess, 1);
    layout->addLayout(buttons);
    resize(820, 360);
}

// With no chart set this is an empty string, which then goes to the procedure as the patient's
// number.
QString frmTranscriptionStatus::idNum() const
{
    return m_chart ? m_chart->header().txtId.trimmed() : QString();
}

void frmTranscriptionStatus::Form_Load()
{
    ui::FlexGrid &grid = *MSHFlexAssess;
    grid.Clear();
    grid.setCols(8);
    grid.setRows(2);
    // The Col constants in the header count on this order: CODE in column 3, DESCRIPTION in 4,
    // ASSESS # in 5, STATUS in 7. Moving a column here means changing them as well.
    grid.setHeaders({QString(), QStringLiteral("TRANSNUM"), QStringLiteral("PATIENT NAME"), QStringLiteral("CODE"),
                     QStringLiteral("DESCRIPTION"), QStringLiteral("ASSESS #"), QStringLiteral("AMOUNT"), QStringLiteral("STATUS")});
    // A width of 1 marks a column to be hidden: the first one and AMOUNT.
    const int widths[8] = {1, 1000, 3500, 600, 2650, 1000, 1, 2000};
    for (int c = 0; c < 8; ++c) {
        grid.setColWidthTwips(c, widths[c]);
        grid.setColHidden(c, widths[c] <= 1);
    }
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {idNum()});
    ui::bindRecordset(grid, rs, {.columns = ui::GridColumns::allFields(1)});
    const bool any = rs.rowCount() > 0;
    // With no notes, both the grid and "&Revoke" are off; revokePicked() reads the button's state
    // again as its sign that there is something to revoke.
    grid.setEnabled(any);
    cmdOption[0]->setEnabled(any);
    if (any)
        grid.setFocus(Qt::OtherFocusReason);   // she picks the note to revoke
}

void frmTranscriptionStatus::MSHFlexAssess_Click()
{
    ui::RowPick::of(*MSHFlexAssess).take();
}

void frmTranscriptionStatus::MSHFlexAssess_DblClick()
{
    // A double-click on the headings revokes nothing.
    if (ui::RowPick::of(*MSHFlexAssess).take())
        revokePicked();
}

void frmTranscriptionStatus::cmdRevoke_Click()
{
    if (ui::RowPick::of(*MSHFlexAssess).orRefuse(QStringLiteral("transcription to revoke")))
        revokePicked();
}

// The status is tested before the question is asked, so she confirms only what the list shows as
// still revocable.
void frmTranscriptionStatus::revokePicked()
{
    guarded([&] {
        // The note the nurse picked; after a load the cursor rests on the
        // first note whoever chose it.
        const int row = ui::RowPick::pickedRow(*MSHFlexAssess);
        // Row 0 is the headings, so a pick below 1 names no note.
        if (row < 1 || !cmdOption[0]->isEnabled())
            return;
        // Trimmed, so that padding around the stored text does not defeat the comparison with
        // "REVOKED" below.
        const QString status = MSHFlexAssess->TextMatrix(row, ColStatus).trimmed();
        if (status == QLatin1String("REVOKED")) {
            prompts::exclamation(QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED.."));
            return;
        }
        // Only the beginning is compared: whatever follows "OR" in the status, the note counts as
        // processed.
        if (status.startsWith(QLatin1String("OR"))) {
            prompts::exclamation(QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."));
            return;
        }
        if (!prompts::question(QStringLiteral("Are you sure to revoke?\n")
                                   + MSHFlexAssess->TextMatrix(row, ColDescription).trimmed(),
                               QStringLiteral("Confirmation")))
            return;
        // Revoked, or ordered by the pharmacy meanwhile: the list shows the notes as stored.
        const SaveOutcome outcome = runSave([&] {
            // The note is named by patient, item code and assessment number, read from the grid
            // row before the reload below replaces its contents.
            wardrequests::revokeTranscriptionNotes(sqlconnection(), idNum(), MSHFlexAssess->TextMatrix(row, ColCode),
                                                   MSHFlexAssess->TextMatrix(row, ColAssessment));
        });
        // After a failed save the list is left as it stands.
        if (outcome != SaveOutcome::Failed)
            Form_Load();
    });
}

// exec() returns only when the window is closed, so the caller's chart stays valid for as long as
// the window reads it.
void showTranscriptionStatus(ChartContext &chart)
{
    frmTranscriptionStatus &window = ui::window<frmTranscriptionStatus>();
    window.setChart(&chart);
    window.exec();
    ui::unload<frmTranscriptionStatus>();
}
