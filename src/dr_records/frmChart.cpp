// The operating chart window: its controls, its opening (defaults, patient
// header, rooms, the stored row, the switches) and the lookups of its code
// boxes. The save and the buttons are in frmChartSave.cpp.

#include "dr_records/frmChart.h"

#include "dr_records/CodeBoxes.h"
#include "dr_records/DrCommon.h"
#include "dr_records/frmPHICRVS.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "services/checks/CatalogueLookups.h"
#include "wider/RVS.h"
#include "wider/clsCodeSearch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

// The caption colors carry meaning: applySwitches turns the RVS and category captions red or black
// as the settings require the entry or not.
const QColor frmChart::RequiredColor(255, 0, 0);
const QColor frmChart::PlainColor(0, 0, 0);
const QColor frmChart::NurseColor(0, 0, 192);
// The date part given to values that are a time of day alone. Such values compare by time only
// while they all carry this same date.
const QDate frmChart::ZeroDate(1900, 1, 1);

namespace {

constexpr int kDoctors = 1;         // code-search kind of the doctors
constexpr int kOtherRevenues = 21;  // code-search kind of the other revenues

// Puts a time on the zero date and drops the milliseconds: 14:05:09.750 becomes 14:05:09 on 1
// January 1900.
QDateTime timeOfDay(const QTime &time)
{
    return QDateTime(frmChart::ZeroDate, QTime(time.hour(), time.minute(), time.second()));
}

// Shows a time alone, though its value always has a date too. The minimum is the zero date itself,
// so the values of timeOfDay lie in range and are not moved by the picker.
QDateTimeEdit *timePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    picker->setMinimumDate(frmChart::ZeroDate);
    picker->setDateTime(QDateTime(frmChart::ZeroDate, QTime(0, 0)));
    return picker;
}

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(frmChart::ZeroDate);
    return picker;
}

// Changes the text role in a copy of the label's palette and puts the copy back, so the label's
// other colors stay as they are.
void setCaptionColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The style rule names the title part of the frame, so it does not color the captions and boxes
// inside.
QGroupBox *requiredFrame(const QString &title, QWidget *parent)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(255, 0, 0); }"));
    return frame;
}

// A stored date or time that is not empty; an unusable one fails the opening.
QDateTime storedDateTime(const db::Recordset &rs, const QString &column)
{
    // The text is looked at before the date, to tell an empty column from a bad one. Empty or
    // blank text gives an invalid QDateTime, which the callers in loadRecord take as "leave the
    // picker alone"; text that makes no date throws, and Form_Load reports it.
    const QString text = rs.text(column);
    if (text.trimmed().isEmpty())
        return {};
    const QDateTime value = rs.dateTime(column);
    if (!value.isValid())
        throw std::runtime_error(QStringLiteral("The value \"%1\" of %2 is not a date.").arg(text, column).toStdString());
    return value;
}

// Kept in the order of the stored codes, which is not the order of the list in cboCategory. Code
// "3" is "Major" here at position 2, but "Major" is entry 0 of the list, so loadRecord goes from
// code to name to entry.
const char *const kCategories[] = {"Medium", "Minor", "Major", "Open Heart"};   // codes "1" to "4"

// The window sees every key first: an apostrophe becomes a backquote.
class ApostropheToBackquote : public ui::KeyFilter {
public:
    explicit ApostropheToBackquote(QWidget *window) : ui::KeyFilter(window, Scope::Window) {}

protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override
    {
        if (event->text() != QLatin1String("'"))
            return false;
        // The replacement no longer has an apostrophe as its text, so this filter lets it pass if
        // it meets it again. Returning true holds back the typed key; otherwise both characters
        // would arrive.
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, event->modifiers(), QStringLiteral("`"));
        resend(receiver, &backquote);
        return true;
    }
};

// The RVS box: any key empties the description and the points, letters
// arrive in upper case, Enter runs the lookup.
class RvsCodeKeys : public ui::KeyFilter {
public:
    RvsCodeKeys(QLineEdit *box, frmChart *chart) : ui::KeyFilter(box, Scope::Widget), m_chart(chart) {}

protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override
    {
        // Return is the key of the main block and Enter that of the number pad; both run the
        // lookup.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Only a typed key voids what was looked up for the code; leaving
        // the box by Tab, or arrows and modifiers, keeps the description and points.
        const bool edits = enter || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                           || (!event->text().isEmpty() && event->key() != Qt::Key_Tab
                               && event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Escape);
        if (!edits)
            return false;
        // Emptied before the key takes effect, so a description and points never stand beside a
        // code they were not looked up for. This holds for Enter too, when the lookup then finds
        // nothing.
        m_chart->txtRVSDescription->clear();
        m_chart->lblInfo(15)->clear();
        if (enter) {
            m_chart->txtPhicCode_KeyPress();
            return true;
        }
        // A typed "b" is sent again as "B". On its second pass the text equals its upper case, so
        // it goes through and the filter does not loop; digits pass at once for the same reason.
        const QString upper = event->text().toUpper();
        if (upper == event->text())
            return false;
        QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), upper);
        resend(receiver, &changed);
        return true;
    }

private:
    frmChart *m_chart;
};

} // namespace

frmChart::frmChart(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Operation Procedures Entry"));
    setModal(true);
    buildWindow();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Leaves 40 pixels for the window's frame: with 720 available the height becomes 680, with
    // 1040 it stays at 760. Without a screen the full 760 is taken.
    const int roomHeight = screen ? screen->availableGeometry().height() - 40 : 760;
    resize(1100, qMin(760, roomHeight));
    new ApostropheToBackquote(this);
}

// Gives nullptr outside the array. No label is made for 11 and 14 either, so callers must keep to
// the numbers that buildWindow fills.
QLabel *frmChart::lblInfo(int index) const
{
    return index >= 0 && index < int(m_lblInfo.size()) ? m_lblInfo[index] : nullptr;
}

// --- Layout ---------------------------------------------------------------------

