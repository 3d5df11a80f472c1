#pragma once

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Laboratory-result viewer and printer of the wider system (ProgID
// "LabReports.Labresultviewer"), held in `LabResultViewer`. The caller sets
// the properties, then calls Show_Results, which returns when the viewer is
// closed. The stand-in shows the laboratory's result lines of one request
// (RequestNum) or, without one, of one charge slip (CSNumber) of the
// admission or visit IDNumber.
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

    // The rows the viewer shows: Exam, Parameter, Result, Unit, NormalValue,
    // Flag, ResultDate, one per result line, in the laboratory's order.
    QString statement() const;
    void Show_Results();
};
