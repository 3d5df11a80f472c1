#pragma once

// "Post Charges" on the demo hospital, opened as the chart opens it for
// DELA ROSA (400101, room DR-01): every validation passes as N001 with the
// reason "wrong item", the supervisor N010 consents (the demo hospital asks
// for one to revoke), slips are recorded, not rendered. Her recovery room
// (OR010) costs 585.00 with the station's stat surcharge and is posted
// under C001001D, the demo counter's next slip.

#include "support/Components.h"
#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"

#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace chargetest {

class PostChargesDemoTest : public testsupport::DemoStationTest {
protected:
    static inline const QString Slip = QStringLiteral("C001001D");
    static inline const QString RecoveryRoom = QStringLiteral("RECOVERY ROOM USE (PER HOUR)");

    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        components.codeSearch.SearchMode = false;   // exact codes: no list opens
        chart.shown.txtPatient = QStringLiteral("DELA ROSA, MARICEL B");
        chart.shown.txtId = QStringLiteral("400101");
        chart.shown.txtPno = QStringLiteral("400001");
        chart.shown.txtRoom = QStringLiteral("DR-01");
        patient().IDNum = QStringLiteral("400101");
        patient().HospNum = QStringLiteral("400001");
        patient().PatientType = QStringLiteral("I");
        validations->always(QStringLiteral("N001"), QStringLiteral("wrong item"));
        supervisors->always(QStringLiteral("N010"));
        reports->toEngine = false;
    }
    void TearDown() override
    {
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoStationTest::TearDown();
    }

    frmCharge &opened()
    {
        OpenDRCharges(chart);
        frmCharge *window = ui::WindowRegistry::instance().find<frmCharge>();
        EXPECT_NE(window, nullptr) << said();
        window->show();
        return *window;
    }
    // Types into the cell editor as a nurse does, then Enter (unless `enter` is false).
    static void key(frmCharge &w, const QString &text, bool enter = true)
    {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        if (enter)
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    static void typeRecoveryRoom(frmCharge &w)
    {
        key(w, QStringLiteral("OR"));
        key(w, QStringLiteral("OR010"));
        key(w, QStringLiteral("1"));
    }
    // "&Save" of a save that gets as far as the requesting doctor's prompt,
    // which is closed (the save does not read its answer).
    void save(frmCharge &w)
    {
        testsupport::onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        w.Command1_Click(0);
    }
    // The window with the recovery room posted under C001001D and listed.
    frmCharge &posted()
    {
        frmCharge &w = opened();
        typeRecoveryRoom(w);
        save(w);
        EXPECT_EQ(listed(w), QStringList{"OR010 585"}) << said();
        prompts->clear();
        reports->calls.clear();
        return w;
    }
    // The posted list's rows of C001001D as "item amount" (her laboratory
    // charges of the demo are listed too).
    static QStringList listed(const frmCharge &w)
    {
        QStringList rows;
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 6) == Slip)
                rows << w.mshflexList->TextMatrix(r, 2) + ' ' + w.mshflexList->TextMatrix(r, 5);
        return rows;
    }
    // A click on the recovery room's row of C001001D.
    static void pickTheSlip(frmCharge &w)
    {
        w.mshflexList->setRow(w.mshflexList->findRow(6, Slip));
        w.mshflexList_Click();
    }
    std::string said() const { return prompts->texts().join(QStringLiteral(" | ")).toStdString(); }

    testsupport::FakeChart chart;
    testsupport::RegistryComponents components;
};

} // namespace chargetest
