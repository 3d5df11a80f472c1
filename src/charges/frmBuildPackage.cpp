/*
 * Lets the user pick a package from a list and edit the items in it. Form_Load fills the list and
 * locks the details tab; a double-click leads to showPackage, which copies the row into the
 * labels, reads the items and notes their count and highest id. Cells can be typed into only after
 * addItem. Enter in the cell editor checks the value, looks codes up and moves on. The save
 * rewrites the whole item list in one transaction, provided the noted count and id still match,
 * and m_entries is asked before typed items would be lost.
 */
#include "charges/frmBuildPackage.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "services/pickers/Pickers.h"
#include "wider/CurrentUser.h"
#include "wider/clsDrug.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Message = QStringLiteral("MESSAGE");

// A refusal of the item entry: an OK box without icon or title of its own.
void refuse(const QString &text)
{
    prompts::show(text, prompts::Buttons::Ok, prompts::Icon::None, QApplication::applicationName());
}

} // namespace

// Only builds and wires the controls; the packages are read in Form_Load and the departments when
// a package is shown.
frmBuildPackage::frmBuildPackage(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildPackage"));
    setWindowTitle(QStringLiteral("Package Entry"));
    setModal(true);

    tabPackage = new QTabWidget(this);
    tabPackage->setObjectName(QStringLiteral("tabPackage"));

    // --- tab 0: the list ------------------------------------------------------------
    auto *listTab = new QWidget(tabPackage);
    const char *packageCaptions[] = {"Revenue Name", "", "", "Revenue Code"};
    for (int i = 0; i < 4; ++i) {
        lblPackage[i] = new QLabel(QString::fromLatin1(packageCaptions[i]), listTab);
        lblPackage[i]->setObjectName(QStringLiteral("lblPackage_%1").arg(i));
    }
    auto *fraPackages = new QGroupBox(listTab);
    mshflexPackage = new ui::FlexGrid(fraPackages);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *packagesLayout = new QVBoxLayout(fraPackages);
    packagesLayout->addWidget(new QLabel(QStringLiteral("Double-click a package to see and change its items."), fraPackages));
    packagesLayout->addWidget(mshflexPackage, 1);
    auto *revenue = new QGridLayout;
    revenue->addWidget(lblPackage[0], 0, 0);
    revenue->addWidget(lblPackage[1], 0, 1);
    // The numbering runs backwards here: label 3 is the caption and label 2 the value beside it,
    // while in the row above 0 is the caption and 1 the value.
    revenue->addWidget(lblPackage[3], 1, 0);
    revenue->addWidget(lblPackage[2], 1, 1);
    revenue->setColumnStretch(1, 1);
    auto *listLayout = new QVBoxLayout(listTab);
    listLayout->addLayout(revenue);
    listLayout->addWidget(fraPackages, 1);
    tabPackage->addTab(listTab, QStringLiteral("List of Packages"));

    // --- tab 1: the details -----------------------------------------------------------
    auto *detailsTab = new QWidget(tabPackage);
    auto *values = new QGridLayout;
    const char *detailCaptions[] = {"Package ID", "Description", "Rate A", "Rate B", "Rate C",
                                    "Rate D", "Rate E", "Rate F", "Rate G", "Rate H"};
    // Labels 0 to 9 are captions and 10 to 19 the sunken boxes for their values, so the value of
    // caption i is label i + 10: Rate A is label 2, its value label 12.
    for (int i = 0; i < 20; ++i) {
        lblDetails[i] = new QLabel(i < 10 ? QString::fromLatin1(detailCaptions[i]) : QString(), detailsTab);
        lblDetails[i]->setObjectName(QStringLiteral("lblDetails_%1").arg(i));
        if (i >= 10) {
            lblDetails[i]->setFrameShape(QFrame::Panel);
            lblDetails[i]->setFrameShadow(QFrame::Sunken);
        }
    }
    values->addWidget(lblDetails[0], 0, 0);
    values->addWidget(lblDetails[10], 0, 1);
    values->addWidget(lblDetails[1], 0, 2);
    values->addWidget(lblDetails[11], 0, 3, 1, 5);
    // Four rates to a line, each a caption and a value. For i = 7 (Rate F) the row is 1 + 5 / 4 =
    // 2 and the column (5 % 4) * 2 = 2, with the value in column 3.
    for (int i = 2; i < 10; ++i) {
        const int row = 1 + (i - 2) / 4, column = ((i - 2) % 4) * 2;
        values->addWidget(lblDetails[i], row, column);
        values->addWidget(lblDetails[i + 10], row, column + 1);
    }
    chkActive = new QCheckBox(QStringLiteral("Active"), detailsTab);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkActive->setEnabled(false);
    values->addWidget(chkActive, 3, 0);

    auto *fraDetails = new QGroupBox(detailsTab);
    mshflexEntry = new ui::FlexGrid(fraDetails);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // A child of the viewport, so the editor is placed in the same coordinates as the cells and is
    // clipped where they are.
    txtEntry = new QLineEdit(mshflexEntry->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    auto *detailsLayout = new QVBoxLayout(fraDetails);
    detailsLayout->addWidget(mshflexEntry, 1);

    fraDept = new QGroupBox(QStringLiteral("Department Codes"), detailsTab);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    auto *deptLayout = new QVBoxLayout(fraDept);
    // The stretch has to stay the last entry of this layout: LoadDepartmentCodes inserts its
    // labels just in front of it, at count() - 1.
    deptLayout->addStretch();
    fraDept->setMinimumWidth(200);

    const char *buttons[] = {"Add Item", "Update/Save", "Remove Item", "Exit"};
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (int i = 0; i < 4; ++i) {
        cmdItemOption[i] = new QPushButton(QString::fromLatin1(buttons[i]), detailsTab);
        cmdItemOption[i]->setObjectName(QStringLiteral("cmdItemOption_%1").arg(i));
        // Buttons in a dialog are auto-default in Qt, and Enter typed in the cell editor could
        // then press one of them. Here Enter belongs to txtEntry_KeyDown.
        cmdItemOption[i]->setAutoDefault(false);
        connect(cmdItemOption[i], &QPushButton::clicked, this, [this, i] { cmdItemOption_Click(i); });
        buttonRow->addWidget(cmdItemOption[i]);
    }
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraDetails, 1);
    middle->addWidget(fraDept);
    auto *details = new QVBoxLayout(detailsTab);
    details->addLayout(values);
    details->addLayout(middle, 1);
    details->addLayout(buttonRow);
    tabPackage->addTab(detailsTab, QStringLiteral("Details"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabPackage);
    resize(900, 560);

    ui::EntryGrid::Settings s;
    s.entryColumns = Location;   // the location and its department are the lookup's
    s.columnMaxLength = {0, 3, 8, 35, 0};
    s.numericColumns = {Quantity};
    // The same three columns that the save's message asks for. Description, location and inventory
    // department come from the lookup and are not demanded of the user.
    s.completeColumns = {Department, ItemCode, Quantity};
    s.lastColumn = Quantity;
    s.clearFrom = Department;
    s.clearTo = InventoryDept;
    s.codeColumn = ItemCode;
    // The same item under the same department code is one item.
    s.sameCode = [this](int row, const QString &code) {
        // The current row is left out, or a code entered again on its own row would count as its
        // own duplicate. One code under departments 05 and 07 makes two items; twice under 05 it
        // is a repeat.
        return row != mshflexEntry->Row()
               && mshflexEntry->TextMatrix(row, Department).trimmed()
                      == mshflexEntry->TextMatrix(mshflexEntry->Row(), Department).trimmed()
               && mshflexEntry->TextMatrix(row, ItemCode).trimmed() == code.trimmed();
    };
    // m_editing is set by addItem and cleared by Form_Load and showPackage, so each package opens
    // for viewing first.
    s.mayEdit = [this](int, int) { return m_editing; };
    m_entry = new ui::EntryGrid(*mshflexEntry, *txtEntry, nullptr, this, s, this);
    // The description is the lookup's: the editor never opens on it.
    m_entry->setExemptColumns({Number, Description, Location, InventoryDept});
    connect(m_entry, &ui::EntryGrid::KeyDown, this, &frmBuildPackage::txtEntry_KeyDown);
    connect(mshflexPackage, &ui::FlexGrid::DblClick, this, &frmBuildPackage::mshflexPackage_DblClick);
    // The editor lies over the grid; what counts is what reached the cells.
    m_entries.ignore(txtEntry);
}

frmBuildPackage::~frmBuildPackage() = default;

// The labels hold their values with a padding blank; it is trimmed here so that the ID matches in
// queries and procedure calls.
QString frmBuildPackage::packageValue(int label) const
{
    return lblDetails[std::size_t(label)]->text().trimmed();
}

// Puts the window back to its start. It runs again after a save and after one refused because the
// items had changed, so it has to undo what a shown package left behind: editing on, the details
// tab open and in front.
void frmBuildPackage::Form_Load()
{
    m_editing = false;
    tabPackage->setCurrentIndex(0);
    tabPackage->setTabEnabled(1, false);
    db::Connection &connection = sqlconnection();
    const db::Recordset revenue = connection.query(
        QStringLiteral("Select RevenueID,ItemName from Build_File..tbCoRevenueCode where dractive='y' and recordstatus='A' "
                       "and IsPackage=1"));
    if (!revenue.eof()) {
        lblPackage[1]->setText(QLatin1Char(' ') + revenue.text(QStringLiteral("ItemName")));
        lblPackage[2]->setText(QLatin1Char(' ') + revenue.text(QStringLiteral("RevenueID")));
    }
    const db::Recordset packages = connection.call(QStringLiteral("Station..sp_DR_List_Packages"));
    mshflexPackage->setFixedCols(1);
    // Shrinking to the heading row drops the packages of an earlier load; growing to 2 then leaves
    // one blank row, which is all that shows when there are no packages.
    mshflexPackage->setRows(1);
    mshflexPackage->setCols(12);
    mshflexPackage->setRows(2);
    mshflexPackage->Clear();
    const int widths[] = {200, 1200, 2500};
    for (int c = 0; c < 12; ++c)
        mshflexPackage->setColWidthTwips(c, c < 3 ? widths[c] : 1200);
    // The column numbers matter beyond the display: showPackage reads columns 1 to 10 as the
    // values of its labels and column 11 as the status.
    if (!packages.isEmpty())
        ui::bindRecordset(*mshflexPackage, packages, {.columns = ui::GridColumns::allFields(1, 11), .captions = true});
    for (int c = 1; c < 12; ++c)
        mshflexPackage->fitColWidth(c);
    // Without packages the grid still has its blank row. Disabling it keeps that row from being
    // opened, and mshflexPackage_DblClick tests for this too.
    mshflexPackage->setEnabled(!packages.isEmpty());
    if (!packages.isEmpty())
        mshflexPackage->setFocus(Qt::OtherFocusReason);   // she chooses a package first
    // The item grid as it stands becomes the state to compare with, so items just saved no longer
    // count as typed.
    m_entries.take(mshflexEntry);
}

void frmBuildPackage::FormatItemGrid()
{
    mshflexEntry->setFixedCols(1);
    mshflexEntry->setRows(1);
    mshflexEntry->setHeaders({QStringLiteral("# "), QStringLiteral("Dept.Code"), QStringLiteral("Item Code"),
                              QStringLiteral(" Item   Description    "), QStringLiteral("Quantity"), QString(), QString()});
    mshflexEntry->setRows(2);
    mshflexEntry->setTextMatrix(1, Number, QStringLiteral("1"));
    // Location and inventory department have width 0 and no heading: they travel with the row from
    // the lookup to the save without being shown.
    mshflexEntry->setColWidthsTwips({400, 1000, 1000, 5200, 1000, 0, 0});
    for (int c = Department; c <= Quantity; ++c)
        mshflexEntry->fitColWidth(c);
}

// Labels are reused from one package to the next. With 5 labels and 7 departments two are added;
// with 4 departments the fifth is blanked and hidden. The labels are also the list that
// CheckDepartment searches, so this has to run before a code is typed.
void frmBuildPackage::LoadDepartmentCodes()
{
    // Every department is listed: the panel grows with the catalogue.
    auto *layout = static_cast<QVBoxLayout *>(fraDept->layout());
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Station..sp_DR_Package_ChargingCodes"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        if (std::size_t(r) >= lblDepartment.size()) {
            auto *label = new QLabel(fraDept);
            label->setObjectName(QStringLiteral("lblDepartment_%1").arg(r));
            layout->insertWidget(layout->count() - 1, label);
            lblDepartment.push_back(label);
        }
        lblDepartment[std::size_t(r)]->setText(db::Recordset::toText(rs.valueAt(r, QStringLiteral("RevenueID"))) + QStringLiteral(" - ")
                                               + db::Recordset::toText(rs.valueAt(r, QStringLiteral("ItemName"))).trimmed());
        lblDepartment[std::size_t(r)]->show();
    }
    // A department the catalogue no longer lists is taken by no package
    // shown after it.
    for (std::size_t r = std::size_t(rs.rowCount()); r < lblDepartment.size(); ++r) {
        // Hiding alone would not do: CheckDepartment compares the text of hidden labels as well.
        lblDepartment[r]->clear();
        lblDepartment[r]->hide();
    }
}

