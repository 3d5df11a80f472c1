/*
 * Lays one line edit over the current cell of a grid and moves it from cell to cell, so that a
 * table is filled in from the keyboard. The editor's keys pass through eventFilter: entry keys go
 * out as the KeyDown signal, other characters are filtered or capitalised. Typed text is not
 * written to the grid here; a receiver of KeyDown has to store it before the editor moves on. A
 * move runs LeaveCell, setCurrent and EnterCell in that order, whether moveTo or a change of cell
 * in the grid starts it. m_row and m_col mirror the grid's current cell, and m_moving mutes the
 * grid's signal while this code moves it.
 */
#include "platform/ui/EntryGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyPressHelper.h"
#include "platform/ui/KeyboardHandoff.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace ui {

namespace {

constexpr double TwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 40 twips are 2.67 pixels and give 3.
int pixels(int twips)
{
    return qRound(twips / TwipsPerPixel);
}

// Keys the line edit does not get to handle itself: Home and End, for one, change the cell instead
// of moving the text cursor.
bool isEntryKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

EntryGrid::EntryGrid(FlexGrid &grid, QLineEdit &editor, QLabel *hint, QWidget *form, Settings settings,
                     QObject *parent)
    : QObject(parent), m_grid(grid), m_gridAlive(&grid), m_editor(editor), m_hint(hint), m_settings(std::move(settings))
{
    // The view must open no editor of its own beside m_editor.
    m_grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid.setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    // As a child of the viewport the editor shares the coordinates of visualRect, which
    // placeEditor relies on.
    m_editor.setParent(m_grid.viewport());
    m_editor.setFrame(false);
    m_editor.hide();
    m_editor.installEventFilter(this);
    // What the nurse typed is never dropped: leaving the cell by Tab, a
    // click or a moving key runs what Return runs first; a command that
    // reads the cells first takes what the editor shows.
    keepTypedText(m_grid, m_editor,
                  {.commit = [this] { return commitEditor(); },
                   .step = [this](bool forward) { tab(forward); },
                   .moves = [](int key) { return isEntryKey(key) && key != Qt::Key_Return && key != Qt::Key_Enter; }});

    connect(&m_grid, &FlexGrid::RowColChange, this, &EntryGrid::cellChangedByUser);
    const auto follow = [this] { placeEditor(); };
    connect(m_grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_grid.verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_grid.horizontalHeader(), &QHeaderView::sectionResized, this, follow);

    // Without a form there is neither the apostrophe filter nor the F3 key.
    if (form) {
        install<DropApostrophe>(form);
        // F3 anywhere in the window, seen before the focused control sees it.
        new KeyAction(form, KeyFilter::Scope::Window, {Qt::Key_F3}, [this] {
            // The signal goes out before m_row is read, so a receiver that moves to another cell
            // also changes which row is deleted.
            emit F3Pressed();
            if (m_settings.f3DeletesRow)
                DeleteRow(m_row);
        });
    }
}

EntryGrid::~EntryGrid()
{
    // The commit callback captures this object, so it is replaced by an empty one, but only while
    // the grid still exists to be touched.
    if (m_gridAlive)
        setEditorCommit(m_grid, {});
}

void EntryGrid::start()
{
    // The grid starts with one numbered row; AddRow raises the counter before it writes the next
    // number.
    m_rowCounter = 1;
    setCurrent(1, 1);
    m_editor.setFixedHeight(qMax(1, m_grid.verticalHeader()->defaultSectionSize() - pixels(m_settings.editorTopTwips)));
    m_editor.setMaxLength(maxLength(m_col) > 0 ? maxLength(m_col) : 32767);
    PutTextBox(m_col, m_row);
    if (editorShown())
        m_editor.setFocus();
}

// --- the members ---------------------------------------------------------------

void EntryGrid::PutTextBox(int intCol, int intRow)
{
    // A column that is not exempt is editable unless mayEdit is set and refuses the cell. For a
    // refused cell the editor is not shown here, only filled, so editorShown tells callers how it
    // went.
    const bool editable = !ExcemptCol(intCol) && (!m_settings.mayEdit || m_settings.mayEdit(intRow, intCol));
    if (editable) {
        if (m_hint) {
            m_hint->clear();
            m_hint->setText(m_settings.hints.value(intCol));
        }
        // The cell the editor lies on is kept for placeEditor, which runs again on each scroll or
        // column resize.
        m_editorRow = intRow;
        m_editorCol = intCol;
        m_editor.show();
        m_editor.raise();
        placeEditor();
    }
    m_editor.setText(m_grid.TextMatrix(intRow, intCol));
}

bool EntryGrid::ExcemptCol(int intCol) const
{
    // Only the first exemptPlaces entries count: with 2 places and entries 3, 5, 7, columns 3 and
    // 5 are listed and 7 is not. An exemptRule gets that result and has the last word.
    bool listed = false;
    for (int place = 0; place < qMin(m_settings.exemptPlaces, int(m_exempt.size())); ++place) {
        if (m_exempt[std::size_t(place)] == intCol) {
            listed = true;
            break;
        }
    }
    return m_settings.exemptRule ? m_settings.exemptRule(intCol, listed) : listed;
}

bool EntryGrid::CompleteRow(int intRow) const
{
    // A cell holding only spaces counts as filled here, unlike in QualifiedRow. With no
    // completeColumns, being a data row is enough.
    for (int c : m_settings.completeColumns)
        if (m_grid.TextMatrix(intRow, c).isEmpty())
            return false;
    return m_grid.isDataRow(intRow);
}

void EntryGrid::AddRow(int intRow)
{
    // A last row still being filled in blocks another one, so blank rows do not pile up. With rows
    // 1 and 2 complete, Rows() is 3 and the new row is number 3.
    const int last = m_grid.Rows() - 1;
    if (last > 1 && !CompleteRow(last))
        return;
    if (!CompleteRow(intRow))
        return;
    ++m_rowCounter;
    {
        const QScopedValueRollback quiet(m_moving, true);
        m_grid.setRows(m_grid.Rows() + 1);
        m_grid.setTextMatrix(m_grid.Rows() - 1, 0, numberText(m_rowCounter));
    }
    // Resizing may have moved the grid's current cell; this puts it back on the cell the class
    // holds.
    setCurrent(m_row, m_col);
}

void EntryGrid::DeleteRow(int intRow)
{
    if (!m_grid.isDataRow(intRow))
        return;
    // Row 1 is emptied rather than removed, so the grid keeps a row to type in.
    if (intRow == 1) {
        for (int c = m_settings.clearFrom; c <= qMin(m_settings.clearTo, m_grid.Cols() - 1); ++c)
            m_grid.setTextMatrix(intRow, c, QString());
    } else {
        {
            const QScopedValueRollback quiet(m_moving, true);
            m_grid.RemoveItem(intRow);
        }
        --m_rowCounter;
    }
    // The editor goes to the code of the last row, and the highlight with it.
    const int last = m_grid.Rows() - 1;
    setCurrent(last, 1);
    m_editor.setText(m_grid.TextMatrix(last, 1));
    PutTextBox(1, last);
    if (editorShown())
        m_editor.setFocus();
}

bool EntryGrid::Check_Code(const QString &strCode) const
{
    // With Rows() at 5 the data rows are 1 to 4: compareLastRow checks up to 4, otherwise the
    // search ends at 3.
    const int upto = m_grid.Rows() - (m_settings.compareLastRow ? 1 : 2);
    const QString code = strCode.trimmed();
    for (int r = 1; r <= upto; ++r) {
        // The row being edited is skipped, or a code already stored there would clash with itself.
        if (r == m_row)
            continue;
        const bool same = m_settings.sameCode ? m_settings.sameCode(r, strCode)
                                              : m_grid.TextMatrix(r, m_settings.codeColumn).trimmed() == code;
        if (same)
            return true;
    }
    return false;
}

bool EntryGrid::Check_Code_Exist(const QString &strCode) const
{
    // Without a codeExists rule no code counts as existing.
    return m_settings.codeExists && m_settings.codeExists(strCode);
}

bool EntryGrid::QualifiedRow(int intRow) const
{
    // Starts at 1 because column 0 holds the row number, which would make every numbered row
    // qualify.
    for (int c = 1; c < m_grid.Cols(); ++c)
        if (!m_grid.TextMatrix(intRow, c).trimmed().isEmpty())
            return true;
    return false;
}

void EntryGrid::setExemptColumns(const QList<int> &columns)
{
    // Places not given fall back to 0, which matches no entry column; columns beyond the array's
    // size are dropped.
    m_exempt.fill(0);
    for (int place = 0; place < qMin(int(columns.size()), int(m_exempt.size())); ++place)
        m_exempt[std::size_t(place)] = columns.at(place);
}

void EntryGrid::setExemptColumn(int place, int column)
{
    if (place >= 0 && place < int(m_exempt.size()))
        m_exempt[std::size_t(place)] = column;
}

void EntryGrid::renumber()
{
    for (int r = 1; r < m_grid.Rows(); ++r)
        m_grid.setTextMatrix(r, 0, QString::number(r));
    // Rows() includes the heading row: at 5 the counter becomes 4, and the next added row gets 5.
    m_rowCounter = m_grid.Rows() - 1;
}

int EntryGrid::maxLength(int col) const
{
    // 0 means the column has no limit of its own; callers then use 32767.
    return m_settings.columnMaxLength.value(col, 0);
}

// --- moving the editor -----------------------------------------------------------

void EntryGrid::EnterCell()
{
    const QString text = m_grid.TextMatrix(m_row, m_col);
    // The limit is for typing: a longer stored text is shown whole, never cut.
    const int limit = maxLength(m_col);
    // The limit must be set before the text, since setText cuts to it. With a limit of 10 and 14
    // stored characters it becomes 14.
    m_editor.setMaxLength(limit > 0 ? qMax(limit, int(text.size())) : 32767);
    m_editor.setText(text);
    m_editor.selectAll();
    // This sets the text once more, which clears the selection, so selectAll is repeated below.
    PutTextBox(m_col, m_row);
    if (editorShown()) {
        m_editor.setFocus();
        m_editor.selectAll();
    } else if (m_editorHadFocus) {
        // Keys go on to the grid, never to a button that Enter would press.
        m_grid.setFocus();
    }
    m_editorHadFocus = false;
}

void EntryGrid::LeaveCell(int row, int col)
{
    // Noted before the focus moves; EnterCell uses it to decide whether the grid should keep the
    // keyboard when the new cell takes no editor.
    m_editorHadFocus = m_editor.hasFocus();
    // Hiding the focused editor would hand the focus on as Tab does, which
    // moves the grid's current cell; the grid takes it first.
    if (m_editorHadFocus)
        m_grid.setFocus();
    m_editor.hide();
    m_editor.clear();
    // Leaving the last column adds no row here; advanceAfterEnter does that itself before it
    // moves.
    if (col < m_settings.lastColumn && CompleteRow(row))
        AddRow(row);
}

void EntryGrid::moveTo(int row, int col)
{
    // A target outside the data rows or columns is ignored, and the editor stays as it is.
    if (!m_grid.isDataRow(row) || col < 0 || col >= m_grid.Cols())
        return;
    if (row != m_row || col != m_col) {
        LeaveCell(m_row, m_col);
        setCurrent(row, col);
    } else {
        // LeaveCell does not run for the same cell, so the focus is noted here. EnterCell then
        // reloads the stored text and selects it.
        m_editorHadFocus = m_editor.hasFocus();
    }
    EnterCell();
}

void EntryGrid::navigate(int key)
{
    int row = m_row;
    int col = m_col;
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End: {
        // Home and End step to the nearest open column, not to the row's ends: from column 4 with
        // 3 exempt, Home goes to 2.
        const int open = nextOpenColumn(m_col, key == Qt::Key_Home ? -1 : 1);
        if (open > 0)
            col = open;
        break;
    }
    case Qt::Key_Up:
        if (row > 1)
            --row;
        break;
    case Qt::Key_Down:
        if (row < m_grid.Rows() - 1)
            ++row;
        break;
    default:
        break;
    }
    moveTo(row, col);
}

