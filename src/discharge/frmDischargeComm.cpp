/*
 * Lists the department's patients for discharge and, for the one chosen by double-click, saves the
 * diagnosis, result and disposition, with or without the discharge itself. Form_Load is both the
 * opening and the reset: it empties the patient tab, reads the list and locks that tab until
 * ChoosePatient fills it. ChoosePatient also keeps what was stored at that moment, and both ways
 * of saving compare it with the database inside their transaction. A mismatch writes nothing and
 * shows the stored state again. After a successful save the window returns to the list.
 */
#include "discharge/frmDischargeComm.h"

#include "chart/ChartComponents.h"
#include "discharge/DischargePatient.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "wider/clsPatientSearch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using discharge::wholeSeconds;

namespace {

// Column widths of the list in twips (0: hidden).
constexpr int kListWidths[10] = {0, 0, 0, 2800, 2000, 2000, 0, 0, 0, 2000};
// The list's date columns.
constexpr int kDateColumns[4] = {4, 5, 6, 9};

// The first column of the first row of `sql` for the trimmed `key`; empty without a row.
QString firstText(const QString &sql, const QString &key)
{
    // An empty result can mean a missing row as well as a blank value; callers treat the two
    // alike.
    const db::Recordset rs = sqlconnection().query(sql, {key.trimmed()});
    return rs.eof() ? QString() : rs.text(0);
}

QString cellDateTime(const QVariant &value)
{
    // A cell may arrive as a real date or as text. Text that can't be parsed is shown as it came
    // rather than lost.
    const QDateTime parsed = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                                    : db::datetext::parse(value.toString());
    return parsed.isValid() ? formats::formatDateTime(parsed) : value.toString();
}

} // namespace

