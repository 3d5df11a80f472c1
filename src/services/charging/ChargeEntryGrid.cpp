/*
 * Holds a charge sheet as rows of text cells under a heading row, and drives the one editor that
 * moves over them. Enter stores or refuses the typed text through the column's check, then
 * EnterAccepted adds a blank row if due and moves the current cell. Each move through
 * setCurrentCell runs LeaveCell on the old cell and EnterCell on the new one, and EnterCell
 * rebuilds m_exempt, the skipped columns that the next move reads. The Options presets decide
 * which columns are typed, when a row counts as complete and how many rows may be added. Views
 * follow along by signals.
 */
#include "services/charging/ChargeEntryGrid.h"

#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/Decimal.h"

namespace charging {

namespace {

// The editor's length limit per column (0: none) and its numeric columns.
constexpr std::array<int, 8> EditorMaxLength{0, 3, 8, 35, 0, 0, 0, 0};

// The parameter does not hide the namespace of the same name: before `::` C++ looks up only
// namespaces and types, so col::Quantity still resolves.
bool isNumericColumn(int col)
{
    return col == col::Quantity || col == col::UnitPrice;
}

QString trimmed(const QString &text)
{
    return text.trimmed();
}

// Packs row and column into one hash key, the row in the upper 32 bits: row 2, column 3 gives 2 *
// 4294967296 + 3 = 8589934595. The quint32 casts keep a negative column from spreading its sign
// bits over the row half. removeRow takes the key apart again, so both must change together.
quint64 cellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

} // namespace

ChargeEntryGrid::Options ChargeEntryGrid::Options::fromProgram()
{
    Options o;
    o.showAmount = settings().IsShowAmount;
    o.allowEditAmount = settings().IsAllowEditAmount;
    o.allowZeroAmountForORProcedures = settings().IsAllowZeroAmountForORProcedures;
    o.siteCode = settings().SiteCode;
    o.noPackageItemExclude = Parameters().NoPackageItemExclude();
    o.dontMixPackages = Parameters().DontMixPackages();
    o.showDosage = Parameters().ShowDosagePostMedicines();
    return o;
}

// Starts from the program-wide settings and overrides only what differs here. With typedAmount
// set, the open price and amount columns follow the rules in EnterCell and EnterAccepted for that
// mode, and a row is complete only with a positive unit price and a positive amount, unless the
// operating-room procedure rule lets it through.
ChargeEntryGrid::Options ChargeEntryGrid::Options::lateCharges()
{
    Options o = fromProgram();
    o.columns = col::Dosage + 1;
    o.noPackageItemExclude = false;
    o.dontMixPackages = false;
    o.typedAmount = true;
    o.completeNeedsPositiveAmounts = true;
    o.homeEndMoveColumns = true;
    o.unlistedDepartmentMessage = QStringLiteral("Department code does not exist.");
    o.unlistedDepartmentTitle = QStringLiteral("Notification");
    return o;
}

ChargeEntryGrid::Options ChargeEntryGrid::Options::cashAssessment()
{
    Options o = fromProgram();
    o.columns = col::TankNumber + 1;
    o.noPackageItemExclude = false;
    o.dontMixPackages = false;
    o.showDosage = false;
    o.renumberAfterDelete = true;
    o.maxEntryRows = settings().AssessmentMaxItems;
    o.unlistedDepartmentMessage =
        QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
    return o;
}

// Builds on cashAssessment, so the row limit, the renumbering after a delete and the hidden dosage
// carry over; a change made there reaches this preset too.
ChargeEntryGrid::Options ChargeEntryGrid::Options::walkIn()
{
    Options o = cashAssessment();
    o.columns = col::LookedUpPrice + 1;
    o.unlistedDepartmentMessage = QStringLiteral("Department code does not exist!");
    o.unlistedDepartmentTitle = QStringLiteral("Notification");
    return o;
}

// Row 0 is the heading and row 1 the first entry row. Loops over entries therefore start at 1, and
// the row count is one more than the number of entries.
ChargeEntryGrid::ChargeEntryGrid(ChargeLookups &lookups, QObject *parent)
    : QObject(parent), m_lookups(lookups)
{
    m_cells = {headings(), QStringList(ColumnCount)};
    m_cells[1][0] = QStringLiteral("1");
}

QStringList ChargeEntryGrid::headings()
{
    QStringList h(ColumnCount);
    h[col::Number] = QStringLiteral("# ");
    h[col::Department] = QStringLiteral("Dept.Code");
    h[col::ItemCode] = QStringLiteral("Item Code");
    h[col::Description] = QStringLiteral(" Item   Description    ");
    h[col::Quantity] = QStringLiteral("Quantity ");
    h[col::UnitPrice] = QStringLiteral("Unit Price");
    h[col::Amount] = QStringLiteral("Amount ");
    h[col::Dosage] = QStringLiteral("Dosage ID");
    return h;
}

void ChargeEntryGrid::addDepartment(const QString &code, const QString &name)
{
    m_departments.append({code, name});
}

// --- cells ----------------------------------------------------------------------

QString ChargeEntryGrid::TextMatrix(int row, int col) const
{
    // Reading outside the grid gives an empty string, which the row tests below rely on: a cell
    // that does not exist simply counts as empty.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return QString();
    return m_cells[row].value(col);
}

void ChargeEntryGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    m_cells[row][col] = text;
    emit cellChanged(row, col);
}

