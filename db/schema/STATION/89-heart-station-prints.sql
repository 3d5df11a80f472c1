-- What the heart station and the pulmonary section record beyond a result's
-- reading, for their printed forms: an ECG's measurements, a pulmonary
-- test's time, height and result, and the findings of the other forms (echo,
-- vascular and transcranial studies), line by line.
CREATE TABLE STATION..tbHSResultECG (
    RequestNum      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    rhythm          TEXT COLLATE CI,
    atrial          TEXT COLLATE CI,
    ventric         TEXT COLLATE CI,
    pwave           TEXT COLLATE CI,
    pr_inter        TEXT COLLATE CI,
    qrs             TEXT COLLATE CI,
    st_seg          TEXT COLLATE CI,
    twave           TEXT COLLATE CI,
    qt_inter        TEXT COLLATE CI,
    interpret       TEXT COLLATE CI,
    ExamTime        TEXT COLLATE CI,
    ResidentID      TEXT COLLATE CI,
    bp              TEXT COLLATE CI,
    WT              TEXT COLLATE CI
);
CREATE TABLE STATION..tbPFResultDetail (
    RequestNum      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Transtime       TEXT COLLATE CI,
    Height          TEXT COLLATE CI,
    Result          TEXT COLLATE CI
);
CREATE TABLE STATION..tbHSResultFinding (
    RequestNum      TEXT COLLATE CI NOT NULL,
    LineNum         INTEGER NOT NULL,
    Finding         TEXT COLLATE CI,
    Value           TEXT COLLATE CI,
    NormalValue     TEXT COLLATE CI,
    PRIMARY KEY (RequestNum, LineNum)
);
-- The examinations of a heart-station package request, each with its own
-- request number and form.
CREATE TABLE STATION..tbHSPackageExam (
    IDNum           TEXT COLLATE CI NOT NULL,
    PackageRequest  TEXT COLLATE CI NOT NULL,
    LineNum         INTEGER NOT NULL,
    RequestNum      TEXT COLLATE CI NOT NULL,
    FormType        TEXT COLLATE CI,
    PRIMARY KEY (IDNum, PackageRequest, LineNum)
);
-- The report rows a double-click on an ECG or pulmonary result writes.
CREATE TABLE STATION..tbNurseECGReport (
    ReportID        INTEGER PRIMARY KEY AUTOINCREMENT,
    rhythm TEXT COLLATE CI, atrial TEXT COLLATE CI, ventric TEXT COLLATE CI, pwave TEXT COLLATE CI,
    pr_inter TEXT COLLATE CI, qrs TEXT COLLATE CI, st_seg TEXT COLLATE CI, twave TEXT COLLATE CI,
    qt_inter TEXT COLLATE CI, interpret TEXT COLLATE CI, PatientName TEXT COLLATE CI, IDNum TEXT COLLATE CI,
    Age TEXT COLLATE CI, ResultDate TEXT COLLATE CI, ExamTime TEXT COLLATE CI, RoomID TEXT COLLATE CI,
    AttendingDoctor TEXT COLLATE CI, Cardiologist TEXT COLLATE CI, ResidentID TEXT COLLATE CI,
    bp TEXT COLLATE CI, WT TEXT COLLATE CI
);
CREATE TABLE STATION..tbNursePulmoReport (
    ReportID        INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName TEXT COLLATE CI, Age TEXT COLLATE CI, Extra TEXT COLLATE CI, RoomID TEXT COLLATE CI,
    Sex TEXT COLLATE CI, AttendingDoctor TEXT COLLATE CI, Transtime TEXT COLLATE CI, Height TEXT COLLATE CI,
    ResultDate TEXT COLLATE CI, Result TEXT COLLATE CI, Cardiologist TEXT COLLATE CI, IDNum TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseECGReport_IDNum ON STATION..tbNurseECGReport(IDNum);
CREATE INDEX ix_tbNursePulmoReport_IDNum ON STATION..tbNursePulmoReport(IDNum);