// Builds both tabs and their connections. The parts that depend on hospital settings start in a
// default state and are set by Form_Load.
frmDischargeComm::frmDischargeComm(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    ui::KeyPressHelper().dropApostrophe(this);

    lblInfo = new QLabel(QStringLiteral("Discharge Menu"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    imgPatient = new QLabel(this);
    imgPatient->setObjectName(QStringLiteral("imgPatient"));
    imgPatient->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(20, 20));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    imgLegend[1] = new QToolButton(this);
    imgLegend[1]->setObjectName(QStringLiteral("imgLegend_1"));
    imgLegend[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    imgLegend[1]->setToolTip(QStringLiteral("Exit"));
    connect(imgLegend[1], &QToolButton::clicked, this, [this] { reject(); });
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblInfo);
    heading->addSpacing(20);
    heading->addWidget(imgPatient);
    heading->addWidget(lblPatient, 1);
    heading->addWidget(imgLegend[1]);

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    mshFlexDcrList = new ui::FlexGrid(tabDcr);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, [this] { mshFlexDcrList_DblClick(); });
    tabDcr->addTab(mshFlexDcrList, QStringLiteral("List of Patients for Discharge"));

    auto *patientTab = new QWidget(tabDcr);
    fraDates = new QGroupBox(QStringLiteral("Discharge Information"), patientTab);
    auto *dates = new QGridLayout(fraDates);
    const char *dateCaptions[3] = {"Admission Date", "Admission Time", "Discharge Date"};
    // The index runs from 10 to 12 while captions and grid columns run from 0 to 2: label 12 takes
    // caption 2, "Discharge Date", in column 2.
    for (int i = 10; i <= 12; ++i) {
        txtLastName[i] = new QLabel(QLatin1String(dateCaptions[i - 10]), fraDates);
        txtLastName[i]->setObjectName(QStringLiteral("txtLastName_%1").arg(i));
        dates->addWidget(txtLastName[i], 0, i - 10);
    }
    txtADMDate = new QLineEdit(fraDates);
    txtADMDate->setObjectName(QStringLiteral("txtADMDate"));
    txtADMDate->setReadOnly(true);
    txtADMTime = new QLineEdit(fraDates);
    txtADMTime->setObjectName(QStringLiteral("txtADMTime"));
    txtADMTime->setReadOnly(true);
    dtpDCR[0] = new QDateTimeEdit(fraDates);
    dtpDCR[0]->setObjectName(QStringLiteral("dtpDCR_0"));
    dtpDCR[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpDCR[0]->setCalendarPopup(true);
    dates->addWidget(txtADMDate, 1, 0);
    dates->addWidget(txtADMTime, 1, 1);
    dates->addWidget(dtpDCR[0], 1, 2);

    fraFinaldiagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), patientTab);
    txtFinalDiagnosis = new QPlainTextEdit(fraFinaldiagnosis);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    (new QVBoxLayout(fraFinaldiagnosis))->addWidget(txtFinalDiagnosis);

    fraResult = new QGroupBox(QStringLiteral("Result"), patientTab);
    auto *results = new QVBoxLayout(fraResult);
    // The group allows one checked button and gives each an id from 0. The stored code is that id
    // plus one, so the order of the captions must not change.
    m_results = new QButtonGroup(this);
    const char *resultCaptions[5] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QLatin1String(resultCaptions[i]), fraResult);
        optResults[i]->setObjectName(QStringLiteral("optResults_%1").arg(i));
        m_results->addButton(optResults[i], i);
        // The clicked signal comes from the user's click and not from setChecked. Code that
        // selects an option itself must call the handler when it wants its side effects, as
        // ChoosePatient does.
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { optResults_Click(i); });
        results->addWidget(optResults[i]);
    }
    fraDisposition = new QGroupBox(QStringLiteral("Disposition"), patientTab);
    auto *dispositions = new QVBoxLayout(fraDisposition);
    m_dispositions = new QButtonGroup(this);
    const char *dispositionCaptions[6] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QLatin1String(dispositionCaptions[i]), fraDisposition);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition_%1").arg(i));
        m_dispositions->addButton(optDisposition[i], i);
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { optDisposition_Click(i); });
        // The HAMA option shares its row with the "..." button, which stays hidden until that
        // option is chosen.
        if (i == 4) {
            auto *hamaRow = new QHBoxLayout;
            hamaRow->addWidget(optDisposition[i]);
            pctHama = new QToolButton(fraDisposition);
            pctHama->setObjectName(QStringLiteral("pctHama"));
            pctHama->setText(QStringLiteral("..."));
            pctHama->setToolTip(QStringLiteral("Reason for HAMA"));
            pctHama->hide();
            connect(pctHama, &QToolButton::clicked, this, [this] { pctHama_Click(); });
            hamaRow->addWidget(pctHama);
            hamaRow->addStretch(1);
            dispositions->addLayout(hamaRow);
        } else {
            dispositions->addWidget(optDisposition[i]);
        }
    }

    frmNewDisposition = new QGroupBox(patientTab);
    frmNewDisposition->setObjectName(QStringLiteral("frmNewDisposition"));
    auto *lists = new QGridLayout(frmNewDisposition);
    // Typed into once the hospital uses these lists (GetShowNewResultSetting):
    // an editable box builds its editor and completer, a fifth of an opening.
    cboResult = new QComboBox(frmNewDisposition);
    cboResult->setObjectName(QStringLiteral("cboResult"));
    cboDisposition = new QComboBox(frmNewDisposition);
    cboDisposition->setObjectName(QStringLiteral("cboDisposition"));
    lists->addWidget(new QLabel(QStringLiteral("Result:"), frmNewDisposition), 0, 0);
    lists->addWidget(cboResult, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Disposition:"), frmNewDisposition), 1, 0);
    lists->addWidget(cboDisposition, 1, 1);
    // Stands in for the two groups of radio buttons where the hospital uses lists; Form_Load swaps
    // them.
    frmNewDisposition->hide();

    frHama = new QGroupBox(QStringLiteral("Reason for HAMA"), patientTab);
    frHama->setObjectName(QStringLiteral("frHama"));
    auto *hama = new QVBoxLayout(frHama);
    txtHamaReason = new QPlainTextEdit(frHama);
    txtHamaReason->setObjectName(QStringLiteral("txtHamaReason"));
    cmdCloseHama = new QPushButton(QStringLiteral("Close"), frHama);
    cmdCloseHama->setObjectName(QStringLiteral("cmdCloseHama"));
    cmdCloseHama->setAutoDefault(false);
    connect(cmdCloseHama, &QPushButton::clicked, this, [this] { cmdCloseHama_Click(); });
    hama->addWidget(txtHamaReason);
    hama->addWidget(cmdCloseHama, 0, Qt::AlignRight);
    frHama->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char *exitCaptions[2] = {"Close", "Discharge"};
    // The index is also what lblExit_Click receives: 0 closes, 1 saves. Form_Load may rename
    // button 1.
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new QPushButton(QLatin1String(exitCaptions[i]), patientTab);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setAutoDefault(false);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
        buttons->addWidget(lblExit[i]);
    }

    auto *outcome = new QHBoxLayout;
    outcome->addWidget(fraResult);
    outcome->addWidget(fraDisposition);
    outcome->addWidget(frmNewDisposition);
    auto *patientBox = new QGridLayout(patientTab);
    patientBox->addWidget(fraDates, 0, 0, 1, 2);
    patientBox->addWidget(fraFinaldiagnosis, 1, 0);
    patientBox->addLayout(outcome, 1, 1);
    patientBox->addWidget(frHama, 2, 0, 1, 2);
    patientBox->addLayout(buttons, 3, 0, 1, 2);
    patientBox->setRowStretch(1, 1);
    tabDcr->addTab(patientTab, QStringLiteral("Discharge Patient"));
    // Connected after both tabs exist, because adding the first tab already changes the current
    // index and would start a load while the window is being built.
    connect(tabDcr, &QTabWidget::currentChanged, this, [this] { tabDcr_Click(); });

    auto *root = new QVBoxLayout(this);
    root->addLayout(heading);
    root->addWidget(tabDcr, 1);
    resize(860, 520);
}