bool frmBuildPackage::CheckDepartment(const QString &departmentCode) const
{
    // Needed before the loop, because an empty code would equal the text of a blanked label and
    // pass as a department.
    if (departmentCode.trimmed().isEmpty())
        return false;
    // The first two characters of a label are compared with the whole code: a label starting "05 -
    // " accepts 05 but not 5.
    for (const QLabel *label : lblDepartment)
        if (label->text().left(2) == departmentCode)
            return true;
    return false;
}

void frmBuildPackage::mshflexPackage_DblClick()
{
    guarded([this] {
        const int row = mshflexPackage->Row();
        if (!mshflexPackage->isEnabled() || !mshflexPackage->isDataRow(row))
            return;
        // Another package's items replace the ones typed for this one.
        if (!m_entries.mayLeave())
            return;
        showPackage(row);
    });
}

// The pair stands for the stored state of a package's items. COUNT and MAX return one record even
// when no item matches; the count is then 0 and the null maximum reads as 0 too, so an empty
// package also compares properly.
frmBuildPackage::ItemsRead frmBuildPackage::itemsOf(const db::Recordset &rs)
{
    if (rs.eof())
        return {};
    return {rs.valueAt(0, QStringLiteral("ItemRows")).toInt(), rs.valueAt(0, QStringLiteral("LastRow")).toLongLong()};
}

