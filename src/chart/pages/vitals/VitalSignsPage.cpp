/*
 * Shows the vital signs recorded for the chart's stay and takes in a new set. Keys typed in the
 * six boxes pass through eventFilter to a handler for each box; Enter there checks the value
 * against its range and moves the focus on. Boxes whose value passed or was confirmed are kept in
 * m_accepted, which the save consults so as not to ask twice. A save checks the values, validates
 * the user, writes in a transaction and then reloads the page through Get_VitalSigns. Each reload
 * sets up the grid again before filling it.
 */
#include "chart/pages/vitals/VitalSignsPage.h"

#include "chart/ChartComponents.h"
#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/checks/SaveChecks.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/clsRequest.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The position in this array decides the code sent with a save, so reordering the entries changes
// what is stored: "Every 2 hours" at index 2 is saved as "3". The same texts fill the combo box
// and are compared with its choice at the save.
const std::array<const char *, 6> VitalSignsPage::MonitoringProfiles = {
    "Once Every Shift", "Every Hour", "Every 2 hours", "Every 4 hours", "Every 15 minutes", "Every 30 minutes"};

namespace {

constexpr int KeyEnter = 13;
constexpr int KeyBackspace = 8;

// The list's columns 1 to 12: heading, field of the ward-activity list, width
// added to column 0's (twips; 0 hides the column).
struct ListColumn {
    const char *heading;
    const char *field;
    int width;
};
// Entry c fills grid column c + 1, since column 0 is the fixed one. The field texts have to match
// the columns of the recordset bound in listRecordedSets. setupListGrid treats the first and the
// last entry as times, so a column added at either end changes which ones get the date width.
constexpr std::array<ListColumn, 12> listColumns = {{
    {"Date / Time", "DATE / TIME", 1900},
    {"Blood Pressure", "BLOOD PRESSURE", 1200},
    {"Temperature", "Temperature", 1050},
    {"R.R", "RESPIRATORY RATE", 1250},
    {"P.R", "PULSE RATE", 950},
    {"O.S.", "Oxygen Saturation", 450},
    {"Encoder", "Encoder", 1700},
    {"", "ItemID", 0},
    {"", "Protocol", 0},
    {"", "Remarks", 0},
    {"", "Remarks2", 0},
    {"ScheduleTime", "ScheduleTime", 1900},
}};
// Added to each visible width: the Date / Time column asks for 1 + 1900 = 1901 twips.
constexpr int firstColumnWidth = 1;

// Digits, the point, the slash, Backspace and the null code; nothing else.
bool numericKey(int keyAscii)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '/' || keyAscii == KeyBackspace
           || keyAscii == 0;
}

// A maxLength of 0 leaves Qt's default limit in place, as for the oxygen saturation box.
QLineEdit *entryBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

// The controls are built first because adoptListGrid swaps the chart's grid for the one
// buildControls has placed in the layout. Without a grid from the chart the page keeps its own.
VitalSignsPage::VitalSignsPage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::VitalSigns)
{
    setObjectName(QStringLiteral("VitalSignsPage"));
    buildControls();
    adoptListGrid(chart.requestList(3));
    // As the chart opens: saving for an in-patient chart only, printing
    // until the list shows a set.
    cmdSaveVitalSign->setEnabled(chart.inPatientChart());
    cmdPrintVitalSigns->setEnabled(false);
}

VitalSignsPage::~VitalSignsPage() = default;

void VitalSignsPage::loadPage()
{
    Get_VitalSigns();
}

void registerVitalSignsPage(ChartExtensions &chart)
{
    chart.setPage(ChartSlot::VitalSigns, [](ChartContext &c) { return new VitalSignsPage(c); });
}

double VitalSignsPage::leadingNumber(const QString &text)
{
    return ui::leadingNumber(text);
}