void frmChart::buildWindow()
{
    // These labels come before everything else because the tab builders fetch them through
    // lblInfo() and put them in their own layouts, which then move them to the right parent. A tab
    // built earlier would get no label for its names.
    for (int i = 0; i < int(m_lblInfo.size()); ++i) {
        if (i == 11 || i == 14)
            continue;
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
        label->setMinimumWidth(160);
        m_lblInfo[i] = label;
    }
    // Without tracking, a label gets mouse moves only while a button is held. The moves reach
    // eventFilter, which refreshes the tooltip.
    m_lblInfo[9]->setMouseTracking(true);
    m_lblInfo[9]->installEventFilter(this);

    auto *fraInfo = new QGroupBox(QStringLiteral("Patient Info"), this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    auto *info = new QVBoxLayout(fraInfo);
    // Each entry points at the member that receives the new box, so one loop can create, name and
    // place the whole header. A new header box needs an entry here and nothing in the loop.
    struct HeaderBox {
        QLineEdit **box;
        const char *name;
        const char *caption;
        int stretch;
    };
    const std::vector<std::vector<HeaderBox>> rows = {
        {{&txtId, "txtId", "Admission #", 1}, {&txtPno, "txtPno", "Hospital #", 1},
         {&txtPatient, "txtPatient", "Patient", 4}, {&txtSex, "txtSex", "Sex", 0}, {&txtAge, "txtAge", "Age", 0}},
        {{&txtDob, "txtDob", "Birth Date", 1}, {&txtRoom, "txtRoom", "Room", 1},
         {&txtDateAdmitted, "txtDateAdmitted", "Admitted", 2}, {&txtDateDischarged, "txtDateDischarged", "Discharged", 2}},
        {{&txtDoctor1, "txtDoctor1", "Admitting", 1}, {&txtDoctor2, "txtDoctor2", "Attending 1", 1},
         {&txtDoctor3, "txtDoctor3", "Attending 2", 1}},
        {{&txtDiagnosis, "txtDiagnosis", "Diagnosis", 1}},
    };
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        for (const HeaderBox &h : row) {
            *h.box = new QLineEdit(fraInfo);
            (*h.box)->setObjectName(QLatin1String(h.name));
            (*h.box)->setReadOnly(true);
            // A stretch of 0 marks a narrow box: sex and age stay within 60 pixels while the
            // others share the rest of the line.
            if (h.stretch == 0)
                (*h.box)->setMaximumWidth(60);
            line->addWidget(new QLabel(QString::fromLatin1(h.caption), fraInfo));
            line->addWidget(*h.box, h.stretch);
        }
        info->addLayout(line);
    }

    // The order of the tabs matters, as other code picks them by position: Form_Load opens tab 0
    // and applySwitches shows or hides tab 2.
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->addTab(buildDetailsTab(), QStringLiteral("Operation Details"));
    SSTab2->addTab(buildOthersTab(), QStringLiteral("Others"));
    SSTab2->addTab(buildCountsTab(), QStringLiteral("Complete/Incomplete"));

    // The button column, from the top: Print, Save, Reset, Close.
    auto *buttons = new QVBoxLayout;
    // The numbers are what cmdOption_Click receives, not positions in the column: 2 prints, 0
    // saves and 1 closes. Print is placed first although its number is the last.
    const std::pair<int, const char *> options[] = {{2, "&Print"}, {0, "&Save"}};
    for (const auto &[index, caption] : options) {
        cmdOption[index] = new QPushButton(QString::fromLatin1(caption), this);
        buttons->addWidget(cmdOption[index]);
    }
    cmdReset = new QPushButton(QStringLiteral("&Reset"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);
    buttons->addWidget(cmdReset);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(cmdOption[1]);
    buttons->addStretch();
    // Runs once all three buttons exist. A push button in a dialog is auto-default unless told
    // otherwise, and Enter in a code box would then press one of them instead of just running the
    // lookup.
    for (int i = 0; i < 3; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    connect(cmdReset, &QPushButton::clicked, this, &frmChart::cmdReset_Click);

    // Made without a parent because the scroll area takes ownership of it in setWidget below.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(fraInfo);
    layout->addWidget(SSTab2, 1);
    // The form is taller than a small screen: it scrolls instead of being
    // cut off, while the commands stay in sight beside it.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrChart"));
    // Lets the form grow with the window; scroll bars appear once the area is smaller than the
    // form's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    buttons->setContentsMargins(0, 9, 9, 9);
    outer->addLayout(buttons);
}

QWidget *frmChart::buildDetailsTab()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);

    // A short box for a code, typed in upper case. Its Enter lookup is attached separately, since
    // each group of boxes has a handler and name labels of its own.
    auto codeBox = [page](const QString &name) {
        auto *box = new QLineEdit(page);
        box->setObjectName(name);
        box->setMaximumWidth(110);
        ui::install<ui::UpperCaseFilter>(box);
        return box;
    };
    auto plainBox = [page](const QString &name) {
        auto *box = new QLineEdit(page);
        box->setObjectName(name);
        return box;
    };
    // Puts a caption, a box and optionally a name label on one row. A box without a name label
    // spans both columns, so it lines up with the rows that have one. The caption is returned for
    // callers that color or hide it later.
    auto addRow = [](QGridLayout *g, int row, const QString &caption, QWidget *box, QWidget *name = nullptr) {
        auto *label = new QLabel(caption, box->parentWidget());
        g->addWidget(label, row, 0);
        g->addWidget(box, row, 1, 1, name ? 1 : 2);
        if (name)
            g->addWidget(name, row, 2);
        return label;
    };

    // Surgeons.
    auto *fraSurgeons = requiredFrame(QStringLiteral("Surgeons"), page);
    auto *surgeons = new QGridLayout(fraSurgeons);
    const char *surgeonCaptions[] = {"Surgeon :", "1st Asst. :", "2nd Asst. :"};
    // The box number, the grid row and the name label's number are the same here, 0 to 2;
    // txtSurgeon_KeyPress relies on it.
    for (int i = 0; i < 3; ++i) {
        txtSurgeon[i] = codeBox(QStringLiteral("txtSurgeon_%1").arg(i));
        addRow(surgeons, i, QString::fromLatin1(surgeonCaptions[i]), txtSurgeon[i], lblInfo(i));
        new dr_records::OnEnter(txtSurgeon[i], [this, i] { txtSurgeon_KeyPress(i); });
    }
    txtOtherSurgeons = plainBox(QStringLiteral("txtOtherSurgeons"));
    addRow(surgeons, 3, QStringLiteral("Others"), txtOtherSurgeons);

    // Anesthesiologists.
    auto *fraAnes = requiredFrame(QStringLiteral("Anesthesiologists"), page);
    auto *anes = new QGridLayout(fraAnes);
    txtAnesthesiologist = codeBox(QStringLiteral("txtAnesthesiologist"));
    addRow(anes, 0, QStringLiteral("Anesthesiologist :"), txtAnesthesiologist, lblInfo(7));
    new dr_records::OnEnter(txtAnesthesiologist, [this] { txtAnesthesiologist_KeyPress(); });
    // The assistants' names go to labels 10 and 12, not to neighbors of 7. The same pairing is
    // written again in txtAnesth_KeyPress and loadRecord, so a change must reach all three.
    for (int i = 0; i < 2; ++i) {
        txtAnesth[i] = codeBox(QStringLiteral("txtAnesth_%1").arg(i));
        addRow(anes, i + 1, i == 0 ? QStringLiteral("1st Asst. :") : QStringLiteral("2nd Asst. :"), txtAnesth[i],
               lblInfo(i == 0 ? 10 : 12));
        new dr_records::OnEnter(txtAnesth[i], [this, i] { txtAnesth_KeyPress(i); });
    }
    // Not a codeBox: the lookup replaces the typed text with the name of the anesthesia, which
    // needs the full width.
    txtAnesthesia = new QLineEdit(page);
    txtAnesthesia->setObjectName(QStringLiteral("txtAnesthesia"));
    ui::install<ui::UpperCaseFilter>(txtAnesthesia);
    new dr_records::OnEnter(txtAnesthesia, [this] { txtAnesthesia_KeyPress(); });
    lblAnesthesiaType = addRow(anes, 3, QStringLiteral("Anesthesia Type"), txtAnesthesia);
    lblAnesthesiaType->setObjectName(QStringLiteral("lblAnesthesiaType"));
    setCaptionColor(lblAnesthesiaType, RequiredColor);

    // Scrub and circulating nurses.
    auto *fraScrub = requiredFrame(QStringLiteral("Scrub Nurses"), page);
    auto *scrub = new QGridLayout(fraScrub);
    // Two of the three boxes of txtSNurse are made here, with labels 3 and 4. The third is made in
    // the procedure frame further down.
    for (int i = 0; i < 2; ++i) {
        txtSNurse[i] = codeBox(QStringLiteral("txtSNurse_%1").arg(i));
        addRow(scrub, i, QStringLiteral("S. Nurse %1:").arg(i + 1), txtSNurse[i], lblInfo(3 + i));
        new dr_records::OnEnter(txtSNurse[i], [this, i] { txtSNurse_KeyPress(i); });
    }
    txtSOthers = plainBox(QStringLiteral("txtSOthers"));
    addRow(scrub, 2, QStringLiteral("Others"), txtSOthers);

    auto *fraCirc = requiredFrame(QStringLiteral("Circulating Nurses"), page);
    auto *circ = new QGridLayout(fraCirc);
    for (int i = 0; i < 2; ++i) {
        txtCNurse[i] = codeBox(QStringLiteral("txtCNurse_%1").arg(i));
        addRow(circ, i, QStringLiteral("C. Nurse %1:").arg(i + 1), txtCNurse[i], lblInfo(5 + i));
        new dr_records::OnEnter(txtCNurse[i], [this, i] { txtCNurse_KeyPress(i); });
    }
    txtCOthers = plainBox(QStringLiteral("txtCOthers"));
    addRow(circ, 2, QStringLiteral("Others"), txtCOthers);

    // Date and time of the operation.
    auto *fraTimes = requiredFrame(QStringLiteral("Date/Time of Operation"), page);
    auto *times = new QFormLayout(fraTimes);
    dtpOp = datePicker(fraTimes, QStringLiteral("dtpOp"));
    dtpOut = datePicker(fraTimes, QStringLiteral("dtpOut"));
    // No picker is made for 5 and 6, so loops over dtpOperation have to list their numbers instead
    // of counting from 0 to 8.
    for (int i : {1, 2, 3, 4, 7, 8})
        dtpOperation[i] = timePicker(fraTimes, QStringLiteral("dtpOperation_%1").arg(i));
    dtpOperation[0] = datePicker(fraTimes, QStringLiteral("dtpOperation_0"));
    // Pickers 0 and 3 are not shown, but ResetChartEntry still sets them at each opening, so they
    // must exist.
    dtpOperation[0]->hide();
    dtpOperation[3]->hide();
    dtpAnesDone = timePicker(fraTimes, QStringLiteral("dtpAnesDone"));
    times->addRow(QStringLiteral("Operation Date:"), dtpOp);
    times->addRow(QStringLiteral("Time In :"), dtpOperation[7]);
    times->addRow(QStringLiteral("Anesthesia Time :"), dtpOperation[4]);
    times->addRow(QStringLiteral("Cutting Time :"), dtpOperation[1]);
    times->addRow(QStringLiteral("Closing Time :"), dtpOperation[2]);
    lblAnesDone = new QLabel(QStringLiteral("Anes. Done:"), fraTimes);
    lblAnesDone->setObjectName(QStringLiteral("lblAnesDone"));
    times->addRow(lblAnesDone, dtpAnesDone);
    times->addRow(QStringLiteral("Date Out :"), dtpOut);
    times->addRow(QStringLiteral("Time Out:"), dtpOperation[8]);
    // The frame's captions are black; only its title is red.
    for (QLabel *label : fraTimes->findChildren<QLabel *>())
        setCaptionColor(label, PlainColor);

    // Procedure and room.
    auto *fraProcedure = new QGroupBox(QStringLiteral("Procedure/Room"), page);
    auto *procedure = new QGridLayout(fraProcedure);
    txtOPerformed = new QLineEdit(fraProcedure);
    txtOPerformed->setObjectName(QStringLiteral("txtOPerformed"));
    // Starts locked; applySwitches opens it when the settings let the procedure be chosen without
    // a posted charge.
    txtOPerformed->setReadOnly(true);
    txtOPerformed->setMaximumWidth(110);
    txtOPerformed->installEventFilter(this);
    new dr_records::OnEnter(txtOPerformed, [this] { txtOPerformed_KeyPress(); });
    lblProcedure = addRow(procedure, 0, QStringLiteral("Procedure"), txtOPerformed, lblInfo(9));
    cboORRoom = new QComboBox(fraProcedure);
    cboORRoom->setObjectName(QStringLiteral("cboORRoom"));
    // Editable so that a stored room can be shown as text even when it is no longer in the list of
    // active rooms.
    cboORRoom->setEditable(true);
    lblORRoom = addRow(procedure, 1, QStringLiteral("OR Rm#. :"), cboORRoom);
    cboCategory = new QComboBox(fraProcedure);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->addItems({QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor"),
                           QStringLiteral("Open Heart")});
    // Adding entries selects the first one, so the selection is taken back; otherwise a chart
    // without a category would show "Major".
    cboCategory->setCurrentIndex(-1);
    lblCategory = addRow(procedure, 2, QStringLiteral("Category"), cboCategory);
    auto *sponge = new QWidget(fraProcedure);
    auto *spongeLayout = new QHBoxLayout(sponge);
    spongeLayout->setContentsMargins(0, 0, 0, 0);
    // The group keeps the two options exclusive, and its ids follow the array: 0 for a complete
    // count, 1 for the other. applySiteRules changes the captions, not these positions.
    auto *spongeGroup = new QButtonGroup(sponge);
    for (int i = 0; i < 2; ++i) {
        optSponge[i] = new QRadioButton(i == 0 ? QStringLiteral("Yes") : QStringLiteral("No"), sponge);
        optSponge[i]->setObjectName(QStringLiteral("optSponge_%1").arg(i));
        spongeGroup->addButton(optSponge[i], i);
        spongeLayout->addWidget(optSponge[i]);
    }
    lblSpongeCount = addRow(procedure, 3, QStringLiteral("Sponge Count :"), sponge);
    // The third box of txtSNurse; its name is shown in label 13, apart from 3 and 4 of the scrub
    // nurses.
    txtSNurse[2] = codeBox(QStringLiteral("txtSNurse_2"));
    new dr_records::OnEnter(txtSNurse[2], [this] { txtSNurse_KeyPress(2); });
    lblNurse = addRow(procedure, 4, QStringLiteral("Nurse"), txtSNurse[2], lblInfo(13));
    lblProcedure->setObjectName(QStringLiteral("lblProcedure"));
    lblORRoom->setObjectName(QStringLiteral("lblORRoom"));
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    lblSpongeCount->setObjectName(QStringLiteral("lblSpongeCount"));
    lblNurse->setObjectName(QStringLiteral("lblNurse"));
    setCaptionColor(lblProcedure, RequiredColor);
    setCaptionColor(lblORRoom, RequiredColor);
    setCaptionColor(lblCategory, PlainColor);
    setCaptionColor(lblNurse, NurseColor);

    auto *fraRemarks = new QGroupBox(QStringLiteral("Remarks"), page);
    auto *remarks = new QVBoxLayout(fraRemarks);
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    remarks->addWidget(txtRemarks);

    auto *prophylaxis = new QWidget(page);
    auto *prophylaxisLayout = new QVBoxLayout(prophylaxis);
    prophylaxisLayout->setContentsMargins(0, 0, 0, 0);
    prophylaxisLayout->addWidget(new QLabel(QStringLiteral("Antiobiotic Prophylaxis Given"), prophylaxis));
    txtProphylaxis = new QLineEdit(prophylaxis);
    txtProphylaxis->setObjectName(QStringLiteral("txtProphylaxis"));
    prophylaxisLayout->addWidget(txtProphylaxis);
    prophylaxisLayout->addStretch();

    // Carries the stored AROD doctor to the save; never shown.
    fraAROD = new QGroupBox(QStringLiteral("AROD"), page);
    fraAROD->setObjectName(QStringLiteral("fraAROD"));
    auto *arod = new QHBoxLayout(fraAROD);
    txtAROD = new QLineEdit(fraAROD);
    txtAROD->setObjectName(QStringLiteral("txtAROD"));
    arod->addWidget(txtAROD);
    arod->addWidget(lblInfo(8));
    fraAROD->hide();

    grid->addWidget(fraSurgeons, 0, 0);
    grid->addWidget(fraAnes, 1, 0);
    grid->addWidget(fraScrub, 2, 0);
    grid->addWidget(fraCirc, 3, 0);
    grid->addWidget(fraTimes, 0, 1, 2, 1);
    grid->addWidget(fraProcedure, 2, 1, 2, 1);
    grid->addWidget(fraRemarks, 4, 0);
    grid->addWidget(prophylaxis, 4, 1);
    grid->addWidget(fraAROD, 5, 0);
    return page;
}

