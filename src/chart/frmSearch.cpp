/*
 * Builds the patient list window: a panel of search boxes and links beside a grid filled from a
 * stored procedure. The category buttons, Search, Refresh and Enter in a box lead through
 * Command1_Click into LoadPatientList, which binds the rows, colours them and enters row 1.
 * Selection writes to the shared patient() context in two stages: entering a cell moves the
 * numbers, while a click looks up the master record and the stay and fills in the rest. Opening a
 * chart, by double-click, Enter or link, first asks rowChosen whether that context still matches
 * the grid row.
 */
#include "chart/frmSearch.h"

#include "chart/ChartComponents.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

// The legend swatches and the row text both take the billed and cash-basis colours from here, so a
// change keeps legend and rows in step.
const QColor frmSearch::BilledColor(0, 0, 255);
const QColor frmSearch::CashBasisColor(255, 0, 0);
const QColor frmSearch::EvenRowColor(197, 226, 254);

namespace {

// The last-name box takes no digits and upper-cases letters.
class LastNameFilter : public ui::UpperCaseFilter {
public:
    using ui::UpperCaseFilter::UpperCaseFilter;

protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override
    {
        // Keys such as the arrows carry no text, so the length is tested before at(0) is read.
        // Returning true ends the handling of a digit here; other keys go on to the upper-casing
        // filter.
        const QString text = event->text();
        if (text.size() == 1 && ui::KeyPressHelper::IsNumber(text.at(0).unicode()))
            return true;
        return ui::UpperCaseFilter::filterKey(receiver, event);
    }
};

// The format string of the grid: "  |<Hospital #|<ADM. Num.|< Patient Name ... ".
const QStringList &gridCaptions()
{
    // The entries line up with columns 0 to 8 of the Column enum. The last two are blank because
    // layOutGrid gives those columns no width.
    static const QStringList captions = {
        QStringLiteral("  "),
        QStringLiteral("Hospital #"),
        QStringLiteral("ADM. Num."),
        QStringLiteral(" Patient Name                    "),
        QStringLiteral("Admission Date     "),
        QStringLiteral("Discharged Date    "),
        QStringLiteral("Billing Date       "),
        QString(),
        QString(),
    };
    return captions;
}

// Column widths in twips, columns 0 to 8.
constexpr int columnWidths[frmSearch::ColumnCount] = {1, 960, 960, 3840, 2160, 2160, 2160, 1, 1};

// "Reads as the number 1": the cash-basis flag of a row (blank or text is not 1).
bool isCashBasisFlag(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value == 1;
}

// An invalid date becomes an empty string, which is how the patient context holds "no date".
QString dateText(const QDateTime &value)
{
    return value.isValid() ? formats::formatDateTime(value) : QString();
}

} // namespace