// Blanks the row's cells from column `from` onwards and keeps those before it. The heading row is
// refused. The row itself and its colours stay.
void ChargeEntryGrid::clearRow(int row, int from)
{
    if (row < 1 || row >= Rows())
        return;
    for (int c = std::max(from, 0); c < Cols(); ++c)
        m_cells[row][c].clear();
    emit cellsChanged();
}

void ChargeEntryGrid::appendRow(const QString &number)
{
    QStringList cells(ColumnCount);
    cells[col::Number] = number;
    m_cells.append(cells);
    emit cellsChanged();
}

// Takes the row out and pulls the current row back when it would lie past the end. It does not
// move the editor or renumber; DeleteEntryRow does that afterwards.
void ChargeEntryGrid::removeRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    m_cells.removeAt(row);
    // Colours travel with their rows.
    QHash<quint64, QPair<QColor, QColor>> moved;
    // The keys contain row numbers, so the map is rebuilt: after removing row 2, its colours are
    // dropped, those of row 3 go to row 2, and those of row 1 stay.
    for (auto it = m_colors.cbegin(); it != m_colors.cend(); ++it) {
        const int r = int(it.key() >> 32);
        const int c = int(it.key() & 0xffffffffu);
        if (r != row)
            moved.insert(cellKey(r > row ? r - 1 : r, c), it.value());
    }
    m_colors = moved;
    if (m_row >= Rows())
        m_row = Rows() - 1;
    emit cellsChanged();
}

void ChargeEntryGrid::setCellColors(int row, int col, const QColor &back, const QColor &fore)
{
    m_colors.insert(cellKey(row, col), {back, fore});
    emit cellsChanged();
}

QPair<QColor, QColor> ChargeEntryGrid::cellColors(int row, int col) const
{
    return m_colors.value(cellKey(row, col));
}

// --- the current cell and the editor ----------------------------------------------

void ChargeEntryGrid::setCurrentCell(int row, int col)
{
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols() || (row == m_row && col == m_col))
        return;
    // Must run before m_row and m_col change, since LeaveCell tests the row being left for
    // completeness and may append a blank row.
    LeaveCell();
    m_row = row;
    m_col = col;
    emit currentCellChanged();
    EnterCell();
}

void ChargeEntryGrid::click(int row, int col)
{
    setCurrentCell(row, col);
    // setCurrentCell does nothing when the cell is already current, so this second call is what
    // reopens the editor on a click in the same cell.
    EnterCell();
}

void ChargeEntryGrid::setEditorText(const QString &text)
{
    m_editorText = text;
    emit editorChanged();
}

int ChargeEntryGrid::editorMaxLength() const
{
    return m_col >= 0 && m_col < int(EditorMaxLength.size()) ? EditorMaxLength[std::size_t(m_col)] : 0;
}

