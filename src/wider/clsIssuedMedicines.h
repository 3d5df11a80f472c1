#pragma once

#include "wider/ComponentConnection.h"

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
namespace db { class Connection; }

// Issued-items picker of the wider system (ProgID
// "IssuedItems.clsIssuedMedicines"), held in `IssuedMedicines`: lists what
// the pharmacy or the central supply issued to a visit and lets the nurse
// choose one issued line.
class clsIssuedMedicines : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnection(const QString &connectionString) { return connectWith(connectionString); }
    void setConnection(db::Connection *connection) { m_connection = connection; }

    // One issued line: an item on a charge slip, with the quantity still
    // held by the patient (issued less returned on credit memos).
    struct IssuedLine {
        QString chargeSlip;
        QString code;
        QString description;
        double quantity = 0;
    };

    // The lines still held of the visit: medicines (location "20") when
    // `DrugsORCSR` is set, else supplies; only those of `chargeSlip` when
    // it is not empty. Throws db::DbError.
    QList<IssuedLine> issuedLines(const QString &idNum, const QString &chargeSlip = {}) const;

    // Every issued line of the visit with what the patient still holds of
    // it (0 or less when all of it came back): issued on the stock card less
    // the returns on credit memos, the stock card's and those still waiting
    // in the station's credit-memo file (STATION..tbNurseCreditMemoFile,
    // where a return stays alone until its stock-card line is written). Each
    // of `location`, `chargeSlip` and `code` narrows the lines when it is
    // not empty. Throws db::DbError.
    static QList<IssuedLine> heldLines(db::Connection &connection, const QString &idNum, const QString &location,
                                       const QString &chargeSlip = {}, const QString &code = {});

    // The code of the line the nurse chose ("" when none); afterwards
    // `Chargeslip` and `IssuedQuantity` describe that line.
    QString ListIssuedbyDrugs(const QString &idNum, const QString &title);
    // The same among the lines of one charge slip.
    QString ShowList(const QString &idNum, const QString &chargeSlip, QLabel *patientName);

    bool DrugsORCSR = true;
    QString Chargeslip;
    double IssuedQuantity = 0;

protected:
    // Shows the lines and answers the index chosen, -1 for none. Tests
    // answer from a script instead.
    virtual int chooseLine(const QList<IssuedLine> &lines, const QString &title);

private:
    QString pick(const QList<IssuedLine> &lines, const QString &title);
    db::Connection *m_connection = nullptr;
};
