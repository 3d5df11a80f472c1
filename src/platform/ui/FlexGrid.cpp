#include "platform/ui/FlexGrid.h"

#include "platform/ui/KeptItemDelegate.h"
#include "platform/ui/RowPick.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimerEvent>

namespace ui {

// Paints the selector column grey and never highlighted, without giving
// every row an item of its own; its cells kept as the others are.
class FixedColumnDelegate : public KeptItemDelegate {
public:
    using KeptItemDelegate::KeptItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        KeptItemDelegate::paint(painter, opt, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.brush(QPalette::Button);
    }
};

void layOutPendingNow(QAbstractItemView &view)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(view.thread());
    if (!dispatcher)
        return;
    QList<QAbstractItemView *> views{&view};
    for (QHeaderView *header : view.findChildren<QHeaderView *>(QString(), Qt::FindDirectChildrenOnly))
        views.append(header);
    for (QAbstractItemView *each : views) {
        // Each handler stops its own timer: the event loop runs it no more.
        for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(each)) {
            if (timer.interval != 0)
                continue;
            QTimerEvent due(timer.timerId);
            QCoreApplication::sendEvent(each, &due);
        }
    }
}

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // Cells are drawn once and copied after: a list is painted again
    // whenever its window is (de)activated, e.g. behind every dialog.
    setItemDelegate(new KeptItemDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setCols(2);
    setRows(2);

    connect(this, &QTableWidget::currentCellChanged, this, &FlexGrid::onCurrentCellChanged);
    connect(this, &QTableWidget::cellClicked, this, [this] { emit Click(); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { emit Click(); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { emit DblClick(); });
}

// A grid being destroyed tells nobody more: the window its signals and its
// row pick's reach may already be gone (a page is destroyed before its grid),
// and the grid's own items still report their removal.
FlexGrid::~FlexGrid()
{
    blockSignals(true);
    for (RowPick *pick : findChildren<RowPick *>(QString(), Qt::FindDirectChildrenOnly))
        pick->blockSignals(true);
}

// --- size -------------------------------------------------------------------

int FlexGrid::Rows() const
{
    return rowCount() + m_fixedRows;
}

void FlexGrid::setRows(int rows)
{
    setRowCount(qMax(0, rows - m_fixedRows));
    clampCursor();
}

void FlexGrid::setCols(int cols)
{
    cols = qMax(0, cols);
    setColumnCount(cols);
    m_alignments.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    ensureHeaderItems();
    applyFixedColumn();
    clampCursor();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    fixedRows = qBound(0, fixedRows, 1);
    if (fixedRows == m_fixedRows)
        return;
    const int rows = Rows();
    m_fixedRows = fixedRows;
    horizontalHeader()->setVisible(m_fixedRows == 1);
    setRows(rows);
    m_row = qMax(m_row, m_fixedRows);
}

void FlexGrid::setFixedCols(int fixedCols)
{
    m_fixedCols = qBound(0, fixedCols, 1);
    applyFixedColumn();
}

void FlexGrid::applyFixedColumn()
{
    if (columnCount() == 0)
        return;
    if (m_fixedCols == 1 && !m_fixedDelegate)
        m_fixedDelegate = new FixedColumnDelegate(this);
    QAbstractItemDelegate *wanted = m_fixedCols == 1 ? m_fixedDelegate : nullptr;
    // Setting a column's delegate lays the whole table out again, even the
    // same delegate: the lists set their grids up at every load.
    if (itemDelegateForColumn(0) != wanted)
        setItemDelegateForColumn(0, wanted);
}

void FlexGrid::ensureHeaderItems()
{
    // Without an item the header would show the column's number.
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
}

void FlexGrid::clampCursor()
{
    m_row = qMax(0, m_row);
    m_col = qMax(0, m_col);
}

// --- cells ------------------------------------------------------------------

QTableWidgetItem *FlexGrid::newItem(int col, const QString &text) const
{
    auto *it = new QTableWidgetItem(text);
    // Left and centred is how the table draws a cell without an alignment.
    const Qt::Alignment alignment = m_alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter);
    if (alignment != (Qt::AlignLeft | Qt::AlignVCenter))
        it->setTextAlignment(alignment);
    return it;
}

std::optional<QSignalBlocker> FlexGrid::quietCell()
{
    // A sorted table moves a written cell at once: it hears of each one.
    if (m_batchDepth == 0 || isSortingEnabled())
        return std::nullopt;
    m_batchWritten = true;
    return std::optional<QSignalBlocker>(std::in_place, model());
}

const QTableWidgetItem *FlexGrid::cellItem(int row, int col) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= Rows())
        return nullptr;
    if (row < m_fixedRows)
        return horizontalHeaderItem(col);
    return item(row - m_fixedRows, col);
}

