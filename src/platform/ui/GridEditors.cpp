#include "platform/ui/GridEditors.h"

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>

namespace ui {

namespace {

// Kept as a child of its grid, so it goes with the grid.
class EditorCommit : public QObject {
public:
    EditorCommit(FlexGrid &grid, std::function<bool()> commit) : QObject(&grid), run(std::move(commit)) {}
    std::function<bool()> run;
};

EditorCommit *editorCommitOf(const FlexGrid &grid)
{
    for (QObject *child : grid.children())
        if (auto *kept = dynamic_cast<EditorCommit *>(child))
            return kept;
    return nullptr;
}

} // namespace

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
    return !kept || kept->run();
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