// Creates the widgets first and loads the list near the end. The load reads the category buttons
// and search boxes and writes to the labels and the grid, so a widget it uses must be created
// above the InitPatientListGrid call.
frmSearch::frmSearch(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);

    // The left panel: title strip, category, search boxes, buttons, links, legend.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedWidth(260);
    auto *panel = new QVBoxLayout(Picture1);
    panel->setContentsMargins(4, 4, 4, 4);

    Label1[0] = new QLabel(QStringLiteral("Patient Searching"), Picture1);
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    ui::styleHeading(Label1[0]);
    panel->addWidget(Label1[0]);

    auto *category = new QGroupBox(QStringLiteral("Patient Type"), Picture1);
    auto *categoryLayout = new QHBoxLayout(category);
    auto *group = new QButtonGroup(this);
    const QStringList types = {QStringLiteral("Inpatient"), QStringLiteral("Outpatient")};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(types.at(i), category);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        group->addButton(optPatientType[i], i);
        categoryLayout->addWidget(optPatientType[i]);
    }
    // The first load reads this choice through showsInPatients. Checking a button from code does
    // not raise idClicked, so no extra load starts here.
    optPatientType[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { optPatientType_Click(id); }); });
    panel->addWidget(category);

    const QStringList prompts = {QStringLiteral("Enter Lastname :"), QStringLiteral("Enter Hospital Number :"),
                                 QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        panel->addWidget(new QLabel(prompts.at(i), Picture1));
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        txtSearch[i]->installEventFilter(this);
        // textChanged also follows the clear() calls in txtSearch_GotFocus, so Search turns grey
        // again when moving to another box empties the filled one.
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
        panel->addWidget(txtSearch[i]);
    }
    ui::install<LastNameFilter>(txtSearch[0]);
    setTabOrder(txtSearch[0], txtSearch[1]);
    setTabOrder(txtSearch[1], txtSearch[2]);

    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([&] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guarded([&] { Command2_Click(); }); });
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    panel->addLayout(buttons);

    auto *links = new QGroupBox(QStringLiteral("Clinical Procedures"), Picture1);
    auto *linksLayout = new QVBoxLayout(links);
    const QStringList linkCaptions = {QStringLiteral("Send Requests / Post charges"),
                                      QStringLiteral("View Clinical Results"), QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = new QLabel(linkCaptions.at(i), links);
        lblProcedures[i]->setObjectName(QStringLiteral("lblProcedures_%1").arg(i));
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        lblProcedures[i]->setStyleSheet(QStringLiteral("QLabel { color: #0000a0; } QLabel:disabled { color: gray; }"));
        // Without tracking, a label gets MouseMove only while a button is held; eventFilter uses
        // those moves to underline the link under the pointer.
        lblProcedures[i]->setMouseTracking(true);
        lblProcedures[i]->installEventFilter(this);
        linksLayout->addWidget(lblProcedures[i]);
    }
    panel->addWidget(links);

    auto *legend = new QGridLayout;
    lblLegend[0] = new QLabel(QStringLiteral("LEGEND:"), Picture1);
    lblLegend[0]->setObjectName(QStringLiteral("lblLegend_0"));
    legend->addWidget(lblLegend[0], 0, 0, 1, 2);
    auto swatch = [this](const QColor &color) {
        auto *box = new QLabel(Picture1);
        box->setFixedSize(14, 14);
        box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
        return box;
    };
    legend->addWidget(swatch(BilledColor), 1, 0);
    legend->addWidget(new QLabel(QStringLiteral("Billed Patient"), Picture1), 1, 1);
    legend->addWidget(swatch(CashBasisColor), 2, 0);
    legend->addWidget(new QLabel(QStringLiteral("Cash Basis Patient"), Picture1), 2, 1);
    panel->addLayout(legend);
    lblLegend[1] = new QLabel(Picture1);
    lblLegend[1]->setObjectName(QStringLiteral("lblLegend_1"));
    lblLegend[1]->setWordWrap(true);
    lblLegend[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    panel->addWidget(lblLegend[1]);

    auto *recNo = new QHBoxLayout;
    lbl1 = new QLabel(QStringLiteral("Rec. No."), Picture1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lblRecNum = new QLabel(Picture1);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    recNo->addWidget(lbl1);
    recNo->addWidget(lblRecNum, 1);
    panel->addLayout(recNo);
    panel->addStretch(1);
    root->addWidget(Picture1);

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    // Mouse presses on a scroll area arrive at its viewport, so the filter for the right-click
    // menu sits there and not on the grid itself.
    mshflexList->viewport()->installEventFilter(this);
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, [this] { guarded([&] { mshflexList_EnterCell(); }); });
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] { guarded([&] { mshflexList_Click(); }); });
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] { guarded([&] { mshflexList_DblClick(); }); });
    connect(mshflexList, &ui::FlexGrid::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers shift) { guarded([&] { mshflexList_KeyDown(key, shift); }); });
    root->addWidget(mshflexList, 1);

    // The window sees the keys before its boxes and drops the apostrophe.
    ui::install<ui::DropApostrophe>(this);

    // Besides running the first search with blank boxes, this sets the column widths that the size
    // calculation below adds up.
    InitPatientListGrid();
    // As wide as the panel and every column of the list (the billing date
    // included); the main window's area bounds it on a smaller screen.
    int columns = 0;
    for (int c = 0; c < mshflexList->Cols(); ++c)
        columns += mshflexList->isColumnHidden(c) ? 0 : mshflexList->ColWidth(c);
    const int list = columns + mshflexList->verticalScrollBar()->sizeHint().width() + 2 * mshflexList->frameWidth() + 4;
    // The closing 4 matches the root layout's left and right margins of 2. With a panel of 260, a
    // spacing of 6 and a list of 900 the width is 1170; a list of 700 gives 970, so 1100 is used.
    resize(qMax(1100, Picture1->width() + root->spacing() + list + 4), 560);
}

