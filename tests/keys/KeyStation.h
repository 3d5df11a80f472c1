#pragma once

// The program as a nurse starts it on the demo hospital, for the tests of
// keys: its own copy of the hospital, the real login, the main window with
// every subsystem connected, the patient list open and a mother chosen.

#include "support/TestSupport.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class frmFinal;
class mdiDRMenu;

namespace keystation {

// The day's mothers of the demo hospital.
inline const QString Mother = QStringLiteral("400101");
inline const QString Visit = QStringLiteral("400202B");
inline const QString CashMother = QStringLiteral("400103");   // her charges go by cash: she is assessed
inline const QString SecondMother = QStringLiteral("400104");
inline const QString IndexMother = QStringLiteral("600001");

// A fresh demo hospital made by the program's own first-run tool; "" when
// the tool failed (`error` says why).
QString makeDemoHospital(QTemporaryDir &folder, QString &error);

// The work a window left for its event loop (a load on a timer, a search as
// the user types, the click an access key started) is done before the next
// step looks at the windows: what a step finds must not depend on how fast
// the machine is.
bool workPending();
void settle();

// Opens the chart of a mother of the patient list, as Enter on her row does.
frmFinal *openChart(const QString &idNum, bool visit = false);

// The program started afresh on its own copy of the demo hospital, logged
// in, the patient list open and a mother chosen: every way into a window
// begins from the same data and the same screen, whatever the ways before
// it typed and saved.
class Station {
public:
    explicit Station(const QString &demo);
    ~Station();

    // False when the login or the patient list failed.
    bool start(int waitMs = 30000);

    // One value of the first row of a query on the station's database.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    QTemporaryDir m_data, m_lockFolder;
    testsupport::FakePrompts prompts;
    testsupport::FakeValidation validations;
    testsupport::FakeSupervisor supervisors;
    testsupport::FakeReports reports;
    testsupport::FakePickers pickers;
    std::unique_ptr<mdiDRMenu> menu;
};

} // namespace keystation
