/*
 * Reads patients, admissions, out-patient visits and rooms from the registry into record objects.
 * A load empties the record but keeps its connection, runs its SQL through lookUp() and copies the
 * first row, so a number that is not found leaves an empty record. Admissions and visits share
 * readStay() for their common columns; an admission then loads its patient with a second query,
 * while a visit leaves that to the caller. DischargePatient() is the one method here that writes
 * to the database.
 */
#include "wider/PatientRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace registry {

namespace {

// Strips the right end only, so leading spaces survive, which QString::trimmed() would remove.
// Text of nothing but spaces runs the loop down to 0 and comes back empty.
QString rtrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Reads the name columns that doctorColumns() produced for the same prefix; the code comes from
// the stay's own column. An empty code returns an empty Doctor without looking at the names.
Doctor doctorFrom(const db::Recordset &rs, const QString &code, const QString &prefix)
{
    Doctor d;
    d.Code = code.trimmed();
    if (d.Code.isEmpty())
        return d;
    d.LastName = rs.text(prefix + QStringLiteral("Last")).trimmed();
    d.FirstName = rs.text(prefix + QStringLiteral("First")).trimmed();
    d.MiddleName = rs.text(prefix + QStringLiteral("Middle")).trimmed();
    // completeName() adds its comma and space even to empty parts, so a code without a last or
    // first name keeps an empty CompleteName instead of bare punctuation.
    if (!d.LastName.isEmpty() || !d.FirstName.isEmpty())
        d.CompleteName = completeName(d.LastName, d.FirstName, d.MiddleName);
    return d;
}

// The doctor columns of one joined doctor row, named <prefix>Last/First/Middle.
QString doctorColumns(const QString &alias, const QString &prefix)
{
    // For alias "d1" and prefix "Att1" this starts with "d1.LastName AS Att1Last". The prefix
    // keeps the names of three doctors apart in one row.
    return QStringLiteral("%1.LastName AS %2Last, %1.FirstName AS %2First, %1.MiddleName AS %2Middle")
        .arg(alias, prefix);
}

// The leading space lets the joins be appended one after another. LEFT keeps the stay in the
// result when its doctor code is empty or unknown. Both arguments become SQL text, unlike the
// stay's number, which is bound to the `?`.
QString doctorJoin(const QString &alias, const QString &codeColumn)
{
    return QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor %1 ON %1.DoctorID = %2").arg(alias, codeColumn);
}

// The name columns of the three doctors of a stay (joined as d1, d2, d3),
// named by the three prefixes.
QString threeDoctorColumns(const QString &p1, const QString &p2, const QString &p3)
{
    return doctorColumns(QStringLiteral("d1"), p1) + QStringLiteral(", ") + doctorColumns(QStringLiteral("d2"), p2)
           + QStringLiteral(", ") + doctorColumns(QStringLiteral("d3"), p3);
}

// The aliases d1, d2 and d3 must stay in step with threeDoctorColumns(): the first code column
// here supplies the names under the first prefix there, and so on. Swapping one side alone would
// put names beside the wrong doctor's code.
QString threeDoctorJoins(const QString &code1, const QString &code2, const QString &code3)
{
    return doctorJoin(QStringLiteral("d1"), code1) + doctorJoin(QStringLiteral("d2"), code2)
           + doctorJoin(QStringLiteral("d3"), code3);
}

Account accountOf(const QString &accountNumber, const QString &company)
{
    Account a;
    a.AccountNumber = accountNumber.trimmed();
    a.Company = company.trimmed();
    return a;
}

// The date the ages are counted on: the server's, as the windows show it.
QDate serverDay(db::Connection &connection)
{
    const QDateTime now = connection.serverDate();
    // The workstation's own date stands in when the server's is not valid, so an age can still be
    // counted.
    return now.isValid() ? now.date() : QDate::currentDate();
}

// A flag column that is true unless it holds a zero (Null counts as approved).
bool approved(const db::Recordset &rs, const QString &field)
{
    // Null is tested first, so flag() is asked only about a recorded value.
    return rs.isNull(field) || rs.flag(field);
}

} // namespace

QString ageInYears(const QDate &birth, const QDate &on)
{
    if (!birth.isValid() || !on.isValid())
        return QString();
    // Only the years are subtracted: a birth on 31 December 2000 counted on 1 January 2024 gives
    // 2024 - 2000 = 24.
    return QString::number(on.year() - birth.year());
}

QString stayAge(const QDate &birth, const QString &recorded, const QDate &on)
{
    // The recorded age is a fixed text of the stay, while the computed one moves with `on`; the
    // recorded text is therefore used only when there is no birth date to count from.
    return birth.isValid() ? ageInYears(birth, on) : recorded.trimmed();
}

