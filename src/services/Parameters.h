/*
 * Keeps one private field for each setting and hands it out through a const getter of the same
 * name, so code that holds the object can read settings but has no setter to change them. A
 * setting is either a switch (bool) or a text (QString). Values change as a whole: LoadParameters
 * starts from the load defaults and lays the rows over them, while resetToUnloaded goes back to
 * the blank state. Readers share one object through Parameters(), so a reload is seen by the next
 * getter call everywhere.
 */
#pragma once

// The site's feature switches and texts, read from the rows of
// STATION..tbNurseSetup whose status is '1'. Read-only for everybody but
// LoadParameters; one program-wide instance, Parameters().

#include <QString>

class clsParameters {
public:
    // The constructor leaves the object in the unloaded state through the field initialisers
    // below; it reads nothing from the database. An object made this way is separate from the one
    // Parameters() returns and does not share its values.
    clsParameters() = default;
    // Copying is ruled out so that nobody works on a stale duplicate by accident: `auto p =
    // Parameters();` does not compile, whereas `auto &p = Parameters();` does and follows later
    // loads.
    clsParameters(const clsParameters &) = delete;
    clsParameters &operator=(const clsParameters &) = delete;

    // The getters are plain reads and never trigger a load. Before the first load they answer with
    // the unloaded values, so a False switch can mean either "switched off" or "not loaded yet".
    bool ValidateIfORProcedure() const { return m_ValidateIfORProcedure; }
    // Text getters return a QString by value. A caller that keeps the result keeps the old text
    // after the next LoadParameters, so ask again when the current setting matters.
    QString RevenueForRequestingDoctor() const { return m_RevenueForRequestingDoctor; }
    bool AllowExcludePackageItems() const { return m_AllowExcludePackageItems; }
    bool AllowPostChargesCashPatient() const { return m_AllowPostChargesCashPatient; }
    bool AllowInternationalRate() const { return m_AllowInternationalRate; }
    bool EditNurseNotes() const { return m_EditNurseNotes; }
    QString BirCSlipFormat() const { return m_BirCSlipFormat; }
    // A switch, although BirCSlipFormat and NewCSlipFormat beside it are texts; the three cannot
    // be tested in the same way.
    bool FifteenCSlipFormat() const { return m_FifteenCSlipFormat; }
    bool HideProcedureSuppliesRpt() const { return m_HideProcedureSuppliesRpt; }
    QString NewCSlipFormat() const { return m_NewCSlipFormat; }
    bool ShowCF4() const { return m_ShowCF4; }
    // A text, not a switch: test its content or isEmpty(), since it has no True or False of its
    // own.
    QString RequireCF4Start() const { return m_RequireCF4Start; }
    bool NoPNFByPass() const { return m_NoPNFByPass; }
    bool CheckPNF() const { return m_CheckPNF; }
    QString TestServer() const { return m_TestServer; }
    QString LiveServer() const { return m_LiveServer; }
    bool HideServerIP() const { return m_HideServerIP; }
    bool ShowDosagePostMedicines() const { return m_ShowDosagePostMedicines; }
    bool OutInPHICSameChecking() const { return m_OutInPHICSameChecking; }
    bool DisableRoomTransferNotice() const { return m_DisableRoomTransferNotice; }
    bool EnableChartEntry() const { return m_EnableChartEntry; }
    // Named in the negative and False until set, so before a load `!DontRequireCirc()` is true.
    // The same holds for the other switches whose names start with Dont, No or Disable.
    bool DontRequireCirc() const { return m_DontRequireCirc; }
    bool DontRequireScrub() const { return m_DontRequireScrub; }
    bool DontRequireAnesthesia() const { return m_DontRequireAnesthesia; }
    // Separate from DontRequireAnesthesia in spite of the similar name: each has its own field,
    // and setting one leaves the other as it was.
    bool DontRequireAnes() const { return m_DontRequireAnes; }
    bool UseNonPHICDescription() const { return m_UseNonPHICDescription; }
    bool RequireChartCategory() const { return m_RequireChartCategory; }
    // The capital O in the name is part of the identifier; callers must spell it the same way.
    bool DontRequirePHICCOde() const { return m_DontRequirePHICCOde; }
    bool ShowCompleteInc() const { return m_ShowCompleteInc; }
    bool ClinicalOperationWithNoPostCharge() const { return m_ClinicalOperationWithNoPostCharge; }
    bool ShowAnesthesiaDone() const { return m_ShowAnesthesiaDone; }
    bool DisableDcrOrder() const { return m_DisableDcrOrder; }
    bool HideCSPHRequestAmt() const { return m_HideCSPHRequestAmt; }
    bool DontAllowINCPackage() const { return m_DontAllowINCPackage; }
    bool DRProceduresAllSection() const { return m_DRProceduresAllSection; }
    bool UseNewDRMarkUp() const { return m_UseNewDRMarkUp; }
    bool AllowDRToDischarge() const { return m_AllowDRToDischarge; }
    bool AskForHAMADetails() const { return m_AskForHAMADetails; }
    bool RateIforER() const { return m_RateIforER; }
    bool DRHMORateByRoomClass() const { return m_DRHMORateByRoomClass; }
    bool EnableDRHMORate() const { return m_EnableDRHMORate; }
    bool ClinAssessRequireDx() const { return m_ClinAssessRequireDx; }
    bool NotifyZeroAmount() const { return m_NotifyZeroAmount; }
    bool HidePackageItemPrice() const { return m_HidePackageItemPrice; }
    bool DontMixPackages() const { return m_DontMixPackages; }
    bool OnlyShowPackageCSlip() const { return m_OnlyShowPackageCSlip; }
    bool NoDirectReturnSupplies() const { return m_NoDirectReturnSupplies; }
    bool SupplyRateBasePType() const { return m_SupplyRateBasePType; }
    bool NoPackageRevoke() const { return m_NoPackageRevoke; }
    bool NoPackageItemExclude() const { return m_NoPackageItemExclude; }
    QString DefaultDosage() const { return m_DefaultDosage; }
    bool MultiCancel() const { return m_MultiCancel; }
    bool InventoryRoomClassRate() const { return m_InventoryRoomClassRate; }
    bool DisablePackageIfNotTagged() const { return m_DisablePackageIfNotTagged; }
    bool EnablePulmoResultPrint() const { return m_EnablePulmoResultPrint; }
    bool ShowReprintLab() const { return m_ShowReprintLab; }
    // Not an alias of AllowPostChargesCashPatient: the two are stored apart and can differ.
    bool AllowPostChargeCashBasisPx() const { return m_AllowPostChargeCashBasisPx; }
    bool DisableLBCancellation() const { return m_DisableLBCancellation; }
    bool ClinicalAssessmentRateByAccomodation() const { return m_ClinicalAssessmentRateByAccomodation; }
    // The rate is kept as text, so a caller that calculates with it has to convert it and decide
    // what an empty text means. ClinicalAssessmentRateByAccomodation is the separate switch.
    QString ClinicalAssessmentRate() const { return m_ClinicalAssessmentRate; }
    bool DRAllowRequestPersonalPx() const { return m_DRAllowRequestPersonalPx; }
    bool EnableCashAssessmentForAll() const { return m_EnableCashAssessmentForAll; }
    bool SupervisorEditAmountPostCharge() const { return m_SupervisorEditAmountPostCharge; }