void frmBuildPackage::showPackage(int row)
{
    // Label i takes grid column i - 9: label 10 gets column 1, the package ID, and label 19 gets
    // column 10, Rate H.
    for (int i = 10; i < 20; ++i)
        lblDetails[std::size_t(i)]->setText(mshflexPackage->TextMatrix(row, i - 9) + QLatin1Char(' '));
    chkActive->setChecked(mshflexPackage->TextMatrix(row, 11) == QLatin1String("A"));
    tabPackage->setTabEnabled(1, true);
    tabPackage->setCurrentIndex(1);

    db::Connection &connection = sqlconnection();
    const db::Recordset items =
        connection.call(QStringLiteral("Build_file..sp_Get_Package_Items"), {QStringLiteral("DR"), packageValue(10)});
    // Has to select the same rows as the locked query in save(), those marked inactive included.
    // With a different condition the two pairs could differ although nobody had saved.
    m_itemsRead = itemsOf(connection.query(QStringLiteral("SELECT COUNT(*) AS ItemRows, MAX(PackageItemID) AS LastRow "
                                                          "FROM BUILD_FILE..tbCoPackageItems WHERE PackageID = ?"),
                                           {packageValue(10)}));
    m_editing = false;
    mshflexEntry->setEnabled(false);
    // Resets the grid to one blank row before the bind, so a package without items does not show
    // those of the package before it.
    FormatItemGrid();
    if (!items.isEmpty())
        ui::bindRecordset(*mshflexEntry, items, {.columns = ui::GridColumns::allFields(1, 6)});
    m_entry->start();
    // After start(), which counts from one: appended rows go on from the last item.
    m_entry->renumber();
    txtEntry->hide();
    LoadDepartmentCodes();
    // Taken after the bind and the renumbering, so that filling the grid does not itself count as
    // a change.
    m_entries.take(mshflexEntry);
}

