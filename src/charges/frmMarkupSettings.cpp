/*
 * Lists the mark-up table and moves one row at a time between the list, the entry fields and the
 * database. showRow fills the fields and remembers the row as read in m_codeRead and m_rowRead;
 * Add clears that memory, and store compares it with the stored row before writing. m_entries
 * separately holds the fields as last loaded, so that leaving can tell whether something was
 * typed. While a row is being added or edited the list, Add and Edit are disabled, and a
 * successful save puts the window back to its opening state.
 */
#include "charges/frmMarkupSettings.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/charging/Decimal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Notification = QStringLiteral("Notification");
// The table's columns in the order the list shows them: code, value,
// description, then status and operation.
const QString MarkUpColumns = QStringLiteral("MarkupID, Markup, Description, Status, Operation");

// A row's values as the save compares them.
QStringList rowValues(const db::Recordset &rs)
{
    // The values are taken by field name, so the column order of a query does not matter, but each
    // query passed here must supply all four. The order of this list matters to store, which takes
    // the description from index 1 for its message.
    QStringList values;
    for (const char *field : {"Markup", "Description", "Status", "Operation"})
        values << rs.text(QLatin1String(field));
    return values;
}

} // namespace

frmMarkupSettings::frmMarkupSettings(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmMarkupSettings"));
    setWindowTitle(QStringLiteral("Mark Up Settings"));
    setModal(true);

    grdListing = new ui::FlexGrid(this);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    grdListing->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Returns the widget with its own type, so one statement can create, name and assign it.
    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    txtCode = named(new QLineEdit(this), "txtCode");
    // The code is either "NEW" or the key of a stored row, and store decides by it whether a row
    // is being written over; it must not be typed.
    ui::makeDisplayOnly(txtCode);
    txtMarkup = named(new QLineEdit(this), "txtMarkup");
    txtDesc = named(new QLineEdit(this), "txtDesc");
    ui::install<ui::UpperCaseFilter>(txtDesc);
    chkActive = named(new QCheckBox(QStringLiteral("Active"), this), "chkActive");
    chkDefault = named(new QCheckBox(QStringLiteral("Default"), this), "chkDefault");
    optMarkup[0] = named(new QRadioButton(QStringLiteral("*"), this), "optMarkup_0");
    optMarkup[1] = named(new QRadioButton(QStringLiteral("+"), this), "optMarkup_1");
    txtSearch = named(new QLineEdit(this), "txtSearch");
    // Search text goes to upper case just as the description does, so both are typed in the same
    // form.
    ui::install<ui::UpperCaseFilter>(txtSearch);
    tlbbtnSearch = named(new QToolButton(this), "tlbbtnSearch");
    tlbbtnSearch->setText(QStringLiteral("Search"));
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    dtRegFrom = named(new QDateEdit(QDate::currentDate(), this), "dtRegFrom");
    dtRegTo = named(new QDateEdit(QDate::currentDate(), this), "dtRegTo");
    for (QDateEdit *date : {dtRegFrom, dtRegTo})
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), this), "cmdAdd");
    cmdEdit = named(new QPushButton(QStringLiteral("&Edit"), this), "cmdEdit");
    cmdExit = named(new QPushButton(QStringLiteral("&Close"), this), "cmdExit");
    // Enter in the search box starts the search through returnPressed. An auto-default button
    // would be pressed by the same key.
    for (QPushButton *b : {cmdSave, cmdAdd, cmdEdit, cmdExit})
        b->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(tlbbtnSearch);
    search->addWidget(new QLabel(QStringLiteral("From"), this));
    search->addWidget(dtRegFrom);
    search->addWidget(new QLabel(QStringLiteral("To"), this));
    search->addWidget(dtRegTo);

    auto *entry = new QGroupBox(this);
    auto *fields = new QGridLayout(entry);
    fields->addWidget(new QLabel(QStringLiteral("Code"), entry), 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Mark up"), entry), 1, 0);
    fields->addWidget(txtMarkup, 1, 1);
    fields->addWidget(optMarkup[0], 1, 2);
    fields->addWidget(optMarkup[1], 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Description"), entry), 2, 0);
    fields->addWidget(txtDesc, 2, 1, 1, 3);
    fields->addWidget(chkActive, 3, 1);
    fields->addWidget(chkDefault, 3, 2, 1, 2);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdSave, cmdExit})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdListing, 1);
    layout->addWidget(entry);
    layout->addLayout(buttons);
    resize(620, 480);

    connect(grdListing, &ui::FlexGrid::Click, this, &frmMarkupSettings::grdListing_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMarkupSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMarkupSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMarkupSettings::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMarkupSettings::cmdExit_Click);
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmMarkupSettings::tlbbtnSearch_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmMarkupSettings::tlbbtnSearch_Click);
}