// Creates the widgets, then the rules on them: tab order, accepted characters, key filter and
// click handlers. The grid is set up last, once mshflexProcessed3 exists.
void VitalSignsPage::buildControls()
{
    auto *root = new QHBoxLayout(this);
    mshflexProcessed3 = new ui::FlexGrid(this);
    mshflexProcessed3->setObjectName(QStringLiteral("mshflexProcessed_3"));
    mshflexProcessed3->setFixedCols(1);
    mshflexProcessed3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(mshflexProcessed3, 1);

    auto *side = new QVBoxLayout;
    auto *entry = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), this);
    auto *grid = new QGridLayout(entry);
    txtBloodPressure[0] = entryBox(entry, QStringLiteral("txtBloodPressure_0"), 3);
    txtBloodPressure[1] = entryBox(entry, QStringLiteral("txtBloodPressure_1"), 3);
    txtTemperature = entryBox(entry, QStringLiteral("txtTemperature"), 4);
    txtRespiratoryrate = entryBox(entry, QStringLiteral("txtRespiratoryrate"), 3);
    txtPulserate = entryBox(entry, QStringLiteral("txtPulserate"), 3);
    txtO2Sat = entryBox(entry, QStringLiteral("txtO2Sat"), 0);

    auto *pressure = new QHBoxLayout;
    pressure->addWidget(txtBloodPressure[0]);
    pressure->addWidget(new QLabel(QStringLiteral("/"), entry));
    pressure->addWidget(txtBloodPressure[1]);
    grid->addWidget(new QLabel(QStringLiteral("Blood Pressure"), entry), 0, 0);
    grid->addLayout(pressure, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Temperature"), entry), 1, 0);
    grid->addWidget(txtTemperature, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ºC"), entry), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Respiratory Rate"), entry), 2, 0);
    grid->addWidget(txtRespiratoryrate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("/ min."), entry), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pulse Rate"), entry), 3, 0);
    grid->addWidget(txtPulserate, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("/ min."), entry), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Oxygen Saturation"), entry), 4, 0);
    grid->addWidget(txtO2Sat, 4, 1);
    side->addWidget(entry);

    auto *profile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), this);
    auto *profileLayout = new QHBoxLayout(profile);
    cmbProfile = new QComboBox(profile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    for (const char *entryText : MonitoringProfiles)
        cmbProfile->addItem(QString::fromLatin1(entryText));
    // Adding items to an empty combo box selects the first one; -1 undoes that, so that no profile
    // counts as chosen until the user picks one.
    cmbProfile->setCurrentIndex(-1);
    profileLayout->addWidget(new QLabel(QStringLiteral("Monitoring Profile"), profile));
    profileLayout->addWidget(cmbProfile, 1);
    side->addWidget(profile);

    auto button = [this, side](const char *caption, const QString &name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        side->addWidget(b);
        return b;
    };
    cmdSaveVitalSign = button("&Save", QStringLiteral("cmdSaveVitalSign"));
    cmdPrintVitalSigns = button("Print &Vital Signs", QStringLiteral("cmdPrintVitalSigns"));
    cmdVitalExit[1] = button("&Refresh", QStringLiteral("cmdVitalExit_1"));
    cmdVitalExit[0] = button("&Exit", QStringLiteral("cmdVitalExit_0"));
    side->addStretch(1);
    root->addLayout(side);

    // moveOn follows this same order for Enter by its own chain of comparisons, so a change of
    // order has to be made in both places.
    setTabOrder(txtBloodPressure[0], txtBloodPressure[1]);
    setTabOrder(txtBloodPressure[1], txtTemperature);
    setTabOrder(txtTemperature, txtRespiratoryrate);
    setTabOrder(txtRespiratoryrate, txtPulserate);
    setTabOrder(txtPulserate, txtO2Sat);
    // Numbers only, pasted as well as typed.
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate}) {
        ui::acceptNumbersOnly(box, ui::Numbers::Reading);
        box->installEventFilter(this);
    }
    // txtO2Sat_KeyPress hands every key but Enter back unchanged, so this restriction alone keeps
    // other characters out of the box.
    ui::acceptNumbersOnly(txtO2Sat, ui::Numbers::Decimal);
    txtO2Sat->installEventFilter(this);
    // A new value in a box is asked about anew.
    for (QLineEdit *box : measurementBoxes())
        connect(box, &QLineEdit::textChanged, this, [this, box] { m_accepted.remove(box); });

    connect(cmdSaveVitalSign, &QPushButton::clicked, this, [this] { guarded([&] { cmdSaveVitalSign_Click(); }); });
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, [this] { guarded([&] { cmdPrintVitalSigns_Click(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdVitalExit[i], &QPushButton::clicked, this, [this, i] { guarded([&] { cmdVitalExit_Click(i); }); });
    setupListGrid();
}

// Puts the chart's grid in the place of the page's own and makes it the one that all later listing
// writes to.
void VitalSignsPage::adoptListGrid(ui::FlexGrid *grid)
{
    // The second test matters: adopting the grid already in use would end in deleting it.
    if (!grid || grid == mshflexProcessed3)
        return;
    // replaceWidget hands back the layout item of the old widget, which then belongs to the
    // caller; the widget itself is not deleted with it, hence the separate deleteLater.
    if (QLayoutItem *item = layout()->replaceWidget(mshflexProcessed3, grid))
        delete item;
    mshflexProcessed3->deleteLater();
    mshflexProcessed3 = grid;
    // The adopted grid has had none of this page's headings and widths yet.
    setupListGrid();
}

// Brings the grid back to its empty state with headings, alignment and widths. It runs before each
// listing too, because the records are appended and would otherwise follow the earlier ones.
void VitalSignsPage::setupListGrid()
{
    ui::FlexGrid *grid = mshflexProcessed3;
    grid->Clear();
    QStringList headings = {QStringLiteral("  ")};
    for (const ListColumn &column : listColumns)
        headings << QString::fromLatin1(column.heading);
    grid->setHeaders(headings);
    grid->setRows(2);
    grid->setColWidthTwips(0, firstColumnWidth);
    for (int c = 0; c < int(listColumns.size()); ++c) {
        grid->setColAlignment(c + 1, Qt::AlignLeft | Qt::AlignVCenter);
        // Columns 8 to 11 are as narrow as column 0: hidden.
        if (listColumns[c].width == 0)
            grid->setColWidth(c + 1, 0);
        else
            grid->setColWidthTwips(c + 1, firstColumnWidth + listColumns[c].width);
    }
    // Every caption reads whole, and so do the times.
    for (int c = 0; c < int(listColumns.size()); ++c) {
        const bool time = c == 0 || c == int(listColumns.size()) - 1;
        grid->fitColWidth(c + 1, time ? formats::widestDateTime() : QString());
    }
}

// --- The list ---------------------------------------------------------------

void VitalSignsPage::Get_VitalSigns()
{
    // Clearing a filled box fires textChanged, which already takes it out of m_accepted. A box
    // that was empty all along fires nothing, yet may be in the set: Enter in an empty respiratory
    // rate box reads 0, which passes. The explicit clear below covers that case.
    for (QLineEdit *box : measurementBoxes())
        box->clear();
    m_accepted.clear();   // a Refresh and a save forget what was answered for
    txtBloodPressure[0]->setFocus();
    listRecordedSets();
}

// Skips the clearing done by Get_VitalSigns, so a set being typed and the answers given for it
// survive.
void VitalSignsPage::readAgain()
{
    listRecordedSets();
}

void VitalSignsPage::listRecordedSets()
{
    // Off until rows have been bound, so printing also stays off when the query fails part way.
    cmdPrintVitalSigns->setEnabled(false);
    setupListGrid();
    const db::Recordset sets = chart::nurseRequestList(chart().header().txtId, QString::fromLatin1(clsRequest::VitalSigns));
    ui::GridColumns columns;
    // Grid columns count from 1 here, the same shift as in setupListGrid.
    for (int c = 0; c < int(listColumns.size()); ++c)
        columns.add(c + 1, listColumns[c].field);
    if (ui::bindRecordset(*mshflexProcessed3, sets, {.columns = columns, .fill = ui::GridFill::Append}) > 0)
        cmdPrintVitalSigns->setEnabled(true);
}

// --- Entry keys ---------------------------------------------------------------

bool VitalSignsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Turns a Qt key press into a character code, lets the box's handler decide, and swallows the
    // key when the handler gives 0 or Enter. A typed "a" in the temperature box becomes 97, fails
    // numericKey, comes back as 0 and does not reach the box, while "7" comes back as 55 and is
    // entered. Events other than key presses go straight on.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int keyAscii = 0;
    // Both Enter keys, the main one and the one on the keypad, become the single code 13 that the
    // handlers test for.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        keyAscii = KeyEnter;
    else if (key->key() == Qt::Key_Backspace)
        keyAscii = KeyBackspace;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint())
        keyAscii = key->text().at(0).unicode();
    else
        return QWidget::eventFilter(watched, event);   // movement and editing keys

    // Starts as the key itself, so a printable key on a watched object that matches none of the
    // boxes below is passed on.
    int result = keyAscii;
    guarded([&] {
        if (watched == txtBloodPressure[0])
            result = txtBloodPressure_KeyPress(0, keyAscii);
        else if (watched == txtBloodPressure[1])
            result = txtBloodPressure_KeyPress(1, keyAscii);
        else if (watched == txtTemperature)
            result = txtTemperature_KeyPress(keyAscii);
        else if (watched == txtRespiratoryrate)
            result = txtRespiratoryrate_KeyPress(keyAscii);
        else if (watched == txtPulserate)
            result = txtPulserate_KeyPress(keyAscii);
        else if (watched == txtO2Sat)
            result = txtO2Sat_KeyPress(keyAscii);
    });
    return result == 0 || result == KeyEnter;   // Enter has been handled
}

