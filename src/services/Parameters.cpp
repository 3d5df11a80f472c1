/*
 * Loads named switches and texts from the active rows of STATION..tbNurseSetup into the members of
 * clsParameters. A single static table links each key to its member, its kind and its default, and
 * both resets and the loader walk that table. LoadParameters puts the defaults in place first and
 * then lets the rows override them, so a key without an active row ends at its default.
 * Parameters() gives out the one shared instance that callers load and read.
 */
#include "Parameters.h"

#include "ProgramState.h"
#include "platform/db/Connection.h"

#include <iterator>

namespace {

// Tells LoadParameters which values may change a setting. The first two kinds need a row with a
// flag pointer and the last two a row with a text pointer, because the loader follows the pointer
// by kind without testing it.
enum class Kind {
    Switch,     // set only by exactly "1"
    SwitchOn,   // on by default, cleared only by exactly "0"
    Text,       // takes any non-empty value as read
    UpperText,  // takes any non-empty value, upper-cased
};

} // namespace

// One row of the table. It holds pointers to members, not to values, so the same static table
// works for whichever instance applies it through this->*.
struct clsParameters::Setting {
    const char *key;                     // matched exactly, case counts
    Kind kind;
    // Null for a text. The resets test this pointer, not the kind, to tell switches from texts, so
    // each row must set exactly one of flag and text.
    bool clsParameters::*flag;           // for the switches
    QString clsParameters::*text;        // for the texts
    // Used by resetToLoadDefaults only; resetToUnloaded ignores it. A switch takes its default
    // from its kind instead.
    const char *defaultText;             // load default of a text (nullptr: empty)
};

