/*
 * Finds a nurse user, shows her stored rights as selected lines in the rights catalogue and saves
 * the changed selection. Searching leads to chooseListedUser, which asks whether changes may be
 * left, clears the old user, checks that the change is permitted and then loads the rights.
 * m_chosen names the user everything applies to, m_rightsRead keeps her rights text as read, and
 * m_keptCodes holds codes the catalogue lacks. The save compares m_rightsRead with the database
 * inside its own transaction, so it does not overwrite what another workstation has saved since.
 * m_entries watches the list for unsaved changes.
 */
#include "frmUserRights.h"

#include "NurseUsers.h"
#include "UserAdministration.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Put between description and code in each line, these blanks push the code beyond the visible
// width.
const QString Blanks = QString(120, QLatin1Char(' '));
// The role under which a list item carries its whole, trimmed code; loading and saving rights
// compare and write this value and not the visible text.
constexpr int CodeRole = Qt::UserRole;
} // namespace

frmUserRights::frmUserRights(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Rights"));

    Label1 = new QLabel(QStringLiteral("Add/ Edit User Rights "), this);
    ui::styleHeading(Label1);

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    txtEmployeeID = new QLineEdit(Frame1);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    cmdSearch = new QToolButton(Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    auto *searchRow = new QHBoxLayout(Frame1);
    searchRow->addWidget(txtEmployeeID);
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(txtEmployee, 1);

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    // Each line is switched on or off by itself, and a selected line means that the right is
    // granted.
    lstRights->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    lstRights->setFont(fixed);
    auto *rights = new QVBoxLayout(Frame2);
    rights->addWidget(chkSelectAll);
    rights->addWidget(lstRights, 1);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Enter in the code box is meant for the search; an auto-default button would react to the
    // same key.
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers, 1);
    layout->addWidget(Frame2, 2);
    layout->addLayout(buttons);
    resize(640, 620);

    ui::install<ui::DropApostrophe>(this);
    txtEmployeeID->installEventFilter(this);
    connect(cmdSearch, &QToolButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::cmdSearch_Click);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUserRights::grdUsers_DblClick);
    // Key 13 is the Enter key, so a row can be chosen from the keyboard just as by double-click.
    connect(grdUsers, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13)
            grdUsers_DblClick();
    });
    // Connected to clicked and not to toggled: the code unticks this box when the form loads and
    // when a user is chosen, and that must not run the handler.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);
}

// Brings the kept window back to the state before a choice: no user, the grid hidden, rights and
// "Save" disabled. They become usable only after a user's rights have been read.
void frmUserRights::Form_Load()
{
    m_chosen.clear();
    m_chosenName.clear();
    m_keptCodes.clear();
    m_rightsRead.clear();
    txtEmployeeID->clear();
    txtEmployee->clear();
    chkSelectAll->setChecked(false);
    FormatUserGrid(grdUsers);
    // A search without result left them disabled at the last showing.
    grdUsers->setEnabled(true);
    fmeUsers->setEnabled(true);
    fmeUsers->hide();
    LoadRightsCatalogue();
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
    txtEmployeeID->setFocus();
    // Comes last, when the catalogue is filled and nothing is selected, so that this state counts
    // as unchanged.
    m_entries.take(lstRights);
}

QString frmUserRights::itemCode(const QString &itemText)
{
    return itemText.right(2).trimmed();
}

