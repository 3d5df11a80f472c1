// Item entry of the request windows: what Enter does in each column of the
// grid (looking items up, pricing, quantities, dosages, STAT), and the checks
// the medicine window makes before a medicine joins the request.

#include "ward_requests/RequestEntryWindow.h"

#include "chart/ChartContext.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/frmMessage.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/RequestChecks.h"
#include "services/pickers/Pickers.h"
#include "wider/clsDrug.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wardrequests;

namespace {

constexpr int DosageKind = 16;

// Returned by reference, so what a caller reads from it changes with the next search; values that
// must outlast one have to be copied.
clsDrug::DrugObject &drug()
{
    return drugComponent().Drug;
}

// The supply window reports a failure of its item entry in words of its own.
class SupplyEntryError {
public:
    template <class F>
    static void run(F &&handler)
    {
        try {
            handler();
        } catch (const std::exception &e) {
            ShowFailure(e, [](const QString &description) {
                prompts::information(QStringLiteral("Error While Selecting Supply.  ") + description);
            });
        }
    }
};

}   // namespace

// Return hands the typed text to the handler of the current column; other keys only navigate. Each
// handler decides for itself whether the editor advances, so a refused entry stays put or goes
// where the handler sends it. Columns without a handler, such as the amount, simply advance.
void RequestEntryWindow::txtEntry_KeyDown(int key)
{
    const auto handle = [&] {
        if (key != Qt::Key_Return) {
            m_entry->navigate(key);
            return;
        }
        const int col = m_entry->Col();
        const QString text = txtEntry->text();
        ui::FlexGrid &grid = *mshflexEntry;
        if (col == ColCode) {
            if (medicineWindow())
                codeEntryMedicine(text);
            else
                codeEntrySupply(text);
        } else if (col == ColDescription && medicineWindow()) {
            grid.setTextMatrix(m_entry->Row(), col, text);
            m_entry->advanceAfterEnter(col);
        } else if (col == ColDosage && medicineWindow()) {
            dosageEntry(text);
        } else if (col == ColQuantity) {
            quantityEntry(text);
        } else if (col == ColRemarks) {
            grid.setTextMatrix(m_entry->Row(), col, text);
            m_entry->advanceAfterEnter(col);
        } else if (col == colStat()) {
            statEntry(text);
        } else {
            m_entry->advanceAfterEnter(col);
        }
    };
    // A failure keeps the window and its lines; the nurse is told what failed.
    if (medicineWindow())
        guarded(handle);
    else
        SupplyEntryError::run(handle);
}

// Finds the facts by the trimmed code in the row's own cell, the same form of key the inserts use.
// Null when that code has no facts, and the callers then skip the stock test. The pointer leads
// into m_items, so it must not be kept across an insert.
const RequestEntryWindow::ItemFacts *RequestEntryWindow::lineItem(int row) const
{
    const auto found = m_items.constFind(mshflexEntry->TextMatrix(row, ColCode).trimmed());
    return found == m_items.constEnd() ? nullptr : &found.value();
}

QString RequestEntryWindow::description(const QString &name, const QString &generic) const
{
    return settings().AppendDrugDescCharge ? name + QStringLiteral(" ") + generic : name;
}

// Takes back the line being entered after a refusal. In a grid of rows 0 to 3, row 2 is removed,
// while row 3, the last, is only blanked. Callers must return at once, since the row number they
// hold may now mean another line.
void RequestEntryWindow::deleteCurrentLine()
{
    txtEntry->clear();
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    const int last = grid.Rows() - 1;
    if (row != last && grid.Rows() > 2) {
        m_entry->DeleteRow(row);
        return;
    }
    // The entry line itself is blanked, so an empty line stays to type into.
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setTextMatrix(row, c, QString());
    m_entry->moveTo(last, ColCode);
}

