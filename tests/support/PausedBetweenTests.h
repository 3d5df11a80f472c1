#pragma once

// Header-only, for every test main (the UI platform's own included).

#include "platform/ui/KeyboardHandoff.h"
#include "support/WaitsOfThisTest.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Each test begins as a nurse who has paused: no run of typing going on
// from the test before, no line in the status bar, no notice of keys not
// used left up, nothing the test before left waiting for its moment.
class PausedBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (QWidget *notice = ui::keysNotUsedNotice())
            notice->close();   // left up by a test that failed
        ui::forgetTyping();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { endWaitsOfThisTest(); }
};

} // namespace testsupport
