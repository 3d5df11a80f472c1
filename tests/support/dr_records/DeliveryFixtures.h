#pragma once

// What the delivery window's tests share: the window opened as the patient
// index opens it, and typing into whatever has the focus.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "dr_records/frmDelivery.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace testsupport {

// The delivery window of a posting, as the patient index opens it: the
// properties, the load, then the age; patient().OperatingNum names the
// stored delivery ("0" for none).
inline std::unique_ptr<frmDelivery> openDelivery(const QString &idNum, const QString &hospNum,
                                                 const QString &operatingNum, const QString &refNum,
                                                 const QString &procedureId)
{
    patient().OperatingNum = operatingNum;
    auto w = std::make_unique<frmDelivery>();
    w->setPatientIDNum(idNum);
    w->setPatientHospNum(hospNum);
    w->setBirthDate(QStringLiteral("03/12/1994"));
    w->setProcedureID(procedureId);
    w->setRefNum(refNum);
    w->Form_Load();
    w->lblInfo(9)->setText(QStringLiteral("29"));
    return w;
}

inline QWidget *focusedWidget()
{
    return QApplication::focusWidget();
}

// Types `text` into whatever has the focus, then Enter.
inline void typeThenEnter(const QString &text = {})
{
    if (!text.isEmpty())
        QTest::keyClicks(focusedWidget(), text);
    QTest::keyClick(focusedWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// The demo hospital at a fixed server time (06/15/2023 02:05:09 PM), the
// registry components, every validation passing as N001.
class DeliveryWindowTest : public DemoStationTest {
public:
    static inline const QDateTime kNow{QDate(2023, 6, 15), QTime(14, 5, 9)};

protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        conn().setFixedServerTime(kNow);
        validations->always(QStringLiteral("N001"));
        components.install(conn());
    }

    RegistryComponents components;
};

} // namespace testsupport
