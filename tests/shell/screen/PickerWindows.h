#pragma once

// The windows that take items through a list (the item list, the drug list,
// the code search), opened on the demo hospital as the nurse opens them:
// Post Charges, the cash and clinical assessments from the chart, Receivable
// Update and the walk-in assessment from the menus, the supply and medicine
// requests and the transcription through the chart's request menus, the
// laboratory's request-entry popup from the chart's send-requests tab, the
// package builder from the toolbar; and the delivery record, whose baby grid
// has lists of its own, through the patient index.

#include "ModalOver.h"
#include "support/Components.h"
#include "support/chart/ChartFixtures.h"
#include "support/shell/MainWindowFixtures.h"
#include "support/shell/StationSteps.h"

#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "dr_records/frmPatientIndex.h"
#include "orders/SendRequestsPage.h"
#include "platform/ui/FlexGrid.h"
#include "late_charges/frmRecievable.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/MenuHooks.h"
#include "shell/Subsystems.h"
#include "ward_requests/frmPharmacyRequest.h"
#include "wider/clsListDrugs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace screentest {

class PickerWindowsTest : public testsupport::DemoMainWindowTest {
public:
    // Runs `work` on the window it opens, then closes that window.
    using Opener = std::function<void(PickerWindowsTest &, const std::function<void(QWidget *)> &work)>;

    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        components.install(conn());
        ui::centreEveryDialog();   // as the program's look installs it
        items.setConnection(&conn());
        drugs.setConnection(&conn());
        session().ItemList = &items;
        session().DrugList = &drugs;
        connectSubsystems(*menu);
        menu->fillScreen(QRect(0, 0, 1366, 768));
        menu->show();
        QApplication::setActiveWindow(menu.get());
        settle();
    }
    void TearDown() override
    {
        ui::UnloadAllForms();
        session().ItemList = nullptr;
        session().DrugList = nullptr;
        chartExtensions() = ChartExtensions{};
        DemoMainWindowTest::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    frmFinal &openChart(const QString &idNum) { return testsupport::openChartFromPatientList(*menu, idNum); }
    // Opens the `request`-th command of the chart's pharmacy (1) or central
    // supply (2) menu and runs `work` on the window it opens.
    void viaRequestMenu(const QString &idNum, int menuButton, int request, const std::function<void(QWidget *)> &work)
    {
        frmFinal &chart = openChart(idNum);
        onModalOver(nullptr, [&](QWidget *requestMenu) {
            onModalOver(requestMenu, [&](QWidget *window) {
                work(window);
                window->close();
            });
            auto *m = qobject_cast<frmPharmacyRequest *>(requestMenu);
            ASSERT_NE(m, nullptr);
            m->cmdRequest_Click(request);
            requestMenu->close();
        });
        chart.cmdNextPatient_Click(menuButton);
    }
    // Opens a modeless window by `open` and runs `work` on it.
    static void modeless(const std::function<QWidget *()> &open, const std::function<void(QWidget *)> &work)
    {
        QWidget *window = open();
        ASSERT_NE(window, nullptr);
        settle();
        work(window);
        window->close();
        settle();
    }

    // The windows, each from where the nurse opens it (the chart of 400101
    // unless the window needs another mother).
    static void postCharges(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        modeless([&]() -> QWidget * {
            t.openChart(QStringLiteral("400101")).cmdNextPatient_Click(5);
            return ui::WindowRegistry::instance().find<frmCharge>();
        }, work);
    }
    static void receivableUpdate(PickerWindowsTest &, const std::function<void(QWidget *)> &work)
    {
        modeless([]() -> QWidget * { return &testsupport::openReceivableUpdateForAlcantara(); }, work);
    }
    static void cashAssessment(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        modeless([&]() -> QWidget * {
            t.openChart(QStringLiteral("400103")).cmdNextPatient_Click(7);
            return ui::WindowRegistry::instance().find<frmCashAssessment>();
        }, work);
    }
    static void walkInAssessment(PickerWindowsTest &, const std::function<void(QWidget *)> &work)
    {
        modeless([]() -> QWidget * {
            shell::menuHooks().openAssessmentEntry();
            auto *w = ui::WindowRegistry::instance().find<frmAssessmentEntry>();
            if (w)
                w->txtName->setText(QStringLiteral("DELA CRUZ, ANA MARIA"));
            return w;
        }, work);
    }
    static void supplyRequest(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        t.viaRequestMenu(QStringLiteral("400101"), 2, 1, work);
    }
    static void medicineRequest(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        t.viaRequestMenu(QStringLiteral("400101"), 1, 1, work);
    }
    static void transcription(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        t.viaRequestMenu(QStringLiteral("400101"), 1, 0, work);
    }
    static void clinicalAssessment(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        t.openChart(QStringLiteral("400103")).cmdNextPatient_Click(9);
        const QPointer<QWidget> window = ui::WindowRegistry::instance().find<assessments::frmAssessmentClinical>();
        ASSERT_NE(window, nullptr);
        settle();
        work(window);
        if (window)   // a test gone wrong may have closed it
            window->close();
        settle();
    }
    // The laboratory's "Search Laboratory Exams" on the chart's send-requests tab.
    static void laboratoryRequestEntry(PickerWindowsTest &t, const std::function<void(QWidget *)> &work)
    {
        auto *page = t.openChart(QStringLiteral("400101")).pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
        ASSERT_NE(page, nullptr);
        onModalOver(nullptr, [&](QWidget *popup) {
            work(popup);
            popup->close();
        });
        page->cmdLabMore->click();
    }
    // The toolbar's "Build DR Packages", the package `package` chosen and a row added to its items.
    static void packageBuilder(PickerWindowsTest &t, const std::function<void(QWidget *)> &work,
                               const QString &package = QStringLiteral("CSP1"))
    {
        onModalOver(nullptr, [&](QWidget *window) {
            auto *builder = qobject_cast<frmBuildPackage *>(window);
            ASSERT_NE(builder, nullptr);
            builder->mshflexPackage->setRow(builder->mshflexPackage->findRow(1, package));
            builder->mshflexPackage_DblClick();
            builder->cmdItemOption[0]->click();   // Add Item
            work(window);
            window->close();   // the rows typed are dropped (the question is answered Yes)
        });
        t.menu->BuildDRPackages();
    }
    // "Delivery List Entry", the mother of hospital number `hospNum` looked up
    // in the patient index and her first posted delivery opened.
    static void deliveryRecord(PickerWindowsTest &t, const std::function<void(QWidget *)> &work,
                               const QString &hospNum = QStringLiteral("600001"))
    {
        onModalOver(nullptr, [&](QWidget *window) {
            auto *index = qobject_cast<frmPatientIndex *>(window);
            ASSERT_NE(index, nullptr);
            index->txtHospNum->setText(hospNum);
            bool cancel = false;
            index->txtHospNum_Validate(cancel);
            ASSERT_GT(index->grdAdmissionList->Rows(), 1) << "no posted delivery";
            index->grdAdmissionList->setRow(1);
            onModalOver(index, [&](QWidget *record) {
                work(record);
                if (record->isVisible())
                    record->close();
            });
            index->grdAdmissionList_DblClick();
            index->cmdClose_Click();
        });
        t.menu->mnuDeliveryList->trigger();
    }

    // The cell editor of `window`.
    static QLineEdit *cellEditor(QWidget *window) { return window->findChild<QLineEdit *>(QStringLiteral("txtEntry")); }

protected:
    testsupport::RegistryComponents components;
    clsListDrugs items;
    clsListDrugs drugs;
};

} // namespace screentest