frmSearch::~frmSearch() = default;

// Reads the button itself and not PatientType in the patient context, which is blanked when a
// chosen patient is cleared.
bool frmSearch::showsInPatients() const
{
    return optPatientType[0]->isChecked();
}

// Brings the grid back to a header and one blank row. It runs again at the start of a load, so
// contents and widths of the previous list do not carry over.
void frmSearch::layOutGrid()
{
    auto hold = mshflexList->holdUpdates();
    mshflexList->clearContents();
    mshflexList->setFixedCols(1);
    mshflexList->setRows(2);
    mshflexList->setHeaders(gridCaptions());
    mshflexList->setCols(ColumnCount);
    // This pass comes first because the loops below replace some of its widths. A twip is 1/1440
    // inch: 960 twips are two thirds of an inch, or 64 pixels at 96 dpi.
    for (int c = 0; c < ColumnCount; ++c)
        mshflexList->setColWidthTwips(c, columnWidths[c]);
    // The cash-basis flag and note only carry the row's colour and legend; at
    // 1 twip the header's minimum section width would still show them.
    for (int c : {int(ColCashBasis), int(ColCashNote)})
        mshflexList->setColWidth(c, 0);
    // The numbers' captions and the whole date and time read on screen.
    for (int c : {int(ColHospNum), int(ColIDNum)})
        mshflexList->fitColWidth(c);
    for (int c : {int(ColAdmitted), int(ColDischarged), int(ColBilled)})
        mshflexList->fitColWidth(c, formats::widestDateTime());
    for (int c = 0; c < ColumnCount; ++c)
        mshflexList->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
}

// Used at construction and on a change of category. The links go grey because no row of the new
// list has been clicked yet; mshflexList_Click enables them again.
void frmSearch::InitPatientListGrid()
{
    patient().ListRow = 0;
    lblLegend[1]->hide();
    for (QLabel *link : lblProcedures)
        link->setEnabled(false);
    layOutGrid();
    mshflexList->setEnabled(false);
    Command1_Click();
}

// The common entry to a search for the button, Refresh, Enter in a box and the initial load.
// ListRow is set after the load, so it ends at 1 for an empty list too.
void frmSearch::Command1_Click()
{
    patient().HospNum.clear();
    patient().IDNum.clear();
    LoadPatientList();
    patient().ListRow = 1;
}

// Repeats the search with the boxes as they stand, so a criterion still typed there keeps
// narrowing the list.
void frmSearch::Command2_Click()
{
    Command1_Click();
}

// The index is not needed: the button is already checked when its click is reported, and the load
// asks showsInPatients.
void frmSearch::optPatientType_Click(int index)
{
    Q_UNUSED(index);
    patient().HospNum.clear();
    patient().IDNum.clear();
    lblRecNum->clear();
    InitPatientListGrid();
    txtSearch[0]->setFocus();
    // setFocus brings a FocusIn event just when the box actually gains the focus. The direct call
    // empties the other two boxes either way, and running it twice changes nothing more.
    txtSearch_GotFocus(0);
}

// Looking at the changed box alone is enough, because txtSearch_GotFocus keeps the other two empty
// while one is being typed in.
void frmSearch::txtSearch_Change(int index)
{
    Command1->setEnabled(!txtSearch[index]->text().isEmpty());
}

void frmSearch::txtSearch_GotFocus(int index)
{
    // One criterion at a time: entering a box empties the other two.
    for (int i = 0; i < 3; ++i) {
        if (i != index)
            txtSearch[i]->clear();
    }
}

