#include "platform/ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>

#include <gtest/gtest.h>

using ui::WindowRegistry;

namespace {

class frmListA : public QWidget {
public:
    explicit frmListA(QWidget *parent = nullptr) : QWidget(parent) {}
};
class frmListB : public QWidget {
public:
    explicit frmListB(QWidget *parent = nullptr) : QWidget(parent) {}
};
class frmStubborn : public QWidget {
public:
    explicit frmStubborn(QWidget *parent = nullptr) : QWidget(parent) {}
    bool refuse = true;
protected:
    void closeEvent(QCloseEvent *e) override { refuse ? e->ignore() : e->accept(); }
};
class frmAsk : public QDialog {
public:
    explicit frmAsk(QWidget *parent = nullptr) : QDialog(parent) {}
    bool Valid = false;
};

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = new QMainWindow;
        mdi = new QMdiArea(main);
        main->setCentralWidget(mdi);
        reg().setMainWindow(main);
        reg().setMdiArea(mdi);
    }
    void TearDown() override
    {
        if (auto *s = reg().find<frmStubborn>())
            s->refuse = false;
        reg().unloadAll();
        flushDeletes();
        reg().setMdiArea(nullptr);
        reg().setMainWindow(nullptr);
        delete main;
        flushDeletes();
    }
    static WindowRegistry &reg() { return WindowRegistry::instance(); }
    QMainWindow *main = nullptr;
    QMdiArea *mdi = nullptr;
};

} // namespace

TEST_F(WindowRegistryTest, OneInstancePerWindowForgottenWhenClosed)
{
    EXPECT_FALSE(ui::isLoaded<frmListA>());
    frmListA &a = ui::window<frmListA>();
    EXPECT_TRUE(ui::isLoaded<frmListA>());
    EXPECT_EQ(&ui::window<frmListA>(), &a);

    ui::showModeless(&a);
    auto *sub = qobject_cast<QMdiSubWindow *>(a.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(mdi->subWindowList().size(), 1);

    // Closing unloads at once; the next use gets a fresh window.
    a.close();
    EXPECT_FALSE(ui::isLoaded<frmListA>());
    frmListA &again = ui::window<frmListA>();
    EXPECT_NE(&again, static_cast<QWidget *>(nullptr));
    flushDeletes();
    EXPECT_TRUE(ui::isLoaded<frmListA>());
    EXPECT_EQ(mdi->subWindowList().size(), 0);   // the old frame went with it
}

TEST_F(WindowRegistryTest, ClosingTheMdiFrameUnloadsTheWindow)
{
    frmListB &b = ui::window<frmListB>();
    ui::showModeless(&b);
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    mdi->subWindowList().first()->close();
    flushDeletes();
    EXPECT_FALSE(ui::isLoaded<frmListB>());
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
}

TEST_F(WindowRegistryTest, DialogsKeepTheirResultsUntilUnloaded)
{
    frmAsk &d = ui::window<frmAsk>();
    EXPECT_EQ(d.parentWidget(), main);
    d.Valid = true;
    d.close();
    flushDeletes();
    ASSERT_TRUE(ui::isLoaded<frmAsk>());
    EXPECT_TRUE(ui::window<frmAsk>().Valid);
    ui::unload<frmAsk>();
    EXPECT_FALSE(ui::isLoaded<frmAsk>());
    flushDeletes();
    EXPECT_FALSE(ui::window<frmAsk>().Valid);
}

TEST_F(WindowRegistryTest, UnloadAllKeepsTheMainWindowAndSkipsRefusals)
{
    ui::showModeless(&ui::window<frmListA>());
    ui::window<frmAsk>();
    frmStubborn &s = ui::window<frmStubborn>();
    ui::showModeless(&s);
    ui::showModeless(&ui::window<frmListB>());
    QPointer<QMainWindow> mainGuard(main);
    ASSERT_EQ(reg().loadedCount(), 5);

    ui::UnloadAllForms();
    flushDeletes();
    EXPECT_TRUE(mainGuard);
    EXPECT_FALSE(ui::isLoaded<frmListA>());
    EXPECT_FALSE(ui::isLoaded<frmListB>());
    EXPECT_FALSE(ui::isLoaded<frmAsk>());
    EXPECT_TRUE(ui::isLoaded<frmStubborn>());
    EXPECT_EQ(reg().loadedWindows(), (QList<QWidget *>{main, &s}));
}

TEST(SetProgressRange, LastZeroLeavesTheBarAlone)
{
    QProgressBar bar;
    bar.setRange(3, 7);
    ui::SetProgressRange(&bar, 1, 0);
    EXPECT_EQ(bar.minimum(), 3);
    EXPECT_EQ(bar.maximum(), 7);
    ui::SetProgressRange(&bar, 1, 25);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 25);
    ui::SetProgressRange(&bar, 5, 9);
    EXPECT_EQ(bar.maximum(), 5);
}
