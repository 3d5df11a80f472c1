/*
 * Blinks widgets by rewriting their palettes on a timer. Adding a target saves its colour and fill
 * flag, tick() paints from one shared step, and stopping or removing writes the saved look back.
 * The step survives stop() and pause(), so a restart resumes the cycle where it left off.
 */
#include "platform/ui/Blinker.h"

#include <algorithm>

namespace ui {

void setBackColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Button, color);
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QColor backColor(const QWidget *widget)
{
    return widget ? widget->palette().color(QPalette::Button) : QColor();
}

Blinker::Blinker(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &Blinker::tick);
}

Blinker::Blinker(QWidget *target, const QColor &first, const QColor &second, QObject *parent)
    : Blinker(parent)
{
    addTarget(target, {first, second});
}

void Blinker::addTarget(QWidget *target, const QList<QColor> &sequence)
{
    if (!target || sequence.isEmpty())
        return;
    // Restores a widget that was already added, so the colour saved below is its own and not a
    // blink colour.
    removeTarget(target);
    m_targets.append({target, sequence, backColor(target), target->autoFillBackground()});
}

void Blinker::removeTarget(QWidget *target)
{
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        if (m_targets.at(i).widget == target) {
            restore(m_targets.at(i));
            m_targets.removeAt(i);
            return;
        }
    }
}

int Blinker::cycleLength() const
{
    int n = 0;
    for (const Target &t : m_targets)
        n = std::max(n, int(t.sequence.size()));
    return n;
}

void Blinker::start()
{
    m_stepsLeft = -1;
    m_timer.start();
}

void Blinker::startSteps(int steps)
{
    if (steps <= 0)
        return;
    m_stepsLeft = steps;
    m_timer.start();
}

void Blinker::pause()
{
    m_timer.stop();
    m_stepsLeft = -1;
}

void Blinker::stop()
{
    pause();
    for (const Target &t : m_targets)
        restore(t);
}

void Blinker::restore(const Target &t)
{
    if (!t.widget)
        return;
    setBackColor(t.widget, t.original);
    // Must follow setBackColor(), which turns the fill on.
    t.widget->setAutoFillBackground(t.hadAutoFill);
}

void Blinker::tick()
{
    const int cycle = cycleLength();
    if (cycle == 0)
        return;
    const int shown = m_step % cycle;
    for (const Target &t : m_targets) {
        // Shorter sequences wrap: with lengths 2 and 3, steps 0, 1, 2 show the shorter one's
        // colours 0, 1, 0.
        if (t.widget && !t.widget->isHidden())
            setBackColor(t.widget, t.sequence.at(shown % t.sequence.size()));
    }
    m_step = (shown + 1) % cycle;
    emit stepped(shown);
    // Endless runs hold -1 and skip this; startSteps(2) counts 2, 1, 0 and restores on its second
    // tick. A directly connected stepped() handler that calls pause() also leaves -1, so
    // finished() is not emitted.
    if (m_stepsLeft > 0 && --m_stepsLeft == 0) {
        stop();
        emit finished();
    }
}

} // namespace ui
