#pragma once

// The operating chart's fixture: the demo hospital at a fixed server time,
// the registry components, every validation passing as N001 (unless a test
// says otherwise), and ways to open the chart as the patient index does.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "dr_records/frmChart.h"
#include "platform/db/Connection.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <memory>

namespace testsupport {

class OperatingChartTest : public DemoStationTest {
public:
    static inline const QDateTime kNow{QDate(2026, 12, 12), QTime(10, 0, 0)};

    // A time of day as the chart's time pickers hold it.
    static QDateTime timeOfDay(int hour, int minute, int second = 0)
    {
        return QDateTime(frmChart::ZeroDate, QTime(hour, minute, second));
    }

protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        conn().setFixedServerTime(kNow);
        session().ServerDate = kNow;
        components.install(conn());
        validations->always(QStringLiteral("N001"));
    }

    // A flag row of STATION..tbNurseSetup; the chart reads the flags when it opens.
    void setFlag(const QString &field, bool on)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                       {field, on ? QStringLiteral("1") : QStringLiteral("0")});
        Parameters().LoadParameters();
    }
    void setSite(const QString &code)
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {code});
    }

    // Opens the chart of a posting as the patient index does.
    std::unique_ptr<frmChart> open(const QString &idNum, const QString &hospNum, const QString &operatingNum,
                                   const QString &refNum, const QString &procedureId, const QString &procedureName,
                                   bool *loaded = nullptr)
    {
        patient().IDNum = idNum;
        patient().HospNum = hospNum;
        patient().OperatingNum = operatingNum;
        auto w = std::make_unique<frmChart>();
        w->setProcedureID(procedureId);
        w->setProcedureName(procedureName);
        w->setRefNum(refNum);
        const bool ok = w->Form_Load();
        if (loaded)
            *loaded = ok;
        return w;
    }
    // 600011's normal delivery, not yet charted.
    std::unique_ptr<frmChart> openNew()
    {
        return open(QStringLiteral("600011"), QStringLiteral("600001"), QStringLiteral("0"), QStringLiteral("DR600011A"),
                    QStringLiteral("DR001"), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    }
    // 600014's twin delivery, chart 7001.
    std::unique_ptr<frmChart> openStored()
    {
        return open(QStringLiteral("600014"), QStringLiteral("600004"), QStringLiteral("7001"), QStringLiteral("DR600014A"),
                    QStringLiteral("DR001"), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    }

    // Entries that pass every check of the save.
    static void fillValid(frmChart &w)
    {
        w.txtSurgeon[0]->setText(QStringLiteral("D001"));
        w.txtAnesthesiologist->setText(QStringLiteral("D003"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL ANESTHESIA"));
        w.txtCNurse[0]->setText(QStringLiteral("N601"));
        w.txtSNurse[0]->setText(QStringLiteral("N603"));
        w.cboORRoom->setEditText(QStringLiteral("OR 1"));
        w.txtPhicCode->setText(QStringLiteral("59400"));
        w.dtpOp->setDate(kNow.date());
        w.dtpOut->setDate(kNow.date());
        w.dtpOperation[7]->setDateTime(timeOfDay(8, 0));
        w.dtpOperation[4]->setDateTime(timeOfDay(8, 10));
        w.dtpOperation[1]->setDateTime(timeOfDay(8, 20));
        w.dtpOperation[2]->setDateTime(timeOfDay(9, 0));
        w.dtpOperation[8]->setDateTime(timeOfDay(9, 15));
    }

    db::Recordset chart(const QString &where, const QVariantList &params = {})
    {
        return conn().query(QStringLiteral("SELECT * FROM STATION..tbDRChart WHERE ") + where, params);
    }
    int charts() { return count(QStringLiteral("STATION..tbDRChart")); }

    RegistryComponents components;
};

} // namespace testsupport