// Qt brings Escape and the closing of a dialog here. The Exit button leaves through accept() and
// asks for itself, so the question comes once on either way.
void frmBuildPackage::reject()
{
    if (!m_entries.mayLeave())
        return;
    StationDialog::reject();
}

void frmBuildPackage::cmdItemOption_Click(int index)
{
    guarded([this, index] {
        switch (index) {
        case 0: addItem(); break;
        case 1: save(); break;
        case 2: removeItem(); break;
        case 3:
            if (m_entries.mayLeave())
                accept();
            break;
        default: break;
        }
    });
}

void frmBuildPackage::addItem()
{
    m_editing = true;
    mshflexEntry->setEnabled(true);
    // A blank row to type into is nothing typed yet.
    const bool typed = m_entries.changed();
    // A new row is added only below a complete one. Otherwise the user is taken back to the
    // unfinished last row, and blank rows do not pile up.
    const int last = mshflexEntry->Rows() - 1;
    if (m_entry->CompleteRow(last))
        m_entry->AddRow(last);
    m_entry->moveTo(mshflexEntry->Rows() - 1, Department);
    // Only when nothing was typed before does the grid with its new row become the state to
    // compare with. Taking it regardless would write off changes that are not saved yet.
    if (!typed)
        m_entries.take(mshflexEntry);
}

