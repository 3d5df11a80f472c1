#pragma once

// The hospital's configuration: the first row of PATIENT_DATA..tbHospitalInfo
// and of STATION..tbNursing_Settings, held program-wide. Every window reads
// these values directly; LoadHospitalSettings refreshes them.

#include <QString>

struct HospitalSettingsValues {
    // PATIENT_DATA..tbHospitalInfo (column in the comment where it differs)
    QString HospitalName;                                   // Company
    QString HospitalAddress;                                // Address1
    bool UseGenericDrugList = false;                        // Bygeneric
    QString MTSServerName;
    bool IsNursePrint = false;
    QString HospitalPhone;                                  // PhoneNum
    QString SiteCode;                                       // clientname
    QString HospitalTIN;                                    // TinNo
    bool IsLBDirectCharging = false;
    bool IsXRDirectCharging = false;
    bool IsUSDirectCharging = false;
    bool IsCTDirectCharging = false;
    bool IsHSDirectCharging = false;
    bool IsShowAmount = false;
    bool IsPrintChargeSlip = false;
    bool IsAllowRoomTransferWithPendingRequest = false;
    bool IsAllowZeroAmountForORProcedures = false;
    bool IsAllowSupervisorCodeForCancellationOfCharges = false;
    bool IsAllowPostReturnMedicinesInDR = false;
    bool IsAllowClinicalAssessmentWithoutValidation = false;
    bool IsAllowEntryOfReasonForCancellation = false;
    int PSIOxygenComputationType = 0;                       // 16-bit on the server
    bool IsStat = false;                                    // isstat
    double CashStatRate = 0;
    bool AllowZeroOnHand = false;
    bool IsCompanyPrice = false;
    bool IsAllowEditAmount = false;                         // isAllowEditAmount
    bool IsShowMarkUp = false;
    bool RequireRadioReason = false;                        // blnRequireRadioReason
    bool HighAlert = false;
    bool AutoBillingDate = false;
    bool IsAllowNurseToDischarge = false;
    bool IsORTechPrint = false;                             // isORTechPrint

    // STATION..tbNursing_Settings
    bool EnableMotherLabor = false;
    bool ValidateUnusedMedClearance = false;
    bool DRNoPreprinted = false;
    bool ShowPrecautions = false;
    bool NoRequestingAfterFinalNotice = false;
    bool AppendDrugDescCharge = false;
    bool PrintPHCSRequest = false;
    int AssessmentMaxItems = 0;                             // 16-bit on the server
    bool DRShowLabSpecimen = false;
    bool NurseResultDispositionOnly = false;
};

HospitalSettingsValues &settings();

// Everything back to empty, False or 0: the state before the first load.
void resetHospitalSettings();

// session().ServerDate from the server ("select GETDATE() AS Tdate").
// Throws db::DbError when the statement fails.
void LoadServerDate();

// Refreshes settings() from the two rows, then reloads Parameters(). Flags and
// integers start from False/0 on every load; texts, UseGenericDrugList and
// CashStatRate keep their earlier value when their column is missing or Null.
// Never throws: a failing step is skipped.
void LoadHospitalSettings();
