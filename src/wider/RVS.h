#pragma once

#include <QObject>

// Relative-value-scale lookup of the wider system (ProgID "RVSTessix.RVS"),
// held in `RVSLookup`.
class RVS : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
