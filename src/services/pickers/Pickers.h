#pragma once

// The wider system's pickers as the station's windows call them, behind one
// small service so that tests can script what the user picks.
//
//   pickers::DietPick picked;
//   if (pickers::searchDiet(txtNewDiet->text(), picked))   // the code search's diet list
//       txtDietCode->setText(picked.ResultCode);

#include "wider/CodeSearchRecords.h"

#include <QString>

#include <optional>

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
    // The code search's list of `kind` (1 doctors, 16 dosages, 21 the other
    // revenues of `section`, ...): true when an entry was picked; `picked`
    // then holds the component's records.
    virtual bool searchCode(const QString &searchText, int kind, const std::optional<QString> &section,
                            CodeSearchRecords &picked);
    // The item list of a stock location (session().ItemList, ShowList): the
    // picked item's code, "" when none; it may change `locationID`.
    virtual QString showItemList(const QString &searchText, QString &locationID);
    // The drug list (session().DrugList, ShowList): the generic-name list
    // when the hospital prescribes by generic name, else the pharmacy's
    // drugs; the picked code, "" when none.
    virtual QString showDrugList(const QString &searchText);
};

// Installs `service` (not owned); nullptr puts the program's own back.
void installPickers(PickerService *service);

// The code search's interactive diet list, starting from `searchText`; true
// when the user picked a diet, which is then in `picked`. Throws when the
// code search is not available.
bool searchDiet(const QString &searchText, DietPick &picked);

// The code search's interactive list of `kind` starting from `searchText`
// (a text that is exactly a code is taken at once). For kind 21 `section`
// becomes the component's OtherSectionID first; without one the component
// keeps the section it had. True when an entry was picked: the kind's record
// of `picked` (DoctorRecord, DosageRecord, OtherRevenueRecord, ...) holds
// it. Throws when the code search is not available.
bool searchCode(const QString &searchText, int kind, const std::optional<QString> &section,
                CodeSearchRecords &picked);

// `ItemList.ShowList`: the item list of the stock location, filtered by
// `searchText`; the picked item's code, "" when none. Throws when the item
// list is not available.
QString showItemList(const QString &searchText, QString &locationID);

// `DrugList.ShowList`: the medicine windows' list by name, filtered by
// `searchText`; a generic's code (the generic-name list) or a drug's code,
// "" when none. Throws when the drug list is not available.
QString showDrugList(const QString &searchText);

} // namespace pickers