QString RequestEntryWindow::codeOrPick(const QString &typed, bool &picked)
{
    // A typed 1234 stands as a code, while letters have no number above zero and open the list.
    // Zero opens it too, which is why codeEntryMedicine deals with 00 before it calls this.
    picked = numberValue(typed) <= 0;
    if (!picked)
        return typed;
    // The medicine window lists by name through the drug list (the generic
    // names where the hospital prescribes by them), the supply window
    // through the item list of its location.
    QString where = location();
    const QString code = medicineWindow() ? pickers::showDrugList(typed) : pickers::showItemList(typed, where);
    txtEntry->setText(code);
    return code;
}

bool RequestEntryWindow::searchItem(const QString &code)
{
    QString where = location();
    // Success leaves the item in the shared component, where the callers read it. The visit goes
    // along only with the InventoryRoomClassRate parameter on; otherwise an empty text is passed.
    return drug().SearchDrug(code, where, QVariant(), Parameters().InventoryRoomClassRate() ? idNum() : QString());
}

// The tests stop at the first hit, so the medicine check, which runs a stored procedure of its
// own, is reached only when the item is neither pending nor processed today. On true the line is
// already gone and the caller must not write to its row.
bool RequestEntryWindow::refusedAsRequestedBefore(const QString &code)
{
    const QString revenue = revenueCode(m_revenue);
    if (IsExamPending(idNum(), code, revenue) || CheckExamProcessedToday(idNum(), code, revenue)
        || (medicineWindow() && CheckUnadministeredMeds(code))) {
        deleteCurrentLine();
        return true;
    }
    return false;
}

bool RequestEntryWindow::refusedForNoStock(const ItemFacts &item)
{
    // With the setting off the stock is not looked at. With it on, zero and negative stock are
    // refused, while 0.5 passes here.
    if (!settings().AllowZeroOnHand || item.stockOnHand > 0)
        return false;
    prompts::critical(QStringLiteral("There is no stock left for ") + item.name
                      + QStringLiteral(". The system can't process the specified item."));
    deleteCurrentLine();
    return true;
}

void RequestEntryWindow::codeEntryMedicine(const QString &typed)
{
    // Moves on without a lookup; 00 has the value zero and would otherwise open the drug list.
    if (typed.trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        m_entry->advanceAfterEnter(ColCode);
        return;
    }
    m_entry->setExemptColumn(4, ColDescription);
    bool picked = false;
    const QString text = codeOrPick(typed, picked);
    if (text.isEmpty())
        return;
    // Generics are tried first, and only with the setting on; a text the generic search does not
    // know goes to the item search.
    if (settings().UseGenericDrugList && drug().Generic.Search(text))
        genericItem(text, picked);
    else
        itemByCode(text, picked);
}

