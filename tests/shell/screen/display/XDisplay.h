#pragma once

// A real X display for the tests that type as the nurse types: an Xvfb of
// the test's own (a free display number, chosen by Xvfb) with openbox as its
// window manager, started before the test's main() makes its QApplication,
// which then runs on it. Keys are sent with xdotool, through the X server,
// to the window that has the input focus, as a keyboard sends them. Where
// one of the three is not installed the tests are skipped with the reason
// (the program runs on the offscreen platform then).

#include <QString>
#include <QStringList>

namespace displaytest {

// Why there is no display to type on; empty when there is one.
QString missing();

// Waits until the window manager runs on the display (at most `ms`).
bool waitForWindowManager(int ms);

// Types with xdotool, one run after the other (each as xdotool takes its
// arguments, e.g. {"type", "--delay", "90", "CS0002\n"} or {"key",
// "Return"}), and returns at once: the keys arrive while the program goes
// on. True when the typing has started.
bool typeOnDisplay(const QList<QStringList> &runs);

// Whether the keys sent last have all been typed.
bool typingDone();

} // namespace displaytest
