/*
 * Fills a chart header without a chart around it. The constructor and every later reload copy the
 * chosen patient first and then let the registry fill the gaps, so a failed or empty registry read
 * still leaves what the patient list gave.
 */
#include "chart/CurrentPatientChart.h"

#include "chart/ChartComponents.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Prompts.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "wider/PatientRecords.h"

CurrentPatientChart::CurrentPatientChart(QWidget *window)
    : m_window(window)
{
    reloadPatient();
}

bool CurrentPatientChart::inPatientChart() const
{
    // Any type but "O" counts as in-patient, an empty one included.
    return m_patient.PatientType != QLatin1String("O");
}

void CurrentPatientChart::exitChart()
{
    if (!prompts::question(QStringLiteral("Do you want to close the current window?"), QStringLiteral("Confirmation")))
        return;
    // The QPointer turns null when the widget is destroyed. window() closes the whole top-level
    // window, not just the widget given.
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
    m_patient = chosenPatient();
    // Starts blank, so the diet and admitting texts shown for the previous patient do not carry
    // over.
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
        const PatientHeader h = loadPatientHeader(chart::patientSearch(), p.IDNum.trimmed(), p.HospNum.trimmed());
        if (!h.found)
            return;
        // What the patient list gave stands; the registry fills the rest.
        auto fill = [](QString &box, const QString &value) {
            if (box.isEmpty())
                box = value;
        };
        fill(m_header.txtPno, h.hospNum);
        fill(m_header.txtPatient, h.name().trimmed());
        fill(m_header.txtRoom, h.roomId);
        fill(m_header.txtAge, h.age);
        // Nothing above sets the sex, so the registry's value is taken without fill().
        m_header.txtSex = h.sex;
        if (m_header.txtDateAdmitted.isEmpty())
            m_header.txtDateAdmitted = formats::formatDateTime(h.admitted);
    } catch (const std::exception &) {
        // Without the registry row the header shows what the patient list gave.
    }
}
