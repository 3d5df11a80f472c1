// Enter at the end of a baby's row opens a new, blank row: left blank, it is
// no baby. It is not stored, not shown again when the record is reopened and
// not counted by the Monthly Report; nor are blank rows an older save stored.

#include "support/Components.h"
#include "support/ReportCommandTest.h"
#include "support/dr_records/DeliveryFixtures.h"

#include "dr_records/frmDelivery.h"
#include "platform/ui/FlexGrid.h"
#include "services/Reports.h"
#include "shell/mdiDRMenu.h"

#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 0));

class BlankBabyRow : public testsupport::ReportCommandTest {
protected:
    void SetUp() override
    {
        ReportCommandTest::SetUp();
        conn().setFixedServerTime(kNow);
        validations->always(QStringLiteral("N001"));
        components.install(conn());
    }

    // The delivery window of 600001 ALPHA's posting DR600011A.
    static std::unique_ptr<frmDelivery> openAlphas(const QString &operatingNum)
    {
        return testsupport::openDelivery(QStringLiteral("600011"), QStringLiteral("600001"), operatingNum,
                                         QStringLiteral("DR600011A"), QStringLiteral("DR001"));
    }

    // The Monthly Report of one day, as the main window's menu runs it: its
    // summary's "BABIES BORN" count and its printed text.
    QString monthlyReport(QDate day)
    {
        reports->calls.clear();
        mdiDRMenu menu;
        testsupport::answerModals({period(day, day)});
        EXPECT_TRUE(QMetaObject::invokeMethod(&menu, "mnuMonthly_Click"));
        EXPECT_EQ(reports->calls.size(), 1u);
        const QString text = previewText();
        if (report::frmReportViewer *viewer = lastReportViewer())
            viewer->close();
        return text;
    }
    static QString babiesBorn(const QString &report)
    {
        for (const QString &line : report.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("BABIES BORN | ")))
                return line.section(QStringLiteral(" | "), 1, 1);
        return QStringLiteral("(no line)");
    }

    testsupport::RegistryComponents components;
};

TEST_F(BlankBabyRow, EnterAtTheEndOfTheOnlyBabysRowStoresOneBabyAndTheMonthCountsOne)
{
    // The day may hold other deliveries of the data folder: the report is read
    // before and after, and the save adds one baby to it.
    const QString before = monthlyReport(kNow.date());
    const int babiesBefore = babiesBorn(before).toInt();
    const int linesBefore = int(before.count(QStringLiteral(" kg, APGAR ")));

    auto w = openAlphas(QStringLiteral("0"));
    w->resize(1000, 680);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->opt[1]->setChecked(true);
    w->optFetus[0]->setChecked(true);

    // The baby's row with the keyboard, to the Enter after "Remarks".
    ui::FlexGrid *grid = w->mshflexEntry;
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(1);
    using testsupport::typeThenEnter;
    typeThenEnter(QStringLiteral("Baby Ana"));
    QTest::keyClick(w->lstSex, Qt::Key_Down);
    QTest::keyClick(w->lstSex, Qt::Key_Down);
    typeThenEnter();
    for (int col = 3; col <= 14; ++col)
        typeThenEnter(col == 6 ? QStringLiteral("3.1") : QString());
    ASSERT_EQ(testsupport::focusedWidget(), w->lstDeliveryModes);
    QTest::keyClick(w->lstDeliveryModes, Qt::Key_Down);   // the first mode
    typeThenEnter();
    typeThenEnter(QStringLiteral("good cry"));
    ASSERT_EQ(grid->Rows(), 3) << "Enter after the remarks opens a second row";
    ASSERT_EQ(grid->Row(), 2);

    QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
    ASSERT_EQ(prompts->texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    const qint64 number = w->deliveryNumber();
    ASSERT_GT(number, 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ?"), {number}), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ? AND BABYNAME = 'Baby Ana' "
                                   "AND SEX = 'Female' AND WEIGHT = '3.1' AND REMARKS = 'good cry'"),
                    {number}),
              1);

    // Reopened: the one baby.
    w = openAlphas(QString::number(number));
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("Baby Ana"));

    const QString month = monthlyReport(kNow.date());
    EXPECT_EQ(babiesBorn(month), QString::number(babiesBefore + 1)) << testsupport::str(month);
    EXPECT_EQ(month.count(QStringLiteral(" kg, APGAR ")), linesBefore + 1) << testsupport::str(month);
}

// A data folder an older save left with a blank baby row beside 600013's boy
// (delivery 6001 of 12/09/2026).
TEST_F(BlankBabyRow, ABlankRowAnOlderSaveStoredIsNeitherShownNorCounted)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..TBDELIVERYBABYINFO (TRANSNUM, IDNUM, REFNUM, BABYNAME, SEX, "
                                  "DELIVERYMODEID, REMARKS, USERID) VALUES (6001, '600013', 'DR600013A', '', ' ', 0, '', 'N001')"));

    const QString monthly = monthlyReport(QDate(2026, 12, 9));
    EXPECT_EQ(babiesBorn(monthly), QStringLiteral("1")) << testsupport::str(monthly);
    EXPECT_EQ(monthly.count(QStringLiteral(" kg, APGAR ")), 1) << testsupport::str(monthly);

    auto w = testsupport::openDelivery(QStringLiteral("600013"), QStringLiteral("600003"), QStringLiteral("6001"),
                                       QStringLiteral("DR600013A"), QStringLiteral("DR601"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("Male"));

    // The delivery lists and the logbook, as their menu commands run them.
    const QDate day(2026, 12, 9);
    mdiDRMenu menu;
    const auto textOf = [&](const char *slot, const std::vector<testsupport::ModalStep> &answers, std::size_t previews) {
        reports->calls.clear();
        reports->toEngine = false;
        testsupport::answerModals(answers);
        EXPECT_TRUE(QMetaObject::invokeMethod(&menu, slot)) << slot;
        EXPECT_EQ(reports->calls.size(), previews) << slot;
        QStringList texts;
        for (const auto &call : reports->calls)
            texts << ReportText(call.path, call.values);
        return texts.join(QLatin1Char('\n'));
    };
    const QString caesarean = textOf("mnuCaesarean_Click", {period(day, day)}, 1);
    EXPECT_EQ(caesarean.count(QStringLiteral(" | Male | ")), 1) << testsupport::str(caesarean);
    EXPECT_TRUE(caesarean.contains(QStringLiteral("| DR. ANTONIO CRUZ | 1 |"))) << "one baby: " << testsupport::str(caesarean);
    const QString logbook = textOf("mnuDRLogbook_Click", {month(day, QStringLiteral("1"))}, 2);
    EXPECT_TRUE(logbook.contains(QStringLiteral("BABIES BY SEX\nFEMALE | 1\nMALE | 2\nSubtotal | 3\n")))
        << "no sexless baby: " << testsupport::str(logbook);
    EXPECT_TRUE(logbook.contains(QStringLiteral("| CASTRO, ROWENA DIAZ | 28 | CS | SAB | TERM | DR. RAMON ABELLA | 1 | Male 3.2 kg")))
        << testsupport::str(logbook);

    // Saved again, the record keeps its boy alone.
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Data Successfully Saved!"));
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = 6001")), 1);
}

} // namespace