// Return is the main key and Enter the keypad's. This calls the search directly, so it also works
// on an empty box, when the Search button is disabled.
void frmSearch::txtSearch_KeyDown(int index, int keyCode)
{
    Q_UNUSED(index);
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        Command1_Click();
}

// Replaces the list with the result for the chosen category and the three boxes, then makes row 1
// the entered row. With no result the grid is left blank and disabled, and the numbers in the
// patient context stay cleared.
void frmSearch::LoadPatientList()
{
    // With the numbers blank, mshflexList_EnterCell takes row 1 for a different patient and sets
    // NumbersOnly, even when the same patient comes back in that row.
    patient().HospNum.clear();
    patient().IDNum.clear();
    lblRecNum->clear();
    lblLegend[1]->clear();
    lblLegend[1]->hide();

    mshflexList->setEnabled(true);
    {
        auto hold = mshflexList->holdUpdates();
        layOutGrid();

        const bool inPatients = showsInPatients();
        // Two codes are in play: the patient context marks inpatients with "I", while the
        // procedure below is passed "A" for them. Outpatients are "O" in both.
        patient().PatientType = inPatients ? QStringLiteral("I") : QStringLiteral("O");
        const db::Recordset rs = sqlconnection().call(
            QStringLiteral("STATION..sp_Get_DR_PatientList"),
            {inPatients ? QStringLiteral("A") : QStringLiteral("O"), txtSearch[0]->text(), txtSearch[1]->text(),
             txtSearch[2]->text()});

        if (rs.isEmpty()) {
            mshflexList->setRows(2);
            mshflexList->setEnabled(false);
            return;
        }
        // The fields go to columns 1 to 8, leaving the fixed column 0 alone. The three date
        // columns, 4 to 6, get a formatter so that stored values show as date and time.
        ui::GridColumns columns = ui::GridColumns::allFields(1, ColumnCount - 1);
        for (int column = ColAdmitted; column <= ColBilled; ++column)
            columns.format(column, formats::formatStoredDateTime);
        ui::bindRecordset(*mshflexList, rs, {.columns = columns});
    }
    // A single row without a hospital number counts as no result.
    if (mshflexList->Rows() > 2 || !mshflexList->TextMatrix(1, ColHospNum).isEmpty()) {
        mshflexList->setEnabled(true);
        // Colouring must come before the row is entered: mshflexList_EnterCell reads the cell's
        // text colour and the cash-basis flag, and both are settled here.
        ColorPatientRows();
        mshflexList->setRow(1);
        // During the constructor's load the window is not visible yet, so the grid takes no focus
        // and showEvent can give it to the last-name box.
        if (mshflexList->isVisible())
            mshflexList->setFocus();
        // Called directly so that the numbers, the note and the record count are filled without
        // relying on setRow to raise EnterCell.
        mshflexList_EnterCell();
    } else {
        // Shown as no result: one blank row.
        mshflexList->setRows(1);
        // Going down to the header row alone drops the bound row with its contents; the second
        // call then adds an empty one.
        mshflexList->setRows(2);
        mshflexList->setEnabled(false);
    }
}

// The background follows the row's position and the text colour its account. Row 2 with a billing
// date and a flag of 1 ends up blue on the even-row colour, with its flag rewritten to 0.
void frmSearch::ColorPatientRows()
{
    auto hold = mshflexList->holdUpdates();
    const QColor windowText = palette().color(QPalette::WindowText);
    const QColor white(255, 255, 255);
    for (int i = 1; i < mshflexList->Rows(); ++i) {
        QColor fore = windowText;
        const QColor back = (i % 2 == 1) ? white : EvenRowColor;
        // A billed account is never shown as cash basis.
        if (!mshflexList->TextMatrix(i, ColBilled).trimmed().isEmpty()) {
            fore = BilledColor;
            // The flag itself is overwritten because mshflexList_EnterCell tests it again later;
            // left at 1, it would show the cash-basis note for a billed account.
            mshflexList->setTextMatrix(i, ColCashBasis, QStringLiteral("0"));
        } else if (isCashBasisFlag(mshflexList->TextMatrix(i, ColCashBasis))) {
            fore = CashBasisColor;
        }
        for (int j = 1; j < mshflexList->Cols(); ++j)
            mshflexList->setCellColor(i, j, back, fore);
    }
}