QTableWidgetItem *FlexGrid::cellItem(int row, int col, bool create)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= Rows())
        return nullptr;
    if (row < m_fixedRows) {
        QTableWidgetItem *it = horizontalHeaderItem(col);
        if (!it && create) {
            it = new QTableWidgetItem(QString());
            setHorizontalHeaderItem(col, it);
        }
        return it;
    }
    QTableWidgetItem *it = item(row - m_fixedRows, col);
    if (!it && create) {
        it = newItem(col, QString());
        setItem(row - m_fixedRows, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellItem(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= Rows())
        return;
    if (row >= m_fixedRows) {
        const auto quiet = quietCell();
        if (QTableWidgetItem *it = item(row - m_fixedRows, col))
            it->setText(text);
        else if (!text.isEmpty())
            setItem(row - m_fixedRows, col, newItem(col, text));
        return;
    }
    cellItem(row, col, true)->setText(text);
}

QStringList FlexGrid::rowData(int row) const
{
    QStringList cells;
    if (row < 0 || row >= Rows())
        return cells;
    cells.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        cells << TextMatrix(row, c);
    return cells;
}

void FlexGrid::setRowData(int row, const QStringList &cells)
{
    const int n = qMin(int(cells.size()), columnCount());
    for (int c = 0; c < n; ++c)
        setTextMatrix(row, c, cells.at(c));
}

void FlexGrid::setHeaders(const QStringList &captions)
{
    setCols(int(captions.size()));
    for (int c = 0; c < captions.size(); ++c)
        cellItem(0, c, true);   // header item exists even when FixedRows is 0
    for (int c = 0; c < captions.size(); ++c)
        horizontalHeaderItem(c)->setText(captions.at(c));
}

QStringList FlexGrid::headers() const
{
    QStringList captions;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem *it = horizontalHeaderItem(c);
        captions << (it ? it->text() : QString());
    }
    return captions;
}

// --- current cell -----------------------------------------------------------

int FlexGrid::Row() const
{
    return qBound(0, m_row, qMax(0, Rows() - 1));
}

int FlexGrid::Col() const
{
    return qBound(0, m_col, qMax(0, columnCount() - 1));
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_row = row;
    if (row >= m_fixedRows && columnCount() > 0) {
        const int col = isColumnHidden(Col()) ? qMax(0, currentColumn()) : Col();
        m_syncing = true;
        setCurrentCell(row - m_fixedRows, col);
        m_syncing = false;
    }
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    m_col = col;
    // A hidden column can be the grid's column (to read or colour a cell)
    // but never the table's current one: that would scroll to it.
    if (Row() >= m_fixedRows && Rows() > m_fixedRows && !isColumnHidden(col)) {
        m_syncing = true;
        setCurrentCell(Row() - m_fixedRows, col);
        m_syncing = false;
    }
}

void FlexGrid::onCurrentCellChanged(int row, int col, int previousRow, int previousCol)
{
    Q_UNUSED(previousRow);
    Q_UNUSED(previousCol);
    if (row < 0)
        return;
    emit LeaveCell();
    if (!m_syncing) {
        m_row = row + m_fixedRows;
        if (col >= 0)
            m_col = col;
    }
    emit RowColChange();
    emit EnterCell();
}

// --- colours ----------------------------------------------------------------

QColor FlexGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cellItem(row, col);
    const QBrush b = it ? it->background() : QBrush();
    return b.style() == Qt::NoBrush ? palette().color(QPalette::Base) : b.color();
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = cellItem(row, col);
    const QBrush b = it ? it->foreground() : QBrush();
    return b.style() == Qt::NoBrush ? palette().color(QPalette::Text) : b.color();
}

