#include "services/charging/ChargeGridBinding.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyboardHandoff.h"
#include "services/charging/ChargeEntryGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace charging {

namespace {

constexpr int Twips = 15;   // per pixel

} // namespace

ChargeGridBinding::ChargeGridBinding(ChargeEntryGrid &grid, ui::FlexGrid &view, QLineEdit &editor, QObject *parent)
    : QObject(parent), m_grid(grid), m_view(view), m_viewAlive(&view), m_editor(editor)
{
    m_view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view.setSelectionMode(QAbstractItemView::SingleSelection);
    m_view.setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view.setFixedRows(1);
    m_view.setFixedCols(1);
    m_editor.setParent(m_view.viewport());
    m_editor.setFrame(false);
    m_editor.hide();
    m_editor.installEventFilter(this);
    // What the nurse typed into the editor (not a cell a window wrote while
    // the editor stood on it) is never dropped: Tab, a click on another cell,
    // Up and Down first run what Enter runs, and so does a command that
    // reads the cells.
    ui::keepTypedText(m_view, m_editor,
                      {.commit =
                           [this] {
                               if (!m_grid.editorVisible() || !m_editor.isModified())
                                   return true;
                               m_grid.setEditorText(m_editor.text());
                               return m_grid.commitEditor();
                           },
                       .step = [this](bool forward) { m_grid.keyTab(forward); },
                       .moves =
                           [this](int key) {
                               return key == Qt::Key_Up || key == Qt::Key_Down
                                      || ((key == Qt::Key_Home || key == Qt::Key_End) && m_grid.options().homeEndMoveColumns);
                           }});

    connect(&m_grid, &ChargeEntryGrid::cellsChanged, this, &ChargeGridBinding::showAllCells);
    connect(&m_grid, &ChargeEntryGrid::cellChanged, this, &ChargeGridBinding::showCell);
    connect(&m_grid, &ChargeEntryGrid::currentCellChanged, this, &ChargeGridBinding::showCurrentCell);
    connect(&m_grid, &ChargeEntryGrid::editorChanged, this, &ChargeGridBinding::showEditor);
    // A window not shown yet gives the editor the focus once it shows.
    connect(&m_grid, &ChargeEntryGrid::editorFocusWanted, this, [this] {
        m_editor.setFocus();
        m_editor.selectAll();
    });

    // The nurse moves the grid's current cell (mouse, arrow keys in the grid).
    connect(&m_view, &ui::FlexGrid::RowColChange, this, [this] {
        if (!m_syncing)
            m_grid.setCurrentCell(m_view.Row(), m_view.Col());
    });
    connect(&m_view, &ui::FlexGrid::Click, this, [this] {
        if (!m_syncing && m_view.Row() >= 1)
            m_grid.click(m_view.Row(), m_view.Col());
    });
    // What the nurse types stays the grid's editor text, so a rule reads it.
    connect(&m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_syncing = true;
        m_grid.setEditorText(text);
        m_syncing = false;
    });
    auto follow = [this] { placeEditor(); };
    connect(m_view.horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_view.verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_view.horizontalHeader(), &QHeaderView::sectionResized, this, follow);

    m_view.setHeaders(ChargeEntryGrid::headings().mid(0, m_grid.Cols()));
    showAllCells();
    showCurrentCell();
    showEditor();
}

ChargeGridBinding::~ChargeGridBinding()
{
    if (m_viewAlive)
        ui::setEditorCommit(m_view, {});
}

void ChargeGridBinding::layOut()
{
    const ChargeEntryGrid::Options &o = m_grid.options();
    m_view.setCols(m_grid.Cols());
    m_view.setHeaders(ChargeEntryGrid::headings().mid(0, m_grid.Cols()));
    // The description's heading as the grid's font writes it, in twips.
    const int headingTwips =
        (m_view.horizontalHeader()->fontMetrics().horizontalAdvance(m_grid.headings().value(col::Description)) + 8) * Twips;
    m_view.setColWidthTwips(col::Quantity, 1000);
    const int number = headingTwips / 3 + 50;
    m_view.setColWidthTwips(col::Number, number);
    m_view.setColWidthTwips(col::Department, number * 2 - 300);
    m_view.setColWidthTwips(col::ItemCode, number * 2 - 300);
    m_view.setColWidthTwips(col::Description, 1000 * 4 - (o.showDosage ? 1000 : 0));
    m_view.setColWidthTwips(col::UnitPrice, o.showAmount ? 1000 : 0);
    m_view.setColWidthTwips(col::Amount, o.showAmount ? 1000 : 0);
    // The row's own stores are never shown.
    for (int c = col::Location; c < m_grid.Cols(); ++c)
        m_view.setColWidthTwips(c, 0);
    if (m_grid.Cols() > col::Dosage)
        m_view.setColWidthTwips(col::Dosage, o.showDosage ? 1000 : 0);
    for (int c : {col::Number, col::Department, col::ItemCode, col::Description, col::Quantity, col::UnitPrice,
                  col::Amount, col::Dosage})
        m_view.fitColWidth(c, c == col::UnitPrice || c == col::Amount ? QStringLiteral("999,999.99") : QString());
    placeEditor();
}

