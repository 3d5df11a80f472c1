// What the station reads all day: each alert poll as its timer runs it, the
// patient list, a name search by prefix, a point lookup and wide lists
// through db::Connection beside the same statements on raw SQLite (their
// ratio, taken in turns in the same run), the polls and the list while
// another workstation holds the write lock, and the query plan of every
// statement the benchmark saw sent: none may read a whole table that grows
// with the hospital's history.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

#include "chart/frmSearch.h"
#include "dr_records/LaborRecord.h"
#include "platform/db/QueryPlan.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Alerts.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// A statement on a raw SQLite handle of its own, every database of the
// folder attached read-only, prepared once: the floor a data layer is held to.
class RawStatement {
public:
    RawStatement(const QString &dataFolder, const QString &sql)
    {
        // Without the per-handle mutex, as the program's driver opens its
        // handle: the floor is not raised by locking the layer never pays.
        sqlite3_open_v2(":memory:", &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        QString error;
        db::sqlite::registerServerFunctions(m_handle, &m_clock, &error);
        const QDir folder(dataFolder);
        for (const QString &file : folder.entryList({QStringLiteral("*.db")}, QDir::Files)) {
            const QByteArray attach = QStringLiteral("ATTACH DATABASE 'file:%1?mode=ro' AS %2")
                                          .arg(folder.absoluteFilePath(file), file.chopped(3))
                                          .toUtf8();
            sqlite3_exec(m_handle, attach.constData(), nullptr, nullptr, nullptr);
        }
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(m_handle));
    }
    ~RawStatement()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_handle);
    }
    bool ok() const { return m_statement != nullptr; }
    // Reads every value of every row as its type; gives the cells read.
    qsizetype run(const QVariantList &params)
    {
        if (!m_statement)
            return 0;
        std::vector<QByteArray> texts;   // kept until the step
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &v = params.at(i);
            if (v.isNull())
                sqlite3_bind_null(m_statement, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Short
                     || v.typeId() == QMetaType::Bool)
                sqlite3_bind_int64(m_statement, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(m_statement, i + 1, v.toDouble());
            else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(m_statement, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
        }
        qsizetype cells = 0;
        double sink = 0;
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_statement); ++c, ++cells) {
                switch (sqlite3_column_type(m_statement, c)) {
                case SQLITE_INTEGER: sink += double(sqlite3_column_int64(m_statement, c)); break;
                case SQLITE_FLOAT: sink += sqlite3_column_double(m_statement, c); break;
                case SQLITE_NULL: break;
                default:
                    sqlite3_column_text(m_statement, c);
                    sink += sqlite3_column_bytes(m_statement, c);
                    break;
                }
            }
        }
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        return sink < 0 ? -cells : cells;
    }

private:
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    db::sqlite::ServerClock m_clock;
};

// One statement through the data layer and on raw SQLite, `times` times a
// run each, in turns; judged by the ratio of their instructions.
void compareWithRaw(Station &s, const QString &key, const QString &what, const QString &tsql,
                    const std::vector<QVariantList> &params, int times, double limit)
{
    if (skippedKeys().contains(key + QStringLiteral(":layer")))
        return;   // measured before a run that hung
    RawStatement raw(s.options.dataFolder, s.conn->translate(tsql));
    if (!raw.ok())
        return;
    s.sent->paused = true;
    Series layer;
    layer.group = QStringLiteral("lists");
    layer.key = key + QStringLiteral(":layer");
    layer.what = what + QStringLiteral(" through db::Connection");
    layer.runs = s.runs(7);
    layer.memory = false;
    layer.action = [&] {
        for (int t = 0; t < times; ++t)
            s.conn->query(tsql, params[std::size_t(t) % params.size()]);
    };
    Series onRaw = layer;
    onRaw.key = key + QStringLiteral(":raw");
    onRaw.what = what + QStringLiteral(" on raw SQLite");
    onRaw.action = [&] {
        for (int t = 0; t < times; ++t)
            raw.run(params[std::size_t(t) % params.size()]);
    };
    const std::vector<Row *> both = runTogether({layer, onRaw});
    for (Row *side : both)
        side->kind = GoalKind::Info;   // judged by their ratio
    s.sent->paused = false;
    Row ratio;
    ratio.group = QStringLiteral("lists");
    ratio.key = layer.key;
    ratio.ratioOf = onRaw.key;
    ratio.what = what + QStringLiteral(", ratio to raw SQLite");
    ratio.kind = GoalKind::Ratio;
    ratio.limit = limit;
    ratio.target = QString::asprintf("<= %.1fx raw", limit);
    ratio.note = QString::asprintf("time ratio %.2fx", medianWall(*both[0]) / medianWall(*both[1]));
    printRow(addRow(ratio));
}

} // namespace

