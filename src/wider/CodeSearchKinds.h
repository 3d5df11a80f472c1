#pragma once

// The lists the code search offers, one entry per kind. Adding a kind is one
// entry in codeSearchKinds() (CodeSearchKinds.cpp): the catalogue table, its
// code column, the columns shown (and read into the record), a fixed
// condition, the section column for kinds narrowed by OtherSectionID, and
// how a row fills the kind's record.

#include "CodeSearchRecords.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace db { class Connection; }

struct CodeSearchColumn {
    QString expression;   // SQL over the table ("LastName", "ISNULL(Remarks, '')")
    QString name;         // the name the record reads it by
    QString caption;      // heading in the picker ("" keeps it out of sight)
    int widthTwips = 1500;
    bool searched = true; // the search text is looked for in it
};

struct CodeSearchKind {
    int kind = 0;
    QString title;                  // "Doctors": the picker is "List of Doctors"
    QString table;                  // "BUILD_FILE..tbCoDoctor"
    QString codeColumn;             // read back as ResultCode
    QVector<CodeSearchColumn> columns;
    QString condition;              // fixed filter, SQL over the table; may be empty
    QString sectionColumn;          // compared with OtherSectionID; empty when not narrowed
    QString orderBy;
    std::function<void(CodeSearchRecords &, const CodeRow &)> fill;
};

const QVector<CodeSearchKind> &codeSearchKinds();
const CodeSearchKind *findCodeSearchKind(int kind);

// The rows of a kind whose code begins with `text` or whose searched columns
// contain it (all rows for an empty text), at most `limit`, narrowed to
// `section` when the kind has a section column. Columns: ResultCode, then the
// kind's columns by name.
QVector<CodeRow> searchCodeRows(db::Connection &connection, const CodeSearchKind &kind, const QString &text,
                                const QString &section, int limit = 500);
// The row whose code is exactly `code` (compared as the database compares
// text); false when there is none.
bool findCodeRow(db::Connection &connection, const CodeSearchKind &kind, const QString &code,
                 const QString &section, CodeRow *row);
