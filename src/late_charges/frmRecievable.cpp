/*
 * Runs the window in which late charges are entered for one patient and her posted charges are
 * listed, reprinted or revoked. searchPatient copies the search's choice into m_patient, fills the
 * header from it and then reads the posted list. From then on the header boxes txtId and txtPno,
 * not m_patient, tell whose list is read and whether a patient is shown, because Form_Load empties
 * m_patient's numbers and leaves the header standing. Saving, revoking and reprinting are handed
 * to latecharges functions that receive the window itself. m_entries keeps the snapshot against
 * which unsaved rows are noticed.
 */
#include "late_charges/frmRecievable.h"

#include "charges/frmListPackage.h"
#include "late_charges/LateChargeCancel.h"
#include "late_charges/LateChargeSave.h"
#include "late_charges/ReceivableSearch.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeGridBinding.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/ChargingValues.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace col = charging::col;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// An invalid date gives an empty text, so its header box stays blank. With AP in the format the
// hours run from 01 to 12: 14:05:09 on 3 March 2024 reads 03/03/2024 02:05:09 PM.
QString dateTimeText(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

} // namespace

frmRecievable::frmRecievable(QWidget *parent)
    : StationWidget(parent)
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    setLoadOn(LoadOn::FirstShowing);

    // --- header (tabResult) ------------------------------------------------------
    auto *header = charging::makeChartHeader(*this);
    header->setObjectName(QStringLiteral("tabResult"));

    // --- departments and the entry grid --------------------------------------------
    QGroupBox *fraDepartments = charging::makeDepartmentList(this, lvwDepartments);

    auto *fraCharges = new QGroupBox(this);
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The Ignored policy makes the layout disregard the grid's own height hint, so the minimum
    // height set next is what keeps EntryGridRows rows in view.
    mshflexEntry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mshflexEntry->setMinimumHeight(mshflexEntry->heightForRows(charging::EntryGridRows));
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    // Both widgets are dereferenced here, so they must exist before the binding is made.
    m_binding = std::make_unique<charging::ChargeGridBinding>(m_grid, *mshflexEntry, *txtEntry);
    // The editor lies in the grid; what it holds is asked about as typing.
    m_entries.ignore(txtEntry);
    auto *charges = new QVBoxLayout(fraCharges);
    charges->addWidget(mshflexEntry);

    auto *fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto *message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMessage);

    auto *entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraCharges, 1);
    entryColumn->addWidget(fraMessage);
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraDepartments);
    middle->addLayout(entryColumn, 1);

    // --- posted charges --------------------------------------------------------------
    fraList = charging::makePostedList(this, {mshflexList, txtMessage, cmdOption, lblNote},
                                       QStringLiteral("Note:  To revoke charges, click on the list of charges entered.Use the "
                                                      "Arrow Keys to choose and then press the Enter Key or double-click the "
                                                      "item."),
                                       [this](int i) { cmdOption_Click(i); });

    // A reprint is of the slip the nurse picked, never of the row a reload leaves the cursor on.
    charging::disableWhenPickForgotten(*mshflexList, *cmdOption[0]);
    // --- commands --------------------------------------------------------------------
    QLayout *commandRow = charging::makeCommandRow(
        this, Command1, {"&Save", "&View DR PACKAGES", "E&xit", "Search Patient", "&Delete", "&Refresh"},
        [this](int i) { Command1_Click(i); });
    // Nobody is there to post for yet; searchPatient enables Save once it has loaded a patient.
    Command1[0]->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(middle, 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(commandRow);
    resize(charging::EntryWindowSize);

    connect(mshflexList, &ui::FlexGrid::Click, this, &frmRecievable::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, &frmRecievable::mshflexList_DblClick);
    connect(&m_grid, &charging::ChargeEntryGrid::editorChanged, this, &frmRecievable::showHint);

    // The rules are given a question rather than an answer: hasPatient reads the header when it is
    // asked, so a patient chosen later counts without the rules being told again.
    m_cellRules.setPatientShown([this] { return hasPatient(); });
    m_search.InitConnection(sqlconnection(), QString());
    // Number and room come from the header, type and room class from m_patient. Form_Load leaves
    // those two fields alone, so rows typed after a reset are still priced with the values of the
    // patient shown.
    m_pricing.setPatient([this] { return charging::ChargePatient{txtId->text(), txtRoom->text(), m_patient.PatientType, m_patient.RoomClass}; });
    ui::install<ui::DropApostrophe>(this);
    charging::watchChargeWindowKeys(*this, m_grid, mshflexList, [this] { cmdOption_Click(1); });
}

