/*
 * Turns a loader's step counts into percentages and hands them to the bar at spaced moments, with
 * the destructor delivering whatever was held back.
 */
#include "platform/ui/MeterPacer.h"

#include <QProgressBar>

namespace ui {

namespace {

constexpr qint64 kShownEveryMs = 100;

} // namespace

MeterPacer::MeterPacer(QProgressBar *meter)
    : m_meter(meter)
{
    m_sinceShown.start();
}

MeterPacer::~MeterPacer()
{
    if (!m_meter || m_last < 0 || m_meter->value() == m_last)
        return;
    // The last value without painting now: the window paints it with the rest.
    const bool updates = m_meter->updatesEnabled();
    m_meter->setUpdatesEnabled(false);
    m_meter->setValue(m_last);
    m_meter->setUpdatesEnabled(updates);
    m_meter->update();
}

void MeterPacer::step(int done, int count)
{
    if (!m_meter || count <= 0)
        return;
    // Stored before the time check, for the destructor; 1 of 3 gives 33, 7 of 5 is clamped to 100.
    m_last = qRound(double(qBound(0, done, count)) / count * 100);
    if (m_sinceShown.elapsed() < kShownEveryMs)
        return;
    m_meter->setValue(m_last);
    m_sinceShown.restart();
}

} // namespace ui
