#pragma once

// The embedded stand-ins of the hospital's stored procedures:
// `<scriptsFolder>/procedures/<DB>/<name>.sql`. A script's heading comment
// names the parameters in the order callers pass them (`-- params: @A, @B`);
// its statements, separated by `;`, use `@A` wherever a value goes.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace db {

// "STATION..sp_X", "Station.dbo.sp_X", "dbo.sp_X", "[STATION]..[sp_X]", "sp_X".
struct ProcedureName {
    QString database;   // a hospital database in upper case, else as written (upper case); may be empty
    QString name;

    static ProcedureName parse(const QString &procedure);
    // Database and name compared without case.
    QString key() const;
};

struct ProcedureScript {
    struct Statement {
        QString sql;              // T-SQL with `?` in place of each `@Name`
        QList<int> arguments;     // for each `?`, the index of its argument
    };
    QStringList parameters;       // without `@`, in the order of the `-- params:` line
    QList<Statement> statements;
    // Whether a statement may change data (anything but a SELECT): only such a
    // script runs in a write transaction; one that only reads takes no write lock.
    bool writes = false;

    // Throws db::DbError when a statement uses a parameter the heading does not name.
    static ProcedureScript parse(const QString &text);
    // Throws db::DbError when the file cannot be read or parsed (naming the file).
    static ProcedureScript read(const QString &path);

    // What `statement` binds when the procedure is called with `arguments`
    // (missing trailing arguments are NULL).
    static QVariantList bound(const Statement &statement, const QVariantList &arguments);
};

// The scripts of one folder, found by procedure name without regard to case
// and read once.
class ProcedureScripts {
public:
    explicit ProcedureScripts(QString scriptsFolder);

    // The script file of `procedure`; empty when there is none. A name without
    // database is looked for in the hospital databases in their order.
    QString path(const QString &procedure);
    // Throws db::DbError "Could not find stored procedure …" when there is none.
    std::shared_ptr<const ProcedureScript> script(const QString &procedure);

private:
    QString find(const ProcedureName &name) const;
    void index();

    QString m_folder;
    bool m_indexed = false;
    QHash<QString, QString> m_paths;   // ProcedureName::key() → file
    QHash<QString, std::shared_ptr<const ProcedureScript>> m_scripts;   // file → script
};

} // namespace db
