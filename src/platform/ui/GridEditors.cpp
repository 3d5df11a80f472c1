#include "platform/ui/GridEditors.h"

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

namespace ui {

namespace {

struct Cell {
    int row = -1;
    int col = -1;
    bool operator==(const Cell &) const = default;
};

// Kept as a child of its grid, so it goes with the grid. With an editor it
// watches the editor's keys and the clicks on the grid's cells.
class EditorCommit : public QObject {
public:
    EditorCommit(FlexGrid &grid, std::function<bool()> commit)
        : QObject(&grid), run(std::move(commit)), m_grid(&grid), m_viewport(grid.viewport())
    {
    }

    void watch(QLineEdit &editor, CellLeaving leaving)
    {
        if (m_editor)
            m_editor->removeEventFilter(this);
        m_editor = &editor;
        m_editorId = &editor;
        m_leaving = std::move(leaving);
        run = m_leaving.commit;
        // Installed after the editor's own key handling, so it is asked first.
        editor.installEventFilter(this);
        m_viewport = m_grid->viewport();
        m_viewport->removeEventFilter(this);
        m_viewport->installEventFilter(this);
    }

    std::function<bool()> run;

protected:
    // While the grid is being destroyed its editor still sends events (hide,
    // focus out) but no key or click: only those reach the grid itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_editorId && event->type() == QEvent::KeyPress)
            return m_grid && editorKey(static_cast<QKeyEvent *>(event));
        if (watched == m_viewport && m_viewport && isMouseEvent(event->type()))
            return m_grid && m_editor && gridMouse(event);
        return false;
    }

    static bool isMouseEvent(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
               type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
    }

private:
    // Text typed into the editor since it took its cell's text.
    bool typed() const { return m_editor && !m_editor->isHidden() && m_editor->isModified(); }
    Cell current() const { return {m_grid->Row(), m_grid->Col()}; }

    // The grid's current cell moved as a click moves it: the window's
    // leave-cell and enter-cell steps run.
    void moveTo(const Cell &cell)
    {
        if (m_grid && current() != cell && m_grid->isDataRow(cell.row) && cell.col >= 0 && cell.col < m_grid->Cols())
            m_grid->setCurrentCell(m_grid->tableRow(cell.row), cell.col);
    }

    // The cell's rule on what was typed; false when it refused. A refusal
    // (after its message) leaves the keyboard where she goes on typing.
    bool commitTyped()
    {
        const QPointer<EditorCommit> alive(this);
        const bool taken = run();
        if (!alive || !m_grid)
            return false;
        if (!taken && m_editor && !m_editor->isHidden())
            keyboardBackToEditor(*m_editor);
        return taken;
    }

    // commitTyped, then the editor back on the cell it stood on (Return
    // may have moved it on).
    bool commitStaying()
    {
        const Cell from = current();
        if (!commitTyped())
            return false;
        moveTo(from);
        return true;
    }

    bool editorKey(QKeyEvent *key)
    {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Never the focus chain: its Tab would move the grid's cell and
            // drop the text.
            tab(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (m_leaving.moves && m_leaving.moves(key->key()) && typed())
            return !commitStaying();   // a refusal keeps her where she is
        return false;
    }

    void tab(bool forward)
    {
        const QPointer<EditorCommit> alive(this);
        if (typed()) {
            const Cell from = current();
            if (!commitTyped())
                return;
            if (current() != from) {
                if (forward)
                    return;   // Return moved on, as Tab does
                moveTo(from);
            }
        }
        if (alive && m_leaving.step)
            m_leaving.step(forward);
    }

    bool gridMouse(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            m_clickPending = false;
            if (!typed())
                return false;
            const QModelIndex index = m_grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (!index.isValid())
                return false;
            const Cell clicked{m_grid->gridRow(index.row()), index.column()};
            if (clicked == current())
                return false;
            // The cell's rule runs when the button is let go (it may open a
            // list), then the click goes where it was aimed.
            m_clicked = clicked;
            m_clickPending = true;
            // The press gave the grid the focus before it reached here.
            m_editor->setFocus(Qt::MouseFocusReason);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_clickPending)
                return false;
            m_clickPending = false;
            if (commitTyped())
                moveTo(m_clicked);
            return true;
        }
        case QEvent::MouseMove:
            return m_clickPending;
        default:
            return false;
        }
    }

    QPointer<FlexGrid> m_grid;
    QPointer<QWidget> m_viewport;
    QPointer<QLineEdit> m_editor;
    const QObject *m_editorId = nullptr;   // compared only: the editor may be half destroyed
    CellLeaving m_leaving;
    bool m_clickPending = false;
    Cell m_clicked;
};

EditorCommit *editorCommitOf(const FlexGrid &grid)
{
    for (QObject *child : grid.children())
        if (auto *kept = dynamic_cast<EditorCommit *>(child))
            return kept;
    return nullptr;
}

} // namespace

void keepTypedText(FlexGrid &grid, QLineEdit &editor, CellLeaving leaving)
{
    EditorCommit *kept = editorCommitOf(grid);
    if (!kept)
        kept = new EditorCommit(grid, leaving.commit);
    kept->watch(editor, std::move(leaving));
}

void setEditorCommit(FlexGrid &grid, std::function<bool()> commit)
{
    EditorCommit *kept = editorCommitOf(grid);
    if (!commit) {
        delete kept;
        return;
    }
    if (kept)
        kept->run = std::move(commit);
    else
        new EditorCommit(grid, std::move(commit));
}

bool commitEditor(FlexGrid &grid)
{
    const EditorCommit *kept = editorCommitOf(grid);
    return !kept || !kept->run || kept->run();
}

bool commitTypedCells(QWidget &window)
{
    const QList<FlexGrid *> grids = window.findChildren<FlexGrid *>();
    for (FlexGrid *grid : grids)
        if (!commitEditor(*grid))
            return false;
    return true;
}

void keyboardBackToEditor(QLineEdit &editor)
{
    if (!editor.isVisible() || !editor.isEnabled())
        return;
    QWidget *window = editor.window();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    // The list closed need not hand the window manager's focus back to the
    // window it was opened from.
    if (!window->isActiveWindow())
        window->activateWindow();
    if (!editor.hasFocus())
        editor.setFocus(Qt::OtherFocusReason);
}

} // namespace ui
