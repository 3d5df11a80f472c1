#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using ui::FlexGrid;

namespace {

FlexGrid *makeGrid(int cols = 3)
{
    auto *g = new FlexGrid;
    g->setHeaders(QStringList{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty")}.mid(0, cols));
    g->setRows(1);
    return g;
}

// `rows` rows (the heading's included), each cell reading "R<row> C<col>".
void writeCells(FlexGrid &g, int rows)
{
    g.setRows(rows);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < g.Cols(); ++c)
            g.setTextMatrix(r, c, QStringLiteral("R%1 C%2").arg(r).arg(c));
}

} // namespace

TEST(FlexGrid, RowZeroIsTheHeaderAndDataStartsAtOne)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Name"));
    // The table's own header shows the captions, not column numbers.
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));

    g->setRows(3);
    g->setTextMatrix(1, 0, QStringLiteral("A1"));
    g->setTextMatrix(2, 2, QStringLiteral("5"));
    EXPECT_EQ(g->rowCount(), 2);   // the table holds the data rows only
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("A1"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(1, 1), QString());
    EXPECT_EQ(g->rowData(2), (QStringList{QString(), QString(), QStringLiteral("5")}));

    // Out of range reads "", writes go nowhere.
    EXPECT_EQ(g->TextMatrix(3, 0), QString());
    EXPECT_EQ(g->TextMatrix(1, 3), QString());
    g->setTextMatrix(9, 0, QStringLiteral("x"));
    EXPECT_EQ(g->Rows(), 3);

    g->setTextMatrix(0, 2, QStringLiteral("Quantity"));
    EXPECT_EQ(g->headers(), (QStringList{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Quantity")}));

    g->setRows(1);   // clears the data, keeps the captions
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Code"));
    g->setRows(2);
    EXPECT_EQ(g->TextMatrix(1, 0), QString());
}

TEST(FlexGrid, WithoutFixedRowEveryRowIsData)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setCols(2);
    g.setRows(2);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
    g.setTextMatrix(0, 0, QStringLiteral("first"));
    EXPECT_EQ(g.item(0, 0)->text(), QStringLiteral("first"));
    EXPECT_EQ(g.rowCount(), 2);
}

TEST(FlexGrid, SelectorColumnStillHoldsText)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->setFixedCols(1);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_NE(g->itemDelegateForColumn(0), nullptr);
    g->AddItem(QStringLiteral("1\tAlpha\t2"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("1"));
    g->setFixedCols(0);
    EXPECT_EQ(g->itemDelegateForColumn(0), nullptr);
}

TEST(FlexGrid, AddItemRemoveItemAndClear)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->AddItem(QStringLiteral("A\tAlpha\t1"));
    g->AddItem(QStringLiteral("C\tGamma\t3"));
    g->AddItem(QStringLiteral("B\tBeta"), 2);   // insert before "C"
    g->AddItem(QStringLiteral("D\tDelta\t4\textra cell ignored"));
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("A"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("Beta"));
    EXPECT_EQ(g->TextMatrix(2, 2), QString());
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("C"));
    EXPECT_EQ(g->findRow(1, QStringLiteral("gamma")), 3);
    EXPECT_EQ(g->findRow(1, QStringLiteral("nothing")), -1);

    g->RemoveItem(2);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("C"));
    g->RemoveItem(0);   // the header is not a data row
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Code"));

    g->setRowColor(1, Qt::red, Qt::white);
    g->Clear();
    EXPECT_EQ(g->Rows(), 4);
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->rowData(r), (QStringList{QString(), QString(), QString()}));
    EXPECT_NE(g->cellBackColor(1, 0), QColor(Qt::red));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Name"));
}

