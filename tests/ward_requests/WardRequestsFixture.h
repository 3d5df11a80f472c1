#pragma once

// The demo mother the ward-request tests work on: admission 400101 of
// hospital number 400001 in the chart (a FakeChart), the drug component on
// the test's connection, the pharmacy's and central supply's demo stock.

#include "support/Components.h"
#include "support/StationRuns.h"
#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"

#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/frmRequestingDoctor.h"
#include "ward_requests/RequestEntryWindow.h"
#include "ward_requests/RequestSend.h"
#include "wider/clsDrug.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStringList>

#include <memory>

namespace wardtest {

class WardRequestTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        drug.setConnection(&conn());
        session().DrugComponent = &drug;
        chooseMother(QStringLiteral("400101"), QStringLiteral("400001"), QStringLiteral("I"));
        // Nothing on the demo's own settings gets in the way unless a test says so.
        setting("PATIENT_DATA..tbHospitalInfo", "AllowZeroOnHand", 0);
        setting("PATIENT_DATA..tbHospitalInfo", "HighAlert", 0);
        setting("STATION..tbNursing_Settings", "PrintPHCSRequest", 0);
        setting("STATION..tbNursing_Settings", "NoRequestingAfterFinalNotice", 0);
        setParameter("DRDefaultDosage", QString());
        LoadHospitalSettings();
    }
    void TearDown() override
    {
        ui::UnloadAllForms();
        session().DrugComponent = nullptr;
        DemoStationTest::TearDown();
    }

    void chooseMother(const QString &idNum, const QString &hospNum, const QString &type)
    {
        patient().IDNum = idNum;
        patient().HospNum = hospNum;
        patient().PatientType = type;
        chart.shown.txtId = idNum;
        chart.shown.txtPno = hospNum;
        chart.shown.txtPatient = QStringLiteral("DELA CRUZ, MARIA SANTOS");
        chart.shown.txtAge = QStringLiteral("29");
        chart.shown.txtSex = QStringLiteral("F");
        chart.shown.txtRoom = QStringLiteral("DR-01");
        chart.shown.txtPxAccount = QStringLiteral("PERSONAL");
        chart.inPatient = type == QLatin1String("I");
    }
    // One column of the settings row (reloaded by the windows when they open).
    void setting(const char *table, const char *column, const QVariant &value)
    {
        conn().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(table), QLatin1String(column)), {value});
    }
    // A feature flag or text of STATION..tbNurseSetup ("" removes it).
    void setParameter(const QString &field, const QString &value)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        if (!value.isEmpty())
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                           {field, value});
    }
    // A request window shown (not modal) for the chart, loaded.
    template <class W>
    W &openEntry()
    {
        W &window = ui::window<W>();
        window.setChart(&chart);
        window.show();
        return window;
    }
    // Types `text` into the cell editor and presses Enter.
    template <class W>
    void enter(W &window, const QString &text)
    {
        window.txtEntry->setText(text);
        window.txtEntry_KeyDown(Qt::Key_Return);
    }

    // Presses a request window's Save; the requesting-doctor prompt is
    // answered with a doctor typed by hand.
    void save(RequestEntryWindow &w)
    {
        testsupport::onNextModal([](QWidget *dialog) {
            if (auto *doctor = qobject_cast<frmRequestingDoctor *>(dialog)) {
                doctor->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
                doctor->txtRequestingDoctor[0]->setText(QStringLiteral("SANTOS, JOSE"));
                doctor->cmdOption->click();
            }
            if (dialog->isVisible())
                dialog->close();
        });
        w.cmdMedOption_Click(0);
    }

    // What a window's send hands over for the demo mother, validated by N002.
    wardrequests::SendContext sendContext(wardrequests::Revenue revenue) const
    {
        wardrequests::SendContext context;
        context.revenue = revenue;
        context.hospNum = QStringLiteral("400001");
        context.idNum = QStringLiteral("400101");
        context.patientType = QStringLiteral("I");
        context.transDate = QStringLiteral("12/11/2026 09:30:15 AM");
        context.userCode = QStringLiteral("N002");
        context.station = QStringLiteral("DR");
        context.doctorName = QStringLiteral("SANTOS, JOSE");
        return context;
    }

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    // Records the object name of the next modal window (in `opened`) and
    // closes it. Call it only when a modal window is to open.
    void closeNextModal()
    {
        testsupport::onNextModal([names = m_opened](QWidget *w) {
            *names << w->objectName();
            w->close();
        });
    }

    // Runs return_station_process twice at once on this test's data folder
    // (users N001 and N002, `perStation` saves each, `extra` arguments) and
    // answers every number they printed; each station must say "done".
    QSet<QString> numbersFromTwoStations(int perStation, const QStringList &extra = {})
    {
        std::vector<testsupport::StationCommand> commands;
        for (int i = 0; i < 2; ++i)
            commands.push_back({QStringLiteral("return_station_process"),
                                QStringList{testsupport::scriptsFolder(), database->dataFolder(),
                                            QStringLiteral("N00%1").arg(i + 1), QString::number(perStation)}
                                    + extra});
        QSet<QString> numbers;
        for (const testsupport::StationRun &station : testsupport::runStationsAtOnce(commands)) {
            testsupport::expectDone(station);
            for (const QString &number : station.printed("memo "))
                numbers.insert(number);
        }
        return numbers;
    }

    testsupport::RegistryComponents components;
    clsDrug drug;
    testsupport::FakeChart chart;
    const QStringList &opened() const { return *m_opened; }
    void noteOpened(const QString &name) { *m_opened << name; }

private:
    std::shared_ptr<QStringList> m_opened = std::make_shared<QStringList>();
};

}   // namespace wardtest