void frmBuildPackage::save()
{
    // Comes before the checks because the rewrite reads the grid's cells, not the text still
    // standing in the editor.
    if (!ui::commitTypedCells(*this))
        return;
    // Removing the last item leaves a blank row 1, so this is also where a package emptied of its
    // items is stopped.
    if (!m_entry->CompleteRow(1)) {
        prompts::exclamation(QStringLiteral("Can't Save a blank item!! Enter a package item first."),
                             QApplication::applicationName());
        return;
    }
    // A row begun but not finished would silently drop out of the package.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        // A row not begun at all passes, such as the blank one left at the end; the loop that
        // writes the items skips it.
        if (m_entry->QualifiedRow(r) && !m_entry->CompleteRow(r)) {
            prompts::exclamation(QStringLiteral("Item number %1 is not complete: enter its department code, item code "
                                                "and quantity, or remove it.")
                                     .arg(r),
                                 QApplication::applicationName());
            m_entry->moveTo(r, Department);
            return;
        }
    }
    const QString packageID = packageValue(10);
    const QString packageDescription = packageValue(11);
    db::Connection &connection = sqlconnection();
    const SaveOutcome outcome = runSave(m_entries, [&] {
        // The check, the deactivation and the new rows take effect together at commit(). UPDLOCK
        // with HOLDLOCK keeps the package's rows locked until the transaction ends, so another
        // workstation can neither change nor add one between the check and the commit.
        db::Transaction rewrite(connection);
        // The list written replaces the one the window read, not one saved since.
        const ItemsRead now = itemsOf(db::readToSave(
            connection,
            QStringLiteral("SELECT COUNT(*) AS ItemRows, MAX(PackageItemID) AS LastRow "
                           "FROM BUILD_FILE..tbCoPackageItems WITH (UPDLOCK, HOLDLOCK) WHERE PackageID = ?"),
            {packageID}));
        // If the window read 4 rows with last id 90 and there are now 6 with last id 95, someone
        // has saved since. Row 95 then gives the user named in the message; without such a row the
        // name stays empty. The false handed to requireStillAsRead states that the items are no
        // longer as read.
        if (now != m_itemsRead) {
            const db::Recordset last = connection.query(
                QStringLiteral("SELECT UserID FROM BUILD_FILE..tbCoPackageItems WHERE PackageItemID = ?"), {now.lastRow});
            db::requireStillAsRead(connection, false,
                                   db::changedMeanwhileMessage(QStringLiteral("The items of package ") + packageID
                                                                   + QStringLiteral(" were saved"),
                                                               last.eof() ? QString()
                                                                          : EmployeeLastName(last.text(QStringLiteral("UserID")))));
        }
        // The old rows are kept and marked I. This has to run before the loop: it selects by
        // PackageID alone and would otherwise also take out the rows just written.
        connection.execute(QStringLiteral(" Update Build_file..tbCoPackageItems  Set RecordStatus='I'  Where PackageID = ?;"),
                           {packageID});
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (!m_entry->CompleteRow(r))
                continue;
            const auto cell = [&](int c) { return mshflexEntry->TextMatrix(r, c).trimmed(); };
            connection.call(QStringLiteral("Build_File..sp_Save_Package_Items"),
                            {cell(ItemCode), cell(Description), cell(Quantity), cell(Department), QStringLiteral("DR"), packageID,
                             packageDescription, cell(Location), cell(InventoryDept), session().CurrentUser->EmployeeCode});
        }
        rewrite.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        // The package as it is stored now, in place of the items typed.
        Form_Load();
        // The list has been read anew, so the package is looked up by its ID and not by its former
        // row number. If it is no longer listed, the window stays on the list.
        const int row = mshflexPackage->findRow(1, packageID);
        if (row > 0)
            showPackage(row);
        return;
    }
    // On any other outcome nothing is reloaded, so the typed items stay in the grid for another
    // try.
    if (outcome != SaveOutcome::Saved)
        return;
    prompts::information(QStringLiteral("Package Item(s) successfully saved!"), Notification);
    Form_Load();
}

