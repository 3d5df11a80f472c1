-- Operating charts of the demo hospital: the OR's procedure and
-- anesthesia-type catalogues the chart looks codes up in, and
-- the stored chart of the twin delivery posted to 600014 (the other
-- postings of the delivery room have no chart yet).
-- Rows of shared catalogues are added only when absent.

-- The delivery room's procedures as the operating room knows them (section
-- "OR"), and the anesthesia types (section "EA").
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA)
SELECT 'DR601', 'OR', 'LOW TRANSVERSE CESAREAN SECTION', 'PRC', 'OB', 28000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'OR' AND OtherRevenueID = 'DR601');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA)
SELECT 'DR001', 'OR', 'NORMAL SPONTANEOUS DELIVERY', 'PRC', 'OB', 8000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'OR' AND OtherRevenueID = 'DR001');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA)
SELECT 'EA001', 'EA', 'GENERAL ENDOTRACHEAL ANESTHESIA', 'SRV', 6000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EA' AND OtherRevenueID = 'EA001');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA)
SELECT 'EA002', 'EA', 'SPINAL ANESTHESIA', 'SRV', 4500
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EA' AND OtherRevenueID = 'EA002');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA)
SELECT 'EA003', 'EA', 'EPIDURAL ANESTHESIA', 'SRV', 5000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EA' AND OtherRevenueID = 'EA003');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA)
SELECT 'EA004', 'EA', 'LOCAL ANESTHESIA', 'SRV', 1200
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EA' AND OtherRevenueID = 'EA004');

-- The chart of 600014's twin delivery (times of day kept on 1900-01-01).
INSERT INTO STATION..tbDRChart
    (OPERATINGNUM, HOSPNUM, IDNUM, TRANSDATE, USERID, SurgeonID1, SurgeonID2, SurgeonID3, SnurseID1, SnurseID2,
     CnurseID1, CnurseID2, AnestheID, Anesthesia, OperationDate, OperationTime1, OperationTime2, ProcedureID,
     Category, SC, prod, psod, procnd, psoc, meds, drains, pf, ot, PatientType, StationID, REFNUM, EntryTime,
     AnesthesiaTime, AROD, Remarks, PHICCODE, PatientIn, PatientOut, ORNumber, Opfindings, Anesth1, Anesth2,
     Nurse3, CNOthers, SNOthers, RVSUnit, OtherSurgeons, Prophylaxis, OperationDateEnd, SpecificDesc,
     Instrument, Sutures, AnesthesiaEndTime) VALUES
    (7001, '600004', '600014', '2026-12-11 10:15:00', 'N001', 'D002', 'D001', NULL, 'N604', NULL,
     'N602', NULL, 'D006', 'LOCAL ANESTHESIA', '2026-12-11 00:00:00', '1900-01-01 09:00:00', '1900-01-01 09:45:00', 'DR001',
     '2', 'Y', 'G4P3 PU 37 WEEKS AOG, TWIN GESTATION, IN LABOR', 'G4P5 PU 37 WEEKS AOG DELIVERED, LIVE TWINS',
     'FAIR', 'STABLE', 'OXYTOCIN 10 U IM AFTER DELIVERY OF THE SECOND TWIN', 'NONE', 'NONE',
     'SPONTANEOUS VERTEX DELIVERY OF TWIN A, ASSISTED BREECH DELIVERY OF TWIN B, EPISIORRHAPHY', 'I', 'DR',
     'DR600014A', '1900-01-01 08:35:00', '1900-01-01 08:50:00', NULL, 'Blood loss about 450 mL', '59409',
     '1900-01-01 08:40:00', '1900-01-01 10:00:00', 'DR OPERATING ROOM', 'DICHORIONIC DIAMNIOTIC TWINS, PLACENTAE COMPLETE',
     NULL, NULL, 'N601', 'STUDENT NURSE DELA PAZ', NULL, '30', NULL, 'NONE', '2026-12-11 00:00:00', NULL,
     'Y', 'Y', '1900-01-01 09:50:00');
