/*
 * Builds and runs a window with one tab per kind of result, each a list with its own buttons,
 * progress bar and status line. All four tabs share the same code, which finds its widgets through
 * the kind. Loading fills the lists and decides which tabs can be used; printing takes a row's
 * cells, claims the request, prints it through the path of its kind, and then marks it or gives
 * the claim back. After printing the lists are read again from the database, so what is shown
 * follows the queue and not the window's own bookkeeping.
 */
#include "results/print/frmAutoPrint.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "results/ResultLists.h"
#include "results/print/ChartResultPrints.h"
#include "results/print/RadiologyPrint.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"
#include "wider/Labresultviewer.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace results::print {

namespace {

// The order must follow the enumerators' values, because a kind cast to a number is also the tab's
// index, the index into m_tabs and the index into the table of widget names.
constexpr std::array<QueueKind, 4> kinds = {QueueKind::Laboratory, QueueKind::Xray, QueueKind::CT, QueueKind::Ultrasound};

// Columns of a radiology item (the laboratory list reads 1 to 6 its own way).
enum RadiologyCol {
    // These numbers rest on the field order of the radiology listing, as the cells are read by
    // position. Column 4, the request's date, has no name here and is reached as DateCol + 1.
    PatientCol = 1, ExamCol = 2, DateCol = 3, RequestCol = 5, AdmissionCol = 6, HospNumCol = 7, RoomCol = 8,
    SexCol = 9, AgeCol = 10, FurtherCol = 11, CivilStatusCol = 12, AttendingCol = 13, ResultByCol = 14
};

struct RadiologySection {
    RadiologyKind kind;
    const char *title;
    const char *caption;
};

RadiologySection radiologySection(QueueKind kind)
{
    switch (kind) {
    case QueueKind::CT:
        return {RadiologyKind::CT, "CT-SCAN SECTION", "CT Result"};
    case QueueKind::Ultrasound:
        return {RadiologyKind::Ultrasound, "ULTRASOUND SECTION", "Ultrasound Result"};
    // X-ray shares the default branch with Laboratory, which does not reach this function:
    // printQueueItem sends laboratory rows to the viewer.
    default:
        return {RadiologyKind::Xray, "X-RAY SECTION", "Xray Result"};
    }
}

// Qt stacks override cursors, so each one set needs one restore. Doing it in the destructor
// restores the cursor also when an exception leaves the block.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString employeeCode()
{
    return session().CurrentUser ? session().CurrentUser->EmployeeCode : QString();
}

} // namespace

