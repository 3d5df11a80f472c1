#include "dr_records/frmPatientIndex.h"

#include "dr_records/DrCommon.h"
#include "dr_records/DrRecords.h"
#include "dr_records/PatientLookup.h"
#include "dr_records/frmDelivery.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "wider/PatientRecords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

const QString frmPatientIndex::GuidelineAtDesign = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press Enter.");
const QString frmPatientIndex::GuidelineWhileTyping = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press enter "
    "to continue...");

namespace {

// Column widths of the posted-procedure list, in twips; column 6 (the
// record's number) is hidden.
const int kListWidths[7] = {1000, 2000, 1000, 1000, 4000, 2000, 0};

// The record windows read their mother's numbers (and the operating chart
// its record's number) from the program-wide patient values, and write her
// account and stay type there. The patient list's chosen patient is kept
// meanwhile and given back when the record window closes, however it
// closes, so that the menus' reports and commands never find another
// mother's numbers under the chosen patient's name.
class ChosenPatientKept {
public:
    ChosenPatientKept() : m_chosen(patient()) {}
    ~ChosenPatientKept()
    {
        const ChartReloadFlags reload = patient().Reload;
        patient() = m_chosen;
        patient().Reload = reload;
    }
    ChosenPatientKept(const ChosenPatientKept &) = delete;
    ChosenPatientKept &operator=(const ChosenPatientKept &) = delete;

private:
    const PatientContext m_chosen;
};

QLineEdit *headerBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::makeDisplayOnly(box);
    return box;
}

} // namespace

frmPatientIndex::frmPatientIndex(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setModal(true);
    resize(860, 560);

    txtHospNum = new QLineEdit(this);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    ui::install<ui::UpperCaseFilter>(txtHospNum);
    Label3 = new QLabel(GuidelineAtDesign, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    txtPatientName = headerBox(this, QStringLiteral("txtPatientName"));
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = headerBox(this, QStringLiteral("txtAddress_%1").arg(i));
    txtBirthDate = headerBox(this, QStringLiteral("txtBirthDate"));
    txtAge = headerBox(this, QStringLiteral("txtAge"));
    txtSex = headerBox(this, QStringLiteral("txtSex"));
    txtBloodType = headerBox(this, QStringLiteral("txtBloodType"));
    txtFileNumber = headerBox(this, QStringLiteral("txtFileNumber"));
    lblFileNumber = new QLabel(QStringLiteral("File No."), this);
    lblFileNumber->setObjectName(QStringLiteral("lblFileNumber"));
    txtFileNumber->setEnabled(false);
    txtFileNumber->hide();
    lblFileNumber->setEnabled(false);
    lblFileNumber->hide();

    tabAdmissions = new QTabWidget(this);
    tabAdmissions->setObjectName(QStringLiteral("tabAdmissions"));
    grdAdmissionList = new ui::FlexGrid(this);
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    grdAdmissionList->setFixedCols(0);
    grdUpdates = new ui::FlexGrid(this);
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    tabAdmissions->addTab(grdAdmissionList, QString());
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User Updates"));

    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Hospital #"), this), 0, 0);
    header->addWidget(txtHospNum, 0, 1);
    header->addWidget(lblFileNumber, 0, 2);
    header->addWidget(txtFileNumber, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 0);
    header->addWidget(txtPatientName, 1, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Address"), this), 2, 0);
    header->addWidget(txtAddress[0], 2, 1, 1, 3);
    header->addWidget(txtAddress[1], 3, 1, 1, 3);
    header->addWidget(txtAddress[2], 4, 1, 1, 3);
    auto *details = new QHBoxLayout;
    for (auto [caption, box] : {std::pair{"Birth Date", txtBirthDate}, std::pair{"Age", txtAge},
                                std::pair{"Sex", txtSex}, std::pair{"Blood Type", txtBloodType}}) {
        details->addWidget(new QLabel(QString::fromLatin1(caption), this));
        details->addWidget(box);
    }
    header->addLayout(details, 5, 1, 1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabAdmissions, 1);
    layout->addLayout(buttons);

    connect(grdAdmissionList, &ui::FlexGrid::DblClick, this, &frmPatientIndex::grdAdmissionList_DblClick);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPatientIndex::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPatientIndex::cmdClose_Click);
    txtHospNum->installEventFilter(this);
    m_listViewport = grdAdmissionList->viewport();
    m_listViewport->installEventFilter(this);

    // The window sees every key first: Escape closes, the apostrophe is
    // dropped, Enter moves on (and looks the patient up in txtHospNum).
    new dr_records::KeyPreview(this, [this](QWidget *receiver, QKeyEvent *event) {
        if (qobject_cast<QAbstractButton *>(receiver))
            return false;
        if (event->key() == Qt::Key_Escape) {
            cmdClose_Click();
            return true;
        }
        if (event->text() == QLatin1String("'"))
            return true;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (receiver == txtHospNum) {
                bool cancel = false;
                txtHospNum_Validate(cancel);
                if (cancel)
                    return true;
                if (grdAdmissionList->isEnabled())
                    return true;   // the list has taken the focus
            }
            focusNextChild();
            return true;
        }
        return false;
    });

    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setTabEnabled(1, false);
    applyCaptions();
}