// Brings the window to its resting state: fields empty and disabled, list and buttons enabled.
// keepEntries comes last, so that the empty fields are what a later leave is compared with.
void frmMarkupSettings::Form_Load()
{
    grdListing->setFixedCols(1);
    grdListing->setHeaders({QString(), QStringLiteral("Code"), QStringLiteral("MarkUp"), QStringLiteral("Description")});
    // The header and one blank row; they stay as they are when the table is empty, because
    // showRows then changes nothing.
    grdListing->setRows(2);
    grdListing->setColWidthsTwips({200, 800, 1000, 3000});
    enableEntry(false);
    grdListing->setEnabled(true);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    // A row typed at the last showing and discarded is not there to be saved.
    emptyRow();
    load_Normalvalues();
    keepEntries();
}

void frmMarkupSettings::emptyRow()
{
    txtCode->clear();
    txtMarkup->clear();
    txtDesc->clear();
    chkActive->setChecked(false);
    chkDefault->setChecked(false);
    clearOperation();
    // With no code remembered, store has no row to compare, so nothing left from an earlier row
    // can be taken for the row read.
    m_codeRead.clear();
    m_rowRead.clear();
}

void frmMarkupSettings::clearOperation()
{
    // The checked button of an auto-exclusive pair cannot be unchecked directly, so each button
    // leaves the group while it is cleared.
    for (QRadioButton *o : optMarkup)
        o->setAutoExclusive(false), o->setChecked(false), o->setAutoExclusive(true);
}

void frmMarkupSettings::keepEntries()
{
    // These are the same six fields that enableEntry switches. A new entry field belongs in both
    // lists, or its changes would be dropped without a question.
    m_entries.take({txtMarkup, txtDesc, chkActive, chkDefault, optMarkup[0], optMarkup[1]});
}

void frmMarkupSettings::cmdExit_Click()
{
    // mayLeave compares the fields with the last keepEntries, so each path that fills the fields
    // by code must call keepEntries afterwards.
    if (m_entries.mayLeave())
        accept();
}

void frmMarkupSettings::reject()
{
    if (m_entries.mayLeave())
        StationDialog::reject();
}

void frmMarkupSettings::showRows(const db::Recordset &rs)
{
    // Nothing found leaves the list as it was.
    if (rs.isEmpty())
        return;
    // The fields go in from column 1 on, in the order of MarkUpColumns, which puts the code in
    // column 1, where grdListing_Click and cmdEdit_Click look for it.
    ui::bindRecordset(*grdListing, rs, {.columns = ui::GridColumns::allFields(1), .fitCols = true});
    grdListing->setColWidthTwips(0, 200);
    grdListing->setRow(1);
}

void frmMarkupSettings::load_Normalvalues()
{
    // Failures are not caught here; the click handlers that call this do so inside guarded().
    showRows(sqlconnection().query(QStringLiteral("Select %1 from Station..tbDRMarkUp order by MarkupID").arg(MarkUpColumns)));
}

void frmMarkupSettings::enableEntry(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtMarkup, txtDesc, chkActive, chkDefault, optMarkup[0], optMarkup[1]})
        w->setEnabled(on);
}

