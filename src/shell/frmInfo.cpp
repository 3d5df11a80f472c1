/*
 * Shows the details of one patient from a row of the open patient list. The constructor builds
 * empty labels, and showEvent() calls Form_Load() at each showing, which clears them and fills
 * them from the grid row remembered in patient().ListRow. Only the room comes from elsewhere: the
 * patient search component, or a fixed text for a visit.
 */
#include "shell/frmInfo.h"

#include "chart/ChartComponents.h"
#include "chart/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmInfo::frmInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));

    auto *root = new QVBoxLayout(this);
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    lblPatient->setFont(courier);
    root->addWidget(lblPatient);

    auto *grid = new QGridLayout;
    const char *captions[4] = {"Hospital Number", "Admission Number", "Admission Date ", "Room Number"};
    // The index ties caption, label and grid row together, and Form_Load() fills lblInfo by the
    // same numbers: 0 hospital, 1 admission, 2 date, 3 room.
    for (int i = 0; i < 4; ++i) {
        lblHopital[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblHopital[i]->setObjectName(QStringLiteral("lblHopital_%1").arg(i));
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblInfo[i]->setFrameShape(QFrame::StyledPanel);
        lblInfo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(lblHopital[i], i, 0);
        grid->addWidget(lblInfo[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
    setMinimumWidth(360);
}

void frmInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Load();
}

void frmInfo::Form_Load()
{
    // Cleared before any test, so that an early return leaves blanks and not the previous patient.
    lblPatient->clear();
    for (QLabel *label : lblInfo)
        label->clear();

    // Nothing to show while the list is closed or the remembered row is not
    // one of its patients (an empty window rather than another row's data).
    const frmSearch *list = ui::WindowRegistry::instance().find<frmSearch>();
    const int row = patient().ListRow;
    // The list is tested first because the row check goes through its grid.
    if (!list || !list->mshflexList->isDataRow(row))
        return;
    const ui::FlexGrid &grid = *list->mshflexList;

    const QString idNum = grid.TextMatrix(row, frmSearch::ColIDNum);
    lblInfo[0]->setText(grid.TextMatrix(row, frmSearch::ColHospNum));
    lblInfo[1]->setText(idNum);
    lblPatient->setText(grid.TextMatrix(row, frmSearch::ColName));

    const QString admitted = grid.TextMatrix(row, frmSearch::ColAdmitted);
    const QDateTime when = formats::parseDateTime(admitted);
    // A date that cannot be parsed is shown as the grid has it.
    lblInfo[2]->setText(when.isValid() ? formats::formatDateTime(when) : admitted);

    if (list->optPatientType[0]->isChecked()) {
        // The component's held admission may be another window's patient:
        // load the row's own admission before reading its room.
        clsPatientSearch &search = chart::patientSearch();
        // If the admission does not load, the room stays empty, since search.Admission may still
        // hold someone else.
        lblInfo[3]->setText(search.ValidateAdmission(idNum) ? search.Admission.Room.RoomID : QString());
    } else {
        lblInfo[3]->setText(QStringLiteral("ER/OPD"));
    }
}