TEST(FlexGrid, ColumnWidthsInTwipsAndHiddenColumns)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->setColWidthTwips(0, 1500);
    g->setColWidthTwips(1, 0);
    EXPECT_EQ(g->ColWidth(0), 100);
    EXPECT_EQ(g->ColWidthTwips(0), 1500);
    EXPECT_TRUE(g->ColHidden(1));
    EXPECT_EQ(g->ColWidth(1), 0);
    // A hidden column still holds its text (windows keep keys there).
    g->setRows(2);
    g->setTextMatrix(1, 1, QStringLiteral("key"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("key"));
    g->setColWidthTwips(1, 900);
    EXPECT_FALSE(g->ColHidden(1));
    EXPECT_EQ(g->ColWidth(1), 60);

    g->setColAlignment(2, Qt::AlignRight);
    g->setTextMatrix(1, 2, QStringLiteral("12.00"));
    EXPECT_EQ(Qt::Alignment(g->item(0, 2)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
}

// A column laid out in twips for a narrower font is widened until its
// caption and the widest value it holds read whole, and never narrowed.
TEST(FlexGrid, FitColWidthWidensForTheCaptionTheTextsAndASample)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    const QString date = QStringLiteral("12/31/2026 11:59:59 PM");
    const QString caption = QStringLiteral("REQUEST DATE/TIME                     ");
    g->setTextMatrix(0, 1, caption);
    for (int c = 0; c < 3; ++c)
        g->setColWidth(c, 20);
    g->setColWidth(2, 600);

    g->fitColWidth(0, date);
    EXPECT_GT(g->ColWidth(0), g->fontMetrics().horizontalAdvance(date));
    g->fitColWidth(1);
    EXPECT_GT(g->ColWidth(1), g->horizontalHeader()->fontMetrics().horizontalAdvance(caption));
    g->fitColWidth(2, date);
    EXPECT_EQ(g->ColWidth(2), 600);

    // The texts already in the column count as well.
    g->setColWidth(0, 20);
    g->setRows(3);
    g->setTextMatrix(2, 0, date + date);
    g->fitColWidth(0);
    EXPECT_GT(g->ColWidth(0), g->fontMetrics().horizontalAdvance(date + date));

    g->setColWidth(1, 0);
    g->fitColWidth(1, date);
    EXPECT_TRUE(g->ColHidden(1));
}

TEST(FlexGrid, CurrentCellColoursAndSignals)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->setRows(4);
    QSignalSpy changes(g.get(), &FlexGrid::RowColChange);
    g->setRow(3);
    g->setCol(2);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_GE(changes.count(), 1);
    g->setText(QStringLiteral("here"));
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("here"));
    g->setCellBackColor(Qt::yellow);
    g->setCellForeColor(Qt::blue);
    EXPECT_EQ(g->CellBackColor(), QColor(Qt::yellow));
    EXPECT_EQ(g->cellForeColor(3, 2), QColor(Qt::blue));
    EXPECT_NE(g->cellBackColor(3, 1), QColor(Qt::yellow));

    // A hidden column can be the grid's column without becoming the table's.
    g->setColWidth(1, 0);
    g->setCol(1);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Text(), QString());

    // Row 0 can be addressed: the caption of the current column.
    g->setRow(0);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Text(), QStringLiteral("Name"));

    // Removing rows keeps Row within the grid.
    g->setRow(3);
    g->setRows(2);
    EXPECT_EQ(g->Row(), 1);
}

TEST(FlexGrid, MouseClicksReportRowAndColumn)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->resize(400, 300);
    for (int i = 0; i < 5; ++i)
        g->AddItem(QStringLiteral("C%1\tName %1\t%1").arg(i + 1));
    g->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    QSignalSpy clicks(g.get(), &FlexGrid::Click);
    QSignalSpy doubles(g.get(), &FlexGrid::DblClick);

    const QRect cell = g->visualItemRect(g->item(2, 1));   // grid row 3
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->MouseRow(), 3);
    EXPECT_EQ(g->Text(), QStringLiteral("Name 3"));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles.count(), 1);

    const int headerX = g->horizontalHeader()->sectionViewportPosition(2) + 5;
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(headerX, 5));
    EXPECT_EQ(g->MouseRow(), 0);
    EXPECT_EQ(g->MouseCol(), 2);
    EXPECT_EQ(g->Row(), 3);   // a header click does not move the current row
}