void timeLists(Station &s)
{
    db::Connection &conn = *s.conn;
    const QString station = session().DepartmentCode;
    struct Poll {
        const char *key, *what;
        std::function<void()> poll;
    };
    const std::vector<Poll> polls = {
        {"poll:discharge-notice", "discharge-notice poll (every 15 s)", [&] { shell::DischargeNoticeCount(conn); }},
        {"poll:labor", "labor alert poll (every 5 s)", [&] { dr_records::IsAnyMotherInLabor(conn); }},
        {"poll:discharge", "discharge poll (every 30 s)", [&] { shell::HasPatientsForDischarge(conn, station); }},
        {"poll:verified-results", "verified-results poll (every 5 s)", [&] { shell::HasVerifiedResults(conn, station); }},
    };
    std::printf("\nAlert polls\n");
    for (const Poll &p : polls) {
        s.sent->where = QLatin1String(p.what);
        run({QStringLiteral("lists"), QLatin1String(p.key), QLatin1String(p.what), QStringLiteral("< 1 ms, flat with history"),
             1.0, 0, s.runs(50), {}, p.poll, {}, false});
    }
    {
        // Most of the day nobody is in labor: the poll must not read the
        // history to find that out. The current rows are set aside and put back.
        s.sent->paused = true;
        db::Transaction setAside(conn);
        conn.execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET PREVIOUS = 1 "
                                    "WHERE ISNULL(ENDLABOR,'')='' AND ISNULL(PREVIOUS,0)= 0"));
        s.sent->paused = false;
        run({QStringLiteral("lists"), QStringLiteral("poll:labor-nobody"), QStringLiteral("labor alert poll, nobody in labor"),
             QStringLiteral("< 1 ms, flat with history"), 1.0, 0, s.runs(50), {}, polls[1].poll, {}, false});
        setAside.rollback();
    }

    std::printf("\nPatient list\n");
    s.sent->where = QStringLiteral("patient list");
    s.showPatientList();
    frmSearch &list = ui::window<frmSearch>();
    for (int category : {0, 1}) {
        list.optPatientType[category]->setChecked(true);
        list.Command1_Click();
        const int rows = list.mshflexList->Rows() - 1;
        run({QStringLiteral("lists"), QStringLiteral("list:%1").arg(category == 0 ? "in-patients" : "out-patients"),
             QStringLiteral("patient list, %1 (%2 rows)").arg(category == 0 ? "in-patients" : "out-patients").arg(rows),
             QStringLiteral("< 100 ms, grows with the station's census only"), 100, 0, s.runs(20), {},
             [&] { list.Command1_Click(); }, {}, false});
    }
    list.optPatientType[0]->setChecked(true);
    list.Command1_Click();

    // A list of thousands of rows filled at once, its repaints held: one
    // layout when the hold ends, not one per cell.
    {
        ui::FlexGrid grid;
        grid.setHeaders(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                    QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")});
        grid.resize(800, 600);
        grid.show();
        QApplication::processEvents();
        run({QStringLiteral("lists"), QStringLiteral("grid:fill"), QStringLiteral("a grid filled with 5,000 rows of 8 cells"),
             QStringLiteral("< 150 ms"), 150, 0, s.runs(10), [&] { grid.setRows(1); QApplication::processEvents(); },
             [&] {
                 {
                     auto hold = grid.holdUpdates();
                     grid.setRows(5001);
                     for (int r = 1; r <= 5000; ++r) {
                         for (int c = 0; c < 8; ++c)
                             grid.setTextMatrix(r, c, QString::number(r * 10 + c));
                     }
                 }
                 QApplication::processEvents();
             },
             {}, false});
    }

    std::printf("\nSearches and lookups\n");
    s.sent->where = QStringLiteral("name search by prefix");
    clsPatientSearch search;
    search.InitConnection(conn, QString());
    run({QStringLiteral("lists"), QStringLiteral("search:prefix"), QStringLiteral("name search by prefix (\"VILLA\")"),
         QStringLiteral("uses an index, < 2 ms"), 2, 0, s.runs(50), {},
         [&] {
             QString last = QStringLiteral("VILLA"), first, middle;
             search.ValidatePatient(last, first, middle);
         },
         {}, false});

    s.sent->where = QStringLiteral("point lookup");
    std::vector<QVariantList> keys;
    const db::Recordset all = s.quietQuery(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster"));
    for (int i = 0; i < 1000 && all.rowCount() > 0; ++i)
        keys.push_back({all.textAt(int((qint64(i) * 7919) % all.rowCount()), QStringLiteral("HospNum"))});
    compareWithRaw(s, QStringLiteral("lookup"), QStringLiteral("point lookup (1,000 patients)"),
                   QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Sex FROM PATIENT_DATA..tbMaster "
                                  "WHERE HospNum = ?"),
                   keys, int(keys.size()), 1.5);

    std::printf("\nWhile another workstation holds the write lock\n");
    {
        auto other = s.otherWorkstation();
        other->beginTransaction();   // BEGIN IMMEDIATE: the other station is saving
        const int timeout = conn.commandTimeout();
        conn.setCommandTimeout(1);
        int blocked = 0;
        auto tryRead = [&](const QString &name, const std::function<void()> &read) {
            try {
                read();
            } catch (const db::DbError &e) {
                std::printf("  %s: %s\n", qPrintable(name), qPrintable(e.message()));
                ++blocked;
            }
        };
        for (const Poll &p : polls)
            tryRead(QLatin1String(p.what), p.poll);
        tryRead(QStringLiteral("patient list"), [&] { list.Command1_Click(); });
        other->rollback();
        conn.setCommandTimeout(timeout);
        addCheck(QStringLiteral("lists"), QStringLiteral("polls and list under another station's write lock"), blocked == 0,
                 QStringLiteral("read-only work takes no write lock"),
                 blocked == 0 ? QStringLiteral("none waits") : QStringLiteral("%1 of %2 wait").arg(blocked).arg(polls.size() + 1));
    }
}