// Looks the item up and refuses it where needed, then writes the line, then tests the stock and
// moves on. Duplicates, earlier requests and the PNF check come before the first cell is written,
// so none of them can leave a line half changed.
void RequestEntryWindow::itemByCode(const QString &text, bool picked)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    const bool generic = settings().UseGenericDrugList;
    if (!searchItem(text)) {
        prompts::information(generic && !picked ? QStringLiteral("Code does not exist.")
                                                : QStringLiteral("Code does not exist!"));
        return;
    }
    clsDrug::DrugObject &item = drug();
    if (item.Status) {
        prompts::exclamation(QStringLiteral("Item is inactive. Please check build file of items."));
        deleteCurrentLine();
        return;
    }
    const QString code = item.DrugCode;
    txtEntry->setText(code);
    if (m_entry->Check_Code(code)) {
        prompts::information(QStringLiteral("Can't request the same medicine! Please check previous requests."));
        deleteCurrentLine();
        return;
    }
    // The first of these deletes the line itself; the PNF refusal leaves it as it was, so another
    // code can be typed over it.
    if (refusedAsRequestedBefore(code) || pnfCheckRefuses(code))
        return;

    // The line's own copy of the item: the component moves on with the next search.
    const ItemFacts facts{item.DrugName, item.Invent.StockOnHand};
    const QString sellingPrice = item.Invent.SellingPriceIn;
    m_items.insert(code.trimmed(), facts);
    const QString dosage = Parameters().DefaultDosage();
    const bool prn = dosage == QLatin1String("PRN");
    // True when the fill itself writes a quantity of 1. The amount priceLine writes is the unit
    // price, which is already right for 1, so finishMedicine then has nothing to reprice.
    const bool quantityOne = generic || prn;
    grid.setTextMatrix(row, ColCode, code);
    grid.setTextMatrix(row, ColDescription, description(item.DrugName, item.Description));
    grid.setTextMatrix(row, ColDosage, dosage);
    if (quantityOne)
        grid.setTextMatrix(row, ColQuantity, QStringLiteral("1"));
    if (prn)
        grid.setTextMatrix(row, ColRemarks, QStringLiteral("PRN/REPLACEMENT"));
    // Taken by code: never flagged as taken by its generic name, also when
    // the line held a generic before.
    grid.setTextMatrix(row, ColGenericFlag, generic ? QString() : QStringLiteral("0"));
    grid.setTextMatrix(row, colStat(), QStringLiteral("N"));
    // Prices one unit only; a quantity still standing from before is multiplied in by
    // finishMedicine. A line that holds 3 and takes an item priced at 10 has the amount 10 here
    // and 30 afterwards.
    priceLine(row, code, sellingPrice);

    // Items picked from the generic list get neither the stock test nor the notice.
    finishMedicine(row, code, facts, !(generic && picked), quantityOne);
}

// Fills the line with a generic instead of a single item. It runs after Generic.Search has found
// the code and reads the names from that result, so no other search may come between.
void RequestEntryWindow::genericItem(const QString &code, bool picked)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    if (refusedAsRequestedBefore(code) || pnfCheckRefuses(code))
        return;
    clsDrug::DrugObject &item = drug();
    // What the drug component says of the generic as a whole (its name, what
    // the pharmacy holds of its items).
    const ItemFacts facts{item.DrugName, item.Invent.StockOnHand};
    m_items.insert(code.trimmed(), facts);
    const QString dosage = Parameters().DefaultDosage();
    const bool prn = dosage == QLatin1String("PRN");
    const bool quantityOne = prn && picked;
    grid.setTextMatrix(row, ColCode, code);
    grid.setTextMatrix(row, ColDescription, item.Generic.GenericName + QStringLiteral("(")
                                                + item.Generic.ClassificationName + QStringLiteral(")"));
    grid.setTextMatrix(row, ColDosage, dosage);
    // A generic carries no price here: amount and unit price are 0, so each quantity comes to 0.
    // The cells are written rather than left empty, because the amount is one of the columns a
    // complete line needs.
    grid.setTextMatrix(row, ColAmount, QStringLiteral("0"));
    if (quantityOne)
        grid.setTextMatrix(row, ColQuantity, QStringLiteral("1"));
    if (prn)
        grid.setTextMatrix(row, ColRemarks, QStringLiteral("PRN/REPLACEMENT"));
    grid.setTextMatrix(row, colUnitPrice(), QStringLiteral("0"));
    grid.setTextMatrix(row, ColGenericFlag, QStringLiteral("1"));
    grid.setTextMatrix(row, colStat(), QStringLiteral("N"));
    // A typed generic is tested and announced as a typed drug is; a picked one is not.
    finishMedicine(row, code, facts, !picked, quantityOne);
}

// The stock test comes before the notice and the move, as it may delete the row, and the number
// held here would then point elsewhere. When the kept quantity is too large, the editor already
// stands on the quantity cell, so advancing would take it away again.
void RequestEntryWindow::finishMedicine(int row, const QString &code, const ItemFacts &facts, bool tested,
                                        bool quantityWritten)
{
    if (tested) {
        if (refusedForNoStock(facts))
            return;
        if (settings().HighAlert)
            ShowHighAlertNotice(code);
    }
    if (!quantityWritten && !keptQuantityAgrees(row, facts))
        return;
    m_entry->advanceAfterEnter(ColCode);
}