// Reads only entries with status 'A'. A right that has lost this status is missing from the list,
// and LoadEmployeeRights then carries its code along in m_keptCodes. The list is emptied before
// the query, so a failed query leaves it empty and not outdated.
void frmUserRights::LoadRightsCatalogue()
{
    lstRights->clear();
    guarded([&] {
        const db::Recordset rs = sqlconnection().query(
            QStringLiteral("Select Description,ItemID From  STATION..tbNurseUserSettings Where Status = 'A'"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString id = rs.textAt(r, QStringLiteral("ItemID"));
            const QString description = rs.textAt(r, QStringLiteral("Description"));
            // Giving the list as parent appends the item and hands its ownership to the list;
            // clear() deletes it later.
            auto *item = new QListWidgetItem(description + Blanks + id, lstRights);
            // The whole code, so that a code longer than two characters is
            // not cut to its last two when saved.
            item->setData(CodeRole, id.trimmed());
            // What the nurse sees of it: the code stands out of sight.
            item->setData(Qt::AccessibleTextRole, description.trimmed());
        }
    });
}

// The Down key moves from the code box into the grid when users are listed. It is consumed in
// either case.
bool frmUserRights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEmployeeID && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        if (HasListedUser(grdUsers))
            grdUsers->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Has three outcomes. A typed code that equals a listed one chooses that user at once; other
// matches are left in the grid for a pick; no match disables the grid and gives a message, unless
// the box was empty.
void frmUserRights::cmdSearch_Click()
{
    fmeUsers->show();
    const QString typed = txtEmployeeID->text();
    int typedUser = 0;
    bool found = false;
    guarded([&] {
        if (SearchNurseUsers(grdUsers, typed) == 0) {
            grdUsers->setEnabled(false);
            fmeUsers->setEnabled(false);
            return;
        }
        found = true;
        grdUsers->setEnabled(true);
        fmeUsers->setEnabled(true);
        // Row 0 is the heading, which makes 0 free to mean that no listed code equals the typed
        // one.
        typedUser = listedRowOf(typed);
        if (typedUser == 0)
            grdUsers->setFocus();
    });
    // A user's whole code typed chooses her, as her row would.
    if (typedUser > 0) {
        // Makes the matching row the grid's current one, so that the grid and the chosen user
        // agree.
        grdUsers->setRow(typedUser);
        chooseListedUser(typedUser);
        // Leaves without showChosenCode(), because chooseListedUser settles what the code box
        // shows.
        return;
    }
    if (!found && !typed.trimmed().isEmpty())
        prompts::information(QStringLiteral("No user found for \"%1\".").arg(typed.trimmed()), QStringLiteral("Notification"));
    // The box names the user whose rights are shown and saved, not what was
    // searched for; the list shows what was found.
    showChosenCode();
}

// With nobody chosen the typed text stays, so the user can correct it and search again.
void frmUserRights::showChosenCode()
{
    if (!m_chosen.isEmpty())
        txtEmployeeID->setText(m_chosen);
}

// The whole code has to match, apart from outer blanks and case: " ab12 " finds "AB12", but "ab1"
// does not. An empty box matches no row.
int frmUserRights::listedRowOf(const QString &typed) const
{
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return 0;
    for (int row = 1; row < grdUsers->Rows(); ++row) {
        if (grdUsers->TextMatrix(row, 1).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

void frmUserRights::grdUsers_DblClick()
{
    // A double-click on the headings chooses nobody.
    if (!ui::RowPick::of(*grdUsers).take())
        return;
    const int row = grdUsers->Row();
    // The grid may be disabled after an empty search, or the row may carry no code; neither gives
    // a user to choose.
    if (!grdUsers->isEnabled() || !grdUsers->isDataRow(row) || grdUsers->TextMatrix(row, 1).isEmpty())
        return;
    chooseListedUser(row);
}

// Follows a fixed order: ask about unsaved changes, wipe the old user, check permission, then take
// over the new one. m_chosen is set only after the permission check, so a refused user leaves it
// empty and cmdSave_Click has nobody to save for.
void frmUserRights::chooseListedUser(int row)
{
    // The rights ticked for the user shown go with the new choice.
    if (!m_entries.mayLeave()) {
        // The user chose to stay, so code and name go back to the user whose rights are still in
        // the list, and the grid is hidden again.
        showChosenUser();
        return;
    }
    // A new choice drops the last one, also when it is refused: nothing of
    // hers stays to be saved under another code.
    m_chosen.clear();
    m_chosenName.clear();
    m_keptCodes.clear();
    m_rightsRead.clear();
    lstRights->clearSelection();
    chkSelectAll->setChecked(false);
    txtEmployee->clear();
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
    // The emptied list becomes the new starting point. Without this, clearing the selection would
    // itself look like an unsaved change, and a refused choice would leave that question behind.
    m_entries.take(lstRights);
    const QString code = grdUsers->TextMatrix(row, 1);
    if (refused(code))
        return;
    m_chosen = code.trimmed();
    m_chosenName = grdUsers->TextMatrix(row, 2).trimmed();
    showChosenUser();
    ShowStoredRights();
    // The rights frame is enabled only when the rights could be read; otherwise there is no list
    // to work in.
    if (Frame2->isEnabled())
        lstRights->setFocus();
}

void frmUserRights::showChosenUser()
{
    if (m_chosen.isEmpty())
        return;
    txtEmployeeID->setText(m_chosen);
    txtEmployee->setText(m_chosenName);
    fmeUsers->hide();
}

// Used after a choice and again after a save that met someone else's change. In both cases the
// selection is replaced by what the database holds and becomes the new starting point for unsaved
// changes.
void frmUserRights::ShowStoredRights()
{
    const bool loaded = LoadEmployeeRights();
    // Rights that could not be read must not be saved over: the user's
    // stored codes would be lost.
    if (!loaded) {
        m_chosen.clear();
        m_chosenName.clear();
        txtEmployee->clear();
    }
    Frame2->setEnabled(loaded);
    cmdSave->setEnabled(loaded);
    // The chosen user's rights as stored: a change of them is not saved yet.
    m_entries.take(lstRights);
}

bool frmUserRights::LoadEmployeeRights()
{
    lstRights->clearSelection();
    m_keptCodes.clear();
    m_rightsRead.clear();
    bool loaded = false;
    guarded([&] {
        const db::Recordset rs = sqlconnection().query(
            QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {m_chosen});
        // Set as soon as the query has returned, because a user without a stored row is a valid
        // case: she has no rights yet and may be given some.
        loaded = true;
        const QString rights = rs.eof() ? QString() : rs.text(QStringLiteral("EmployeeRights"));
        // Kept exactly as stored, since RequireRightsAsRead compares the whole text later.
        m_rightsRead = rights;
        // The shortest text with a right in it is the separator and one character, such as "|3".
        if (rights.size() < 2)
            return;
        const QStringList elements = rights.split(QLatin1Char('|'));
        // Starts at 1 because the text begins with the separator, which makes piece 0 the empty
        // part before it.
        for (int e = 1; e < elements.size(); ++e) {
            bool listed = false;
            for (int i = 0; i < lstRights->count(); ++i) {
                QListWidgetItem *item = lstRights->item(i);
                if (item->data(CodeRole).toString() == elements[e]) {
                    item->setSelected(true);
                    listed = true;
                    break;
                }
            }
            // A code the catalogue does not offer (any more) is not shown,
            // but the save keeps it.
            const QString code = elements[e].trimmed();
            bool inCatalogue = listed;
            for (int i = 0; i < lstRights->count() && !inCatalogue; ++i)
                inCatalogue = lstRights->item(i)->data(CodeRole).toString() == code;
            // Skips the empty piece a trailing separator would give, and keeps a repeated code
            // only once.
            if (!inCatalogue && !code.isEmpty() && !m_keptCodes.contains(code))
                m_keptCodes << code;
        }
    });
    return loaded;
}

// Affects only the rights in the list. Codes in m_keptCodes are saved whether the box is ticked or
// not, because the user cannot see them here.
void frmUserRights::chkSelectAll_Click()
{
    const bool all = chkSelectAll->isChecked();
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setSelected(all);
}

QString frmUserRights::rightsText() const
{
    QString text;
    for (int i = 0; i < lstRights->count(); ++i) {
        if (lstRights->item(i)->isSelected())
            text += QLatin1Char('|') + lstRights->item(i)->data(CodeRole).toString();
    }
    for (const QString &code : m_keptCodes)
        text += QLatin1Char('|') + code;
    return text;
}

// Starts from refusal and gives it up only when RightsChangeRefusal returns an empty text. A check
// that breaks off with an error therefore counts as refused.
bool frmUserRights::refused(const QString &employee)
{
    bool refused = true;
    guarded([&] {
        const QString refusal = RightsChangeRefusal(employee);
        if (!refusal.isEmpty())
            prompts::information(refusal);
        refused = !refusal.isEmpty();
    });
    return refused;
}

// Checks permission again, then compares and writes in one transaction. The dialog closes only
// after a successful save; otherwise it stays open.
void frmUserRights::cmdSave_Click()
{
    if (m_chosen.isEmpty())
        return;
    // A code typed and not searched for is not whose rights are saved.
    showChosenCode();
    // Asked again at the save: the supervisor right may have been withdrawn
    // since the window opened.
    if (refused(m_chosen))
        return;
    // Passed on as the person who made the change; empty when the session has no current user.
    const QString editor = session().CurrentUser ? session().CurrentUser->EmployeeCode : QString();
    const SaveOutcome outcome = runSave(m_entries, [&] {
        db::Connection &conn = sqlconnection();
        // Comparison and save share this transaction, because the lock taken while reading has to
        // last until the commit. Apart from each other, another workstation could save between the
        // two.
        db::Transaction transaction(conn);
        RequireRightsAsRead(conn);
        conn.call(QStringLiteral("STATION..spNurse_SaveUserRights"), {m_chosen, rightsText(), editor});
        transaction.commit();
    });
    // The user's own selection is given up here in favour of the newly stored rights, which also
    // renews m_rightsRead so that the next save compares with the current text.
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // The rights as the other workstation saved them, to be changed again if need be.
        ShowStoredRights();
        return;
    }
    // The window stays open with the selection as it is, so the save can be tried again.
    if (outcome != SaveOutcome::Saved)
        return;
    // Named, so that the nurse sees whose rights she changed.
    prompts::information(QStringLiteral("User rights updated.") + QLatin1Char('\n') + m_chosenName
                         + QStringLiteral(" (") + m_chosen + QLatin1Char(')'));
    // accept() does not pass through reject(), so no question about unsaved changes follows a
    // save.
    accept();
}

// Has to run inside the caller's transaction and before the write. UPDLOCK stops a second
// workstation from taking the same lock, and HOLDLOCK keeps it to the end of the transaction, also
// covering the case that the user has no row yet.
void frmUserRights::RequireRightsAsRead(db::Connection &conn) const
{
    const db::Recordset now = db::readToSave(
        conn, QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WITH (UPDLOCK, HOLDLOCK) WHERE EmployeeID = ?"),
        {m_chosen});
    // A missing row counts as empty text, just as in LoadEmployeeRights. A user without a row at
    // both readings is therefore unchanged, while a row with rights added in between is noticed.
    if ((now.eof() ? QString() : now.text(QStringLiteral("EmployeeRights"))) == m_rightsRead)
        return;
    // The station log names who saved rights last, where it has the line.
    const db::Recordset logged = conn.query(
        QStringLiteral("SELECT TOP 1 UserID FROM STATION..tbStationLogs WHERE Idnum = ? "
                       "AND Remarks LIKE 'UPDATE USER RIGHTS:%' ORDER BY Transdate DESC"),
        {m_chosen});
    // The message needs something to call the user by, so the code stands in when she has no name
    // in the grid.
    const QString name = m_chosenName.isEmpty() ? m_chosen : m_chosenName;
    // Reached only when the texts differ. The call has to end the save, since the caller goes on
    // to write as soon as this method returns.
    db::requireStillAsRead(conn, false,
                           db::changedMeanwhileMessage(name + QStringLiteral("'s user rights were changed"),
                                                       EmployeeLastName(logged.eof() ? QString()
                                                                                     : logged.text(QStringLiteral("UserID")))));
}

// Goes through reject(), so "Close" and Escape ask the same question about unsaved rights.
void frmUserRights::cmdClose_Click()
{
    reject();
}

// If the user decides to stay, the method returns without closing and the selection is left as it
// is.
void frmUserRights::reject()
{
    if (!m_entries.mayLeave())
        return;
    QDialog::reject();
}