// Defined here and not in the header because m_binding is a unique_ptr to a class the header only
// declares; destroying it needs the full type.
frmRecievable::~frmRecievable() = default;

// --- layout and reset ----------------------------------------------------------------------

void frmRecievable::Form_Load()
{
    charging::chargingValues().SlipNumberTaken = false;
    // The late-charge patient stays in the header; only the search's choice is let go.
    m_patient.HospNum.clear();
    m_patient.IDNum.clear();
    m_patient.SlipHeaderText.clear();
    m_patient.SlipGuarantor.clear();
    m_patient.SlipAccountText.clear();
    txtEntry->clear();
    LoadHospitalSettings();
    m_lookups.clear();
    // The hidden grid may not exist yet, since packageItems makes it on demand. One row is the
    // size it has when new, so going back to it drops the items of an earlier package.
    if (mshflexPackageItems)
        mshflexPackageItems->setRows(1);
    // Options and pricing rules go in before FormatEntryGrid, so the grid is laid out with the
    // late-charge settings already in force.
    m_grid.setOptions(charging::ChargeEntryGrid::Options::lateCharges());
    m_pricing.setRules(charging::PricingRules::lateCharges());
    m_grid.FormatEntryGrid();
    m_binding->layOut();
    mshflexList->setEnabled(false);
    LoadDepartmentCodes();
    showHint();
    // The snapshot comes last, when the grid is formatted and empty. Taken earlier, the formatting
    // itself could pass for typed rows and closing would ask about nothing.
    m_entries.take({mshflexEntry});
}

// Unsaved work is either a cell still being typed or a grid that differs from the snapshot. An
// open editor alone does not count: over a cell holding 2, the text 2 is no change, while 25 is.
// The editor's row and column are read only once it is known to be visible.
bool frmRecievable::hasUnsavedEntries() const
{
    const bool typing = m_grid.editorVisible()
                        && m_grid.editorText() != m_grid.TextMatrix(m_grid.editorRow(), m_grid.editorCol());
    return typing || m_entries.changed();
}

void frmRecievable::LoadDepartmentCodes()
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_ChargingCodes"));
    // A reload replaces the list.
    lvwDepartments->clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString code = rs.textAt(r, QStringLiteral("RevenueID"));
        const QString name = rs.textAt(r, QStringLiteral("ItemName"));
        new QTreeWidgetItem(lvwDepartments, {code, name});
        // The visible list was emptied above but the grid's departments were not, so on a reload a
        // code the grid already knows is listed again without being added to it twice.
        if (!m_grid.IsDepartmentListed(code))
            m_grid.addDepartment(code, name);
    }
}