// Rows() counts the header, hence the minus one: row 3 of a grid with 13 rows reads "3  out of
// 12".
void frmSearch::showRecordNumber(int row)
{
    lblRecNum->setText(QString::number(row) + QStringLiteral("  out of  ") + QString::number(mshflexList->Rows() - 1));
}

// Runs when the grid moves to another cell and at the end of a load. It copies the row's two
// numbers into the patient context and refreshes the note and the count, without looking anything
// up; that is left to mshflexList_Click.
void frmSearch::mshflexList_EnterCell()
{
    // Moving the column below enters the cell again.
    const auto pass = m_enteringCell.enter();
    if (!pass)
        return;
    const int row = mshflexList->Row();
    // Row 0 is the header and must not become the current patient.
    if (row >= 1) {
        const QString hospNum = mshflexList->TextMatrix(row, ColHospNum);
        const QString idNum = mshflexList->TextMatrix(row, ColIDNum);
        // Entering another row moves the numbers alone: until it is clicked,
        // the name, stay and account are still the earlier row's.
        if (hospNum != patient().HospNum || idNum != patient().IDNum)
            patient().NumbersOnly = true;
        patient().HospNum = hospNum;
        patient().IDNum = idNum;
        patient().ListRow2 = row;
        patient().ListRow = row;
        mshflexList->setCol(ColHospNum);

        // The highlighted row keeps its billed or cash-basis colour.
        QPalette pal = mshflexList->palette();
        pal.setColor(QPalette::HighlightedText, mshflexList->cellForeColor(row, ColHospNum));
        mshflexList->setPalette(pal);

        lblLegend[1]->clear();
        if (isCashBasisFlag(mshflexList->TextMatrix(row, ColCashBasis))) {
            // The note ends with a terminator that is not shown.
            const QString note = mshflexList->TextMatrix(row, ColCashNote).trimmed();
            // The note is trimmed first so that padding is not taken for the terminator. "ABC;"
            // has 4 characters and shows as "ABC"; an empty note gives length 0, because left()
            // treats a negative length as the whole string.
            lblLegend[1]->setText(note.left(qMax<qsizetype>(0, note.size() - 1)));
            lblLegend[1]->show();
        } else {
            lblLegend[1]->hide();
        }
        showRecordNumber(row);
    }
}

// Assigning a fresh context resets the patient's fields in one step. The row positions and reload
// flags belong to the windows and not to the patient, so they are carried across; another field
// that must survive has to be saved here too.
void frmSearch::clearChosenPatient()
{
    PatientContext &p = patient();
    const int row = p.ListRow;
    const int row2 = p.ListRow2;
    const ChartReloadFlags reload = p.Reload;
    p = PatientContext{};
    p.ListRow = row;
    p.ListRow2 = row2;
    p.Reload = reload;
}

