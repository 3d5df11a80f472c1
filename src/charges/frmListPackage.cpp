/*
 * Lists packages on the left and the chosen package's items on the right, and copies the items
 * into the caller's grids. Form_Load lists the packages; a click on one runs LoadPackageItems,
 * which fills and marks the items and snapshots them in m_choices. The Mark column drives the
 * rest: "1" is charged by addChosenItems into SourceGrid, "2" is copied by keepUnusedItems into
 * PackageGrid if one is set. Accept asks refusal() first, and neither grid is written while it
 * returns a text. Without a SourceGrid, Accept does nothing.
 */
#include "charges/frmListPackage.h"

#include "charges/frmSpecimenEntry.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargingValues.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using charging::Decimal;
namespace col = charging::col;

namespace {

const QString Notification = QStringLiteral("Notification");
const QColor ChosenPackage(255, 0, 0);   // colour 255: red

// The icons are fetched on each call because the style needs a running QApplication; a constant at
// namespace level could be built before there is one.
QIcon selectedPicture() { return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton); }
QIcon unusedPicture() { return QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton); }

} // namespace

frmListPackage::frmListPackage(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QStringLiteral("DELIVERY ROOM PACKAGES"));
    setModal(true);

    auto *title = new QLabel(QStringLiteral("DELIVERY ROOM PACKAGES"), this);
    ui::styleHeading(title);
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new QToolButton(this);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend_%1").arg(i));
        imgLegend[i]->setAutoRaise(true);
        connect(imgLegend[i], &QToolButton::clicked, this, &QDialog::reject);
    }
    imgLegend[0]->setText(QStringLiteral("X"));
    imgLegend[0]->setToolTip(QStringLiteral("Exit"));
    imgLegend[1]->setIcon(selectedPicture());
    imgLegend[2]->setIcon(unusedPicture());

    for (int i = 0; i < 3; ++i) {
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    }
    lblInfo[0]->setText(QStringLiteral("LIST OF PACKAGES"));
    mshflexPackage = new ui::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));

    const char *captions[] = {"Close", "Accept "};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(imgLegend[0]);
    auto *left = new QVBoxLayout;
    left->addWidget(lblInfo[0]);
    left->addWidget(mshflexPackage, 1);
    auto *right = new QVBoxLayout;
    auto *info = new QHBoxLayout;
    info->addWidget(lblInfo[1], 1);
    info->addWidget(lblInfo[2]);
    right->addLayout(info);
    right->addWidget(mshflexPackageItems, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 2);

    auto *legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("Guideline:"), this), 0, 0);
    legend->addWidget(new QLabel(QStringLiteral("Click on the List of Packages to view the details."), this), 0, 1, 1, 4);
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this), 1, 0);
    legend->addWidget(imgLegend[1], 1, 1);
    legend->addWidget(new QLabel(QStringLiteral("Selected Item"), this), 1, 2);
    legend->addWidget(imgLegend[2], 1, 3);
    legend->addWidget(new QLabel(QStringLiteral("Un-used Item"), this), 1, 4);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(legend);
    bottom->addStretch();
    bottom->addWidget(cmdOption[1]);
    bottom->addWidget(cmdOption[0]);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(880, 460);

    connect(mshflexPackage, &ui::FlexGrid::Click, this, &frmListPackage::mshflexPackage_Click);
    connect(mshflexPackageItems, &ui::FlexGrid::Click, this, &frmListPackage::mshflexPackageItems_Click);
}

bool frmListPackage::exclusionAllowed() const
{
    // Both parameters have to be off for items to be toggled. With either on, column 1 of the item
    // grid gets width 0 and clicks on items do nothing, so the marks stay as LoadPackageItems left
    // them.
    return !Parameters().AllowExcludePackageItems() && !Parameters().NoPackageItemExclude();
}

void frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // -1 stands for no package chosen yet: Accept does nothing, and the first click on a package
    // asks no question.
    m_packageRow = -1;
    m_blocked = false;
    m_choices.clear();
    mshflexPackage->setFixedCols(1);
    mshflexPackage->setHeaders({QString(), QStringLiteral("Code"), QStringLiteral("Description"), QString()});
    mshflexPackage->setRows(2);
    mshflexPackage->Clear();
    mshflexPackage->setColWidthsTwips({0, 500, 2500, 0});
    mshflexPackageItems->setRows(1);
    mshflexPackageItems->Clear();

    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Get_AdmPackages"), {2});
    if (!rs.isEmpty())
        ui::bindRecordset(*mshflexPackage, rs, {.columns = ui::GridColumns::allFields(1, 3)});
    mshflexPackage->fitColWidth(1);
    mshflexPackage->fitColWidth(2);
    mshflexPackage->setEnabled(!rs.isEmpty());
    cmdOption[1]->setEnabled(false);
    if (!rs.isEmpty())
        mshflexPackage->setFocus(Qt::OtherFocusReason);   // she chooses a package first
}