void EntryGrid::advanceAfterEnter(int col)
{
    // The row is added before the target is chosen, so that Return in the last column of a
    // completed last row finds a row below to go to.
    if (CompleteRow(m_row))
        AddRow(m_row);
    int row = m_row;
    int next = col;
    if (col == m_settings.lastColumn) {
        next = 1;
        if (row < m_grid.Rows() - 1)
            ++row;
    } else if (col < m_settings.lastColumn) {
        // The search starts after the exempt column: from 2 with 3 and 4 exempt it finds 5. If
        // nothing is open, the editor stays in its column.
        next = ExcemptCol(col + 1) ? nextOpenColumn(col + 1, 1) : col + 1;
        if (next < 0)
            next = col;
    }
    moveTo(row, next);
}

void EntryGrid::tab(bool forward)
{
    const int row = m_row;
    const int col = m_col;
    if (forward)
        advanceAfterEnter(col);
    else
        navigate(Qt::Key_Home);
    if (!editorShown())
        moveTo(row, col);   // the cell it went to takes no editor: she stays
}

void EntryGrid::changeRows(const std::function<int()> &change)
{
    // The callback changes the rows with the grid's signal muted and returns the row to go to,
    // which is then held within the data rows. Numbers and editor are brought up to date only
    // afterwards.
    int row = m_row;
    {
        const QScopedValueRollback quiet(m_moving, true);
        row = change();
    }
    renumber();
    setCurrent(qBound(1, row, qMax(1, m_grid.Rows() - 1)), m_col);
    EnterCell();
}