const QString VitalSignsPage::O2SatRefusal =
    QStringLiteral("Invalid entry. Oxygen saturation must not be higher than 100.");

// Built on each call because the entries hold pointers to this page's boxes. The order is also the
// order in which the save asks its questions. Both limits belong to the range: a systolic value of
// 70 or 200 raises no question.
std::vector<VitalSignsPage::Range> VitalSignsPage::ranges() const
{
    const QString correct = QStringLiteral("Is this Entry Correct?");
    const QString confirmation = QStringLiteral("Confirmation");
    return {
        {txtBloodPressure[0], 70, 200, QStringLiteral("Is this entry correct?"), confirmation},
        {txtBloodPressure[1], 50, 150, QStringLiteral("Is this entry correct?"), confirmation},
        {txtTemperature, 35, 41, QStringLiteral("Is this Entry Correct ?"), QStringLiteral("Notification")},
        {txtRespiratoryrate, -1e300, 100, correct, confirmation},   // only a high rate is questioned
        {txtPulserate, 50, 110, correct, confirmation},
        {txtO2Sat, 90, 100, correct, confirmation},
    };
}

// Returns a copy, since the vector searched here is a temporary that is gone after the loop.
std::optional<VitalSignsPage::Range> VitalSignsPage::rangeOf(const QLineEdit *box) const
{
    for (const Range &range : ranges()) {
        if (range.box == box)
            return range;
    }
    return std::nullopt;
}