void frmListPackage::mshflexPackage_Click()
{
    guarded([this] {
        const int row = mshflexPackage->Row();
        if (!mshflexPackage->isDataRow(row) || mshflexPackage->TextMatrix(row, 1).trimmed().isEmpty())
            return;
        // Another package's items replace the choices made among this one's.
        if (m_packageRow > 0 && row != m_packageRow && !m_choices.mayLeave()) {
            mshflexPackage->setRow(m_packageRow);
            return;
        }
        lblInfo[1]->clear();
        lblInfo[2]->clear();
        // Accept is switched on before the load because LoadPackageItems may switch it off again;
        // the other way round would undo that.
        cmdOption[1]->setEnabled(true);
        LoadPackageItems(mshflexPackage->TextMatrix(row, 1));
        m_packageRow = row;
        lblInfo[1]->setText(mshflexPackage->TextMatrix(row, 2));
        lblInfo[2]->setText(QStringLiteral("Gross: ") + mshflexPackage->TextMatrix(row, 3).trimmed());
        // All rows are repainted, not just the clicked one, so that the package chosen before
        // loses its red, bold text.
        for (int r = 1; r < mshflexPackage->Rows(); ++r) {
            for (int c = 1; c < mshflexPackage->Cols(); ++c) {
                mshflexPackage->setCellColor(r, c, QColor(), r == row ? ChosenPackage : palette().color(QPalette::WindowText));
                if (auto *cell = mshflexPackage->item(mshflexPackage->tableRow(r), c)) {
                    QFont font = cell->font();
                    font.setBold(r == row);
                    cell->setFont(font);
                }
            }
        }
        mshflexPackage->setRow(row);
    });
}

bool frmListPackage::failsStockTest(int row)
{
    // The test applies only while AllowZeroOnHand is set; otherwise every row passes.
    if (!settings().AllowZeroOnHand)
        return false;
    const auto cell = [&](int c) { return mshflexPackageItems->TextMatrix(row, c); };
    // The stock is read for checkValues().RevenueLocationID, so the location has to be loaded from
    // the item's revenue code first. If that fails, the row passes untested.
    if (!LoadRevenueLocation(cell(Revenue).trimmed()))
        return false;
    // Stock equal to the quantity is enough: 5 needed with 5 on hand passes, 6 needed fails with
    // the message.
    if (Decimal::leading(cell(Quantity)) <= Decimal(GetDrugOnHand(checkValues().RevenueLocationID, cell(ItemCode))))
        return false;
    prompts::critical(QStringLiteral("There is no stock left for ") + cell(Description)
                          + QStringLiteral(". The item will not be included in the request."),
                      Notification);
    return true;
}

void frmListPackage::drawMark(int row)
{
    const QString last = mshflexPackageItems->TextMatrix(row, Mark).trimmed();
    // A cell the grid has not made yet gets its item by being written.
    mshflexPackageItems->setTextMatrix(row, ResultCode, mshflexPackageItems->TextMatrix(row, ResultCode));
    // "1" gets the selected picture, "2" the unused one, and any other mark an empty icon, which
    // also removes one drawn earlier.
    if (auto *cell = mshflexPackageItems->item(mshflexPackageItems->tableRow(row), ResultCode))
        cell->setIcon(last == QLatin1String("1") ? selectedPicture() : last == QLatin1String("2") ? unusedPicture() : QIcon());
}

