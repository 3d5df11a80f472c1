#pragma once

// A mother's laboratory list and table of results, kept for the session
// while the laboratory's database is unchanged: choosing her laboratory tab
// again, in this chart or in the next one opened for her, and Refresh with
// nothing new written, read nothing. Kept only where the database gives a
// mark of what it holds (db::Connection::dataMark); a commit to it, this
// workstation's or another's, and another mother's reads replace them.

#include "platform/db/Recordset.h"
#include "results/clsLaboratoryTabularFormat.h"

#include <QString>

#include <functional>
#include <optional>

namespace results {

class KeptLaboratoryReads {
public:
    // The result list of `idNum` (one row per examination): `read` when
    // nothing is kept for her as the database now stands.
    db::Recordset list(const QString &idNum, const std::function<db::Recordset()> &read);
    // The table of her results by date, likewise.
    clsLaboratoryTabularFormat::Results table(const QString &idNum,
                                              const std::function<clsLaboratoryTabularFormat::Results()> &read);

private:
    template <class Read>
    Read kept(std::optional<Read> &slot, const QString &idNum, const std::function<Read()> &read);

    QString m_idNum;
    std::optional<quint64> m_mark;
    std::optional<db::Recordset> m_list;
    std::optional<clsLaboratoryTabularFormat::Results> m_table;
};

// The program's one instance.
KeptLaboratoryReads &keptLaboratoryReads();

} // namespace results
