/*
 * Collects the choices for the nurse log report and prints it either for one transaction type or
 * for one user, each with its own pair of dates. Both ways meet in printLogs, which takes a single
 * letter: one from the transaction table, or "V" for the user report. reportValues uses that
 * letter to decide which dates and which user code go to the report. The user comes from the
 * frmUser picker by way of the shared pickedUser() record. Option1_Click switches the layout and
 * has no part in choosing the report.
 */
#include "frmUserLogs.h"

#include "frmUser.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"

#include <QMdiArea>   // WindowRegistry.h returns one
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pairs the text shown in the list with the letter sent to the report. transactionLetter finds the
// letter by the text and not by position, so the rows may be reordered but each text has to stay
// unique.
struct TransactionType {
    const char *item;
    const char *letter;
};

// The list's items in their order, and the letter the report takes for each.
const TransactionType transactionTypes[] = {
    {"Cancel Request", "A"},
    {"Change Diet", "B"},
    {"Change Height and Weight", "C"},
    {"Delivery Operation", "L"},
    {"Edit Patient Profile", "D"},
    {"Revoke Discharge Order", "E"},
    {"Send Request", "F"},
};

// Builds the four date boxes alike. They show month/day/year on screen, while the text sent to the
// report is made separately by formats::formatDate.
QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}

// Makes a push button look like a link: flat, with a hand cursor. It is not auto-default, so Enter
// elsewhere in the dialog does not press "View" or "Close" by accident.
QPushButton *linkButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