// Returns the table and writes its length to count, which must not be null. A new parameter needs
// its member and one row here; the loops over the table pick it up without change.
const clsParameters::Setting *clsParameters::settingsTable(int *count)
{
    // One row per property, each with its one key.
    static const Setting table[] = {
        {"NurseValidateIfORProcedure", Kind::Switch, &clsParameters::m_ValidateIfORProcedure, nullptr, nullptr},
        {"DRRevenueForRequestingDoctor", Kind::Text, nullptr, &clsParameters::m_RevenueForRequestingDoctor, nullptr},
        {"NurseAllowExcludePackageItems", Kind::Switch, &clsParameters::m_AllowExcludePackageItems, nullptr, nullptr},
        {"DRAllowPostChargesCashPatient", Kind::Switch, &clsParameters::m_AllowPostChargesCashPatient, nullptr, nullptr},
        {"DRAllowInternationalRate", Kind::Switch, &clsParameters::m_AllowInternationalRate, nullptr, nullptr},
        {"NurseEditNurseNotes", Kind::Switch, &clsParameters::m_EditNurseNotes, nullptr, nullptr},
        {"BirCSlipFormat", Kind::Text, nullptr, &clsParameters::m_BirCSlipFormat, nullptr},
        {"FifteenCSlipFormat", Kind::Switch, &clsParameters::m_FifteenCSlipFormat, nullptr, nullptr},
        {"HideProcedureSuppliesRpt", Kind::Switch, &clsParameters::m_HideProcedureSuppliesRpt, nullptr, nullptr},
        {"CSlipFormat", Kind::Text, nullptr, &clsParameters::m_NewCSlipFormat, nullptr},
        {"DRShowCF4", Kind::Switch, &clsParameters::m_ShowCF4, nullptr, nullptr},
        {"CF4RequireStart", Kind::Text, nullptr, &clsParameters::m_RequireCF4Start, nullptr},
        {"NoPNFByPass", Kind::Switch, &clsParameters::m_NoPNFByPass, nullptr, nullptr},
        {"CheckPNF", Kind::Switch, &clsParameters::m_CheckPNF, nullptr, nullptr},
        {"TestServerIP", Kind::Text, nullptr, &clsParameters::m_TestServer, nullptr},
        {"LiveServerIP", Kind::Text, nullptr, &clsParameters::m_LiveServer, nullptr},
        {"HideServerIP", Kind::Switch, &clsParameters::m_HideServerIP, nullptr, nullptr},
        {"DRShowDosagePostMedicines", Kind::Switch, &clsParameters::m_ShowDosagePostMedicines, nullptr, nullptr},
        {"OutInPHICSameChecking", Kind::Switch, &clsParameters::m_OutInPHICSameChecking, nullptr, nullptr},
        {"DisableRoomTransferNotice", Kind::Switch, &clsParameters::m_DisableRoomTransferNotice, nullptr, nullptr},
        {"DREnableChartEntry", Kind::Switch, &clsParameters::m_EnableChartEntry, nullptr, nullptr},
        {"ORDontRequireCirc", Kind::Switch, &clsParameters::m_DontRequireCirc, nullptr, nullptr},
        {"ORDontRequireScrub", Kind::Switch, &clsParameters::m_DontRequireScrub, nullptr, nullptr},
        {"ORDontRequireAnesthesia", Kind::Switch, &clsParameters::m_DontRequireAnesthesia, nullptr, nullptr},
        {"ORDontRequireAnes", Kind::Switch, &clsParameters::m_DontRequireAnes, nullptr, nullptr},
        {"ORUseNonPHICDescription", Kind::Switch, &clsParameters::m_UseNonPHICDescription, nullptr, nullptr},
        {"ORRequireChartCategory", Kind::Switch, &clsParameters::m_RequireChartCategory, nullptr, nullptr},
        {"ORDontRequirePHICCode", Kind::Switch, &clsParameters::m_DontRequirePHICCOde, nullptr, nullptr},
        {"ORShowCompleteInc", Kind::Switch, &clsParameters::m_ShowCompleteInc, nullptr, nullptr},
        {"ClinicalOperationWithNoPostCharge", Kind::Switch, &clsParameters::m_ClinicalOperationWithNoPostCharge, nullptr, nullptr},
        {"ORShowAnesthesiaDone", Kind::Switch, &clsParameters::m_ShowAnesthesiaDone, nullptr, nullptr},
        {"DRDisableDcrOrder", Kind::Switch, &clsParameters::m_DisableDcrOrder, nullptr, nullptr},
        {"NurseHideCSPHRequestAmt", Kind::Switch, &clsParameters::m_HideCSPHRequestAmt, nullptr, nullptr},
        {"DRDontAllowINCPackage", Kind::Switch, &clsParameters::m_DontAllowINCPackage, nullptr, nullptr},
        {"DRProceduresAllSection", Kind::Switch, &clsParameters::m_DRProceduresAllSection, nullptr, nullptr},
        {"UseNewDRMarkUp", Kind::Switch, &clsParameters::m_UseNewDRMarkUp, nullptr, nullptr},
        {"AllowDRToDischarge", Kind::Switch, &clsParameters::m_AllowDRToDischarge, nullptr, nullptr},
        {"AskForHAMADetails", Kind::Switch, &clsParameters::m_AskForHAMADetails, nullptr, nullptr},
        {"DRRateIforER", Kind::Switch, &clsParameters::m_RateIforER, nullptr, nullptr},
        {"DRHMORateByRoomClass", Kind::Switch, &clsParameters::m_DRHMORateByRoomClass, nullptr, nullptr},
        {"EnableDRHMORate", Kind::Switch, &clsParameters::m_EnableDRHMORate, nullptr, nullptr},
        {"ClinAssessRequireDx", Kind::Switch, &clsParameters::m_ClinAssessRequireDx, nullptr, nullptr},
        {"NotifyZeroAmount", Kind::Switch, &clsParameters::m_NotifyZeroAmount, nullptr, nullptr},
        {"HidePackageItemPrice", Kind::Switch, &clsParameters::m_HidePackageItemPrice, nullptr, nullptr},
        {"DontMixPackages", Kind::Switch, &clsParameters::m_DontMixPackages, nullptr, nullptr},
        {"OnlyShowPackageCSlip", Kind::Switch, &clsParameters::m_OnlyShowPackageCSlip, nullptr, nullptr},
        {"NoDirectReturnSupplies", Kind::Switch, &clsParameters::m_NoDirectReturnSupplies, nullptr, nullptr},
        {"DRSupplyRateBasePType", Kind::Switch, &clsParameters::m_SupplyRateBasePType, nullptr, nullptr},
        {"NoPackageRevoke", Kind::Switch, &clsParameters::m_NoPackageRevoke, nullptr, nullptr},
        {"NoPackageItemExclude", Kind::Switch, &clsParameters::m_NoPackageItemExclude, nullptr, nullptr},
        {"DRDefaultDosage", Kind::UpperText, nullptr, &clsParameters::m_DefaultDosage, nullptr},
        {"MultiCancel", Kind::Switch, &clsParameters::m_MultiCancel, nullptr, nullptr},
        {"InventoryRoomClassRate", Kind::Switch, &clsParameters::m_InventoryRoomClassRate, nullptr, nullptr},
        {"DisablePackageIfNotTagged", Kind::Switch, &clsParameters::m_DisablePackageIfNotTagged, nullptr, nullptr},
        {"EnablePulmoResultPrint", Kind::Switch, &clsParameters::m_EnablePulmoResultPrint, nullptr, nullptr},
        {"DRShowReprintLab", Kind::Switch, &clsParameters::m_ShowReprintLab, nullptr, nullptr},
        {"DRAllowPostChargeCashBasisPx", Kind::Switch, &clsParameters::m_AllowPostChargeCashBasisPx, nullptr, nullptr},
        {"DisableLBCancellation", Kind::Switch, &clsParameters::m_DisableLBCancellation, nullptr, nullptr},
        {"DRClinicalAssessmentRateByAccomodation", Kind::SwitchOn, &clsParameters::m_ClinicalAssessmentRateByAccomodation, nullptr, nullptr},
        {"DRClinicalAssessmentRate", Kind::Text, nullptr, &clsParameters::m_ClinicalAssessmentRate, "A"},
        {"DRAllowRequestPersonalPx", Kind::Switch, &clsParameters::m_DRAllowRequestPersonalPx, nullptr, nullptr},
        {"DREnableCashAssessmentForAll", Kind::Switch, &clsParameters::m_EnableCashAssessmentForAll, nullptr, nullptr},
        {"DRSupervisorEditAmountPostCharge", Kind::Switch, &clsParameters::m_SupervisorEditAmountPostCharge, nullptr, nullptr},
    };
    *count = int(std::size(table));
    // The table is static, so the pointer stays valid after the return, and each call hands out
    // the same rows.
    return table;
}