int EntryGrid::nextOpenColumn(int from, int step) const
{
    // The starting column is not tested and entryColumns is an exclusive bound: at 6, columns 1 to
    // 5 can be found.
    for (int c = from + step; c >= 1 && c < qMin(m_settings.entryColumns, m_grid.Cols()); c += step)
        if (!ExcemptCol(c))
            return c;
    return -1;
}

bool EntryGrid::editorShown() const
{
    // isHidden, unlike isVisible, does not depend on the window being on screen, so this also
    // holds before the form is shown.
    return !m_editor.isHidden();
}

bool EntryGrid::commitEditor()
{
    // Cell and text are noted before KeyDown runs its receivers. False is returned only if the
    // editor is still shown on the same cell with the same text and the grid has not stored it.
    const int row = m_row;
    const int col = m_col;
    const QString typed = m_editor.text();
    // Only what the nurse typed since the editor took the cell's text.
    if (!editorShown() || !m_editor.isModified() || typed == m_grid.TextMatrix(row, col))
        return true;
    emit KeyDown(Qt::Key_Return);
    // A refusal keeps the editor on the cell with the typed text.
    return !editorShown() || m_row != row || m_col != col || m_editor.text() != typed
           || m_grid.TextMatrix(row, col) == typed;
}

void EntryGrid::setCurrent(int row, int col)
{
    // Setting row and column separately passes through a cell nobody asked for, which must not
    // count as a user's move. The position is read back because the grid decides where it ends up.
    const QScopedValueRollback quiet(m_moving, true);
    m_grid.setRow(row);
    m_grid.setCol(col);
    m_row = m_grid.Row();
    m_col = m_grid.Col();
}

