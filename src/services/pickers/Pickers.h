#pragma once

// The wider system's pickers as the station's windows call them, behind one
// small service so that tests can script what the user picks.
//
//   pickers::DietPick picked;
//   if (pickers::searchDiet(txtNewDiet->text(), picked))   // the code search's diet list
//       txtDietCode->setText(picked.ResultCode);

#include <QString>

namespace pickers {

// The diet the code search (kind 6) leaves after a pick.
struct DietPick {
    QString Diet;
    QString ResultCode;
    QString Remarks;
};

// What the pickers answer: the wider system's components. A test installs a
// subclass that answers from a script (and may fall back on this one).
class PickerService {
public:
    virtual ~PickerService() = default;
    // The code search's diet list (session().CodeSearch, kind 6).
    virtual bool searchDiet(const QString &searchText, DietPick &picked);
};

// Installs `service` (not owned); nullptr puts the program's own back.
void installPickers(PickerService *service);

// The code search's interactive diet list, starting from `searchText`; true
// when the user picked a diet, which is then in `picked`. Throws when the
// code search is not available.
bool searchDiet(const QString &searchText, DietPick &picked);

} // namespace pickers
