#include "ReportViewer.h"

#include "PagedDocument.h"
#include "platform/ui/FailureWords.h"
#include "platform/ui/KeptItemDelegate.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {
bool g_layoutInIdleTime = true;
} // namespace

void setLayoutInIdleTime(bool on)
{
    g_layoutInIdleTime = on;
}

bool layoutInIdleTime()
{
    return g_layoutInIdleTime;
}

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("CRViewer1"));
    m_printer.setPageSize(QPageSize(QPageSize::Letter));

    m_toolbar = new QToolBar(this);
    m_print = m_toolbar->addAction(tr("Print"), this, &ReportPreview::cmdPrint_Click);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_pdf = m_toolbar->addAction(tr("Save as PDF"), this, &ReportPreview::cmdSavePdf_Click);
    m_pdf->setObjectName(QStringLiteral("cmdSavePdf"));
    m_toolbar->addSeparator();

    m_preview = new PageView(this);
    m_preview->setObjectName(QStringLiteral("preview"));

    // The page view keeps the top of the current page in sight: on its own
    // the preview centres the scene, so a fresh report or "First" showed the
    // middle of page 1 with its heading scrolled away.
    connect(m_preview, &PageView::previewChanged, this, [this] { showPageTop(m_preview->currentPage()); });
    {
        // Until the reader scrolls, every new size of the view (showing,
        // maximizing in the MDI area) goes back to the top of the page.
        QGraphicsView *view = m_preview->graphicsView();
        view->viewport()->installEventFilter(this);
        connect(view->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_keepTop = false; });
        // At once as well, with the zoom that fits the new size: the first
        // paint then shows the top already, not the middle and then the top.
        connect(m_preview, &PageView::viewResized, this, [this] {
            if (m_keepTop)
                showPageTop(m_preview->currentPage());
        });
    }
    m_toolbar->addAction(tr("First"), m_preview, [this] { showPageTop(1); })->setObjectName(QStringLiteral("cmdFirst"));
    m_toolbar->addAction(tr("Previous"), m_preview, [this] { showPageTop(m_preview->currentPage() - 1); })
        ->setObjectName(QStringLiteral("cmdPrevious"));
    QAction *next = m_toolbar->addAction(tr("Next"), m_preview, [this] {
        // The next page may not be laid out yet.
        const int next = m_preview->currentPage() + 1;
        while (next > m_preview->pageCount() && layOutMore()) {
        }
        showPageTop(next);
    });
    next->setObjectName(QStringLiteral("cmdNext"));
    m_toolbar->addAction(tr("Last"), m_preview, [this] {
        finishLayout();
        showPageTop(m_preview->pageCount());
    })->setObjectName(QStringLiteral("cmdLast"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    m_toolbar->addWidget(m_pageLabel);
    connect(m_preview, &PageView::previewChanged, this, &ReportPreview::updatePageLabel);
    // The rest of a long report, a run at a time, while the nurse reads.
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, [this] { layOutMore(); });
    m_toolbar->addSeparator();
    m_toolbar->addAction(tr("Zoom In"), m_preview, [this] { m_preview->zoomIn(); });
    m_toolbar->addAction(tr("Zoom Out"), m_preview, [this] { m_preview->zoomOut(); });
    m_toolbar->addAction(tr("Fit Width"), m_preview, [this] { m_preview->fitToWidth(); });

    // The group tree goes left of the page view when a report shows it (makeGroupTree).
    m_split = new QSplitter(this);
    m_split->addWidget(m_preview);
    m_split->setStretchFactor(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_split, 1);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(std::shared_ptr<const Report> report)
{
    m_layoutTimer->stop();
    m_preview->setPages(nullptr, nullptr);
    m_pages.reset();
    m_report = std::move(report);
    m_errorShown = false;
    m_keepTop = true;
    if (m_report)
        m_printer.setPageOrientation(m_report->layout().orientation);
    if (m_tree)
        m_tree->clear();
    fillGroupTree();
    showPages();
}

void ReportPreview::showPages()
{
    if (!m_report) {
        m_preview->setPages(nullptr, nullptr);
        updatePageLabel();
        return;
    }
    if (!m_pages || !m_pages->fits(&m_printer)) {
        m_preview->setPages(nullptr, nullptr);
        m_pages = std::make_unique<PagedDocument>(*m_report, &m_printer, PagedDocument::Build::Progressive);
    }
    m_preview->setPages(m_pages.get(), &m_printer);
    showLaidOutPages();
}

bool ReportPreview::layoutComplete() const
{
    return !m_pages || m_pages->complete();
}

bool ReportPreview::layOutMore()
{
    if (layoutComplete())
        return false;
    m_pages->layOutMore();
    showLaidOutPages();
    return !layoutComplete();
}

void ReportPreview::finishLayout()
{
    if (layoutComplete())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pages->finish();
    QApplication::restoreOverrideCursor();
    showLaidOutPages();
}

void ReportPreview::showLaidOutPages()
{
    m_preview->addPages();
    // A group that could not be read ends its table with a row saying so;
    // the reader is told once.
    if (m_report && !m_errorShown && !m_report->renderError().isEmpty()) {
        m_errorShown = true;
        prompts::information(m_report->renderError());
    }
    if (layoutComplete() || !layoutInIdleTime())
        m_layoutTimer->stop();
    else if (!m_layoutTimer->isActive())
        m_layoutTimer->start();
    updatePageLabel();
}

QString ReportPreview::pageText() const
{
    if (m_preview->pageCount() == 0)
        return {};
    return tr("Page %1 of %2%3")
        .arg(m_preview->currentPage())
        .arg(m_preview->pageCount())
        .arg(layoutComplete() ? QString() : QStringLiteral("..."));
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(pageText());
}

QTreeWidget *ReportPreview::groupTree() const
{
    const_cast<ReportPreview *>(this)->makeGroupTree();
    return m_tree;
}

void ReportPreview::makeGroupTree()
{
    if (m_tree)
        return;
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setHeaderHidden(true);
    // A long report's headings drawn once and copied after: the tree is
    // painted again as the preview opens and at every new page shown.
    m_tree->setItemDelegate(new ui::KeptItemDelegate(m_tree));
    m_tree->hide();
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { groupTree_Clicked(item); });
    m_split->insertWidget(0, m_tree);
    // Tabbing (and the first focus) reaches it before the page view, as if
    // it had been made with the preview: the page view joins the window's
    // focus chain again after it.
    const bool shown = m_preview->isVisibleTo(m_split);
    m_preview->setParent(nullptr);
    m_split->addWidget(m_preview);
    m_preview->setVisible(shown);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({180, 820});
    fillGroupTree();
}

