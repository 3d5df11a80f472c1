#include "results/clsLaboratoryTabularFormat.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "results/ResultLists.h"
#include "services/ProgramState.h"

#include <QHash>
#include <QPalette>

#include <memory>

namespace {

// Counts are 16-bit in the hospital's statements: the date columns and the
// three others stay within it.
constexpr int maxDateColumns = 32767 - 3;

QString dayText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString();
}

// The grid emptied and sized: the two name columns, the date columns, the
// hidden code column (their widths are set once the table is complete).
void setUpTable(ui::FlexGrid &grid, int cols, int rows)
{
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCols(cols);
    grid.setRows(rows);
}

// The date column whose heading is the day of `when`; -1 when none.
int dateColumn(const ui::FlexGrid &grid, const QDateTime &when)
{
    const QString day = dayText(when.date());
    if (day.isEmpty())
        return -1;
    for (int c = 2; c < grid.Cols() - 1; ++c) {
        if (grid.TextMatrix(0, c) == day)
            return c;
    }
    return -1;
}

// The table as it is laid out, kept beside the grid and written to it once
// at the end: a long stay's thousand result lines each touch a cell, often
// one already written.
class Table {
public:
    Table(int cols, int rows) : m_cols(cols) { setRows(rows); }

    int rows() const { return int(m_cells.size()) / m_cols; }
    void setRows(int rows) { m_cells.resize(qsizetype(qMax(0, rows)) * m_cols); }
    // Row 0 is the grid's heading row, kept in the grid.
    QString text(int row, int col) const
    {
        return row >= 1 && row < rows() && col >= 0 && col < m_cols ? m_cells.at(index(row, col)) : QString();
    }
    void setText(int row, int col, const QString &text)
    {
        if (row >= 1 && row < rows() && col >= 0 && col < m_cols)
            m_cells[index(row, col)] = text;
    }
    void writeTo(ui::FlexGrid &grid) const
    {
        grid.setRows(rows());
        const auto batch = grid.batchCells();
        for (int row = 1; row < rows(); ++row) {
            for (int col = 0; col < m_cols; ++col) {
                const QString &cell = m_cells.at(index(row, col));
                if (!cell.isEmpty())
                    grid.setTextMatrix(row, col, cell);
            }
        }
    }

private:
    qsizetype index(int row, int col) const { return qsizetype(row) * m_cols + col; }

    int m_cols;
    QVector<QString> m_cells;
};

} // namespace

namespace {

const char *const lineFields[] = {"Section", "Exam", "NormalValue", "Resultdate", "Result", "LabExamID"};

} // namespace

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid &grid)
{
    layOut(grid, readResults());
}

clsLaboratoryTabularFormat::Results clsLaboratoryTabularFormat::readResults() const
{
    const QString idNum = AdmissionNumber.trimmed();
    db::Connection &connection = sqlconnection();
    Results results;
    const db::Recordset span = connection.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {idNum});
    if (!span.eof()) {
        results.maxcol = qBound(0, int(span.number(QStringLiteral("maxcol"))), maxDateColumns);
        results.startDate = span.dateTime(QStringLiteral("StartDate")).date();
    }
    results.lines = connection.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {idNum});
    if (results.hasLines()) {
        for (const char *name : lineFields) {
            if (!results.lines.hasField(QString::fromLatin1(name)))
                throw db::DbError(QStringLiteral("Item cannot be found in the collection: %1.").arg(QLatin1String(name)));
        }
    }
    return results;
}

