/*
 * Stacks a report's sheets one under another in a graphics scene whose units are pixels of the
 * print device, and keeps the zoom and the current page in step with what the view shows. setPages
 * takes the paper's size and resolution from the device, addPages appends the sheets laid out
 * since, and applyZoom turns the zoom into the view's transform. Painting runs from the view
 * through a sheet's item to the document's paintPage, so the document must live as long as it is
 * shown. Scrolling and resizing come back through updateCurrentPage and eventFilter.
 */
#include "PageView.h"

#include "PagedDocument.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>

namespace report {

// One sheet of paper in device pixels, with grey around it, a shadow at its
// right and foot and its 2 mm margins washed out, painted from the pages when
// shown.
class PageItem : public QGraphicsItem {
public:
    PageItem(const PagedDocument *pages, int page, QSizeF paper, QRectF printable, bool *painted)
        : m_pages(pages), m_page(page), m_paper(paper), m_printable(printable), m_painted(painted),
          m_bounds(QPointF(-border(paper), -border(paper)), paper + QSizeF(2 * border(paper), 2 * border(paper)))
    {
        // The painted sheet is kept as a pixmap at screen resolution, so scrolling need not lay
        // its texts out again; a new zoom paints it afresh.
        setCacheMode(DeviceCoordinateCache);
    }

    // The grey around a sheet, a twenty-fifth of its longer side.
    static qreal border(QSizeF paper) { return qMax(paper.width(), paper.height()) / 25; }

    int page() const { return m_page; }
    QRectF boundingRect() const override { return m_bounds; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        const QRectF paper(QPointF(0, 0), m_paper);
        painter->setClipRect(option->exposedRect);
        const qreal shadow = paper.width() / 100;
        // The strips start one shadow width in from the sheet's far corners, as if the light came
        // from the top left: on paper 1000 wide the right strip begins 10 below the top. The round
        // fade at the corner joins the two.
        const QRectF right(paper.topRight() + QPointF(0, shadow), paper.bottomRight() + QPointF(shadow, 0));
        QLinearGradient rightFade(right.topLeft(), right.topRight());
        rightFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        rightFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(right, QBrush(rightFade));
        const QRectF foot(paper.bottomLeft() + QPointF(shadow, 0), paper.bottomRight() + QPointF(0, shadow));
        QLinearGradient footFade(foot.topLeft(), foot.bottomLeft());
        footFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        footFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(foot, QBrush(footFade));
        const QRectF corner(paper.bottomRight(), paper.bottomRight() + QPointF(shadow, shadow));
        QRadialGradient cornerFade(corner.topLeft(), shadow, corner.topLeft());
        cornerFade.setColorAt(0.0, QColor(0, 0, 0, 255));
        cornerFade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter->fillRect(corner, QBrush(cornerFade));

        // This clip replaces the earlier one, so that a text running past the paper does not mark
        // the shadow or the grey.
        painter->setClipRect(paper & option->exposedRect);
        painter->fillRect(paper, Qt::white);
        painter->save();
        // The document's coordinates begin at the printable area's corner, not the sheet's, so the
        // part to paint is shifted the opposite way.
        painter->translate(m_printable.topLeft());
        m_pages->paintPage(painter, m_page, (option->exposedRect & reached(painter)).translated(-m_printable.topLeft()));
        painter->restore();
        if (m_page == 1)
            *m_painted = true;

        // Two nested rectangles in one path fill by the odd-even rule: only the ring between them
        // is whitened, and it must come after the page to fade what lies there.
        QPainterPath margins;
        margins.addRect(paper);
        margins.addRect(m_printable);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 180));
        painter->drawPath(margins);
    }

private:
    // What of the sheet the painter's device holds, with some room for a
    // text reaching past its area: the view caches only the part of a sheet
    // in sight, though it asks for all of it.
    QRectF reached(const QPainter *painter) const
    {
        bool invertible = false;
        const QTransform toItem = painter->worldTransform().inverted(&invertible);
        if (!invertible)
            return m_bounds;
        const qreal room = m_paper.width() / 50;
        return toItem.mapRect(QRectF(painter->viewport())).adjusted(-room, -room, room, room);
    }

    const PagedDocument *m_pages;
    int m_page;
    QSizeF m_paper;
    QRectF m_printable;
    // Points at the view's m_firstPainted, which setPages resets.
    bool *m_painted;
    QRectF m_bounds;
};

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(Qt::gray);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setInteractive(false);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    m_view->viewport()->installEventFilter(this);
    connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, this, &PageView::updateCurrentPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

PageView::~PageView()
{
    // The scene goes before the view and moves its scroll bars on the way.
    m_view->verticalScrollBar()->disconnect(this);
    m_items.clear();
}

void PageView::setPages(const PagedDocument *pages, const QPagedPaintDevice *device)
{
    // The scene owns the items and deletes them here; m_items holds bare pointers and has to be
    // emptied with it.
    m_scene->clear();
    m_items.clear();
    m_current = 0;
    m_firstPainted = false;
    m_pages = device ? pages : nullptr;
    if (m_pages) {
        m_deviceDpi = device->logicalDpiY();
        const QPageLayout page = device->pageLayout();
        m_paper = page.fullRectPixels(int(m_deviceDpi)).size();
        m_printable = page.paintRectPixels(int(m_deviceDpi));
    }
    addPages();
    // Fitting needs the new paper size, so it comes after the device has been read; listeners are
    // told last, when pages and zoom agree.
    if (m_fitWidth || m_widestZoom > 0)
        fit();
    else
        applyZoom();
    emit previewChanged();
}

