#pragma once

// What the nine result tabs share: the list grid, its loader (run by the
// chart when the tab is chosen while its reload flag is set, and by the
// tab's Refresh command), and the place beside it for the tab's details.

#include "chart/ChartPage.h"
#include "results/ResultLists.h"

#include <QBoxLayout>

#include <functional>

class QLabel;
class QPushButton;
namespace ui { class FlexGrid; }

namespace results {

// The reading boxes may shrink to a few lines: the chart's results tab must
// show a tab's buttons in a small window too.
constexpr int readingMinimumHeight = 40;

class ResultListPage : public ChartPage {
    Q_OBJECT
public:
    ResultListPage(ChartContext &chart, ResultTab tab, const QString &gridName);

    ResultTab tab() const { return m_list->tab; }
    const ResultList &list() const { return *m_list; }
    ui::FlexGrid *grid() const { return m_grid; }

    // The tab's loader: clears the details, sets the grid up, fetches the
    // records for the header's txtId and writes them. What fails stops the
    // load there and reaches the caller (the rows written so far stay).
    void loadList();
    void loadPage() override { loadList(); }

protected:
    // Empties the details this list's load clears.
    virtual void clearDetails() {}
    // After the records are written (their count), before the list shows.
    virtual void afterFill(const db::Recordset &, int) {}
    // The grid's click.
    virtual void rowClicked() {}

    // A command-button array of the tab, captions by index; its clicks go to
    // `handler` with the index, reported with the common message.
    QVector<QPushButton *> makeButtons(const QString &name, const QStringList &captions,
                                       std::function<void(int)> handler);
    // The Refresh and Exit members of a tab's command array: the button at
    // `refresh` loads the list again, the one at `exit` leaves the chart as
    // its "&Back to Patient List" does. False for any other index (the
    // tab's print, not built yet: docs/results.md).
    bool refreshOrExit(int index, int refresh, int exit);

    // The page's layout: the list (with its heading) on the left, the
    // details on the right (detailsLayout()), the buttons below them.
    // Caption labels and their value labels, one line each, added to the
    // details: captions 0 to n-1, values n to 2n-1 (objectName name_index).
    QVector<QLabel *> addInfoLines(const QString &name, const QStringList &captions);
    // The reading doctor of a list row: last name, " , ", first name, " ",
    // middle name (columns first to first + 2), each cell as it stands.
    static QString doctorName(const ui::FlexGrid &grid, int row, int firstCol);

    QBoxLayout *detailsLayout() const { return m_details; }
    QBoxLayout *listLayout() const { return m_listBox; }
    QBoxLayout *buttonRow() const { return m_buttons; }
    // The list takes the whole width (a tab without details beside it).
    void setListOnly();

private:
    const ResultList *m_list;
    ui::FlexGrid *m_grid = nullptr;
    QBoxLayout *m_body = nullptr;
    QBoxLayout *m_listBox = nullptr;
    QBoxLayout *m_details = nullptr;
    QBoxLayout *m_buttons = nullptr;
};

} // namespace results
