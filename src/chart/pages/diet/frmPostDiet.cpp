/*
 * Posts a new diet order for one patient and guards it against changes made elsewhere since the
 * window was shown. Form_Load settles who the patient is, reads the stored diet and keeps its code
 * and remarks as the baseline. SearchDiet then overwrites the same code and remarks boxes with the
 * pick, and Save reads the row again under lock, compares it with the baseline, and writes the
 * order and its log line. When the row differs, showAsStored takes a new baseline and keeps the
 * pick, so a second save can go through.
 */
#include "chart/pages/diet/frmPostDiet.h"

#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/checks/SaveChecks.h"
#include "services/pickers/Pickers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Remarks go to the diet row and the log with a backtick for every single quote.
QString backticked(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// The diet row of an admission or visit as it stands, with the diet's name.
struct StoredDiet {
    QString id;
    QString remarks;
    QString name;
    // How a message names it.
    QString shown() const { return !name.isEmpty() ? name : !id.isEmpty() ? id : QStringLiteral("no diet"); }
};

// Read to save: inside the save's transaction, locked until it ends.
StoredDiet dietToReplace(db::Connection &conn, const QString &idNum)
{
    // UPDLOCK and HOLDLOCK keep other savers off the row between this read and the commit; without
    // them two workstations could both pass the comparison in Save. The outer join still returns
    // the row when its diet code is not in the catalogue, with an empty name.
    const db::Recordset rs = db::readToSave(
        conn,
        QStringLiteral("SELECT tbpatient2.DietID, tbpatient2.DietRemarks, tbCoDiet.Diet "
                       "FROM PATIENT_DATA..tbPatient2 AS tbpatient2 WITH (UPDLOCK, HOLDLOCK) "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                       "WHERE tbpatient2.IDNum = ?"),
        {idNum.trimmed()});
    // No row gives empty id and remarks, which equal the empty boxes LoadCurrentDiet leaves
    // without a row, so Save sees no change in that case.
    if (rs.eof())
        return {};
    return {rs.text(QStringLiteral("DietID")), rs.text(QStringLiteral("DietRemarks")), rs.text(QStringLiteral("Diet"))};
}

// Who posted the diet that stands now: the last diet order, when it is the
// one standing (a diet set by other means names nobody).
QString dietPostedBy(db::Connection &conn, const QString &idNum, const StoredDiet &standing)
{
    // DietOrderID breaks the tie between orders that carry the same TransDate.
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT TOP 1 DietID, Remarks, UserName FROM STATION..tbNurseDietOrder "
                       "WHERE IDNum = ? ORDER BY TransDate DESC, DietOrderID DESC"),
        {idNum.trimmed()});
    // Code and remarks must both match the standing row. If the last order was for another diet,
    // or had other remarks, its user is not named and the message goes out without a name.
    if (rs.eof() || rs.text(QStringLiteral("DietID")) != standing.id
        || rs.text(QStringLiteral("Remarks")) != standing.remarks)
        return {};
    // Orders carry the validated user's name, "LAST, FIRST MIDDLE".
    return rs.text(QStringLiteral("UserName")).section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