QWidget *frmChart::buildOthersTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *rvs = new QGridLayout;
    txtPhicCode = new QLineEdit(page);
    txtPhicCode->setObjectName(QStringLiteral("txtPhicCode"));
    txtPhicCode->setMaximumWidth(140);
    // Takes the place of both the upper-case filter and the Enter handler of the other code boxes,
    // since each edit here must also empty the description and points.
    new RvsCodeKeys(txtPhicCode, this);
    txtRVSDescription = new QPlainTextEdit(page);
    txtRVSDescription->setObjectName(QStringLiteral("txtRVSDescription"));
    txtRVSDescription->setReadOnly(true);
    txtRVSDescription->setMaximumHeight(60);
    lblRVSCode = new QLabel(QStringLiteral("RVS Code (PHIC)"), page);
    lblRVSDescription = new QLabel(QStringLiteral("RVS Description"), page);
    lblRVSPoints = new QLabel(QStringLiteral("RVS Points"), page);
    lblRVSCode->setObjectName(QStringLiteral("lblRVSCode"));
    lblRVSDescription->setObjectName(QStringLiteral("lblRVSDescription"));
    lblRVSPoints->setObjectName(QStringLiteral("lblRVSPoints"));
    for (QLabel *label : {lblRVSCode, lblRVSDescription, lblRVSPoints})
        setCaptionColor(label, RequiredColor);
    rvs->addWidget(lblRVSCode, 0, 0);
    rvs->addWidget(txtPhicCode, 1, 0);
    rvs->addWidget(lblRVSDescription, 0, 1);
    rvs->addWidget(txtRVSDescription, 1, 1);
    rvs->addWidget(lblRVSPoints, 0, 2);
    rvs->addWidget(lblInfo(15), 1, 2);
    rvs->setColumnStretch(1, 1);
    layout->addLayout(rvs);

    SSTab1 = new QTabWidget(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const char *captions[] = {"Prep-Operative Diagnosis", "Post-Operative Diagnosis", "Prep-Operative Condition",
                              "Post-Operative Condition", "Meds./ I. V.", "Drains", "Pathological Findings",
                              "Operation Techniques", "Operative Findings", "Operation Done (Specific Description)"};
    // The number of an entry box is also its tab position. applySiteRules hides tabs by this
    // number and loadRecord fills the boxes by it, so the captions cannot be reordered alone.
    for (int i = 0; i < 10; ++i) {
        txtEntry[i] = new QPlainTextEdit(SSTab1);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry_%1").arg(i));
        SSTab1->addTab(txtEntry[i], QString::fromLatin1(captions[i]));
    }
    layout->addWidget(SSTab1, 1);
    return page;
}