// An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted for the
// loop and then restored.
void frmDischargeComm::clearOptions()
{
    for (QButtonGroup *group : {m_results, m_dispositions}) {
        group->setExclusive(false);
        for (QAbstractButton *option : group->buttons())
            option->setChecked(false);
        group->setExclusive(true);
    }
}

// Checking can rely on the group to release the other option. Unchecking leaves the group without
// a choice, which Qt permits only while it isn't exclusive.
void frmDischargeComm::selectOption(QRadioButton *option, bool checked)
{
    QButtonGroup *group = option->group();
    if (checked) {
        option->setChecked(true);
        return;
    }
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

// Also called after each finished save, after a discard and when the chosen patient proves to be
// discharged already. Whatever is on the patient tab is gone afterwards, so callers ask about
// unsaved entries first where there may be some.
void frmDischargeComm::Form_Load()
{
    // The pass is held until the method ends; a call that gets none leaves the window untouched.
    auto pass = m_resetting.enter();
    if (!pass)
        return;
    // After a save or a discard too: the next patient starts from empty boxes.
    emptyForAnother();
    {
        // Without the blocker, turning to the list would run tabDcr_Click, which asks about
        // entries and calls this method again.
        const QSignalBlocker quiet(tabDcr);
        tabDcr->setCurrentIndex(0);
    }
    // Stays locked until ChoosePatient has loaded somebody, so nothing can be typed without a
    // patient.
    tabDcr->setTabEnabled(1, false);
    LoadDischargeList();
    if (mshFlexDcrList->isEnabled())
        mshFlexDcrList->setFocus(Qt::OtherFocusReason);   // she chooses the patient first

    // With this setting the nurse records the outcome but doesn't discharge: the date picker goes,
    // the captions change, and Save takes the path of SaveRecordOnly.
    const bool recordOnly = settings().NurseResultDispositionOnly;
    txtLastName[12]->setVisible(!recordOnly);
    dtpDCR[0]->setVisible(!recordOnly);
    lblExit[1]->setText(recordOnly ? QStringLiteral("Save") : QStringLiteral("Discharge"));
    tabDcr->setTabText(1, recordOnly ? QStringLiteral("Discharge Information") : QStringLiteral("Discharge Patient"));
    fraDates->setTitle(recordOnly ? QStringLiteral("Admission Information") : QStringLiteral("Discharge Information"));
    // The title is red where a HAMA reason is required and blue where it is optional.
    frHama->setStyleSheet(QStringLiteral("QGroupBox#frHama::title { color: %1; }")
                              .arg(Parameters().AskForHAMADetails() ? QStringLiteral("rgb(255, 0, 0)")
                                                                    : QStringLiteral("rgb(0, 0, 192)")));

    // Asked before the boxes are filled, since the call also makes them editable and setEditText
    // works only on an editable box.
    if (GetShowNewResultSetting()) {
        fraResult->hide();
        fraDisposition->hide();
        frmNewDisposition->show();
        const auto fill = [](QComboBox *box, const QString &sql) {
            const db::Recordset rs = sqlconnection().query(sql);
            // With no active entries the box keeps the items it already has.
            if (rs.eof())
                return;
            // The window loads many times in its life; without this the entries would pile up.
            box->clear();
            for (int r = 0; r < rs.rowCount(); ++r)
                box->addItem(db::Recordset::toText(rs.valueAt(r, 0)));
            // Qt selects the first item added to an empty box. Clearing the text keeps that item
            // from passing for a choice.
            box->setEditText(QString());
        };
        fill(cboDisposition, QStringLiteral("select Disposition from PATIENT_DATA..tbAdmDisposition where Status = 1"));
        fill(cboResult, QStringLiteral("select Result from PATIENT_DATA..tbAdmResult where Status = 1"));
    }
    // The emptied patient tab is the baseline, so a freshly loaded window has no unsaved entries.
    m_entries.take(tabDcr->widget(1));
}

// Columns of width 0 are hidden but still needed: ChoosePatient reads the admission number from
// column 1, the admission date from 6, the room from 7 and the doctor from 8.
void frmDischargeComm::LoadDischargeList()
{
    ui::FlexGrid &grid = *mshFlexDcrList;
    grid.Clear();
    grid.setRows(2);
    grid.setCols(10);
    for (int c = 0; c < 10; ++c) {
        grid.setColWidthTwips(c, kListWidths[c]);
        grid.setColHidden(c, kListWidths[c] == 0);
    }
    const db::Recordset rs =
        sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), {session().DepartmentCode.trimmed()});
    ui::GridColumns columns = ui::GridColumns::allFields(1, 9);
    // Column 6 is formatted although hidden, because ChoosePatient parses its text back into the
    // admission date. The format written here and the one parsed there must agree.
    for (int col : kDateColumns)
        columns.format(col, cellDateTime);
    const int shown = ui::bindRecordset(grid, rs, {.columns = columns, .minRows = 2, .captions = true});
    // The visible columns read whole.
    grid.fitColWidth(3);
    for (int col : kDateColumns)
        if (kListWidths[col] > 0)
            grid.fitColWidth(col, formats::widestDateTime());
    // An empty list is disabled while its blank row remains; ChoosePatient and ShowStoredPatient
    // test this before they use a row.
    grid.setEnabled(shown > 0);
    if (shown > 0)
        grid.setRow(1);
}

