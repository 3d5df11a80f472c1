#pragma once

// The report commands of the main window and of the chart's report list, on
// the demo hospital: the reports recorded (and opened, as the program does),
// and the report dialogs answered the way a nurse would (the validation
// dialog: signValidation and cancelValidation of Dialogs.h).

#include "support/Dialogs.h"
#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/reportcalls/ReportCall.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

#include <functional>
#include <vector>

namespace testsupport {

// Readable failure messages for texts.
inline std::string str(const QString &text) { return text.toStdString(); }

class ReportCommandTest : public DemoStationTest {
protected:
    using Step = ModalStep;

    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        LoadServerDate();
        today = session().ServerDate.date();
    }

    // frmReport: notes its caption, picks the period and presses "&View".
    Step period(QDate from, QDate to)
    {
        return [this, from, to](QWidget *w) {
            auto *dialog = qobject_cast<frmReport *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the report-date dialog";
            captions << dialog->windowTitle();
            dialog->dtpFrom->setDate(from);
            dialog->dtpTo->setDate(to);
            dialog->cmdOption_Click(0);
        };
    }
    // frmReport closed with "&Close".
    Step closePeriod()
    {
        return [this](QWidget *w) {
            auto *dialog = qobject_cast<frmReport *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the report-date dialog";
            captions << dialog->windowTitle();
            dialog->cmdOption_Click(1);
        };
    }
    // frmReportMonth: picks the month of `day` and the starting number.
    Step month(QDate day, const QString &start)
    {
        return [this, day, start](QWidget *w) {
            auto *dialog = qobject_cast<frmReportMonth *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the report-month dialog";
            captions << dialog->windowTitle();
            startNumberShown = dialog->txtCase->isVisible() && dialog->txtCase->isEnabled();
            dialog->dtpMonth->setDate(day);
            dialog->txtCase->setText(start);
            dialog->cmdOption_Click(0);
        };
    }
    // The validation dialog, signed by a demo nurse.
    static Step validate(const QString &user = QStringLiteral("N001"), const QString &code = QStringLiteral("nurse1"))
    {
        return signValidation(user, code);
    }

    // The logged-in nurse's rights.
    void setRights(const QString &rights) { grantRights(conn(), QStringLiteral("N001"), rights); }

    // The text of the preview opened last (empty when none).
    QString previewText() const
    {
        report::frmReportViewer *viewer = lastReportViewer();
        return viewer && viewer->CRViewer1->report() ? viewer->CRViewer1->report()->toText() : QString();
    }

    static QString mmddyyyy(QDate d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

    // The one report a command handed over, and its preview: the layout, the
    // values in order, the caption and group tree, and the rendered text
    // (hospital header first, then the expected rows). Closes the preview.
    struct Expected {
        QString path;
        QVariantList values;
        bool tree = false;
        QString title;
        QStringList prints;   // texts the report holds
        QStringList omits;    // texts it must not hold
    };
    void expectOneReport(const Expected &e)
    {
        const std::vector<reportcalls::ReportCall> &calls = reports->calls;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].path, e.path);
        EXPECT_EQ(calls[0].values, e.values);
        EXPECT_EQ(calls[0].showGroupTree, e.tree);
        EXPECT_EQ(calls[0].title, e.title);
        report::frmReportViewer *viewer = lastReportViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), e.title);
        const QString text = previewText();
        EXPECT_TRUE(text.startsWith(settings().HospitalName + QLatin1Char('\n') + settings().HospitalAddress)) << str(text);
        for (const QString &expected : e.prints)
            EXPECT_TRUE(text.contains(expected)) << str(expected) << "\n" << str(text);
        for (const QString &absent : e.omits)
            EXPECT_FALSE(text.contains(absent)) << str(absent) << "\n" << str(text);
        viewer->close();
        QApplication::processEvents();
    }

    // A report refused for a missing right: its message alone, before any
    // dialog (none is answered, so none may open), and nothing printed.
    struct Refusal {
        const char *command;
        const char *rights;   // the user's rights for the case
        const char *text;
    };
    void expectRefusals(const std::vector<Refusal> &cases, const std::function<void(const QString &)> &open)
    {
        for (const Refusal &c : cases) {
            SCOPED_TRACE(c.command);
            prompts->clear();
            reports->calls.clear();
            setRights(QLatin1String(c.rights));
            open(QLatin1String(c.command));
            EXPECT_FALSE(QApplication::activeModalWidget());
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, QLatin1String(c.text));
            EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
            EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
            EXPECT_TRUE(reports->calls.empty());
        }
    }

    // Stays of the Delivery Room's room DR-01 around the census day `today`:
    // two admitted on the day, two discharged on it and two in the house at
    // its end (one each of them both), besides stays outside the day and one
    // in another station's room, which count for nothing.
    void addStaysAroundTheCensusDay()
    {
        const QDateTime dayStart(today, QTime(0, 0));
        struct Stay {
            const char *idNum;
            QDateTime admitted;
            QVariant discharged;
            const char *room = "DR-01";
        };
        const std::vector<Stay> stays = {
            {"870001", dayStart.addSecs(8 * 3600), {}},                                // admitted, in the house
            {"870002", dayStart.addSecs(1 * 3600), dayStart.addSecs(20 * 3600)},       // admitted and discharged
            {"870003", dayStart.addDays(-1), dayStart.addDays(1).addSecs(3600)},       // discharged after the day
            {"870004", dayStart.addDays(-1), dayStart.addSecs(23 * 3600 + 59 * 60)},   // discharged on the day
            {"870005", dayStart.addDays(-7), dayStart.addSecs(-60)},                   // gone before the day
            {"870006", dayStart.addDays(1).addSecs(60), {}},                           // admitted after the day
            {"870007", dayStart.addSecs(3600), {}, "MICU-01"},                         // another station's room
        };
        for (const Stay &s : stays)
            addAdmission(conn(), {.idNum = QLatin1String(s.idNum), .hospNum = QStringLiteral("870000"),
                                  .admitted = s.admitted, .room = QLatin1String(s.room), .dischargeDate = s.discharged});
    }

    QDate today;
    QStringList captions;
    bool startNumberShown = false;
};

} // namespace testsupport
