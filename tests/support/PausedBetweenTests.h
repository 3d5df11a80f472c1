#pragma once

// Header-only, for every test main (the UI platform's own included).

#include "platform/ui/KeyboardHandoff.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Each test begins as a nurse who has paused: no run of typing going on
// from the test before, no line in the status bar, no notice of keys not
// used left up.
class PausedBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (QWidget *notice = ui::keysNotUsedNotice())
            notice->close();   // left up by a test that failed
        ui::forgetTyping();
    }
};

} // namespace testsupport
