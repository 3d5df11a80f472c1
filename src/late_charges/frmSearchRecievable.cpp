/*
 * Lets the nurse search for a receivable patient by last name, hospital number or admission number
 * and hands the picked one back to the opener. A search fills mshflexList, notes the patient type
 * in m_searchedType and colours the rows. A double-click or Enter on a row has
 * chooseReceivablePatient judge it, and only the Chosen outcome fills m_chosen and hides the
 * dialog. The opener must supply the patient search component before running the dialog and reads
 * the choice afterwards.
 */
#include "late_charges/frmSearchRecievable.h"

#include "late_charges/ReceivableSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using latecharges::ReceivableChoice;

namespace {

// Numbering starts at 1 because column 0 is the grid's fixed column. The order is tied to
// ResultFields, where column c takes entry c - 1: ColName is 3 and reads entry 2, Patient Name.
enum Column { ColHospNum = 1, ColIDNum = 2, ColName = 3, ColAdmitted = 4, ColDischarged = 5, ColBilled = 6 };

// These are the field names of the search result, not the headings on screen, which are set in
// ResetReceivableList and differ in places.
const char *const ResultFields[] = {"Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date",
                                    "Billing Date"};

} // namespace

frmSearchRecievable::frmSearchRecievable(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);

    auto *heading = new QLabel(QStringLiteral("Patient Searching"), this);
    auto *category = new QGroupBox(QStringLiteral("Search Category"), this);
    auto *categoryLayout = new QVBoxLayout(category);
    const char *labels[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(category);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        categoryLayout->addWidget(new QLabel(QLatin1String(labels[i]), category));
        categoryLayout->addWidget(txtSearch[i]);
        txtSearch[i]->installEventFilter(this);
        // The box that changed last decides whether Search is enabled. Moving to another box
        // empties the first one through eventFilter, which disables the button until something is
        // typed again. Command1 is created further down, which is fine because the handler runs
        // only when a text changes.
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, [this] { guarded([this] { SearchReceivablePatients(); }); });
    }
    // A last name has no digits and is searched in capitals.
    ui::install<ui::UpperCaseFilter>(txtSearch[0]);
    txtSearch[0]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^0-9]*")), txtSearch[0]));

    auto *type = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeLayout = new QHBoxLayout(type);
    const char *types[] = {"In Patient", "Out Patient"};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(QLatin1String(types[i]), type);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        typeLayout->addWidget(optPatientType[i]);
        // Uses clicked and not toggled: the setChecked call below emits no clicked, so the list is
        // not reset before mshflexList has been created.
        connect(optPatientType[i], &QRadioButton::clicked, this, &frmSearchRecievable::optPatientType_Click);
    }
    optPatientType[0]->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    // In a dialog, Enter also presses an auto-default button. The boxes already search on Enter,
    // so the search could otherwise run twice.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { SearchReceivablePatients(); }); });
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    // Hiding ends exec but keeps the dialog alive, so the opener can still read the choice, which
    // is empty unless a pick succeeded.
    connect(Command2, &QPushButton::clicked, this, &QDialog::hide);

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(category);
    left->addWidget(type);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    left->addLayout(buttons);
    left->addStretch();

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    // Lets eventFilter turn Enter on the list into a pick.
    mshflexList->installEventFilter(this);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] { guarded([this] { mshflexList_DblClick(); }); });
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    auto *cash = new QLabel(QStringLiteral("\u25CF Cash Basis Patient"), this);
    cash->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto *billed = new QLabel(QStringLiteral("\u25CF Billed Patient"), this);
    billed->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    auto *legend = new QHBoxLayout;
    legend->addWidget(cash);
    legend->addWidget(billed);
    legend->addStretch();
    legend->addWidget(lblMessage);
    legend->addWidget(ProgressBar1);
    auto *right = new QVBoxLayout;
    right->addWidget(mshflexList, 1);
    right->addLayout(legend);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(1000, 430);

    ui::install<ui::DropApostrophe>(this);
    // Comes last because it needs the grid, and leaves it as it looks before a search: headings,
    // one blank row, disabled.
    ResetReceivableList();
}

frmSearchRecievable::~frmSearchRecievable() = default;

void frmSearchRecievable::Form_Load()
{
    // A search closed without a choice must not hand back the one made the
    // time before: the window would turn to her.
    m_chosen = {};
}

void frmSearchRecievable::ResetReceivableList()
{
    mshflexList->Clear();
    mshflexList->setCols(7);
    mshflexList->setFixedCols(1);
    mshflexList->setHeaders({QStringLiteral("  "), QStringLiteral("Hospital #"), QStringLiteral("ADM. Num."),
                             QStringLiteral(" Patient Name                    "), QStringLiteral("Admission Date     "),
                             QStringLiteral("Discharged Date    "), QStringLiteral("Billing Date       ")});
    // One heading row and one blank row; ColorReceivableRows and the pick both recognise the blank
    // one by its empty admission number.
    mshflexList->setRows(2);
    // Pixels become twips at 15 to the pixel. A grid 780 wide gives 11700; a thirteenth of that is
    // 900, plus 350 makes 1250 for each number column, 5000 for the name and 2300 for each date.
    const int width = mshflexList->width() * 15;
    const int number = int(std::lround(width / 13.0)) + 350;
    mshflexList->setColWidthTwips(0, 300);
    mshflexList->setColWidthTwips(ColHospNum, number);
    mshflexList->setColWidthTwips(ColIDNum, number);
    mshflexList->setColWidthTwips(ColName, number * 4);
    for (int c : {ColAdmitted, ColDischarged, ColBilled})
        mshflexList->setColWidthTwips(c, number + 1050);
    // Widths in twips were measured for a narrower font: headings read whole.
    for (int c = ColHospNum; c <= ColBilled; ++c)
        mshflexList->fitColWidth(c);
    // Disabled means there is nothing to pick, and mshflexList_DblClick checks for it.
    mshflexList->setEnabled(false);
}

