/*
 * Returns a laboratory list or table from memory as long as the database's mark and the trimmed id
 * are the same as at the last kept read. Both public methods pass their own slot to kept(), and
 * the slots share one mark and id, so a change of either empties both.
 */
#include "results/KeptLaboratoryReads.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"

namespace results {

template <class Read>
Read KeptLaboratoryReads::kept(std::optional<Read> &slot, const QString &idNum, const std::function<Read()> &read)
{
    // Taken before the read: a result written meanwhile shows at the next one.
    const std::optional<quint64> mark = sqlconnection().dataMark(QStringLiteral("LABORATORY"));
    const QString id = idNum.trimmed();
    if (!mark || mark != m_mark || id != m_idNum) {
        // Emptied before the read, so that a read that throws leaves no outdated value behind.
        m_mark.reset();
        m_list.reset();
        m_table.reset();
    }
    if (slot)
        return *slot;
    Read value = read();
    // Without a mark nothing is stored, and the next call reads again.
    if (mark) {
        m_mark = mark;
        m_idNum = id;
        slot = value;
    }
    return value;
}

db::Recordset KeptLaboratoryReads::list(const QString &idNum, const std::function<db::Recordset()> &read)
{
    return kept(m_list, idNum, read);
}

clsLaboratoryTabularFormat::Results
KeptLaboratoryReads::table(const QString &idNum, const std::function<clsLaboratoryTabularFormat::Results()> &read)
{
    return kept(m_table, idNum, read);
}

KeptLaboratoryReads &keptLaboratoryReads()
{
    static KeptLaboratoryReads reads;
    return reads;
}

} // namespace results