void ReportPreview::fillGroupTree()
{
    // A preview that never shows the tree does without it: most reports
    // have no groups to list, or are shown without their tree.
    if (!m_tree) {
        if (!m_showTree || !m_report || m_report->renderedSoFar().groups.isEmpty())
            return;
        makeGroupTree();
        return;
    }
    // The report's headings only grow: those already in the tree stay,
    // unless the report was filled anew since.
    if (m_report) {
        const QStringList groups = m_report->renderedSoFar().groups;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            if (i >= groups.size() || m_tree->topLevelItem(i)->text(0) != groups[i]) {
                m_tree->clear();
                break;
            }
        // Made whole and added at once: the tree takes hundreds of headings
        // in one insertion instead of one (and a change of data) each.
        QList<QTreeWidgetItem *> added;
        for (int i = m_tree->topLevelItemCount(); i < groups.size(); ++i) {
            auto *item = new QTreeWidgetItem(QStringList(groups[i]));
            item->setData(0, Qt::UserRole, i);
            added << item;
        }
        if (!added.isEmpty())
            m_tree->addTopLevelItems(added);
    }
    // Headings of one line each are rows of one height, which the tree
    // then measures once instead of row by row.
    bool oneLine = true;
    for (int i = 0; oneLine && i < m_tree->topLevelItemCount(); ++i) {
        const QString heading = m_tree->topLevelItem(i)->text(0);
        oneLine = !heading.contains(QLatin1Char('\n')) && !heading.contains(QLatin1Char('\r')) && !heading.contains(QChar::LineSeparator);
    }
    m_tree->setUniformRowHeights(oneLine);
    m_tree->setVisible(m_showTree && m_tree->topLevelItemCount() > 0);
    m_tree->setEnabled(m_showTree);
}

void ReportPreview::setShowGroupTree(bool show)
{
    m_showTree = show;
    fillGroupTree();
}