QString completeName(const QString &last, const QString &first, const QString &middle)
{
    // The separators are added whatever the parts hold: an empty middle name leaves a space at the
    // end, and three empty parts still give a comma and two spaces. Callers that want an empty
    // text for no name must test first, as doctorFrom() does.
    return rtrimmed(last) + QStringLiteral(", ") + rtrimmed(first) + QLatin1Char(' ') + rtrimmed(middle);
}

QString chargedAccountNumber(const Account &account, const QString &hospitalNumber)
{
    const QString number = account.AccountNumber.trimmed();
    return number.isEmpty() ? hospitalNumber.trimmed() : number;
}

QString guarantorOf(const Account &account, const QString &hospitalNumber)
{
    // With hospital number "1001", an empty account number falls back to "1001" and gives
    // "PERSONAL", as does an account number of "1001". Account "C20" differs, so its company is
    // returned.
    return chargedAccountNumber(account, hospitalNumber) == hospitalNumber.trimmed() ? QStringLiteral("PERSONAL")
                                                                                     : account.Company;
}

QString civilStatusDescription(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("S"))
        return QStringLiteral("SINGLE");
    if (c == QLatin1String("M"))
        return QStringLiteral("MARRIED");
    if (c == QLatin1String("W"))
        return QStringLiteral("WIDOWED");
    // Two codes share this description, so the code cannot be worked back from the text.
    if (c == QLatin1String("SP") || c == QLatin1String("P"))
        return QStringLiteral("SEPARATED");
    if (c == QLatin1String("D"))
        return QStringLiteral("DIVORCED");
    // An unknown code comes back in its own letter case; the upper-case copy serves the
    // comparisons only.
    return code.trimmed();
}

db::Connection &RecordBase::conn() const
{
    // Throwing here turns a forgotten setConnection() into a db::DbError instead of a null pointer
    // being dereferenced.
    if (!m_connection)
        throw db::DbError(QStringLiteral("The patient-search component has no connection."));
    return *m_connection;
}

db::Recordset RecordBase::lookUp(const QString &sql, const QString &key) const
{
    const QString trimmed = key.trimmed();
    // An empty key returns before conn() is called, so it reads as "not found" and does not throw
    // even when no connection was set.
    if (trimmed.isEmpty())
        return db::Recordset();
    return conn().query(sql, {trimmed});
}

// --- PatientRecord -------------------------------------------------------

void PatientRecord::clear()
{
    reset(*this);
}

// The LEFT JOIN keeps patients whose account number has no company row. LoadPatient() reads the
// columns by these names, so a renamed column must change in both places.
QString PatientRecord::statement()
{
    return QStringLiteral(
        "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.CivilStatus, "
        "m.BloodType, m.Address, m.Barangay, m.City, m.Province, m.Father, m.Mother, m.Spouse, m.Religion, "
        "m.Nationality, m.BirthPlace, m.AccountNum, c.Company "
        "FROM PATIENT_DATA..tbMaster m "
        "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = m.AccountNum "
        "WHERE m.HospNum = ?");
}

bool PatientRecord::LoadPatient(const QString &hospitalNumber)
{
    const QString key = hospitalNumber;   // may be our own member, which clear() empties
    clear();
    const db::Recordset rs = lookUp(statement(), key);
    if (rs.isEmpty())
        return false;
    // Set before the rest because the account test further down compares against it; it is also
    // what loaded() looks at.
    HospitalNumber = rs.text(QStringLiteral("HospNum")).trimmed();
    LastName = rs.text(QStringLiteral("LastName"));
    FirstName = rs.text(QStringLiteral("FirstName"));
    MiddleName = rs.text(QStringLiteral("MiddleName"));
    Sex = rs.text(QStringLiteral("Sex")).trimmed();
    BirthDate = rs.dateTime(QStringLiteral("BirthDate"));
    BloodType = rs.text(QStringLiteral("BloodType")).trimmed();
    CivilStatus.Code = rs.text(QStringLiteral("CivilStatus")).trimmed();
    CivilStatus.Description = civilStatusDescription(CivilStatus.Code);
    Address.HouseStreet = rs.text(QStringLiteral("Address")).trimmed();
    Address.Barangay = rs.text(QStringLiteral("Barangay")).trimmed();
    Address.Town = rs.text(QStringLiteral("City")).trimmed();
    Address.Province = rs.text(QStringLiteral("Province")).trimmed();
    QStringList parts;
    // Empty parts are skipped so that no stray commas appear: "12 Main St", "", "Town", "" becomes
    // "12 Main St, Town".
    for (const QString &part : {Address.HouseStreet, Address.Barangay, Address.Town, Address.Province})
        if (!part.isEmpty())
            parts << part;
    Address.CompleteAddress = parts.join(QStringLiteral(", "));
    const QString accountNumber = rs.text(QStringLiteral("AccountNum")).trimmed();
    // The patient's own account has no company.
    Account = accountOf(accountNumber, accountNumber == HospitalNumber ? QString() : rs.text(QStringLiteral("Company")));
    BirthPlace = rs.text(QStringLiteral("BirthPlace")).trimmed();
    // For nationality and religion only the description is filled; their Code stays empty.
    Nationality.Description = rs.text(QStringLiteral("Nationality")).trimmed();
    Religion.Description = rs.text(QStringLiteral("Religion")).trimmed();
    Spouse.SpouseName = rs.text(QStringLiteral("Spouse")).trimmed();
    Father.FatherName = rs.text(QStringLiteral("Father")).trimmed();
    Mother.MotherName = rs.text(QStringLiteral("Mother")).trimmed();
    // Counted once, at loading, on the server's day; a record held longer keeps this age until it
    // is loaded again. Without a birth date it is empty.
    Age = ageInYears(BirthDate.date(), serverDay(conn()));
    return true;
}

