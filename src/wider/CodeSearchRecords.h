#pragma once

// The records the code search leaves a picked or accepted entry in, one per
// kind of list. Every record has ResultCode (the entry's code) and the
// columns its kind names; `fields` keeps every column of the row.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

struct CodeRecord {
    QString ResultCode;
    QVariantMap fields;   // every column of the picked row, by the kind's column names

    // A column of the row as text; empty when there is none.
    QString field(const QString &name) const { return db::Recordset::toText(fields.value(name)); }
};

struct DoctorRecordType : CodeRecord {
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

struct DietRecordType : CodeRecord {
    QString Diet;
    QString Remarks;
};

struct StationRecordType : CodeRecord {
    QString Station;
};

struct DosageRecordType : CodeRecord {
    QString Dosage;
    QString Frequency;   // units per dosage, as the catalogue gives it (text)
};

// Prices by rate letter are kept as the catalogue gives them (text).
struct RatedRecord : CodeRecord {
    QString RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI;
};

struct OtherRevenueRecordType : RatedRecord {
    QString OtherRevenue;
};

struct LabExamRecordType : RatedRecord {
    QString LabExam;
    QString LabSectionID;
};

struct XrayExamRecordType : RatedRecord {
    QString XrayExam;
};

struct UltrasoundRecordType : RatedRecord {
    QString UltraExam;
};

struct CTExamRecordType : RatedRecord {
    QString CTExam;
};

struct HSExamRecordType : RatedRecord {
    QString HSExam;   // heart station
};

struct NuclearExamRecordType : RatedRecord {
    QString NuclearExam;
};

struct PTExamRecordType : RatedRecord {
    QString PTExam;   // rehabilitation
};

struct RTSExamRecordType : RatedRecord {
    QString RTSExam;   // pulmonary
};

// What one code search holds after a search: one record per kind.
struct CodeSearchRecords {
    DoctorRecordType DoctorRecord;          // kind 1
    DietRecordType DietRecord;              // kind 6
    StationRecordType StationRecord;        // kind 10
    DosageRecordType DosageRecord;          // kind 16
    OtherRevenueRecordType OtherRevenueRecord;   // kind 21
    LabExamRecordType LabExamRecord;             // kind 18
    XrayExamRecordType XrayExamRecord;           // kind 29
    UltrasoundRecordType UltrasoundRecord;       // kind 27
    CTExamRecordType CTExamRecord;               // kind 14
    HSExamRecordType HSExamRecord;               // kind 17
    NuclearExamRecordType NuclearExamRecord;     // kind 20
    PTExamRecordType PTExamRecord;               // kind 23
    RTSExamRecordType RTSExamRecord;             // kind 25
};

using CodeRow = QVariantMap;

// Sets a record from a row: ResultCode, every field, and the named members.
template <class Record>
void assignRecord(Record &record, const CodeRow &row, std::initializer_list<std::pair<const char *, QString Record::*>> members)
{
    record.ResultCode = db::Recordset::toText(row.value(QStringLiteral("ResultCode")));
    record.fields = row;
    for (const auto &[name, member] : members)
        record.*member = db::Recordset::toText(row.value(QLatin1String(name)));
}

// The nine rate columns of a rated record.
template <class Record>
void assignRates(Record &record, const CodeRow &row)
{
    record.RateA = db::Recordset::toText(row.value(QStringLiteral("RateA")));
    record.RateB = db::Recordset::toText(row.value(QStringLiteral("RateB")));
    record.RateC = db::Recordset::toText(row.value(QStringLiteral("RateC")));
    record.RateD = db::Recordset::toText(row.value(QStringLiteral("RateD")));
    record.RateE = db::Recordset::toText(row.value(QStringLiteral("RateE")));
    record.RateF = db::Recordset::toText(row.value(QStringLiteral("RateF")));
    record.RateG = db::Recordset::toText(row.value(QStringLiteral("RateG")));
    record.RateH = db::Recordset::toText(row.value(QStringLiteral("RateH")));
    record.RateI = db::Recordset::toText(row.value(QStringLiteral("RateI")));
}