bool RequestEntryWindow::keptQuantityAgrees(int row, const ItemFacts &item)
{
    // A line that takes another item keeps the quantity typed for the old
    // one: it is priced and tested for the new item as if typed again.
    ui::FlexGrid &grid = *mshflexEntry;
    const QString quantity = grid.TextMatrix(row, ColQuantity);
    if (quantity.isEmpty())
        return true;
    if (settings().AllowZeroOnHand && numberValue(quantity) > item.stockOnHand) {
        prompts::information(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
                             + numberText(item.stockOnHand));
        grid.setTextMatrix(row, ColQuantity, QString());
        // The amount goes back to the price of one unit, as priceLine left it before a quantity
        // was counted in.
        grid.setTextMatrix(row, ColAmount, grid.TextMatrix(row, colUnitPrice()));
        refuseQuantity(row);
        return false;
    }
    priceQuantity(row);
    return true;
}

// Reads both figures back from the cells, so they must be written first: 3 at 12.50 makes 37.50.
// It starts from the unit price and not from the old amount, so pricing a line twice does not
// multiply it twice.
void RequestEntryWindow::priceQuantity(int row)
{
    ui::FlexGrid &grid = *mshflexEntry;
    grid.setTextMatrix(row, ColAmount,
                       numberText(numberValue(grid.TextMatrix(row, ColQuantity)) * numberValue(grid.TextMatrix(row, colUnitPrice()))));
}

void RequestEntryWindow::codeEntrySupply(const QString &typed)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    // An empty code cell takes the typed text while the lookup runs. A code that is found
    // overwrites it; after an unknown code or a closed list it stays, and linesReadyToSend then
    // stops on the row as begun but not complete.
    if (grid.TextMatrix(row, ColCode).isEmpty())
        grid.setTextMatrix(row, ColCode, typed);
    bool picked = false;
    const QString text = codeOrPick(typed, picked);
    if (text.isEmpty())
        return;
    if (!searchItem(text)) {
        prompts::information(QStringLiteral("Code does not exist!"));
        return;
    }
    clsDrug::DrugObject &item = drug();
    if (item.Status) {
        prompts::exclamation(picked ? QStringLiteral("Record is inactive. Please check build file of items.")
                                    : QStringLiteral("Record is inactive. Please check build of items."));
        deleteCurrentLine();
        return;
    }
    const QString code = item.DrugCode;
    txtEntry->setText(code);
    const ItemFacts facts{item.DrugName, item.Invent.StockOnHand};
    if (refusedForNoStock(facts))
        return;
    if (m_entry->Check_Code(code)) {
        prompts::information(picked ? QStringLiteral("Can't Request the Same Supply!")
                                    : QStringLiteral("Can't request the same supply!"));
        deleteCurrentLine();
        return;
    }
    if (refusedAsRequestedBefore(code))
        return;
    m_items.insert(code.trimmed(), facts);
    grid.setTextMatrix(row, ColCode, code);
    grid.setTextMatrix(row, ColDescription, description(item.DrugName, item.Description));
    priceLine(row, code, item.Invent.SellingPriceIn);
    // Replaces any quantity held before, so unlike a medicine line there is nothing to reprice:
    // the amount priceLine wrote is that of one unit.
    grid.setTextMatrix(row, ColQuantity, QStringLiteral("1"));
    grid.setTextMatrix(row, colStat(), QStringLiteral("N"));
    m_entry->advanceAfterEnter(ColCode);
}

