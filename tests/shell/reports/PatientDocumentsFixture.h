#pragma once

// One mother's documents on the demo hospital, as a nurse meets them: the
// main window with every subsystem connected, the components the windows
// reach, the patient list's choice, "Post Charges" and the return window,
// and the documents read back as the report engine renders them (their
// lines, departments and totals).

#include "support/Components.h"
#include "support/Dialogs.h"
#include "support/HistoryReads.h"
#include "support/ReportCommandTest.h"
#include "support/WaitsOfThisTest.h"
#include "support/chart/ChartFixtures.h"
#include "support/late_charges/ReceivableSearchDriver.h"

#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "chart/pages/reports/StationReportsPage.h"
#include "dr_records/frmPatientIndex.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/ui/FlexGrid.h"
#include "services/access/frmRequestingDoctor.h"
#include "shell/MenuHooks.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "ward_requests/frmReturn.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <tuple>

namespace testsupport {

inline const QString DelaRosaHospNum = QStringLiteral("400001");
inline const QString DelaRosaIDNum = QStringLiteral("400101");

// Runs `action` on the modal dialog of class `className` once it shows; the
// dialogs under it are left alone.
inline void whenShown(const char *className, std::function<void(QDialog *)> action)
{
    auto *timer = new QTimer(waitsOfThisTest());
    QElapsedTimer clock;
    clock.start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, className, action = std::move(action)] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool shown = modal && modal->inherits(className);
        if (!shown && clock.elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown)
            action(modal);
        else
            ADD_FAILURE() << className << " did not open";
    });
    timer->start();
}

// Closes every modal dialog that opens while it lives, and names it: a
// command refused opens none.
class ModalsClosed {
public:
    ModalsClosed()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList opened;

private:
    QTimer m_timer;
};

// The amount in the last filled cell of the report line that begins with
// `label` ("Total of the station's charges"), or nothing.
inline std::optional<double> amountOnLine(const QString &text, const QString &label)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(label + QStringLiteral(" |")))
            continue;
        QStringList cells = line.split(QStringLiteral(" | "));
        while (!cells.isEmpty() && !cells.last().trimmed().contains(QLatin1Char('.')))
            cells.removeLast();
        if (cells.isEmpty())
            return std::nullopt;
        return QString(cells.last().trimmed()).remove(QLatin1Char(',')).toDouble();
    }
    return std::nullopt;
}

// One line of a document as rendered: its reference (slip or credit memo),
// description, quantity and amount, and the department it stands under.
struct DocumentLine {
    QString reference;
    QString description;
    double quantity = 0;
    double amount = 0;
    QString department;
    bool operator<(const DocumentLine &o) const
    {
        return std::tie(reference, description, quantity, amount) < std::tie(o.reference, o.description, o.quantity, o.amount);
    }
    bool operator==(const DocumentLine &o) const
    {
        return reference == o.reference && description == o.description && quantity == o.quantity && amount == o.amount;
    }
};
using Lines = QList<DocumentLine>;
inline void PrintTo(const DocumentLine &l, std::ostream *os)
{
    *os << l.reference.toStdString() << " " << l.description.toStdString() << " " << l.quantity << " " << l.amount;
}

inline double amountIn(QString cell)
{
    return cell.trimmed().remove(QLatin1Char(',')).toDouble();
}

// The rows of a document's tables (the engine's text: one line per row,
// cells joined by " | ", group headings alone on their line) whose cell
// `dateCell` is a date; `cells` the row's width; `at` places the other
// parts. Group headings give the department of the rows below them.
struct RowShape {
    int cells;
    int dateCell;
    int reference, description, quantity, amount;
    int department = -1;   // a cell of the row, or -1: the group heading
};
inline Lines linesOf(const QString &text, const RowShape &shape, const std::function<bool(const QStringList &)> &wanted = {})
{
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
    Lines out;
    QString heading;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() == 1) {
            heading = line.trimmed();
            continue;
        }
        if (cells.size() != shape.cells || !date.match(cells[shape.dateCell].trimmed()).hasMatch())
            continue;
        if (wanted && !wanted(cells))
            continue;
        DocumentLine l;
        l.reference = cells[shape.reference].trimmed();
        l.description = cells[shape.description].trimmed();
        l.quantity = amountIn(cells[shape.quantity]);
        l.amount = amountIn(cells[shape.amount]);
        l.department = shape.department < 0 ? heading : cells[shape.department].trimmed();
        out << l;
    }
    std::sort(out.begin(), out.end());
    return out;
}
inline double sumOf(const Lines &lines)
{
    double sum = 0;
    for (const DocumentLine &l : lines)
        sum += l.amount;
    return sum;
}
inline std::string shown(const Lines &lines)
{
    QStringList out;
    for (const DocumentLine &l : lines)
        out << QStringLiteral("%1 %2 %3 %4 [%5]").arg(l.reference, l.description).arg(l.quantity).arg(l.amount, 0, 'f', 2).arg(l.department);
    return out.join(QLatin1Char('\n')).toStdString();
}