void EntryGrid::cellChangedByUser()
{
    if (m_moving)
        return;
    // Read before LeaveCell, whose AddRow can set the grid back to the old cell.
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row == m_row && col == m_col)
        return;
    LeaveCell(m_row, m_col);
    setCurrent(row, col);
    EnterCell();
}

void EntryGrid::placeEditor()
{
    if (!editorShown())
        return;
    // The rectangle is in viewport pixels. A cell of 100 by 20 at (50, 40) with left and top at 30
    // twips and narrower at 60 gives an editor of 96 by 18 at (52, 42).
    const QRect cell = m_grid.visualRect(m_grid.model()->index(m_grid.tableRow(m_editorRow), m_editorCol));
    if (!cell.isValid())
        return;
    const int dx = pixels(m_settings.editorLeftTwips);
    const int dy = pixels(m_settings.editorTopTwips);
    m_editor.setGeometry(cell.x() + dx, cell.y() + dy, qMax(1, cell.width() - pixels(m_settings.editorNarrowerTwips)),
                         qMax(1, cell.height() - dy));
}

QString EntryGrid::numberText(int number) const
{
    return m_settings.rowNumber ? m_settings.rowNumber(number) : QString::number(number);
}

// --- the editor's keys -------------------------------------------------------------

bool EntryGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_editor)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Setting the limit sets the text again, which drops the selection:
        // the quantity the cell was entered with, selected so that what the
        // nurse types replaces it, would be typed onto instead (the window
        // gets the keyboard back after a list this way).
        const int limit = maxLength(m_col);
        const int wanted = limit > 0 ? qMax(limit, int(m_editor.text().size())) : 32767;
        if (m_editor.maxLength() != wanted) {
            const int start = m_editor.selectionStart();
            const int length = int(m_editor.selectedText().size());
            const int cursor = m_editor.cursorPosition();
            m_editor.setMaxLength(wanted);
            // A negative length puts the cursor at the selection's start: "12" selected with the
            // cursor at 0 is restored as setSelection(2, -2).
            if (start >= 0 && length > 0)
                m_editor.setSelection(cursor == start ? start + length : start, cursor == start ? -length : length);
            else
                m_editor.setCursorPosition(cursor);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || m_passing)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (isAltCharacter(key))
        return true;   // a command key no command took types nothing
    if (isEntryKey(key->key()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A receiver of KeyDown may close the window and destroy the editor, so it is checked
        // before the keyboard is given back.
        QPointer<QLineEdit> editor(&m_editor);
        emit KeyDown(key->key() == Qt::Key_Enter ? int(Qt::Key_Return) : key->key());
        // A picker or a question the cell opened has closed.
        if (editor && editorShown())
            keyboardBackToEditor(*editor);
        return true;
    }
    return filterCharacter(key);
}