// Writes the same figure as amount and as unit price. Callers that allow a quantity other than 1
// must multiply afterwards, and priceQuantity works from the unit price cell filled here.
void RequestEntryWindow::priceLine(int row, const QString &code, const QString &sellingPrice)
{
    // Without a company price the item keeps its own selling price.
    QString amount = sellingPrice;
    // The company price is asked for only with the setting on and an account that differs from the
    // hospital number. No row keeps the selling price, while a returned price of 0 is used as it
    // stands.
    if (settings().IsCompanyPrice && GetHospAccountNum(idNum())) {
        const db::Recordset rs =
            sqlconnection().call(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {code.trimmed(), location()});
        if (rs.rowCount() > 0)
            amount = numberText(rs.number(QStringLiteral("CompanyPrice")));
    }
    mshflexEntry->setTextMatrix(row, ColAmount, amount);
    mshflexEntry->setTextMatrix(row, colUnitPrice(), amount);
}

bool RequestEntryWindow::GetHospAccountNum(const QString &idNumber)
{
    const QString table = IsOutPatientVisit(idNumber) ? QStringLiteral(" From Patient_data..tboutpatient ")
                                                                : QStringLiteral(" From Patient_data..tbpatient ");
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as AccountNum ") + table
            + QStringLiteral(" Where Idnum = ?"),
        {idNumber});
    // True when the visit's account number is not the patient's own hospital number. The query
    // turns nulls into empty texts, so two nulls compare as equal and give false, as does a visit
    // without a row.
    return !rs.eof() && rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

// Leaves the quantity cell itself alone; callers that want it emptied do so before they call this.
void RequestEntryWindow::refuseQuantity(int row)
{
    txtEntry->clear();
    txtEntry->hide();
    m_entry->moveTo(row, ColQuantity);
}

void RequestEntryWindow::quantityEntry(const QString &text)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    const double quantity = numberValue(text);
    // An entry of -2 is refused here, while 2.5 passes and is stopped by the digits test that
    // follows.
    if (quantity <= 0) {
        prompts::information(QStringLiteral("Quantity should be greater than zero(0)!"));
        refuseQuantity(row);
        return;
    }
    if (!IsAllDigits(text)) {
        prompts::information(QStringLiteral("You are only allowed to enter whole number for quantity."));
        refuseQuantity(row);
        return;
    }
    const ItemFacts *item = lineItem(row);
    if (settings().AllowZeroOnHand && item && quantity > item->stockOnHand) {
        prompts::information(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
                             + numberText(item->stockOnHand));
        grid.setTextMatrix(row, ColQuantity, QString());
        refuseQuantity(row);
        return;
    }
    // Written only after all the tests, and before the pricing, which reads the quantity from this
    // cell.
    grid.setTextMatrix(row, ColQuantity, text);
    priceQuantity(row);
    m_entry->advanceAfterEnter(ColQuantity);
}