QWidget *frmChart::buildCountsTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    // Builds one Complete/Incomplete pair with option 0 for "Y" and 1 for "N". The button group is
    // needed beyond exclusiveness: loadRecord reaches it through the first option's group() to
    // clear both.
    auto pair = [page, layout](const QString &title, const QString &name, std::array<QRadioButton *, 2> &options) {
        auto *frame = new QGroupBox(title, page);
        auto *box = new QVBoxLayout(frame);
        auto *group = new QButtonGroup(frame);
        for (int i = 0; i < 2; ++i) {
            options[i] = new QRadioButton(i == 0 ? QStringLiteral("Complete") : QStringLiteral("Incomplete"), frame);
            options[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
            group->addButton(options[i], i);
            box->addWidget(options[i]);
        }
        layout->addWidget(frame);
    };
    pair(QStringLiteral("Instruments"), QStringLiteral("optInstruments"), optInstruments);
    pair(QStringLiteral("Sutures/Blade"), QStringLiteral("optSutures"), optSutures);
    pair(QStringLiteral("Sponge Count"), QStringLiteral("optSpongeCount"), optSpongeCount);
    layout->addStretch();
    return page;
}

// --- Opening --------------------------------------------------------------------

bool frmChart::Form_Load()
{
    try {
        // The settings come first, as applySiteRules and loadRecord both branch on the site code.
        LoadHospitalSettings();
        applySiteRules();
        ResetChartEntry();

        // Taken after ResetChartEntry, which has just read the server's date afresh; taken earlier
        // it could be that of a former opening.
        const QDate today = session().ServerDate.date();
        SSTab2->setCurrentIndex(0);
        dtpOp->setDate(today);
        dtpOut->setDate(today);

        // ResetChartEntry empties both of these, so the opener's procedure is filled in after it.
        // A stored row may then replace the name in label 9, while the code stays the opener's.
        lblInfo(9)->setText(m_procedureName);
        txtOPerformed->setText(m_procedureID);

        // What the save checks is read before what the window shows: a save
        // by another workstation in between makes this window's save stop.
        m_asRead = chartRows(sqlconnection(), patient().OperatingNum.trimmed().toLongLong(), dr_records::ReadFor::Window);
        loadRecord();
        // Follows the loading of the record, so the switches settle what is visible once the
        // values are in place.
        applySwitches();
        m_entries.take(this);
        txtSurgeon[0]->setFocus(Qt::OtherFocusReason);   // the chart is filled from its surgeon on
        return true;
    } catch (const std::exception &e) {
        // Whatever throws on the way, such as an admission date that is not known or an unusable
        // stored time, ends here: the message is shown and the caller learns by false that the
        // window is not ready.
        ShowUnexpectedError(e);
        return false;
    }
}

