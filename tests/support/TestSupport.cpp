/*
 * Gives each station test a hospital of its own: a throwaway database, fakes in place of the
 * shared services and a logged-in user. StationTest::SetUp builds these in dependency order and
 * points the program-wide session at them; TearDown takes them apart in reverse, so that neither
 * windows nor session outlive what they use. FakePrompts answers messages from queues instead of
 * blocking, and onNextModal drives real dialogs from the event loop.
 */
#include "TestSupport.h"
#include "WaitsOfThisTest.h"

#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

QString sourceDir()
{
    return QStringLiteral(DR_SOURCE_DIR);
}

QString scriptsFolder()
{
    return QDir(sourceDir()).filePath(QStringLiteral("db"));
}

namespace {

// Sorted by name, which is also the order they run in: "10_x.sql" comes before "2_x.sql", so
// numbered scripts need leading zeros.
QStringList demoScripts()
{
    QDir demo(QDir(scriptsFolder()).filePath(QStringLiteral("demo")));
    QStringList files;
    for (const QString &name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << demo.filePath(name);
    return files;
}

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TestDatabase::TestDatabase(bool withDemo)
{
    if (!m_dir.isValid())
        throw db::DbError(QStringLiteral("Cannot create a temporary folder"));
    // This connection ends with the constructor; tests take theirs from open(). The folder goes
    // when m_dir is destroyed, so connections must be closed before that.
    auto connection = db::Connection::createEmbedded(m_dir.path(), scriptsFolder());
    if (withDemo) {
        for (const QString &script : demoScripts())
            connection->runScript(readFile(script));
    }
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::open() const
{
    return db::Connection::openEmbedded(m_dir.path(), scriptsFolder());
}

FakePrompts::FakePrompts()
{
    prompts::install(this);
}

// Installs null whatever is installed at the time, so a second fake may only be built once the
// first is gone.
FakePrompts::~FakePrompts()
{
    prompts::install(nullptr);
}

prompts::Answer FakePrompts::show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                                  const QString &title)
{
    return show(text, buttons, icon, title, prompts::DefaultButton::First);
}

prompts::Answer FakePrompts::show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                                  const QString &title, prompts::DefaultButton defaultButton)
{
    // Recorded before the hook runs and answered after it, so the hook can already find the
    // message in last() and can still queue its answer.
    shown.append({text, buttons, icon, title, defaultButton});
    // A copy runs: the hook may clear itself while it runs.
    if (const std::function<void(const QString &)> hook = whileShown)
        hook(text);
    // An Ok message takes nothing from the queue: with answers {No}, an Ok message followed by a
    // YesNo question gives Ok, then No.
    switch (buttons) {
    case prompts::Buttons::Ok:
        return prompts::Answer::Ok;
    case prompts::Buttons::OkCancel:
        return answers.isEmpty() ? prompts::Answer::Ok : answers.takeFirst();
    case prompts::Buttons::YesNo:
    case prompts::Buttons::YesOrNo:
    case prompts::Buttons::YesNoCancel:
        return answers.isEmpty() ? prompts::Answer::Yes : answers.takeFirst();
    }
    return prompts::Answer::Ok;
}

QString FakePrompts::input(const QString &text, const QString &title, const QString &, bool *accepted)
{
    shown.append({text, prompts::Buttons::OkCancel, prompts::Icon::None, title});
    // Must come before takeFirst(): with one input queued, the list is empty afterwards and the
    // box would count as cancelled.
    if (accepted)
        *accepted = !inputs.isEmpty();
    return inputs.isEmpty() ? QString() : inputs.takeFirst();
}

QStringList FakePrompts::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result << s.text;
    return result;
}

void StationTest::SetUp()
{
    resetProgramState();
    database = std::make_unique<TestDatabase>(m_withDemo);
    prompts = std::make_unique<FakePrompts>();
    validations = std::make_unique<FakeValidation>();
    supervisors = std::make_unique<FakeSupervisor>();
    reports = std::make_unique<FakeReports>();
    pickers = std::make_unique<FakePickers>();
    user = std::make_unique<clsCurrentUser>();
    user->PasswordDeptCode = QStringLiteral("82");
    user->attach(database->open(), userCode());
    session().CurrentUser = user.get();
    session().DepartmentCode = QStringLiteral("DR");
    session().DepartmentName = QStringLiteral("Delivery Room");
    session().AllowReportPrint = true;
}

void StationTest::TearDown()
{
    // Windows left open by a test must not outlive its database.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QApplication::processEvents();
    // The session holds a plain pointer to the user, so it is cleared before the user is
    // destroyed.
    session().CurrentUser = nullptr;
    user.reset();
    pickers.reset();
    reports.reset();
    supervisors.reset();
    validations.reset();
    prompts.reset();
    database.reset();
    resetProgramState();
}

db::Connection &StationTest::conn()
{
    return user->sqlconnection();
}

QVariant StationTest::scalar(const QString &sql, const QVariantList &params)
{
    db::Recordset rs = conn().query(sql, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

// The text is pasted into the SQL as it stands; values belong in `params`, one for each "?".
int StationTest::count(const QString &tableWithWhere, const QVariantList &params)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableWithWhere, params).toInt();
}

ProcedureOverride::ProcedureOverride(const QString &name, db::Connection::NativeProcedure fn)
    : m_name(name)
{
    db::Connection::registerNativeProcedure(name, std::move(fn));
}

// Registers null rather than the function that was there before, so overrides of one name must not
// be nested.
ProcedureOverride::~ProcedureOverride()
{
    db::Connection::registerNativeProcedure(m_name, nullptr);
}

void onNextModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *timer = new QTimer(waitsOfThisTest());
    QElapsedTimer clock;
    clock.start();
    timer->setInterval(10);
    // The lambda copies the started clock, so the time runs from the call. A modal already open at
    // the first poll is taken as the next one.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action = std::move(action), timeoutMs]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            // Stopped before the action, which may run an event loop of its own where another tick
            // would run it again. deleteLater, because the timer is still emitting the signal that
            // brought us here.
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock.elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    timer->start();
}

} // namespace testsupport
