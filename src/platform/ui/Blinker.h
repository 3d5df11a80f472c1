#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

// A widget's back colour, as the alert buttons and grids use it: kept in
// the palette (Button and Window roles) with the background filled.
void setBackColor(QWidget *widget, const QColor &color);
QColor backColor(const QWidget *widget);

// Makes buttons blink: every tick sets each target's back colour to the
// colour of the current step of its sequence, then advances the step (one
// step counter shared by every target, so they blink together). A hidden
// target keeps its colour while the steps go on.
//
//   Blinker b; b.addTarget(button, {Qt::yellow, Qt::darkYellow}); b.start();
//
// stop() puts every target's colour back as it was when it was added;
// pause() stops the timer and leaves the colours as they are.
class Blinker : public QObject {
    Q_OBJECT
public:
    explicit Blinker(QObject *parent = nullptr);
    // Two-colour blink of one button.
    Blinker(QWidget *target, const QColor &first, const QColor &second, QObject *parent = nullptr);

    void addTarget(QWidget *target, const QList<QColor> &sequence);
    void removeTarget(QWidget *target);   // restores its colour
    int targetCount() const { return int(m_targets.size()); }

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }

    void start();                 // until stop()/pause()
    void startSteps(int steps);   // stops by itself (restoring) after `steps` ticks
    void stop();
    void pause();
    bool isActive() const { return m_timer.isActive(); }

    // The step the next tick shows; a full cycle is the longest sequence.
    int step() const { return m_step; }
    void setStep(int step) { m_step = step; }
    int cycleLength() const;
    // One tick, as the timer does it.
    void tick();

signals:
    void stepped(int shownStep);
    void finished();   // after startSteps() ran out

private:
    struct Target {
        QPointer<QWidget> widget;
        QList<QColor> sequence;
        QColor original;
        bool hadAutoFill;
    };
    void restore(const Target &t);

    QTimer m_timer;
    QList<Target> m_targets;
    int m_step = 0;
    int m_stepsLeft = -1;
};

} // namespace ui