void FlexGrid::setCellColor(int row, int col, const QColor &back, const QColor &fore)
{
    const auto quiet = row >= m_fixedRows ? quietCell() : std::nullopt;
    QTableWidgetItem *it = cellItem(row, col, true);
    if (!it)
        return;
    if (back.isValid())
        it->setBackground(back);
    if (fore.isValid())
        it->setForeground(fore);
}

void FlexGrid::setRowColor(int row, const QColor &back, const QColor &fore)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellColor(row, c, back, fore);
}

QColor FlexGrid::CellBackColor() const { return cellBackColor(Row(), Col()); }
QColor FlexGrid::CellForeColor() const { return cellForeColor(Row(), Col()); }
void FlexGrid::setCellBackColor(const QColor &color) { setCellColor(Row(), Col(), color); }
void FlexGrid::setCellForeColor(const QColor &color) { setCellColor(Row(), Col(), QColor(), color); }

bool FlexGrid::CellFontBold() const
{
    const QTableWidgetItem *it = cellItem(Row(), Col());
    return it && it->font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    if (QTableWidgetItem *it = cellItem(Row(), Col(), true)) {
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

// --- columns and rows -------------------------------------------------------

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return 0;
    return columnWidth(col);
}

void FlexGrid::setColWidth(int col, int pixels)
{
    if (col < 0 || col >= columnCount())
        return;
    if (pixels <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, pixels);
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    setColWidth(col, twipsToPixels(twips));
}

void FlexGrid::setColWidthsTwips(const QList<int> &twips)
{
    for (int c = 0; c < twips.size() && c < columnCount(); ++c)
        setColWidthTwips(c, twips.at(c));
}

void FlexGrid::fitColWidth(int col, const QString &sample)
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return;
    const int needed = textWidth(col, sample);
    if (needed > columnWidth(col))
        setColumnWidth(col, needed);
}

void FlexGrid::fitColWidthToCell(int row, int col)
{
    const QTableWidgetItem *it = cellItem(row, col);
    if (col < 0 || col >= columnCount() || isColumnHidden(col) || !it || it->text().isEmpty())
        return;
    const int needed = itemTextWidth(*it) + cellTextMargin();
    if (needed > columnWidth(col))
        setColumnWidth(col, needed);
}

int FlexGrid::itemTextWidth(const QTableWidgetItem &item) const
{
    const QVariant font = item.data(Qt::FontRole);
    return (font.isValid() ? QFontMetrics(font.value<QFont>()) : fontMetrics()).horizontalAdvance(item.text());
}

int FlexGrid::cellTextMargin() const
{
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
}

void FlexGrid::setFittedColWidthTwips(int col, int twips, const QString &sample)
{
    if (col < 0 || col >= columnCount())
        return;
    const int pixels = twipsToPixels(twips);
    setColWidth(col, pixels > 0 ? qMax(pixels, textWidth(col, sample)) : 0);
}

void FlexGrid::setFittedColWidthsTwips(const QList<int> &twips)
{
    for (int c = 0; c < twips.size() && c < columnCount(); ++c)
        setFittedColWidthTwips(c, twips.at(c));
}

void FlexGrid::narrowToViewport(const QList<int> &narrowed)
{
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            total += columnWidth(c);
    placeDueGeometries();
    int room = viewport()->width();
    // Rows just added may bring a vertical scroll bar the viewport has not made room for yet.
    if (!verticalScrollBar()->isVisible() && verticalHeader()->length() > viewport()->height())
        room -= verticalScrollBar()->sizeHint().width();
    int excess = total - room;
    if (excess <= 0)
        return;
    // What each column's texts and caption need, measured once.
    QHash<int, int> least;
    for (int c : narrowed)
        if (c >= 0 && c < columnCount() && !isColumnHidden(c))
            least.insert(c, textWidth(c, QString()));
    // Each pass takes an even share from the columns that can still give.
    while (excess > 0) {
        QList<int> giving;
        for (int c : narrowed)
            if (least.contains(c) && columnWidth(c) > least.value(c))
                giving.append(c);
        if (giving.isEmpty())
            return;
        const int share = (excess + int(giving.size()) - 1) / int(giving.size());
        for (int c : giving) {
            const int width = columnWidth(c);
            const int narrower = qMax(width - qMin(share, excess), least.value(c));
            setColumnWidth(c, narrower);
            excess -= width - narrower;
            if (excess <= 0)
                return;
        }
    }
}

