#include "chart/CurrentPatientChart.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"
#include "wider/PatientRecords.h"

CurrentPatientChart::CurrentPatientChart(QWidget *window)
    : m_window(window)
{
    reloadPatient();
}

bool CurrentPatientChart::inPatientChart() const
{
    return patient().PatientType != QLatin1String("O");
}

void CurrentPatientChart::exitChart()
{
    if (!prompts::question(QStringLiteral("Do you want to close the current window?"), QStringLiteral("Confirmation")))
        return;
    if (m_window)
        m_window->window()->close();
}

void CurrentPatientChart::showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints)
{
    m_header.txtADMDiagnosis = diagnosis;
    m_header.txtDiagnosis = diagnosis;
    m_header.txtChiefComplaints = chiefComplaints;
}

void CurrentPatientChart::reloadPatient()
{
    const PatientContext &p = patient();
    m_header = ChartHeader{};
    m_header.txtId = p.IDNum;
    m_header.txtPno = p.HospNum;
    m_header.txtPatient = p.PatientName;
    m_header.txtRoom = p.RoomID;
    m_header.txtAge = p.Age;
    m_header.txtDateAdmitted = formats::formatDateTime(formats::parseDateTime(p.AdmissionDate));
    if (p.IDNum.isEmpty())
        return;
    try {
        const bool visit = IsOutPatientVisit(p.IDNum.trimmed());
        const QString sql = visit
            ? QStringLiteral("SELECT v.HospNum, v.AdmDate, 'OPD' AS RoomID, v.Age, m.BirthDate, m.Sex, "
                             "CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName "
                             "FROM PATIENT_DATA..tbOutPatient v LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum "
                             "WHERE v.IDNum = ?")
            : QStringLiteral("SELECT a.HospNum, a.AdmDate, a.RoomID, a.Age, m.BirthDate, m.Sex, "
                             "CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName "
                             "FROM PATIENT_DATA..tbPatient a LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                             "WHERE a.IDNum = ?");
        const db::Recordset rs = sqlconnection().query(sql, {p.IDNum.trimmed()});
        if (rs.isEmpty())
            return;
        // What the patient list gave stands; the registry fills the rest.
        auto fill = [](QString &box, const QString &value) {
            if (box.isEmpty())
                box = value;
        };
        fill(m_header.txtPno, rs.text("HospNum"));
        fill(m_header.txtPatient, rs.text("PatientName").trimmed());
        fill(m_header.txtRoom, rs.text("RoomID"));
        fill(m_header.txtAge,
             registry::stayAge(rs.dateTime("BirthDate").date(), rs.text("Age"), sqlconnection().serverDate().date()));
        m_header.txtSex = rs.text("Sex");
        if (m_header.txtDateAdmitted.isEmpty())
            m_header.txtDateAdmitted = formats::formatDateTime(rs.dateTime("AdmDate"));
    } catch (const std::exception &) {
        // Without the registry row the header shows what the patient list gave.
    }
}
