/*
 * Shows and saves a patient's profile: allergies, past, family and social history, examination
 * texts and the two admitting texts. Get_PatientProfile reads the stored rows, fills the boxes and
 * keeps two baselines: m_loaded, the box values, to spot unsaved typing, and m_stored, the rows as
 * text, to spot a save from another workstation. cmdUpdate_Click unlocks the boxes and enables
 * Save. cmdSaveprofile_Click turns ticks into codes, has the user validated and calls saveProfile,
 * which compares m_stored inside its transaction before writing. A conflict reloads the page; a
 * success locks it and renews both baselines.
 */
#include "chart/pages/profile/ProfilePage.h"

#include "chart/ChartExtensions.h"
#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// One index means the same allergy in this table, in AllergyCaptions and in chkAllergy, so the
// order has to stay aligned: box 7 is stored as "M1" and captioned "Penicillin". Changing a code
// here would cut stored rows off from their box.
const std::array<const char *, 12> ProfilePage::AllergyCodeTable = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
const std::array<const char *, 12> ProfilePage::AllergyCaptions = {
    "Fish (tuna)", "Eggs", "Shrimps", "Crabs", "Chicken", "Salted Fish", "Anchovy Sauce",
    "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};
// The position is the stored code: entry i is saved as the number i + 1, so "Asthma" at index 11
// is stored as "12". Inserting or moving a caption would change what existing records mean. The
// family and social lists work the same way.
const std::array<const char *, 18> ProfilePage::PastHistoryCaptions = {
    "Measles", "Whooping Cough", "Mumps", "Chicken Pox", "Tonsilitis", "Scarlet Fever",
    "Diptheria", "Rheumatic Fever", "Typhoid Fever", "Malaria", "Pleurisy", "Asthma",
    "Influenza", "Arthritis", "Amoebiasis", "HIV", "Gonorrhea", "Syphilis"};
const std::array<const char *, 8> ProfilePage::FamilyHistoryCaptions = {
    "Cancer", "Tuberculosis", "Kidney Disease", "Heart Disease", "Diabetes", "Henophilia", "Arthritis", "Nervous"};
const std::array<const char *, 3> ProfilePage::SocialHistoryCaptions = {
    "Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

namespace {

// The limits equal the slots in the stored rows, AllergyID1 to AllergyID5 for the first and PH1 to
// PH4 or FH1 to FH4 for the second. The three social boxes have a column each and need no limit.
constexpr int AllergyLimit = 5;
constexpr int HistoryLimit = 4;

template <std::size_t N>
int tickedCount(const std::array<QCheckBox *, N> &boxes)
{
    int count = 0;
    for (const QCheckBox *box : boxes)
        count += box->checkState() == Qt::Checked ? 1 : 0;   // a greyed box does not count
    return count;
}

// The group limits: a tick past the limit is refused and taken back.
template <std::size_t N>
void enforceLimit(const std::array<QCheckBox *, N> &boxes, int index, int limit, const QString &message)
{
    // Runs after the click has already changed the box. A sixth allergy tick gives a count of 6
    // against the limit of 5, and unticking the clicked box alone brings it back to 5.
    if (tickedCount(boxes) <= limit)
        return;
    prompts::information(message, QStringLiteral("Notification"));
    // setChecked does not emit clicked, so taking the tick back does not call the click handler
    // again.
    boxes[index]->setChecked(false);
}

// The codes of the ticked boxes in box order, each into the next slot.
template <std::size_t Boxes, std::size_t Slots, class CodeOf>
void fillSlots(const std::array<QCheckBox *, Boxes> &boxes, std::array<QString, Slots> &codes, CodeOf codeOf)
{
    // All slots are emptied first, so that a shorter list leaves no codes of an earlier one behind
    // it. With history boxes 1 and 11 ticked, four slots become "2", "12", "" and "".
    codes.fill(QString());
    std::size_t next = 0;
    for (std::size_t i = 0; i < Boxes && next < Slots; ++i) {
        if (boxes[i]->isChecked())
            codes[next++] = codeOf(int(i));
    }
}

// Ticks box n - 1 for each slot holding the number n ("1" .. the box count).
template <std::size_t Boxes, std::size_t Slots>
void tickNumbered(const std::array<QCheckBox *, Boxes> &boxes, const std::array<QString, Slots> &codes)
{
    for (const QString &code : codes) {
        bool ok = false;
        const int n = code.toInt(&ok);
        // The number has to read back as exactly the same text. "7" ticks box 6, while "07", an
        // empty slot, "0" and a number above the box count are ignored.
        if (ok && n >= 1 && n <= int(Boxes) && QString::number(n) == code)
            boxes[n - 1]->setChecked(true);
    }
}

// The counterpart of tickNumbered: box 0 is stored as "1".
QString numberCode(int index)
{
    return QString::number(index + 1);
}

// The columns of the three rows the save writes over, as the page shows them.
const QStringList allergyColumns = {"AllergyID1", "AllergyID2", "AllergyID3", "AllergyID4", "AllergyID5", "Others"};
// These names serve both the SELECT of readStoredRows and the comparison text of rowValues. A
// column that the save writes but the list lacks would let another workstation's change to it go
// unnoticed.
const QStringList nurseProfileColumns = {
    "BriefHistory", "PEskin", "PEheadneck", "PEthorax", "PEabdomen", "PEextremeties", "PElympnodes", "PEgenitalia",
    "PErectal", "PEneurological", "PEOthers", "Others", "PH1", "PH2", "PH3", "PH4", "PSH1", "PSH2", "PSH3",
    "FH1", "FH2", "FH3", "FH4"};
const QStringList historyColumns = {"BriefHistory", "PhysicalExamination", "ADMDiagnosis", "ChiefComplaint"};

// An admission's history row as the page shows it.
const QString historyStatement = QStringLiteral(
    " Select Isnull(BriefHistory,'') As BriefHistory, "
    " Isnull(PhysicalExamination,'') As PhysicalExamination, "
    " Isnull(ADMDiagnosis,'') As ADMDiagnosis, Isnull(ChiefComplaint,'') As ChiefComplaint "
    " From PATIENT_DATA..tbPatientHistory%1 Where IDNum = ?;");

// One row's values as one text; "" when there is no row.
QString rowValues(const db::Recordset &rs, const QStringList &columns)
{
    if (rs.isEmpty())
        return {};
    // The leading "row" keeps a stored row of empty values apart from no row at all. The separator
    // character keeps neighbouring columns apart, so "F1" in the first column and "F1" in the
    // second give different texts.
    QStringList values{QStringLiteral("row")};
    for (const QString &column : columns)
        values << rs.text(column);
    return values.join(QChar(0x1F));
}

// Only switches read-only on or off, for the two kinds of text box; another kind of widget is left
// as it is.
void setLocked(QWidget *box, bool locked)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setReadOnly(locked);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->setReadOnly(locked);
}

QPlainTextEdit *textBox(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(40);
    return box;
}

// Creates the boxes row by row and stores them under the index of their caption, which the code
// tables rely on. With two columns, allergy box 5 is named chkAllergy_5 and stands in row 2,
// column 1.
template <std::size_t N, std::size_t C>
QGroupBox *checkGroup(QWidget *parent, const QString &title, const QString &prefix, std::array<QCheckBox *, N> &boxes,
                      const std::array<const char *, C> &captions, int columns)
{
    static_assert(N == C, "one caption per box");
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    for (std::size_t i = 0; i < N; ++i) {
        boxes[i] = new QCheckBox(QString::fromLatin1(captions[i]), group);
        boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(prefix).arg(i));
        grid->addWidget(boxes[i], int(i) / columns, int(i) % columns);
    }
    return group;
}

} // namespace

