#include "Fakes.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportLayout.h"
#include "services/ProgramState.h"

namespace testsupport {

namespace {

// The employee's name as the validation dialog leaves it.
QString employeeName(const QString &user)
{
    // An empty user means nobody validated, so the name stays empty and no query is sent.
    if (user.isEmpty() || !session().CurrentUser)
        return {};
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {user});
    if (rs.isEmpty())
        return {};
    // Gives "LIMBAGA, TERESA ABELLA"; an empty middle name leaves the trailing space in place.
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))
           + QStringLiteral(" ") + rs.text(QStringLiteral("MiddleName"));
}

} // namespace

// --- validation ------------------------------------------------------------------

FakeValidation::FakeValidation()
{
    installUserValidation(this);
}

FakeValidation::~FakeValidation()
{
    installUserValidation(nullptr);
}

void FakeValidation::next(const QString &user, const QString &reason)
{
    m_next.append({user, reason});
}

void FakeValidation::script(const QStringList &users)
{
    // Only the queue is emptied. An answer set by always() stays and takes over once these users
    // are used up.
    m_next.clear();
    for (const QString &user : users)
        next(user);
}

void FakeValidation::always(const QString &user, const QString &reason)
{
    m_always = Answer{user, reason};
}

void FakeValidation::showDialog()
{
    // Answers still queued by next() are used before the dialog shows again.
    m_always.reset();
}

void FakeValidation::validate(ValidationFor kind)
{
    ++asked;
    kinds.append(kind);
    // On this path whileShown does not run, and the base class alone sets the outcome.
    if (m_next.isEmpty() && !m_always) {
        UserValidationService::validate(kind);
        return;
    }
    // After next("N001"), next("N002") and always("N003"), validations pass as N001, N002, then
    // N003 from there on. The answer is taken before the hook runs, so a next() called inside the
    // hook scripts a later validation, not this one.
    const Answer answer = m_next.isEmpty() ? *m_always : m_next.takeFirst();
    // A copy runs: the hook may clear itself (once is enough) while it runs.
    if (const std::function<void()> hook = whileShown)
        hook();
    // Written after the hook, so these values replace whatever the hook left in the same fields.
    validation().ValidatedUserCode = answer.user;
    validation().ValidatedUserName = employeeName(answer.user);
    validation().ValidationRemarks = answer.reason;
}

// --- supervisor ------------------------------------------------------------------

FakeSupervisor::FakeSupervisor()
{
    installSupervisorConsent(this);
}

FakeSupervisor::~FakeSupervisor()
{
    installSupervisorConsent(nullptr);
}

void FakeSupervisor::next(const QString &supervisor)
{
    m_next.append(supervisor);
}

void FakeSupervisor::always(const QString &supervisor)
{
    m_always = supervisor;
}

void FakeSupervisor::showDialog()
{
    m_always.reset();
}

void FakeSupervisor::askConsent()
{
    ++asked;
    if (m_next.isEmpty() && !m_always) {
        SupervisorConsentService::askConsent();
        return;
    }
    const QString supervisor = m_next.isEmpty() ? *m_always : m_next.takeFirst();
    // As the dialog leaves a consent: the code, and its own remarks.
    validation().SupervisorCode = supervisor;
    // A refusal empties the remarks, so those of an earlier validation do not linger.
    validation().ValidationRemarks = supervisor.isEmpty() ? QString() : QStringLiteral("Allowed ");
}

// --- reports -----------------------------------------------------------------------

FakeReports::FakeReports()
{
    reportcalls::installSink(this);
}

FakeReports::~FakeReports()
{
    reportcalls::installSink(nullptr);
}

void FakeReports::show(const reportcalls::ReportCall &call)
{
    // Thrown before the call is stored, so a failing report leaves no trace in calls.
    if (!failWith.isEmpty())
        throw report::ReportError(failWith);
    // Stored before the engine runs, so the call is kept even if the engine throws.
    calls.push_back(call);
    if (toEngine)
        ReportSink::show(call);
}

// --- pickers -----------------------------------------------------------------------

FakePickers::FakePickers()
{
    pickers::installPickers(this);
}

FakePickers::~FakePickers()
{
    pickers::installPickers(nullptr);
}

void FakePickers::pickDiet(const pickers::DietPick &diet)
{
    m_diet = Diet::Pick;
    m_pick = diet;
}

void FakePickers::pickNoDiet()
{
    m_diet = Diet::NoPick;
}

void FakePickers::useCodeSearch()
{
    m_diet = Diet::CodeSearch;
}

bool FakePickers::searchDiet(const QString &searchText, pickers::DietPick &picked)
{
    dietSearches << searchText;
    // Without a pick, picked is left as the caller passed it.
    switch (m_diet) {
    case Diet::CodeSearch:
        return PickerService::searchDiet(searchText, picked);
    case Diet::Pick:
        picked = m_pick;
        return true;
    case Diet::NoPick:
        return false;
    }
    return false;
}

void FakePickers::pickCode(int kind, const QString &code)
{
    // A second code for the same kind replaces the first; other kinds keep theirs.
    m_codes.insert(kind, code);
}

bool FakePickers::searchCode(const QString &searchText, int kind, const std::optional<QString> &section,
                             CodeSearchRecords &picked)
{
    codeSearches << QStringLiteral("%1:%2").arg(kind).arg(searchText);
    // Tests for the key, not for an empty value, because a scripted "" means that nothing is
    // picked.
    if (!m_codes.contains(kind))
        return PickerService::searchCode(searchText, kind, section, picked);
    const QString code = m_codes.value(kind);
    // The scripted code takes the place of the typed text, and the real search fills picked, still
    // limited by section. An empty code returns false without searching.
    return !code.isEmpty() && PickerService::searchCode(code, kind, section, picked);
}

void FakePickers::pickItem(const QString &code)
{
    m_item = code;
}

QString FakePickers::showItemList(const QString &searchText, QString &locationID)
{
    // Logged before the list opens, since the list receives locationID by reference and could
    // change it.
    itemSearches << locationID + QLatin1Char(':') + searchText;
    // A scripted item leaves locationID untouched; a scripted "" still counts as an answer and
    // keeps the list closed.
    return m_item ? *m_item : PickerService::showItemList(searchText, locationID);
}

QString FakePickers::showDrugList(const QString &searchText)
{
    itemSearches << QStringLiteral("DrugList:") + searchText;
    return m_item ? *m_item : PickerService::showDrugList(searchText);
}

} // namespace testsupport