int FlexGrid::textWidth(int col, const QString &sample) const
{
    // The text margins a cell and a header section draw inside.
    const int cellMargin = cellTextMargin();
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 2;
    int needed = sample.isEmpty() ? 0 : fontMetrics().horizontalAdvance(sample) + cellMargin;
    // A column repeats its texts (a service, a date, a user): each is
    // measured once in the grid's font (measuring shapes the text).
    QHash<QString, int> measured;
    const QFontMetrics gridMetrics = fontMetrics();
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem *it = item(r, col);
        if (!it || it->text().isEmpty())
            continue;
        int width = 0;
        if (it->data(Qt::FontRole).isValid()) {
            width = itemTextWidth(*it);
        } else {
            const QString text = it->text();
            auto known = measured.constFind(text);
            if (known == measured.cend())
                known = measured.insert(text, gridMetrics.horizontalAdvance(text));
            width = *known;
        }
        needed = qMax(needed, width + cellMargin);
    }
    if (m_fixedRows == 1) {
        const QString caption = TextMatrix(0, col);
        if (!caption.isEmpty())
            needed = qMax(needed, horizontalHeader()->fontMetrics().horizontalAdvance(caption) + headerMargin);
    }
    return needed;
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return m_alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_alignments[col] = alignment;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

bool FlexGrid::RowHidden(int row) const
{
    return isDataRow(row) && isRowHidden(row - m_fixedRows);
}

void FlexGrid::setRowHiddenAt(int row, bool hidden)
{
    if (isDataRow(row))
        setRowHidden(row - m_fixedRows, hidden);
}

void FlexGrid::setRowHeightPixels(int pixels)
{
    verticalHeader()->setDefaultSectionSize(qMax(1, pixels));
}

int FlexGrid::heightForRows(int rows) const
{
    const int caption = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return caption + rows * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height()
           + 2 * frameWidth();
}

void FlexGrid::AddItem(const QString &tabbedText, int index)
{
    int tr = rowCount();
    if (index >= 0)
        tr = qBound(0, index - m_fixedRows, rowCount());
    insertRow(tr);
    const QStringList cells = tabbedText.split(QLatin1Char('\t'));
    const int n = qMin(int(cells.size()), columnCount());
    for (int c = 0; c < n; ++c) {
        if (!cells.at(c).isEmpty())
            setItem(tr, c, newItem(c, cells.at(c)));
    }
}

void FlexGrid::RemoveItem(int row)
{
    if (!isDataRow(row))
        return;
    removeRow(row - m_fixedRows);
    clampCursor();
}

void FlexGrid::Clear()
{
    clearContents();
}

int FlexGrid::TopRow() const
{
    const int tr = rowAt(0);
    return tr < 0 ? m_fixedRows : tr + m_fixedRows;
}

void FlexGrid::setTopRow(int row)
{
    if (!isDataRow(row) || columnCount() == 0)
        return;
    scrollTo(model()->index(row - m_fixedRows, 0), QAbstractItemView::PositionAtTop);
}

int FlexGrid::findRow(int col, const QString &text, Qt::CaseSensitivity cs, int fromRow) const
{
    if (col < 0 || col >= columnCount())
        return -1;
    for (int tr = qMax(0, (fromRow < 0 ? m_fixedRows : fromRow) - m_fixedRows); tr < rowCount(); ++tr) {
        const QTableWidgetItem *it = item(tr, col);
        if ((it ? it->text() : QString()).compare(text, cs) == 0)
            return tr + m_fixedRows;
    }
    return -1;
}