ProfilePage::ProfilePage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::Profile)
{
    setObjectName(QStringLiteral("ProfilePage"));
    // The order matters: the page's own boxes have to exist in the layout before the header's
    // boxes can replace them, and the locking comes last so that it reaches the boxes that stay.
    buildControls();
    adoptAdmittingBoxes(chart.admittingBoxes());

    // As the chart opens: the brief history, admitting diagnosis and chief
    // complaints locked, the other twelve boxes editable, "&Save" disabled.
    setLocked(txtBriefHistory, true);
    lockAdmitting(true);
    cmdSaveprofile->setEnabled(false);
}

ProfilePage::~ProfilePage() = default;

void ProfilePage::loadPage()
{
    Get_PatientProfile();
}

void registerProfilePage(ChartExtensions &chart)
{
    chart.setPage(ChartSlot::Profile, [](ChartContext &c) { return new ProfilePage(c); });
}

void ProfilePage::buildControls()
{
    auto *root = new QVBoxLayout(this);
    tabPatientProfile = new QTabWidget(this);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    root->addWidget(tabPatientProfile, 1);

    // --- Admitting Information
    auto *admitting = new QWidget(tabPatientProfile);
    auto *grid = new QGridLayout(admitting);

    auto *allergies = checkGroup(admitting, QStringLiteral("Allergies:"), QStringLiteral("chkAllergy"), chkAllergy,
                                 AllergyCaptions, 2);
    txtAllergyOthers = textBox(allergies, QStringLiteral("txtAllergyOthers"));
    // Twelve ticks in two columns fill rows 0 to 5, so the free text takes row 6 across both
    // columns. Another pair of allergies would need this row moved down.
    static_cast<QGridLayout *>(allergies->layout())->addWidget(txtAllergyOthers, 6, 0, 1, 2);
    grid->addWidget(allergies, 0, 0, 2, 1);

    auto *past = checkGroup(admitting, QStringLiteral("Past History:"), QStringLiteral("chkPH"), chkPH,
                            PastHistoryCaptions, 3);
    grid->addWidget(past, 0, 1);

    auto *family = checkGroup(admitting, QStringLiteral("Family History:"), QStringLiteral("chkFH"), chkFH,
                              FamilyHistoryCaptions, 2);
    txtFMOthers = textBox(family, QStringLiteral("txtFMOthers"));
    // Eight ticks in two columns end at row 3, which leaves row 4 for the free text.
    static_cast<QGridLayout *>(family->layout())->addWidget(txtFMOthers, 4, 0, 1, 2);
    grid->addWidget(family, 0, 2);

    // The caption doubles the ampersand so that one shows.
    auto *social = checkGroup(admitting, QStringLiteral("Personal && Social History"), QStringLiteral("chkPSH"), chkPSH,
                              SocialHistoryCaptions, 1);
    grid->addWidget(social, 1, 2);

    auto *texts = new QGridLayout;
    txtBriefHistory = textBox(admitting, QStringLiteral("txtBriefHistory"));
    txtADMDiagnosis = new QLineEdit(admitting);
    txtADMDiagnosis->setObjectName(QStringLiteral("txtADMDiagnosis"));
    txtChiefComplaints = new QLineEdit(admitting);
    txtChiefComplaints->setObjectName(QStringLiteral("txtChiefComplaints"));
    texts->addWidget(new QLabel(QStringLiteral("Brief History:"), admitting), 0, 0, Qt::AlignTop);
    texts->addWidget(txtBriefHistory, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Admitting Diagnosis:"), admitting), 1, 0);
    texts->addWidget(txtADMDiagnosis, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("Chief Complaints:"), admitting), 2, 0);
    texts->addWidget(txtChiefComplaints, 2, 1);
    grid->addLayout(texts, 1, 1);
    tabPatientProfile->addTab(admitting, QStringLiteral("Admitting Information"));

    // --- Physical Examination
    auto *exam = new QWidget(tabPatientProfile);
    auto *examGrid = new QGridLayout(exam);
    // Each entry holds the address of a member pointer, so the loop can create the box and store
    // it in the member at once. The names array runs in parallel and has to keep the same order.
    const std::array<std::pair<QPlainTextEdit **, const char *>, 9> regions = {{
        {&txtSkin, "Skin"}, {&txtHeadNeck, "Head/ Neck"}, {&txtThorax, "Thorax"},
        {&txtAbdomen, "Abdo- men"}, {&txtExtremeties, "Extre- meties"}, {&txtLympNodes, "Lymp Nodes"},
        {&txtGenitalia, "Genitalia"}, {&txtRectal, "Rectal"}, {&txtNeurological, "Neuro Exam"}}};
    const std::array<const char *, 9> names = {"txtSkin", "txtHeadNeck", "txtThorax", "txtAbdomen", "txtExtremeties",
                                               "txtLympNodes", "txtGenitalia", "txtRectal", "txtNeurological"};
    for (std::size_t i = 0; i < regions.size(); ++i) {
        *regions[i].first = textBox(exam, QString::fromLatin1(names[i]));
        // Three regions stand in a row, each taking a label column and a box column. Region 4 goes
        // to row 1, with its label in column 2 and its box in column 3.
        const int row = int(i) / 3, col = int(i) % 3;
        examGrid->addWidget(new QLabel(QString::fromLatin1(regions[i].second), exam), row, col * 2, Qt::AlignTop);
        examGrid->addWidget(*regions[i].first, row, col * 2 + 1);
    }
    txtOtherPE = textBox(exam, QStringLiteral("txtOtherPE"));
    examGrid->addWidget(new QLabel(QStringLiteral("Other Physical Examination Data"), exam), 3, 0, 1, 6);
    examGrid->addWidget(txtOtherPE, 4, 0, 1, 6);
    tabPatientProfile->addTab(exam, QStringLiteral("Physical Examination"));

    // Enter in the lymph-node box moves on instead of starting a new line.
    txtLympNodes->installEventFilter(this);

    // --- Buttons
    auto *buttons = new QHBoxLayout;
    auto button = [&](QPushButton *&b, const char *caption, const char *name) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(cmdViewSummary, "View Clinical Summary", "cmdViewSummary");
    buttons->addStretch(1);
    button(cmdUpdate, "&Edit", "cmdUpdate");
    button(cmdSaveprofile, "&Save", "cmdSaveprofile");
    button(cmdProfileRefresh, "Refresh", "cmdProfileRefresh");
    button(cmdEXitProfile, "Exit", "cmdEXitProfile");
    root->addLayout(buttons);

    // clicked is not emitted by setChecked, so the ticks that a load sets do not run the limit
    // checks or raise their messages.
    for (int i = 0; i < int(chkAllergy.size()); ++i)
        connect(chkAllergy[i], &QCheckBox::clicked, this, [this, i] { guarded([&] { chkAllergy_Click(i); }); });
    for (int i = 0; i < int(chkPH.size()); ++i)
        connect(chkPH[i], &QCheckBox::clicked, this, [this, i] { guarded([&] { chkPH_Click(i); }); });
    for (int i = 0; i < int(chkFH.size()); ++i)
        connect(chkFH[i], &QCheckBox::clicked, this, [this, i] { guarded([&] { chkFH_Click(i); }); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { guarded([&] { cmdUpdate_Click(); }); });
    connect(cmdSaveprofile, &QPushButton::clicked, this, [this] { guarded([&] { cmdSaveprofile_Click(); }); });
    connect(cmdProfileRefresh, &QPushButton::clicked, this, [this] { guarded([&] { cmdProfileRefresh_Click(); }); });
    connect(cmdEXitProfile, &QPushButton::clicked, this, [this] { guarded([&] { cmdEXitProfile_Click(); }); });
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] {
        guarded([&] { ClinicalSummaryPage::ShowClinicalSummaryReport(chart().header().txtId); });
    });
}

