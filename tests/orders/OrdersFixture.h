#pragma once

// The demo mother the ordering tests work on: admission 400101 of hospital
// number 400001, chosen in the patient list and shown in the chart header.

#include "chart/ChartContext.h"
#include "services/ProgramState.h"

#include "support/TestSupport.h"

namespace orderstest {

class DemoMotherTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        patient().IDNum = QStringLiteral("400101");
        patient().HospNum = QStringLiteral("400001");
        patient().PatientType = QStringLiteral("I");
        header.txtId = QStringLiteral("400101");
        header.txtPatient = QStringLiteral("DELA CRUZ, MARIA");
    }
    ChartHeader header;
};

}   // namespace orderstest