frmUserLogs::frmUserLogs(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("Nurse Logs"));

    Label1 = new QLabel(QStringLiteral("NURSE Logs -  Search Options"), this);
    ui::styleHeading(Label1);
    const char *options[] = {"Transaction", "User"};
    auto *optionRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QLatin1String(options[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The clicked signal comes only from the user's own action, not from setChecked(). Code
        // that checks an option itself has to call Option1_Click as well, as Form_Load does.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        optionRow->addWidget(Option1[i]);
    }
    optionRow->addStretch();
    Option1[0]->setChecked(true);

    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fTransactions->setObjectName(QStringLiteral("fTransactions"));
    cboTransactions = new QComboBox(fTransactions);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    for (const TransactionType &t : transactionTypes)
        cboTransactions->addItem(QLatin1String(t.item));
    // Adding the first item to an empty combo box selects it. Going back to -1 leaves the text
    // empty, so the user has to choose a type before lblSearch_Click prints.
    cboTransactions->setCurrentIndex(-1);
    dtpStartDate = datePicker(fTransactions, "dtpStartDate");
    dtpEndDate = datePicker(fTransactions, "dtpEndDate");
    lblSearch = linkButton(QStringLiteral("View"), "lblSearch", fTransactions);
    auto *t = new QGridLayout(fTransactions);
    t->addWidget(new QLabel(QStringLiteral("Transaction Type:"), fTransactions), 0, 0);
    t->addWidget(cboTransactions, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Start Date:"), fTransactions), 1, 0);
    t->addWidget(dtpStartDate, 1, 1);
    t->addWidget(new QLabel(QStringLiteral("End Date:"), fTransactions), 2, 0);
    t->addWidget(dtpEndDate, 2, 1);
    t->addWidget(lblSearch, 3, 1, Qt::AlignRight);

    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fUser->setObjectName(QStringLiteral("fUser"));
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // Name and code are read-only so that they can come only from the picker and belong together.
    txtEmployee->setReadOnly(true);
    cmdSearch = new QToolButton(fUser);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    dtpStartUser = datePicker(fUser, "dtpStartUser");
    dtpEndUser = datePicker(fUser, "dtpEndUser");
    lblViewUser = linkButton(QStringLiteral("View"), "lblViewUser", fUser);
    auto *u = new QGridLayout(fUser);
    u->addWidget(new QLabel(QStringLiteral(" User Name"), fUser), 0, 0);
    auto *who = new QHBoxLayout;
    who->addWidget(txtEmployee, 1);
    who->addWidget(cmdSearch);
    who->addWidget(txtCode);
    u->addLayout(who, 0, 1);
    u->addWidget(new QLabel(QStringLiteral("Start Date:"), fUser), 1, 0);
    u->addWidget(dtpStartUser, 1, 1);
    u->addWidget(new QLabel(QStringLiteral("End Date:"), fUser), 2, 0);
    u->addWidget(dtpEndUser, 2, 1);
    u->addWidget(lblViewUser, 3, 1, Qt::AlignRight);

    lblClose = linkButton(QStringLiteral("Close"), "lblClose", this);

    auto *frames = new QHBoxLayout;
    frames->addWidget(fTransactions);
    frames->addWidget(fUser);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(optionRow);
    layout->addLayout(frames);
    layout->addWidget(lblClose, 0, Qt::AlignRight);

    connect(cmdSearch, &QToolButton::clicked, this, &frmUserLogs::cmdSearch_Click);
    connect(lblSearch, &QPushButton::clicked, this, &frmUserLogs::lblSearch_Click);
    connect(lblViewUser, &QPushButton::clicked, this, &frmUserLogs::lblViewUser_Click);
    connect(lblClose, &QPushButton::clicked, this, &frmUserLogs::lblClose_Click);
}

void frmUserLogs::Form_Load()
{
    guarded([] { LoadServerDate(); });
    // The server's date is preferred because a workstation clock may be wrong. The local date
    // steps in only when the session holds no valid server date.
    const QDate today = session().ServerDate.isValid() ? session().ServerDate.date() : QDate::currentDate();
    // Both periods start as today to today, so "View" without touching the dates asks for one day.
    for (QDateEdit *picker : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
        picker->setDate(today);
    cboTransactions->setCurrentIndex(-1);
    txtEmployee->clear();
    txtCode->clear();
    // The window is kept between showings: each one starts from the design
    // state, the transaction report chosen.
    Option1[0]->setChecked(true);
    // Needed besides setChecked(), which does not fire the clicked handler. Without it the frames
    // would keep the layout of the last showing.
    Option1_Click(0);
}

// The two frames are treated differently: the transaction frame is hidden for the user report,
// while the user frame stays in view for the transaction report and is only disabled.
void frmUserLogs::Option1_Click(int index)
{
    // Only the layout follows the choice; the user report's frame slides
    // into the place of the transaction frame.
    fTransactions->setVisible(index == 0);
    fUser->setEnabled(index == 1);
}

// The result of exec() is not needed, because the picker empties its record when it loads. Closing
// it without a choice therefore clears name and code here, also when a user had been picked
// before.
void frmUserLogs::cmdSearch_Click()
{
    ui::window<frmUser>().exec();
    txtEmployee->setText(pickedUser().PickedUserName);
    txtCode->setText(pickedUser().PickedUserCode);
}

// Compares without regard to case: "change diet" finds "Change Diet" and gives "B". A text that is
// not in the table gives an empty letter, and printLogs then prints nothing.
QString frmUserLogs::transactionLetter(const QString &type)
{
    const QString wanted = type.toUpper();
    for (const TransactionType &t : transactionTypes)
        if (QString::fromLatin1(t.item).toUpper() == wanted)
            return QLatin1String(t.letter);
    return {};
}

// The order of the seven values is what the report receives, so it must not be changed on this
// side alone. For "B" the dates come from the transaction frame and the sixth value is empty; for
// "V" they come from the user frame and the sixth value is the picked user's code. The other
// values are filled the same way in both cases.
QVariantList frmUserLogs::reportValues(const QString &letter) const
{
    const bool byUser = letter == QLatin1String("V");
    const QDateEdit *from = byUser ? dtpStartUser : dtpStartDate;
    const QDateEdit *to = byUser ? dtpEndUser : dtpEndDate;
    return {patient().HospNum,
            settings().HospitalAddress,
            letter,
            formats::formatDate(from->date()),
            formats::formatDate(to->date()),
            byUser ? txtCode->text() : QString(QLatin1String("")),
            QString(QLatin1String(""))};
}

// The common end of both reports. The values are read from the boxes at this moment, and the
// report has to be prepared with them before ShowReport can show it.
void frmUserLogs::printLogs(const QString &letter)
{
    if (letter.isEmpty())
        return;
    guarded([&] {
        PrepareReport(programFile(QStringLiteral("Reports/NurseLogs.RPT")), reportValues(letter));
        ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    });
}

void frmUserLogs::PrintLogsByTransaction(const QString &letter)
{
    printLogs(letter);
}

void frmUserLogs::PrintLogsByUser(const QString &letter)
{
    printLogs(letter);
}

void frmUserLogs::lblSearch_Click()
{
    // An empty text means that no type is selected, the state Form_Load sets.
    if (cboTransactions->currentText().isEmpty()) {
        prompts::information(QStringLiteral("Please select transaction type."));
        return;
    }
    PrintLogsByTransaction(transactionLetter(cboTransactions->currentText()));
    // Puts the transaction layout back once the report call has returned; lblViewUser_Click does
    // the same for the user layout.
    Option1_Click(0);
}

void frmUserLogs::lblViewUser_Click()
{
    // The name decides whether a user counts as chosen; the report itself receives the code beside
    // it.
    if (txtEmployee->text().trimmed().isEmpty()) {
        prompts::information(QStringLiteral("Please select employee."));
        return;
    }
    // "V" is not in the transaction table, so it cannot be mistaken for a transaction type.
    // reportValues recognises the user report by it.
    PrintLogsByUser(QStringLiteral("V"));
    Option1_Click(1);
}

void frmUserLogs::lblClose_Click()
{
    reject();
}
