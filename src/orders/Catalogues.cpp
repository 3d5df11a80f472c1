#include "orders/Catalogues.h"

#include "orders/CatalogueItem.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"

#include <QHash>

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

// A catalogue's items and its count of changes when they were read (empty:
// not kept, read at the next call).
struct Kept {
    std::optional<qint64> changes;
    QStringList items;
};

// What the last call saw of the station's database: its mark, and every
// catalogue's count of changes as of that mark (empty when unreadable).
struct Seen {
    const db::Connection *connection = nullptr;
    QString folder;
    std::optional<quint64> stationMark;
    std::optional<QHash<QString, qint64>> changes;
};

Kept kept[catalogueCount];
Seen seen;

QString tableName(Catalogue which)
{
    return QString::fromLatin1(tables[int(which)].name).section(QLatin1Char('.'), -1);
}

// Every catalogue's count of changes. The statement names every catalogue
// table, so that one dropped since (its triggers with it) fails it, and
// every catalogue is then read.
std::optional<QHash<QString, qint64>> readChanges(db::Connection &connection)
{
    QStringList named, markers;
    QVariantList names;
    for (int i = 0; i < catalogueCount; ++i) {
        named << QLatin1String(tables[i].name);
        markers << QStringLiteral("?");
        names << tableName(Catalogue(i));
    }
    try {
        QHash<QString, qint64> changes;
        for (db::Recordset rs = connection.query(
                 QStringLiteral("SELECT CatalogueTable, Changes FROM STATION..tbExamCatalogueChanges "
                                "WHERE CatalogueTable IN (%1) AND NOT EXISTS (SELECT 1 FROM %2 WHERE 1 = 0)")
                     .arg(markers.join(QStringLiteral(", ")), named.join(QStringLiteral(", "))),
                 names);
             !rs.eof(); rs.moveNext())
            changes.insert(rs.text(0), qint64(rs.number(1)));
        return changes;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The catalogue's items, read unless those kept are as of its count of
// changes now (`changes`: empty when it cannot be told).
QStringList itemsAt(Catalogue which, const std::optional<QHash<QString, qint64>> &changes)
{
    Kept &entry = kept[int(which)];
    std::optional<qint64> now;
    if (changes)
        now = changes->value(tableName(which), 0);   // no row: unchanged since the triggers were made
    if (now && entry.changes == now)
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
    entry = {now, items};
    return items;
}

// Each catalogue's count of changes now. Rows read from the station's
// database are current while its mark stays as they were read at, so the
// counts are read again only once it has moved; without a mark (SQL Server,
// an open transaction whose changes may yet be undone) none is known and
// every catalogue is read.
std::optional<QHash<QString, qint64>> changesNow()
{
    db::Connection &connection = sqlconnection();
    if (seen.connection != &connection || seen.folder != connection.connectionString()) {
        // Another database: nothing kept is of it.
        for (Kept &entry : kept)
            entry = {};
        seen = {&connection, connection.connectionString(), {}, {}};
    }
    const std::optional<quint64> mark = connection.dataMark(QStringLiteral("STATION"));
    if (!mark) {
        seen.stationMark.reset();
        seen.changes.reset();
        return std::nullopt;
    }
    if (seen.stationMark != mark) {
        seen.changes = readChanges(connection);
        seen.stationMark = mark;
    }
    return seen.changes;
}

}   // namespace

QStringList catalogueItems(Catalogue which)
{
    return itemsAt(which, changesNow());
}

QList<QStringList> catalogueItems(const QList<Catalogue> &which)
{
    const std::optional<QHash<QString, qint64>> changes = changesNow();
    QList<QStringList> items;
    for (Catalogue catalogue : which)
        items << itemsAt(catalogue, changes);
    return items;
}

}   // namespace orders
