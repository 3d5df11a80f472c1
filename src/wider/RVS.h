#pragma once

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Relative-value-scale lookup of the wider system (ProgID "RVSTessix.RVS"),
// held in `RVSLookup`. `List` lets the user pick a code of the scale
// (MEDICARE..tbMedRVS, described by a linked procedure of
// MEDICARE..tbMed_Procedures where there is one) and keeps the pick in
// RVSCode, RVSDescription and RVSPoints.
class RVS : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The connection the picker reads (not owned). Start-up does not connect
    // the component; its caller hands it the shared connection.
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection *connection() const { return m_connection; }

    // Shows the picker modally. True when a code was picked; otherwise the
    // three values are emptied. Throws db::DbError when it has no connection
    // or the list cannot be read.
    bool List();

    // The last pick: the code, its description (upper case) and its points
    // (the scale's unit value, as text).
    QString RVSCode;
    QString RVSDescription;
    QString RVSPoints;

    // A search key typed before the picker opens (empty lists the whole scale).
    QString SearchKey;

private:
    db::Connection *m_connection = nullptr;
};