bool frmDischargeComm::event(QEvent *event)
{
    // The showing loads the window itself (Form_Load); the list alone is read
    // again, so a chosen patient's entries stay.
    if (m_listReads.wanted(event) && event->type() != QEvent::Show)
        guarded([this] { LoadDischargeList(); });
    return StationDialog::event(event);
}

// Acts on the way back to the list only; turning to the patient tab needs no load.
void frmDischargeComm::tabDcr_Click()
{
    if (tabDcr->currentIndex() != 0)
        return;
    // The list is loaded anew, and the chosen patient's entries go with it.
    if (!ui::mayTurnToAnother({this})) {
        // She chose to stay with the patient, so the tab turns back silently; the entries are
        // still in place.
        const QSignalBlocker quiet(tabDcr);
        tabDcr->setCurrentIndex(1);
        return;
    }
    guarded([&] { Form_Load(); });
}

// Compares with the snapshot from the last Form_Load or ChoosePatient, so stored values that were
// merely loaded don't count.
bool frmDischargeComm::hasUnsavedEntries() const
{
    return m_entries.changed();
}

// Empties the fields and the boxes together, so a later save can't pair one patient's number with
// another's diagnosis or codes. The snapshot goes as well, and the caller takes a new one once
// loading is done.
void frmDischargeComm::emptyForAnother()
{
    StoredFinalDiagnosis.clear();
    SelectedIDNum.clear();
    SelectedRoom.clear();
    SelectedDoctor.clear();
    DischargeResultCode.clear();
    DischargeDispositionCode.clear();
    m_admitted = QDateTime();
    m_serverAtChoice = QDateTime();
    m_outcomeRead = {};
    txtADMDate->clear();
    txtADMTime->clear();
    txtFinalDiagnosis->clear();
    txtHamaReason->clear();
    pctHama->hide();
    frHama->hide();
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
    clearOptions();
    for (QComboBox *box : {cboDisposition, cboResult}) {
        box->setCurrentIndex(-1);
        // Typed text need not belong to any item, so dropping the selection alone might leave it
        // standing.
        box->setEditText(QString());
    }
    m_entries.clear();
}

