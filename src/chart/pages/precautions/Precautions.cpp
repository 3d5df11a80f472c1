/*
 * Saves a patient's precautions and makes a button blink while the patient has some.
 * SavePatientPrecautions compares the stored text with the text the caller was shown, then updates
 * it and writes a log row inside one transaction. PrecautionsIndicator hangs on the button as its
 * child and starts or pauses the blinking each time it looks the precautions up.
 * registerPrecautions connects the chart to both the check and the window for editing them.
 */
#include "chart/pages/precautions/Precautions.h"

#include "chart/ChartExtensions.h"
#include "chart/pages/precautions/frmPrecautions.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/Blinker.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/checks/PatientChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>

// Returns false when the visit number is blank or has no row in its table, and nothing is written
// then; true comes only after the commit. The comparison with shown is exact, so a difference in
// spacing or case counts as a change.
bool SavePatientPrecautions(const QString &idNum, const QString &name, const QString &shown, const QString &text,
                            const QString &userCode)
{
    if (idNum.trimmed().isEmpty())
        return false;
    // The same table the precautions check reads: a visit number ends in "B".
    const QString table = IsOutPatientVisitAsGiven(idNum) ? QStringLiteral("PATIENT_DATA..TBOUTPATIENTHISTORY")
                                                          : QStringLiteral("PATIENT_DATA..TBPATIENTHISTORY");
    db::Connection &conn = sqlconnection();
    db::Transaction transaction(conn);
    // The lock hints keep the row locked until the transaction ends, so no other station can
    // change the text between this comparison and the update.
    const db::Recordset stored = db::readToSave(
        conn, QStringLiteral("SELECT PRECAUTIONS FROM %1 WITH (UPDLOCK, HOLDLOCK) WHERE IDNUM = ?").arg(table), {idNum});
    if (stored.eof()) {
        transaction.rollback();
        return false;
    }
    const QString now = stored.text(QStringLiteral("PRECAUTIONS"));
    if (now != shown) {
        // Who saved them: the log row of that text.
        const db::Recordset log = conn.query(
            QStringLiteral("SELECT TOP 1 UserID FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = ? "
                           "ORDER BY Transdate DESC"),
            {idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + now});
        const QString mother = name.trimmed().isEmpty() ? QStringLiteral("The patient") : name.trimmed();
        db::requireStillAsRead(conn, false,
                               db::changedMeanwhileMessage(mother + QStringLiteral("'s precautions were changed"),
                                                           log.eof() ? QString() : EmployeeLastName(log.text(0))));
    }
    // Only the table name, one of the two constants above, is put into the statement; the text and
    // the visit number are bound as parameters.
    conn.execute(QStringLiteral("UPDATE %1 SET PRECAUTIONS = ? WHERE IDNUM = ?").arg(table), {text, idNum});
    // The log row goes with the update; one that cannot be written does not
    // undo it. The station of this row is always the delivery room's.
    WriteStationLog(idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + text, userCode, QStringLiteral("DR"));
    transaction.commit();
    return true;
}

const QList<QColor> &PrecautionsIndicator::BlinkColours()
{
    // The second half mirrors the first, from pale yellow down to dark and back, so going round
    // from the last colour to the first makes no jump.
    static const QList<QColor> colours = {
        QColor(255, 255, 192), QColor(255, 255, 128), QColor(255, 255, 0), QColor(192, 192, 0),
        QColor(128, 128, 0),   QColor(64, 64, 0),     QColor(64, 64, 0),   QColor(128, 128, 0),
        QColor(192, 192, 0),   QColor(255, 255, 0),   QColor(255, 255, 128), QColor(255, 255, 192),
    };
    return colours;
}

// Gives each button a single indicator: a second call finds the first one among the button's
// direct children and only replaces its source of the visit number. That keeps the blinking and
// its step across repeated checks. A new indicator is owned by the button, its QObject parent, and
// is deleted with it.
PrecautionsIndicator &PrecautionsIndicator::of(QAbstractButton *button, std::function<QString()> idNum)
{
    auto *existing = button->findChild<PrecautionsIndicator *>(QString(), Qt::FindDirectChildrenOnly);
    if (existing) {
        existing->setIDNumSource(std::move(idNum));
        return *existing;
    }
    return *new PrecautionsIndicator(button, std::move(idNum));
}

PrecautionsIndicator::PrecautionsIndicator(QAbstractButton *button, std::function<QString()> idNum)
    : QObject(button), m_button(button), m_idNum(std::move(idNum))
{
    tmrBlinkPrecautions = new ui::Blinker(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    tmrBlinkPrecautions->setInterval(50);
    tmrBlinkPrecautions->addTarget(button, BlinkColours());
}

int PrecautionsIndicator::PrecautionBlinkStep() const
{
    return tmrBlinkPrecautions->step();
}

bool PrecautionsIndicator::isBlinking() const
{
    return tmrBlinkPrecautions->isActive();
}

void PrecautionsIndicator::tmrPrecautions_Timer()
{
    // The lookup reports its own failures and then answers "": no precautions.
    if (!GetPatientPrecautions(IDNum()).trimmed().isEmpty()) {
        // A blink already running is left alone, so repeated checks do not start it anew.
        if (!tmrBlinkPrecautions->isActive())
            tmrBlinkPrecautions->start();
        return;
    }
    tmrBlinkPrecautions->pause();   // keeps the step for the next blink
    // Puts back the application's ordinary button colour in place of the blink colour.
    if (m_button)
        ui::setBackColor(m_button, QApplication::palette().color(QPalette::Button));
}

void registerPrecautions(ChartExtensions &chart)
{
    chart.precautionsCheck = [](ChartContext &c, QAbstractButton &button) {
        // The indicator keeps this function after the check returns, and it holds the chart by
        // reference, so the chart must live as long as the function may be called. It reads txtId
        // at each call and so follows a change of patient.
        PrecautionsIndicator::of(&button, [&c] { return c.header().txtId; }).tmrPrecautions_Timer();
    };
    // The chart checks the precautions again once the window has closed.
    chart.precautionsButton = [](ChartContext &c) {
        // One copy of the header supplies both values, so the number and the name belong to the
        // same patient.
        const ChartHeader header = c.header();
        frmPrecautions::ShowFor(header.txtId, header.lastName());
    };
}
