#pragma once

// The demo hospital with the report calls recorded, and helpers that answer
// the report dialogs and the user validation the way a nurse would.

#include "support/TestSupport.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "services/reportcalls/ReportCall.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

namespace reportstest {

// Readable failure messages for texts.
inline std::string str(const QString &text) { return text.toStdString(); }

using Step = std::function<void(QWidget *)>;

// Runs the steps on the modal dialogs that open one after the other.
inline void chain(std::shared_ptr<std::vector<Step>> steps, size_t index)
{
    if (index >= steps->size())
        return;
    testsupport::onNextModal([steps, index](QWidget *modal) {
        (*steps)[index](modal);
        chain(steps, index + 1);
    });
}

inline void answerModals(std::vector<Step> steps)
{
    chain(std::make_shared<std::vector<Step>>(std::move(steps)), 0);
}

class ReportsTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        LoadServerDate();
        today = session().ServerDate.date();
        reportcalls::setObserver([this](const reportcalls::ReportCall &call) { calls.push_back(call); });
    }

    void TearDown() override
    {
        reportcalls::setObserver({});
        DemoStationTest::TearDown();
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
    // The validation dialog, signed by a demo nurse, or cancelled (Escape).
    Step validate(const QString &user = QStringLiteral("N001"), const QString &code = QStringLiteral("nurse1"))
    {
        return [this, user, code](QWidget *w) {
            auto *dialog = qobject_cast<frmTransaction_UserValidation *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the user-validation dialog";
            ++validations;
            dialog->txtUserID->setText(user);
            dialog->txtAccessCode->setText(code);
            dialog->cmdOK_Click();
        };
    }
    Step cancelValidation()
    {
        return [this](QWidget *w) {
            auto *dialog = qobject_cast<frmTransaction_UserValidation *>(w);
            ASSERT_NE(dialog, nullptr) << "expected the user-validation dialog";
            ++validations;
            dialog->reject();
        };
    }

    void setRights(const QString &rights)
    {
        conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N001'"),
                       {rights});
    }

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
            calls.clear();
            setRights(QLatin1String(c.rights));
            open(QLatin1String(c.command));
            EXPECT_FALSE(QApplication::activeModalWidget());
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, QLatin1String(c.text));
            EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
            EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
            EXPECT_TRUE(calls.empty());
        }
    }

    QDate today;
    std::vector<reportcalls::ReportCall> calls;
    QStringList captions;
    int validations = 0;
    bool startNumberShown = false;
};

} // namespace reportstest
