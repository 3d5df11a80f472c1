/*
 * Opens the delivery-room windows for the main window's commands: each command fetches its window
 * from the registry, fills it where needed, runs it modally and unloads it afterwards.
 */
#include "dr_records/DrRecords.h"

#include "dr_records/LaborRecord.h"
#include "dr_records/frmChart.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "dr_records/frmPatientIndex.h"
#include "platform/ui/WindowRegistry.h"
#include "services/PatientForCommand.h"
#include "services/ProgramState.h"

#include <QLabel>
#include <QLineEdit>

namespace dr_records {

OperatingChartOpener &operatingChartOpener()
{
    // Returned by reference, so an assignment by a caller replaces the opener for the whole
    // program.
    static OperatingChartOpener opener = OpenOperatingChart;
    return opener;
}

void OpenLaborDataEntry()
{
    const std::optional<PatientContext> chosen = patientForCommand();
    if (!chosen)
        return;
    auto &labor = ui::window<frmLabor>();
    labor.setIDNum(chosen->IDNum);
    labor.lblHeading[0]->setText(QStringLiteral("Mother in Labor - ") + chosen->PatientName);
    labor.exec();
    ui::unload<frmLabor>();
}

void OpenMothersInLabor()
{
    ui::window<frmLaborComm>().exec();
    ui::unload<frmLaborComm>();
}

void OpenPatientIndex(int mode, const QString &hospNum)
{
    auto &index = ui::window<frmPatientIndex>();
    index.setMode(mode);
    index.txtHospNum->setText(hospNum);
    bool cancel = true;
    // Called directly to look the number up before the window shows; the window opens whatever
    // cancel comes back as.
    index.txtHospNum_Validate(cancel);
    index.exec();
    ui::unload<frmPatientIndex>();
}

bool IsAnyMotherInLabor()
{
    // The connection argument selects the overload of LaborRecord.h; without it this function
    // would call itself.
    return dr_records::IsAnyMotherInLabor(sqlconnection());
}

} // namespace dr_records
