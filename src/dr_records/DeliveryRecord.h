#pragma once

// A delivery of a mother (a row of STATION..tbDRMasterFile) with its babies
// (rows of STATION..TBDELIVERYBABYINFO under its delivery number), as the
// delivery window reads and saves it.
//
// A delivery records one posting of a delivery procedure: the mother's
// admission or visit number, the reference number and the procedure code of
// the posted charge. Several workstations may have the same posting open; a
// save stores only over what its window read.

#include "dr_records/RowsAsRead.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db { class Connection; }

namespace dr_records {

struct DeliveryPosting {
    QString idNum;
    QString refNum;
    QString procedureId;
};

// What a window read of a stored delivery: its number (0 while none is
// stored) and every value of its row and its babies' rows.
struct DeliveryAsRead {
    qint64 number = 0;
    QStringList rows;
};

// The delivery `number` of the mother as it is stored now; number 0 when
// there is none.
DeliveryAsRead readDelivery(db::Connection &connection, const QString &idNum, qint64 number,
                            ReadFor purpose = ReadFor::Window);

// The number of the delivery stored for a posting (the latest, should an
// older data folder hold two); 0 when none.
qint64 deliveryOfPosting(db::Connection &connection, const DeliveryPosting &posting);

// One baby row as the grid holds it: columns 1 to 16 ("Baby Number" to
// "Remarks", the delivery mode by its description) and the mode's id.
struct BabyEntry {
    QStringList cells;
    int modeId = 0;
};

// A baby row nobody filled: every column blank.
bool isBlankBaby(const QStringList &cells);

struct DeliverySave {
    DeliveryPosting posting;
    QString motherLastName;    // how a message names her
    DeliveryAsRead asRead;     // what the window read
    QVariantList arguments;    // the 36 values of STATION..sp_Save_Delivery_List_new
    QList<BabyEntry> babies;   // the babies to store, in order
    QString user;              // the validated user
};

// Stores the delivery and its babies in one transaction (the delivery, which
// gives a new one its number, then its babies in place of those stored
// before, and the log row), after checking inside it that the delivery is
// still what the window read: a new one that the posting still has no
// delivery, a stored one that it was not saved since. Otherwise throws
// db::ChangedMeanwhile ("ALPHA's delivery for DR600011A was saved meanwhile
// on another workstation by REYES. ...") and stores nothing. Returns the
// delivery's number.
qint64 saveDelivery(db::Connection &connection, const DeliverySave &save);

} // namespace dr_records
