-- A baby row somebody filled. A row with every column empty (left by Enter
-- at the end of the last baby's row, which older saves stored) is no baby:
-- it is neither counted nor printed.
-- Tested column by column (a column of spaces alone is empty), so that a
-- filled name ends the test at once.
--
-- {Baby}: the alias of STATION..TBDELIVERYBABYINFO in the layout's statement.
(RTRIM({Baby}.BABYNAME) <> '' OR RTRIM({Baby}.SEX) <> '' OR RTRIM({Baby}.BABYOUT) <> '' OR RTRIM({Baby}.APGAR) <> '' OR RTRIM({Baby}.PLACENTAOUT) <> '' OR RTRIM({Baby}.WEIGHT) <> '' OR RTRIM({Baby}.LENGTH) <> '' OR RTRIM({Baby}.HEADC) <> '' OR RTRIM({Baby}.CHESTC) <> '' OR RTRIM({Baby}.ABDOMINALC) <> '' OR RTRIM({Baby}.ARMC) <> '' OR RTRIM({Baby}.RECTALC) <> '' OR RTRIM({Baby}.TEMPERATURE) <> '' OR RTRIM({Baby}.MOTHERBP) <> '' OR RTRIM({Baby}.DELIVERYMODE) <> '' OR RTRIM({Baby}.REMARKS) <> '')