void clsLaboratoryTabularFormat::layOut(ui::FlexGrid &grid, const Results &results)
{
    // Hidden or shown, the table is drawn once, when it is complete.
    const auto hold = grid.holdUpdates();
    const int cols = results.maxcol + 3;
    const QDate startDate = results.startDate;
    db::Recordset rs = results.lines;
    rs.moveFirst();
    if (rs.eof()) {
        setUpTable(grid, cols, 3);
    } else {
        setUpTable(grid, cols, 2);
        const bool dated = dayText(startDate) != QLatin1String("01/01/00");
        for (int c = 2; c <= cols - 2 && dated; ++c)
            grid.setTextMatrix(0, c, dayText(startDate.addDays(c - 2)));
        grid.setTextMatrix(0, 0, examinationHeading());
        grid.setTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));

        QPalette palette = grid.palette();
        palette.setColor(QPalette::Base, results::colourValue(cellColour));
        grid.setPalette(palette);

        // A day's column found by its distance from the first day: the
        // headings just written are consecutive days, none twice (two-digit
        // years would repeat only after a century). Any other day is looked
        // for among the headings as they read.
        const bool consecutiveDays = dated && startDate.isValid();
        auto columnOf = [&](const QDateTime &when) {
            if (consecutiveDays && when.isValid()) {
                const qint64 offset = startDate.daysTo(when.date());
                if (offset >= 0 && offset <= cols - 4)
                    return int(offset) + 2;
            }
            return dateColumn(grid, when);
        };
        // The lines of one request share their result time: each stored
        // text is read as a date once.
        QHash<QString, int> columnOfText;
        auto columnOfValue = [&](const QVariant &value) {
            if (value.typeId() != QMetaType::QString)
                return columnOf(db::Recordset::toDateTime(value));
            const QString stored = value.toString();
            auto known = columnOfText.constFind(stored);
            if (known == columnOfText.cend())
                known = columnOfText.insert(stored, columnOf(db::Recordset::toDateTime(value)));
            return *known;
        };

        // The fields by position, looked up once: a long stay has a thousand
        // rows (readResults has found each).
        auto field = [&rs](const char *name) { return rs.fieldIndex(QString::fromLatin1(name)); };
        const int fSection = field("Section"), fExam = field("Exam"), fNormal = field("NormalValue"),
                  fDate = field("Resultdate"), fResult = field("Result"), fCode = field("LabExamID");
        Table table(cols, 2);
        QString section = rs.text(fSection);
        int titleRow = 1;
        bool titlePending = true;
        QString lastExam;
        bool firstExam = true;
        for (; !rs.eof(); rs.moveNext()) {
            const QString rowSection = rs.text(fSection);
            const QString exam = rs.text(fExam);
            const QString result = rs.text(fResult).trimmed();
            if (section.trimmed() != rowSection.trimmed()) {
                section = rowSection;
                table.setRows(table.rows() + 1);
                titlePending = true;
                // A new section's first examination starts its own row, even
                // when it has the name of the last examination before it.
                firstExam = true;
            }
            if (titlePending) {
                table.setText(titleRow, 0, rowSection.trimmed());
                ++titleRow;
                titlePending = false;
            }
            if (table.rows() == 2)
                table.setRows(3);

            const int dateCol = columnOfValue(rs.value(fDate));
            if (!firstExam && exam == lastExam) {
                const int row = table.rows() - 2;
                table.setText(row, 0, QStringLiteral(" ") + exam);
                table.setText(row, 1, rs.text(fNormal).trimmed());
                if (dateCol >= 0) {
                    const QString held = table.text(row, dateCol).trimmed();
                    table.setText(row, dateCol, held.isEmpty() ? result : held + QStringLiteral(", ") + result);
                }
            } else {
                const int row = table.rows() - 1;
                lastExam = exam;
                firstExam = false;
                table.setText(row, 0, QStringLiteral(" ") + exam);
                table.setText(row, 1, rs.text(fNormal));
                table.setText(row, cols - 1, rs.text(fCode));
                if (dateCol >= 0)
                    table.setText(row, dateCol, result);
                ++titleRow;
                table.setRows(table.rows() + 1);
            }
        }
        if (table.rows() > 2)
            table.setRows(table.rows() - 1);
        table.writeTo(grid);
    }

    // Each column sized once, the table complete (a resize draws the table
    // once more): the names, the normal values and the days with a result,
    // widened so that they read whole (the twips were measured for a
    // narrower font); a day without a result and the code column hidden.
    auto holdsText = [&grid](int c) {
        for (int row = 1; row < grid.Rows(); ++row) {
            if (!grid.TextMatrix(row, c).isEmpty())
                return true;
        }
        return false;
    };
    for (int c = 0; c < cols; ++c) {
        int twips = c == 0 ? 3500 : c == 1 ? 2000 : 800;
        if (c == cols - 1 || (c >= 2 && !holdsText(c)))
            twips = 0;
        grid.setFittedColWidthTwips(c, twips);
    }
}

namespace results {

namespace {
std::unique_ptr<clsLaboratoryTabularFormat> &instance()
{
    static std::unique_ptr<clsLaboratoryTabularFormat> held;
    return held;
}
} // namespace

clsLaboratoryTabularFormat &LabTabularFormat()
{
    if (!instance())
        instance() = std::make_unique<clsLaboratoryTabularFormat>();
    return *instance();
}

void releaseLabTabularFormat()
{
    instance().reset();
}

} // namespace results