void frmBuildPackage::removeItem()
{
    const int row = mshflexEntry->Row();
    if (!m_entry->QualifiedRow(row)) {
        prompts::information(QStringLiteral("Row cannot be deleted because there are no entries yet."), Message);
        return;
    }
    const bool yes = prompts::question(
        prompts::naming(QStringLiteral("Are you sure to delete the item?"), mshflexEntry->TextMatrix(row, Description)), Message);
    // The function returns the row to stand on afterwards, which is the same row when the user
    // said no. Only the grid changes here; the database follows with the next save.
    m_entry->changeRows([&] {
        if (!yes)
            return row;
        // Rows() counts the heading, so more than 2 means at least two item rows. With 4 rows,
        // removing row 3 leaves 3 and the cursor goes to row 2; removing row 1 keeps it on row 1.
        if (mshflexEntry->Rows() > 2) {
            mshflexEntry->RemoveItem(row);
            return qMin(row, mshflexEntry->Rows() - 1);
        }
        // The only item row is blanked instead of removed, so there is still a row to type into.
        for (int c = Department; c <= InventoryDept; ++c)
            mshflexEntry->setTextMatrix(row, c, QString());
        txtEntry->clear();
        return row;
    });
}

void frmBuildPackage::txtEntry_KeyDown(int key)
{
    guarded([&] {
        // Only Return and the keypad's Enter check a value; other keys just go to the grid's
        // navigation.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            m_entry->navigate(key);
            return;
        }
        const int row = m_entry->Row();
        const int col = m_entry->Col();
        switch (col) {
        case Department:
            mshflexEntry->setTextMatrix(row, Department, txtEntry->text());
            if (!CheckDepartment(txtEntry->text().trimmed())) {
                refuse(QStringLiteral("Department Code Not Exist!!!"));
                // Returning before advanceAfterEnter keeps the editor on this cell until Enter
                // finds a value that passes. The other refusals work the same way.
                return;
            }
            break;
        case ItemCode:
            if (CheckDepartment(mshflexEntry->TextMatrix(row, Department)) && !itemEntered(row))
                return;
            break;
        case Quantity:
            if (!charging::Decimal::leading(txtEntry->text()).isPositive()) {
                refuse(QStringLiteral("Quantity should be greater than Zero!"));
                return;
            }
            mshflexEntry->setTextMatrix(row, Quantity, txtEntry->text());
            break;
        default:
            break;
        }
        m_entry->advanceAfterEnter(col);
    });
}