void PatientRecord::Refresh()
{
    // Passes the record's own member by reference, which works because LoadPatient() copies the
    // key before clearing. If the patient is no longer found, the record ends up empty.
    if (loaded())
        LoadPatient(HospitalNumber);
}

// --- StayRecord ----------------------------------------------------------

void StayRecord::readStay(const db::Recordset &rs)
{
    // Both stay statements must select the columns read here under exactly these names. The caller
    // has already cleared the record and checked that a row exists; Patient is not touched.
    IDNumber = rs.text(QStringLiteral("IDNum")).trimmed();
    HospitalNumber = rs.text(QStringLiteral("HospNum")).trimmed();
    AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    DischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    // The birth date comes from the master table joined as "bm", so the age is known without
    // loading Patient.
    Age = stayAge(rs.dateTime(QStringLiteral("BirthDate")).date(), rs.text(QStringLiteral("Age")), serverDay(conn()));
    const QString accountNumber = rs.text(QStringLiteral("AccountNum")).trimmed();
    // The patient's own account has no company.
    Account = accountOf(accountNumber, accountNumber == HospitalNumber ? QString() : rs.text(QStringLiteral("Company")));
}

// --- AdmissionRecord -----------------------------------------------------

void AdmissionRecord::clear()
{
    reset(*this);
    // reset() puts back this record's own connection only, and the fresh Patient it assigns has
    // none. Without this line Patient.LoadPatient() would throw for a hospital number that is not
    // empty. A connection given through setConnection() reaches Patient here too, not earlier.
    Patient.setConnection(m_connection);
}

// Room, station, accommodation, company, history and doctors are LEFT JOINs, so an admission
// lacking some of them is still found. Station and accommodation hang on the room row, not on the
// admission. The prefixes Att1, Att2 and Adm are the ones load() passes to doctorFrom().
QString AdmissionRecord::statement()
{
    return QStringLiteral(
        "SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, p.BillingDate, p.RoomID, p.AccountNum, p.Age, bm.BirthDate, "
        "p.AttendingDr1, p.AttendingDr2, p.AdmittingDr, p.HowAdmitted, "
        "p.OkeyLab, p.OkeyXray, p.OkeyUltra, p.OkeyCT, p.OkeyPT, p.OkeyHS, p.OkeyRTS, p.OkeyNU, p.OkeyAU, "
        "p.OkeyPH, p.OkeyCS, "
        "r.RoomClassID, r.RoomRate, r.StationID, s.Station AS StationName, r.AccomodationID, "
        "a.Description AS AccomodationName, c.Company, "
        "h.ADMDiagnosis, h.ChiefComplaint, h.ADMImpression, h.FinalDiagnosis, h.Procedures, ")
        + threeDoctorColumns(QStringLiteral("Att1"), QStringLiteral("Att2"), QStringLiteral("Adm"))
        + QStringLiteral(
              " FROM PATIENT_DATA..tbPatient p"
              " LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID"
              " LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID"
              " LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID"
              " LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = p.AccountNum"
              " LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum"
              " LEFT JOIN PATIENT_DATA..tbMaster bm ON bm.HospNum = p.HospNum")
        + threeDoctorJoins(QStringLiteral("p.AttendingDr1"), QStringLiteral("p.AttendingDr2"), QStringLiteral("p.AdmittingDr"))
        + QStringLiteral(" WHERE p.IDNum = ?");
}