// Turns every switch off and empties every text, including those with another load default.
// DRClinicalAssessmentRateByAccomodation is false and DRClinicalAssessmentRate empty after this,
// while resetToLoadDefaults gives true and "A".
void clsParameters::resetToUnloaded()
{
    int count = 0;
    const Setting *table = settingsTable(&count);
    for (int i = 0; i < count; ++i) {
        // The index and the member access bind tighter than "->*", so this applies the row's
        // member pointer to the current object.
        if (table[i].flag)
            this->*table[i].flag = false;
        else
            (this->*table[i].text).clear();
    }
}

// Sets the values that hold when the database has nothing to say about a key; the loader relies on
// this as its starting point.
void clsParameters::resetToLoadDefaults()
{
    int count = 0;
    const Setting *table = settingsTable(&count);
    for (int i = 0; i < count; ++i) {
        const Setting &s = table[i];
        // A Switch starts false and a SwitchOn true, so the loader needs to handle only the one
        // value that departs from the default.
        if (s.flag)
            this->*s.flag = (s.kind == Kind::SwitchOn);
        else
            this->*s.text = s.defaultText ? QString::fromLatin1(s.defaultText) : QString();
    }
}

// Replaces all settings from the database. Errors from the query or from reading rows pass to the
// caller; whatever was set up to that point stays.
void clsParameters::LoadParameters()
{
    // Must come before the rows are applied: the loader never sets a Switch back to false, so a
    // key removed or deactivated since the last load would otherwise stay on. Coming before the
    // query as well, it leaves the defaults in force when the query fails.
    resetToLoadDefaults();

    // A row with another status is not fetched, which has the same effect as having no row for
    // that key.
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("select * from STATION..tbNurseSetup where status = '1'"));

    int count = 0;
    const Setting *table = settingsTable(&count);
    // Rows arrive in no stated order, which matters if a key occurs twice. A Switch with "1" and
    // "0" ends true and a SwitchOn with "0" and "1" ends false, whichever comes first; for a text
    // the last non-empty value read wins.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Neither trimmed nor case-folded: a key must match exactly.
        const QString field = rs.text(QStringLiteral("Field"));
        const QString value = rs.text(QStringLiteral("value"));
        for (int i = 0; i < count; ++i) {
            const Setting &s = table[i];
            // A field that matches no key runs through the whole table and changes nothing, so
            // unrelated rows may share the database table.
            if (field != QLatin1String(s.key))
                continue;
            switch (s.kind) {
            case Kind::Switch:
                // Other values, such as "true" or "01", leave the switch at false.
                if (value == QLatin1String("1"))
                    this->*s.flag = true;
                break;
            case Kind::SwitchOn:
                // An empty value, or one such as "2", leaves the switch on.
                if (value == QLatin1String("0"))
                    this->*s.flag = false;
                break;
            case Kind::Text:
                // An empty value keeps the default: for DRClinicalAssessmentRate "" leaves "A",
                // while "B" replaces it.
                if (!value.isEmpty())
                    this->*s.text = value;
                break;
            case Kind::UpperText:
                // A value of "po" is stored as "PO", so readers of this text must compare with
                // upper case.
                if (!value.isEmpty())
                    this->*s.text = value.toUpper();
                break;
            }
            // The breaks above leave only the switch; this one ends the table scan, since a key
            // belongs to a single row.
            break;
        }
    }
}

// Gives every caller a reference to the same object, so a reload through one of them is seen by
// all. It does not load anything itself: LoadParameters has to run before the values reflect the
// database.
clsParameters &Parameters()
{
    static clsParameters instance;
    return instance;
}