// Cells written in a batch reach the table as one change when the outermost
// batch ends, rows added or dropped inside included; a sorted table hears of
// each cell at once, and so does any grid outside a batch.
TEST(FlexGrid, ABatchOfCellsIsAnnouncedOnceWhenItEnds)
{
    std::unique_ptr<FlexGrid> g(makeGrid());
    g->setRows(3);
    QSignalSpy changed(g->model(), &QAbstractItemModel::dataChanged);
    {
        const auto batch = g->batchCells();
        {
            const auto inner = g->batchCells();
            g->setTextMatrix(1, 0, QStringLiteral("A1"));
            g->setCellColor(2, 1, Qt::red);
        }
        g->setRows(5);
        g->setTextMatrix(4, 2, QStringLiteral("C4"));
        g->setTextMatrix(0, 1, QStringLiteral("Caption"));   // the header is not a data cell
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("C4")) << "written cells read back at once";
    }
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex from = changed.at(0).at(0).value<QModelIndex>();
    const QModelIndex to = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(QPoint(from.column(), from.row()), QPoint(0, 0));
    EXPECT_EQ(QPoint(to.column(), to.row()), QPoint(2, 3)) << "the whole table as it is at the end";
    EXPECT_EQ(g->cellBackColor(2, 1), QColor(Qt::red));

    changed.clear();
    { const auto nothing = g->batchCells(); }
    EXPECT_EQ(changed.count(), 0) << "a batch without a cell announces nothing";

    g->setTextMatrix(1, 1, QStringLiteral("B1"));
    EXPECT_EQ(changed.count(), 1);

    changed.clear();
    g->setSortingEnabled(true);
    {
        const auto batch = g->batchCells();
        g->setTextMatrix(2, 0, QStringLiteral("A2"));
        g->setTextMatrix(3, 0, QStringLiteral("A0"));
        EXPECT_GE(changed.count(), 1) << "a sorted table moves each cell as it is written";
    }
}

// How long the fill takes is the benchmark's (bench/, "grid:fill"): here,
// that every cell written under the hold is there when it ends.
TEST(FlexGrid, FiveThousandRowsFilledUnderAHoldKeepEveryCell)
{
    FlexGrid g;
    g.setHeaders(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")});
    g.resize(800, 600);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    {
        auto hold = g.holdUpdates();
        g.setRows(5001);
        for (int r = 1; r <= 5000; ++r) {
            for (int c = 0; c < 8; ++c)
                g.setTextMatrix(r, c, QString::number(r * 10 + c));
        }
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.updatesEnabled()) << "the hold ends with its scope";
    EXPECT_EQ(g.Rows(), 5001);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(2500, 3), QStringLiteral("25003"));
    EXPECT_EQ(g.TextMatrix(5000, 7), QStringLiteral("50007"));
}

namespace {

// Counts the items the style draws for a list: a kept drawing copied draws none.
class ItemDrawCount : public QProxyStyle {
public:
    ItemDrawCount() : QProxyStyle(QApplication::style()->name()) {}
    int items = 0;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem)
            ++const_cast<ItemDrawCount *>(this)->items;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The grey selector column drawn in place: its ground, then the item without
// a ground of its own, never highlighted.
class SelectorDrawing : public QStyledItemDelegate {
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(opt.rect, opt.palette.color(QPalette::Button));
        QStyledItemDelegate::paint(painter, opt, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = Qt::NoBrush;
    }
};

} // namespace

// A grid draws each cell once and copies it after, also a cell with a text
// colour, a ground or a font of its own; what it shows is the standard
// drawing, the chosen row included, in an active window and behind another.
TEST(FlexGrid, CellsAreDrawnOnceAndShowTheStandardDrawing)
{
    QWidget window;
    window.resize(420, 200);
    auto *g = makeGrid();
    g->setParent(&window);
    g->setGeometry(0, 0, 420, 200);
    ItemDrawCount counting;
    g->setStyle(&counting);
    g->setFixedCols(1);
    g->setRows(5);
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            g->setTextMatrix(r, c, QStringLiteral("R%1 C%2 text").arg(r).arg(c));
    g->setRowColor(2, QColor(0xdd, 0xee, 0xff), QColor(0xcc, 0x00, 0x00));
    g->setCellColor(3, 1, QColor(), QColor(0x00, 0x00, 0xcc));
    g->setRow(4);
    g->setCol(1);
    g->setCellFontBold(true);
    g->setRow(2);
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();

    QAbstractItemDelegate *const kept = g->itemDelegate();
    QAbstractItemDelegate *const keptSelector = g->itemDelegateForColumn(0);
    ASSERT_NE(keptSelector, nullptr);
    QStyledItemDelegate standard;
    SelectorDrawing selector;
    const auto drawnAsStandard = [&](const char *moment) {
        SCOPED_TRACE(moment);
        const QImage made = g->grab().toImage();
        counting.items = 0;
        const QImage copied = g->grab().toImage();
        // The focused cell alone is drawn in place.
        EXPECT_EQ(counting.items, g->hasFocus() ? 1 : 0) << "cells drawn again";
        g->setItemDelegate(&standard);
        g->setItemDelegateForColumn(0, &selector);
        const QImage drawn = g->grab().toImage();
        g->setItemDelegate(kept);
        g->setItemDelegateForColumn(0, keptSelector);
        EXPECT_GT(counting.items, 0);
        EXPECT_TRUE(made == drawn);
        EXPECT_TRUE(copied == drawn);
    };
    ASSERT_TRUE(g->isActiveWindow());
    drawnAsStandard("in the active window");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    ASSERT_FALSE(g->isActiveWindow());
    drawnAsStandard("behind another window");
}

