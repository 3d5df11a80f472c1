-- params: @ReaderID, @RequestNum
-- The details of an ECG ("E") or pulmonary ("R") result for its report row.
SELECT e.rhythm, e.atrial, e.ventric, e.pwave, e.pr_inter, e.qrs, e.st_seg, e.twave, e.qt_inter, e.interpret,
       e.ExamTime, e.ResidentID, e.bp, e.WT, NULL AS Transtime, NULL AS Height, NULL AS Result
  FROM STATION..tbHSResultECG e
 WHERE e.RequestNum = @RequestNum AND @ReaderID = 'E'
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
       p.Transtime, p.Height, p.Result
  FROM STATION..tbPFResultDetail p
 WHERE p.RequestNum = @RequestNum AND @ReaderID = 'R'