void frmPatientIndex::setMode(int mode)
{
    m_mode = mode;
    applyCaptions();
}

void frmPatientIndex::applyCaptions()
{
    if (m_mode != 0) {
        setWindowTitle(QStringLiteral("Update Clinical Operations"));
        tabAdmissions->setTabText(0, QStringLiteral("List of Operations Done"));
    } else {
        setWindowTitle(QStringLiteral("Update Patient Delivery Procedure"));
        tabAdmissions->setTabText(0, QStringLiteral("List of Delivery Procedures Done"));
    }
}

void frmPatientIndex::Form_Load()
{
    m_unloaded = false;
    // 90 twips from the top and left edges of the main window's work area,
    // below its menu bar.
    if (parentWidget())
        move(ui::workArea(parentWidget()).topLeft() + QPoint(6, 6));
    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setTabEnabled(1, false);
    tabAdmissions->setCurrentIndex(0);
    applyCaptions();
}

void frmPatientIndex::txtHospNum_Validate(bool &Cancel)
{
    if (txtHospNum->text().isEmpty()) {
        Cancel = true;
        return;
    }
    QString first, second, third;
    SplitCommaText(txtHospNum->text(), first, second, third);
    try {
        dr_records::PatientMasterInfo master;
        if (!dr_records::LookUpPatient(first, second, third, master)) {
            Cancel = true;
            showNoPatient();
            return;
        }
        // Her postings are read before anything of her is shown: a list that
        // cannot be read leaves the header and the list on the mother they
        // showed, never one mother's postings under another's name.
        const db::Recordset postings = readPostedProcedures(master.hospitalNumber);
        txtHospNum->setText(master.hospitalNumber);
        QString name = master.lastName.trimmed() + QStringLiteral(", ") + master.firstName.trimmed();
        if (!master.middleName.isEmpty())
            name += QStringLiteral(", ") + master.middleName;
        txtPatientName->setText(name);
        txtAddress[0]->setText(master.houseStreet);
        txtAddress[1]->setText(master.barangay);
        txtAddress[2]->setText(master.town + QStringLiteral(", ") + master.province);
        if (master.birthDate.isValid()) {
            txtBirthDate->setText(formats::formatDate(master.birthDate));
            const QDate today = session().ServerDate.isValid() ? session().ServerDate.date() : QDate::currentDate();
            txtAge->setText(registry::ageInYears(master.birthDate, today));
        } else {
            txtBirthDate->clear();
            txtAge->clear();
        }
        txtBloodType->setText(master.bloodType);
        txtSex->setText(master.sex == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
        m_lastLookedUp = txtHospNum->text();

        showPostedProcedures(postings);
        if (grdAdmissionList->isEnabled()) {
            grdAdmissionList->setRow(1);
            if (grdAdmissionList->isVisible())
                grdAdmissionList->setFocus();
        }
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
}

db::Recordset frmPatientIndex::readPostedProcedures(const QString &hospNum) const
{
    QVariantList args{hospNum, QStringLiteral("DR")};
    if (Parameters().EnableChartEntry())
        args << QString::number(m_mode);
    return sqlconnection().call(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), args);
}

void frmPatientIndex::showPostedProcedures(const db::Recordset &rs)
{
    grdAdmissionList->setEnabled(!rs.isEmpty());
    grdAdmissionList->setRows(1);
    if (rs.fieldCount() == 0)
        grdAdmissionList->setHeaders(QStringList(7, QString()));
    else
        ui::bindRecordset(*grdAdmissionList, rs,
                          {.columns = ui::GridColumns::allFields(0), .captions = true, .fitCols = true});
    if (grdAdmissionList->isEnabled()) {
        for (int c = 0; c < 7; ++c) {
            grdAdmissionList->setColWidthTwips(c, kListWidths[c]);
            grdAdmissionList->fitColWidth(c);   // dates and numbers read whole
        }
    }
}

void frmPatientIndex::LoadPostedProcedures()
{
    showPostedProcedures(readPostedProcedures(m_lastLookedUp));
}

frmPatientIndex::Posting frmPatientIndex::postingAt(int row) const
{
    return {grdAdmissionList->TextMatrix(row, 0), grdAdmissionList->TextMatrix(row, 2),
            grdAdmissionList->TextMatrix(row, 3)};
}

int frmPatientIndex::rowOf(const Posting &posting) const
{
    for (int row = 1; grdAdmissionList->isEnabled() && row < grdAdmissionList->Rows(); ++row) {
        if (postingAt(row) == posting)
            return row;
    }
    return -1;
}

void frmPatientIndex::readListAgain()
{
    // The list as stored now (another workstation may have made a record
    // meanwhile), the highlight kept on the posting it was on.
    if (m_lastLookedUp.isEmpty())
        return;
    const int current = grdAdmissionList->Row();
    const std::optional<Posting> highlighted =
        grdAdmissionList->isDataRow(current) ? std::optional<Posting>(postingAt(current)) : std::nullopt;
    LoadPostedProcedures();
    const int row = highlighted ? rowOf(*highlighted) : -1;
    if (row > 0)
        grdAdmissionList->setRow(row);
    else if (grdAdmissionList->isEnabled())
        grdAdmissionList->setRow(1);
}

bool frmPatientIndex::event(QEvent *event)
{
    // The opener has just read the list when it shows the window; coming
    // back to it later reads it again when the records may have changed.
    if (m_listReads.wanted(event) && event->type() == QEvent::WindowActivate)
        guarded([this] { readListAgain(); });
    return StationDialog::event(event);
}

void frmPatientIndex::showNoPatient()
{
    // Nobody found: the previous mother's name, address and deliveries go,
    // so that no record is opened for her under a number typed for another.
    for (QLineEdit *box : {txtPatientName, txtAddress[0], txtAddress[1], txtAddress[2], txtBirthDate, txtAge, txtSex,
                           txtBloodType})
        box->clear();
    m_lastLookedUp.clear();
    grdAdmissionList->setRows(1);
    grdAdmissionList->setEnabled(false);
    prompts::information(QStringLiteral("No records found."), QStringLiteral("Notification"));
}

void frmPatientIndex::lookUp()
{
    bool cancel = false;
    txtHospNum_Validate(cancel);
}

void frmPatientIndex::grdAdmissionList_DblClick()
{
    const int clicked = grdAdmissionList->Row();
    if (!grdAdmissionList->isEnabled() || !grdAdmissionList->isDataRow(clicked))
        return;
    // The record is opened as stored now: another workstation may have made
    // the posting's record since the list was read.
    const Posting posting = postingAt(clicked);
    const QString procedureName = grdAdmissionList->TextMatrix(clicked, 4);
    bool read = false;
    guarded([&] {
        readListAgain();
        read = true;
    });
    if (!read)
        return;
    const int row = rowOf(posting);
    if (row < 1) {
        prompts::information(posting.refNum + QLatin1Char(' ') + procedureName
                                 + QStringLiteral(" is no longer posted to this patient. The list now shows the "
                                                  "procedures posted to her."),
                             QStringLiteral("Notification"));
        return;
    }
    grdAdmissionList->setRow(row);
    guarded([&] {
        auto cell = [&](int col) { return grdAdmissionList->TextMatrix(row, col); };
        const ChosenPatientKept chosen;
        patient().HospNum.clear();
        patient().IDNum.clear();
        patient().OperatingNum = cell(6);
        if (m_mode != 0) {
            patient().IDNum = cell(0);
            patient().HospNum = m_lastLookedUp;
            if (dr_records::operatingChartOpener())
                dr_records::operatingChartOpener()(cell(3), cell(4), cell(2));
        } else {
            ui::unload<frmDelivery>();   // every opening starts from a fresh window
            auto &delivery = ui::window<frmDelivery>();
            delivery.setPatientIDNum(cell(0));
            delivery.setBirthDate(txtBirthDate->text());
            // The mother the header and the list show, whatever the box holds now.
            delivery.setPatientHospNum(m_lastLookedUp);
            delivery.setProcedureID(cell(3));
            delivery.setRefNum(cell(2));
            delivery.Form_Load();
            delivery.lblInfo(9)->setText(txtAge->text());
            delivery.exec();
            ui::unload<frmDelivery>();
        }
    });
    lookUp();
}

void frmPatientIndex::cmdRefresh_Click()
{
    lookUp();
}

void frmPatientIndex::cmdClose_Click()
{
    reject();
}

void frmPatientIndex::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The record windows loaded their mother into the patient-search
    // component: it gets the chosen patient back, as the values did.
    const QString idNum = patient().IDNum.trimmed();
    const QString hospNum = patient().HospNum.trimmed();
    if (idNum.isEmpty() || hospNum.isEmpty())
        return;
    guarded([&] {
        if (!loadPatientHeader(idNum, hospNum).found)
            prompts::information(QStringLiteral("No records found."), QStringLiteral("Notification"));
    });
}

