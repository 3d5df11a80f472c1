/*
 * Holds the table of searchable catalogues and turns an entry of it into SQL. buildKinds()
 * describes each catalogue once: its columns, filters, order and the function that copies a found
 * row into its record. searchCodeRows() lists matches for a typed text and findCodeRow() looks up
 * one exact code; both take their select list and fixed conditions from the same helpers, so they
 * see the same columns and the same active entries. Parameters are bound by position, so values
 * must be appended in the order their placeholders appear in the statement.
 */
#include "CodeSearchKinds.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"

namespace {

// The columns of a priced catalogue: its own, then RateA to RateI (read into
// the record, only Rate A shown in the list).
QVector<CodeSearchColumn> withRates(QVector<CodeSearchColumn> columns)
{
    for (const char *letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
        const QString rate = QStringLiteral("Rate") + QLatin1String(letter);
        // For "B" this gives ISNULL(RateB, 0) read back as RateB, with an empty caption that keeps
        // it out of sight. The closing false keeps rates out of the text search, so a typed number
        // is not compared with prices.
        columns.append({QStringLiteral("ISNULL(%1, 0)").arg(rate), rate,
                        QLatin1String(letter) == QLatin1String("A") ? QStringLiteral("Rate A") : QString(), 1000, false});
    }
    return columns;
}

// A department's examination catalogue: code, description and rates, active
// entries only; the description is read into the record's `description`.
template <class Record>
CodeSearchKind examinationKind(int kind, const char *title, const char *table, const char *codeColumn,
                               const char *descriptionName, Record CodeSearchRecords::*record,
                               QString Record::*description)
{
    // The table's column is Description, but it is selected under descriptionName, for example
    // Description AS XrayExam. The fill function below reads the row by that same name, so the two
    // must agree.
    return {kind, QLatin1String(title), QLatin1String(table), QLatin1String(codeColumn),
            withRates({{QStringLiteral("Description"), QLatin1String(descriptionName), QStringLiteral("Examination"), 3500}}),
            QStringLiteral("ISNULL(Status, 'A') = 'A'"), {}, QStringLiteral("Description"),
            [=](CodeSearchRecords &r, const CodeRow &row) {
                // The function is stored in the kind and runs long after this call, hence the
                // capture by value. descriptionName is captured as a bare pointer, so callers must
                // pass a string literal or other text that lasts as long as the table.
                assignRecord(r.*record, row, {{descriptionName, description}});
                assignRates(r.*record, row);
            }};
}

// Each entry is filled by position in the order of CodeSearchKind's members: number, title, table,
// code column, columns, condition, section column, order, fill. An empty pair of braces leaves
// that member empty. The order of entries does not matter for the lookup, but the numbers must
// differ, because findCodeSearchKind() stops at the first match.
QVector<CodeSearchKind> buildKinds()
{
    QVector<CodeSearchKind> kinds;

    // Specialty is shown and searched but not copied into DoctorRecord by the fill function.
    kinds.append({1, QStringLiteral("Doctors"), QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("DoctorID"),
                  {{QStringLiteral("LastName"), QStringLiteral("LastName"), QStringLiteral("Last Name"), 2000},
                   {QStringLiteral("FirstName"), QStringLiteral("FirstName"), QStringLiteral("First Name"), 2000},
                   {QStringLiteral("MiddleName"), QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 1500},
                   {QStringLiteral("Specialty"), QStringLiteral("Specialty"), QStringLiteral("Specialty"), 1800}},
                  QStringLiteral("ISNULL(Status, 'A') = 'A'"), {}, QStringLiteral("LastName, FirstName"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.DoctorRecord, row,
                                   {{"LastName", &DoctorRecordType::LastName},
                                    {"FirstName", &DoctorRecordType::FirstName},
                                    {"MiddleName", &DoctorRecordType::MiddleName}});
                  }});

