-- params: @HospNum, @IDNum, @BriefHistory, @PEskin, @PEheadneck, @PEthorax, @PEabdomen, @PEextremeties, @PElympnodes, @PEgenitalia, @PErectal, @PEneurological, @PH1, @PH2, @PH3, @PH4, @PSH1, @PSH2, @PSH3, @FH1, @FH2, @FH3, @FH4, @TransDate, @UserID, @Others, @PEOthers
-- The nursing profile of an admission or visit, written over or added, and
-- the station log's line of it, as the User Logs report lists it under "Edit
-- Patient Profile".
-- @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
UPDATE STATION..tbNurseProfile
   SET BriefHistory = @BriefHistory, PEskin = @PEskin, PEheadneck = @PEheadneck, PEthorax = @PEthorax,
       PEabdomen = @PEabdomen, PEextremeties = @PEextremeties, PElympnodes = @PElympnodes,
       PEgenitalia = @PEgenitalia, PErectal = @PErectal, PEneurological = @PEneurological,
       PH1 = @PH1, PH2 = @PH2, PH3 = @PH3, PH4 = @PH4, PSH1 = @PSH1, PSH2 = @PSH2, PSH3 = @PSH3,
       FH1 = @FH1, FH2 = @FH2, FH3 = @FH3, FH4 = @FH4,
       TransDate = CONVERT(datetime, @TransDate), UserID = @UserID, Others = @Others, PEOthers = @PEOthers
 WHERE Hospnum = @HospNum AND IDNum = @IDNum;
INSERT INTO STATION..tbNurseProfile
    (Hospnum, IDNum, BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes,
     PEgenitalia, PErectal, PEneurological, PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, FH3, FH4,
     TransDate, UserID, Others, PEOthers)
SELECT @HospNum, @IDNum, @BriefHistory, @PEskin, @PEheadneck, @PEthorax, @PEabdomen, @PEextremeties, @PElympnodes,
       @PEgenitalia, @PErectal, @PEneurological, @PH1, @PH2, @PH3, @PH4, @PSH1, @PSH2, @PSH3, @FH1, @FH2, @FH3, @FH4,
       CONVERT(datetime, @TransDate), @UserID, @Others, @PEOthers
 WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurseProfile WHERE Hospnum = @HospNum AND IDNum = @IDNum);
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IDNum, GETDATE(), 'EDIT PATIENT PROFILE', @UserID, HOST_NAME(), 'DR')