bool frmBuildPackage::itemEntered(int row)
{
    // Decides between the stock search and the service search. stockItemEntered takes its location
    // from checkValues(), so this call has to come right before it.
    if (LoadRevenueLocation(mshflexEntry->TextMatrix(row, Department).trimmed()))
        return stockItemEntered(row);
    return serviceEntered(row);
}

bool frmBuildPackage::stockItemEntered(int row)
{
    // A local copy, handed to both the picker and the search. Its value after them is what goes
    // into the row and decides the inventory department.
    QString location = checkValues().RevenueLocationID;
    // A number is an item code; anything else is a name to pick from.
    if (!charging::Decimal::leading(txtEntry->text()).isPositive())
        txtEntry->setText(pickers::showItemList(txtEntry->text(), location));
    clsDrug::DrugObject &drug = drugComponent().Drug;
    // A picked item passes through the same search as a typed code, so the code and name written
    // below come from the drug record in both cases.
    if (!drug.SearchDrug(txtEntry->text(), location)) {
        refuse(QStringLiteral("Code Not Exists!"));
        return false;
    }
    txtEntry->setText(drug.DrugCode);
    // Compares the code the search found, not the text typed, and does so before the item code
    // cell is written, so a refused item does not put its code in the row.
    if (m_entry->Check_Code(drug.DrugCode)) {
        refuse(QStringLiteral("Can't charge the same Medicine/Supply !"));
        mshflexEntry->setTextMatrix(row, Description, QString());
        return false;
    }
    mshflexEntry->setTextMatrix(row, ItemCode, drug.DrugCode);
    mshflexEntry->setTextMatrix(row, Description, drug.DrugName);
    // Only an empty quantity is set to 1; one entered earlier survives a change of the item.
    if (mshflexEntry->TextMatrix(row, Quantity).isEmpty())
        mshflexEntry->setTextMatrix(row, Quantity, QStringLiteral("1"));
    mshflexEntry->setTextMatrix(row, Location, location);
    // Type C gives CS; whatever else comes back gives PH.
    mshflexEntry->setTextMatrix(row, InventoryDept,
                                GetInventoryType(location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH"));
    return true;
}

bool frmBuildPackage::serviceEntered(int row)
{
    CodeSearchRecords picked;
    const QString section = mshflexEntry->TextMatrix(row, Department).trimmed();
    // When the search yields nothing the row is left as it was, and the false keeps the editor on
    // the item code without a further message from here.
    if (!pickers::searchCode(txtEntry->text().trimmed(), 21, section, picked))
        return false;
    const QString code = picked.OtherRevenueRecord.ResultCode;
    txtEntry->setText(code);
    // As with stock items, the check uses the code found and comes before any cell of the row is
    // written.
    if (m_entry->Check_Code(code)) {
        refuse(QStringLiteral("Can't charge the same Service !"));
        return false;
    }
    mshflexEntry->setTextMatrix(row, ItemCode, code);
    mshflexEntry->setTextMatrix(row, Description, picked.OtherRevenueRecord.OtherRevenue);
    if (mshflexEntry->TextMatrix(row, Quantity).isEmpty())
        mshflexEntry->setTextMatrix(row, Quantity, QStringLiteral("1"));
    return true;
}
