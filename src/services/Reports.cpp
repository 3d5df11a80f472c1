#include "Reports.h"

#include "HospitalSettings.h"
#include "ProgramState.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<report::frmReportViewer> g_lastViewer;

std::shared_ptr<report::Report> openReport(const QString &reportPath)
{
    auto opened = report::Report::open(reportPath);
    opened->setConnection(&sqlconnection());
    return opened;
}

void fill(report::Report &opened, const QVariantList &values)
{
    opened.setText(QStringLiteral("HospitalName"), settings().HospitalName);
    opened.setText(QStringLiteral("HospitalAddress"), settings().HospitalAddress);
    opened.setParameterValues(values);
}

// A preview shown without a title is titled by its report.
QString previewTitle(const QString &title, const report::Report &shown)
{
    return title.isEmpty() ? shown.title() : title;
}

} // namespace

std::shared_ptr<report::Report> &CurrentReport()
{
    static std::shared_ptr<report::Report> slot;
    return slot;
}

void PrepareReport(const QString &reportPath, const QVariantList &values)
{
    auto opened = openReport(reportPath);
    CurrentReport() = opened;
    fill(*opened, values);
}

void PrepareSubreport(const QString &subreportName, const QVariantList &values)
{
    if (!CurrentReport())
        throw report::ReportError(QStringLiteral("No report has been prepared for the subreport %1.").arg(subreportName));
    CurrentReport()->setSubreportParameterValues(subreportName, values);
}

void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview)
{
    std::shared_ptr<report::Report> current = CurrentReport();
    if (!current)
        throw report::ReportError(QStringLiteral("No report has been prepared."));
    // Fills it now (a table read a group at a time, its first group), so
    // that a failure reaches the caller.
    current->renderedSoFar();

    if (printDirectly) {
        report::printDirect(*current);
        CurrentReport().reset();
        return;
    }

    // Every preview is a new window with its own hold on the report; closing
    // one empties the slot, whatever it holds then.
    if (modalPreview) {
        // Over the modal window that asked for it (the clinical assessment), else the main window.
        QWidget *over = QApplication::activeModalWidget();
        report::frmReportMedicationsheet sheet(over ? over : ui::WindowRegistry::instance().mainWindow());
        sheet.setShowGroupTree(showGroupTree);
        sheet.setWindowTitle(previewTitle(title, *current));
        sheet.load(current);
        QObject::connect(&sheet, &report::frmReportMedicationsheet::closed, [] { CurrentReport().reset(); });
        sheet.exec();
        return;
    }

    auto *viewer = new report::frmReportViewer;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    g_lastViewer = viewer;
    viewer->setShowGroupTree(showGroupTree);
    viewer->setWindowTitle(title);
    viewer->load(current, session().AllowReportPrint);
    QObject::connect(viewer, &report::frmReportViewer::closed, [] { CurrentReport().reset(); });
    ui::WindowRegistry::instance().track(viewer);
    ui::showModeless(viewer);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(viewer->parentWidget())) {
        // Without a title of its own the preview's frame shows the report's.
        frame->setWindowTitle(previewTitle(title, *current));
        frame->showMaximized();
    } else {
        viewer->showMaximized();
    }
}

report::frmReportViewer *lastReportViewer()
{
    return g_lastViewer.data();
}

QString ReportText(const QString &reportPath, const QVariantList &values)
{
    auto opened = openReport(reportPath);
    fill(*opened, values);
    return opened->toText();
}
