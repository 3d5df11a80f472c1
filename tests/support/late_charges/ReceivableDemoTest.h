#pragma once

// "Receivable Update" on the demo hospital: ALCANTARA (900101, room DR-03,
// class B) and DELA ROSA's old admission (400191, room DR-01, class A) are
// discharged and billed, not invoiced; every validation passes as N001.

#include "support/Components.h"
#include "support/TestSupport.h"
#include "support/late_charges/ReceivableSearchDriver.h"

#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

class ReceivableDemoTest : public DemoStationTest {
protected:
    static inline const QString Alcantara = QStringLiteral("900101");
    static inline const QString DelaRosa = QStringLiteral("400191");

    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        components.codeSearch.SearchMode = false;   // exact codes: no list opens
        validations->always(QStringLiteral("N001"));
        reports->toEngine = false;
    }
    void TearDown() override
    {
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoStationTest::TearDown();
    }

    frmRecievable &openWindow()
    {
        latecharges::OpenReceivableUpdate();
        return ui::window<frmRecievable>();
    }
    static void choose(frmRecievable &window, const QString &idNum)
    {
        searchAndChooseReceivable(window, idNum == Alcantara ? QStringLiteral("ALCANTARA") : QStringLiteral("DELA ROSA"),
                                  true, idNum);
    }
    // Types into the cell editor as a nurse does, then Enter.
    static void key(frmRecievable &window, const QString &text)
    {
        window.txtEntry->selectAll();
        QTest::keyClicks(window.txtEntry, text);
        QTest::keyClick(window.txtEntry, Qt::Key_Return);
    }
    // The recovery room (OR010): 500 at rate B, 450 at rate A.
    static void typeRecoveryRoom(frmRecievable &window)
    {
        key(window, QStringLiteral("OR"));
        key(window, QStringLiteral("OR010"));
        key(window, QStringLiteral("1"));
    }
    std::string said() const { return prompts->texts().join(QStringLiteral(" | ")).toStdString(); }

    RegistryComponents components;
};

} // namespace testsupport
