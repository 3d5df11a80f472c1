/*
 * Lets the user complete an admission's diet, admitting diagnosis and chief complaints, and stores
 * the three together. Form_Load fills the boxes and also keeps the values as read; Save reads the
 * same rows again under lock and writes just when they still match. If they changed meanwhile,
 * showAsStored loads the stored state again. The patient comes from the chart if there is one,
 * else from setPatient, else from the current patient, and after a save the chart is given the new
 * texts.
 */
#include "chart/pages/checkdata/frmCheckData.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/checks/SaveChecks.h"
#include "services/pickers/Pickers.h"
#include "wider/clsPatientSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The admitting diagnosis and chief complaints of the admission, read again
// through the patient-search component (which then holds that admission).
struct AdmissionHistoryTexts {
    QString AdmittingDiagnosis;
    QString ChiefComplaint;
};

// An admission that is not found gives two empty texts and no message, so the window then opens
// with blank boxes.
AdmissionHistoryTexts refreshAdmissionHistory(const QString &idNum)
{
    AdmissionHistoryTexts texts;
    // Loading the admission again is its refresh.
    clsPatientSearch &search = chart::patientSearch();
    if (!search.ValidateAdmission(idNum.trimmed()))
        return texts;
    texts.AdmittingDiagnosis = search.Admission.History.AdmittingDiagnosis;
    texts.ChiefComplaint = search.Admission.History.ChiefComplaint;
    return texts;
}

} // namespace

frmCheckData::frmCheckData(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    setModal(true);

    auto *dietFrame = new QGroupBox(QStringLiteral("Diet Name"), this);
    for (int i = 0; i < 2; ++i) {
        txtDiet[i] = new QLineEdit(dietFrame);
        txtDiet[i]->setObjectName(QStringLiteral("txtDiet_%1").arg(i));
    }
    // The hidden second box holds the diet's code. Save stores that code and not the visible name,
    // so the two must be set or cleared together.
    txtDiet[1]->hide();
    cmdDiet = new QToolButton(dietFrame);
    cmdDiet->setObjectName(QStringLiteral("cmdDiet"));
    cmdDiet->setText(QStringLiteral("..."));
    auto *dietRow = new QHBoxLayout(dietFrame);
    dietRow->addWidget(txtDiet[0], 1);
    dietRow->addWidget(cmdDiet);
    dietRow->addWidget(txtDiet[1]);

    const QString captions[2] = {QStringLiteral("Admitting Diagnosis"), QStringLiteral("Chief Complaints")};
    QGroupBox *entryFrames[2];
    for (int i = 0; i < 2; ++i) {
        entryFrames[i] = new QGroupBox(captions[i], this);
        txtEntry[i] = new QPlainTextEdit(entryFrames[i]);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry_%1").arg(i));
        txtEntry[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next field and is not typed into the text.
        txtEntry[i]->setTabChangesFocus(true);
        (new QVBoxLayout(entryFrames[i]))->addWidget(txtEntry[i]);
    }

    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // In a dialog, Enter would press an auto-default button. Turning that off leaves Enter in
        // the diet box to start the search alone.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        buttons->addWidget(cmdOption[i]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dietFrame);
    layout->addWidget(entryFrames[0], 1);
    layout->addWidget(entryFrames[1], 1);
    layout->addLayout(buttons);
    resize(420, 360);

    // No apostrophe anywhere; the diet's name in capitals, Enter searches.
    ui::install<ui::DropApostrophe>(this);
    ui::install<ui::UpperCaseFilter>(txtDiet[0]);
    connect(txtDiet[0], &QLineEdit::returnPressed, this, [this] { guarded([&] { SearchDiet(); }); });
    connect(cmdDiet, &QToolButton::clicked, this, &frmCheckData::cmdDiet_Click);
    // The code belongs to the name it came with: a typed name has none until
    // it is picked from the list.
    connect(txtDiet[0], &QLineEdit::textEdited, txtDiet[1], &QLineEdit::clear);
}

// Must come before Form_Load, and has no effect when a chart is set, since the chart's header wins
// there. It sets no name, so with m_name empty Save's messages say "The patient".
void frmCheckData::setPatient(const QString &idNum, const QString &dietName)
{
    m_idNum = idNum;
    m_dietName = dietName;
    m_patientGiven = true;
}

// Also run by showAsStored, so it has to refresh the as-read values together with the boxes;
// otherwise the next save would compare against old data.
void frmCheckData::Form_Load()
{
    if (m_chart) {
        const ChartHeader header = m_chart->header();
        m_idNum = header.txtId;
        m_dietName = header.txtAdiet;
        m_name = header.lastName();
        m_readAsAdmitted = header.readAsAdmitted();
    } else if (!m_patientGiven) {
        m_idNum = patient().IDNum;
        // No diet name is taken from the current patient, so the box starts blank and Save asks
        // for a diet.
        m_dietName.clear();
        // The part before the comma is the last name: "DOE, JANE A" gives "DOE".
        m_name = patient().PatientName.section(QLatin1Char(','), 0, 0).trimmed();
        m_readAsAdmitted = patient().DischargeDate.trimmed().isEmpty();
    }
    const AdmissionHistoryTexts history = refreshAdmissionHistory(m_idNum);
    // Kept apart from the boxes because those are edited, and because a text edit hands back CR LF
    // line ends as LF; comparing the boxes could report a change nobody made.
    m_readDiagnosis = history.AdmittingDiagnosis;
    m_readComplaints = history.ChiefComplaint;
    txtEntry[0]->setPlainText(history.AdmittingDiagnosis);
    txtEntry[1]->setPlainText(history.ChiefComplaint);
    txtDiet[0]->setText(m_dietName);
    // The stored diet's code goes with the name shown, so a save without a
    // search keeps the diet the admission has.
    db::Recordset rs = sqlconnection().query(QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                                             {m_idNum.trimmed()});
    m_readDietId = rs.eof() ? QString() : rs.text(0);
    // Without a name to show, the code is held back from the box, but m_readDietId still keeps it
    // for the comparison in Save.
    txtDiet[1]->setText(m_dietName.isEmpty() ? QString() : m_readDietId);
}

// Runs after a save was refused because the data had changed. Form_Load refills the boxes, so what
// was typed gives way to the stored values.
void frmCheckData::showAsStored()
{
    if (m_chart) {
        // Her header as stored (a discharge, a diet, the admitting texts).
        m_chart->reloadPatient();
        // The window was opened for an admitted patient who has since been discharged, so it
        // closes without saving.
        if (m_readAsAdmitted && !m_chart->header().readAsAdmitted()) {
            reject();
            return;
        }
        m_dietName = m_chart->header().txtAdiet;
    }
    Form_Load();
}

// Searches from the text typed so far. Without a pick, both name and code stay as they are.
void frmCheckData::SearchDiet()
{
    pickers::DietPick picked;
    if (!pickers::searchDiet(txtDiet[0]->text(), picked))
        return;
    // setText does not raise textEdited, so the connection that wipes the code on typing is not
    // triggered here.
    txtDiet[0]->setText(picked.Diet);
    txtDiet[1]->setText(picked.ResultCode);
}

void frmCheckData::cmdDiet_Click()
{
    guarded([&] { SearchDiet(); });
}

void frmCheckData::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    guarded([&] { Save(); });
}