void frmChart::applySiteRules()
{
    // Tabs are hidden, not removed, so the positions of the others stay equal to their txtEntry
    // numbers. Both directions are set each time, so a change of site leaves no tab behind in the
    // wrong state.
    const bool vrt = settings().SiteCode == QLatin1String("VRT");
    for (int i : {2, 3, 6})
        SSTab1->setTabVisible(i, !vrt);
    SSTab1->setTabVisible(9, vrt);
    optSponge[0]->setText(vrt ? QStringLiteral("Complete") : QStringLiteral("Yes"));
    optSponge[1]->setText(vrt ? QStringLiteral("Incomplete") : QStringLiteral("No"));
}

void frmChart::ResetChartEntry()
{
    LoadChartPatient();

    // Read afresh at every opening: a date read days ago would date a new
    // chart before the admission of a patient admitted since.
    LoadServerDate();
    // The admission date is read back from the box, so LoadChartPatient has to run before this
    // point.
    const QDateTime now = session().ServerDate;
    const QDate admitted = formats::parseDate(txtDateAdmitted->text());
    if (!admitted.isValid())
        throw std::runtime_error("The admission date of the patient is not known, so the operation cannot be dated.");
    // Checked here because a picker given a date below its minimum moves it up to the minimum
    // without a word: the operation would be dated to the admission day. Admission on the same day
    // passes.
    if (now.date() < admitted)
        throw std::runtime_error(QStringLiteral("The date %1 lies before the admission date %2.")
                                     .arg(formats::formatDate(now.date()), formats::formatDate(admitted))
                                     .toStdString());
    // The minimum goes in before the date, which the check above has shown to lie on or after it.
    dtpOperation[0]->setMinimumDate(admitted);
    dtpOperation[0]->setDate(now.date());

    // One reading of the clock fills all the times, so they start out equal; loadRecord then
    // overwrites those that are stored.
    for (int i : {1, 2, 3, 4, 7, 8})
        dtpOperation[i]->setDateTime(timeOfDay(now.time()));
    if (Parameters().ShowAnesthesiaDone())
        dtpAnesDone->setDateTime(timeOfDay(now.time()));

    // The procedure code is emptied here as well, which is why Form_Load sets it only after this
    // method has returned.
    for (QLineEdit *box : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
                           txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD, txtOPerformed})
        box->clear();
    txtRemarks->clear();
    for (int i = 0; i < 8; ++i)
        txtEntry[i]->clear();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        lblInfo(i)->clear();

    // The default of a chart without a stored row. With a row, loadRecord decides anew.
    optSponge[0]->setChecked(true);
    LoadOperatingRooms();
}