void ChargeGridBinding::showAllCells()
{
    auto hold = m_view.holdUpdates();
    m_syncing = true;
    m_view.setRows(m_grid.Rows());
    for (int r = 1; r < m_grid.Rows(); ++r) {
        for (int c = 0; c < m_grid.Cols(); ++c) {
            m_view.setTextMatrix(r, c, m_grid.TextMatrix(r, c));
            const auto colors = m_grid.cellColors(r, c);
            m_view.setCellColor(r, c, colors.first.isValid() ? colors.first : m_view.palette().color(QPalette::Base),
                                colors.second.isValid() ? colors.second : m_view.palette().color(QPalette::Text));
        }
    }
    m_syncing = false;
    for (int c = 0; c < m_grid.Cols(); ++c)
        m_view.fitColWidth(c);
    showCurrentCell();
}

void ChargeGridBinding::showCell(int row, int col)
{
    m_view.setTextMatrix(row, col, m_grid.TextMatrix(row, col));
    // What a row looks up (a description, a dosage) reads whole.
    m_view.fitColWidthToCell(row, col);
}

void ChargeGridBinding::showCurrentCell()
{
    m_syncing = true;
    if (m_view.Rows() != m_grid.Rows())
        m_view.setRows(m_grid.Rows());
    m_view.setRow(m_grid.Row());
    m_view.setCol(m_grid.Col());
    m_syncing = false;
    placeEditor();
}

void ChargeGridBinding::showEditor()
{
    if (m_syncing)
        return;
    if (m_editor.text() != m_grid.editorText())
        m_editor.setText(m_grid.editorText());
    m_editor.setMaxLength(m_grid.editorMaxLength() > 0 ? m_grid.editorMaxLength() : 32767);
    placeEditor();
}

void ChargeGridBinding::hideEditor()
{
    // Hiding the focused editor would hand the focus on as a Tab would: the
    // grid takes it and moves its current cell one column right, so the next
    // code typed lands in the wrong cell. The grid takes it as a click would.
    if (m_editor.hasFocus()) {
        m_syncing = true;
        m_view.setFocus(Qt::OtherFocusReason);
        m_syncing = false;
    }
    m_editor.hide();
}

void ChargeGridBinding::placeEditor()
{
    if (!m_grid.editorVisible()) {
        hideEditor();
        return;
    }
    const int tableRow = m_grid.editorRow() - 1;
    const QRect cell = m_view.visualRect(m_view.model()->index(tableRow, m_grid.editorCol()));
    if (!cell.isValid()) {
        hideEditor();
        return;
    }
    m_editor.setGeometry(cell);
    m_editor.show();
    m_editor.raise();
}

bool ChargeGridBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_editor || event->type() != QEvent::KeyPress || m_passing)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (ui::isAltCharacter(key))
        return true;   // a command key no command took types nothing
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_grid.setEditorText(m_editor.text());
        m_grid.keyEnter();
        // An item list or a question the cell opened has closed.
        if (m_viewAlive && m_grid.editorVisible())
            ui::keyboardBackToEditor(m_editor);
        return true;
    case Qt::Key_Up:
        m_grid.keyUp();
        return true;
    case Qt::Key_Down:
        m_grid.keyDown();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!m_grid.options().homeEndMoveColumns)
            break;
        if (key->key() == Qt::Key_Home)
            m_grid.keyHome();
        else
            m_grid.keyEnd();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar typed = text.at(0);
    if (typed.unicode() < 32 && typed.unicode() != 8)
        return false;   // editing keys (Backspace goes through the filter)
    const std::optional<QChar> passed = m_grid.filterKey(typed);
    if (!passed)
        return true;
    if (*passed == typed)
        return false;
    // The changed character (a capital) goes in instead of the typed one.
    // Sent past this filter (installed anew, it would be asked after the
    // filters installed since).
    QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(*passed), key->isAutoRepeat(), ushort(key->count()));
    m_passing = true;
    ui::sendOwnKey(&m_editor, changed);
    m_passing = false;
    return true;
}

} // namespace charging