void frmDischargeComm::reject()
{
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void frmDischargeComm::mshFlexDcrList_DblClick()
{
    // A double-click on the headings chooses nobody.
    if (ui::RowPick::of(*mshFlexDcrList).take())
        guarded([&] { ChoosePatient(mshFlexDcrList->Row()); });
}

// Loads one row's patient into the second tab. The order matters: empty first, then the date
// bounds, the stored codes and the diagnosis, and the snapshot last.
void frmDischargeComm::ChoosePatient(int row)
{
    const ui::FlexGrid &grid = *mshFlexDcrList;
    // A disabled list, a heading or the blank row of an empty list chooses nobody.
    if (!grid.isEnabled() || !grid.isDataRow(row) || grid.TextMatrix(row, 1).trimmed().isEmpty())
        return;
    // Read afresh because this moment becomes the latest discharge time allowed.
    LoadServerDate();
    // Nothing of the patient chosen before stays, not even an option her
    // stored codes would not select.
    emptyForAnother();

    // This row's own admission bounds the discharge date.
    m_admitted = wholeSeconds(formats::parseDateTime(grid.TextMatrix(row, 6)));
    // The limit is fixed at the choice and doesn't move while she types; the picker and
    // IsValidDischargeDate use the same value.
    m_serverAtChoice = wholeSeconds(session().ServerDate);
    txtADMDate->setText(formats::formatDate(m_admitted));
    txtADMTime->setText(formats::formatTimeSeconds(m_admitted.time()));
    // Admitted Monday 08:00:00 and chosen Wednesday 14:30:00, she can be given any moment between
    // the two, both included. If the admission date can't be read, the range shrinks to the moment
    // of choice and IsValidDischargeDate refuses it later.
    dtpDCR[0]->setDateTimeRange(m_admitted.isValid() ? m_admitted : m_serverAtChoice, m_serverAtChoice);
    dtpDCR[0]->setDateTime(m_serverAtChoice);

    SelectedIDNum = grid.TextMatrix(row, 1).trimmed();
    SelectedRoom = grid.TextMatrix(row, 7).trimmed();
    SelectedDoctor = grid.TextMatrix(row, 8).trimmed();
    lblPatient->setText(grid.TextMatrix(row, 3).trimmed());
    imgPatient->show();
    lblPatient->show();

    const QString resultId = GetResultID(SelectedIDNum);
    const QString dispositionId = GetDispositionID(SelectedIDNum);
    // What the database held at the choice, kept apart from the boxes so RequireOutcomeAsRead can
    // notice another save. The third value, the diagnosis, is filled in below once the admission
    // is loaded.
    m_outcomeRead = {resultId, dispositionId, QString(), StoredHamaReason(SelectedIDNum)};
    // Her own reason, as stored; a disposition other than HAMA empties it below.
    txtHamaReason->setPlainText(m_outcomeRead.hamaReason);
    if (GetShowNewResultSetting()) {
        cboDisposition->setEditText(GetDispositionText(dispositionId));
        cboResult->setEditText(GetResultText(resultId));
    }
    bool ok = false;
    const int result = resultId.toInt(&ok);
    // Codes count from 1 and buttons from 0: code "4" selects optResults[3], "Died". A blank or
    // foreign code selects nothing.
    if (ok && result >= 1 && result <= 5) {
        selectOption(optResults[std::size_t(result - 1)], true);
        optResults_Click(result - 1);
    }
    const int disposition = dispositionId.toInt(&ok);
    // Follows the result because its handler may correct it. Stored result 1 with disposition 4
    // first selects "Recovered"; then "Autopsied" turns that into "Died".
    if (ok && disposition >= 1 && disposition <= 6) {
        selectOption(optDisposition[std::size_t(disposition - 1)], true);
        optDisposition_Click(disposition - 1);
    }

    clsPatientSearch &search = chart::patientSearch();
    if (search.ValidateAdmission(SelectedIDNum)) {
        // Refreshed before the diagnosis and discharge date are read from it, as the component is
        // shared and may hold older values.
        search.Admission.Refresh();
        StoredFinalDiagnosis = search.Admission.History.FinalDiagnosis;
        txtFinalDiagnosis->setPlainText(StoredFinalDiagnosis);
        m_outcomeRead.finalDiagnosis = StoredFinalDiagnosis;
        // The list may be older than another workstation's discharge of her.
        if (search.Admission.DischargeDate.isValid()) {
            const db::Recordset by = sqlconnection().query(
                QStringLiteral("SELECT DischargedBy FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {SelectedIDNum});
            prompts::information(db::changedMeanwhileMessage(
                lblPatient->text() + QStringLiteral(" was discharged on ")
                    + formats::formatDateTime(search.Admission.DischargeDate),
                EmployeeLastName(by.eof() ? QString() : by.text(QStringLiteral("DischargedBy")))));
            // Back to a newly read list, and the return keeps the patient tab locked for someone
            // already discharged.
            Form_Load();
            return;
        }
    }
    // Without this permission the list stays in front and the patient tab locked, though her name
    // appears in the heading.
    if (settings().IsAllowNurseToDischarge) {
        tabDcr->setTabEnabled(1, true);
        const QSignalBlocker quiet(tabDcr);
        tabDcr->setCurrentIndex(1);
    }
    // Taken after the stored values and the handlers' corrections are in the boxes, so only what
    // she types from here on counts as unsaved.
    m_entries.take(tabDcr->widget(1));
}

// A null code comes back blank, the same form RequireOutcomeAsRead selects, so the two compare
// equal when nothing changed.
QString frmDischargeComm::GetResultID(const QString &idNum)
{
    return firstText(QStringLiteral("SELECT ISNULL(ResultID,'') AS ResultID FROM PATIENT_DATA..TBPATIENT WHERE IDNUM = ?"),
                     idNum);
}

QString frmDischargeComm::GetDispositionID(const QString &idNum)
{
    return firstText(
        QStringLiteral("SELECT ISNULL(DispositionID,'') AS DispositionID FROM PATIENT_DATA..TBPATIENT WHERE IDNUM = ?"), idNum);
}

QString frmDischargeComm::StoredHamaReason(const QString &idNum)
{
    return firstText(
        QStringLiteral("SELECT ISNULL(HAMAReason,'') AS HAMAReason FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), idNum);
}

QString frmDischargeComm::GetResultText(const QString &id)
{
    return firstText(QStringLiteral("SELECT ISNULL(Result,'') AS Result FROM PATIENT_DATA..tbadmresult WHERE resultid = ?"),
                     id);
}

QString frmDischargeComm::GetDispositionText(const QString &id)
{
    return firstText(
        QStringLiteral("SELECT ISNULL(Disposition,'') AS Disposition FROM PATIENT_DATA..tbadmdisposition WHERE dispositionid = ?"),
        id);
}

// Does more than answer: it also makes both boxes editable the first time lists are in use. The
// setting is queried at each call, so callers always get the current one.
bool frmDischargeComm::GetShowNewResultSetting()
{
    bool lists = false;
    try {
        const db::Recordset rs = sqlconnection().query(QStringLiteral(
            "select isnull(isAllowShowNewResult,0) as isAllowShowNewResult from STATION..TBNURSING_SETTINGS"));
        // The first row decides; without a row the radio buttons are used.
        lists = !rs.eof() && rs.number(0) == 1;
    } catch (...) {
        // If the setting can't be read, the radio buttons are used and the window still opens.
        return false;
    }
    // Wherever the lists are used, they take typed text.
    for (QComboBox *box : {cboResult, cboDisposition}) {
        if (lists && !box->isEditable())
            box->setEditable(true);
    }
    return lists;
}

// Keeps the result in line with the disposition by looking at the buttons themselves, so the index
// isn't needed. "Transferred", "Absconded", "DAMA/HAMA" and "HPR" rule out "Died", "Autopsied"
// requires it, and "Discharged" leaves the result alone.
void frmDischargeComm::optDisposition_Click(int)
{
    if (optDisposition[1]->isChecked() || optDisposition[2]->isChecked() || optDisposition[4]->isChecked()
        || optDisposition[5]->isChecked())
        selectOption(optResults[3], false);
    else if (optDisposition[3]->isChecked())
        selectOption(optResults[3], true);
    const bool hama = optDisposition[4]->isChecked();
    pctHama->setVisible(hama);
    frHama->setVisible(hama);
    // A reason belongs to HAMA alone. Emptying it here means the next save also clears a stored
    // one.
    if (!hama)
        txtHamaReason->clear();
}

// The counterpart of optDisposition_Click: a living result can't stand beside "Autopsied".
// Choosing "Died" leaves the disposition as it is.
void frmDischargeComm::optResults_Click(int index)
{
    if (index != 3)
        selectOption(optDisposition[3], false);
}

void frmDischargeComm::pctHama_Click()
{
    frHama->show();
}

// Hides the frame but keeps the text, which is still checked and saved; the "..." button shows it
// again.
void frmDischargeComm::cmdCloseHama_Click()
{
    frHama->hide();
}

// The save runs guarded, while closing goes through reject and its question about unsaved entries.
void frmDischargeComm::lblExit_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    guarded([&] { Save(); });
}

// Both ends count. With a limit of 14:30:00, a picked 14:30:00.400 is cut to 14:30:00 and passes,
// while 14:30:01 fails. Without a readable admission date no discharge date is valid.
bool frmDischargeComm::IsValidDischargeDate(const QDateTime &date) const
{
    const QDateTime d = wholeSeconds(date);
    return m_admitted.isValid() && m_admitted <= d && d <= m_serverAtChoice;
}

// Stops at the first problem, so she sees one message at a time. The date is skipped where only
// the outcome is recorded, because its picker is hidden.
bool frmDischargeComm::CheckEntries()
{
    if (!settings().NurseResultDispositionOnly && !IsValidDischargeDate(dtpDCR[0]->dateTime())) {
        prompts::exclamation(QStringLiteral("Invalid discharge date."));
        return false;
    }
    QString diagnosis = txtFinalDiagnosis->toPlainText();
    // Line breaks are removed from this copy alone, to find a diagnosis made of nothing else; the
    // saved text keeps them.
    diagnosis.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (diagnosis.trimmed().isEmpty()) {
        prompts::critical(QStringLiteral("Please enter FINAL DIAGNOSIS."));
        txtFinalDiagnosis->setFocus();
        // The stored diagnosis comes back into the emptied box, yet the save still stops so she
        // can look at it first.
        if (!StoredFinalDiagnosis.trimmed().isEmpty())
            txtFinalDiagnosis->setPlainText(StoredFinalDiagnosis);
        return false;
    }
    return CheckResultAndDisposition();
}

// Fills DischargeResultCode and DischargeDispositionCode, which both saves write. It must succeed
// right before them, since the codes aren't kept up to date while she chooses.
bool frmDischargeComm::CheckResultAndDisposition()
{
    if (GetShowNewResultSetting()) {
        if (cboResult->currentText().trimmed().isEmpty() || cboDisposition->currentText().trimmed().isEmpty()) {
            prompts::critical(QStringLiteral("Please provide RESULT and DISPOSITION."));
            return false;
        }
        // The boxes take free text, so it has to match a stored name to yield a code. Status isn't
        // asked for here, so a name no longer offered in the list still finds its code.
        const db::Recordset result = sqlconnection().query(
            QStringLiteral("select ResultID from PATIENT_DATA..tbAdmResult where Result = ?"), {cboResult->currentText()});
        if (result.eof()) {
            prompts::critical(QStringLiteral("Invalid selection for RESULT."));
            return false;
        }
        DischargeResultCode = result.text(0);
        const db::Recordset disposition = sqlconnection().query(
            QStringLiteral("select DispositionID from PATIENT_DATA..tbAdmDisposition where Disposition = ?"),
            {cboDisposition->currentText()});
        if (disposition.eof()) {
            prompts::critical(QStringLiteral("Invalid selection for DISPOSITION."));
            return false;
        }
        DischargeDispositionCode = disposition.text(0);
        return true;
    }
    // checkedId gives -1 when nothing is chosen.
    const int result = m_results->checkedId();
    if (result < 0) {
        prompts::information(QStringLiteral("Please choose discharge result for the patient."));
        return false;
    }
    // From button id back to stored code: "Improved" has id 1 and is saved as "2".
    DischargeResultCode = QString::number(result + 1);
    const int disposition = m_dispositions->checkedId();
    if (disposition < 0) {
        prompts::information(QStringLiteral("Please choose discharge disposition for the patient."));
        return false;
    }
    DischargeDispositionCode = QString::number(disposition + 1);
    // Id 4 is "DAMA/HAMA". The frame is opened again in case she had closed it, so the missing
    // reason can be typed.
    if (disposition == 4 && Parameters().AskForHAMADetails() && txtHamaReason->toPlainText().trimmed().isEmpty()) {
        prompts::information(QStringLiteral("Please provide reason for HAMA."));
        frHama->show();
        return false;
    }
    return true;
}

void frmDischargeComm::Save()
{
    // Without a chosen patient nothing is checked or asked.
    if (SelectedIDNum.isEmpty() || !CheckEntries())
        return;
    if (settings().NurseResultDispositionOnly)
        SaveRecordOnly();
    else
        Discharge();
}

// Runs on the connection whose transaction the caller opened, so it is undone with the rest. It
// must come before SaveHamaReason, which only updates and relies on the history row made here.
void frmDischargeComm::SaveFinalDiagnosis()
{
    // An admission without a history row gets one: the diagnosis is not lost.
    sqlconnection().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum) SELECT ? WHERE NOT EXISTS "
                                           "(SELECT 1 FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?)"),
                            {SelectedIDNum.trimmed(), SelectedIDNum.trimmed()});
    sqlconnection().execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set FinalDiagnosis = ? Where IDNum = ?;"),
                            {txtFinalDiagnosis->toPlainText().trimmed(), SelectedIDNum.trimmed()});
}

