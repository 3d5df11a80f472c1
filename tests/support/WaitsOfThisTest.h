#pragma once

// Header-only (the UI platform's tests use it too).
//
// A helper that waits for a window, a notice or a moment polls for it from
// the event loop with a timer. The timer belongs to the test that started it:
//
//   auto *timer = new QTimer(testsupport::waitsOfThisTest());
//
// Whatever a test still has waiting when it ends (for a window that did not
// come, or that the test expects never comes) is deleted then, by
// PausedBetweenTests: it acts in no later test of the run and is no leak at
// the run's end.

#include <QObject>

#include <utility>

namespace testsupport {

namespace detail {
inline QObject *&waitsOfThisTest()
{
    static QObject *waits = nullptr;
    return waits;
}
} // namespace detail

// The owner of the running test's polling helpers.
inline QObject *waitsOfThisTest()
{
    QObject *&waits = detail::waitsOfThisTest();
    if (!waits)
        waits = new QObject;
    return waits;
}

// Deletes every helper the running test still has waiting; a fixture whose
// teardown must not meet them calls it first.
inline void endWaitsOfThisTest()
{
    delete std::exchange(detail::waitsOfThisTest(), nullptr);
}

} // namespace testsupport