namespace {

// The part of a widget painted since the last reset, in its own coordinates.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget *watched) { watched->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

} // namespace

// A list gaining or losing the focus, or its window deactivated behind a
// dialog and activated again, paints its current cell and its frame again,
// not every cell: what the window shows is then what painting it whole
// shows. A list whose colours differ while inactive is painted whole.
TEST(FlexGrid, AFocusOrActivationChangePaintsOnlyTheCurrentCellAgain)
{
    for (const bool sameInactive : {true, false}) {
        SCOPED_TRACE(sameInactive ? "inactive colours as active" : "inactive colours of their own");
        QWidget window;
        window.resize(420, 260);
        QPalette colours = window.palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.setBrush(QPalette::Inactive, QPalette::ColorRole(role),
                             colours.brush(QPalette::Active, QPalette::ColorRole(role)));
        if (!sameInactive)
            colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
        window.setPalette(colours);
        auto *g = makeGrid();
        g->setParent(&window);
        g->setGeometry(0, 0, 420, 220);
        g->setFixedCols(1);
        writeCells(*g, 8);
        g->setRow(3);
        g->setCol(1);
        auto *box = new QLineEdit(&window);
        box->setGeometry(0, 230, 200, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        PaintedArea viewport(g->viewport());
        PaintedArea headings(g->horizontalHeader()->viewport());
        const QRect cell = g->visualRect(g->currentIndex());
        ASSERT_FALSE(cell.isEmpty());

        QWidget dialog;
        dialog.resize(100, 60);
        const struct {
            const char *what;
            std::function<void()> change;
            bool gridFocused;
        } changes[] = {
            {"losing the focus", [&] { box->setFocus(Qt::TabFocusReason); }, false},
            {"gaining the focus", [&] { g->setFocus(Qt::TabFocusReason); }, true},
            {"behind a dialog", [&] { dialog.show(); QApplication::setActiveWindow(&dialog); }, false},
            {"the dialog closed", [&] { dialog.hide(); QApplication::setActiveWindow(&window); }, true},
        };
        for (const auto &c : changes) {
            SCOPED_TRACE(c.what);
            viewport.painted = QRegion();
            headings.painted = QRegion();
            c.change();
            QCoreApplication::processEvents();
            ASSERT_EQ(g->hasFocus(), c.gridFocused);
            if (sameInactive) {
                EXPECT_TRUE(QRegion(cell).contains(viewport.painted.boundingRect())) << "more than the current cell";
                EXPECT_TRUE(headings.painted.isEmpty());
            } else {
                EXPECT_EQ(viewport.painted.boundingRect(), g->viewport()->rect());
            }
            // The window's backing store against a painting of it whole.
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage whole = window.grab().toImage();
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == whole.convertToFormat(QImage::Format_RGB32));
        }
    }
}

// A list set up while its window is hidden (columns, widths, rows) is
// painted once when the window is shown, its scroll bars and heading in
// place; rows added under a hold take their place in the scroll bar as the
// hold ends.
TEST(FlexGrid, AListSetUpHiddenIsPaintedOnceWhenShown)
{
    QWidget window;
    window.resize(420, 200);
    auto *g = makeGrid();
    g->setParent(&window);
    g->setGeometry(0, 0, 420, 160);
    g->setFixedCols(1);
    writeCells(*g, 40);
    g->setColWidthsTwips({600, 2400, 900});
    g->fitColWidth(1);
    EXPECT_EQ(g->verticalScrollBar()->maximum(), 0) << "placed when shown";
    PaintedArea list(g->viewport());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(list.paints > 0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(list.paints, 1);
    EXPECT_EQ(g->viewport()->geometry().top(), g->horizontalHeader()->geometry().bottom() + 1);
    const int rowsAtOnce = g->viewport()->height() / g->rowHeight(0);
    EXPECT_GE(g->verticalScrollBar()->maximum(), 39 - rowsAtOnce);
    g->setTopRow(20);
    EXPECT_EQ(g->TopRow(), 20);

    const int before = g->verticalScrollBar()->maximum();
    {
        auto hold = g->holdUpdates();
        g->setRows(80);
    }
    EXPECT_EQ(g->verticalScrollBar()->maximum(), before + 40);
}
