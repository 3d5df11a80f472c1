/*
 * Stores the laboratory lines of a send as rows for the printed request form and opens that
 * report. saveLabRequestForm reads the lines, has writeLabFormRows store them in one transaction,
 * then passes the heading values to showLabRequestForm. The form key ties the two halves together:
 * rows and report must be given the same one, here the send's id. reportLabFormFailure words the
 * message for a form that failed after the requests themselves were saved.
 */
#include "orders/LabRequestForm.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "services/reportcalls/ReportCall.h"

namespace orders {

QVariantList labRequestFormParameters(const LabFormValues &v)
{
    // The values carry no names, so their order is what matches them to the report's parameters. A
    // stat of "Y", with or without blanks around it, prints STAT; anything else, a small "y"
    // included, prints ROUTINE.
    QVariantList values{settings().HospitalAddress, settings().HospitalPhone, v.txtPno, v.txtId, v.txtPatient,
                        v.txtAge, v.txtSex, v.txtRoom, v.accommodation, v.referenceNum, v.formKey,
                        v.stat.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                        checkValues().TransplantText, checkValues().DialysisText, v.doctorName, v.patientKind,
                        v.userCode, v.section};
    // Null is the test, not empty: a reprint sends 19 values, a first print 18.
    if (!v.copyMark.isNull())
        values.append(v.copyMark);
    return values;
}

void writeLabFormRows(db::Connection &connection, const QString &userCode, const QString &formKey,
                      const QList<LabRequestFormRow> &rows, const QString &printGroup)
{
    // The cleanup, the new rows and their print groups share this transaction, committed only
    // after the last row.
    db::Transaction form(connection);
    // Takes the same user and key as the rows saved below, so it has to stay ahead of the loop.
    connection.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {userCode, formKey});
    for (const LabRequestFormRow &row : rows) {
        connection.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                        {QStringLiteral("NS"), row.exam, row.specimen, userCode, row.section, row.requestUser, row.stat,
                         row.accountNumber, row.requestNum, row.doctorCode, row.requestDate, userCode, formKey});
        // An empty group leaves the communication file alone. Rows that share a request number
        // merely repeat the update with the same value.
        if (!printGroup.isEmpty())
            connection.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET PRINTGROUP = ? "
                                              "WHERE REQUESTNUM = ? AND REVENUEID = 'LB'"),
                               {printGroup, row.requestNum});
    }
    form.commit();
}

void showLabRequestForm(const LabFormValues &values)
{
    // The same null test as in labRequestFormParameters, so the title and the number of parameters
    // change together.
    const bool reprint = !values.copyMark.isNull();
    reportcalls::showReport({QStringLiteral("\\Reports\\LabRequestForm.RPT"), labRequestFormParameters(values), false,
                             reprint ? QStringLiteral("REPRINT LABORATORY REQUEST FORM") : QStringLiteral("LABORATORY REQUEST FORM"),
                             reprint});
}

void saveLabRequestForm(db::Connection &connection, const SendContext &send, const SentRequests &sent,
                        const LabFormPatient &patient)
{
    // Comes before the form is shown because labRequestFormParameters takes the transplant and
    // dialysis texts from this same checkValues() object.
    SetPatientTagTexts(checkValues());
    const db::Recordset lines = connection.call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                                                {send.txtId.trimmed(), send.userCode.trimmed(),
                                                 sent.labReferenceNum.trimmed(), send.sendId});
    // A send without laboratory lines writes and prints nothing. This return also guarantees that
    // rows.last() below has a row to read.
    if (lines.isEmpty())
        return;
    QList<LabRequestFormRow> rows;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const auto text = [&](const char *field) { return lines.textAt(row, QString::fromLatin1(field)); };
        rows.append({text("ExamID"), text("SpecimenID"), text("SectionID"), send.userCode, text("Stat"),
                     patient.accountNumber.trimmed(), text("RequestNum"), send.doctorCode, send.requestDate()});
    }
    // The send's id groups its laboratory requests for the reprint.
    writeLabFormRows(connection, send.userCode, send.sendId, rows,
                     Parameters().ShowReprintLab() ? send.sendId : QString());
    // Runs after the rows are committed and outside their transaction, so an exception while
    // writing them leaves this call unmade.
    connection.call(QStringLiteral("STATION..sp_Nurse_ClearStatRequest"),
                    {send.sendId});

    LabFormValues values;
    values.txtPno = patient.txtPno;
    values.txtId = patient.txtId;
    values.txtPatient = patient.txtPatient;
    values.txtAge = patient.txtAge;
    values.txtSex = patient.txtSex;
    values.txtRoom = patient.txtRoom;
    // An outpatient's own accommodation value is not used; this fixed text takes its place.
    values.accommodation = patient.inPatient ? patient.accommodation : QStringLiteral("OPD/HEMODIALYSIS");
    values.referenceNum = sent.labReferenceNum;
    values.formKey = send.sendId;
    // The heading has room for one stat mark and one section, and both come from the last line
    // read.
    values.stat = rows.last().stat;
    values.doctorName = send.doctorName;
    values.patientKind = patient.inPatient ? QStringLiteral("In-Patient") : QStringLiteral("Out-Patient");
    values.userCode = send.userCode;
    values.section = rows.last().section;
    showLabRequestForm(values);
}

void reportLabFormFailure(const std::exception &e, const QString &referenceNum)
{
    // The requests are committed: say so, so that nobody sends them twice.
    const QString sent = referenceNum.trimmed().isEmpty()
                             ? QStringLiteral("The request(s) were sent and saved.")
                             : QStringLiteral("The request(s) were sent and saved under laboratory request number ")
                                   + referenceNum.trimmed() + QStringLiteral(".");
    // Follows the same setting that makes saveLabRequestForm store a print group, so the reprint
    // window is suggested only where sends are grouped for it.
    const QString again = Parameters().ShowReprintLab()
                              ? QStringLiteral("Print it again from Inquiry, \"Reprint Laboratory Request Forms\".")
                              : QStringLiteral("Please notify your IT department to print it again.");
    prompts::information(sent + QStringLiteral(" Only the laboratory request form could not be printed:")
                             + QStringLiteral("\r\n\r\n") + ErrorDescription(e) + QStringLiteral("\r\n\r\n") + again,
                         QStringLiteral("Notification"));
}

}   // namespace orders