void frmPatientIndex::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmPatientIndex::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

bool frmPatientIndex::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtHospNum) {
        if (event->type() == QEvent::FocusIn) {
            Label3->setText(GuidelineWhileTyping);
        } else if (event->type() == QEvent::FocusOut) {
            Label3->clear();
            // The box's validation when the focus moves on inside the window,
            // except on the way to "&Close": an empty box or a patient not
            // found keeps the focus in the box.
            QWidget *next = QApplication::focusWidget();
            if (next && next != cmdClose && isAncestorOf(next)
                && (txtHospNum->text().isEmpty() || txtHospNum->text() != m_lastLookedUp)) {
                const QString shown = m_lastLookedUp;
                bool cancel = false;
                txtHospNum_Validate(cancel);
                if (cancel)
                    QTimer::singleShot(0, txtHospNum, [this] { txtHospNum->setFocus(); });
                // A click on the list that took the keyboard from the box was
                // aimed at a posting of the mother the list showed before:
                // its double-click opens nothing of the mother shown now.
                m_clickAimedAtAnother = !cancel && m_lastLookedUp != shown
                                        && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason
                                        && (next == grdAdmissionList || grdAdmissionList->isAncestorOf(next));
                m_aimingPressSeen = false;
                // The press follows at once; one that went elsewhere (the
                // list's scroll bar) leaves her next double-click her own.
                if (m_clickAimedAtAnother)
                    QTimer::singleShot(0, this, [this] {
                        if (!m_aimingPressSeen)
                            m_clickAimedAtAnother = false;
                    });
            }
        }
    } else if (m_clickAimedAtAnother && watched == m_listViewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press that took the keyboard, then the second press of its
            // double-click; any other press is a click of her own on this list.
            const bool secondOfDouble =
                static_cast<QMouseEvent *>(event)->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
            if (m_aimingPressSeen && !secondOfDouble)
                m_clickAimedAtAnother = false;
            m_aimingPressSeen = true;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            m_clickAimedAtAnother = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
