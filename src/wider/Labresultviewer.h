#pragma once

#include <QObject>

// Laboratory-result viewer and printer of the wider system (ProgID
// "LabReports.Labresultviewer"), held in `LabResultViewer`.
class Labresultviewer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
