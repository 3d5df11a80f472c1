#pragma once

// What the windows call on the code search: SearchListing(text, kind) and
// the record of each kind. clsCodeSearch carries it; it asks its owner for
// the connection and the search mode.

#include "CodeSearchRecords.h"

#include <QString>

class QWidget;
namespace db { class Connection; }

class CodeSearchListing : public CodeSearchRecords {
public:
    virtual ~CodeSearchListing() = default;

    // The section a kind-21 search (other revenues) is narrowed to: "OR",
    // "EA", a department code. It keeps its value between calls.
    QString OtherSectionID;

    // Interactive (search mode on): a text that is exactly a code of the
    // kind is taken at once; otherwise the kind's list opens filtered by the
    // text (all entries for an empty text) and the user picks one. Silent
    // (search mode off): only an exact code is accepted.
    // True when an entry was picked or accepted; it is then in the kind's
    // record: DoctorRecord (kind 1), DietRecord (6), StationRecord (10),
    // DosageRecord (16), LabExamRecord (18), OtherRevenueRecord (21),
    // UltrasoundRecord (27), XrayExamRecord (29). An unknown kind or no
    // connection gives False; a failing statement is shown to the user and
    // gives False.
    bool SearchListing(const QString &text, int kind);

protected:
    virtual db::Connection *searchConnection() const = 0;
    virtual bool searchMode() const = 0;
};
