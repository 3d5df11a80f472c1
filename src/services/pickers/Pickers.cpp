#include "Pickers.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "wider/clsCodeSearch.h"

namespace pickers {

namespace {

PickerService *&installed()
{
    static PickerService *service = nullptr;
    return service;
}

constexpr int DietKind = 6;

} // namespace

void installPickers(PickerService *service)
{
    installed() = service;
}

bool searchDiet(const QString &searchText, DietPick &picked)
{
    static PickerService components;
    return (installed() ? installed() : &components)->searchDiet(searchText, picked);
}

bool PickerService::searchDiet(const QString &searchText, DietPick &picked)
{
    clsCodeSearch *search = session().CodeSearch;
    if (!search)
        throw db::DbError(QStringLiteral("The code search is not available."));
    if (!search->SearchListing(searchText, DietKind))
        return false;
    picked.Diet = search->DietRecord.Diet;
    picked.ResultCode = search->DietRecord.ResultCode;
    picked.Remarks = search->DietRecord.Remarks;
    return true;
}

} // namespace pickers
