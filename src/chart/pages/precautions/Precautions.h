#pragma once

// The patient's precautions: the free text of the admission's or visit's
// history row (PATIENT_DATA..tbPatientHistory, or tbOutPatientHistory for a
// visit number ending in "B"), the chart's blinking "Precautions" button that
// shows whether there are any, and their save.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct ChartExtensions;
class QAbstractButton;
namespace ui { class Blinker; }

// Writes the precautions of `idNum` over `shown` (the text the window read)
// and their station-log row ("UPDATE PRECAUTIONS: " and the text, user
// `userCode`, station "DR") in one transaction; a log row that cannot be
// written is skipped. False, with nothing written, when there is no visit
// number or no history row to update. Throws db::ChangedMeanwhile, writing
// nothing, when the stored text is no longer `shown` (another workstation
// saved them meanwhile: the message names the mother by `name`, her last
// name, or "The patient"), and db::DbError when the update fails (rolled back).
bool SavePatientPrecautions(const QString &idNum, const QString &name, const QString &shown, const QString &text,
                            const QString &userCode);

// Drives the chart's "Precautions" button: tmrPrecautions_Timer looks the
// patient's precautions up and starts the yellow blink while there are any
// (tmrBlinkPrecautions, 50 ms, twelve steps light to dark and back), or stops
// it and gives the button its face colour. The step is kept while stopped,
// so the next blink goes on from where the last one stood.
//
//   auto &p = PrecautionsIndicator::of(button, [&] { return chart.header().txtId; });
//   p.tmrPrecautions_Timer();
class PrecautionsIndicator : public QObject {
    Q_OBJECT
public:
    // The indicator attached to `button` (made on first use, owned by the
    // button); `idNum` names the patient at every check.
    static PrecautionsIndicator &of(QAbstractButton *button, std::function<QString()> idNum);

    PrecautionsIndicator(QAbstractButton *button, std::function<QString()> idNum);

    // The twelve colours of the blink, step 0 to 11.
    static const QList<QColor> &BlinkColours();

    ui::Blinker *tmrBlinkPrecautions = nullptr;
    // The step the next blink tick shows (0 to 11).
    int PrecautionBlinkStep() const;
    bool isBlinking() const;

    QString IDNum() const { return m_idNum ? m_idNum() : QString(); }
    void setIDNumSource(std::function<QString()> idNum) { m_idNum = std::move(idNum); }

public slots:
    // The check: blink while the patient has precautions that are not blank.
    void tmrPrecautions_Timer();

private:
    QPointer<QAbstractButton> m_button;
    std::function<QString()> m_idNum;
};

// Puts the precautions check on the chart's "Precautions" button and its
// one-minute timer, and the precautions window on the button.
void registerPrecautions(ChartExtensions &chart);