bool ReportPreview::groupTreeShown() const
{
    return m_showTree;
}

void ReportPreview::setPrintEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
    m_pdf->setEnabled(enabled);
}

bool ReportPreview::printEnabled() const
{
    return m_print->isEnabled();
}

void ReportPreview::setZoomPercent(int percent)
{
    // Never wider than the window: a smaller zoom where the page would not fit.
    m_preview->setZoomFactorWithinWidth(percent / 100.0);
    // Zooming keeps the view's centre where it was, somewhere down the
    // first page; the reader starts at the page's top.
    QGraphicsView *view = m_preview->graphicsView();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
}

double ReportPreview::zoomFactor() const
{
    return m_preview->zoomFactor();
}

int ReportPreview::pageCount() const
{
    return m_preview->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreview::showPageTop(int page)
{
    const int pages = m_preview->pageCount();
    if (pages < 1)
        return;
    page = qBound(1, page, pages);
    m_preview->setCurrentPage(page);
    QScrollBar *bar = m_preview->graphicsView()->verticalScrollBar();
    const QPointF top = m_preview->graphicsView()->transform().map(m_preview->pagePosition(page));
    bar->setValue(page == 1 ? bar->minimum() : int(top.y()) - 10);
    updatePageLabel();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keepTop && !m_topPending && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // Once for the sizes one showing goes through.
        m_topPending = true;
        QTimer::singleShot(0, this, [this] {
            m_topPending = false;
            if (m_keepTop)
                showPageTop(m_preview->currentPage());
        });
    }
    return QWidget::eventFilter(watched, event);
}

int ReportPreview::visibleTop() const
{
    return int(m_preview->graphicsView()->mapToScene(0, 0).y());
}

void ReportPreview::printTo(QPrinter *printer) const
{
    if (!m_report)
        return;
    m_report->print(printer);
}

bool ReportPreview::printToPdf(const QString &path) const
{
    if (!m_report || !printEnabled())
        return false;
    m_report->writePdf(path);
    return true;
}

void ReportPreview::cmdPrint_Click()
{
    if (!m_report || !printEnabled())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_report->layout().orientation);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printTo(&printer);
    } catch (const std::exception &e) {
        if (!ui::showWaitRefusal(e))
            prompts::information(ui::failureDescription(e));
    }
}

void ReportPreview::cmdSavePdf_Click()
{
    if (!m_report || !printEnabled())
        return;
    const QString name = m_report->title().isEmpty() ? QStringLiteral("report") : m_report->title();
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), name + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        printToPdf(path);
    } catch (const std::exception &e) {
        if (!ui::showWaitRefusal(e))
            prompts::information(ui::failureDescription(e));
    }
}

void ReportPreview::groupTree_Clicked(QTreeWidgetItem *item)
{
    if (!item || !m_pages)
        return;
    // The page of the group's heading; a heading not laid out yet waits for the rest of the report.
    const int group = item->data(0, Qt::UserRole).toInt();
    int page = m_pages->pageOfGroup(group);
    if (page == 0 && !layoutComplete()) {
        finishLayout();
        page = m_pages->pageOfGroup(group);
    }
    if (page > 0)
        showPageTop(page);
}

// --- frmReportViewer -----------------------------------------------------------

frmReportViewer::frmReportViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    CRViewer1 = new ReportPreview(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(900, 700);
}

void frmReportViewer::load(std::shared_ptr<const Report> report, bool allowPrint)
{
    CRViewer1->setReport(std::move(report));
    CRViewer1->setShowGroupTree(m_showGroupTree);
    CRViewer1->setPrintEnabled(allowPrint);
    CRViewer1->setZoomPercent(125);
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// --- frmReportMedicationsheet ---------------------------------------------------

frmReportMedicationsheet::frmReportMedicationsheet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setModal(true);
    CRViewer1 = new ReportPreview(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
}

void frmReportMedicationsheet::load(std::shared_ptr<const Report> report)
{
    CRViewer1->setReport(std::move(report));
    CRViewer1->setShowGroupTree(m_showGroupTree);
    CRViewer1->setPrintEnabled(true);
    CRViewer1->setZoomPercent(100);
}

void frmReportMedicationsheet::done(int result)
{
    QDialog::done(result);
    emit closed();
}

} // namespace report
