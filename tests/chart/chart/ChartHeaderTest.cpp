// The chart's header shows the mother's record and takes no keys: a stray
// key changes none of its boxes, and the documents the chart and the windows
// it opens print carry her name and data as loaded, whatever a box shows.

#include "support/chart/ProgramChart.h"

#include "chart/pages/vitals/VitalSignsPage.h"
#include "platform/report/ReportViewer.h"
#include "services/Reports.h"
#include "ward_requests/frmRequestReprint.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

class ChartHeaderTest : public ProgramChartTest {
protected:
    // The header's boxes, as the nurse sees them.
    static QList<QLineEdit *> headerBoxes(frmFinal &chart)
    {
        return {chart.txtPatient, chart.txtId,          chart.txtPno,          chart.txtDob,        chart.txtAge,
                chart.txtSex,     chart.txtStatus,      chart.txtBloodType,    chart.txtRoom,       chart.txtAdiet,
                chart.txtDiagnosis, chart.txtDateAdmitted, chart.txtDateDischarged, chart.txtDoctor1, chart.txtDoctor2,
                chart.txtDoctor3, chart.txtPxAccount};
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The values of the last document handed over.
    QVariantList lastDocument()
    {
        EXPECT_FALSE(reports->calls.empty()) << prompts->texts().join(QLatin1Char('|')).toStdString();
        return reports->calls.empty() ? QVariantList() : reports->calls.back().values;
    }
};

TEST_F(ChartHeaderTest, AStrayKeyChangesNoHeaderBoxAndHerDocumentsCarryHerRecord)
{
    const QString name = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
    menu->show();
    frmFinal &chart = openChartFromPatientList(*menu, QStringLiteral("400101"));
    QApplication::setActiveWindow(menu.get());
    settle();
    ASSERT_EQ(chart.txtPatient->text().trimmed(), name);

    // The keyboard does not start in the header, and keys sent to a box
    // change nothing.
    const QList<QLineEdit *> boxes = headerBoxes(chart);
    QStringList shown;
    for (QLineEdit *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
        EXPECT_NE(QApplication::focusWidget(), box);
        shown << box->text();
        QTest::keyClicks(box, QStringLiteral("y"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->text(), shown[i]) << boxes[i]->objectName().toStdString();
    EXPECT_EQ(chart.header().txtPatient.trimmed(), name);

    // Whatever a box comes to show, a document takes her record.
    chart.txtPatient->setText(name + QStringLiteral("Y"));
    chart.txtAge->setText(QStringLiteral("99"));
    reports->toEngine = false;

    // The statement of account (F11), in its preview.
    QTest::keyClick(chart.txtPatient, Qt::Key_F11);
    report::frmReportViewer *statement = lastReportViewer();
    ASSERT_TRUE(statement && statement->CRViewer1->report()) << prompts->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(statement->CRViewer1->report()->parameterValue("PatientName").toString().trimmed(), name);
    statement->close();

    // The reprinted pharmacy request form.
    reports->calls.clear();
    bool reprinted = false;
    onNextModal([&reprinted](QWidget *dialog) {
        auto *w = qobject_cast<frmRequestReprint *>(dialog);
        ASSERT_NE(w, nullptr);
        ASSERT_GT(w->mshPerTransaction->Rows(), 1) << "no send of hers to reprint";
        w->mshPerTransaction->setRow(1);
        w->mshPerTransaction_Click();
        w->mshDetailed->setRow(1);
        w->cmdPrint->click();
        reprinted = true;
        w->close();
    });
    showRequestReprint(QStringLiteral("PH"), chart);
    ASSERT_TRUE(reprinted);
    QVariantList values = lastDocument();
    ASSERT_GE(values.size(), 4);
    EXPECT_EQ(values[0].toString(), QStringLiteral("DUPLICATE COPY"));
    EXPECT_EQ(values[1].toString().trimmed(), name);
    EXPECT_EQ(values[3].toString(), shown[4] + QStringLiteral("/") + shown[5]) << "her age and sex as loaded";

    // The vital signs.
    reports->calls.clear();
    chart.setMainTab(int(ChartSlot::VitalSigns));
    pageOf<VitalSignsPage>(chart, ChartSlot::VitalSigns).cmdPrintVitalSigns->click();
    values = lastDocument();
    ASSERT_GE(values.size(), 8);
    EXPECT_EQ(values[1].toString().trimmed(), name);
    EXPECT_EQ(values[7].toString(), shown[4]);
}

} // namespace
