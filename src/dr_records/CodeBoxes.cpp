/*
 * Fills a staff code box and the name label beside it from the doctor search or the staff picker;
 * a cancelled doctor search changes neither.
 */
#include "dr_records/CodeBoxes.h"

#include "dr_records/DoctorLookup.h"
#include "dr_records/frmStaff.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"

#include <QLabel>
#include <QLineEdit>

namespace dr_records {

bool FillDoctorBox(QLineEdit *box, QLabel *label)
{
    DoctorInfo doctor;
    if (!SearchDoctor(box->text(), doctor))
        return false;
    box->setText(doctor.code);
    label->setText(doctor.lastName.trimmed() + QStringLiteral(", ") + doctor.firstName.trimmed());
    return true;
}

void FillStaffBox(QLineEdit *box, QLabel *label)
{
    auto &picker = ui::window<frmStaff>();
    picker.setSearchKey(box->text());
    picker.lblHead->setText(settings().HospitalName);
    picker.exec();
    ui::unload<frmStaff>();
    // The pick is read after the picker is unloaded, so it has to be held outside that window.
    box->setText(PickedStaffCode());
    label->setText(PickedStaffName());
}

} // namespace dr_records
