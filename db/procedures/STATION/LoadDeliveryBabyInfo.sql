-- params: @TransNum
-- The babies of one delivery, in the column order of the delivery window's
-- baby grid (the delivery mode as its description).
SELECT BABYNAME AS [Baby Number], SEX AS Sex, BABYOUT AS [Baby Out], APGAR,
       PLACENTAOUT AS [Placent Out], WEIGHT AS [Weight(kg)], LENGTH AS [Length (cm)],
       HEADC AS [Head C.], CHESTC AS [Chest C.], ABDOMINALC AS [Abdominal C.], ARMC AS [Arm C.],
       RECTALC AS [Rectal C.], TEMPERATURE AS Temperature, MOTHERBP AS [BP of Mother],
       DELIVERYMODE AS [Delivery Mode], REMARKS AS Remarks
  FROM STATION..TBDELIVERYBABYINFO
 WHERE TRANSNUM = @TransNum
 ORDER BY BabyID