void ChargeEntryGrid::setEditorState(bool visible, int row, int col)
{
    m_editorVisible = visible;
    m_editorRow = row;
    m_editorCol = col;
    emit editorChanged();
}

// --- the steps ---------------------------------------------------------------------

void ChargeEntryGrid::FormatEntryGrid()
{
    m_cells = {headings(), QStringList(ColumnCount)};
    m_cells[1][col::Number] = QStringLiteral("1");
    m_colors.clear();
    m_row = 1;
    m_col = 1;
    emit cellsChanged();
    emit currentCellChanged();
    PositionCellEditor(1, 1);
}

// Doctor's rows (MD) and sites that allow amount edits are answered without a lookup; otherwise
// the department's revenue decides.
bool ChargeEntryGrid::HasEditablePrice(int row)
{
    const QString department = TextMatrix(row, col::Department);
    if (m_options.allowEditAmount || department == QLatin1String("MD"))
        return true;
    // A row without a department has no revenue to ask about.
    return !department.isEmpty() && m_lookups.isEditablePriceRevenue(department);
}

// Works out which columns of the current row are skipped, then loads the cell into the editor. On
// the early returns for packages m_exempt keeps the values of the row entered before, and the
// editor stays as LeaveCell left it, closed.
void ChargeEntryGrid::EnterCell()
{
    const int r = m_row;
    const int c = m_col;
    if (m_options.noPackageItemExclude && IsPackageRow(r))
        return;   // package rows cannot be edited
    if (m_options.dontMixPackages && IsPackageRow(1))
        return;   // nothing can be edited in a package's grid
    m_exempt[1] = col::Description;
    if (m_options.typedAmount) {
        // The skipped columns are the row's own, so a doctor's row after
        // another can still have its fee typed.
        const bool doctor = TextMatrix(r, col::Department) == QLatin1String("MD");
        // With typed amounts, a site that allows amount edits types the amount and skips the unit
        // price. Otherwise the amount is skipped, and the unit price is open on a doctor's row
        // only. A 0 in the last slot exempts no entry column, just the row number.
        m_exempt[2] = m_options.allowEditAmount ? col::UnitPrice : col::Amount;
        m_exempt[3] = m_options.allowEditAmount || doctor ? 0 : col::UnitPrice;
    } else {
        m_exempt[2] = col::Amount;
        m_exempt[3] = HasEditablePrice(r) ? 0 : col::UnitPrice;
    }
    // The editor opens on none of the hidden stores of the row (the grid's
    // own arrow keys reach them).
    if (c < 0 || c > col::Amount)
        return;
    m_editorText = TextMatrix(r, c);
    PositionCellEditor(c, r);
    emit editorChanged();
    if (m_editorVisible)
        emit editorFocusWanted();
}

// Takes the column first and the row second, the reverse of setCurrentCell. Past the department or
// description column, the editor does not open while that cell of the row is empty. For a skipped
// column only the editor's text changes, not its visibility or place.
void ChargeEntryGrid::PositionCellEditor(int col, int row)
{
    bool editable = !IsExemptColumn(col);
    if (!editable && col == col::UnitPrice && !m_options.typedAmount) {
        const QString department = TextMatrix(m_row, col::Department);
        editable = department == QLatin1String("MD") || m_lookups.isEditablePriceRevenue(department);
    }
    if (editable) {
        if (isEmptyCell(row, col::Department) && col > col::Department)
            return;
        if (isEmptyCell(row, col::Description) && col > col::Description)
            return;
        m_editorText = TextMatrix(row, col);
        setEditorState(true, row, col);
        return;
    }
    setEditorText(TextMatrix(row, col));
}

bool ChargeEntryGrid::IsExemptColumn(int col) const
{
    for (int i = 0; i <= 5; ++i)
        if (m_exempt[std::size_t(i)] == col)
            return true;
    return false;
}