void frmListPackage::LoadPackageItems(const QString &packageCode)
{
    auto &items = *mshflexPackageItems;
    items.setFixedCols(1);
    items.setHeaders({QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
                      QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString(),
                      QStringLiteral("DosageID"), QString()});
    items.setRows(2);
    items.Clear();
    // Width 0 hides a column but its cells keep their values: addChosenItems reads the amount and
    // the location from the grid even when they are not shown.
    items.setColWidthsTwips({0, exclusionAllowed() ? 350 : 0, 600, 800, 3500, 400,
                             Parameters().HidePackageItemPrice() ? 0 : 800, 0, 0, 1000, 400});
    m_blocked = false;

    const db::Recordset rs =
        sqlconnection().call(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed(), 2});
    if (rs.isEmpty()) {
        cmdOption[1]->setEnabled(false);
        items.setEnabled(false);
    } else {
        ui::bindRecordset(items, rs, {.columns = ui::GridColumns::allFields(1, 10)});
        items.setEnabled(true);
        cmdOption[1]->setEnabled(true);
        for (int r = 1; r < items.Rows(); ++r) {
            if (failsStockTest(r)) {
                // The failed item stays in the list as unused rather than being dropped, so on
                // Accept it goes to PackageGrid and not to the charges.
                items.setTextMatrix(r, Mark, QStringLiteral("2"));
                // Under DontAllowINCPackage one failed item is enough to bar the whole package:
                // m_blocked switches Accept off after the loop. The loop still goes on, so each
                // item short of stock gets its own message.
                if (Parameters().DontAllowINCPackage())
                    m_blocked = true;
            }
            if (settings().DRShowLabSpecimen && items.TextMatrix(r, Revenue) == QLatin1String("LB")) {
                frmSpecimenEntry &specimens = ui::window<frmSpecimenEntry>();
                // ItemID must be set before LoadData, and Morethan1 is asked about what was
                // loaded, so the dialog appears just when there is a choice to make. The ID comes
                // back through the shared chargingValues() and is copied into the row before the
                // next LB item is handled.
                specimens.ItemID = items.TextMatrix(r, ItemCode);
                specimens.LoadData();
                if (specimens.Morethan1())
                    specimens.exec();
                items.setTextMatrix(r, DosageID, charging::chargingValues().PackageSpecimenID);
                items.setTextMatrix(r, LastColumn, GetLabSectionID(items.TextMatrix(r, ItemCode)));
            }
            drawMark(r);
        }
        // Columns 2 to 5 are the ones fitted; the price in column 6 may have width 0 to hide it,
        // and columns 7 and 8 do have it.
        for (int c = 2; c <= 5; ++c)
            items.fitColWidth(c);
    }
    if (Parameters().DontAllowINCPackage())
        cmdOption[1]->setEnabled(!m_blocked);
    // The snapshot is taken once the marks and specimen IDs are in, so that these do not count as
    // choices the user made.
    m_choices.take(mshflexPackageItems);
}

void frmListPackage::mshflexPackageItems_Click()
{
    if (!exclusionAllowed())
        return;
    auto &items = *mshflexPackageItems;
    const int row = items.Row();
    if (!items.isDataRow(row))
        return;
    // Each step stands on its own: a failing one is skipped.
    guarded([&] {
        // The mark is set to "1" so that the toggle below turns it into "2": an item short of
        // stock ends up unused whatever its mark was. One marked "2", with 6 needed and 5 on hand,
        // goes to "1" here and back to "2" below.
        if (failsStockTest(row))
            items.setTextMatrix(row, Mark, QStringLiteral("1"));
    });
    if (items.TextMatrix(row, ItemCode).trimmed().isEmpty()) {
        prompts::information(QStringLiteral("No Items To Select."), QApplication::applicationName());
        return;
    }
    const bool wasSelected = items.TextMatrix(row, Mark).trimmed() == QLatin1String("1");
    items.setTextMatrix(row, Mark, wasSelected ? QStringLiteral("2") : QStringLiteral("1"));
    if (auto *cell = items.item(items.tableRow(row), ResultCode))
        cell->setIcon(wasSelected ? unusedPicture() : selectedPicture());
    // Red text means an item taken out here, although the same constant marks the chosen package
    // in the other list.
    const QColor text = wasSelected ? ChosenPackage : palette().color(QPalette::WindowText);
    for (int c = 1; c < items.Cols(); ++c)
        items.setCellColor(row, c, QColor(), text);
    items.setRow(row);
}

QString frmListPackage::refusal() const
{
    const auto &items = *mshflexPackageItems;
    const auto &charges = *SourceGrid;
    const auto mark = [&](int r) { return items.TextMatrix(r, Mark).trimmed(); };
    bool anyChosen = false;
    for (int r = 1; r < items.Rows(); ++r)
        anyChosen = anyChosen || mark(r) != QLatin1String("2");
    if (!anyChosen)
        return QStringLiteral("Please select package items.");
    // Row 1 speaks for the whole charge grid: a department with no package there means ordinary
    // charges are already entered.
    const QString firstDepartment = charges.TextMatrix(1, col::Department).trimmed();
    const QString firstPackage = charges.TextMatrix(1, col::Package).trimmed();
    if (Parameters().DontMixPackages() && !firstDepartment.isEmpty() && firstPackage.isEmpty())
        return QStringLiteral("Please don't mix non-package and package items.");
    const QString package = mshflexPackage->TextMatrix(mshflexPackage->Row(), 1).trimmed();
    // This comes before the test for a second package so that choosing the same one again gets its
    // own message. With P1 charged, P1 is refused here whatever the parameter, while P2 is refused
    // below only under DontMixPackages.
    for (int r = 1; r < charges.Rows(); ++r)
        if (charges.TextMatrix(r, col::Package).trimmed() == package)
            return QStringLiteral("Package was previously added to the list of charges.");
    if (Parameters().DontMixPackages() && !firstPackage.isEmpty())
        return QStringLiteral("Please don't mix two or more packages in a single chargeslip.");
    // A chosen item of no quantity has no unit price: the package is refused
    // rather than charged with a price divided by zero.
    for (int r = 1; r < items.Rows(); ++r)
        if (mark(r) == QLatin1String("1") && Decimal::leading(items.TextMatrix(r, Quantity)).isZero())
            return QStringLiteral("The quantity of ") + items.TextMatrix(r, Description).trimmed()
                   + QStringLiteral(" in this package is zero. Please have the package corrected first.");
    return {};
}

