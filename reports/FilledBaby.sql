-- A baby row somebody filled. A row with every column empty (left by Enter
-- at the end of the last baby's row, which older saves stored) is no baby:
-- it is neither counted nor printed.
--
-- {Baby}: the alias of STATION..TBDELIVERYBABYINFO in the layout's statement.
LTRIM(RTRIM(CONCAT({Baby}.BABYNAME, {Baby}.SEX, {Baby}.BABYOUT, {Baby}.APGAR, {Baby}.PLACENTAOUT, {Baby}.WEIGHT, {Baby}.LENGTH, {Baby}.HEADC, {Baby}.CHESTC, {Baby}.ABDOMINALC, {Baby}.ARMC, {Baby}.RECTALC, {Baby}.TEMPERATURE, {Baby}.MOTHERBP, {Baby}.DELIVERYMODE, {Baby}.REMARKS))) <> ''