// Drops the editor's text without storing it, so anything typed has to go through commitEditor or
// keyEnter first. The editor is hidden but keeps its last row and column.
void ChargeEntryGrid::LeaveCell()
{
    m_editorText.clear();
    setEditorState(false, m_editorRow, m_editorCol);
    if (m_col < 8 && IsRowComplete(m_row))
        AddEntryRow(m_row);
}

// In numeric columns the codes 46 to 57, from the full stop to the digit 9, pass together with 0
// and 8 (backspace). Anything else, such as a minus sign (45), gives no key at all. Other columns
// take every key, passed through AllUppers.
std::optional<QChar> ChargeEntryGrid::filterKey(QChar typed) const
{
    if (isNumericColumn(m_col) || (m_options.typedAmount && m_col == col::Amount)) {
        const ushort code = typed.unicode();
        if (code == 0 || code == 8 || (code >= 46 && code <= 57))
            return typed;
        return std::nullopt;
    }
    int code = typed.unicode();
    return QChar(ui::KeyPressHelper::AllUppers(code));
}

// --- keys ----------------------------------------------------------------------------

bool ChargeEntryGrid::commitEditor()
{
    if (!m_editorVisible || m_editorText == TextMatrix(m_editorRow, m_editorCol))
        return true;
    return keyEnter();
}

// Runs the check of the current column and moves on only when it accepts. Without m_rules the
// item, quantity, price and amount columns accept at once, and nothing here writes their text into
// the cell. The department check needs no rules object.
bool ChargeEntryGrid::keyEnter()
{
    const int c = m_col;
    bool accepted = true;
    switch (c) {
    case col::Department:
        accepted = departmentEntered();
        break;
    case col::ItemCode:
        accepted = !m_rules || m_rules->itemCodeEntered();
        break;
    case col::Quantity:
        accepted = !m_rules || m_rules->quantityEntered();
        break;
    case col::UnitPrice:
        accepted = !m_rules || m_rules->unitPriceEntered();
        break;
    case col::Amount:
        accepted = !m_rules || m_rules->amountEntered();
        break;
    default:
        break;
    }
    if (accepted)
        EnterAccepted(c);
    return accepted;
}

bool ChargeEntryGrid::departmentEntered()
{
    const int r = m_row;
    const QString old = TextMatrix(r, col::Department);
    // The new code is written before it is checked, so both refusals below must put the old one
    // back.
    setTextMatrix(r, col::Department, m_editorText);
    if (!IsDepartmentListed(trimmed(m_editorText))) {
        prompts::information(m_options.unlistedDepartmentMessage, m_options.unlistedDepartmentTitle);
        setTextMatrix(r, col::Department, old);
        return false;
    }
    const QString description = TextMatrix(r, col::Description);
    // Asks only when a different department replaces one on a row that already has a description;
    // a first entry or the same code passes silently.
    if (!old.isEmpty() && old != m_editorText && !trimmed(description).isEmpty()) {
        if (!prompts::question(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\n")
                                   + QStringLiteral("Are you sure you want to continue?"),
                               QStringLiteral("Confirmation"))) {
            setTextMatrix(r, col::Department, old);
            setEditorState(false, m_editorRow, m_editorCol);
            return false;
        }
        // The item belonged to the old department, so everything from the item code on is cleared,
        // leaving the row number and the new department.
        clearRow(r, col::ItemCode);
    }
    return true;
}

// Moves on after an accepted entry: from the row's last typed column to the department of the next
// row, otherwise to the next column not skipped.
void ChargeEntryGrid::EnterAccepted(int col)
{
    const int r = m_row;
    // The row is added before the move so that there is somewhere to go. With one complete entry
    // row, Rows() grows from 2 to 3 and the cell moves from row 1 to row 2; an incomplete last row
    // sends the cell back to its own department.
    if (IsRowComplete(r))
        AddEntryRow(r);
    bool last = false;
    if (m_options.typedAmount)
        last = col == (m_options.showAmount && m_options.allowEditAmount ? col::Amount : col::Quantity);
    else if (!m_options.showAmount)
        last = col == col::Quantity;
    else if (m_options.allowEditAmount)
        last = col == col::UnitPrice;
    else
        last = HasEditablePrice(r) ? col == col::UnitPrice : col == col::Quantity;
    if (last) {
        setCurrentCell(r < Rows() - 1 ? r + 1 : r, col::Department);
    } else {
        int next = m_col;
        for (int c = m_col + 1; c <= col::Amount; ++c) {
            if (!IsExemptColumn(c)) {
                next = c;
                break;
            }
        }
        setCurrentCell(r, next);
    }
    // Needed when the target is the cell already current, where setCurrentCell returns without
    // entering it.
    EnterCell();
}

