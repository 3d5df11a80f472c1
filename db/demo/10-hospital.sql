-- The demo hospital: its information row, the station's nursing settings,
-- the feature-flag rows, the nurse users of department "82" and their rights.

INSERT INTO PATIENT_DATA..tbHospitalInfo
    (Company, Address1, Bygeneric, MTSServerName, IsNursePrint, PhoneNum, clientname, TinNo,
     IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging,
     IsShowAmount, IsPrintChargeSlip, IsAllowRoomTransferWithPendingRequest, IsAllowZeroAmountForORProcedures,
     IsAllowSupervisorCodeForCancellationOfCharges, IsAllowPostReturnMedicinesInDR,
     IsAllowClinicalAssessmentWithoutValidation, IsAllowEntryOfReasonForCancellation,
     PSIOxygenComputationType, isstat, CashStatRate, AllowZeroOnHand, IsCompanyPrice, isAllowEditAmount,
     IsShowMarkUp, blnRequireRadioReason, HighAlert, AutoBillingDate, IsAllowNurseToDischarge, isORTechPrint)
VALUES
    ('ST. BRIGID GENERAL HOSPITAL', '1200 Magsaysay Avenue, San Roque, Cebu City', 0, 'APPSRV01', 1,
     '(032) 255-0101', 'DEMO', '004-512-778-000',
     1, 1, 0, 0, 0,
     1, 1, 0, 0,
     1, 1,
     0, 1,
     1, 1, 30, 0, 0, 0,
     0, 0, 1, 1, 1, 1);

INSERT INTO STATION..tbNursing_Settings
    (EnableMotherLabor, ValidateUnusedMedClearance, DRNoPreprinted, ShowPrecautions, NoRequestingAfterFinalNotice,
     AppendDrugDescCharge, PrintPHCSRequest, AssessmentMaxItems, DRShowLabSpecimen, NurseResultDispositionOnly)
VALUES (1, 0, 0, 1, 1, 0, 1, 15, 1, 0);

INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES
    ('NurseEditNurseNotes', '1', '1'),
    ('DRShowCF4', '0', '1'),
    ('DREnableChartEntry', '1', '1'),
    ('DRRevenueForRequestingDoctor', 'OR', '1'),
    ('CSlipFormat', '000000', '1'),
    ('DRDefaultDosage', 'as needed', '1'),
    ('DRClinicalAssessmentRate', 'A', '1'),
    ('UseNewDRMarkUp', '1', '0'),
    ('HideServerIP', '0', '1');

-- Nurse users of the Delivery Room (password department code "82").
-- Demo passwords: N001 "nurse1", N002 "nurse2", N003 "nurse3", N010 "admin".
INSERT INTO PASSWORD..tbPasswordMain
    (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment, Position, AccessCode, Status) VALUES
    ('N001', 'SANTOS', 'MARIA', 'CRUZ', '82', 'HEAD NURSE', '5B985B8C4EE750', 'A'),
    ('N002', 'REYES', 'ANA', 'LOPEZ', '82', 'STAFF NURSE', '5B985B8C4EE753', 'A'),
    ('N003', 'DELA CRUZ', 'JOSE', 'RAMOS', '82', 'OR TECHNICIAN', '5B985B8C4EE752', 'A'),
    ('N010', 'VILLANUEVA', 'CARMEN', 'DIAZ', '82', 'NURSE SUPERVISOR', '5BED 735D06B', 'A'),
    ('L001', 'GARCIA', 'PEDRO', 'SORIANO', '31', 'MEDICAL TECHNOLOGIST', '5B985B8C4EE750', 'A');

INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES
    ('N001', '|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|36|37|38'),
    ('N002', '|1|3|6|10|11|12'),
    ('N003', '|3|10|36'),
    ('N010', '|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|29|36|37|38');

INSERT INTO STATION..tbNurseUserSettings (ItemID, Description, Status) VALUES
    ('1', 'Request medicines, supplies and examinations', 'A'),
    ('2', 'Cancel requested examinations', 'A'),
    ('3', 'Post charges', 'A'),
    ('4', 'Discharge patients', 'A'),
    ('5', 'Transfer room of patients', 'A'),
    ('6', 'Post new diet and send clearance', 'A'),
    ('9', 'Assessment entry', 'A'),
    ('10', 'View results', 'A'),
    ('11', 'Update patient profile', 'A'),
    ('12', 'Schedule operation', 'A'),
    ('13', 'Receivable entry', 'A'),
    ('16', 'Print results', 'A'),
    ('17', 'Print statement of account', 'A'),
    ('18', 'Detailed income report and packages', 'A'),
    ('19', 'View statement of account', 'A'),
    ('20', 'Charge slip setting', 'A'),
    ('21', 'Summary income report', 'A'),
    ('22', 'Revoke charges and assessments', 'A'),
    ('29', 'Supervisor', 'A'),
    ('36', 'Save clinical operation', 'A'),
    ('37', 'Reset clinical operation', 'A'),
    ('38', 'Revoke packages', 'A');

-- The station's counters: next charge slip, in- and out-patient slips, assessment.
INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (1001, 501, 301, 201);
