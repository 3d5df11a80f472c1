#pragma once

#include <QString>

namespace dr_records {

struct DoctorInfo {
    QString code;
    QString lastName;
    QString firstName;
};

// The doctor search of a code box: the user may pick from the doctors
// matching `text`; true when one was picked.
bool SearchDoctor(const QString &text, DoctorInfo &out);
// A stored doctor code tested without asking the user; true when it is
// still a doctor's code.
bool FindDoctor(const QString &code, DoctorInfo &out);

} // namespace dr_records
