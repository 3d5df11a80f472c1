/*
 * Exercises the registry that holds one instance per window type, from creation on first use
 * through showing to unloading. Plain widgets shown modeless get a frame in the MDI area and are
 * forgotten when they close, while dialogs belong to the main window and stay loaded until
 * unloaded. The registry is a single shared object, so the fixture hands it a fresh main window
 * and area for each test and empties it afterwards. Deletion is deferred, so tests call
 * flushDeletes() before they look at what is left.
 */
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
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
// Refuses to close while `refuse` is set, which is how a window survives UnloadAllForms().
class frmStubborn : public QWidget {
public:
    explicit frmStubborn(QWidget *parent = nullptr) : QWidget(parent) {}
    bool refuse = true;
protected:
    void closeEvent(QCloseEvent *e) override { refuse ? e->ignore() : e->accept(); }
};
class frmHinted : public QWidget {
public:
    explicit frmHinted(QWidget *parent = nullptr) : QWidget(parent) {}
    // Changeable per case, so a window can ask for a size without ever being resized.
    QSize hint{420, 300};
    QSize sizeHint() const override { return hint; }
};
// `Valid` stands for a result the caller reads after the dialog has closed.
class frmAsk : public QDialog {
public:
    explicit frmAsk(QWidget *parent = nullptr) : QDialog(parent) { new QLabel(QStringLiteral("Sure?"), this); }
    bool Valid = false;
};

void flushDeletes()
{
    // Deferred deletes are sent explicitly because processEvents() alone does not carry them out
    // when no event loop is running, as in a test body.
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
        // A window that still refuses would outlast unloadAll() and reach the next test through
        // the shared registry.
        if (auto *s = reg().find<frmStubborn>())
            s->refuse = false;
        reg().unloadAll();
        flushDeletes();
        // The registry lets go of both pointers before the objects behind them are deleted.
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
    // Asked for before the deferred deletes run, so the closed window may still exist. The flush
    // below must remove the old one and leave this one loaded.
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
    // Closing keeps the object and its result; only unload() drops it, so the next use starts with
    // Valid false again.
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
    // The main window counts as loaded, and so does frmAsk although it was never shown: main,
    // frmListA, frmAsk, frmStubborn and frmListB make five.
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

// The windows open inside what the area shows: the area never has to
// scroll to reveal part of a window that has just been opened.
TEST_F(WindowRegistryTest, NewWindowsFitTheAreaAndTheirOwnSize)
{
    main->resize(1000, 700);
    main->show();
    QCoreApplication::processEvents();
    const QRect room = mdi->viewport()->rect();
    // Guards the cases below: the 800 wide window must fit together with its frame for its full
    // size to be expected.
    ASSERT_GT(room.width(), 900);

    struct Case {
        const char *what;
        QSize resized;   // invalid: the window only has a size hint
        QSize hint;
        bool fitsWhole;  // the window gets exactly what it asked for
    };
    const Case cases[] = {
        {"resized wider than its hint", QSize(800, 400), QSize(200, 150), true},
        {"hint only", QSize(), QSize(420, 300), true},
        {"resized larger than the area", QSize(1800, 1200), QSize(200, 150), false},
        {"hint larger than the area", QSize(), QSize(2000, 1500), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmHinted &w = ui::window<frmHinted>();
        w.hint = c.hint;
        if (c.resized.isValid())
            w.resize(c.resized);
        ui::showModeless(&w);
        QCoreApplication::processEvents();
        auto *sub = qobject_cast<QMdiSubWindow *>(w.parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(room.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                                    << sub->width() << "x" << sub->height();
        // An oversized window is cut down to nearly the whole area, not to some small default: the
        // frame may be at most 9 pixels narrower than the room.
        if (c.fitsWhole)
            EXPECT_EQ(w.size(), c.resized.isValid() ? c.resized : c.hint);
        else
            EXPECT_GT(sub->width(), room.width() - 10);
        // Without this the next case would get the same instance back, with the size the last case
        // gave it.
        ui::unload<frmHinted>();
        flushDeletes();
    }

    // A second window placed after the first stays inside as well.
    ui::window<frmListA>().resize(900, 500);
    // The area is less than 1000 wide or about that, so two windows of 900 leave little room to
    // offset the second.
    ui::showModeless(&ui::window<frmListA>());
    ui::window<frmListB>().resize(900, 500);
    ui::showModeless(&ui::window<frmListB>());
    QCoreApplication::processEvents();
    for (QMdiSubWindow *sub : mdi->subWindowList())
        EXPECT_TRUE(room.contains(sub->geometry()));
}

// A small dialog opens wide enough for its caption, also when its caller
// retitles it; a dialog that cannot grow is left as it is.
TEST_F(WindowRegistryTest, DialogsOpenAsWideAsTheirCaption)
{
    frmAsk &d = ui::window<frmAsk>();
    d.resize(150, 80);
    d.setWindowTitle(QStringLiteral("Enter Report Date for Income Report"));
    // Measured in bold, the wider form, so the caption fits even where the title bar draws it
    // bold.
    QFont bold = QApplication::font();
    bold.setBold(true);
    d.show();
    EXPECT_GT(d.width(), QFontMetrics(bold).horizontalAdvance(d.windowTitle()));

    d.setWindowTitle(QStringLiteral("Enter Report Date for the Detailed Income Report of the Station"));
    // The dialog is still visible here, so it has to grow on the title change itself, without a
    // new show().
    EXPECT_GT(d.width(), QFontMetrics(bold).horizontalAdvance(d.windowTitle()));
    d.hide();

    // A fixed width sets minimum and maximum alike, so the long caption cannot widen it.
    d.setFixedWidth(160);
    d.show();
    EXPECT_EQ(d.width(), 160);
    d.hide();
}

TEST(SetProgressRange, LastZeroLeavesTheBarAlone)
{
    QProgressBar bar;
    // An unusual starting range, so that an untouched bar can be told from a reset one.
    bar.setRange(3, 7);
    ui::SetProgressRange(&bar, 1, 0);
    EXPECT_EQ(bar.minimum(), 3);
    EXPECT_EQ(bar.maximum(), 7);
    ui::SetProgressRange(&bar, 1, 25);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 25);
    // The bar runs from 0 to the number of steps, last - first + 1: 1 to 25 gives 25, and 5 to 9
    // gives 5.
    ui::SetProgressRange(&bar, 5, 9);
    EXPECT_EQ(bar.maximum(), 5);
}