// Puts the header's boxes where the page's own stood, so that header and page share the same
// widgets and no text has to be copied between them. A null pointer keeps the page's own box, and
// a box that has already been adopted is left alone.
void ProfilePage::adoptAdmittingBoxes(const ChartContext::AdmittingBoxes &boxes)
{
    auto replace = [](QLineEdit *&own, QLineEdit *theirs) {
        if (!theirs || theirs == own)
            return;
        if (QLayout *layout = own->parentWidget()->layout()) {
            // The boxes sit in a layout nested inside the tab's grid, hence the recursive search.
            // replaceWidget hands the old layout item back to the caller, who has to delete it.
            if (QLayoutItem *item = layout->replaceWidget(own, theirs, Qt::FindChildrenRecursively))
                delete item;
        }
        // Gone at once: no Tab stop of the page is left behind the header's box.
        delete own;
        own = theirs;
        theirs->show();
    };
    replace(txtADMDiagnosis, boxes.txtADMDiagnosis);
    replace(txtChiefComplaints, boxes.txtChiefComplaints);
    // True only when both boxes came from the header. The load, the save and emptyForAnother use
    // this to decide whether the page fills and clears the boxes itself or leaves that to the
    // chart.
    m_chartsAdmittingBoxes = boxes.txtADMDiagnosis && boxes.txtChiefComplaints;
}

