#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

namespace db { class Connection; }

// Laboratory-result viewer and printer of the wider system (ProgID
// "LabReports.Labresultviewer"), held in `LabResultViewer`. The caller sets
// the properties, then calls Show_Results, which returns when the viewer is
// closed. The stand-in shows the laboratory's result lines of one request
// (RequestNum) or, without one, of one charge slip (CSNumber) of the
// admission or visit IDNumber; with AutoPrint it prints them instead, as
// the report "LaboratoryResult.rpt" (ViewMode 1 straight to the printer,
// else in a preview the nurse prints from).
class Labresultviewer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    db::Connection *sqlconnection = nullptr;   // the caller's connection (not owned)
    QString RequestNum;
    QString CSNumber;
    QString HospitalNumber;
    QString IDNumber;
    QString RoomNumber;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Status;
    QString UserID;
    QString StationID;
    bool AutoPrint = false;
    short ViewMode = 0;
    // How the program prints a report: the layout path ("\\Reports\\X.rpt"),
    // its values, the preview's title, and whether to print at once. Without
    // one, AutoPrint shows the lines as without it.
    using ReportPrinter = std::function<void(const QString &path, const QVariantList &values, const QString &title,
                                             bool printDirectly)>;
    ReportPrinter printReport;

    // The rows the viewer shows: Exam, Parameter, Result, Unit, NormalValue,
    // Flag, ResultDate, one per result line, in the laboratory's order.
    QString statement() const;
    // The values of "LaboratoryResult.rpt" for the result asked for.
    QVariantList reportValues() const;
    void Show_Results();
};