void FlexGrid::sortByCol(int col, bool ascending)
{
    if (col >= 0 && col < columnCount())
        sortItems(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

FlexGrid::UpdateHold::UpdateHold(FlexGrid *grid)
    : m_grid(grid), m_wasEnabled(grid->updatesEnabled())
{
    ++m_grid->m_holds;
    m_grid->setUpdatesEnabled(false);
}

FlexGrid::UpdateHold::~UpdateHold()
{
    --m_grid->m_holds;
    // The rows and columns changed while held are laid out now, not when the
    // table is next drawn: laying out there would draw the table again.
    if (m_wasEnabled && m_grid->isVisible())
        m_grid->doItemsLayout();
    else if (m_grid->m_holds == 0 && m_grid->isVisible())
        m_grid->placeDueGeometries();
    m_grid->setUpdatesEnabled(m_wasEnabled);
}

FlexGrid::CellBatch::CellBatch(FlexGrid *grid)
    : m_grid(grid)
{
    ++m_grid->m_batchDepth;
}

FlexGrid::CellBatch::~CellBatch()
{
    if (--m_grid->m_batchDepth > 0)
        return;
    const bool written = m_grid->m_batchWritten;
    m_grid->m_batchWritten = false;
    // Rows may have moved since the cells were written: the whole table is
    // announced (a view redraws all it shows for any change of many cells).
    QAbstractItemModel *table = m_grid->model();
    if (written && m_grid->rowCount() > 0 && m_grid->columnCount() > 0)
        emit table->dataChanged(table->index(0, 0), table->index(m_grid->rowCount() - 1, m_grid->columnCount() - 1));
}

// --- focus and activation ----------------------------------------------------

// An item view paints its whole list again whenever it gains or loses the
// focus and whenever its window is activated or deactivated: its items are
// drawn as inactive then. That is behind every dialog and report a command
// opens over the patient list, and again when it closes. With the house
// palette the two look the same; then only the current cell's focus frame
// (and the frame round the list) is painted again.
bool FlexGrid::looksTheSameInactive() const
{
    return palette().isEqual(QPalette::Active, QPalette::Inactive)
           && viewport()->palette().isEqual(QPalette::Active, QPalette::Inactive)
           && horizontalHeader()->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

bool FlexGrid::repaintFocusChange()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !looksTheSameInactive())
        return false;
    const int frame = frameWidth();
    update(QRegion(rect()) - QRegion(frameRect().adjusted(frame, frame, -frame, -frame)));
    viewport()->update(visualRect(current));
    return true;
}

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    if (!repaintFocusChange()) {
        QTableWidget::focusInEvent(event);
        return;
    }
    // What the item view does besides painting, with a current cell.
    setAttribute(Qt::WA_InputMethodEnabled, currentIndex().flags() == Qt::ItemIsEditable);
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    if (!repaintFocusChange()) {
        QTableWidget::focusOutEvent(event);
        return;
    }
    if (qApp->autoSipEnabled())
        QGuiApplication::inputMethod()->hide();
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (activation && looksTheSameInactive())
        return QAbstractScrollArea::viewportEvent(event);
    return QTableWidget::viewportEvent(event);
}

void FlexGrid::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    placeDueGeometries();
    layOutPendingNow(*this);
}

// A hidden list places its scroll bars and its heading when shown, a held
// one when the hold ends: set up, it would measure its heading again at each
// column added and each caption written.
void FlexGrid::updateGeometries()
{
    m_geometriesDue = true;
    if (isVisible() && m_holds == 0)
        placeDueGeometries();
}

void FlexGrid::placeDueGeometries()
{
    if (!m_geometriesDue)
        return;
    m_geometriesDue = false;
    QTableWidget::updateGeometries();
}

void FlexGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    placeDueGeometries();
    QTableWidget::scrollTo(index, hint);
}

// --- input ------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key(), event->modifiers());
    const QString text = event->text();
    if (!text.isEmpty())
        emit KeyPress(text.at(0).unicode());
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit KeyPress(13);
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::trackMouse(const QPoint &viewportPos)
{
    const int tr = rowAt(viewportPos.y());
    const int c = columnAt(viewportPos.x());
    m_mouseRow = tr < 0 ? -1 : tr + m_fixedRows;
    m_mouseCol = c;
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    trackMouse(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    trackMouse(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    trackMouse(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // The headings look the same in an inactive window (above);
            // the header would paint them all again.
            if (looksTheSameInactive())
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto *me = static_cast<QMouseEvent *>(event);
            m_mouseRow = 0;
            m_mouseCol = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            break;
        }
        default:
            break;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace ui
