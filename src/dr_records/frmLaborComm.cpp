#include "dr_records/frmLaborComm.h"

#include "dr_records/DrCommon.h"
#include "dr_records/LabelButton.h"
#include "dr_records/LaborRecord.h"
#include "dr_records/frmLabor.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

struct Column {
    int twips;
    const char *header;
};
const Column kColumns[7] = {
    {0, ""}, {2500, "Patient"}, {2000, "Start Labor"}, {1500, "Laboring for"},
    {2500, "Entered By"}, {2500, "Transaction Date"}, {0, ""},
};

} // namespace

frmLaborComm::frmLaborComm(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmLaborComm"));
    setWindowTitle(QStringLiteral("Mothers in Labor"));
    setModal(true);
    resize(800, 420);

    lblHeading[0] = new QLabel(QStringLiteral("Mothers in Labor"), this);
    lblHeading[0]->setObjectName(QStringLiteral("lblHeading_0"));
    ui::styleHeading(lblHeading[0]);

    mshflexLabor = new ui::FlexGrid(this);
    mshflexLabor->setObjectName(QStringLiteral("mshflexLabor"));
    mshflexLabor->setFixedCols(1);

    const char *captions[4] = {"Print", "Edit", "Revoke", "Close"};
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 4; ++i) {
        lblbutton[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblbutton[i]->setObjectName(QStringLiteral("lblbutton_%1").arg(i));
        Shape1[i + 1] = dr_records::makeButtonShape(QStringLiteral("Shape1_%1").arg(i + 1), this);
        m_buttons[i] = new dr_records::LabelButton(lblbutton[i], Shape1[i + 1]);
        connect(m_buttons[i], &dr_records::LabelButton::clicked, this, [this, i] { lblbutton_Click(i); });
        buttons->addWidget(Shape1[i + 1]);
    }
    // "Edit" and "Revoke" act on the mother the nurse clicked; without one
    // they say what to click rather than staying dim and silent.
    m_motherPick = new ui::RowPick(*mshflexLabor);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading[0]);
    layout->addWidget(mshflexLabor, 1);
    layout->addLayout(buttons);

    connect(mshflexLabor, &ui::FlexGrid::Click, this, &frmLaborComm::mshflexLabor_Click);
}

void frmLaborComm::Form_Load()
{
    LoadLaborList();
}

void frmLaborComm::LoadLaborList()
{
    guarded([&] {
        mshflexLabor->setRows(1);
        mshflexLabor->setCols(7);
        for (int c = 0; c < 7; ++c)
            mshflexLabor->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].header));
        mshflexLabor->setRows(2);
        // Read before the list: an entry saved in between makes a revoke stop.
        m_listedLabor = dr_records::ReadMothersInLabor(sqlconnection());
        db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..GetLaborMothers"));
        // As a bound grid shows it: every field from column 1 on, headed by
        // its name; an empty result leaves the captions above.
        if (!rs.isEmpty())
            ui::bindRecordset(*mshflexLabor, rs,
                              {.columns = ui::GridColumns::allFields(1), .captions = true, .fitCols = true});
        for (int c = 0; c < 7; ++c) {
            mshflexLabor->setColWidthTwips(c, kColumns[c].twips);
            mshflexLabor->fitColWidth(c);   // the dates and durations read whole
        }
        if (mshflexLabor->Row() < 1)
            mshflexLabor->setRow(1);
    });
}

bool frmLaborComm::event(QEvent *event)
{
    // Loaded as it is shown; coming back to it reads it again when the
    // labor rows may have changed.
    // Not while a command works on the list as read: the validation dialog
    // it shows gives the activation back before the command has acted.
    if (m_listReads.wanted(event) && event->type() == QEvent::WindowActivate && !m_acting)
        LoadLaborList();
    return StationDialog::event(event);
}

void frmLaborComm::mshflexLabor_Click()
{
    m_motherPick->take();
}

QString frmLaborComm::selectedName() const
{
    return m_motherPick->has() ? mshflexLabor->TextMatrix(m_motherPick->row(), 1) : QString();
}

QString frmLaborComm::selectedIDNum() const
{
    return m_motherPick->has() ? mshflexLabor->TextMatrix(m_motherPick->row(), 6) : QString();
}

void frmLaborComm::lblbutton_Click(int index)
{
    switch (index) {
    case 1:
        editRow();
        break;
    case 2:
        revokeRow();
        break;
    case 3:
        accept();
        break;
    default:   // "Print" has no report.
        break;
    }
}

bool frmLaborComm::motherChosen() const
{
    if (!m_motherPick->orRefuse(QStringLiteral("mother in the list")))
        return false;
    if (selectedName().isEmpty() || selectedIDNum().trimmed().isEmpty()) {
        prompts::information(QStringLiteral("No mother is in labor: there is nothing to choose."));
        return false;
    }
    return true;
}

void frmLaborComm::editRow()
{
    if (!motherChosen())
        return;
    const QScopedValueRollback acting(m_acting, true);
    auto &labor = ui::window<frmLabor>();
    labor.setIDNum(selectedIDNum());
    labor.lblHeading[0]->setText(QStringLiteral("Mother in Labor - ") + selectedName());
    labor.exec();
    ui::unload<frmLabor>();
    LoadLaborList();
}

void frmLaborComm::revokeRow()
{
    if (!motherChosen())
        return;
    const QScopedValueRollback acting(m_acting, true);
    const QString idNum = selectedIDNum();
    const QString name = selectedName();
    // Both texts name the mother whose record goes.
    const QString mother = QStringLiteral("\nPatient: ") + name.trimmed();
    if (!validateOrAskAgain(QStringLiteral("Transaction was not saved! \nAre you sure to revoke patient's labor record?")
                                + mother,
                            QStringLiteral("Confirmation"), ValidationFor::Transaction, prompts::Icon::Question))
        return;
    guarded([&] {
        // Another workstation's entry or revoke since the list was read
        // stops it (the message says which); the list then shows her as stored.
        dr_records::RevokeLabor(sqlconnection(), idNum,
                                {m_listedLabor.value(idNum), dr_records::lastNameOf(name)});
        prompts::information(QStringLiteral("Patient's labor data was deleted.") + mother, QStringLiteral("Notification"));
    });
    LoadLaborList();
}
