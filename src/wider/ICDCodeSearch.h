#pragma once

#include <QObject>

namespace db { class Connection; }

// ICD code validation of the wider system (ProgID
// "DiagnosisCodes.ICDCodeSearch"), held in `ICDSearch`.
class ICDCodeSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The shared connection (not owned), set at start-up.
    db::Connection *ActiveConnection = nullptr;

    // The chart's F10: the wider system's check of the ICD codes. This
    // stand-in only answers whether it can reach the databases; the chart
    // does not use the answer.
    virtual bool ValidateICDCode() { return ActiveConnection != nullptr; }
};