void frmDischargeComm::SaveHamaReason()
{
    // Inside the save's transaction: a failure undoes the whole save.
    sqlconnection().execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set HAMAReason = ? Where IDNum = ?;"),
                            {txtHamaReason->toPlainText().trimmed(), SelectedIDNum.trimmed()});
}

// Saves the outcome without touching the discharge date or the room, so it doesn't ask whether she
// is still admitted.
void frmDischargeComm::SaveRecordOnly()
{
    if (!validateOrAskAgain(QStringLiteral("Do you really want to save this information?"), QStringLiteral("Confirmation"),
                            ValidationFor::Transaction, prompts::Icon::Question))
        return;
    const SaveOutcome outcome = runSave(m_entries, [&] {
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        // Comes before the first write; afterwards the comparison would meet this save's own
        // values.
        RequireOutcomeAsRead(conn);
        SaveFinalDiagnosis();
        conn.execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set DispositionID = ?, ResultID = ? Where IDNum = ?;"),
                     {DischargeDispositionCode, DischargeResultCode, SelectedIDNum.trimmed()});
        SaveHamaReason();
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // What she typed gives way to the stored record, which she can then edit again.
        ShowStoredPatient();
        return;
    }
    if (outcome != SaveOutcome::Saved)
        return;
    prompts::information(QStringLiteral("Information successfully saved."));
    Form_Load();
}

