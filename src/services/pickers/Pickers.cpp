/*
 * Opens the search and list windows through a replaceable PickerService. The free functions
 * forward to the installed service, or to a built-in one when none is installed, so callers need
 * not know which answers. The PickerService methods at the end are the standard behaviour, working
 * on the shared search object and the lists held by the session.
 */
#include "Pickers.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsListDrugs.h"
#include "wider/clsListGeneric.h"

namespace pickers {

namespace {

// Returns a reference to the pointer, so installPickers can assign through it and service() can
// read it.
PickerService *&installed()
{
    static PickerService *service = nullptr;
    return service;
}

constexpr int DietKind = 6;

PickerService &service()
{
    static PickerService components;
    return installed() ? *installed() : components;
}

} // namespace

void installPickers(PickerService *service)
{
    // The pointer is stored without taking ownership: the service must outlive its use here.
    // Passing null brings the built-in service back.
    installed() = service;
}

bool searchDiet(const QString &searchText, DietPick &picked)
{
    return service().searchDiet(searchText, picked);
}

bool searchCode(const QString &searchText, int kind, const std::optional<QString> &section, CodeSearchRecords &picked)
{
    return service().searchCode(searchText, kind, section, picked);
}

QString showItemList(const QString &searchText, QString &locationID)
{
    return service().showItemList(searchText, locationID);
}

QString showDrugList(const QString &searchText)
{
    return service().showDrugList(searchText);
}

bool PickerService::searchDiet(const QString &searchText, DietPick &picked)
{
    clsCodeSearch &search = codeSearch();
    // A search that answers false leaves picked untouched, so the caller keeps its earlier diet.
    if (!search.SearchListing(searchText, DietKind))
        return false;
    picked.Diet = search.DietRecord.Diet;
    picked.ResultCode = search.DietRecord.ResultCode;
    picked.Remarks = search.DietRecord.Remarks;
    return true;
}

bool PickerService::searchCode(const QString &searchText, int kind, const std::optional<QString> &section,
                               CodeSearchRecords &picked)
{
    clsCodeSearch &search = codeSearch();
    // An absent section leaves OtherSectionID as it stands, whereas a present but empty one
    // overwrites it. It must be set before SearchListing runs.
    if (section)
        search.OtherSectionID = *section;
    if (!search.SearchListing(searchText, kind))
        return false;
    picked = search;
    return true;
}

QString PickerService::showItemList(const QString &searchText, QString &locationID)
{
    clsListDrugs *list = session().ItemList;
    if (!list)
        throw db::DbError(QStringLiteral("The item list is not available."));
    return list->ShowList(searchText, false, locationID);
}

QString PickerService::showDrugList(const QString &searchText)
{
    // The cast gives null both for a missing list and for an object of another type, so one test
    // covers the two.
    auto *list = qobject_cast<clsDrugPicker *>(session().DrugList);
    if (!list)
        throw db::DbError(QStringLiteral("The drug list is not available."));
    // The list reads the shared connection, as the item list does.
    if (!list->connection())
        list->setConnection(&sqlconnection());
    // The session's drug list may be either of two classes whose ShowList calls differ: the
    // generic list takes no location.
    if (auto *generic = qobject_cast<clsListGeneric *>(list))
        return generic->ShowList(searchText, false);
    auto *drugs = qobject_cast<clsListDrugs *>(list);
    if (!drugs)
        throw db::DbError(QStringLiteral("The drug list is not available."));
    // The location is passed as a local variable, so a change ShowList might make to it is dropped
    // here, unlike in showItemList, where the caller's own locationID is passed on.
    QString pharmacy = QStringLiteral("20");
    return drugs->ShowList(searchText, false, pharmacy);
}

} // namespace pickers
