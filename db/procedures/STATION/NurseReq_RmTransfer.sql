-- params: @IDNum, @RoomID, @TransferDate, @UserID, @RoomRate, @Flag
-- Asks the admitting office to move the admission to another room.
INSERT INTO STATION..tbNurseRoomTransferRequest (IDNum, RoomID, TransferDate, UserID, RoomRate, Flag, RequestDate, Status)
VALUES (@IDNum, @RoomID, @TransferDate, @UserID, @RoomRate, @Flag, GETDATE(), 'P')
