#pragma once

// A stored procedure run as a command with typed, named input parameters.
// On SQL Server it goes as "EXEC name @p1 = ?, @p2 = ?, ..." so each value
// meets its parameter by name; the embedded stand-ins take the values in the
// order the parameters were appended.

#include <QString>
#include <QVariant>
#include <QVector>

namespace db { class Connection; }

namespace checks {

class ProcedureCommand {
public:
    enum class Type { VarChar, Double, Currency, Integer };

    struct Parameter {
        QString name;    // "@strID"
        Type type;
        int size;        // characters of a VarChar, 0 otherwise
        QVariant value;  // bound as its type: text, double, currency (4 decimals), 32-bit integer
    };

    explicit ProcedureCommand(QString commandText) : m_commandText(std::move(commandText)) {}

    ProcedureCommand &appendVarChar(const QString &name, int size, const QString &value);
    ProcedureCommand &appendDouble(const QString &name, double value);
    ProcedureCommand &appendCurrency(const QString &name, double value);
    ProcedureCommand &appendInteger(const QString &name, qint32 value);

    const QString &commandText() const { return m_commandText; }
    const QVector<Parameter> &parameters() const { return m_parameters; }
    QVariantList values() const;

    // The statement sent to SQL Server.
    QString serverStatement() const;

    // Runs it; no rows are read.
    void execute(db::Connection &connection) const;

private:
    QString m_commandText;
    QVector<Parameter> m_parameters;
};

} // namespace checks