    // The expression is used in the search condition as well as in the select list, so a diet with
    // null remarks is searched as if they were empty text.
    kinds.append({6, QStringLiteral("Diets"), QStringLiteral("BUILD_FILE..tbCoDiet"), QStringLiteral("DietID"),
                  {{QStringLiteral("Diet"), QStringLiteral("Diet"), QStringLiteral("Diet"), 2500},
                   {QStringLiteral("ISNULL(Remarks, '')"), QStringLiteral("Remarks"), QStringLiteral("Remarks"), 3000}},
                  QStringLiteral("ISNULL(Status, 'A') = 'A'"), {}, QStringLiteral("Diet"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.DietRecord, row,
                                   {{"Diet", &DietRecordType::Diet}, {"Remarks", &DietRecordType::Remarks}});
                  }});

    // No fixed condition here: stations are listed without looking at a status.
    kinds.append({10, QStringLiteral("Nurse Stations"), QStringLiteral("BUILD_FILE..tbCoStation"),
                  QStringLiteral("StationID"),
                  {{QStringLiteral("Station"), QStringLiteral("Station"), QStringLiteral("Station"), 3000}},
                  {}, {}, QStringLiteral("Station"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.StationRecord, row, {{"Station", &StationRecordType::Station}});
                  }});

    // A dosage without a frequency is read as 1. Frequency is shown but not searched, so typing
    // "2" finds dosages by their code or text and not by how often they are given.
    kinds.append({16, QStringLiteral("Dosages"), QStringLiteral("BUILD_FILE..tbCoDosage"), QStringLiteral("DosageID"),
                  {{QStringLiteral("Dosage"), QStringLiteral("Dosage"), QStringLiteral("Dosage"), 3000},
                   {QStringLiteral("ISNULL(Frequency, 1)"), QStringLiteral("Frequency"), QStringLiteral("Frequency"), 1000, false}},
                  QStringLiteral("ISNULL(Status, 'A') = 'A'"), {}, QStringLiteral("Dosage"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.DosageRecord, row,
                                   {{"Dosage", &DosageRecordType::Dosage}, {"Frequency", &DosageRecordType::Frequency}});
                  }});

    // The one kind with a section column: its rows are narrowed to the caller's OtherSectionID, in
    // the list as well as in the exact lookup.
    kinds.append({21, QStringLiteral("Other Revenues"), QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  QStringLiteral("OtherRevenueID"),
                  withRates({{QStringLiteral("OtherRevenue"), QStringLiteral("OtherRevenue"), QStringLiteral("Description"), 3500}}),
                  QStringLiteral("ISNULL(Status, 'A') = 'A'"), QStringLiteral("OtherSectionID"), QStringLiteral("OtherRevenue"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.OtherRevenueRecord, row, {{"OtherRevenue", &OtherRevenueRecordType::OtherRevenue}});
                      assignRates(r.OtherRevenueRecord, row);
                  }});

    // Written out instead of using examinationKind() because it has a second column for the
    // record. LabSectionID is shown and stored but not searched, and as an ordinary column it
    // narrows nothing.
    kinds.append({18, QStringLiteral("Laboratory Examinations"), QStringLiteral("BUILD_FILE..tbCoLabExam"),
                  QStringLiteral("LabExamID"),
                  withRates({{QStringLiteral("Description"), QStringLiteral("LabExam"), QStringLiteral("Examination"), 3500},
                             {QStringLiteral("ISNULL(LabSectionID, '')"), QStringLiteral("LabSectionID"), QStringLiteral("Section"), 800, false}}),
                  QStringLiteral("ISNULL(Status, 'A') = 'A'"), {}, QStringLiteral("Description"),
                  [](CodeSearchRecords &r, const CodeRow &row) {
                      assignRecord(r.LabExamRecord, row,
                                   {{"LabExam", &LabExamRecordType::LabExam}, {"LabSectionID", &LabExamRecordType::LabSectionID}});
                      assignRates(r.LabExamRecord, row);
                  }});

    kinds.append(examinationKind(29, "X-ray Examinations", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam",
                                 &CodeSearchRecords::XrayExamRecord, &XrayExamRecordType::XrayExam));
    kinds.append(examinationKind(27, "Ultrasound Examinations", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam",
                                 &CodeSearchRecords::UltrasoundRecord, &UltrasoundRecordType::UltraExam));
    kinds.append(examinationKind(14, "CT Examinations", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam",
                                 &CodeSearchRecords::CTExamRecord, &CTExamRecordType::CTExam));
    kinds.append(examinationKind(17, "Heart Station Examinations", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam",
                                 &CodeSearchRecords::HSExamRecord, &HSExamRecordType::HSExam));
    kinds.append(examinationKind(20, "Nuclear Medicine Examinations", "BUILD_FILE..tbCoNucExam", "NucExamID",
                                 "NuclearExam", &CodeSearchRecords::NuclearExamRecord,
                                 &NuclearExamRecordType::NuclearExam));
    kinds.append(examinationKind(23, "Rehabilitation Examinations", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam",
                                 &CodeSearchRecords::PTExamRecord, &PTExamRecordType::PTExam));
    kinds.append(examinationKind(25, "Pulmonary Examinations", "BUILD_FILE..tbCoRTSExam", "RTSExamID", "RTSExam",
                                 &CodeSearchRecords::RTSExamRecord, &RTSExamRecordType::RTSExam));
    return kinds;
}

