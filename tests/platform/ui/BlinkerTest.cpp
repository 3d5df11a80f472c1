/*
 * Checks a blinker that steps button backgrounds through colour sequences, either by hand with
 * tick() or on its own timer. Calling tick() directly makes the colour after each step predictable
 * without waiting. One step counter serves all targets, stop() and the end of a bounded run put
 * the original colours back, and pause() leaves the colours on show.
 */
#include "platform/ui/Blinker.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;

TEST(Blinker, TogglesBetweenTwoColoursAndRestoresWhenStopped)
{
    QWidget window;   // a button on a window, not hidden itself
    QPushButton &button = *new QPushButton(&window);
    setBackColor(&button, QColor(128, 0, 0));
    Blinker blink(&button, Qt::yellow, Qt::darkYellow);
    EXPECT_EQ(blink.interval(), 50);
    blink.tick();
    EXPECT_EQ(backColor(&button), QColor(Qt::yellow));
    blink.tick();
    EXPECT_EQ(backColor(&button), QColor(Qt::darkYellow));
    blink.tick();
    EXPECT_EQ(backColor(&button), QColor(Qt::yellow));

    // Running on its timer.
    QSignalSpy steps(&blink, &Blinker::stepped);
    blink.start();
    EXPECT_TRUE(blink.isActive());
    EXPECT_TRUE(steps.wait(500));
    blink.stop();
    EXPECT_FALSE(blink.isActive());
    EXPECT_EQ(backColor(&button), QColor(128, 0, 0));
}

TEST(Blinker, SharedStepsForSeveralButtonsHiddenOnesKeepTheirColour)
{
    QWidget window;
    auto *a = new QPushButton(&window);
    auto *b = new QPushButton(&window);
    QList<QColor> seqA, seqB;
    // Neighbouring shades differ by one, so the colour of a button tells exactly which step it
    // shows.
    for (int i = 0; i < 12; ++i) {
        seqA << QColor(255, 255, 192 - i);
        seqB << QColor(255, 208 - i, 208 - i);
    }
    Blinker blink;
    blink.addTarget(a, seqA);
    blink.addTarget(b, seqB);
    EXPECT_EQ(blink.cycleLength(), 12);
    // The first tick shows element 0, so five ticks end on element 4.
    for (int i = 0; i < 5; ++i)
        blink.tick();
    EXPECT_EQ(backColor(a), seqA[4]);
    EXPECT_EQ(backColor(b), seqB[4]);

    b->hide();
    blink.tick();
    EXPECT_EQ(backColor(a), seqA[5]);
    // The shared counter moved on to element 5 while the hidden button kept element 4; once shown
    // again it joins at the common step and does not catch up.
    EXPECT_EQ(backColor(b), seqB[4]);
    for (int i = 0; i < 6; ++i)
        blink.tick();   // steps 6..11
    EXPECT_EQ(blink.step(), 0);   // 11 wraps to 0
    b->show();
    blink.tick();
    EXPECT_EQ(backColor(a), seqA[0]);
    EXPECT_EQ(backColor(b), seqB[0]);

    // pause() leaves the colours as they are.
    blink.start();
    blink.pause();
    EXPECT_EQ(backColor(a), seqA[0]);
}

TEST(Blinker, BoundedRunStopsByItself)
{
    QWidget window;
    QPushButton &button = *new QPushButton(&window);
    const QColor original = backColor(&button);
    Blinker blink(&button, Qt::red, Qt::white);
    blink.setInterval(5);
    // Both spies are attached before the run starts, so no step goes uncounted.
    QSignalSpy done(&blink, &Blinker::finished);
    QSignalSpy steps(&blink, &Blinker::stepped);
    blink.startSteps(12);
    // Twelve steps of 5 ms take about 60 ms; the 2000 ms is only a limit for slow machines.
    ASSERT_TRUE(done.wait(2000));
    EXPECT_EQ(steps.count(), 12);
    EXPECT_FALSE(blink.isActive());
    EXPECT_EQ(backColor(&button), original);
}