class PatientDocumentsTest : public ReportCommandTest {
protected:
    void SetUp() override
    {
        ReportCommandTest::SetUp();
        components.install(conn());
        drug.setConnection(&conn());
        issued.setConnection(&conn());
        session().DrugComponent = &drug;
        session().IssuedMedicines = &issued;
        menu = std::make_unique<mdiDRMenu>();
        connectSubsystems(*menu);
    }
    void TearDown() override
    {
        ui::UnloadAllForms();
        menu.reset();
        shell::menuHooks() = {};
        chartExtensions() = ChartExtensions{};
        session().DrugComponent = nullptr;
        session().IssuedMedicines = nullptr;
        ReportCommandTest::TearDown();
    }

    void run(const char *slot) { ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), slot)) << slot; }

    // Clicks the patient list's row of `idNum`, as a nurse does.
    frmSearch &choose(const QString &idNum)
    {
        frmSearch &list = ui::window<frmSearch>();
        const int row = list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
        EXPECT_GT(row, 0) << str(idNum) << " is not on the station's list";
        list.mshflexList->setRow(row);
        EXPECT_TRUE(list.mshflexList_Click());
        return list;
    }

    // "Receivable Update" (opened from the main window when it is not open)
    // and its "Search Patient": the row of `idNum` among the in- or
    // out-patients found by `lastName`, double-clicked.
    void chooseForLateCharges(const QString &lastName, bool inPatient, const QString &idNum)
    {
        if (!ui::isLoaded<frmRecievable>())
            run("mnuRUpdate_Click");
        frmRecievable *window = ui::WindowRegistry::instance().find<frmRecievable>();
        ASSERT_NE(window, nullptr) << str(prompts->last());
        searchAndChooseReceivable(*window, lastName, inPatient, idNum);
        ASSERT_EQ(window->txtId->text(), idNum) << str(prompts->texts().join(QLatin1Char('|')));
    }

    // "&Delivery List Entry" (mode 0) or "&Clinical Operations" (mode 1):
    // the index looks up another mother, opens the record of her first
    // posting and closes it, then closes. What the record window found in
    // the program-wide numbers while it was open: hospital number, visit,
    // record number.
    QStringList openAnotherMothersRecord(int mode, const QString &hospNum)
    {
        QStringList whileOpen;
        onNextModal([&](QWidget *modal) {
            auto *index = qobject_cast<frmPatientIndex *>(modal);
            ASSERT_NE(index, nullptr);
            index->txtHospNum->setText(hospNum);
            bool cancel = false;
            index->txtHospNum_Validate(cancel);
            ASSERT_FALSE(cancel);
            index->grdAdmissionList->setRow(1);
            whenShown(mode == 0 ? "frmDelivery" : "frmChart", [&](QDialog *record) {
                whileOpen << patient().HospNum << patient().IDNum << patient().OperatingNum;
                record->reject();
            });
            index->grdAdmissionList_DblClick();
            index->cmdClose_Click();
        });
        run(mode == 0 ? "mnuDeliveryList_Click" : "mnuClinical_Click");
        return whileOpen;
    }

    // The report a command opened last, its text, and the preview closed.
    QString lastReportText()
    {
        const QString text = previewText();
        if (report::frmReportViewer *viewer = lastReportViewer())
            viewer->close();
        QApplication::processEvents();
        return text;
    }
    // The report a menu command opens, as its preview renders it.
    QString commandReportText(const char *slot)
    {
        reports->toEngine = true;
        reports->calls.clear();
        run(slot);
        EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->last());
        return lastReportText();
    }
    QString ledgerText() { return commandReportText("mnuLedger_Click"); }
    QString auditOfTheDay()
    {
        reports->toEngine = true;
        reports->calls.clear();
        answerModals({period(today, today)});
        run("mnuAudit_Click");
        EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->last());
        return lastReportText();
    }

    // "Post Charges" of the chart opened from the list on the chosen mother.
    frmCharge &postCharges()
    {
        frmSearch &list = ui::window<frmSearch>();
        list.mshflexList_DblClick();
        frmFinal &chart = ui::window<frmFinal>();
        waitForChart(chart);
        chart.cmdNextPatient[5]->click();
        frmCharge *charges = ui::WindowRegistry::instance().find<frmCharge>();
        EXPECT_NE(charges, nullptr) << str(prompts->texts().join(QLatin1Char('|')));
        return *charges;
    }
    // Types into the charge window's cell editor and presses Enter.
    static void key(frmCharge &w, const QString &text)
    {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Charges `quantity` of the stock item `code` of `revenue` ("cs", "ph"),
    // found by the description typed as `search`, to the chosen mother and
    // saves; the slip's number.
    QString chargeItem(frmCharge &w, const QString &revenue, const QString &code, const QString &search,
                       const QString &quantity)
    {
        reports->toEngine = false;   // the slip's preview is only recorded
        key(w, revenue);
        pickers->pickItem(code);
        key(w, search);
        key(w, quantity);
        validations->next(QStringLiteral("N001"));
        w.Command1_Click(0);
        return scalar(QStringLiteral("SELECT MAX(RefNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ? "
                                     "AND ISNULL(CreditMemoNum, '') = ''"),
                      {patient().IDNum, code})
            .toString();
    }
    // Charges `quantity` of the demo's surgical gauze (CS0001) and saves;
    // the slip's number.
    QString chargeGauze(frmCharge &w, const QString &quantity)
    {
        return chargeItem(w, QStringLiteral("cs"), QStringLiteral("CS0001"), QStringLiteral("gau"), quantity);
    }
    // `quantity` of the item `code` issued to Dela Rosa given back through
    // the return window (supplies or medicines), picked from the issued
    // items; the credit memo's number. The line's amount as the window
    // showed it before posting is kept in `returnShown`.
    QString returnShown;
    QString returnIssued(bool supplies, const QString &code, const QString &quantity)
    {
        reports->toEngine = false;   // the credit-memo slip is only recorded
        frmReturn &returns = ui::window<frmReturn>();
        returns.isCSRMode = supplies;
        returns.PatientID = DelaRosaIDNum;
        returns.show();
        whenShown("QDialog", [code](QDialog *issuedList) {
            auto *table = issuedList->findChild<QTableWidget *>();
            for (int r = 0; table && r < table->rowCount(); ++r)
                if (table->item(r, 1)->text().trimmed() == code)
                    table->selectRow(r);
            issuedList->accept();
        });
        returns.cmdEntry_Click();
        returns.txtEntry->setText(quantity);
        returns.txtEntry_KeyDown(Qt::Key_Return);
        EXPECT_TRUE(returns.cmdPrintSave->isEnabled()) << str(prompts->texts().join(QLatin1Char('|')));
        returnShown = returns.flexMSEntry->TextMatrix(1, frmReturn::ColAmount);
        returns.cmdPrintSave->click();
        returns.close();
        return scalar(QStringLiteral("SELECT MAX(CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ?"),
                      {DelaRosaIDNum, code})
            .toString();
    }
    // The report of `type` double-clicked in the open chart's report list, as
    // its preview renders it.
    QString stationReportText(const QString &type)
    {
        reports->toEngine = true;
        reports->calls.clear();
        auto *page = ui::window<frmFinal>().pageAs<StationReportsPage>(ChartSlot::StationReports);
        EXPECT_NE(page, nullptr);
        if (!page)
            return {};
        const int row = page->mshflexReports->findRow(1, type, Qt::CaseSensitive);
        EXPECT_GT(row, 0) << "no report of type " << str(type);
        page->mshflexReports->setRow(row);
        page->mshflexReports_DblClick();
        EXPECT_EQ(reports->calls.size(), 1u) << str(prompts->last());
        return lastReportText();
    }
    // The amount a stock-card line of the slip carries, as the reports print it.
    QString stockAmount(const QString &refNum, const QString &sign = QStringLiteral(">"))
    {
        return QString::number(
            scalar(QStringLiteral("SELECT ABS(Amount) FROM INVENTORY..tbInvStockCard WHERE (RefNum = ? OR CreditMemoNum = ?) "
                                  "AND ItemID = 'CS0001' AND Amount %1 0").arg(sign),
                   {refNum, refNum})
                .toDouble(),
            'f', 2);
    }
    // Clicks the last line of `item` in the window's list of posted charges.
    static void pickPosted(frmCharge &w, const QString &item)
    {
        int row = -1;
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 2) == item)
                row = r;
        ASSERT_GT(row, 0) << str(item) << " is not on the posted list";
        w.mshflexList->setRow(row);
        w.mshflexList_Click();
    }
    int billRowsOfDelaRosa()
    {
        return count(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ?"), {DelaRosaIDNum})
               + count(QStringLiteral("BILLING..tbBillOPDailyOut WHERE IDNum = ?"), {DelaRosaIDNum});
    }
    void noSupervisorForCancellations()
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowSupervisorCodeForCancellationOfCharges = 0"));
        LoadHospitalSettings();
    }

    std::unique_ptr<mdiDRMenu> menu;
    RegistryComponents components;
    clsDrug drug;
    clsIssuedMedicines issued;
};

} // namespace testsupport
