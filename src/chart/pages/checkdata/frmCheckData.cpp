#include "chart/pages/checkdata/frmCheckData.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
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
        txtEntry[i]->setTabChangesFocus(true);
        (new QVBoxLayout(entryFrames[i]))->addWidget(txtEntry[i]);
    }

    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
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

void frmCheckData::setPatient(const QString &idNum, const QString &dietName)
{
    m_idNum = idNum;
    m_dietName = dietName;
    m_patientGiven = true;
}

void frmCheckData::Form_Load()
{
    if (m_chart) {
        const ChartHeader header = m_chart->header();
        m_idNum = header.txtId;
        m_dietName = header.txtAdiet;
    } else if (!m_patientGiven) {
        m_idNum = patient().IDNum;
        m_dietName.clear();
    }
    const AdmissionHistoryTexts history = refreshAdmissionHistory(m_idNum);
    txtEntry[0]->setPlainText(history.AdmittingDiagnosis);
    txtEntry[1]->setPlainText(history.ChiefComplaint);
    txtDiet[0]->setText(m_dietName);
    // The stored diet's code goes with the name shown, so a save without a
    // search keeps the diet the admission has.
    db::Recordset rs = sqlconnection().query(QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                                             {m_idNum.trimmed()});
    txtDiet[1]->setText(m_dietName.isEmpty() || rs.eof() ? QString() : rs.text(0));
}

void frmCheckData::SearchDiet()
{
    pickers::DietPick picked;
    if (!pickers::searchDiet(txtDiet[0]->text(), picked))
        return;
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

void frmCheckData::Save()
{
    if (txtDiet[0]->text().isEmpty()) {
        prompts::exclamation(QStringLiteral("Can't Save a Blank Diet!"));
        return;
    }
    if (txtDiet[1]->text().isEmpty()) {
        // A name typed without a pick has no code to store: pick it first.
        SearchDiet();
        return;
    }
    const QString diagnosis = txtEntry[0]->toPlainText();
    const QString complaints = txtEntry[1]->toPlainText();
    db::Connection &conn = sqlconnection();
    db::Transaction transaction(conn);
    conn.call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), {m_idNum, txtDiet[1]->text(), diagnosis, complaints});
    transaction.commit();

    if (m_chart) {
        m_chart->showAdmittingTexts(diagnosis, complaints);
        m_chart->showDiet(txtDiet[0]->text());
    }
    accept();
}