void frmListPackage::addChosenItems()
{
    auto &items = *mshflexPackageItems;
    auto &charges = *SourceGrid;
    const QString package = mshflexPackage->TextMatrix(mshflexPackage->Row(), 1).trimmed();
    for (int r = 1; r < items.Rows(); ++r) {
        const auto cell = [&](int c) { return items.TextMatrix(r, c).trimmed(); };
        if (cell(Mark) != QLatin1String("1"))
            continue;
        // A grid whose row 1 has no department counts as empty and is filled from row 1. After
        // that the last row is used, with a new one appended if it already has an entry: three
        // items with revenue codes, put into a grid of one blank row, go to rows 1, 2 and 3.
        int row = 1;
        if (!charges.TextMatrix(1, col::Department).trimmed().isEmpty()) {
            // The blank row Enter left at the end takes the item; it is not left between rows.
            if (charges.HasAnyEntry(charges.Rows() - 1))
                charges.appendRow(QString());
            row = charges.Rows() - 1;
        }
        // The division relies on refusal() having turned down a zero quantity among the items
        // marked "1". An amount of 150 for a quantity of 3 gives a unit price of 50; the line
        // amount is taken from the package's own amount, rounded to 2 places, and not multiplied
        // back from the unit price.
        const QString unitPrice = (Decimal::leading(cell(Amount)) / Decimal::leading(cell(Quantity))).toText();
        charges.setTextMatrix(row, col::Number, QString::number(charges.Rows() - 1));
        charges.setTextMatrix(row, col::Department, cell(Revenue));
        charges.setTextMatrix(row, col::ItemCode, cell(ItemCode));
        charges.setTextMatrix(row, col::Description, cell(Description));
        charges.setTextMatrix(row, col::Quantity, cell(Quantity));
        charges.setTextMatrix(row, col::UnitPrice, unitPrice);
        charges.setTextMatrix(row, col::Amount, Decimal::leading(cell(Amount)).rounded(2).toText());
        charges.setTextMatrix(row, col::Location, cell(Location));
        charges.setTextMatrix(row, col::ARCode, QString());
        charges.setTextMatrix(row, col::ORSection, QString());
        charges.setTextMatrix(row, col::LookedUpPrice, unitPrice);
        // The range runs over consecutive column numbers, so a column inserted between PSIMark and
        // TankNumber is blanked too.
        for (int c = col::PSIMark; c <= col::TankNumber; ++c)
            charges.setTextMatrix(row, c, QString());
        charges.setTextMatrix(row, col::Package, package);
        charges.setTextMatrix(row, col::Dosage, cell(LastColumn));
    }
}

void frmListPackage::keepUnusedItems()
{
    if (!PackageGrid)
        return;
    auto &items = *mshflexPackageItems;
    auto &kept = *PackageGrid;
    // Columns are added when there are too few and never removed, so that a whole item row fits.
    if (kept.Cols() < items.Cols())
        kept.setCols(items.Cols());
    for (int r = 1; r < items.Rows(); ++r) {
        if (items.TextMatrix(r, Mark).trimmed() != QLatin1String("2"))
            continue;
        // Row 1 is used while its ResultCode is blank; after that rows are added at the end, so
        // unused items of an earlier package stay in place.
        int row = 1;
        if (kept.Rows() < 2) {
            kept.setRows(2);
        } else if (!kept.TextMatrix(1, ResultCode).trimmed().isEmpty()) {
            kept.setRows(kept.Rows() + 1);
            row = kept.Rows() - 1;
        }
        for (int c = 1; c < items.Cols(); ++c)
            kept.setTextMatrix(row, c, items.TextMatrix(r, c));
    }
}

void frmListPackage::cmdOption_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    guarded([this] {
        if (!SourceGrid || m_packageRow < 0)
            return;
        const QString refused = refusal();
        if (!refused.isEmpty()) {
            // The text is compared word for word with the one refusal() returns; changing it there
            // alone would turn the critical message into an information one.
            const bool critical = refused == QLatin1String("Please select package items.");
            if (critical)
                prompts::critical(refused, Notification);
            else
                prompts::information(refused, Notification);
            return;
        }
        addChosenItems();
        keepUnusedItems();
        accept();
    });
}
