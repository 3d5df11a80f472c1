#pragma once

// What every test needs: a fresh embedded database, a logged-in user, the
// fakes of the shared services (message boxes here; user validation, the
// supervisor's consent, reports and pickers in Fakes.h), and helpers to drive windows. The rows a test
// writes for itself: HospitalRows.h; the wider system's components on the
// test's connection: Components.h; drivers of real dialogs: Dialogs.h; the
// fixtures of a subsystem: <subsystem>/ (chart/ChartFixtures.h, ...).

#include "support/Fakes.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "wider/CurrentUser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace testsupport {

// The source tree's folders (db scripts, reports, assets).
QString sourceDir();
QString scriptsFolder();   // <source>/db

// A fresh set of the ten embedded hospital databases in a temporary folder,
// created from db/schema. `withDemo` also loads every db/demo/*.sql script.
class TestDatabase {
public:
    explicit TestDatabase(bool withDemo = false);
    ~TestDatabase();

    QString dataFolder() const { return m_dir.path(); }
    // A new connection on the same data folder (the embedded default allows several).
    std::unique_ptr<db::Connection> open() const;

private:
    QTemporaryDir m_dir;
};

// Records every message shown; answers questions and input boxes from queues
// (Yes / the empty text when a queue is empty).
class FakePrompts : public prompts::PromptService {
public:
    struct Shown {
        QString text;
        prompts::Buttons buttons;
        prompts::Icon icon;
        QString title;
        prompts::DefaultButton defaultButton = prompts::DefaultButton::First;
    };

    FakePrompts();   // installs itself
    ~FakePrompts() override;   // restores the real message boxes

    prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                         const QString &title) override;
    prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                         const QString &title, prompts::DefaultButton defaultButton) override;
    QString input(const QString &text, const QString &title, const QString &defaultText,
                  bool *accepted) override;

    QList<Shown> shown;
    QList<prompts::Answer> answers;
    QStringList inputs;
    // Runs as each message is shown, before its answer (e.g. another
    // workstation changes a row while the nurse reads a question).
    std::function<void(const QString &text)> whileShown;

    QStringList texts() const;
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    bool contains(const QString &text) const { return texts().contains(text); }
    void clear() { shown.clear(); }
};

// Fixture for tests that touch the database: resets the program-wide state,
// creates a fresh database (schema only, or with the demo hospital), logs in
// as `userCode()` through the login component, sets DepartmentCode "DR" and
// DepartmentName "Delivery Room", and installs the fakes: FakePrompts,
// FakeValidation, FakeSupervisor, FakeReports and FakePickers (unscripted,
// the last four do what the program does).
class StationTest : public ::testing::Test {
protected:
    explicit StationTest(bool withDemo = false) : m_withDemo(withDemo) {}
    void SetUp() override;
    void TearDown() override;

    virtual QString userCode() const { return QStringLiteral("N001"); }

    db::Connection &conn();
    // One value of the first row of a query.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &tableWithWhere, const QVariantList &params = {});   // "STATION..tbX WHERE a = ?"

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<FakeValidation> validations;
    std::unique_ptr<FakeSupervisor> supervisors;
    std::unique_ptr<FakeReports> reports;
    std::unique_ptr<FakePickers> pickers;
    std::unique_ptr<clsCurrentUser> user;

private:
    bool m_withDemo;
};

class DemoStationTest : public StationTest {
protected:
    DemoStationTest() : StationTest(true) {}
};

// Replaces a stored procedure for one test (restored when it goes out of scope).
class ProcedureOverride {
public:
    ProcedureOverride(const QString &name, db::Connection::NativeProcedure fn);
    ~ProcedureOverride();

private:
    QString m_name;
};

// Runs `action` on the next modal dialog that opens (polled from the event
// loop), e.g. to fill its fields and click OK. Call before the code that opens it.
// A dialog that has not opened when the test ends is waited for no longer.
void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// Finds a child widget by object name, failing the test when absent.
template <typename T>
T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << "no child named " << name.toStdString();
    return w;
}

} // namespace testsupport