// With no editor open, or in a column without a hint, the label keeps its last text.
void frmRecievable::showHint()
{
    if (!m_grid.editorVisible())
        return;
    switch (m_grid.editorCol()) {
    case col::Department:
        lblMessage->setText(QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
        break;
    case col::ItemCode:
        lblMessage->setText(QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"));
        break;
    case col::Quantity:
        lblMessage->setText(QStringLiteral("Type how many quantity to charge."));
        break;
    case col::Amount:
        lblMessage->setText(QStringLiteral("Type the total amount to charge."));
        break;
    default:
        break;
    }
}

// --- the patient -------------------------------------------------------------------------------

void frmRecievable::LoadPatientHeader()
{
    // Everything is emptied first because the branches below fill different boxes: a visit sets no
    // diagnosis, blood type or diet, and a record not found sets nothing. Without this the
    // previous patient's values would stay beside the new name. After a failed read the empty
    // numbers also make hasPatient false.
    for (QLineEdit *box : {txtPatient, txtId, txtPno, txtDob, txtAge, txtSex, txtStatus, txtRoom, txtAdiet, txtDoctor1,
                           txtDoctor2, txtDoctor3, txtDateAdmitted, txtDateDischarged, txtBloodType, txtDiagnosis})
        box->clear();
    // The numbers are taken from m_patient, so the caller must have set it before. The header then
    // shows the numbers of the record that was read.
    const PatientHeader h = loadPatientHeader(m_search, m_patient.IDNum.trimmed(), m_patient.HospNum.trimmed());
    if (h.found) {
        txtPatient->setText(h.name());
        txtSex->setText(h.sex);
        txtStatus->setText(h.civilStatus);
        txtDob->setText(h.birthDateText());
        txtAge->setText(h.age);
        txtPno->setText(h.hospNum);
        txtId->setText(h.idNum);
        txtDateAdmitted->setText(dateTimeText(h.admitted));
        txtDateDischarged->setText(dateTimeText(h.discharged));
        txtDoctor1->setText(h.doctors[0].name);
        txtDoctor2->setText(h.doctors[1].name);
        txtDoctor3->setText(h.doctors[2].name);
        if (h.visit) {
            // This fixed text stands in for a room, and the pricing receives it as the room too,
            // since it reads txtRoom.
            txtRoom->setText(QStringLiteral("ER/OPD"));
        } else {
            txtRoom->setText(h.roomId);
            txtDiagnosis->setText(h.admittingDiagnosis);
            txtBloodType->setText(h.bloodType);
            // The outer join keeps the patient's row even when her DietID matches no diet. The
            // number is read back from txtId, which was filled a few lines above.
            const db::Recordset diet = sqlconnection().query(
                QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                               "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                               "where tbpatient2.Idnum = ?"),
                {txtId->text()});
            if (!diet.isEmpty())
                txtAdiet->setText(diet.text(QStringLiteral("Diet")));
        }
    }
    // This runs whether or not a record was found; without one the number passed is empty, because
    // the box was cleared at the start.
    latecharges::loadSlipTexts(m_patient, txtId->text());
}

// Later calls return the same grid with whatever rows it holds. The window is its parent and
// deletes it.
ui::FlexGrid &frmRecievable::packageItems()
{
    // Made when the package picker first needs it: most openings post no package.
    if (!mshflexPackageItems) {
        mshflexPackageItems = new ui::FlexGrid(this);
        mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
        mshflexPackageItems->hide();
        mshflexPackageItems->setRows(1);
        mshflexPackageItems->setCols(8);
    }
    return *mshflexPackageItems;
}

void frmRecievable::viewPackages()
{
    if (!m_cellRules.patientOrRefuse())
        return;
    frmListPackage &picker = ui::window<frmListPackage>();
    // Both grids must be set before exec, which does not return until the picker is closed.
    picker.SourceGrid = &m_grid;
    picker.PackageGrid = &packageItems();
    picker.exec();
    // The package's rows are complete; like a row the nurse completes, they
    // leave an empty row below for the next charge (the save counts a grid of
    // one entry row as blank).
    if (m_grid.HasAnyEntry(m_grid.Rows() - 1))
        m_grid.appendRow(QString::number(m_grid.Rows()));
    // The cursor lands on the last row, whether it was just appended or was already blank. A new
    // row is labelled with the row count before it is added: with a heading and two entries that
    // count is 3, and the new row, at index 3, is labelled 3.
    m_grid.setCurrentCell(m_grid.Rows() - 1, charging::col::Department);
    m_grid.EnterCell();
}

void frmRecievable::searchPatient()
{
    auto &search = ui::window<frmSearchRecievable>();
    // The search needs this component before it opens; without one, picking a row there returns
    // with no choice made.
    search.setPatientSearch(&m_search);
    search.exec();
    // This is a reference into the search window, so nothing here has changed yet if the nurse
    // declines to leave her typed rows.
    const latecharges::ReceivablePatient &chosen = search.chosen();
    if (chosen.chosen()) {
        // One mother at a time, after a save too (the header keeps her while
        // the search's choice is let go): rows typed for the mother shown
        // are never posted under another's header.
        if (!isShownPatient(chosen) && !ui::mayTurnToAnother({this})) {
            txtEntry->setFocus();
            return;
        }
        // The copy comes before LoadPatientHeader, which looks the patient up by m_patient's
        // numbers. The posted list in turn reads the header boxes, so these steps cannot be
        // swapped.
        m_patient = chosen;
        LoadPatientHeader();
        Command1[0]->setEnabled(true);
        // The nurse sees at once what was posted for the patient already.
        LoadPostedCharges();
        // The patient chosen last is the one the main window's patient menus
        // name, while this window holds her.
        m_chosenHere.hold(m_patient);
        // Sent last, so that a listener finds the header, the posted list and the chosen patient
        // already in place.
        emit patientChosen();
    }
    txtEntry->setFocus();
}

// Compared with the header and not with m_patient, whose numbers are empty after a save. Picking
// the same patient again then still counts as her, and no question is asked about the rows typed.
// Both numbers must match.
bool frmRecievable::isShownPatient(const latecharges::ReceivablePatient &chosen) const
{
    return hasPatient() && chosen.IDNum.trimmed() == txtId->text().trimmed()
           && chosen.HospNum.trimmed() == txtPno->text().trimmed();
}

// One number alone is not enough, since the posted charges are read by both.
bool frmRecievable::hasPatient() const
{
    return !txtId->text().trimmed().isEmpty() && !txtPno->text().trimmed().isEmpty();
}

// Clears less than Form_Load does: header, options and department list stay, and searchPatient
// replaces the header afterwards. The new snapshot makes the emptied grid count as unchanged.
void frmRecievable::emptyForAnother()
{
    txtEntry->clear();
    m_grid.FormatEntryGrid();
    if (mshflexPackageItems)
        mshflexPackageItems->setRows(1);
    m_entries.take({mshflexEntry});
}

// --- the posted charges ---------------------------------------------------------------------

void frmRecievable::LoadPostedCharges()
{
    charging::loadPostedCharges(*mshflexList, *txtMessage, txtPno->text(), txtId->text());
}

void frmRecievable::mshflexList_Click()
{
    // Reprint depends on the charge slip setting as well as on a picked row, so it is set anew at
    // each click.
    cmdOption[0]->setEnabled(settings().IsPrintChargeSlip);
    charging::pickPostedRow(*mshflexList, *cmdOption[1]);
    cmdOption[1]->setVisible(true);
}

// Goes on to revoke only when a row was really picked; a single click merely prepares the buttons.
void frmRecievable::mshflexList_DblClick()
{
    if (charging::pickPostedRow(*mshflexList, *cmdOption[1]))
        cmdOption_Click(1);
}

void frmRecievable::cmdOption_Click(int index)
{
    if (index == 0)
        latecharges::ReprintLateChargeSlip(*this);
    else
        latecharges::CancelLateCharge(*this);
}

// --- the commands --------------------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    switch (index) {
    case 0:
        // The cell still being typed is first brought into the grid, where the save can read it.
        // If that is refused, nothing is saved.
        if (ui::commitTypedCells(*this))
            latecharges::SaveLateCharges(*this);
        break;
    case 1:
        guarded([this] { viewPackages(); });
        break;
    case 2:
        close();
        break;
    case 3:
        guarded([this] { searchPatient(); });
        break;
    case 4:
        guarded([this] { charging::deleteEntryRowAsked(m_grid); });
        break;
    case 5:
        guarded([this] { LoadPostedCharges(); });
        break;
    default:
        break;
    }
}

// The bar keeps pairs apart: 12 with 3 gives 12|3 and 1 with 23 gives 1|23, where plain joining
// would give 123 for both. m_listReads asks for this text through its lambda.
QString frmRecievable::listedPatient() const
{
    return txtPno->text() + QLatin1Char('|') + txtId->text();
}

// m_listReads is asked before hasPatient, so it sees the events even while no patient is shown.
// The event goes on to the base class in either case.
bool frmRecievable::event(QEvent *event)
{
    // Until a mother is chosen there is no list to read.
    if (m_listReads.wanted(event) && hasPatient())
        guarded([this] { LoadPostedCharges(); });
    return StationWidget::event(event);
}

void frmRecievable::closeEvent(QCloseEvent *event)
{
    // Asked before anything is released: when the nurse chooses to stay, the search window and the
    // chosen patient are untouched.
    if (hasUnsavedEntries() && !ui::confirmDiscard()) {
        event->ignore();
        return;
    }
    // The search goes with the window. The window read its patient through
    // its own component, so the station's has nothing to be given back; the
    // program-wide patient is the station's again, whole.
    ui::unload<frmSearchRecievable>();
    m_chosenHere.letGo();
    StationWidget::closeEvent(event);
}
