-- params: @IDNum, @StationID, @PrintGroup, @Mode
-- The laboratory requests the station sent for a patient. Mode '0': every
-- request, newest first, with its print group and laboratory reference
-- number (Chargeslip). Mode '1': the requests of one print group, in the
-- order they were sent, with what the request form prints of each (its own
-- STAT flag, the requesting doctor, the patient kind, the patient's tags);
-- a request sent without a print group is found by its request number.
-- Revoked requests are left out of both: no form names an examination the
-- laboratory was told not to do.
SELECT c.ItemID AS Code, c.Description, c.RequestDate AS Requestdate, c.UserID AS RequestedBy, c.SectionID AS Section,
       c.Stat AS Type, c.Specimen, c.RequestNum, ISNULL(c.PrintGroup, '') AS PrintGroup,
       ISNULL(c.ReferenceNum, '') AS Chargeslip, c.Remarks,
       c.SectionID, c.Specimen AS SpecimenID, c.UserID AS ProcessBy, c.RequestDoctorCode, c.RequestDoctorName, c.PatientType,
       ISNULL(l.TransplantID, '0') AS TRANSPLANT, ISNULL(l.DialysisID, '0') AS DIALYSIS
  FROM STATION..tbNurseCommunicationFile AS c
  LEFT JOIN STATION..tbNurseLogBook AS l ON l.RequestNum = c.RequestNum
 WHERE c.IDNum = RTRIM(@IDNum) AND c.RevenueID = 'LB' AND c.StationID = @StationID
   AND ISNULL(c.RecordStatus, '') <> 'R'
   AND (@Mode = '0'
        OR (@Mode = '1' AND (c.PrintGroup = @PrintGroup OR (ISNULL(c.PrintGroup, '') = '' AND c.RequestNum = @PrintGroup))))
 ORDER BY CASE WHEN @Mode = '0' THEN c.RequestDate END DESC, c.RequestNum