void ChargeEntryGrid::keyUp()
{
    if (m_row > 1)
        moveEditorRow(m_row - 1);
}

void ChargeEntryGrid::keyDown()
{
    if (m_row < Rows() - 1)
        moveEditorRow(m_row + 1);
}

void ChargeEntryGrid::keyHome()
{
    moveEditorColumn(m_col - 1, -1);
}

void ChargeEntryGrid::keyEnd()
{
    moveEditorColumn(m_col + 1, 1);
}

// Forward takes the same move as an accepted Enter but without the column's check; backward goes
// to the nearest open column on the left. If the editor ends up hidden, the cell it started from
// is entered again.
void ChargeEntryGrid::keyTab(bool forward)
{
    const int r = m_row;
    const int c = m_col;
    if (forward)
        EnterAccepted(c);
    else
        moveEditorColumn(c - 1, -1);
    if (!m_editorVisible) {
        setCurrentCell(r, c);
        EnterCell();
    }
}

// Searches from `from` in the direction of `step` for a column that is not skipped. When it finds
// none, the current cell is kept and entered again.
void ChargeEntryGrid::moveEditorColumn(int from, int step)
{
    // The row's hidden stores are no entry cells.
    for (int c = from; c >= col::Department && c <= col::Amount; c += step) {
        if (!IsExemptColumn(c)) {
            setCurrentCell(m_row, c);
            break;
        }
    }
    EnterCell();
}

void ChargeEntryGrid::moveEditorRow(int to)
{
    // Not into a row whose department (or description) the column needs.
    const int c = m_col;
    if ((isEmptyCell(to, col::Department) && c > col::Department) || (isEmptyCell(to, col::Description) && c > col::Description))
        return;
    setCurrentCell(to, c);
    EnterCell();
}

// --- row rules -------------------------------------------------------------------------

bool ChargeEntryGrid::IsDepartmentListed(const QString &code) const
{
    if (trimmed(code).isEmpty())
        return false;
    for (const auto &department : m_departments)
        if (department.first == code)
            return true;
    return false;
}

// The four basic cells must be filled first; then the first rule that applies decides. An
// operating-room procedure passes whatever its amount, if the option allows it, so that test has
// to stay ahead of the amount tests.
bool ChargeEntryGrid::IsRowComplete(int row)
{
    if (row < 1 || row >= Rows())
        return false;
    const bool filled = !isEmptyCell(row, col::Department) && !isEmptyCell(row, col::ItemCode)
        && !isEmptyCell(row, col::Quantity) && !isEmptyCell(row, col::UnitPrice);
    if (!filled)
        return false;
    if (m_options.allowZeroAmountForORProcedures
        && m_lookups.isProcedureItem(trimmed(TextMatrix(row, col::ItemCode)), QString()))
        return true;
    if (m_options.completeNeedsPositiveAmounts)
        return Decimal::leading(TextMatrix(row, col::UnitPrice)).isPositive()
            && Decimal::leading(TextMatrix(row, col::Amount)).isPositive();
    if (!m_options.showAmount)
        return true;
    if (isEmptyCell(row, col::Amount))
        return false;
    const Decimal amount = Decimal::leading(TextMatrix(row, col::Amount));
    if (amount.isPositive())
        return true;
    // A zero amount completes the row when its unit price is positive, for example price 50 with
    // amount 0; price 0 with amount 0 does so only at site VRT. A negative amount never does.
    return amount.isZero()
        && (m_options.siteCode == QLatin1String("VRT") || Decimal::leading(TextMatrix(row, col::UnitPrice)).isPositive());
}

