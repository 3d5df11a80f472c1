/*
 * Checks when a StationWindow runs Form_Load as it is shown, where an exception from that load
 * ends up, and that a Reentry pass stops a handler from running inside itself. The window under
 * test counts its loads and can be told to fail; its guard keeps the exception text in a static
 * list.
 */
#include "platform/ui/StationWindow.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Reports what a window's load throws instead of letting it escape.
struct RecordingGuard {
    static inline QStringList reported;
    template <class F>
    static void run(F &&handler)
    {
        try {
            handler();
        } catch (const std::exception &e) {
            reported << QString::fromUtf8(e.what());
        }
    }
};

class frmCounting : public ui::StationWindow<QDialog, RecordingGuard> {
public:
    using StationWindow::StationWindow;
    int loads = 0;
    bool failing = false;
    void Form_Load() override
    {
        ++loads;
        if (failing)
            throw std::runtime_error("no rows");
    }
    void loadOnlyOnce() { setLoadOn(LoadOn::FirstShowing); }
    void loadedByCaller()
    {
        // Loading by hand does not mark the window by itself; setLoaded() does, so the first
        // showing leaves the count at 1.
        Form_Load();
        setLoaded();
    }
};

} // namespace

TEST(StationWindow, EveryShowingByTheProgramLoadsTheKeptWindow)
{
    frmCounting w;
    w.show();
    w.hide();
    w.show();
    EXPECT_EQ(w.loads, 2);
}

TEST(StationWindow, AWindowLoadedOnceIsNotLoadedAgainAfterItsCallerLoadedIt)
{
    frmCounting first;
    first.loadOnlyOnce();
    first.show();
    first.hide();
    first.show();
    EXPECT_EQ(first.loads, 1);

    frmCounting byCaller;
    byCaller.loadOnlyOnce();
    byCaller.loadedByCaller();
    byCaller.show();
    EXPECT_EQ(byCaller.loads, 1);
}

TEST(StationWindow, WhatTheLoadThrowsGoesToTheGuardAndTheWindowStillShows)
{
    // The list is static and outlives each window, so it is emptied first.
    RecordingGuard::reported.clear();
    frmCounting w;
    w.failing = true;
    w.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(RecordingGuard::reported, QStringList{QStringLiteral("no rows")});
}

TEST(Reentry, AHandlerDoesNotRunInsideItself)
{
    ui::Reentry entering;
    int runs = 0;
    std::function<void()> handler = [&] {
        // The pass is held until the handler returns; the nested call gets an empty one and leaves
        // before counting, so runs stays 1.
        const auto pass = entering.enter();
        if (!pass)
            return;
        ++runs;
        EXPECT_TRUE(entering.inside());
        handler();   // e.g. moving the cursor enters the cell again
    };
    handler();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(entering.inside());
    handler();   // free again once it returned
    EXPECT_EQ(runs, 2);
}