// Checks the diet first, then compares and writes inside one transaction. Name and code must both
// be present: a blank name is refused, and a name without a code opens the search.
void frmCheckData::Save()
{
    if (txtDiet[0]->text().isEmpty()) {
        prompts::exclamation(QStringLiteral("Can't Save a Blank Diet!"));
        return;
    }
    if (txtDiet[1]->text().isEmpty()) {
        // A name typed without a pick has no code to store: pick it first.
        SearchDiet();
        // The save does not go on after the pick; the user sees the chosen diet and presses Save
        // again.
        return;
    }
    const QString diagnosis = txtEntry[0]->toPlainText();
    const QString complaints = txtEntry[1]->toPlainText();
    const QString name = m_name.isEmpty() ? QStringLiteral("The patient") : m_name;
    db::Connection &conn = sqlconnection();
    const SaveOutcome outcome = runSave({txtDiet[0], txtEntry[0], txtEntry[1]}, [&] {
        db::Transaction transaction(conn);
        // Asked just for a patient who was admitted when the window was filled; one already
        // discharged by then can still be saved.
        if (m_readAsAdmitted)
            requireStillAdmitted(conn, m_idNum, name);
        // What it writes over is still what the window showed.
        const db::Recordset diet = db::readToSave(
            conn, QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2 WITH (UPDLOCK, HOLDLOCK) WHERE IDNum = ?"),
            {m_idNum.trimmed()});
        const db::Recordset history = db::readToSave(
            conn,
            QStringLiteral("SELECT ADMDiagnosis, ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WITH (UPDLOCK, HOLDLOCK) "
                           "WHERE IDNum = ?"),
            {m_idNum.trimmed()});
        // A missing row counts as an empty code, just as Form_Load read it, so "no row then, no
        // row now" is a match.
        const bool dietAsRead = (diet.eof() ? QString() : diet.text(0)) == m_readDietId;
        // With no history row the texts match if both were read as empty; otherwise both columns
        // must equal what was read.
        const bool historyAsRead = history.eof() ? m_readDiagnosis.isEmpty() && m_readComplaints.isEmpty()
                                                 : history.text(QStringLiteral("ADMDiagnosis")) == m_readDiagnosis
                                                       && history.text(QStringLiteral("ChiefComplaint")) == m_readComplaints;
        // The message names one cause. If the diet and the texts have both changed, it speaks of
        // the diet.
        db::requireStillAsRead(conn, dietAsRead && historyAsRead,
                               db::changedMeanwhileMessage(name + (dietAsRead ? QStringLiteral("'s admitting diagnosis or chief complaints were changed")
                                                                              : QStringLiteral("'s diet was changed"))));
        conn.call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), {m_idNum, txtDiet[1]->text(), diagnosis, complaints});
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        showAsStored();
    // For outcomes other than Saved the window is not accepted. After a change meanwhile,
    // showAsStored has already refilled or closed it.
    if (outcome != SaveOutcome::Saved)
        return;

    // The chart gets the values just stored, so it shows them without reading the admission again.
    if (m_chart) {
        m_chart->showAdmittingTexts(diagnosis, complaints);
        m_chart->showDiet(txtDiet[0]->text());
    }
    accept();
}