void frmChart::LoadChartPatient()
{
    const QString idNum = patient().IDNum;
    txtId->setText(idNum);
    // The hospital number goes into the box first because the header lookup below takes it from
    // there.
    txtPno->setText(patient().HospNum);
    // The number is taken as it stands: only a last "B" makes a visit.
    patient().PatientType = IsOutPatientVisitAsGiven(idNum) ? QStringLiteral("O") : QStringLiteral("I");
    const PatientHeader h = loadPatientHeader(idNum, txtPno->text());
    // Emptied when no header is found, so the name of an earlier patient cannot stay in it.
    m_motherLastName = h.found ? h.lastName.trimmed() : QString();
    if (!h.found)
        return;
    // A visit shows its patient only when her record was found.
    if (!h.visit || h.patientFound) {
        txtPatient->setText(h.name());
        txtSex->setText(h.sex);
        txtDob->setText(h.birthDateText());
        txtAge->setText(h.age);
        txtRoom->setText(h.roomId);
        txtDoctor1->setText(h.doctors[0].name);
        txtDoctor2->setText(h.doctors[1].name);
        txtDoctor3->setText(h.doctors[2].name);
    }
    // The admitting diagnosis belongs to an admission, so it is left out for a visit. The dates
    // below are shown for both.
    if (!h.visit)
        txtDiagnosis->setText(h.admittingDiagnosis);
    txtDateAdmitted->setText(h.admittedText());
    txtDateDischarged->setText(h.dischargedText());
}

void frmChart::LoadOperatingRooms()
{
    try {
        // A room without a status counts as active, because ISNULL turns Null into "Y". The list
        // follows SORTORDER, not the room names.
        const db::Recordset rs = sqlconnection().query(QStringLiteral(
            "SELECT RoomName as [Room Name] FROM SCHEDULE..tbORRoom where ISNULL(STATUS,'Y') = 'Y' ORDER BY SORTORDER"));
        cboORRoom->clear();
        for (int r = 0; r < rs.rowCount(); ++r)
            cboORRoom->addItem(rs.textAt(r, QStringLiteral("Room Name")));
        // The first entry added to an empty list becomes the current one, so the selection and the
        // text are both emptied; a new chart must not appear to have a room.
        cboORRoom->setCurrentIndex(-1);
        cboORRoom->setEditText(QString());
    } catch (const std::exception &e) {
        // A failure here is reported and goes no further: the window still opens, with a room
        // typed by hand if need be.
        ShowUnexpectedError(e);
    }
}

void frmChart::loadRecord()
{
    db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..Get_DRChartDetails"),
                                            {patient().HospNum, patient().IDNum, patient().OperatingNum});
    // No stored row means a new chart: the defaults of ResetChartEntry stay as they are.
    if (rs.eof())
        return;

    auto text = [&rs](const char *column) { return rs.text(QLatin1String(column)); };
    txtSurgeon[0]->setText(text("SurgeonID1"));
    txtSurgeon[1]->setText(text("SurgeonID2"));
    txtSurgeon[2]->setText(text("SurgeonID3"));
    txtSNurse[0]->setText(text("SnurseID1"));
    txtSNurse[1]->setText(text("SnurseID2"));
    txtCNurse[0]->setText(text("CnurseID1"));
    txtCNurse[1]->setText(text("CnurseID2"));
    txtAnesthesiologist->setText(text("AnestheID"));
    txtAnesthesia->setText(text("Anesthesia"));

    // Dates and times: only those not empty; the times of operation keep
    // their stored date, the others are taken as a date or a time alone.
    auto asStored = [&rs](const char *column, QDateTimeEdit *picker) {
        // An empty column gives an invalid value and the picker keeps the time set at opening. A
        // stored value keeps its date, although the picker displays the time alone, and loses its
        // milliseconds.
        const QDateTime value = storedDateTime(rs, QLatin1String(column));
        if (value.isValid())
            picker->setDateTime(QDateTime(value.date(), QTime(value.time().hour(), value.time().minute(), value.time().second())));
    };
    auto asDate = [&rs](const char *column, QDateEdit *picker) {
        const QDateTime value = storedDateTime(rs, QLatin1String(column));
        if (value.isValid())
            picker->setDate(value.date());
    };
    // Drops the stored date: 14:30 on 5 March becomes 14:30 on the zero date.
    auto asTime = [&rs](const char *column, QDateTimeEdit *picker) {
        const QDateTime value = storedDateTime(rs, QLatin1String(column));
        if (value.isValid())
            picker->setDateTime(timeOfDay(value.time()));
    };
    // The two operation times and the anesthesia time go through asStored, the patient's coming in
    // and going out through asTime. Swapping the helpers would look the same on screen but change
    // the date that the picker holds.
    asStored("OperationTime1", dtpOperation[1]);
    asStored("OperationTime2", dtpOperation[2]);
    asStored("AnesthesiaTime", dtpOperation[4]);
    asDate("OperationDate", dtpOp);
    asTime("PatientIn", dtpOperation[7]);
    asTime("PatientOut", dtpOperation[8]);
    asDate("OperationDateEnd", dtpOut);

    txtAnesth[0]->setText(text("Anesth1"));
    txtAnesth[1]->setText(text("Anesth2"));
    lblInfo(10)->setText(text("Anesth1Name"));
    lblInfo(12)->setText(text("Anesth2Name"));
    txtSNurse[2]->setText(text("Nurse3"));
    lblInfo(13)->setText(text("Nurse3Name"));
    txtAROD->setText(text("AROD"));
    txtRemarks->setPlainText(text("Remarks"));
    lblInfo(8)->setText(text("ARODoctor"));
    // The position in this list is the label's number. Position 8 is left out because that label
    // has been filled from ARODoctor just above.
    const char *names[] = {"Surgeon1", "Surgeon2", "Surgeon3", "SNurse1", "SNurse2", "CNurse1", "CNurse2",
                           "Anesthesiologist", nullptr, "Procedures"};
    for (int i = 0; i < 10; ++i) {
        if (names[i])
            lblInfo(i)->setText(text(names[i]));
    }
    txtCOthers->setText(text("CNOthers"));
    txtSOthers->setText(text("SNOthers"));
    cboORRoom->setEditText(text("ORNumber"));
    if (HasField(rs, QStringLiteral("Prophylaxis")))
        txtProphylaxis->setText(text("Prophylaxis"));

    const QString site = settings().SiteCode;
    // For these two sites the RVS code is the procedure the window was opened for, not the stored
    // PHICCode. For the others the stored code is used and its description looked up, unless the
    // code is blank.
    if (site != QLatin1String("KWZ") && site != QLatin1String("VRT")) {
        txtPhicCode->setText(text("PHICCode"));
        if (!txtPhicCode->text().trimmed().isEmpty())
            txtRVSDescription->setPlainText(GetRVSDescription(txtPhicCode->text()));
    } else {
        txtPhicCode->setText(m_procedureID);
        txtRVSDescription->setPlainText(m_procedureName);
    }
    // Looked up from the box, so it must follow both branches above, whichever of them filled the
    // code.
    lblInfo(15)->setText(GetRVSUnit(txtPhicCode->text()));

    txtOtherSurgeons->setText(text("OtherSurgeons"));
    // The position in this list is the number of the entry box. The tenth box is handled apart,
    // since its column may be absent from the result.
    const char *entries[] = {"prod", "psod", "procnd", "psoc", "meds", "drains", "pf", "ot", "Opfindings"};
    for (int i = 0; i < 9; ++i)
        txtEntry[i]->setPlainText(text(entries[i]));
    if (HasField(rs, QStringLiteral("SpecificDesc")))
        txtEntry[9]->setPlainText(text("SpecificDesc"));

    // Only the four stored codes name a category; "01" or " 1" is none.
    const QString category = text("Category");
    // Goes from code to name to list entry: "1" is "Medium", entry 1; "2" is "Minor", entry 2; "3"
    // is "Major", entry 0. An empty or unknown code leaves -1, which selects nothing.
    int categoryIndex = -1;
    for (int code = 1; code <= 4; ++code) {
        if (category == QString::number(code))
            categoryIndex = cboCategory->findText(QString::fromLatin1(kCategories[code - 1]));
    }
    cboCategory->setCurrentIndex(categoryIndex);

    // A stored count selects its option; anything else selects neither.
    auto choose = [](std::array<QRadioButton *, 2> &pair, const QString &value) {
        // An exclusive group refuses to leave all its options unchecked, so it is made
        // non-exclusive while both are set. Without this an earlier choice would stay on when the
        // stored value is neither "Y" nor "N".
        QButtonGroup *group = pair[0]->group();
        group->setExclusive(false);
        pair[0]->setChecked(value == QLatin1String("Y"));
        pair[1]->setChecked(value == QLatin1String("N"));
        group->setExclusive(true);
    };
    // The sponge count SC has two places on the window, and the same switch that shows one of them
    // in applySwitches picks the one to fill. In the plain pair anything but exactly "Y", an empty
    // value included, selects the second option.
    if (Parameters().ShowCompleteInc()) {
        choose(optSpongeCount, text("SC"));
        choose(optInstruments, text("Instrument"));
        choose(optSutures, text("Sutures"));
    } else if (text("SC") == QLatin1String("Y")) {
        optSponge[0]->setChecked(true);
    } else {
        optSponge[1]->setChecked(true);
    }

    if (Parameters().ShowAnesthesiaDone())
        asStored("AnesthesiaEndTime", dtpAnesDone);
}