bool AdmissionRecord::load(const QString &idNum)
{
    const QString key = idNum;   // may be our own member, which clear() empties
    clear();
    const db::Recordset rs = lookUp(statement(), key);
    if (rs.isEmpty())
        return false;
    // Must come before the patient is loaded at the end, since it sets the HospitalNumber used
    // there.
    readStay(rs);
    Room.RoomID = rs.text(QStringLiteral("RoomID")).trimmed();
    Room.RoomClassID = rs.text(QStringLiteral("RoomClassID")).trimmed();
    Room.RoomRate = rs.number(QStringLiteral("RoomRate"));
    Room.Station = {rs.text(QStringLiteral("StationID")).trimmed(), rs.text(QStringLiteral("StationName")).trimmed()};
    Room.Accomodation = {rs.text(QStringLiteral("AccomodationID")).trimmed(),
                         rs.text(QStringLiteral("AccomodationName")).trimmed()};
    AttendingDoctor1 = doctorFrom(rs, rs.text(QStringLiteral("AttendingDr1")), QStringLiteral("Att1"));
    AttendingDoctor2 = doctorFrom(rs, rs.text(QStringLiteral("AttendingDr2")), QStringLiteral("Att2"));
    AdmittingDoctor = doctorFrom(rs, rs.text(QStringLiteral("AdmittingDr")), QStringLiteral("Adm"));
    History.AdmittingDiagnosis = rs.text(QStringLiteral("ADMDiagnosis"));
    History.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    History.AdmittingImpression = rs.text(QStringLiteral("ADMImpression"));
    History.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    History.Procedures = rs.text(QStringLiteral("Procedures"));
    HowAdmitted.Code = rs.text(QStringLiteral("HowAdmitted")).trimmed();
    // The statement joins no table of descriptions for this code, so the code serves as its own
    // description.
    HowAdmitted.Description = HowAdmitted.Code;
    OkeyLab = approved(rs, QStringLiteral("OkeyLab"));
    OkeyXray = approved(rs, QStringLiteral("OkeyXray"));
    OkeyUltra = approved(rs, QStringLiteral("OkeyUltra"));
    OkeyCT = approved(rs, QStringLiteral("OkeyCT"));
    OkeyPT = approved(rs, QStringLiteral("OkeyPT"));
    OkeyHS = approved(rs, QStringLiteral("OkeyHS"));
    OkeyRTS = approved(rs, QStringLiteral("OkeyRTS"));
    OkeyNU = approved(rs, QStringLiteral("OkeyNU"));
    OkeyAU = approved(rs, QStringLiteral("OkeyAU"));
    OkeyPH = approved(rs, QStringLiteral("OkeyPH"));
    OkeyCS = approved(rs, QStringLiteral("OkeyCS"));
    // The result is not looked at: an admission whose master record is missing still counts as
    // loaded, with an empty Patient.
    Patient.LoadPatient(HospitalNumber);
    return true;
}

void AdmissionRecord::Refresh()
{
    // IDNumber is emptied inside load(), which therefore works on its own copy of the key.
    if (loaded())
        load(IDNumber);
}

bool AdmissionRecord::DischargePatient(const QString &idNum, const QDateTime &dischargeDateTime,
                                       const QString &resultCode, const QString &dispositionCode,
                                       const QString &userCode, const QString &roomID, const QString &)
{
    // An empty number or an invalid date is refused before the database is touched.
    if (idNum.trimmed().isEmpty() || !dischargeDateTime.isValid())
        return false;
    // The conditions stand in the UPDATE itself, so checking and writing are one step. If the list
    // says room "201" but the admission has moved to "305", no row matches and nothing changes.
    // ISNULL lets an empty roomID match an admission without a room.
    const int changed = conn().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, DischargedBy = ? "
                       "WHERE IDNum = ? AND DcrDate IS NULL AND ISNULL(RoomID, '') = ?"),
        {dischargeDateTime, resultCode, dispositionCode, userCode, idNum.trimmed(), roomID.trimmed()});
    // The record may be holding another admission than the one discharged; only when the numbers
    // match, ignoring case, is its date brought up to date without a reload.
    if (changed > 0 && IDNumber.compare(idNum.trimmed(), Qt::CaseInsensitive) == 0)
        DischargeDate = dischargeDateTime;
    return changed > 0;
}

// --- OutPatientVisit -----------------------------------------------------

void OutPatientVisit::clear()
{
    reset(*this);
    // As for an admission, the emptied Patient needs the connection handed on, or a later
    // Patient.LoadPatient() would throw.
    Patient.setConnection(m_connection);
}

