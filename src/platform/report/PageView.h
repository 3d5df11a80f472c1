#pragma once

// The pages of a laid-out report on a grey desk, one under another, as the
// preview shows them. A page is painted from its laid-out page only when it
// comes into sight: a long report costs nothing for the pages nobody
// looks at.

#include <QWidget>

#include <QList>
#include <QRectF>
#include <QSizeF>

class QGraphicsScene;
class QGraphicsView;
class QPagedPaintDevice;

namespace report {

class PagedDocument;
class PageItem;

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows `pages` (not owned; nullptr for none) on the pages of `device`.
    void setPages(const PagedDocument *pages, const QPagedPaintDevice *device);
    // Adds the pages laid out since (the view stays where it is).
    void addPages();
    // Whether page 1 has been painted since the pages were set (the benchmark waits for it).
    bool firstPagePainted() const { return m_firstPainted; }

    int pageCount() const { return int(m_items.size()); }
    // The page that fills most of the view (from 1; 0 with no pages).
    int currentPage() const { return m_current; }
    // Makes `page` current and scrolls its top into view; no page beyond the report.
    void setCurrentPage(int page);
    // The page's top-left corner in the view's scene.
    QPointF pagePosition(int page) const;

    // 1.0 shows the page at its printed size on the screen.
    void setZoomFactor(double factor);
    // `factor`, or less where the page would be wider than the view: the
    // page's width always fits, also as the view grows or shrinks, until
    // the reader zooms.
    void setZoomFactorWithinWidth(double factor);
    double zoomFactor() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    // The page's width fills the view, also as the view grows or shrinks.
    void fitToWidth();

    QGraphicsView *graphicsView() const { return m_view; }

signals:
    // A new report, or another page current after scrolling.
    void previewChanged();
    // The view took a new size (and its zoom, where it fits the width).
    void viewResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoom();
    void fit();
    // The zoom at which the page's width (with its grey border) fills the view; 0 with no pages.
    double widthZoom() const;
    int mostVisiblePage() const;
    void updateCurrentPage();

    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QList<PageItem *> m_items;
    const PagedDocument *m_pages = nullptr;
    QSizeF m_paper;
    QRectF m_printable;
    bool m_firstPainted = false;
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_fitWidth = false;
    double m_widestZoom = 0;   // setZoomFactorWithinWidth's factor (0: none)
    bool m_scrolling = false;   // scrolled to a page asked for
    qreal m_deviceDpi = 1200;
};

} // namespace report