bool EntryGrid::filterCharacter(QKeyEvent *key)
{
    const QString text = key->text();
    // Keys without a single character, such as the arrows, and Ctrl or Alt combinations go on to
    // the line edit.
    if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const ushort code = text.at(0).unicode();
    if (code == '\'')
        return true;
    if (m_settings.numericColumns.contains(m_col)) {
        // Codes 46 to 57 are the point, the slash and the digits; a comma (44) or a letter is
        // swallowed.
        const bool kept = code == 8 || code == 0 || (code >= 46 && code <= 57);
        // Other control characters are editing keys, not typing.
        return !kept && code >= 32;
    }
    if (code < 32)
        return false;
    // AllUppers changes the code in place. A changed letter is sent as a key press, not with
    // setText, so that it replaces the selection and marks the editor as modified, which
    // commitEditor checks.
    int changed = code;
    KeyPressHelper::AllUppers(changed);
    if (changed == code)
        return false;
    // The capital goes in instead of the typed letter.
    QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(changed)), key->isAutoRepeat(),
                    ushort(key->count()));
    // Sent past this filter (installed anew, it would be asked after the
    // filters installed since).
    const QScopedValueRollback passing(m_passing, true);
    sendOwnKey(&m_editor, upper);
    return true;
}

} // namespace ui