// Doc1, Doc2 and Doc3 must match the prefixes OpenOutPatient() passes to doctorFrom(). The station
// is read from the visit itself, not through a room as for an admission.
QString OutPatientVisit::statement()
{
    return QStringLiteral(
        "SELECT o.IDNum, o.HospNum, o.AdmDate, o.DcrDate, o.BillingDate, o.AccountNum, o.Age, bm.BirthDate, o.RateType, "
        "o.StationID, o.HowAdmitted, o.Doctor1, o.Doctor2, o.Doctor3, c.Company, h.ChiefComplaint, ")
        + threeDoctorColumns(QStringLiteral("Doc1"), QStringLiteral("Doc2"), QStringLiteral("Doc3"))
        + QStringLiteral(
              " FROM PATIENT_DATA..tbOutPatient o"
              " LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum"
              " LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum"
              " LEFT JOIN PATIENT_DATA..tbMaster bm ON bm.HospNum = o.HospNum")
        + threeDoctorJoins(QStringLiteral("o.Doctor1"), QStringLiteral("o.Doctor2"), QStringLiteral("o.Doctor3"))
        + QStringLiteral(" WHERE o.IDNum = ?");
}

bool OutPatientVisit::OpenOutPatient(const QString &idNum, const QString &hospitalNumber)
{
    // Taken before clear() because Refresh() passes this record's own HospitalNumber; read
    // afterwards it would be empty, and the comparison below would be skipped.
    const QString hospNum = hospitalNumber.trimmed();
    const QString key = idNum;   // may be our own member, which clear() empties
    clear();
    const db::Recordset rs = lookUp(statement(), key);
    if (rs.isEmpty())
        return false;
    // A visit belonging to another patient counts as not found. Nothing has been copied from the
    // row yet, so the record stays empty.
    if (!hospNum.isEmpty() && rs.text(QStringLiteral("HospNum")).trimmed().compare(hospNum, Qt::CaseInsensitive) != 0)
        return false;
    readStay(rs);
    RateType = rs.text(QStringLiteral("RateType")).trimmed();
    StationID = rs.text(QStringLiteral("StationID")).trimmed();
    Doctor1 = doctorFrom(rs, rs.text(QStringLiteral("Doctor1")), QStringLiteral("Doc1"));
    Doctor2 = doctorFrom(rs, rs.text(QStringLiteral("Doctor2")), QStringLiteral("Doc2"));
    Doctor3 = doctorFrom(rs, rs.text(QStringLiteral("Doctor3")), QStringLiteral("Doc3"));
    OPDHistory.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    OPDHistory.HowAdmitted.Code = rs.text(QStringLiteral("HowAdmitted")).trimmed();
    OPDHistory.HowAdmitted.Description = OPDHistory.HowAdmitted.Code;
    return true;
}

void OutPatientVisit::Refresh()
{
    if (!loaded())
        return;
    // Remembered now because OpenOutPatient() clears Patient along with the visit and does not
    // load it again.
    const bool patientLoaded = Patient.loaded();
    OpenOutPatient(IDNumber, HospitalNumber);
    // If the visit was not found again, HospitalNumber is empty by now, so this runs no query and
    // Patient stays empty.
    if (patientLoaded)
        Patient.LoadPatient(HospitalNumber);
}

// --- RoomRecord ----------------------------------------------------------

void RoomRecord::clear()
{
    reset(*this);
}

bool RoomRecord::load(const QString &roomID)
{
    clear();
    // Only a room with status 'A' or no status is found; another status gives false and an empty
    // record. The room join of an admission has no such condition, so an admission can show a room
    // that this load does not return.
    const db::Recordset rs = lookUp(QStringLiteral(
        "SELECT r.RoomID, r.RoomClassID, r.RoomRate, r.StationID, s.Station, r.AccomodationID, a.Description "
        "FROM BUILD_FILE..tbCoRoom r "
        "LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
        "LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID "
        "WHERE r.RoomID = ? AND ISNULL(r.Status, 'A') = 'A'"),
        roomID);
    if (rs.isEmpty())
        return false;
    RoomID = rs.text(QStringLiteral("RoomID")).trimmed();
    RoomClassID = rs.text(QStringLiteral("RoomClassID")).trimmed();
    RoomRate = rs.number(QStringLiteral("RoomRate"));
    Station = {rs.text(QStringLiteral("StationID")).trimmed(), rs.text(QStringLiteral("Station")).trimmed()};
    Accomodation = {rs.text(QStringLiteral("AccomodationID")).trimmed(), rs.text(QStringLiteral("Description")).trimmed()};
    return true;
}

} // namespace registry
