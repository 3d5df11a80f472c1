#include "orders/Catalogues.h"

#include "orders/CatalogueItem.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"

#include <optional>

namespace orders {

namespace {

// Where a catalogue's rows are and which of them are listed.
struct CatalogueTable {
    const char *name;
    const char *department;   // null: the other-department list
    bool commonOnly;          // the chart shows only the common exams
};

// By Catalogue.
const CatalogueTable tables[catalogueCount] = {
    {"STATION..LaboratoryExams", "LB", true},
    {"STATION..XrayExams", "XR", true},
    {"STATION..UltraExams", "US", true},
    {"STATION..PTExams", "PT", false},
    {"STATION..CTExams", "CT", false},
    {"STATION..RTSExams", "PA", false},
    {"STATION..AudioExams", "AU", false},
    {"STATION..HSExams", "HS", false},
    {"STATION..NuclearExams", "NU", false},
    {"STATION..OtherExams", nullptr, false},
};

QStringList readExams(const CatalogueTable &table)
{
    const QString department = QString::fromLatin1(table.department);
    const bool laboratory = department == QLatin1String("LB");
    // Only the rows a list shows (a hospital's catalogue holds thousands)
    // and only the columns it shows them by. The columns compare without
    // regard to case, the list takes exactly 'A' and 'Y'.
    QString columns = QStringLiteral("Status, Description, Code");
    const int common = table.commonOnly ? 3 : -1;
    if (table.commonOnly)
        columns += QStringLiteral(", Common");
    const int section = laboratory ? (table.commonOnly ? 4 : 3) : -1;
    if (laboratory)
        columns += QStringLiteral(", sectioncode");
    db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE Status = 'A'%3")
            .arg(columns, QLatin1String(table.name), table.commonOnly ? QStringLiteral(" AND Common = 'Y'") : QString()));
    enum Column { Status, Description, Code };
    const auto is = [&](int column, QLatin1StringView value) {
        return !rs.isNull(column) && rs.text(column) == value;
    };
    QStringList items;
    items.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext()) {
        if (!is(Status, QLatin1StringView("A")) || (common >= 0 && !is(common, QLatin1StringView("Y"))))
            continue;
        items.append(catalogueItem(rs.value(Description), department, rs.text(Code),
                                   section >= 0 ? rs.value(section) : QVariant()));
    }
    return items;
}

QStringList readOtherDepartments(const CatalogueTable &table)
{
    QStringList items;
    for (db::Recordset rs = sqlconnection().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table.name)));
         !rs.eof(); rs.moveNext())
        items.append(otherDepartmentItem(rs.value(QStringLiteral("ItemName")), rs.value(QStringLiteral("RevenueID"))));
    return items;
}

// A catalogue's items and the station database's mark they were read at.
struct Kept {
    std::optional<quint64> mark;
    QStringList items;
};

// The catalogue's items as of `mark`, the station database's mark taken
// before any read: a change made meanwhile shows at the next call.
QStringList itemsAt(Catalogue which, const std::optional<quint64> &mark)
{
    static Kept kept[catalogueCount];
    Kept &entry = kept[int(which)];
    if (mark && entry.mark == mark)
        return entry.items;
    const CatalogueTable &table = tables[int(which)];
    QStringList items;
    try {
        items = table.department ? readExams(table) : readOtherDepartments(table);
    } catch (const std::exception &) {
        // The chart still opens; the list stays empty until it can be read.
        entry = {};
        return {};
    }
    items.sort();
    entry = {mark, items};
    return items;
}

std::optional<quint64> stationMark()
{
    return sqlconnection().dataMark(QStringLiteral("STATION"));
}

}   // namespace

QStringList catalogueItems(Catalogue which)
{
    return itemsAt(which, stationMark());
}

QList<QStringList> catalogueItems(const QList<Catalogue> &which)
{
    const std::optional<quint64> mark = stationMark();
    QList<QStringList> items;
    for (Catalogue catalogue : which)
        items << itemsAt(catalogue, mark);
    return items;
}

}   // namespace orders
