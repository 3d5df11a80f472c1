#pragma once

// The discharge work's fixture: the admitted mother of AdmittedMotherTest
// (500101 in DR-01 since 03/08/2026 10:10 PM; the server's clock at
// 03/10/2026 09:30:15 AM) with the station's rooms, the nurse's rights
// "4", "5" and "6", and a chart whose pending-request list a test fills.
// DemoDischargeTest: the demo hospital, nurses discharging.

#include "support/FaultInjection.h"
#include "support/chart/ChartFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"

#include <QDialog>

#include <memory>

namespace testsupport {

// A chart with a pending-request list (row 1, column 1 is its first
// request's description).
class ChartWithRequests : public FakeChart {
public:
    ChartWithRequests() : pending(std::make_unique<ui::FlexGrid>())
    {
        pending->setCols(3);
        pending->setRows(2);
    }
    ui::FlexGrid *requestList(int index) const override { return index == 1 ? pending.get() : nullptr; }
    void setPending(const QString &description) { pending->setTextMatrix(1, 1, description); }

    std::unique_ptr<ui::FlexGrid> pending;
};

class DischargeTest : public AdmittedMotherTest {
protected:
    void SetUp() override
    {
        AdmittedMotherTest::SetUp();
        exec("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('DR', 'DELIVERY ROOM'), ('OB', 'OB-GYNE WARD')");
        addRoom(conn(), {.roomId = "DR-01", .roomClass = "A", .rate = 1500, .station = "DR"});
        addRoom(conn(), {.roomId = "DR-02", .roomClass = "A", .rate = 1500, .station = "DR"});
        addRoom(conn(), {.roomId = "OB-201", .roomClass = "B", .rate = 1250.5, .station = "OB"});
        addRoom(conn(), {.roomId = "OB-209", .roomClass = "B", .rate = 900, .station = "OB", .status = "I"});
        grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|4|5|6"));
        chart.shown.txtId = Admission;
        chart.shown.txtPatient = QStringLiteral("LIMBAGA, TERESA ABELLA ");
        chart.shown.txtRoom = QStringLiteral("DR-01");
        chart.shown.txtPno = HospNum;
    }

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    // A fresh window of the chart's (frmHBPS, frmDischargeMenu), shown
    // without waiting (it loads as it shows).
    template <class W>
    W &openForChart()
    {
        ui::unload<W>();
        W &window = ui::window<W>();
        window.setChart(&chart);
        window.show();
        return window;
    }

    // A stored discharge order of the admission.
    void storeOrder(const QString &status, const QVariant &operationDate = {}, const QVariant &procedures = {})
    {
        exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, "
             "OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks, Noticedate, "
             "DischargeNurse, UserID) VALUES (?, ?, 'LIMBAGA, TERESA ABELLA', 'I', ?, '2026-03-09 14:20:00', "
             "'2026-03-10 00:00:00', ?, ?, 'G1P1 DELIVERED NSD', 'DR. CRUZ 5,000', NULL, '2026-03-09 15:00:00', "
             "'SANTOS, MARIA', 'N001')",
             {Admission, HospNum, status, operationDate, procedures});
    }

    // Closes the next modal dialog, noting its object name.
    void closeNextModal()
    {
        onNextModal([this](QWidget *w) {
            opened << w->objectName();
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
        });
    }

    // Runs `save` (a window's handler, which reports a failure itself) with
    // each of its writes to `tables` failing in turn. After each failure the
    // tables are as before, the report came after the rollback, and
    // `alsoCheck` holds. Returns the number of the run that went through.
    int failEachWriteInTurn(const QStringList &tables, const std::function<void()> &save,
                            const std::function<void()> &alsoCheck)
    {
        FaultInjection faults(conn(), tables);
        const QStringList before = faults.snapshot();
        return faults.failEachWriteInTurn(
            [&] {
                prompts->clear();
                save();
                for (const QString &text : prompts->texts())
                    if (text.contains(QStringLiteral("injected fault")))
                        throw std::runtime_error("injected fault reported");
            },
            [&] {
                EXPECT_EQ(faults.snapshot(), before);
                EXPECT_EQ(shown().openTransactionAt.last(), false) << "the report came after the rollback";
                alsoCheck();
            });
    }

    ChartWithRequests chart;
    QStringList opened;
};

// The demo hospital with its settings, nurses discharging from the list
// (not only recording the outcome).
class DemoDischargeTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
        settings().IsAllowNurseToDischarge = true;
        settings().NurseResultDispositionOnly = false;
    }
};

} // namespace testsupport