void ProfilePage::lockAdmitting(bool locked)
{
    // Locked, they only show her record (as the chart's header shows it):
    // no typing, and Tab passes them by. Unlocked, they take typing,
    // Backspace and Tab as the page's other boxes do.
    for (QLineEdit *box : {txtADMDiagnosis, txtChiefComplaints}) {
        if (locked)
            ui::makeDisplayOnly(box);
        else
            ui::makeEditable(box);
    }
    // Tab goes from the brief history on to them, as they stand on the page
    // (the header made them before the page; Qt orders only boxes Tab stops at).
    if (!locked) {
        setTabOrder(txtBriefHistory, txtADMDiagnosis);
        setTabOrder(txtADMDiagnosis, txtChiefComplaints);
    }
}

// The order fixes the positions in entryValues. Each box listed has to be a QPlainTextEdit,
// because entryValues and clearProfile cast without checking; the two admitting boxes are line
// edits and are therefore handled apart.
QList<QWidget *> ProfilePage::editableBoxes() const
{
    return {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes,
            txtGenitalia, txtRectal, txtNeurological, txtAllergyOthers, txtOtherPE, txtFMOthers};
}

void ProfilePage::lockAll()
{
    for (QWidget *box : editableBoxes())
        setLocked(box, true);
    lockAdmitting(true);
}

bool ProfilePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtLympNodes && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes
        // the event, so the box does not get to insert a line break.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Loading ------------------------------------------------------------------

