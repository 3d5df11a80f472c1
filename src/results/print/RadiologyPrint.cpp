/*
 * Turns a radiology result record into rows of a print table and then opens the report on them.
 * The patient and reading values travel through the table, while the report call carries headings,
 * the user code and the admission number. The table write is therefore committed before the report
 * opens, and a request without a result record stops before anything is written.
 */
#include "results/print/RadiologyPrint.h"

#include "platform/db/Connection.h"
#include "results/RichText.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QTextDocument>

namespace results::print {

namespace {

// The order must match the Field enumerators below, since values are looked up by position:
// Radiologist2 is the fifth name and enumerator 4.
const QStringList resultFieldNames = {QStringLiteral("XrayNum"),      QStringLiteral("Interpretation"),
                                      QStringLiteral("TelNum"),       QStringLiteral("ControlNum"),
                                      QStringLiteral("Radiologist2"), QStringLiteral("Remarks"),
                                      QStringLiteral("RadCode"),      QStringLiteral("Radiologist3"),
                                      QStringLiteral("Radiologist4")};
enum Field { XrayNum, Interpretation, TelNum, ControlNum, Radiologist2, Remarks, RadCode, Radiologist3, Radiologist4 };

QString employeeCode()
{
    return session().CurrentUser ? session().CurrentUser->EmployeeCode : QString();
}

// A reading kept as rich text prints as its words, not as RTF codes.
QString printableReading(const QString &reading)
{
    if (!isRichText(reading))
        return reading;
    QTextDocument document;
    document.setHtml(richTextToHtml(reading));
    return document.toPlainText();
}

} // namespace

QStringList radiologyPrintValues(const RadiologyPrint &p, const QStringList &fields)
{
    // QStringList::value() gives an empty string for an index past the end, so a short field list
    // still yields all 24 values.
    auto field = [&](Field f, bool trimmed) {
        const QString text = fields.value(f);
        return trimmed ? text.trimmed() : text;
    };
    const bool t = p.trimResultFields;
    // The values are handed over in this order, so none may be dropped or moved; the empty string
    // holds the 21st place. XrayNum goes in twice, ninth trimmed on request and sixteenth as it
    // stands. RadCode is trimmed and the reading left untrimmed whatever the flag says.
    return {p.patientName,
            p.hospitalNumber,
            p.doctor,
            p.examName,
            p.civilStatus,
            p.age,
            p.sex,
            p.visitShown,
            field(XrayNum, t),
            p.room,
            p.transactionDate,
            printableReading(field(Interpretation, false)),
            p.readingDoctor,
            p.extraText,
            field(TelNum, t),
            field(XrayNum, false),
            field(ControlNum, false),
            employeeCode(),
            field(Radiologist2, t),
            field(Remarks, t),
            QString(),
            field(RadCode, true),
            field(Radiologist3, t),
            field(Radiologist4, t)};
}

bool PrintRadiologyResult(const RadiologyPrint &p)
{
    db::Connection &connection = sqlconnection();
    const db::Recordset rs = connection.call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                             {p.transactionNumber.trimmed(), int(p.kind)});
    if (rs.eof())
        return false;
    // Null fields print as empty text.
    QStringList fields;
    for (const QString &name : resultFieldNames)
        fields << rs.text(name);

    QVariantList values;
    for (const QString &value : radiologyPrintValues(p, fields))
        values << value;
    {
        // The report finds exactly this print's rows: the old ones go only
        // when the new one is written.
        db::Transaction transaction(connection);
        // User code and admission together pick the rows, so another user's rows for the same
        // admission stay.
        connection.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? and AdmNum = ?"),
                           {employeeCode(), p.visitNumber.trimmed()});
        connection.call(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), values);
        transaction.commit();
    }

    reportcalls::ReportCall call{QStringLiteral("\\Reports\\RadioResult.Rpt"),
                                 {p.sectionTitle, settings().HospitalName.trimmed(),
                                  settings().HospitalAddress.trimmed(), employeeCode().trimmed(),
                                  p.visitNumber.trimmed()},
                                 false,
                                 p.caption};
    call.printDirectly = p.directPrint;
    reportcalls::showReport(call);
    return true;
}

} // namespace results::print