void RequestEntryWindow::statEntry(const QString &text)
{
    const QString answer = text.trimmed().toUpper();
    if (answer != QLatin1String("Y") && answer != QLatin1String("N")) {
        prompts::information(medicineWindow() ? QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT.")
                                              : QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
        mshflexEntry->setTextMatrix(m_entry->Row(), colStat(), QStringLiteral("N"));
        return;
    }
    mshflexEntry->setTextMatrix(m_entry->Row(), colStat(), text);
    m_entry->advanceAfterEnter(colStat());
}

void RequestEntryWindow::dosageEntry(const QString &text)
{
    ui::FlexGrid &grid = *mshflexEntry;
    const int row = m_entry->Row();
    CodeSearchRecords picked;
    if (!pickers::searchCode(text, DosageKind, std::nullopt, picked)) {
        prompts::information(QStringLiteral("Dosage code does not exist!"));
        return;
    }
    grid.setTextMatrix(row, ColDosage, picked.DosageRecord.ResultCode);
    // The dosage brings its own quantity, which replaces one typed before: a Frequency of 3 writes
    // 3. It is then held against the stock as a typed quantity would be.
    grid.setTextMatrix(row, ColQuantity, picked.DosageRecord.Frequency);
    const ItemFacts *item = lineItem(row);
    if (settings().AllowZeroOnHand && item && numberValue(grid.TextMatrix(row, ColQuantity)) > item->stockOnHand) {
        prompts::critical(QStringLiteral("There is no enough stock left for ") + item->name
                          + QStringLiteral(". Remaining stock is ") + numberText(item->stockOnHand)
                          + QStringLiteral(". The system can't process the specified item."));
        // Both cells are emptied because the quantity came with the dosage; the editor goes back
        // to the dosage so that another can be chosen.
        grid.setTextMatrix(row, ColDosage, QString());
        grid.setTextMatrix(row, ColQuantity, QString());
        txtEntry->clear();
        txtEntry->hide();
        m_entry->moveTo(row, ColDosage);
        return;
    }
    // The quantity the dosage gives is priced at once.
    priceQuantity(row);
    m_entry->advanceAfterEnter(ColDosage);
}

// --- medicine checks -----------------------------------------------------------------

bool RequestEntryWindow::CheckUnadministeredMeds(const QString &code)
{
    if (!settings().ValidateUnusedMedClearance)
        return false;
    sqlconnection().call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                         {idNum().trimmed()});
    if (!HasNotAdministeredMeds(idNum(), code, 2))
        return false;
    prompts::information(QStringLiteral("Please administer previously requested medicines before requesting again. ")
                         + QStringLiteral("\r\n") + QStringLiteral("Please check list of medicines for this patient."));
    return true;
}

bool RequestEntryWindow::pnfCheckRefuses(const QString &code)
{
    // Four ways to pass, tried in this order: the check is switched off, there is no code, the
    // item is on the list, or the visit does not require CF4. Only an item that meets none of them
    // goes on to the prompts.
    if (!Parameters().CheckPNF() || code.isEmpty() || IsPNFItem(code) || !IsCF4Required(idNum()))
        return false;
    // With this parameter on there is no choice. Otherwise a yes lets the item in, and a no
    // returns true, a refusal after which the line still stands.
    if (Parameters().NoPNFByPass()) {
        prompts::information(QStringLiteral("Item is not under PNF list."));
        return true;
    }
    return !prompts::question(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                              QStringLiteral("Confirmation"));
}

void RequestEntryWindow::ShowHighAlertNotice(const QString &code)
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Inventory..CheckHAlertRefrigerated"), {code});
    if (rs.rowCount() == 0)
        return;
    const bool highAlert = rs.flag(QStringLiteral("HighAlert"));
    const bool refrigerated = rs.flag(QStringLiteral("Refrigerated"));
    QString notice;
    // The case of both flags has to come first, or the high-alert text alone would be shown and
    // the refrigeration left out.
    if (highAlert && refrigerated)
        notice = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
    else if (highAlert)
        notice = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!");
    else if (refrigerated)
        notice = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!");
    if (notice.isEmpty())
        return;
    // The dialog lays itself out: the notice and the OK button alone.
    frmMessage &message = ui::window<frmMessage>();
    message.cmdOption[1]->setText(QStringLiteral("OK"));
    message.cmdOption[1]->setDefault(true);   // the nurse who has read it closes it with Enter
    message.cmdOption[0]->hide();
    message.lblMessage->setText(notice);
    message.lblMessage->setAlignment(Qt::AlignCenter);
    {
        // It opens while the nurse types on (after the list, as she enters
        // the dosage): what she typed ahead never closes it unread.
        const ui::HoldKeysTypedAhead typedAhead(&message);
        // The block also ends the hold on the keys while the dialog still exists: it was given the
        // dialog's address, and the unload follows right after.
        message.exec();
    }
    // The dialog starts from its own look next time.
    ui::unload<frmMessage>();
}