// Reads the row by its code from the database instead of copying it from the list, which may be
// older. Returns false, with the fields and the remembered row untouched, when the code is no
// longer found.
bool frmMarkupSettings::showRow(const QString &code)
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Station..SearchDRMarkup"), {code});
    if (rs.eof()) {
        prompts::show(QStringLiteral("No data found."), prompts::Buttons::Ok, prompts::Icon::None, QStringLiteral("Message"));
        return false;
    }
    txtCode->setText(rs.text(QStringLiteral("MarkupID")));
    // Code and values are remembered from the same read that fills the fields. store relies on
    // this: what it compares must be what the user saw.
    m_codeRead = txtCode->text();
    m_rowRead = rowValues(rs);
    // The guard runs when the function is left, so the snapshot is taken after all the fields
    // below are filled.
    const auto kept = qScopeGuard([this] { keepEntries(); });   // a row shown is nothing typed
    txtMarkup->setText(rs.text(QStringLiteral("Markup")));
    txtDesc->setText(rs.text(QStringLiteral("Description")));
    // Only "A" counts as active; another status shows the box unticked, and saving then writes
    // "I".
    chkActive->setChecked(rs.text(QStringLiteral("Status")) == QLatin1String("A"));
    // Nothing of the row shown before: a tick of Default is not stored, and
    // an operation other than "*" or "+" chooses neither option.
    chkDefault->setChecked(false);
    // Cleared before the choice below, so that an operation which matches neither option does not
    // leave the previous row's option chosen.
    clearOperation();
    const QString operation = rs.text(QStringLiteral("Operation"));
    if (operation == QLatin1String("*"))
        optMarkup[0]->setChecked(true);
    else if (operation == QLatin1String("+"))
        optMarkup[1]->setChecked(true);
    return true;
}

void frmMarkupSettings::grdListing_Click()
{
    // Clicking only shows the row; the fields stay disabled until Edit. During an edit the list is
    // disabled, so a click cannot replace what is being typed.
    guarded([this] { showRow(grdListing->TextMatrix(grdListing->Row(), 1)); });
}

void frmMarkupSettings::cmdAdd_Click()
{
    // A new row gets its own code and description; the value, operation and
    // boxes shown stay, to start from. Nothing of them is typed yet, and the
    // save writes no row over: the new row was never read.
    txtCode->setText(QStringLiteral("NEW"));
    // Cleared before keepEntries, so an Add left at once asks nothing, while the first change to a
    // field does.
    txtDesc->clear();
    m_codeRead.clear();
    m_rowRead.clear();
    keepEntries();
    enableEntry(true);
    txtMarkup->setFocus();
    // Stays so until a save succeeds or the window is shown again.
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    grdListing->setEnabled(false);
}

void frmMarkupSettings::cmdEdit_Click()
{
    guarded([this] {
        // The blank row of an empty list has no code and is refused here, before the database is
        // asked.
        const QString code = grdListing->TextMatrix(grdListing->Row(), 1);
        if (code.isEmpty()) {
            prompts::critical(QStringLiteral("Sorry, no code to edit."), Notification);
            return;
        }
        // A row no longer stored is not opened: the fields still show the
        // row before it.
        if (!showRow(code))
            return;
        // Reached only once the row has been read again, so editing starts from the values now
        // stored and from a fresh m_rowRead.
        cmdAdd->setEnabled(false);
        cmdEdit->setEnabled(false);
        grdListing->setEnabled(false);
        enableEntry(true);
    });
}

void frmMarkupSettings::cmdSave_Click()
{
    guarded([this] {
        // Answering no reads only the list again; the fields keep what was typed and stay open for
        // editing.
        if (!prompts::question(QStringLiteral("Are you sure you want to save this entry?"), Notification)) {
            load_Normalvalues();
            return;
        }
        if (txtDesc->text().isEmpty()) {
            prompts::exclamation(QStringLiteral("Can't save blank description."), Notification);
            return;
        }
        // The mark-up dialog multiplies or adds this value: it must be a number.
        if (!charging::Decimal::parse(txtMarkup->text().trimmed())) {
            // Focus goes back to the field and the typed text stays, so it can be corrected. The
            // text is trimmed for the test and again in store, so what was tested is what is
            // written.
            prompts::exclamation(QStringLiteral("Please enter the mark up as a number."), Notification);
            txtMarkup->setFocus();
            return;
        }
        // The table holds the status as a letter, and the mark-up dialog offers only rows with
        // "A".
        const QString status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
        if (status == QLatin1String("I") && chkDefault->isChecked()) {
            prompts::exclamation(QStringLiteral("Can't set as default value if item is inactive."), Notification);
            return;
        }
        // Only two results are possible: with "*" not chosen the row is stored with "+", also when
        // neither option is chosen.
        const QString operation = optMarkup[0]->isChecked() ? QStringLiteral("*") : QStringLiteral("+");
        // When nothing was stored the window remains in editing, with Add, Edit and the list still
        // disabled.
        if (!store(status, operation))
            return;
        prompts::information(QStringLiteral("Mark up successfully saved."), Notification);
        // Nothing of the saved row stays: no option is chosen, nothing
        // ticked, until a row is shown.
        emptyRow();
        cmdAdd->setEnabled(true);
        cmdEdit->setEnabled(true);
        enableEntry(false);
        grdListing->setEnabled(true);
        // The list is read after the save so that it shows the new values, and a new row under the
        // code it was given.
        load_Normalvalues();
        keepEntries();
    });
}