// Finds the menu actions by object name in the main window and skips names it does not find. The
// Inquiry action is enabled here but not disabled, so it stays usable once a patient has been
// chosen.
void frmSearch::setPatientMenus(bool enabled)
{
    QWidget *main = ui::WindowRegistry::instance().mainWindow();
    if (!main)
        return;
    static const char *const menus[] = {"mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"};
    for (const char *name : menus) {
        if (QAction *action = main->findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(enabled);
    }
    if (enabled) {
        if (QAction *inquiry = main->findChild<QAction *>(QStringLiteral("mnuInquiry")))
            inquiry->setEnabled(true);
    }
}

bool frmSearch::mshflexList_Click()
{
    // The links stay enabled even if the lookup below fails; rowChosen then keeps them from
    // opening a chart.
    for (QLabel *link : lblProcedures)
        link->setEnabled(true);

    const int row = mshflexList->Row();
    PatientContext &p = patient();
    p.HospNum.clear();
    p.IDNum.clear();
    p.PatientType.clear();
    p.HospNum = mshflexList->TextMatrix(row, ColHospNum);
    p.IDNum = mshflexList->TextMatrix(row, ColIDNum);
    p.ListRow2 = row;
    p.ListRow = row;

    clsPatientSearch &search = chart::patientSearch();
    // A missing master record does not end the click, it just leaves the name blank. The name is
    // built as "LAST, FIRST MIDDLE", and frmCheckData relies on the comma to take the last name
    // back out.
    if (search.ValidatePatient(p.HospNum.trimmed())) {
        p.PatientName = search.PatientMaster.LastName.trimmed() + QStringLiteral(", ")
                        + search.PatientMaster.FirstName.trimmed() + QLatin1Char(' ')
                        + search.PatientMaster.MiddleName.trimmed();
    } else {
        p.PatientName.clear();
    }

    registry::Account account;
    if (showsInPatients()) {
        // On success the component holds the admission, and the fields below are copied from it.
        // On failure the context is cleared, so that no half-filled patient remains.
        if (!search.ValidateAdmission(p.IDNum)) {
            prompts::information(QStringLiteral("No records found."));
            clearChosenPatient();
            setPatientMenus(false);
            return false;
        }
        const registry::AdmissionRecord &adm = search.Admission;
        p.PatientType = QStringLiteral("I");
        p.RoomClass = adm.Room.RoomClassID;
        p.RoomID = adm.Room.RoomID;
        p.RoomRate = adm.Room.RoomRate;
        p.RoomRateText = db::Recordset::numberText(adm.Room.RoomRate);
        p.AdmissionDate = dateText(adm.AdmissionDate);
        // An empty discharge date means still admitted; frmCheckData tests for exactly that when
        // it falls back on this context.
        p.DischargeDate = registry::isZero(adm.DischargeDate) ? QString() : dateText(adm.DischargeDate);
        p.Age = adm.Age;
        account = adm.Account;
    } else {
        registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
        // The visit is looked up with both numbers, where an admission needs the ID number alone.
        if (!visit.OpenOutPatient(p.IDNum, p.HospNum)) {
            prompts::information(QStringLiteral("No records found."));
            clearChosenPatient();
            setPatientMenus(false);
            return false;
        }
        p.PatientType = QStringLiteral("O");
        // Class, room and rate get fixed values here because the context may still hold those of
        // an inpatient clicked earlier.
        p.RoomClass = QStringLiteral("A");
        p.AdmissionDate = dateText(visit.AdmissionDate);
        p.DischargeDate = registry::isZero(visit.DischargeDate) ? QString() : dateText(visit.DischargeDate);
        p.RoomID = QStringLiteral("OPD");
        p.RoomRate = 0;
        p.RoomRateText.clear();
        p.Age = visit.Age;
        account = visit.Account;
    }
    p.AccountNum = registry::chargedAccountNumber(account, p.HospNum);
    p.Guarantor = registry::guarantorOf(account, p.HospNum);
    // Lowered last, once name, stay and account belong to the same row as the numbers.
    p.NumbersOnly = false;

    setPatientMenus(true);
    return true;
}

// Tells whether the patient context belongs to this row. After a failed click PatientType is
// empty, so the answer is false. The test for a blank number is needed because an empty context
// would otherwise match a blank row.
bool frmSearch::rowChosen(int row) const
{
    const PatientContext &p = patient();
    return row >= 1 && !p.PatientType.isEmpty() && p.IDNum == mshflexList->TextMatrix(row, ColIDNum)
           && !p.IDNum.trimmed().isEmpty();
}

// Reuses an open chart of the same category, or replaces one of the other category, then hands
// over the row's numbers. If the chart does not accept the patient, it is still shown but the tab
// is left as it was.
void frmSearch::openChart(int row, int tab)
{
    // The chart's buttons and pages follow the category it was loaded for: a
    // chart open for the other category is closed and loaded afresh.
    // Either way the chart first turns from its patient: the nurse keeping
    // her typed work keeps that patient's chart, brought forward.
    if (auto *open = ui::WindowRegistry::instance().find<frmFinal>();
        open && open->openedForInPatient() != showsInPatients()) {
        if (!open->turnToAnotherPatient()) {
            ui::showModeless(open);
            return;
        }
        ui::unload<frmFinal>();
    }
    frmFinal &chart = ui::window<frmFinal>();
    if (chart.setPatient(mshflexList->TextMatrix(row, ColHospNum), mshflexList->TextMatrix(row, ColIDNum)))
        chart.setMainTab(tab);
    ui::showModeless(&chart);
}

void frmSearch::mshflexList_DblClick()
{
    const int row = patient().ListRow2;
    // The click before it chose the row; a row whose stay was not found opens nothing.
    if (!rowChosen(row))
        return;
    // Raises the reload flags before openChart hands the patient over. A double-click raises the
    // full set, where a link spares the Neurology flag.
    patient().Reload.setAll(true);
    openChart(row, 0);
}

// Enter stands for a click followed by a double-click. Moving with the arrow keys sets just the
// numbers, so the click is needed to load the stay, and a failed one opens nothing.
void frmSearch::mshflexList_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
        return;
    if (mshflexList_Click())
        mshflexList_DblClick();
}