void frmSearchRecievable::SearchReceivablePatients()
{
    // The old rows go before the query runs, so a search that finds nothing leaves none of them
    // behind.
    ResetReceivableList();
    mshflexList->setEnabled(true);
    const bool inPatients = optPatientType[0]->isChecked();
    // Kept for the colouring, which depends on the type that was searched.
    m_searchedType = inPatients ? QStringLiteral("I") : QStringLiteral("O");
    {
        // The hold lasts to the end of this block, so it is released before the progress bar is
        // hidden and before ColorReceivableRows takes its own.
        auto hold = mshflexList->holdUpdates();
        const db::Recordset rs =
            latecharges::findReceivablePatients(inPatients, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
        // Records beyond MaxListRows are not shown, and the progress range follows the shortened
        // count.
        const int count = std::min(rs.rowCount(), latecharges::MaxListRows);
        if (count == 0) {
            mshflexList->setEnabled(false);
        } else {
            ProgressBar1->setRange(0, count);
            ProgressBar1->show();
            lblMessage->show();
            // The extra row is the heading: three records need four rows, and record r stands on
            // row r + 1.
            mshflexList->setRows(count + 1);
            for (int r = 0; r < count; ++r) {
                for (int c = ColHospNum; c <= ColBilled; ++c)
                    mshflexList->setTextMatrix(r + 1, c, rs.textAt(r, QLatin1String(ResultFields[c - 1])));
                ProgressBar1->setValue(r + 1);
            }
            // The first record is selected and the list focused, so Enter can pick it at once.
            mshflexList->setRow(1);
            mshflexList->setFocus();
        }
    }
    ProgressBar1->hide();
    lblMessage->hide();
    ColorReceivableRows();
}

void frmSearchRecievable::ColorReceivableRows()
{
    auto hold = mshflexList->holdUpdates();
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        const QString idNum = mshflexList->TextMatrix(r, ColIDNum);
        // The blank row of a search without rows is no patient.
        if (idNum.trimmed().isEmpty())
            continue;
        // The colour follows from the billing date shown, the admission number and the type
        // searched. It is set for the data columns and not for the fixed column 0.
        const QColor colour = latecharges::receivableRowColour(mshflexList->TextMatrix(r, ColBilled), idNum, m_searchedType);
        for (int c = ColHospNum; c <= ColBilled; ++c)
            mshflexList->setCellColor(r, c, QColor(), colour);
    }
}

void frmSearchRecievable::mshflexList_DblClick()
{
    // Emptied before any check, so each early return below leaves no choice for the opener to
    // find.
    m_chosen = {};
    const int row = mshflexList->Row();
    // Row 0 holds the headings, so the first row that can be picked is 1.
    if (!mshflexList->isEnabled() || row < 1 || row >= mshflexList->Rows())
        return;
    const QString hospNum = mshflexList->TextMatrix(row, ColHospNum);
    const QString idNum = mshflexList->TextMatrix(row, ColIDNum);
    if (idNum.trimmed().isEmpty())
        return;
    if (!m_search)
        return;
    // The type is read from the radio button again. It still matches the rows listed, because a
    // click on either button empties the list.
    const ReceivableChoice choice =
        latecharges::chooseReceivablePatient(*m_search, hospNum, idNum, optPatientType[0]->isChecked());
    // An invoiced or missing account leaves the dialog open, so the nurse can pick another row or
    // search again.
    switch (choice.outcome) {
    case ReceivableChoice::Outcome::Invoiced:
        prompts::information(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! ")
                                 + QStringLiteral("\r\n") + QStringLiteral(" Please contact Accounts Receivable Section.."),
                             QStringLiteral("Notification"));
        return;
    case ReceivableChoice::Outcome::NotFound:
        prompts::show(QStringLiteral("No Records Found!"), prompts::Buttons::Ok, prompts::Icon::None, QString());
        return;
    case ReceivableChoice::Outcome::Chosen:
        // The choice is stored before hide, since hiding lets the opener's exec return and read
        // it.
        m_chosen = choice.patient;
        hide();
        return;
    }
}

// Rows found for one patient type must not remain under the other. A click on the button already
// selected empties the list as well.
void frmSearchRecievable::optPatientType_Click()
{
    ResetReceivableList();
}

bool frmSearchRecievable::eventFilter(QObject *watched, QEvent *event)
{
    // The same filter serves the three boxes and the list, so the sender is identified first.
    const bool searchBox = std::find(txtSearch.begin(), txtSearch.end(), watched) != txtSearch.end();
    // The focus event is not consumed; it still reaches the box after the others are emptied.
    if (searchBox && event->type() == QEvent::FocusIn) {
        // One criterion at a time: the other boxes are emptied.
        for (QLineEdit *box : txtSearch)
            if (box != watched)
                box->clear();
    } else if (watched == mshflexList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { mshflexList_DblClick(); });
            // Enter ends here, so neither the grid nor the dialog acts on it a second time.
            return true;
        }
    }
    return StationDialog::eventFilter(watched, event);
}