// The question is the last operand, so it appears only when the box has a range and the value lies
// outside it: 120 systolic passes silently, 210 asks. An empty box reads as 0, so Enter in an
// empty systolic box asks as well. The result is stored in m_accepted either way, which lets a No
// cancel an earlier Yes.
bool VitalSignsPage::confirmRange(QLineEdit *box)
{
    const std::optional<Range> range = rangeOf(box);
    const double value = leadingNumber(box->text());
    const bool accepted = !range || (value <= range->high && value >= range->low)
                          || prompts::question(range->question, range->title, prompts::Icon::Question);
    if (accepted)
        m_accepted.insert(box);
    else
        m_accepted.remove(box);
    return accepted;
}

bool VitalSignsPage::o2SatTooHigh() const
{
    // Strictly above: 100 passes, 100.5 is refused.
    return leadingNumber(txtO2Sat->text()) > 100;
}

// Tells the user and returns to the box; unlike a range question this offers no Yes that would let
// the value through.
void VitalSignsPage::refuseO2Sat()
{
    prompts::information(O2SatRefusal, QStringLiteral("Notification"));
    txtO2Sat->setFocus();
}

bool VitalSignsPage::checkValuesBeforeSave()
{
    // The two outright refusals come before the questions, so nobody is asked to confirm values
    // that would be turned down anyway. They are checked again here because a user can leave a box
    // by Tab or mouse without pressing Enter, and then its handler has not run.
    if (o2SatTooHigh()) {
        refuseO2Sat();
        return false;
    }
    if (diastolicAboveSystolic()) {
        refuseDiastolic();
        return false;
    }
    // A value outside its range that was not answered for with Enter is
    // asked about now; a box left empty was not measured.
    for (const Range &range : ranges()) {
        if (range.box->text().trimmed().isEmpty() || m_accepted.contains(range.box))
            continue;
        // Stops at the first No with the focus in that box. Boxes confirmed before it stay in
        // m_accepted, so the next save goes on from there unless their text changes.
        if (!confirmRange(range.box)) {
            range.box->setFocus();
            return false;
        }
    }
    return true;
}

std::array<QLineEdit *, 6> VitalSignsPage::measurementBoxes() const
{
    return {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate, txtO2Sat};
}

