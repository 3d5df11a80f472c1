-- params: @IDNum, @TransDate, @BloodPressure, @Temperature, @PulseRate, @RespiratoryRate, @UserID, @OxygenSaturation, @Protocol, @ProtocolNum, @Status
-- One set of vital signs with the monitoring profile it was taken under
-- (@Protocol its text, @ProtocolNum "1" to "6" or empty).
-- @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
INSERT INTO STATION..tbNurseVitalSigns
    (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, OxygenSaturation, UserID,
     ItemID, Protocol, ProtocolNum, Remarks, Remarks2, ScheduleTime, Status)
VALUES (@IDNum, CONVERT(datetime, @TransDate), @BloodPressure, @Temperature, @PulseRate, @RespiratoryRate,
        @OxygenSaturation, @UserID, 'VS', @Protocol, CONVERT(int, NULLIF(@ProtocolNum, '')), '', '', NULL, @Status)