void timeWideLists(Station &s)
{
    std::printf("\nWide lists\n");
    // All columns of the result lines of the mother with the longest list.
    const db::Recordset longest = s.quietQuery(QStringLiteral(
        "SELECT TOP 1 r.IDNum, COUNT(*) AS Lines FROM LABORATORY..tbLabResult r "
        "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IDNum WHERE p.DcrDate IS NULL "
        "GROUP BY r.IDNum ORDER BY COUNT(*) DESC"));
    if (!longest.eof()) {
        compareWithRaw(s, QStringLiteral("wide:results"),
                       QStringLiteral("all columns of %1 result lines").arg(longest.number(QStringLiteral("Lines"))),
                       QStringLiteral("SELECT * FROM LABORATORY..tbLabResult WHERE IDNum = ?"),
                       {{longest.text(QStringLiteral("IDNum"))}}, 5, 1.3);
    }
    // The two widest lists the windows and the chart sent (rows times
    // columns), each with the values it was first sent with. (The reports'
    // statements are judged with their previews: some take seconds.)
    struct Wide {
        std::size_t index;
        qsizetype cells;
    };
    std::vector<Wide> widest;
    const std::vector<Sent> sentSoFar = s.sent->statements;
    for (std::size_t i = 0; i < sentSoFar.size(); ++i) {
        const Sent &st = sentSoFar[i];
        if ((st.group != QLatin1String("windows") && st.group != QLatin1String("chart"))
            || !st.tsql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            continue;
        try {
            const db::Recordset rs = s.quietQuery(st.tsql, st.params);
            widest.push_back({i, qsizetype(rs.rowCount()) * rs.fieldCount()});
        } catch (const std::exception &) {
        }
    }
    std::sort(widest.begin(), widest.end(), [](const Wide &a, const Wide &b) { return a.cells > b.cells; });
    for (std::size_t n = 0; n < widest.size() && n < 2; ++n) {
        const Sent &st = sentSoFar[widest[n].index];
        compareWithRaw(s, QStringLiteral("wide:sent-%1").arg(n + 1),
                       QStringLiteral("widest list %1, of %2 (%3 cells)").arg(n + 1).arg(st.where).arg(widest[n].cells),
                       st.tsql, {st.params}, 5, 1.3);
        std::printf("    %s\n", qPrintable(st.tsql.simplified().left(200)));
    }
}

void checkPlans(Station &s)
{
    const std::vector<Sent> toCheck = s.sent->statements;
    std::printf("\nQuery plans of the %d statements sent\n", int(toCheck.size()));
    s.conn->setStatementObserver({});   // the checks' own statements are not checked
    if (s.options.statementTimes) {
        // Where an opening's time goes in the database: each statement the
        // chart sent, run again with the values it was first sent with.
        for (const Sent &st : toCheck) {
            if (st.where != QLatin1String("chart opening"))
                continue;
            try {
                const Sample t = measure(QStringLiteral("statement"), [&] { s.conn->query(st.tsql, st.params); });
                std::printf("  %9.4f ms  %s\n", t.wallMs, qPrintable(st.tsql.simplified().left(150)));
            } catch (const std::exception &e) {
                std::printf("  (not run again: %s)  %s\n", e.what(), qPrintable(st.tsql.simplified().left(100)));
            }
        }
    }
    int scans = 0, explained = 0;
    for (const Sent &st : toCheck) {
        const db::plans::Check check = db::plans::check(*s.conn, st.tsql, st.params);
        if (!check.explained)
            continue;
        ++explained;
        if (s.options.plans)
            std::printf("  (%s) %s\n      %s\n", qPrintable(st.where), qPrintable(st.tsql.simplified().left(160)),
                        qPrintable(check.plan.join(QStringLiteral("\n      "))));
        for (const QString &step : check.historyScans) {
            ++scans;
            std::printf("  FULL SCAN (%s): %s\n      in %s\n", qPrintable(st.where), qPrintable(step),
                        qPrintable(st.tsql.simplified().left(200)));
        }
    }
    addCheck(QStringLiteral("lists"), QStringLiteral("query plans (%1 statements)").arg(explained), scans == 0,
             QStringLiteral("no full scan of a history table"),
             scans == 0 ? QStringLiteral("every statement uses an index")
                        : QStringLiteral("%1 full scans of history tables").arg(scans));
}

} // namespace bench