frmPostDiet::frmPostDiet(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    setModal(true);

    txtOldDiet = new QLineEdit(this);
    txtOldDiet->setObjectName(QStringLiteral("txtOldDiet"));
    ui::makeDisplayOnly(txtOldDiet);
    txtNewDiet = new QLineEdit(this);
    txtNewDiet->setObjectName(QStringLiteral("txtNewDiet"));
    cmdSearchDiet = new QToolButton(this);
    cmdSearchDiet->setObjectName(QStringLiteral("cmdSearchDiet"));
    cmdSearchDiet->setText(QStringLiteral("..."));
    cmdSearchDiet->setToolTip(QStringLiteral("Search the diet list"));
    txtDietCode = new QLineEdit(this);
    txtDietCode->setObjectName(QStringLiteral("txtDietCode"));
    txtDietCode->hide();
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    Command1[0] = new QPushButton(QStringLiteral("&Save"), this);
    Command1[1] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Old Diet"), this), 0, 0);
    grid->addWidget(txtOldDiet, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("New Diet"), this), 1, 0);
    grid->addWidget(txtNewDiet, 1, 1);
    grid->addWidget(cmdSearchDiet, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(txtRemarks, 2, 1, 1, 2);
    grid->addWidget(chkExtraMeal, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setTabOrder(txtNewDiet, cmdSearchDiet);
    setTabOrder(cmdSearchDiet, txtRemarks);
    setTabOrder(txtRemarks, chkExtraMeal);
    resize(460, 260);

    // No apostrophe anywhere; the new diet's name in capitals, Enter searches.
    ui::install<ui::DropApostrophe>(this);
    // Capitals apply to the typed search text; the pick's name is put in the same box, and Save
    // compares the two as exact text.
    ui::install<ui::UpperCaseFilter>(txtNewDiet);
    connect(txtNewDiet, &QLineEdit::returnPressed, this,
            [this] { guarded([&] { SearchDiet(txtNewDiet->text()); }); });
    connect(cmdSearchDiet, &QToolButton::clicked, this, &frmPostDiet::cmdSearchDiet_Click);
}

// Form_Load uses these values when no chart is set; a chart takes precedence over them. The diet
// name given here is replaced by the stored one as soon as the window is shown.
void frmPostDiet::setPatient(const QString &idNum, const QString &hospNum, const QString &currentDiet)
{
    m_idNum = idNum;
    m_hospNum = hospNum;
    m_currentDiet = currentDiet;
    m_patientGiven = true;
}

void frmPostDiet::Form_Load()
{
    m_posted = false;
    // Three sources in order of precedence: the chart's header, the values from setPatient, then
    // the session's chosen patient. The identity must be settled before showCurrentDiet, which
    // queries by m_idNum.
    if (m_chart) {
        const ChartHeader header = m_chart->header();
        m_idNum = header.txtId;
        m_hospNum = header.txtPno;
        m_currentDiet = header.txtAdiet;
        m_name = header.lastName();
        m_readAsAdmitted = header.readAsAdmitted();
    } else if (!m_patientGiven) {
        m_idNum = patient().IDNum;
        m_hospNum = patient().HospNum;
        m_currentDiet = CurrentDietName(m_idNum);
        m_name = patient().PatientName.section(QLatin1Char(','), 0, 0).trimmed();
        m_readAsAdmitted = patient().DischargeDate.trimmed().isEmpty();
    }
    // The window object is reused between showings, so the pick of the showing before is dropped
    // here.
    txtNewDiet->clear();
    m_pickedDiet.clear();
    chkExtraMeal->setChecked(false);
    showCurrentDiet();
    txtNewDiet->setFocus();
    // Taken last, after the stored code and remarks are in the boxes; taken earlier, the loaded
    // values themselves would count as unsaved entries when the window closes.
    m_entries.take(this);
}

void frmPostDiet::showCurrentDiet()
{
    // Read again, not taken from the header: another workstation may have
    // posted a diet since the chart loaded her.
    const QString current = CurrentDietName(m_idNum);
    if (m_chart && current != m_currentDiet)
        m_chart->showDiet(current);
    m_currentDiet = current;
    txtOldDiet->setText(current);
    LoadCurrentDiet();
    // The baseline is copied out of the boxes right after loading, because a later pick writes its
    // own code and remarks into these same boxes. Save compares the locked row with these copies
    // and not with the boxes.
    m_readDietId = txtDietCode->text();
    m_readRemarks = txtRemarks->toPlainText();
    OldDietRemarks = m_readRemarks;
}

void frmPostDiet::showAsStored()
{
    if (m_readAsAdmitted && m_chart) {
        // Discharged meanwhile: no diet is ordered for her any more; the
        // chart shows her discharge.
        m_chart->reloadPatient();
        if (!m_chart->header().readAsAdmitted()) {
            // The base class is called directly, since this class's own reject would first ask
            // about entries that can no longer be saved.
            QDialog::reject();
            return;
        }
    }
    // The diet picked stays for the nurse to save again over the new one;
    // without a pick the window holds the diet that stands now.
    const QString picked = txtNewDiet->text();
    // showCurrentDiet overwrites the code and the remarks, so both are set aside first. Example:
    // the window read diet A, another workstation posted B, and the nurse picked C. The save is
    // refused, B becomes the old diet and the baseline, C returns to the boxes, and the next save
    // posts C over B.
    const QString pickedCode = txtDietCode->text();
    const QString remarks = txtRemarks->toPlainText();
    showCurrentDiet();
    if (!m_pickedDiet.isEmpty()) {
        txtNewDiet->setText(picked);
        txtDietCode->setText(pickedCode);
        txtRemarks->setPlainText(remarks);
    }
}

void frmPostDiet::reject()
{
    // "&Close" and the close box ask before a picked diet or typed remarks are dropped.
    if (!m_entries.mayLeave())
        return;
    QDialog::reject();
}

bool frmPostDiet::LoadCurrentDiet()
{
    // Cleared before the query, so a patient without a row is left with empty boxes and not with
    // the values of the one before.
    txtDietCode->clear();
    txtRemarks->clear();
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("Select DietID,DietRemarks from PATIENT_DATA..tbPatient2 where idnum = ?"), {m_idNum.trimmed()});
    if (rs.eof())
        return false;
    txtDietCode->setText(rs.text(QStringLiteral("DietID")));
    txtRemarks->setPlainText(rs.text(QStringLiteral("DietRemarks")));
    return true;
}

