#pragma once

#include <QElapsedTimer>
#include <QPointer>

class QProgressBar;

namespace ui {

// Moves a progress meter while a list loads. A progress bar paints its
// window at once whenever its value moves visibly, so a meter set at every
// row painted the whole window once per row before the window had even been
// shown (most of a chart opening in a large hospital). The pacer shows the
// loader's progress at most every tenth of a second, so a long load still
// moves the meter while a short one paints nothing, and leaves the last
// value to the window's next ordinary paint.
class MeterPacer {
public:
    // `meter` may be null: nothing is shown.
    explicit MeterPacer(QProgressBar *meter);
    ~MeterPacer();
    MeterPacer(const MeterPacer &) = delete;
    MeterPacer &operator=(const MeterPacer &) = delete;

    // `done` of `count` steps; nothing for a count of 0.
    void step(int done, int count);

private:
    QPointer<QProgressBar> m_meter;
    QElapsedTimer m_sinceShown;
    int m_last = -1;
};

} // namespace ui
