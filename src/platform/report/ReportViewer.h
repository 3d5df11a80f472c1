#pragma once

// The preview windows of the reports: the non-modal frmReportViewer (an MDI
// child of the main window) and the modal frmReportMedicationsheet. Each
// holds its own report, so several previews can stay open side by side.

#include "PageView.h"
#include "Report.h"

#include <QDialog>
#include <QPrinter>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

// Whether previews lay out the rest of a long report while the nurse reads
// its first pages (on by default). Off, the rest is laid out only when asked
// (ReportPreview::layOutMore(), the Last button): the benchmark times each run.
void setLayoutInIdleTime(bool on);
bool layoutInIdleTime();

// The viewer control: a tool bar (print, save as PDF, zoom, pages), the
// optional group tree and the page preview.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Binds the preview to a report (rendered already, or rendered now).
    void setReport(std::shared_ptr<const Report> report);
    std::shared_ptr<const Report> report() const { return m_report; }

    // Shows the group tree (and lets it be used) when the report has groups.
    void setShowGroupTree(bool show);
    bool groupTreeShown() const;
    // Whether the print button (and saving as PDF) can be used.
    void setPrintEnabled(bool enabled);
    bool printEnabled() const;

    // The zoom level, or the one at which the page's width fits the view
    // when that is smaller (kept as the window is resized, until the reader zooms).
    void setZoomPercent(int percent);
    double zoomFactor() const;
    // The pages laid out so far (the report may have more: layoutComplete()).
    int pageCount() const;
    bool layoutComplete() const;
    // Lays out the next run of the report (about a page) and shows its
    // pages; false when the report is laid out whole.
    bool layOutMore();
    // Lays out the rest of the report now, with the busy cursor.
    void finishLayout();
    // "Page 2 of 14", or while the rest is laid out "Page 2 of 14...".
    QString pageText() const;
    int currentPage() const;
    // Makes `page` (clamped to the report) current and scrolls its top into view.
    void showPageTop(int page);
    // The scene height at the top edge of the page view (tests).
    int visibleTop() const;

    // Prints the report on `printer` as the print button would after its dialog.
    void printTo(QPrinter *printer) const;
    // Writes the previewed report to a PDF file; false (with nothing written)
    // when printing is not enabled here.
    bool printToPdf(const QString &path) const;

    PageView *previewWidget() const { return m_preview; }
    // The pages laid out for the preview's printer (none without a report).
    const PagedDocument *pages() const { return m_pages.get(); }
    // Made when first shown or asked for.
    QTreeWidget *groupTree() const;
    QAction *printAction() const { return m_print; }
    QAction *pdfAction() const { return m_pdf; }
    QLabel *pageLabel() const { return m_pageLabel; }

public slots:
    void cmdPrint_Click();
    void cmdSavePdf_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lays the report out for the preview's printer (again only when its pages change) and shows it.
    void showPages();
    void groupTree_Clicked(QTreeWidgetItem *item);
    void fillGroupTree();   // adds the headings read since it was filled
    void makeGroupTree();
    void showLaidOutPages();
    void updatePageLabel();

    std::shared_ptr<const Report> m_report;
    std::unique_ptr<PagedDocument> m_pages;
    bool m_errorShown = false;   // the report's reading error, told once
    QPrinter m_printer;
    QToolBar *m_toolbar = nullptr;
    QAction *m_print = nullptr;
    QAction *m_pdf = nullptr;
    QSplitter *m_split = nullptr;
    QTreeWidget *m_tree = nullptr;
    PageView *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    QTimer *m_layoutTimer = nullptr;
    bool m_showTree = false;
    bool m_keepTop = true;   // no scrolling by the reader yet
    bool m_topPending = false;   // a return to the page's top is on its way
};

// Non-modal preview: opened maximized in the main window's MDI area, with
// its print button enabled as the caller says (AllowReportPrint), zoom 125
// (less where the page would be wider than the window).
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget *parent = nullptr);

    ReportPreview *CRViewer1 = nullptr;

    void setShowGroupTree(bool show) { m_showGroupTree = show; }   // `ShowGroupTree`
    // Binds the report and applies the viewer settings (the window's load).
    void load(std::shared_ptr<const Report> report, bool allowPrint);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_showGroupTree = false;
};

// Modal preview: a top-level window with a fixed border and no minimize or
// maximize button, opened maximized; it can always print; zoom 100 (less
// where the page would be wider than the window).
class frmReportMedicationsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(QWidget *parent = nullptr);

    ReportPreview *CRViewer1 = nullptr;

    void setShowGroupTree(bool show) { m_showGroupTree = show; }   // `ShowGroupTree`
    void load(std::shared_ptr<const Report> report);

signals:
    void closed();

protected:
    void done(int result) override;

private:
    bool m_showGroupTree = false;
};

} // namespace report