// Compares and writes in one transaction. For an existing row, the values now stored must equal
// m_rowRead. For example, if the row was read with mark-up 10 and another workstation has since
// stored 15, the lists differ and the save ends as ChangedMeanwhile without writing.
bool frmMarkupSettings::store(const QString &status, const QString &operation)
{
    const QString code = txtCode->text();
    db::Connection &connection = sqlconnection();
    // Declared outside the lambda because it is needed after the save, to decide whether there is
    // still a row to show.
    bool removed = false;
    const SaveOutcome outcome = runSave(m_entries, [&] {
        db::Transaction save(connection);
        // A row shown is written over only as it was read.
        if (code != QLatin1String("NEW") && code == m_codeRead) {
            // The locks are held until the transaction ends, so no other workstation can change
            // the row between this comparison and the write. The fields must be the ones rowValues
            // reads.
            const db::Recordset now = db::readToSave(
                connection,
                QStringLiteral("SELECT Markup, Description, Status, Operation FROM STATION..tbDRMarkUp WITH (UPDLOCK, HOLDLOCK) "
                               "WHERE CAST(MarkupID AS varchar(20)) = ?"),
                {code});
            // A removed row is told apart from a changed one, since the message differs and there
            // is nothing to show afterwards.
            removed = now.eof();
            // Builds, for example, "Mark-up 12 (NIGHT", which the branches below close with ") was
            // removed" or ") was changed". The description is the one read, not the one typed, so
            // the user recognizes the row.
            const QString what = QStringLiteral("Mark-up ") + code + QStringLiteral(" (") + m_rowRead.value(1).trimmed();
            if (removed)
                db::requireStillAsRead(connection, false, db::changedMeanwhileMessage(what + QStringLiteral(") was removed")));
            else if (rowValues(now) != m_rowRead)
                db::requireStillAsRead(connection, false, db::changedMeanwhileMessage(what + QStringLiteral(") was changed")));
        }
        // A new row goes through the same procedure, with "NEW" in place of a code. This must stay
        // after the comparison, which is what stops an outdated write.
        connection.call(QStringLiteral("Station..SaveDRMarkupValues"),
                        {code, txtMarkup->text().trimmed(), txtDesc->text(), status, operation});
        save.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // The row as it is stored now in the fields, and the list read again.
        load_Normalvalues();
        // showRow replaces the typed values with the stored ones and renews m_rowRead, so a second
        // save is compared with the row as it is now. For a removed row the fields keep what was
        // typed.
        if (!removed)
            showRow(code);
    }
    return outcome == SaveOutcome::Saved;
}

void frmMarkupSettings::tlbbtnSearch_Click()
{
    guarded([this] {
        // Matches the start of the description: "NI" finds "NIGHT" but not "MIDNIGHT". The text is
        // passed as a parameter and not put into the SQL. When nothing matches, the list keeps its
        // earlier rows.
        showRows(sqlconnection().query(QStringLiteral("select %1 from Station..tbDRMarkUp where %2 order by MarkupID")
                                           .arg(MarkUpColumns, db::likeCondition(QStringLiteral("Description"))),
                                       {db::likePattern(txtSearch->text(), db::LikeMatch::Prefix)}));
    });
}