void frmChart::applySwitches()
{
    // Each switch is applied in both directions, so a window opened again follows the present
    // settings and not those of its last opening.
    const clsParameters &flags = Parameters();
    const QColor rvs = flags.DontRequirePHICCOde() ? PlainColor : RequiredColor;
    for (QLabel *label : {lblRVSCode, lblRVSDescription, lblRVSPoints})
        setCaptionColor(label, rvs);

    // An operating number that is empty or "0" hides the Reset button.
    const QString number = patient().OperatingNum.trimmed();
    cmdReset->setVisible(!number.isEmpty() && number != QLatin1String("0"));

    lblAnesDone->setVisible(flags.ShowAnesthesiaDone());
    dtpAnesDone->setVisible(flags.ShowAnesthesiaDone());

    // Exactly one of the two forms of the sponge count is visible: the pair beside the procedure
    // or the third tab.
    const bool counts = flags.ShowCompleteInc();
    lblSpongeCount->setVisible(!counts);
    optSponge[0]->setVisible(!counts);
    optSponge[1]->setVisible(!counts);
    SSTab2->setTabVisible(2, counts);

    setCaptionColor(lblCategory, flags.RequireChartCategory() ? RequiredColor : PlainColor);

    // Without a posted charge the procedure is chosen here.
    txtOPerformed->setReadOnly(!flags.ClinicalOperationWithNoPostCharge());
}

// --- Closing and keys -----------------------------------------------------------

void frmChart::done(int result)
{
    // The next opening starts from what its opener sets.
    m_refNum.clear();
    // Form_Load copies these two into the window, so values left over would appear as the
    // procedure of the next chart. The opener therefore has to set them again before each opening.
    m_procedureID.clear();
    m_procedureName.clear();
    QDialog::done(result);
}