void PageView::addPages()
{
    const int count = m_pages ? m_pages->pageCount() : 0;
    // With no items at all it goes on, so that the scene rectangle of an earlier report is
    // replaced.
    if (count == pageCount() && !m_items.isEmpty())
        return;
    for (int i = int(m_items.size()) + 1; i <= count; ++i) {
        auto *item = new PageItem(m_pages, i, m_paper, m_printable, &m_firstPainted);
        // The step includes the grey on both sides: a sheet 2500 high with a border of 100 takes
        // 2700, so page 3 lies at 5400 and neighbouring borders just touch.
        item->setPos(0, (i - 1) * item->boundingRect().height());
        m_scene->addItem(item);
        m_items << item;
    }
    if (m_current == 0 && count > 0)
        m_current = 1;
    m_scene->setSceneRect(m_scene->itemsBoundingRect());
}

QPointF PageView::pagePosition(int page) const
{
    // A page out of range gives (0, 0), which is also where page 1 lies.
    return page >= 1 && page <= pageCount() ? m_items.at(page - 1)->pos() : QPointF();
}

void PageView::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    // The page asked for stays current even where the view cannot bring
    // its top up (the last pages).
    m_current = page;
    // While this is set, updateCurrentPage ignores the scroll bar's signals, which could otherwise
    // make another page current.
    m_scrolling = true;
    // Scroll bars count in scene coordinates after the zoom, hence the mapping; the 10 pixels
    // leave a little grey in sight.
    const QPointF top = m_view->transform().map(pagePosition(page));
    m_view->verticalScrollBar()->setValue(int(top.y()) - 10);
    m_view->horizontalScrollBar()->setValue(int(top.x()) - 10);
    m_scrolling = false;
}

void PageView::setZoomFactor(double factor)
{
    m_fitWidth = false;
    m_widestZoom = 0;
    m_zoom = factor;
    applyZoom();
}

// The factor must be above 0, which stands for no limit. With no pages yet the zoom stays as it
// was until setPages fits it.
void PageView::setZoomFactorWithinWidth(double factor)
{
    m_fitWidth = false;
    m_widestZoom = factor;
    fit();
}

void PageView::zoomIn()
{
    setZoomFactor(m_zoom * 1.1);
}

void PageView::zoomOut()
{
    setZoomFactor(m_zoom / 1.1);
}

void PageView::fitToWidth()
{
    m_fitWidth = true;
    m_widestZoom = 0;
    fit();
}

double PageView::widthZoom() const
{
    if (!m_pages)
        return 0;
    const qreal width = m_paper.width() + 2 * PageItem::border(m_paper);
    // The vertical scroll bar takes its share of the width whenever the
    // page is taller than the view, as it is at any zoom that fits.
    const int scrollBar = m_view->verticalScrollBar()->sizeHint().width();
    // A pixel to spare: rounding never brings up a horizontal scroll bar.
    const int viewWidth = m_view->width() - 2 * m_view->frameWidth() - scrollBar - 1;
    // For a width of 11120 at 1200 dpi, 1112 view pixels on a 96 dpi screen give 0.1 * 1200 / 96 =
    // 1.25. It starts from the view's width, not the viewport's, so a scroll bar coming or going
    // does not change the result.
    return qMax(1, viewWidth) / width * m_deviceDpi / logicalDpiY();
}

void PageView::fit()
{
    const double fitting = widthZoom();
    if (fitting <= 0)
        return;
    const double zoom = m_widestZoom > 0 ? qMin(m_widestZoom, fitting) : fitting;
    m_zoom = zoom;
    applyZoom();
}

void PageView::applyZoom()
{
    // The inverse of widthZoom's conversion: a zoom of 1.25 at 96 and 1200 dpi scales the scene by
    // 0.1.
    const qreal scale = m_zoom * logicalDpiY() / m_deviceDpi;
    m_view->setTransform(QTransform::fromScale(scale, scale));
}

// Compares the areas in view pixels. Equal areas go to the lower page number, and with no sheet in
// sight the current page stays.
int PageView::mostVisiblePage() const
{
    int best = m_current;
    int bestArea = 0;
    const QRect viewport = m_view->viewport()->rect();
    const QRectF seen = m_view->mapToScene(viewport).boundingRect();
    for (const PageItem *item : m_items) {
        const QRectF placed = item->sceneBoundingRect();
        if (placed.bottom() < seen.top() || placed.top() > seen.bottom())
            continue;
        const QRect overlap = m_view->mapFromScene(placed).boundingRect() & viewport;
        const int area = overlap.width() * overlap.height();
        if (area > bestArea || (area == bestArea && item->page() < best)) {
            bestArea = area;
            best = item->page();
        }
    }
    return best;
}

void PageView::updateCurrentPage()
{
    if (m_scrolling)
        return;
    const int page = mostVisiblePage();
    if (page != m_current) {
        m_current = page;
        emit previewChanged();
    }
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        // Refitted before the signal, so that listeners read the new zoom; the event itself still
        // goes on to the viewport.
        if (m_fitWidth || m_widestZoom > 0)
            fit();
        emit viewResized();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