// Adds a blank row only when the given row and, once there are two or more entries, the last row
// are complete, so repeated calls do not pile up blank rows. With a limit of 10, Rows() = 10 means
// nine entries and a tenth is added; at 11 it stops.
void ChargeEntryGrid::AddEntryRow(int row)
{
    if (Rows() > 2 ? !(IsRowComplete(Rows() - 1) && IsRowComplete(row)) : !IsRowComplete(row))
        return;
    // At most `maxEntryRows` entry rows: none is added once the grid, its
    // heading row counted, has more rows than that.
    if (m_options.maxEntryRows > 0 && Rows() > m_options.maxEntryRows)
        return;
    // Rows() is read before the append, and because it counts the heading it equals the new
    // entry's number: a heading and two entries give "3".
    appendRow(QString::number(Rows()));
}

// The first entry row is never removed, so the grid keeps a place to type.
void ChargeEntryGrid::DeleteEntryRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    if (row == 1)
        clearRow(m_row, col::Department);
    else
        removeRow(row);
    if (m_options.renumberAfterDelete)
        for (int r = 1; r < Rows(); ++r)
            setTextMatrix(r, col::Number, QString::number(r));
    // The editor continues on the last row's department, and so does the
    // current cell, so that the next Enter works where the editor stands.
    const int last = Rows() - 1;
    // Set directly rather than through setCurrentCell, so LeaveCell does not run and a deletion
    // does not append a row.
    m_row = last;
    m_col = col::Department;
    emit currentCellChanged();
    m_editorText = TextMatrix(last, col::Department);
    PositionCellEditor(col::Department, last);
    if (m_editorVisible)
        emit editorFocusWanted();
}

// Compares the item with the other rows of the same department, trimmed on both sides. The loop
// stops before the last row: with Rows() = 4 it looks at rows 1 and 2.
bool ChargeEntryGrid::IsItemRepeated(const QString &itemCode) const
{
    const QString department = trimmed(TextMatrix(m_row, col::Department));
    for (int i = 1; i <= Rows() - 2; ++i) {
        if (i != m_row && trimmed(TextMatrix(i, col::Department)) == department
            && trimmed(TextMatrix(i, col::ItemCode)) == trimmed(itemCode))
            return true;
    }
    return false;
}

bool ChargeEntryGrid::HasDuplicateRows() const
{
    QHash<QString, int> seen;
    for (int i = 1; i < Rows(); ++i) {
        const QStringList key{trimmed(TextMatrix(i, col::Department)), trimmed(TextMatrix(i, col::ItemCode)),
                              trimmed(TextMatrix(i, col::Description))};
        // A blank row is nobody's duplicate.
        if (key.join(QString()).isEmpty())
            continue;
        // The tab keeps the parts apart, so department "A" with item "BC" does not match
        // department "AB" with item "C".
        const QString joined = key.join(QLatin1Char('\t'));
        if (seen.contains(joined))
            return true;
        seen.insert(joined, i);
    }
    return false;
}

// A row without a description is passed over, so the blank row at the end does not count as a zero
// amount.
bool ChargeEntryGrid::HasZeroAmountRow() const
{
    for (int i = 1; i < Rows(); ++i)
        if (Decimal::leading(TextMatrix(i, col::Amount)).isZero() && !trimmed(TextMatrix(i, col::Description)).isEmpty())
            return true;
    return false;
}

bool ChargeEntryGrid::HasAnyEntry(int row) const
{
    // Starts at column 1 because the row number in column 0 is filled even on a blank row.
    for (int c = 1; c < Cols(); ++c)
        if (!trimmed(TextMatrix(row, c)).isEmpty())
            return true;
    return false;
}

bool ChargeEntryGrid::HasPackageRows() const
{
    for (int i = 1; i < Rows(); ++i)
        if (!trimmed(TextMatrix(i, col::Package)).isEmpty())
            return true;
    return false;
}

bool ChargeEntryGrid::IsPackageRow(int row) const
{
    return !TextMatrix(row, col::Package).isEmpty();
}

} // namespace charging