void frmChart::keyPressEvent(QKeyEvent *event)
{
    // Escape does not drop the entries: the window closes through "&Close".
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape by rejecting the dialog. Accepting the event also keeps it
        // from travelling on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmChart::eventFilter(QObject *watched, QEvent *event)
{
    // Refreshed at each move, so the tooltip follows a name that a lookup or a stored row has
    // changed since.
    if (watched == lblInfo(9) && event->type() == QEvent::MouseMove)
        lblInfo_MouseMove(9);
    // The procedure box takes upper-case letters only while it can be typed in.
    if (watched == txtOPerformed && event->type() == QEvent::KeyPress && !txtOPerformed->isReadOnly()) {
        // Done by hand rather than with the filter of the other code boxes, because the box is
        // locked or open depending on a setting, and a locked box must not change.
        auto *key = static_cast<QKeyEvent *>(event);
        const QString upper = key->text().toUpper();
        // Alt or Ctrl with a letter is a command, not typing.
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!command && upper != key->text()) {
            // insert() replaces a selection just as typing does. The key itself is then swallowed,
            // or "a" would give "Aa". Digits and keys without text equal their upper case and take
            // the normal way.
            txtOPerformed->insert(upper);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The label may be narrower than the procedure's name; the tooltip gives it in full.
void frmChart::lblInfo_MouseMove(int index)
{
    if (index == 9)
        lblInfo(9)->setToolTip(lblInfo(9)->text());
}

// --- Lookups of the code boxes --------------------------------------------------

void frmChart::doctorLookup(QLineEdit *box, QLabel *label)
{
    // The focus moves on only when the lookup reports success, so a doctor who was not found can
    // be corrected on the spot.
    if (dr_records::FillDoctorBox(box, label))
        focusNextChild();
}

// Unlike doctorLookup, this moves on whatever the lookup gives, so an unknown nurse does not hold
// the focus.
void frmChart::staffLookup(QLineEdit *box, QLabel *label)
{
    dr_records::FillStaffBox(box, label);
    focusNextChild();
}

void frmChart::txtSurgeon_KeyPress(int index)
{
    guarded([&] { doctorLookup(txtSurgeon[index], lblInfo(index)); });
}

void frmChart::txtAnesthesiologist_KeyPress()
{
    guarded([&] { doctorLookup(txtAnesthesiologist, lblInfo(7)); });
}

void frmChart::txtAnesth_KeyPress(int index)
{
    // Assistant 0 has its name in label 10, assistant 1 in label 12, as laid out in
    // buildDetailsTab.
    guarded([&] { doctorLookup(txtAnesth[index], lblInfo(index == 0 ? 10 : 12)); });
}

void frmChart::txtCNurse_KeyPress(int index)
{
    guarded([&] { staffLookup(txtCNurse[index], lblInfo(index == 0 ? 5 : 6)); });
}

void frmChart::txtSNurse_KeyPress(int index)
{
    // Label numbers by box: the two scrub nurses have 3 and 4, the nurse of the procedure frame
    // has 13. The index must be 0 to 2.
    static const int labels[] = {3, 4, 13};
    guarded([&] { staffLookup(txtSNurse[index], lblInfo(labels[index])); });
}

void frmChart::txtAnesthesia_KeyPress()
{
    guarded([&] {
        clsCodeSearch *search = session().CodeSearch;
        if (!search)
            return;
        // The standing search mode is used as it is.
        search->OtherSectionID = QStringLiteral("EA");
        // A search that gives nothing leaves the typed text and the focus where they are.
        if (!search->SearchListing(txtAnesthesia->text(), kOtherRevenues))
            return;
        // The box receives the name and not a code, so at the save CheckAnesthesiaType can ask
        // only whether there is any text.
        txtAnesthesia->setText(search->OtherRevenueRecord.OtherRevenue);
        focusNextChild();
    });
}

void frmChart::txtOPerformed_KeyPress()
{
    // Enter does nothing while the procedure comes from a posted charge; the box is read-only then
    // too.
    if (!Parameters().ClinicalOperationWithNoPostCharge())
        return;
    guarded([&] {
        clsCodeSearch *search = session().CodeSearch;
        if (!search)
            return;
        // The section and the mode are set on the search shared by the whole session, so each use
        // has to set what it depends on. CheckProcedure asks in the same section, "OR".
        search->OtherSectionID = QStringLiteral("OR");
        search->SearchMode = true;
        if (!search->SearchListing(txtOPerformed->text(), kOtherRevenues))
            return;
        // Code and name are replaced together, so the label always describes the code in the box
        // after a lookup.
        txtOPerformed->setText(search->OtherRevenueRecord.ResultCode);
        lblInfo(9)->setText(search->OtherRevenueRecord.OtherRevenue);
        focusNextChild();
    });
}

void frmChart::txtPhicCode_KeyPress()
{
    guarded([&] {
        const QString site = settings().SiteCode;
        // The PHIC way is taken only when the site is neither VRT nor KWZ and the settings do not
        // ask for other descriptions; otherwise the general RVS list below is shown.
        const bool phicRoute = site != QLatin1String("VRT") && site != QLatin1String("KWZ")
                               && !Parameters().UseNonPHICDescription();
        if (phicRoute) {
            const QString code = txtPhicCode->text();
            txtRVSDescription->setPlainText(GetRVSDescription(code));
            lblInfo(15)->setText(GetRVSUnit(code));
            // A code with a description is settled without a window. Only a code that gives none,
            // a blank one for instance, brings up the picker, which starts from the typed code.
            if (!txtRVSDescription->toPlainText().trimmed().isEmpty())
                return;
            auto &picker = ui::window<frmPHICRVS>();
            picker.SetKey(code);
            picker.exec();
            // The three values are copied before the unload, since the reference must not be used
            // once its window has been dropped.
            txtPhicCode->setText(picker.PHICCode());
            txtRVSDescription->setPlainText(picker.PHICDescription());
            lblInfo(15)->setText(picker.Unit());
            ui::unload<frmPHICRVS>();
            return;
        }
        ShowRvsList();
        // The list leaves its choice in the session's lookup object. Without that object the typed
        // code stays, with the description and points already emptied by the key filter.
        if (RVS *lookup = session().RVSLookup) {
            txtPhicCode->setText(lookup->RVSCode);
            txtRVSDescription->setPlainText(lookup->RVSDescription);
            lblInfo(15)->setText(lookup->RVSPoints);
        }
    });
}

// --- Checks of the save ---------------------------------------------------------

namespace {

// The code search in exact-code mode: true when `text` is a code of `kind`.
bool acceptedCode(const QString &text, int kind, const QString &section = QString())
{
    // Without the search component no code can be confirmed, so the checks that use this function
    // fail.
    clsCodeSearch *search = session().CodeSearch;
    if (!search)
        return false;
    // The mode stays switched off on the shared search after the check. Code that needs the other
    // mode has to set it first, as txtOPerformed_KeyPress does.
    search->SearchMode = false;
    // With no section given, the one set by the last search stays in place; the doctors are asked
    // for in this way.
    if (!section.isEmpty())
        search->OtherSectionID = section;
    return search->SearchListing(text, kind);
}

} // namespace

// One accepted doctor among the three boxes is enough, and the search stops at the first. Blank
// boxes are skipped: an empty first box with a valid code in the second gives true.
bool frmChart::CheckSurgeons()
{
    for (QLineEdit *box : txtSurgeon) {
        if (!box->text().trimmed().isEmpty() && acceptedCode(box->text(), kDoctors))
            return true;
    }
    return false;
}

// Looks at the main anesthesiologist alone; the two assistants have no part in it. A blank box
// fails without a search.
bool frmChart::CheckAnesthesiologists()
{
    return !txtAnesthesiologist->text().trimmed().isEmpty() && acceptedCode(txtAnesthesiologist->text(), kDoctors);
}

// Any text that is not blank will do; it is not compared with the catalogue.
bool frmChart::CheckAnesthesiaType()
{
    return !txtAnesthesia->text().trimmed().isEmpty();
}

// The blank test comes first so that no empty code is sent to the search. The code must be one of
// the other revenues in section "OR", the same section the box's own lookup offers.
bool frmChart::CheckProcedure()
{
    return !txtOPerformed->text().trimmed().isEmpty()
           && acceptedCode(txtOPerformed->text(), kOtherRevenues, QStringLiteral("OR"));
}
