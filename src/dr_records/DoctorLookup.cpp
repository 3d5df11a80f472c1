#include "dr_records/DoctorLookup.h"

#include "services/ProgramState.h"
#include "wider/clsCodeSearch.h"

namespace dr_records {

namespace {

constexpr int kDoctors = 1;   // the code search's kind for doctors

bool search(const QString &text, bool interactive, DoctorInfo &out)
{
    clsCodeSearch *codeSearch = session().CodeSearch;
    if (!codeSearch)
        return false;
    const bool standing = codeSearch->SearchMode;
    codeSearch->SearchMode = interactive;
    const bool found = codeSearch->SearchListing(text, kDoctors);
    // A silent test leaves the component as the other windows expect it.
    if (!interactive)
        codeSearch->SearchMode = standing;
    if (!found)
        return false;
    out.code = codeSearch->DoctorRecord.ResultCode;
    out.lastName = codeSearch->DoctorRecord.LastName;
    out.firstName = codeSearch->DoctorRecord.FirstName;
    return true;
}

} // namespace

bool SearchDoctor(const QString &text, DoctorInfo &out)
{
    return search(text, true, out);
}

bool FindDoctor(const QString &code, DoctorInfo &out)
{
    return search(code.trimmed(), false, out);
}

} // namespace dr_records