// Locks both rows as it reads them, so what is compared here can't change before the commit.
void frmDischargeComm::RequireOutcomeAsRead(db::Connection &conn) const
{
    // The left join keeps a patient without a history row in the result; her diagnosis and reason
    // then count as blank.
    const db::Recordset now = db::readToSave(
        conn,
        QStringLiteral("SELECT ISNULL(p.ResultID, '') AS ResultID, ISNULL(p.DispositionID, '') AS DispositionID, "
                       "ISNULL(h.FinalDiagnosis, '') AS FinalDiagnosis, ISNULL(h.HAMAReason, '') AS HAMAReason "
                       "FROM PATIENT_DATA..tbPatient AS p WITH (UPDLOCK, HOLDLOCK) "
                       "LEFT JOIN PATIENT_DATA..tbPatientHistory AS h WITH (UPDLOCK, HOLDLOCK) ON h.IDNum = p.IDNum "
                       "WHERE p.IDNum = ?"),
        {SelectedIDNum.trimmed()});
    if (now.eof())
        return;
    // Exact comparison of text: a changed letter or blank counts as another save. Both codes are
    // compared too, so one differing value is enough to refuse.
    const bool asRead = now.text(QStringLiteral("ResultID")) == m_outcomeRead.resultId
                        && now.text(QStringLiteral("DispositionID")) == m_outcomeRead.dispositionId
                        && now.text(QStringLiteral("FinalDiagnosis")) == m_outcomeRead.finalDiagnosis
                        && now.text(QStringLiteral("HAMAReason")) == m_outcomeRead.hamaReason;
    db::requireStillAsRead(conn, asRead,
                           db::changedMeanwhileMessage(lblPatient->text() + QStringLiteral("'s discharge information was saved")));
}