void frmPostDiet::SearchDiet(const QString &searchText)
{
    pickers::DietPick picked;
    // Cancelling leaves the name, code and remarks as they were.
    if (!pickers::searchDiet(searchText, picked))
        return;
    txtNewDiet->setText(picked.Diet);
    // Name, picked name, code and remarks change together. Save relies on m_pickedDiet to tell
    // whether the visible name still belongs to the hidden code. Remarks typed before the pick are
    // replaced by the diet's own.
    m_pickedDiet = picked.Diet;
    txtDietCode->setText(picked.ResultCode);
    txtRemarks->setPlainText(picked.Remarks);
}

void frmPostDiet::cmdSearchDiet_Click()
{
    guarded([&] { SearchDiet(QString()); });
}

void frmPostDiet::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    guarded([&] { Save(); });
}

void frmPostDiet::Save()
{
    // Without a code there is nothing to post. The list opens and this save ends; the nurse
    // presses "&Save" again after picking.
    if (txtDietCode->text().isEmpty()) {
        SearchDiet(QString());
        return;
    }
    // The code box holds the diet picked last (or the current one): a name
    // typed over it and not chosen from the list would be logged as the new
    // diet while the old code is posted. It is looked up as Enter would.
    const QString typed = txtNewDiet->text().trimmed();
    // Example: "SOFT" was picked and the nurse types "LOW SALT" over it. The texts differ, so the
    // list is searched for "LOW SALT" and nothing is posted yet. An empty name box passes this
    // test, and the code in the hidden box is kept.
    if (!typed.isEmpty() && typed != m_pickedDiet.trimmed()) {
        SearchDiet(txtNewDiet->text());
        // After a pick the box and m_pickedDiet agree and no message appears; after a cancelled
        // search they still differ. Both ways end here, so the nurse sees the new code's remarks
        // before saving.
        if (txtNewDiet->text().trimmed() != m_pickedDiet.trimmed() || m_pickedDiet.trimmed().isEmpty())
            prompts::information(QStringLiteral("\"%1\" was not chosen from the diet list. Choose the new diet from the "
                                                "list (Enter in New Diet or the search button), then save.")
                                     .arg(typed));
        return;
    }
    ExtraMealFlag = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
    // The user is asked before the transaction begins, so no row stays locked while the dialog
    // waits for an answer.
    if (!validateUser())
        return;
    // Refreshes session().ServerDate, which stamps the order below.
    LoadServerDate();

    const QString remarks = backticked(txtRemarks->toPlainText());
    const QString name = m_name.isEmpty() ? QStringLiteral("The patient") : m_name;
    db::Connection &conn = sqlconnection();
    const SaveOutcome outcome = runSave([&] {
        // The checks and both procedure calls run inside this one transaction, so what was
        // compared is still what stands when the order is written.
        db::Transaction transaction(conn);
        // Asked only of a stay that showed no discharge when the window read it; a chart opened
        // after discharge would otherwise be refused every time.
        if (m_readAsAdmitted)
            requireStillAdmitted(conn, m_idNum, name);
        // The diet replaced is the one the window showed, or nothing is posted.
        const StoredDiet replaced = dietToReplace(conn, m_idNum);
        // The code is compared apart from the remarks to choose the message: the same code with
        // other remarks reports changed remarks, a different code names the diet that stands now.
        const bool sameDiet = replaced.id == m_readDietId;
        const bool asRead = sameDiet && replaced.remarks == m_readRemarks;
        db::requireStillAsRead(
            conn, asRead,
            asRead ? QString()
                   : db::changedMeanwhileMessage(sameDiet ? name + QStringLiteral("'s diet remarks were changed")
                                                          : name + QStringLiteral("'s diet was changed to ") + replaced.shown(),
                                                 dietPostedBy(conn, m_idNum, replaced)));
        // The old half comes from the locked row and not from the window. Going from SOFT to LOW
        // SALT gives "OLDDIET:SOFT OLDREMARKS:... NEWDIET:LOW SALT NEWREMARKS:...".
        const QString logText = QStringLiteral("OLDDIET:") + replaced.name + QStringLiteral(" ")
                                + QStringLiteral("OLDREMARKS:") + replaced.remarks + QStringLiteral(" ")
                                + QStringLiteral("NEWDIET:") + txtNewDiet->text() + QStringLiteral(" ")
                                + QStringLiteral("NEWREMARKS:") + remarks;
        conn.call(QStringLiteral("STATION..Nurse_AppendDiet"),
                  {m_idNum, m_hospNum, txtDietCode->text(), formats::formatDateTime(session().ServerDate), remarks,
                   validation().ValidatedUserName, ExtraMealFlag, QString()});
        conn.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                  {m_idNum.trimmed(), logText, validation().ValidatedUserCode, session().DepartmentCode});
        transaction.commit();
    });
    // A refused save refreshes the window here and then leaves below, so the window stays open
    // unless showAsStored closed it over a discharge.
    if (outcome == SaveOutcome::ChangedMeanwhile)
        showAsStored();
    if (outcome != SaveOutcome::Saved)
        return;

    // Reached after the commit, so the header and the signal's receivers never show a diet that
    // was not stored. accept then closes the window without the question that reject asks.
    m_posted = true;
    if (m_chart)
        m_chart->showDiet(txtNewDiet->text());
    emit dietPosted(txtNewDiet->text());
    prompts::information(QStringLiteral("Successfully updated patient's diet."));
    accept();
}

QString CurrentDietName(const QString &idNum)
{
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                       "where tbpatient2.Idnum = ?"),
        {idNum});
    // A missing row, a row without a diet and a code missing from the catalogue all come back as
    // an empty name.
    return rs.eof() ? QString() : rs.text(QStringLiteral("Diet"));
}

void ChangeDiet(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("6"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to Post New Diet!"));
            return;
        }
        auto &window = ui::window<frmPostDiet>();
        // The window outlives this chart: it forgets it after this showing.
        struct Forget {
            // A destructor and not a plain call after exec, so the chart pointer is also dropped
            // when exec or the reading after it throws.
            frmPostDiet &window;
            ~Forget() { window.setChart(nullptr); }
        } forget{window};
        window.setChart(&chart);
        window.exec();
        // Runs whether the nurse saved or closed, so the header ends up with the stored diet in
        // either case.
        chart.showDiet(CurrentDietName(chart.header().txtId));
    });
}

void registerChangeDiet(ChartExtensions &chart)
{
    chart.actions[3] = [](ChartContext &c) { ChangeDiet(c); };
}