// For diets the result is "DietID AS ResultCode, Diet AS Diet, ISNULL(Remarks, '') AS Remarks".
// The common alias ResultCode lets the picker read the code without knowing the kind's own column
// name.
QString selectList(const CodeSearchKind &kind)
{
    QStringList columns;
    columns << kind.codeColumn + QStringLiteral(" AS ResultCode");
    for (const CodeSearchColumn &c : kind.columns)
        columns << c.expression + QStringLiteral(" AS ") + c.name;
    return columns.join(QStringLiteral(", "));
}

// Values are keyed by field name, so the picker and the fill functions depend on the aliases of
// selectList() and not on column positions.
QVector<CodeRow> rowsOf(const db::Recordset &rs)
{
    QVector<CodeRow> rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        CodeRow row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row.insert(rs.fieldName(c), rs.valueAt(r, c));
        rows.append(row);
    }
    return rows;
}

// The fixed and the section conditions; the statement text comes only from
// the kinds table, every value is bound.
QStringList baseConditions(const CodeSearchKind &kind, const QString &section, QVariantList &params)
{
    QStringList where;
    // The parentheses keep a condition containing OR in one piece once it is joined to the others
    // with AND.
    if (!kind.condition.isEmpty())
        where << QStringLiteral("(") + kind.condition + QStringLiteral(")");
    if (!kind.sectionColumn.isEmpty()) {
        where << kind.sectionColumn + QStringLiteral(" = ?");
        // Bound even when the section is empty, in which case the column is compared with an empty
        // string rather than left unfiltered. Callers add their own values after this one,
        // matching the place of their conditions in the WHERE clause.
        params << section.trimmed();
    }
    return where;
}

} // namespace

const QVector<CodeSearchKind> &codeSearchKinds()
{
    // Built on the first call and kept until the program ends, so references to entries and the
    // pointers from findCodeSearchKind() stay valid.
    static const QVector<CodeSearchKind> kinds = buildKinds();
    return kinds;
}

// Gives null for a number not in the table; callers must test for it.
const CodeSearchKind *findCodeSearchKind(int kind)
{
    for (const CodeSearchKind &k : codeSearchKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

QVector<CodeRow> searchCodeRows(db::Connection &connection, const CodeSearchKind &kind, const QString &text,
                                const QString &section, int limit)
{
    QVariantList params;
    QStringList where = baseConditions(kind, section, params);
    const QString wanted = text.trimmed();
    // A blank text adds no condition, which lists the catalogue up to the limit.
    if (!wanted.isEmpty()) {
        QStringList any;
        // The code must begin with the text, while the other columns may contain it anywhere. For
        // doctors, "san" gives five alternatives joined by OR: DoctorID beginning with it, or one
        // of the four name and specialty columns containing it, with five patterns bound in that
        // order.
        any << db::likeCondition(kind.codeColumn);
        params << db::likePattern(wanted, db::LikeMatch::Prefix);
        for (const CodeSearchColumn &c : kind.columns) {
            // Skipped before both lines below, so that conditions and bound patterns stay equal in
            // number.
            if (!c.searched)
                continue;
            any << db::likeCondition(c.expression);
            params << db::likePattern(wanted, db::LikeMatch::Contains);
        }
        where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    // The select list and table are put in by one arg() call, so a percent sign with a digit
    // inside the first could not be taken for the place of the second.
    QString sql = QStringLiteral("SELECT TOP %1 %2 FROM %3").arg(limit).arg(selectList(kind), kind.table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // With TOP, the order also decides which rows survive the limit: the first ones in sorted
    // order, not arbitrary ones.
    if (!kind.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + kind.orderBy;
    return rowsOf(connection.query(sql, params));
}

// The fixed and section conditions apply here too, so the code of an inactive entry, or of one in
// another section, is not found.
bool findCodeRow(db::Connection &connection, const CodeSearchKind &kind, const QString &code, const QString &section,
                 CodeRow *row)
{
    QVariantList params;
    QStringList where = baseConditions(kind, section, params);
    where << kind.codeColumn + QStringLiteral(" = ?");
    // Appended after a possible section value because its placeholder stands last in the WHERE
    // clause.
    params << code.trimmed();
    const QString sql = QStringLiteral("SELECT TOP 1 %1 FROM %2 WHERE %3")
                            .arg(selectList(kind), kind.table, where.join(QStringLiteral(" AND ")));
    const QVector<CodeRow> rows = rowsOf(connection.query(sql, params));
    if (rows.isEmpty())
        return false;
    // A null row is allowed for callers that only ask whether the code exists. When nothing is
    // found, the caller's row is left unchanged.
    if (row)
        *row = rows.first();
    return true;
}