// Used after a refused save: reloads the list and chooses the same patient again with her stored
// values.
void frmDischargeComm::ShowStoredPatient()
{
    guarded([&] {
        // Copied first, because Form_Load empties SelectedIDNum.
        const QString idNum = SelectedIDNum;
        Form_Load();
        const int row = mshFlexDcrList->findRow(1, idNum);
        // If she is no longer listed, the window simply stays on the list.
        if (row > 0 && mshFlexDcrList->isEnabled())
            ChoosePatient(row);
    });
}

// Asks twice, the second time with the user's validation, then does everything in one transaction.
// Two flags carry out of the lambda how far it got, since the outcome alone doesn't tell.
void frmDischargeComm::Discharge()
{
    // Taken before the questions, so the date saved is the one CheckEntries has just accepted.
    const QDateTime dischargeDate = wholeSeconds(dtpDCR[0]->dateTime());
    if (!prompts::question(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                           QStringLiteral("WARNING"), prompts::Icon::Critical))
        return;
    if (!validateOrAskAgain(QStringLiteral("Selected patient will not be discharged! \n"
                                           "Are you sure you want to discharge this patient?"),
                            QStringLiteral("Confirmation"), ValidationFor::Transaction, prompts::Icon::Question))
        return;
    bool discharged = false;
    bool stillAdmitted = false;
    const SaveOutcome outcome = runSave(m_entries, [&] {
        db::Connection &conn = sqlconnection();
        db::Transaction transaction(conn);
        discharge::requireStillAdmittedInRoom(conn, SelectedIDNum, SelectedRoom, lblPatient->text());
        // Set once the admission and room check has passed. A later refusal then concerns her
        // outcome entries alone, and her record can be shown again.
        stillAdmitted = true;
        // The diagnosis, outcome and HAMA reason are written over: only as read.
        RequireOutcomeAsRead(conn);
        discharged = chart::patientSearch().Admission.DischargePatient(
            SelectedIDNum, dischargeDate, DischargeResultCode, DischargeDispositionCode,
            validation().ValidatedUserCode.trimmed(), SelectedRoom, SelectedDoctor);
        // Leaves without a commit and without an exception, so the outcome may still be Saved; the
        // discharged flag chooses the right message below.
        if (!discharged)
            return;
        SaveFinalDiagnosis();
        // Gives a billing date only where none is stored, so an existing one is never overwritten.
        // The server is asked again because the questions may have taken a while.
        if (settings().AutoBillingDate) {
            LoadServerDate();
            conn.execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set BillingDate = ? Where IDNum = ? and "
                                        "BillingDate is NULL;"),
                         {wholeSeconds(session().ServerDate), SelectedIDNum.trimmed()});
        }
        SaveHamaReason();
        // Discharge, diagnosis, billing date and HAMA reason become lasting together here.
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // Still to be discharged: her record as stored. Otherwise she is no
        // longer the patient the list showed: the list as it is now.
        if (stillAdmitted)
            ShowStoredPatient();
        else
            guarded([&] { Form_Load(); });
        return;
    }
    if (outcome != SaveOutcome::Saved)
        return;   // the entries stay for another try
    if (discharged)
        prompts::information(QStringLiteral("Patient successfully discharged."));
    else
        prompts::information(QStringLiteral("The patient was not discharged: the admission is already discharged or "
                                            "has moved to another room."));
    // Reached in both cases, so the list shows afresh who is still to be discharged.
    Form_Load();
}

namespace discharge {

// Drops an earlier instance first, so each opening starts with a new window, and returns once it
// has closed.
void OpenDischargeList()
{
    ui::unload<frmDischargeComm>();
    ui::window<frmDischargeComm>().exec();
}

} // namespace discharge