frmAutoPrint::frmAutoPrint(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    auto *root = new QVBoxLayout(this);
    tabViewResults = new QTabWidget(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    root->addWidget(tabViewResults);

    struct Names {
        const char *tab, *frame, *list, *all, *tagged, *close, *bar, *status;
    };
    const std::array<Names, 4> names = {{
        {"Laboratory", "Patients with Results", "grdResults", "cmdAll", "cmdPrint", "cmdClose", "pbarPrint", "lblStatus"},
        {"Xray", "List of Patients With Results", "mshflexRadiology_0", "cmdXrayPrintAll", "cmdPrintTag", "cmdXrayExit", "pbarXray", "lblXray"},
        {"CT-Scan", "List of Patients With Results", "mshflexRadiology_1", "cmdPrintAllCT", "cmdPrintCT", "cmdCTExit", "pbarCT", "lblCT"},
        {"Ultrasound", "List of Patients With Results", "mshflexRadiology_2", "cmdPrintAllUltra", "cmdPrintUltra", "cmdUltraExit", "pbarUltra", "lblUltra"},
    }};
    for (QueueKind kind : kinds) {
        const Names &n = names[std::size_t(kind)];
        KindTab &t = tabOf(kind);
        auto *page = new QWidget(tabViewResults);
        auto *pageLayout = new QVBoxLayout(page);
        auto *frame = new QGroupBox(QString::fromLatin1(n.frame), page);
        auto *frameLayout = new QVBoxLayout(frame);
        t.list = new ui::FlexGrid(frame);
        t.list->setObjectName(QString::fromLatin1(n.list));
        t.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t.list->setSelectionBehavior(QAbstractItemView::SelectRows);
        frameLayout->addWidget(t.list, 1);
        t.status = new QLabel(frame);
        t.status->setObjectName(QString::fromLatin1(n.status));
        t.status->hide();
        frameLayout->addWidget(t.status);
        pageLayout->addWidget(frame, 1);
        t.bar = new QProgressBar(page);
        t.bar->setObjectName(QString::fromLatin1(n.bar));
        t.bar->hide();
        pageLayout->addWidget(t.bar);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto button = [&](const char *name, const char *caption) {
            auto *b = new QPushButton(QString::fromLatin1(caption), page);
            b->setObjectName(QString::fromLatin1(name));
            buttons->addWidget(b);
            return b;
        };
        t.printAll = button(n.all, "Print &All");
        t.printTagged = button(n.tagged, "&Print Tagged");
        t.close = button(n.close, "&Close");
        // Stays disabled until a row is clicked, so that the row which happens to be current after
        // loading is not printed unasked.
        t.printTagged->setEnabled(false);
        pageLayout->addLayout(buttons);
        tabViewResults->addTab(page, QString::fromLatin1(n.tab));

        // A click anywhere in a list tags its current row.
        connect(t.list, &ui::FlexGrid::Click, this, [&t] { t.printTagged->setEnabled(true); });
        // The kind is captured by value because the loop variable is gone when the button is
        // clicked. The click handler above may keep a reference, since it points into m_tabs,
        // which lives as long as the window.
        connect(t.printTagged, &QPushButton::clicked, this, [this, kind] { guarded([&] { printTagged(kind); }); });
        connect(t.printAll, &QPushButton::clicked, this, [this, kind] { guarded([&] { printAll(kind); }); });
        connect(t.close, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The named members are second pointers to the widgets of m_tabs, not further widgets. The
    // radiology lists skip the laboratory's place, so mshflexRadiology[0] is m_tabs[1], the X-ray
    // list.
    grdResults = m_tabs[0].list;
    for (int i = 0; i < 3; ++i)
        mshflexRadiology[i] = m_tabs[i + 1].list;
    cmdAll = m_tabs[0].printAll, cmdPrint = m_tabs[0].printTagged, cmdClose = m_tabs[0].close;
    cmdXrayPrintAll = m_tabs[1].printAll, cmdPrintTag = m_tabs[1].printTagged, cmdXrayExit = m_tabs[1].close;
    cmdPrintAllCT = m_tabs[2].printAll, cmdPrintCT = m_tabs[2].printTagged, cmdCTExit = m_tabs[2].close;
    cmdPrintAllUltra = m_tabs[3].printAll, cmdPrintUltra = m_tabs[3].printTagged, cmdUltraExit = m_tabs[3].close;
    pbarPrint = m_tabs[0].bar, pbarXray = m_tabs[1].bar, pbarCT = m_tabs[2].bar, pbarUltra = m_tabs[3].bar;
    lblStatus = m_tabs[0].status, lblXray = m_tabs[1].status, lblCT = m_tabs[2].status, lblUltra = m_tabs[3].status;
    resize(1000, 520);
}

void frmAutoPrint::loadQueue(QueueKind kind)
{
    KindTab &t = tabOf(kind);
    const db::Recordset rs = listQueue(sqlconnection(), kind, session().DepartmentCode);
    t.list->Clear();
    t.list->setFixedRows(1);
    t.list->setFixedCols(1);
    // Leaves a heading row and one blank row. With nothing waiting the list stays like this, and
    // the blank row is passed over in printing because it has no request number.
    t.list->setRows(2);
    t.hasItems = !rs.isEmpty();
    tabViewResults->setTabEnabled(int(kind), t.hasItems);
    if (t.hasItems) {
        ui::GridColumns columns = ui::GridColumns::allFields(1);
        columns.format(DateCol, formats::formatStoredDateTime);
        // In the laboratory list column 4 holds the charge slip number, which must not be
        // formatted as a date.
        if (kind != QueueKind::Laboratory)
            columns.format(DateCol + 1, formats::formatStoredDateTime);   // the request's date
        ui::bindRecordset(*t.list, rs, {.columns = columns, .minRows = 2, .captions = true, .fitCols = true});
    }
    const int widths[] = {300, 3000, 4000, 2000};
    // The table has four widths, so later columns take 1000. The fitting below then sets the
    // columns from 1 on, which leaves 300 standing for the fixed column 0.
    for (int c = 0; c < t.list->Cols() && c <= 10; ++c)
        t.list->setColWidthTwips(c, c < 4 ? widths[c] : 1000);
    // Twips were measured for a narrower font: numbers, names and dates read whole.
    for (int c = 1; c < t.list->Cols(); ++c)
        t.list->fitColWidth(c);
}

bool frmAutoPrint::LoadQueues()
{
    for (QueueKind kind : kinds)
        loadQueue(kind);
    return ShowQueueTabs();
}

bool frmAutoPrint::ShowQueueTabs()
{
    bool any = false;
    for (QueueKind kind : kinds) {
        tabViewResults->setTabEnabled(int(kind), tabOf(kind).hasItems);
        // The first kind with items wins: with only CT and ultrasound waiting, the CT tab is
        // opened.
        if (tabOf(kind).hasItems && !any) {
            tabViewResults->setCurrentIndex(int(kind));
            tabOf(kind).list->setFocus(Qt::OtherFocusReason);   // its items are what she prints
            any = true;
        }
    }
    if (!any) {
        prompts::information(QStringLiteral("No results are available for printing."));
        // Closes the window when the last item has been printed from it. Before the first showing
        // it has nothing to close, and the false returned below keeps OpenVerifiedResults from
        // running the dialog.
        reject();
    }
    return any;
}

void frmAutoPrint::printTagged(QueueKind kind)
{
    KindTab &t = tabOf(kind);
    {
        // The inner block ends before the lists are reloaded, so the normal cursor is back when
        // the "no results" message appears.
        WaitCursor wait;
        if (kind == QueueKind::Laboratory)
            PrintingAll = false;
        printQueueItem(kind, t.list->Row());
    }
    // The reload can put another item in the current row, so the next tagged print needs a new
    // click.
    t.printTagged->setEnabled(false);
    if (kind == QueueKind::Laboratory) {
        LoadQueues();
    } else {
        // Only this list again: the window stays open on its tab.
        loadQueue(kind);
    }
}

void frmAutoPrint::printAll(QueueKind kind)
{
    KindTab &t = tabOf(kind);
    {
        WaitCursor wait;
        // Row 0 is the heading, so a grid of 6 rows has 5 items, in rows 1 to 5. The list is not
        // reloaded inside the loop; otherwise printed items would drop out and the row numbers
        // would shift.
        const int rows = t.list->Rows() - 1;
        t.status->show();
        t.bar->show();
        t.bar->setRange(0, rows);
        t.bar->setValue(0);
        if (kind == QueueKind::Laboratory)
            PrintingAll = true;
        const QString prefix = kind == QueueKind::Laboratory ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ");
        for (int row = 1; row <= rows; ++row) {
            t.list->setRow(row);
            t.status->setText(prefix + QLatin1Char(' ') + t.list->TextMatrix(row, 1) + QStringLiteral("'s ")
                              + t.list->TextMatrix(row, 2) + QStringLiteral(" result."));
            // Counts the item before it is printed, so the bar is already full while the last one
            // prints.
            t.bar->setValue(t.bar->value() + 1);
            printQueueItem(kind, row);
        }
        t.status->hide();
        t.bar->hide();
    }
    // Items that failed or were not found are still in the queue and show up again here.
    LoadQueues();
}

void frmAutoPrint::printQueueItem(QueueKind kind, int row)
{
    ui::FlexGrid &list = *tabOf(kind).list;
    const int requestCol = kind == QueueKind::Laboratory ? 5 : RequestCol;
    const QString requestNum = list.TextMatrix(row, requestCol).trimmed();
    if (requestNum.isEmpty())
        return;
    db::Connection &connection = sqlconnection();
    // Another workstation printing or having printed it: it is theirs.
    const QString claim = newClaimToken();
    // Nothing may be printed before the claim is won. A lost claim is no error: the row is skipped
    // without a message.
    if (!claimQueueItem(connection, requestNum, claim))
        return;
    // Set only once the print call has returned, so it is still false when that call throws, and
    // the claim is then released below.
    bool printed = false;
    guarded([&] {
        // A result the department has not written (yet) would print as an
        // empty page: it is named and waits in the queue instead.
        bool found = true;
        if (kind == QueueKind::Laboratory) {
            found = labResultExists(connection, list.TextMatrix(row, 6), requestNum, list.TextMatrix(row, 4));
            if (found) {
                PrintLabQueueItem(row);
                printed = true;
            }
        } else {
            // False here means that the department has no result record; a failure is thrown and
            // so does not lead to the "could not be found" message.
            printed = PrintRadiologyQueueItem(kind, row);
            found = printed;
        }
        if (printed)
            markQueueItemPrinted(connection, requestNum, kind);
        if (!found)
            prompts::information(QStringLiteral("The result of ") + list.TextMatrix(row, 1).trimmed() + QStringLiteral("'s ")
                                     + list.TextMatrix(row, 2).trimmed() + QStringLiteral(" (request ") + requestNum
                                     + QStringLiteral(") could not be found. It stays in the list to be printed later."),
                                 QStringLiteral("Notification"));
    });
    // Runs in its own guard, so a failing release is reported without stopping a "Print All" run.
    // An item that printed but could not be marked keeps its claim, which holds off a second print
    // until the claim is ten minutes old.
    if (!printed)
        guarded([&] { releaseQueueItem(connection, requestNum, claim); });
}

void frmAutoPrint::PrintLabQueueItem(int row)
{
    Labresultviewer *viewer = &labResultViewer();
    viewer->sqlconnection = &sqlconnection();
    // Show_Results takes no arguments, so everything it is to work with has to be set on the
    // viewer first.
    viewer->RequestNum = grdResults->TextMatrix(row, 5).trimmed();
    viewer->IDNumber = grdResults->TextMatrix(row, 6);
    viewer->UserID = employeeCode();
    viewer->CSNumber = grdResults->TextMatrix(row, 4);
    // At its own site a tagged result is shown for the nurse to print.
    const bool show = settings().SiteCode == QLatin1String("YUF") && !PrintingAll;
    // At site "YUF" a tagged result gives AutoPrint false and ViewMode 0. "Print All" there, and
    // both commands at other sites, give true and 1. PrintingAll must therefore be set before the
    // row is printed.
    viewer->AutoPrint = !show;
    viewer->ViewMode = show ? 0 : 1;
    viewer->Show_Results();
}

bool frmAutoPrint::PrintRadiologyQueueItem(QueueKind kind, int row)
{
    const ui::FlexGrid &list = *tabOf(kind).list;
    // Trims each cell, in line with trimResultFields below, which does the same for most fields of
    // the department's record.
    auto cell = [&](int col) { return list.TextMatrix(row, col).trimmed(); };
    const RadiologySection section = radiologySection(kind);
    RadiologyPrint print;
    print.kind = section.kind;
    print.transactionNumber = cell(RequestCol);
    print.visitNumber = cell(AdmissionCol);
    print.patientName = cell(PatientCol);
    print.hospitalNumber = cell(HospNumCol);
    print.doctor = cell(AttendingCol);
    print.examName = cell(ExamCol);
    print.civilStatus = cell(CivilStatusCol);
    print.age = cell(AgeCol);
    print.sex = cell(SexCol);
    // The list has one admission column, so the number shown and the key of the replaced print
    // rows are the same here.
    print.visitShown = cell(AdmissionCol);
    print.room = cell(RoomCol);
    print.transactionDate = cell(DateCol);
    print.readingDoctor = cell(ResultByCol);
    print.extraText = cell(FurtherCol);
    print.sectionTitle = QString::fromLatin1(section.title);
    print.caption = QString::fromLatin1(section.caption);
    print.directPrint = true;
    print.trimResultFields = true;
    return PrintRadiologyResult(print);
}

void OpenVerifiedResults()
{
    auto &window = ui::window<frmAutoPrint>();
    // exec() returns only when the dialog has closed, so the window is not unloaded while in use.
    // The unload also runs when nothing was waiting and the dialog was not shown.
    if (window.LoadQueues())
        window.exec();
    ui::unload<frmAutoPrint>();
}

} // namespace results::print