    // Resets every value to its load default, then applies the settings rows
    // in the order the server returns them. A database error ends the load
    // where it happened and is passed on (db::DbError); what was set stays.
    void LoadParameters();

    // Back to the state before the first load: every switch False, every text
    // empty (also the two whose load default differs).
    void resetToUnloaded();

private:
    // Only declared here, so the layout of a table entry stays out of the header and can change
    // without touching the code that includes it.
    struct Setting;
    // Static because the table describes the settings and not one object's values. A bare pointer
    // carries no length, so the number of entries comes back through `count`.
    static const Setting *settingsTable(int *count);
    // Kept apart from resetToUnloaded because two values differ between the states. A reload has
    // to begin here: a setting whose row is no longer active would otherwise keep its value from
    // the load before.
    void resetToLoadDefaults();

    // The initialisers from here on are the unloaded state, not the load defaults. A new switch
    // needs its False here, since a bool without an initialiser would start undefined.
    bool m_ValidateIfORProcedure = false;
    // Text fields need no initialiser: a default-constructed QString is already empty.
    QString m_RevenueForRequestingDoctor;
    bool m_AllowExcludePackageItems = false;
    bool m_AllowPostChargesCashPatient = false;
    bool m_AllowInternationalRate = false;
    bool m_EditNurseNotes = false;
    QString m_BirCSlipFormat;
    bool m_FifteenCSlipFormat = false;
    bool m_HideProcedureSuppliesRpt = false;
    QString m_NewCSlipFormat;
    bool m_ShowCF4 = false;
    QString m_RequireCF4Start;
    bool m_NoPNFByPass = false;
    bool m_CheckPNF = false;
    QString m_TestServer;
    QString m_LiveServer;
    bool m_HideServerIP = false;
    bool m_ShowDosagePostMedicines = false;
    bool m_OutInPHICSameChecking = false;
    bool m_DisableRoomTransferNotice = false;
    bool m_EnableChartEntry = false;
    bool m_DontRequireCirc = false;
    bool m_DontRequireScrub = false;
    bool m_DontRequireAnesthesia = false;
    bool m_DontRequireAnes = false;
    bool m_UseNonPHICDescription = false;
    bool m_RequireChartCategory = false;
    bool m_DontRequirePHICCOde = false;
    bool m_ShowCompleteInc = false;
    bool m_ClinicalOperationWithNoPostCharge = false;
    bool m_ShowAnesthesiaDone = false;
    bool m_DisableDcrOrder = false;
    bool m_HideCSPHRequestAmt = false;
    bool m_DontAllowINCPackage = false;
    bool m_DRProceduresAllSection = false;
    bool m_UseNewDRMarkUp = false;
    bool m_AllowDRToDischarge = false;
    bool m_AskForHAMADetails = false;
    bool m_RateIforER = false;
    bool m_DRHMORateByRoomClass = false;
    bool m_EnableDRHMORate = false;
    bool m_ClinAssessRequireDx = false;
    bool m_NotifyZeroAmount = false;
    bool m_HidePackageItemPrice = false;
    bool m_DontMixPackages = false;
    bool m_OnlyShowPackageCSlip = false;
    bool m_NoDirectReturnSupplies = false;
    bool m_SupplyRateBasePType = false;
    bool m_NoPackageRevoke = false;
    bool m_NoPackageItemExclude = false;
    QString m_DefaultDosage;
    bool m_MultiCancel = false;
    bool m_InventoryRoomClassRate = false;
    bool m_DisablePackageIfNotTagged = false;
    bool m_EnablePulmoResultPrint = false;
    bool m_ShowReprintLab = false;
    bool m_AllowPostChargeCashBasisPx = false;
    bool m_DisableLBCancellation = false;
    bool m_ClinicalAssessmentRateByAccomodation = false;
    QString m_ClinicalAssessmentRate;
    bool m_DRAllowRequestPersonalPx = false;
    bool m_EnableCashAssessmentForAll = false;
    bool m_SupervisorEditAmountPostCharge = false;
};

// The program-wide instance, created on first use.
clsParameters &Parameters();
