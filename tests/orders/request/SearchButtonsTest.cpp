// The send-requests tab's search buttons: enabled with their lists, gated,
// and opening the request-entry popup whose rows join the order list.

#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "orders/request/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowRegistry.h"

#include "orders/OrdersFixture.h"
#include "support/Components.h"
#include "support/chart/ChartFixtures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace orders;
using namespace testsupport;

namespace {

// Checks the search buttons on a page built over a fake chart: when they are enabled, when the
// click is refused, and what the popup brings back. Each test changes the patient's flags or
// header first and then builds or reloads the page. No popup may be loaded at the start, since one
// test checks that none was opened.
class SearchButtonsTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        ui::unload<frmRequest>();   // an earlier test of the process may have left it loaded
        components.install(conn());
        header.txtRoom = QStringLiteral("DR-01");
        chart.shown = header;
    }
    RegistryComponents components;
    FakeChart chart;
};

TEST_F(SearchButtonsTest, EachButtonFollowsItsList)
{
    // Only the X-ray flag is cleared, so its button alone is disabled.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET OkeyXray = 0 WHERE IDNum = '400101'"));
    SendRequestsPage page(chart);
    page.patientLoaded();
    EXPECT_TRUE(page.cmdLabMore->isEnabled());
    EXPECT_FALSE(page.cmdXrayMore->isEnabled());
    EXPECT_TRUE(page.cmdUltraMore->isEnabled());

    chart.shown.txtId = QStringLiteral("400202B");   // an OPD cash visit
    page.patientLoaded();
    for (QPushButton *button : {page.cmdLabMore, page.cmdXrayMore, page.cmdUltraMore})
        EXPECT_EQ(button->isEnabled(), page.lstListLaboratory->isEnabled()) << button->objectName().toStdString();
    // The loop only shows that buttons and list agree; this settles that they agree on disabled.
    EXPECT_FALSE(page.cmdLabMore->isEnabled());
}

TEST_F(SearchButtonsTest, ARefusedGateOpensNoPopup)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET OkeyLab = 0 WHERE IDNum = '400101'"));
    SendRequestsPage page(chart);
    // The handler is called directly, so the refusal comes from its own check and not from a
    // disabled button.
    page.cmdLabMore_Click();
    EXPECT_FALSE(prompts->last().isEmpty());
    EXPECT_FALSE(ui::WindowRegistry::instance().isLoaded<frmRequest>());
}

TEST_F(SearchButtonsTest, ThePopupsAcceptedRowsJoinTheOrderList)
{
    SendRequestsPage page(chart);
    page.Form_Initialize();
    QString caption;
    // Registered before the click, which does not return until the popup has closed.
    onNextModal([&](QWidget *w) {
        auto *popup = qobject_cast<frmRequest *>(w);
        ASSERT_NE(popup, nullptr);
        caption = popup->windowTitle();
        QTest::keyClicks(popup->txtEntry, QStringLiteral("cbc"));
        // The remarks dialog opens inside the Return key below, so its answer has to be waiting
        // already.
        onNextModal([](QWidget *r) { qobject_cast<frmRemarks *>(r)->Command1->click(); });
        QTest::keyClick(popup->txtEntry, Qt::Key_Return);
        popup->cmdOption[0]->click();
    });
    page.cmdLabMore->click();
    EXPECT_EQ(caption, QStringLiteral("Laboratory Request Entry"));
    const QList<OrderLine> lines = page.orders().lines();
    ASSERT_EQ(lines.size(), 1) << prompts->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0].dept, QStringLiteral("LB"));
    EXPECT_EQ(lines[0].code, QStringLiteral("CBC"));
}

}   // namespace