void ProfilePage::showAdmittingTexts()
{
    const QString id = chart().header().txtId.trimmed();
    // A visit keeps its diagnosis in a column named Diagnosis; the alias lets both branches be
    // read by the same names. When there is no row, both boxes are emptied and do not keep their
    // former texts.
    const db::Recordset rs = IsOutPatientVisit(id)
        ? sqlconnection().query(QStringLiteral("SELECT Diagnosis AS ADMDiagnosis, ChiefComplaint "
                                               "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {id})
        : sqlconnection().query(QStringLiteral("SELECT ADMDiagnosis, ChiefComplaint "
                                               "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {id});
    txtADMDiagnosis->setText(rs.isEmpty() ? QString() : rs.text("ADMDiagnosis"));
    txtChiefComplaints->setText(rs.isEmpty() ? QString() : rs.text("ChiefComplaint"));
}

void ProfilePage::Get_PatientProfile()
{
    const ChartHeader header = chart().header();
    db::Connection &connection = sqlconnection();

    // Clearing comes before filling, because the rows below may be missing: a patient without a
    // nurse profile then shows blanks and not the texts and ticks of whoever was shown before.
    clearProfile();

    const db::Recordset allergies = connection.query(
        QStringLiteral("Select * from PATIENT_DATA..tbMasterAllergies Where Hospnum = ?"), {header.txtPno});
    if (!allergies.isEmpty()) {
        // Columns count from 1 and slots from 0, so AllergyID3 goes into AllergyCodes[2].
        for (int i = 0; i < 5; ++i)
            AllergyCodes[i] = allergies.text(QStringLiteral("AllergyID%1").arg(i + 1));
        txtAllergyOthers->setPlainText(allergies.text("Others"));
    }
    // Allergies are matched by code and not by position in the row: "M2" in whichever slot ticks
    // box 8, "Aspirin". An empty slot or a code outside the table ticks nothing.
    for (const QString &code : AllergyCodes) {
        for (std::size_t box = 0; box < AllergyCodeTable.size(); ++box) {
            if (!code.isEmpty() && code == QLatin1String(AllergyCodeTable[box]))
                chkAllergy[box]->setChecked(true);
        }
    }

    // The allergies are looked up by hospital number alone and so are shared by all the patient's
    // stays, while this row belongs to one admission or visit and needs both numbers.
    const db::Recordset profile = connection.query(
        QStringLiteral("Select * from STATION..tbNurseProfile where Hospnum = ? and IDNum = ?"),
        {header.txtPno, header.txtId});
    if (!profile.isEmpty()) {
        for (int i = 0; i < 4; ++i) {
            PastHistoryCodes[i] = profile.text(QStringLiteral("PH%1").arg(i + 1));
            FamilyHistoryCodes[i] = profile.text(QStringLiteral("FH%1").arg(i + 1));
        }
        for (int i = 0; i < 3; ++i)
            SocialHistoryCodes[i] = profile.text(QStringLiteral("PSH%1").arg(i + 1));
        // "Others" in this row is the family-history text and "PEOthers" the examination one. The
        // allergies row has an "Others" column of its own, which was read above.
        const std::array<std::pair<QPlainTextEdit *, const char *>, 12> columns = {{
            {txtBriefHistory, "BriefHistory"}, {txtSkin, "PEskin"}, {txtHeadNeck, "PEheadneck"},
            {txtThorax, "PEthorax"}, {txtAbdomen, "PEabdomen"}, {txtExtremeties, "PEextremeties"},
            {txtLympNodes, "PElympnodes"}, {txtGenitalia, "PEgenitalia"}, {txtRectal, "PErectal"},
            {txtNeurological, "PEneurological"}, {txtOtherPE, "PEOthers"}, {txtFMOthers, "Others"}}};
        for (const auto &[box, column] : columns)
            box->setPlainText(profile.text(QString::fromLatin1(column)));
    }

    // An admission's history row wins over the nurse profile for these two.
    // Its admitting texts show as stored too: the save writes them back.
    const QString id = header.txtId.trimmed();
    // For a visit this stays as constructed. readStoredRows also uses a newly constructed
    // recordset then, so the history part compares as equal for visits.
    db::Recordset history;
    if (!IsOutPatientVisit(id)) {
        history = connection.query(historyStatement.arg(QString()), {id});
        if (!history.isEmpty()) {
            txtBriefHistory->setPlainText(history.text("BriefHistory"));
            txtOtherPE->setPlainText(history.text("PhysicalExamination"));
            const QString diagnosis = history.text("ADMDiagnosis");
            const QString complaints = history.text("ChiefComplaint");
            if (txtADMDiagnosis->text() != diagnosis || txtChiefComplaints->text() != complaints) {
                // Adopted boxes belong to the header, so the chart is asked to show the new texts;
                // the page writes only into boxes of its own.
                if (m_chartsAdmittingBoxes) {
                    chart().showAdmittingTexts(diagnosis, complaints);
                } else {
                    txtADMDiagnosis->setText(diagnosis);
                    txtChiefComplaints->setText(complaints);
                }
            }
        }
    }
    // Built from the rows as read and not from the boxes. The save later passes its own reading
    // through the same column lists, so unchanged rows give equal texts.
    m_stored = storedRows(allergies, profile, history);

    tickNumbered(chkPH, PastHistoryCodes);
    tickNumbered(chkFH, FamilyHistoryCodes);
    tickNumbered(chkPSH, SocialHistoryCodes);
    // Taken only after the last tick and text are set. Taken any earlier, what the load itself
    // filled in would count as unsaved typing.
    m_loaded = entryValues();
    m_typed.take(this);
}

ProfilePage::StoredRows ProfilePage::storedRows(const db::Recordset &allergies, const db::Recordset &nurseProfile,
                                                const db::Recordset &history)
{
    return {rowValues(allergies, allergyColumns), rowValues(nurseProfile, nurseProfileColumns),
            rowValues(history, historyColumns)};
}

// Refreshes a page only if it has been loaded and holds nothing unsaved, so it cannot wipe out
// typing. Loading jumps to the first tab, which is why the tab the user was on is remembered and
// shown again.
void ProfilePage::readAgain()
{
    if (m_loaded.isEmpty() || hasUnsavedEntries())
        return;
    const int shown = tabPatientProfile->currentIndex();
    Get_PatientProfile();
    tabPatientProfile->setCurrentIndex(shown);
}

// A fixed sequence: 41 ticks (12 + 18 + 8 + 3) as "0" or "1", then 13 texts. The list is thus
// never empty, which lets an empty m_loaded mean that nothing has been loaded.
QStringList ProfilePage::entryValues() const
{
    QStringList values;
    for (const QCheckBox *box : ticks())
        values << QString::number(box->isChecked());
    for (QWidget *box : editableBoxes())
        values << static_cast<QPlainTextEdit *>(box)->toPlainText();
    return values;
}

QList<QCheckBox *> ProfilePage::ticks() const
{
    QList<QCheckBox *> boxes(chkAllergy.begin(), chkAllergy.end());
    boxes.append(QList<QCheckBox *>(chkPH.begin(), chkPH.end()));
    boxes.append(QList<QCheckBox *>(chkFH.begin(), chkFH.end()));
    boxes.append(QList<QCheckBox *>(chkPSH.begin(), chkPSH.end()));
    return boxes;
}

QStringList ProfilePage::admittingValues() const
{
    return {txtADMDiagnosis->text(), txtChiefComplaints->text()};
}

bool ProfilePage::hasUnsavedEntries() const
{
    // The admitting texts count once "&Edit" has unlocked them: the header
    // rewrites them when another window changes them.
    if (m_loaded.isEmpty())
        return false;
    return entryValues() != m_loaded || (!txtADMDiagnosis->isReadOnly() && admittingValues() != m_admitting);
}

// The first tab shown, every tick off, every code and text empty.
void ProfilePage::clearProfile()
{
    tabPatientProfile->setCurrentIndex(0);
    for (QCheckBox *box : ticks())
        box->setChecked(false);
    PastHistoryCodes.fill(QString());
    FamilyHistoryCodes.fill(QString());
    SocialHistoryCodes.fill(QString());
    AllergyCodes.fill(QString());
    for (QWidget *box : editableBoxes())
        static_cast<QPlainTextEdit *>(box)->clear();
}

// Returns the page to the state the constructor leaves, so that nothing of one patient shows for
// the next. With m_loaded empty, hasUnsavedEntries answers false and readAgain does nothing until
// the next load; the reset m_stored records that no rows have been read.
void ProfilePage::emptyForAnother()
{
    clearProfile();
    // The header's own boxes are emptied with the header.
    if (!m_chartsAdmittingBoxes) {
        txtADMDiagnosis->clear();
        txtChiefComplaints->clear();
    }
    // As the chart opens.
    for (QWidget *box : editableBoxes())
        setLocked(box, false);
    // The brief history is among the boxes just unlocked, so it has to be locked again after the
    // loop.
    setLocked(txtBriefHistory, true);
    lockAdmitting(true);
    cmdSaveprofile->setEnabled(false);
    m_loaded.clear();
    m_admitting.clear();
    m_stored.reset();
}

// --- Tick limits ----------------------------------------------------------------

void ProfilePage::chkAllergy_Click(int index)
{
    enforceLimit(chkAllergy, index, AllergyLimit, QStringLiteral("You may only choose five(5) allergies."));
}

void ProfilePage::chkPH_Click(int index)
{
    enforceLimit(chkPH, index, HistoryLimit, QStringLiteral("You may only choose four(4) items."));
}

void ProfilePage::chkFH_Click(int index)
{
    enforceLimit(chkFH, index, HistoryLimit, QStringLiteral("You may only choose four(4) items."));
}

// --- Edit and save ----------------------------------------------------------------

void ProfilePage::cmdUpdate_Click()
{
    for (QWidget *box : editableBoxes())
        setLocked(box, false);
    // The admitting texts open only for an admission, since saveProfile writes them to the
    // admission's history row and skips that for a visit. At the site with the code named below
    // they stay locked for admissions too.
    const bool admission = !IsOutPatientVisit(chart().header().txtId);
    const bool admittingEditable = admission && settings().SiteCode != QLatin1String("QEBTX");
    lockAdmitting(!admittingEditable);
    // Recorded at the moment of editing, because the header may have rewritten these texts since
    // the load. hasUnsavedEntries compares against this for as long as the boxes are not
    // read-only.
    m_admitting = admittingValues();
    // These boxes may have been locked when the load took its snapshot, so they join it now that
    // they can be typed into.
    m_typed.takeAlso({txtBriefHistory, txtADMDiagnosis, txtChiefComplaints});
    cmdSaveprofile->setEnabled(true);
}

// Replaces the codes read at the load with those of the present ticks. The slots follow box order,
// so a row that held "5" and "2" is written back as "2" and "5".
void ProfilePage::buildCodeLists()
{
    fillSlots(chkAllergy, AllergyCodes, [](int i) { return QString::fromLatin1(AllergyCodeTable[i]); });
    fillSlots(chkPH, PastHistoryCodes, numberCode);
    fillSlots(chkFH, FamilyHistoryCodes, numberCode);
    fillSlots(chkPSH, SocialHistoryCodes, numberCode);
}

void ProfilePage::cmdSaveprofile_Click()
{
    try {
        buildCodeLists();
        // Answering No here leaves the boxes open and Save enabled, with nothing written, so the
        // user can carry on or try again.
        if (!validateUntilDone(QStringLiteral("Are you sure you want to update the Patient Profile?")))
            return;
        // saveProfile writes session().ServerDate into the nurse profile, so the date is loaded
        // right before it.
        LoadServerDate();
        saveProfile();   // committed, or rolled back and thrown
    } catch (const db::ChangedMeanwhile &changed) {
        // Nothing was written: the page shows her profile as stored now,
        // still open for editing. What she had typed is under the message and
        // on the clipboard: what the page shows is nothing typed.
        ShowUnexpectedError(changed, m_typed);
        // Has to come after the message: the load overwrites the boxes and takes m_typed anew, and
        // the message needs both as the user left them.
        Get_PatientProfile();
        // The boxes are still unlocked, so the admitting baseline has to move to the reloaded
        // texts as well. Otherwise hasUnsavedEntries would report a change that nobody typed.
        m_admitting = admittingValues();
        m_typed.takeAlso({txtADMDiagnosis, txtChiefComplaints});
        return;
    } catch (const std::exception &e) {
        ShowFailure(e, [](const QString &description) {
            prompts::show(QStringLiteral("Error While Saving Patient Profile  ") + description, prompts::Buttons::Ok,
                          prompts::Icon::None, QString());
        });
        return;
    }

    // Only now that the profile is stored does the page say so.
    cmdSaveprofile->setEnabled(false);
    lockAll();
    prompts::information(QStringLiteral("Patient Profile Successfully Updated!"), QStringLiteral("Notification"));
    chart().reloadPatient();
    // The chart's header fills its own boxes again; boxes of the page's own are filled here.
    if (!m_chartsAdmittingBoxes)
        showAdmittingTexts();
    // What was just saved becomes the new baseline, so the page no longer counts as changed and
    // readAgain may refresh it.
    m_loaded = entryValues();
    m_typed.take(this);
    // Read back from the database and not built from the boxes, because the history update trims
    // its texts and the stored values may differ from those shown. With the old rows still in
    // m_stored, the next save would take this one for another workstation's change.
    m_stored = readStoredRows(sqlconnection(), chart().header(), false);
}

void ProfilePage::saveProfile()
{
    const ChartHeader header = chart().header();
    db::Connection &connection = sqlconnection();
    // Covers the two procedures and the history update together. An exception before commit()
    // undoes them all, so allergies, profile and history cannot end up from different saves.
    db::Transaction transaction(connection);
    // Checked inside the transaction and before the first write, so that the locks taken by this
    // reading still hold while the rows are being written.
    requireStoredAsLoaded(connection, header);

    connection.call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                    {header.txtPno, AllergyCodes[0], AllergyCodes[1], AllergyCodes[2], AllergyCodes[3],
                     AllergyCodes[4], txtAllergyOthers->toPlainText()});

    // The procedure takes its values by position: the two numbers, the texts, then the past,
    // social and family codes, then date, user and the two "other" texts. The social codes stand
    // between the other two groups, and moving any value would put it into another column.
    QVariantList values = {header.txtPno,
                           header.txtId,
                           txtBriefHistory->toPlainText(),
                           txtSkin->toPlainText(),
                           txtHeadNeck->toPlainText(),
                           txtThorax->toPlainText(),
                           txtAbdomen->toPlainText(),
                           txtExtremeties->toPlainText(),
                           txtLympNodes->toPlainText(),
                           txtGenitalia->toPlainText(),
                           txtRectal->toPlainText(),
                           txtNeurological->toPlainText()};
    for (const QString &code : PastHistoryCodes)
        values << code;
    for (const QString &code : SocialHistoryCodes)
        values << code;
    for (const QString &code : FamilyHistoryCodes)
        values << code;
    values << formats::formatDateTime(session().ServerDate) << validation().ValidatedUserCode
           << txtFMOthers->toPlainText() << txtOtherPE->toPlainText();
    connection.call(QStringLiteral("STATION..Nurse_Save_Profile"), values);
    // From here on a failure leaves "&Save" off: the user starts again with "&Edit".
    cmdSaveprofile->setEnabled(false);

    // The brief history and other examination texts go into the nurse profile and, for an
    // admission, into this row too. The load prefers this row, so without the update the page
    // would show the former texts again.
    if (!IsOutPatientVisit(header.txtId)) {
        connection.execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory  Set ADMDiagnosis = ? , ChiefComplaint= ? , "
                                          "BriefHistory= ? , PhysicalExamination= ? Where IDNum = ?;"),
                           {txtADMDiagnosis->text().trimmed(), txtChiefComplaints->text().trimmed(),
                            txtBriefHistory->toPlainText().trimmed(), txtOtherPE->toPlainText().trimmed(),
                            header.txtId});
    }
    transaction.commit();
}

// Reads the compared rows either plainly, to renew the baseline after a save, or under locks, to
// check before one. UserID is fetched beside the compared columns but stays out of the comparison,
// so a row saved again with the same values by someone else is no conflict.
ProfilePage::StoredRows ProfilePage::readStoredRows(db::Connection &connection, const ChartHeader &header,
                                                    bool toSave, QString *profileUser)
{
    // UPDLOCK keeps a second save from taking the same locks at the same time, and HOLDLOCK keeps
    // them until the transaction ends, also over the key range where no row exists yet.
    const QString lock = toSave ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
    const auto read = [&](const QString &sql, const QVariantList &params) {
        return toSave ? db::readToSave(connection, sql, params) : connection.query(sql, params);
    };
    const db::Recordset allergies =
        read(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbMasterAllergies%2 WHERE Hospnum = ?")
                 .arg(allergyColumns.join(QStringLiteral(", ")), lock),
             {header.txtPno});
    const db::Recordset profile =
        read(QStringLiteral("SELECT %1, UserID FROM STATION..tbNurseProfile%2 WHERE Hospnum = ? AND IDNum = ?")
                 .arg(nurseProfileColumns.join(QStringLiteral(", ")), lock),
             {header.txtPno, header.txtId});
    const QString id = header.txtId.trimmed();
    // The placeholder stands directly after the table name, where the lock hint has to go; a plain
    // read fills it with nothing.
    const db::Recordset history = IsOutPatientVisit(id) ? db::Recordset() : read(historyStatement.arg(lock), {id});
    if (profileUser)
        *profileUser = profile.isEmpty() ? QString() : profile.text(QStringLiteral("UserID"));
    return storedRows(allergies, profile, history);
}

void ProfilePage::requireStoredAsLoaded(db::Connection &connection, const ChartHeader &header)
{
    if (!m_stored)
        return;   // nothing read yet: nothing shown to be overwritten
    // Filled from the nurse profile row, the only one of the three read with a user. When only the
    // allergies or the history row differ, the message therefore names nobody.
    QString profileUser;
    const StoredRows now = readStoredRows(connection, header, true, &profileUser);
    // Compares whole rows, so a change to a single column, even one this user has not touched,
    // refuses the save. The save writes all the columns and would otherwise put the old value
    // back.
    if (now == *m_stored)
        return;
    // The nurse profile names who saved it last.
    const QString who = now.nurseProfile != m_stored->nurseProfile ? EmployeeLastName(profileUser) : QString();
    const QString name = header.lastName().isEmpty() ? QStringLiteral("The patient") : header.lastName();
    // Reached only when a difference has been found, hence the fixed false. The resulting
    // db::ChangedMeanwhile ends the transaction unwritten and is what cmdSaveprofile_Click catches
    // to reload the page.
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(name + QStringLiteral("'s profile was changed"), who));
}

void ProfilePage::cmdProfileRefresh_Click()
{
    // A load replaces everything typed on the page, so it runs only if mayReload agrees.
    if (mayReload())
        Get_PatientProfile();
}

void ProfilePage::cmdEXitProfile_Click()
{
    // Exit does nothing while the name in the header starts with a blank.
    if (!chart().header().nameStartsWithBlank())
        chart().exitChart();
}