// Opens the main window's Inquiry menu at the pointer. popup() returns at once and does not wait
// for a choice.
void frmSearch::mshflexList_MouseDown(int button, const QPoint &globalPos)
{
    if (button != Qt::RightButton)
        return;
    QWidget *main = ui::WindowRegistry::instance().mainWindow();
    if (!main)
        return;
    if (QMenu *inquiry = main->findChild<QMenu *>(QStringLiteral("mnuInquiry")))
        inquiry->popup(globalPos);
}

void frmSearch::lblProcedures_Click(int index)
{
    // Tested here because eventFilter passes on a left press without looking at the label's state.
    if (!lblProcedures[index]->isEnabled())
        return;
    const int row = mshflexList->Row();
    // A link opens the chart of the row chosen by the click that enabled it.
    if (!rowChosen(row))
        return;
    // setAll would raise this flag as well, so its value is saved and put back around the call.
    const bool neurology = patient().Reload.Neurology;
    patient().Reload.setAll(true);
    patient().Reload.Neurology = neurology;
    // Chart tabs in the order of the links: requests and charges open tab 0, clinical results tab
    // 2 and the clinical summary tab 6.
    static const int tabs[3] = {0, 2, 6};
    openChart(row, tabs[index]);
}

// Turns raw events of the search boxes, the links and the grid's viewport into calls of the
// handlers above. Returning true consumes the event; the boxes get false, so they still process
// their own focus and keys.
bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched == txtSearch[i]) {
            if (event->type() == QEvent::FocusIn)
                guarded([&] { txtSearch_GotFocus(i); });
            else if (event->type() == QEvent::KeyPress)
                guarded([&] { txtSearch_KeyDown(i, static_cast<QKeyEvent *>(event)->key()); });
            return false;
        }
        if (watched == lblProcedures[i]) {
            if (event->type() == QEvent::MouseButtonPress
                && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                guarded([&] { lblProcedures_Click(i); });
                return true;
            }
            if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
                // All three fonts are set in one go, so moving from one link to another removes
                // the old underline while adding the new one.
                for (int j = 0; j < 3; ++j) {
                    QFont f = lblProcedures[j]->font();
                    f.setUnderline(j == i);
                    lblProcedures[j]->setFont(f);
                }
            }
            return false;
        }
    }
    if (watched == mshflexList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            // The press is consumed after the menu is opened, so the viewport does not handle a
            // right click itself.
            guarded([&] { mshflexList_MouseDown(Qt::RightButton, me->globalPosition().toPoint()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A spontaneous show comes from the window system, such as a restore, and leaves the focus alone.
// exchange() returns the old m_opened, false the first time, so the last-name box gets the focus
// on the first ordinary show and not on later ones.
void frmSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first box of the search, as it opens (restored, she goes on where she was).
    if (!event->spontaneous() && !std::exchange(m_opened, true))
        txtSearch[0]->setFocus(Qt::OtherFocusReason);
}

// Just the menus change here: the patient context keeps the last chosen patient after the list is
// closed.
void frmSearch::closeEvent(QCloseEvent *event)
{
    // Closing the list disables the main window's patient menus (Inquiry stays).
    setPatientMenus(false);
    QWidget::closeEvent(event);
}