// Any character counts, blanks included, since the text is not trimmed. A chosen monitoring
// profile alone does not count as an unsaved entry.
bool VitalSignsPage::hasUnsavedEntries() const
{
    for (const QLineEdit *box : measurementBoxes()) {
        if (!box->text().isEmpty())
            return true;
    }
    return false;
}

// Goes further than Get_VitalSigns by also dropping the profile choice and the last saved profile,
// and it leaves the list empty instead of reading it again.
void VitalSignsPage::emptyForAnother()
{
    for (QLineEdit *box : measurementBoxes())
        box->clear();
    m_accepted.clear();
    cmbProfile->setCurrentIndex(-1);
    LastMonitoringProfile.clear();
    setupListGrid();
    cmdPrintVitalSigns->setEnabled(false);
}

// The oxygen saturation box has no successor here, so a call for it would do nothing; its handler
// uses focusNextChild to leave the boxes.
void VitalSignsPage::moveOn(QLineEdit *from)
{
    QLineEdit *next = nullptr;
    if (from == txtBloodPressure[0])
        next = txtBloodPressure[1];
    else if (from == txtBloodPressure[1])
        next = txtTemperature;
    else if (from == txtTemperature)
        next = txtRespiratoryrate;
    else if (from == txtRespiratoryrate)
        next = txtPulserate;
    else if (from == txtPulserate)
        next = txtO2Sat;
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

bool VitalSignsPage::diastolicAboveSystolic() const
{
    // Equal values pass. 80 over 120 is refused because 80 < 120, while an empty diastolic box
    // reads as 0 and does not trigger the refusal.
    return leadingNumber(txtBloodPressure[0]->text()) < leadingNumber(txtBloodPressure[1]->text());
}

void VitalSignsPage::refuseDiastolic()
{
    prompts::information(QStringLiteral("Invalid entry. Diastolic must not be highter than systolic."),
                         QStringLiteral("Notification"));
    txtBloodPressure[0]->setFocus();
}

// Keys other than Enter are only filtered. Enter is returned as Enter whatever the outcome,
// because eventFilter swallows it and the focus has already been set here.
int VitalSignsPage::txtBloodPressure_KeyPress(int index, int keyAscii)
{
    if (keyAscii != KeyEnter)
        return numericKey(keyAscii) ? keyAscii : 0;
    if (index == 0) {
        if (confirmRange(txtBloodPressure[0]))
            moveOn(txtBloodPressure[0]);
        else
            txtBloodPressure[0]->setFocus();
        return KeyEnter;
    }
    if (!confirmRange(txtBloodPressure[1])) {
        txtBloodPressure[0]->setFocus();
        return KeyEnter;
    }
    // Compared at the second box, when the systolic value has normally been entered before it.
    if (diastolicAboveSystolic())
        refuseDiastolic();
    else
        moveOn(txtBloodPressure[1]);
    return KeyEnter;
}

// A No keeps the focus in the box so the value can be corrected; a passed or confirmed value leads
// on to the respiratory rate.
int VitalSignsPage::txtTemperature_KeyPress(int keyAscii)
{
    if (keyAscii != KeyEnter)
        return numericKey(keyAscii) ? keyAscii : 0;
    if (confirmRange(txtTemperature))
        moveOn(txtTemperature);
    else
        txtTemperature->setFocus();
    return KeyEnter;
}

// With no lower limit in ranges(), Enter in an empty box passes without a question and moves on.
int VitalSignsPage::txtRespiratoryrate_KeyPress(int keyAscii)
{
    if (keyAscii != KeyEnter)
        return numericKey(keyAscii) ? keyAscii : 0;
    if (confirmRange(txtRespiratoryrate))
        moveOn(txtRespiratoryrate);
    else
        txtRespiratoryrate->setFocus();
    return KeyEnter;
}

int VitalSignsPage::txtPulserate_KeyPress(int keyAscii)
{
    if (keyAscii != KeyEnter)
        return numericKey(keyAscii) ? keyAscii : 0;
    // An accepted pulse rate also enables Save, which the constructor leaves off for a chart that
    // is not an in-patient one.
    if (confirmRange(txtPulserate)) {
        moveOn(txtPulserate);
        cmdSaveVitalSign->setEnabled(true);
    } else {
        txtPulserate->setFocus();
    }
    return KeyEnter;
}

int VitalSignsPage::txtO2Sat_KeyPress(int keyAscii)
{
    if (keyAscii != KeyEnter)
        return keyAscii;   // the box takes numbers only
    // Three outcomes: 101 is refused outright, 85 is put to the user as a question, and 95 or an
    // empty box moves on. The empty test comes before confirmRange because an empty text would
    // read as 0 and be questioned, although the measurement is optional.
    if (o2SatTooHigh())
        refuseO2Sat();
    else if (txtO2Sat->text().trimmed().isEmpty() || confirmRange(txtO2Sat))
        focusNextChild();
    else
        txtO2Sat->setFocus();
    return KeyEnter;
}

// --- Save, print, exit ---------------------------------------------------------------

void VitalSignsPage::cmdSaveVitalSign_Click()
{
    // Temperature and systolic pressure are the two values this test insists on;
    // checkValuesBeforeSave asks no range question about boxes left empty.
    if (txtTemperature->text().isEmpty() || txtBloodPressure[0]->text().isEmpty()) {
        prompts::information(QStringLiteral("Can't save incomplete Vital Signs."), QStringLiteral("Notification"));
        return;
    }
    if (!checkValuesBeforeSave())
        return;
    QString profileCode;
    const QString chosen = cmbProfile->currentIndex() >= 0 ? cmbProfile->currentText() : QString();
    // Turns the chosen text into its code by position: "Every Hour" at index 1 gives "2".
    for (int i = 0; i < int(MonitoringProfiles.size()); ++i) {
        if (chosen == QLatin1String(MonitoringProfiles[i])) {
            profileCode = QString::number(i + 1);
            LastMonitoringProfile = chosen;
        }
    }

    // Nothing has been written yet, so giving up here leaves the typed set as it was.
    if (!validateUser())
        return;
    // Called before session().ServerDate is formatted into the call below, and after the user
    // check, so time spent at that check does not make the date older.
    LoadServerDate();

    const QString bloodPressure =
        txtBloodPressure[0]->text().trimmed() + QLatin1Char('/') + txtBloodPressure[1]->text().trimmed();
    db::Connection &connection = sqlconnection();
    // One local header serves both the admission check and the procedure call, so both concern the
    // same stay.
    const ChartHeader header = chart().header();
    const SaveOutcome outcome = runSave([&] {
        // The admission check and the write share one transaction, and commit is reached only when
        // neither has thrown. Moving the check outside would leave a gap in which the stay could
        // change before the write.
        db::Transaction transaction(connection);
        // Vital signs are recorded for a mother still in her stay.
        if (header.readAsAdmitted())
            requireStillAdmitted(connection, header.txtId, header.lastName());
        connection.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                        {header.txtId, formats::formatDateTime(session().ServerDate), bloodPressure,
                         txtTemperature->text(), txtPulserate->text(), txtRespiratoryrate->text(),
                         validation().ValidatedUserCode, txtO2Sat->text(), LastMonitoringProfile, profileCode,
                         QStringLiteral("DONE")});
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        chart().reloadPatient();   // her discharge shows; the set stays as typed
    // For an outcome other than Saved the method ends before Get_VitalSigns, which would empty the
    // boxes and lose the typed set.
    if (outcome != SaveOutcome::Saved)
        return;

    // The boxes emptied and the list with the new set.
    Get_VitalSigns();
}

void VitalSignsPage::cmdPrintVitalSigns_Click()
{
    // The report is given the chart's header values, not the rows of the grid, so it does not
    // depend on what is selected there. The order of the values matters, and the stay's number is
    // passed twice, in first and fourth place.
    const ChartHeader h = chart().header();
    try {
        reportcalls::showReport({QStringLiteral("\\Reports\\Vital Signs.rpt"),
                                 {h.txtId, h.txtPatient, h.txtDateAdmitted, h.txtId, h.txtPno, h.txtRoom, h.txtSex, h.txtAge},
                                 false, QStringLiteral("Vital Signs")});
    } catch (const std::exception &e) {
        // Caught here and not left to the guarded click handler, so that the message can carry the
        // advice to contact the IT Department.
        prompts::information(ErrorDescription(e) + QStringLiteral("\n\nPlease contact your IT Department."),
                             QStringLiteral("Notification"));
    }
}

void VitalSignsPage::cmdVitalExit_Click(int index)
{
    // Refresh asks mayReload first because Get_VitalSigns empties the boxes. The tab's own loader,
    // loadPage, calls it without that question.
    if (index == 0)
        chart().exitChart();
    else if (mayReload())
        Get_VitalSigns();
}
