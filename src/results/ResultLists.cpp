/*
 * Holds the column tables of the result lists and turns a table and its records into grid rows.
 * resultList gives a page its table, fetchResults gets the records by the table's result type or
 * procedure, and fillList sizes the columns and binds the records. A grid is first laid out with
 * setUpList; a load then runs clearList, the fetch and fillList in that order. Entry c of a
 * table's columns belongs to grid column c + 1 throughout, because column 0 is the hidden fixed
 * one.
 */
#include "results/ResultLists.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/FlexGrid.h"
#include "results/ResultSources.h"
#include "services/ProgramState.h"

#include <QHash>

#include <array>
#include <memory>

namespace results {

namespace {

ListColumn col(const char *heading, int width, const char *field, bool date = false)
{
    return {QString::fromLatin1(heading), width, QString::fromLatin1(field), date};
}

// The last flag marks long text, which makes fillList keep the given width instead of measuring
// whole readings.
ListColumn reading(const char *heading, int width, const char *field)
{
    return {QString::fromLatin1(heading), width, QString::fromLatin1(field), false, true};
}

// The radiology lists and, with a final point in the first field, the
// nuclear and pulmonary lists.
QVector<ListColumn> readingColumns(const char *transNoField)
{
    // The order matters beyond the display: pages read cells by column number, and a doctor's
    // last, first and middle name must stay adjacent for ResultListPage::doctorName. Here they
    // fall in grid columns 5, 6 and 7, the interpretation in 8.
    return {col("Trans. No", 1000, transNoField),
            col("Exam. Name", 3000, "EXAM. NAME"),
            col("Trans. Date", 2000, "TRANS. DATE", true),
            col("Result Date", 2000, "RESULT DATE", true),
            col("DR. Lastname", 1500, "DR. LASTNAME"),
            col("DR. Firstname", 1500, "DR. FIRSTNAME"),
            col("DR. Middlename", 1500, "Dr. MiddleName"),
            reading("Interpretation", 1500, "Interpretation")};
}

std::array<ResultList, resultTabCount> makeLists()
{
    // resultList indexes this array with the enum value, so each entry must stand at its
    // ResultTab's position. The cols figure counts column 0 as well and must be at least the
    // number of columns plus one, or clearList would write past its headings: eight reading
    // columns need 9.
    std::array<ResultList, resultTabCount> lists;
    lists[0] = {ResultTab::Xray, QStringLiteral("1"), {}, readingColumns("TRANS. NO"), 9, false};
    lists[1] = {ResultTab::Ultrasound, QStringLiteral("2"), {}, readingColumns("TRANS. NO"), 9, false};
    lists[2] = {ResultTab::CT, QStringLiteral("3"), {}, readingColumns("TRANS. NO"), 9, false};
    // The only list with a section field, and so the only one whose rows are coloured.
    lists[3] = {ResultTab::Laboratory, QStringLiteral("4"), {},
                {col("Request No.", 1000, "RequestNum"), col("Result Date/Time", 2000, "Resultdate", true),
                 col("Exam. Code", 1000, "LabExamID"), col("Exam. Name", 4000, "LabExam"),
                 col("Section Name", 2000, "SectionName"), col("Reference", 1000, "Reference")},
                7, true, QStringLiteral("SectionName")};
    // ReaderID has an empty heading and width -1, so setUpList leaves that column's width alone.
    lists[4] = {ResultTab::Heart, {}, QStringLiteral("STATION..Nurse_GetHrt"),
                {col("Trans. No", 1000, "Request No."), col("Exam. Name", 3000, "EXAMINATION NAME"),
                 col("Trans. Date", 2000, "TRANS. DATE", true), col("Result Date", 2000, "RESULT DATE", true),
                 col("FORM", 1000, "Form"), col("ATTN. DOCTOR", 4000, "ATTN. DOCTOR"),
                 col("CARDIOLOGIST", 4000, "CARDIOLOGIST"), col("", -1, "ReaderID")},
                9};
    lists[5] = {ResultTab::Rehabilitation, {}, QStringLiteral("STATION..Nurse_GetPT"),
                {col("REF. NO", 1000, "REF. NO"), col("REQ. NO", 1000, "REQ. NO"), col("EXAM. NAME", 2500, "EXAM. NAME"),
                 col("RESULT DATE", 1200, "RESULT DATE", true), reading("RESULT", 2000, "Result"),
                 reading("INITIALEVALUATION", 2000, "INITIALEVALUATION"), reading("ENDORSEMENT", 2000, "Endorsement")},
                8};
    lists[6] = {ResultTab::Nuclear, {}, QStringLiteral("STATION..Nurse_GetNuclear"), readingColumns("TRANS. NO."), 9};
    // Column 9, hidden, carries the form type while pulmonary printing is on
    // (the loader decides).
    lists[7] = {ResultTab::Pulmonary, {}, QStringLiteral("STATION..Nurse_GetPulmo"), readingColumns("TRANS. NO."), 10};
    lists[8] = {ResultTab::Neurology, {}, QStringLiteral("STATION..Nurse_GetNeuro"),
                {col("Exam. No", 1000, "Code"), col("Exam. Name", 3000, "Description"),
                 col("Trans. Date", 2000, "Request Date/Time", true), col("Charge Slip", 1000, "Charge Slip"),
                 col("Request No.", 1000, "Request No."), col("Section", 1000, "Section"),
                 col("File Number", 1000, "File Number")},
                8};
    return lists;
}

// A date and time as the embedded database stores it ("yyyy-MM-dd
// HH:mm:ss") in the station's form, read by its digits: the text a local
// date-time would give, without the C library's local-time conversion of
// each of a list's hundreds of values. Empty for any other text.
QString storedDateTimeText(const QString &stored)
{
    // The expected layout: a 0 stands for any digit, every other character must match itself. The
    // size of the array includes the closing null, hence the minus one, which makes 19 characters.
    static constexpr char shape[] = "0000-00-00 00:00:00";
    if (stored.size() != qsizetype(sizeof shape - 1))
        return {};
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored.at(i).unicode();
        // Only the ASCII digits pass; QChar::isDigit would also accept digits of other scripts,
        // which the subtraction of u'0' below would turn into wrong numbers.
        if (shape[i] == '0' ? (c < u'0' || c > u'9') : c != char16_t(shape[i]))
            return {};
    }
    // Reads digits at fixed positions and needs no checks of its own, as the shape is already
    // verified. For "2024-03-07 14:05:09", number(5, 2) gives 3 and number(11, 2) gives 14.
    const auto number = [&](int from, int digits) {
        int value = 0;
        for (int i = from; i < from + digits; ++i)
            value = value * 10 + (stored.at(i).unicode() - u'0');
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The shape alone lets through values such as month 13 or February 30. They end as empty text,
    // which sends the caller to the general formatter.
    if (!date.isValid() || !time.isValid())
        return {};
    return formats::formatDate(date) + QLatin1Char(' ') + formats::formatTimeSeconds(time);
}

} // namespace

ui::CellFormat listDateTimeText()
{
    // The cache is held by a shared pointer so that copies of the returned function use the same
    // one. It lives as long as the last copy; fillList asks for a new function on each call, so
    // the cache does not grow from load to load.
    auto shown = std::make_shared<QHash<QString, QString>>();
    return [shown](const QVariant &value) {
        // Only text is cached; a value of another type goes straight to the general formatter.
        if (value.typeId() != QMetaType::QString)
            return formats::formatStoredDateTime(value);
        const QString stored = value.toString();
        auto known = shown->constFind(stored);
        if (known == shown->cend()) {
            const QString fast = storedDateTimeText(stored);
            // An empty fast result means the text is not in the stored form, so the general
            // formatter decides what is shown. Its answer is cached too, even if empty.
            known = shown->insert(stored, fast.isEmpty() ? formats::formatStoredDateTime(value) : fast);
        }
        return *known;
    };
}

const ResultList &resultList(ResultTab tab)
{
    // Built on first use and kept until the program ends, so the pages can hold a pointer to their
    // entry.
    static const std::array<ResultList, resultTabCount> lists = makeLists();
    return lists[std::size_t(tab)];
}

db::Recordset fetchResults(const ResultList &list, const QString &idNum)
{
    // The result type has precedence; the procedure is used only when the type is empty.
    if (!list.resultType.isEmpty())
        return nurseResultList(idNum, list.resultType);
    return sqlconnection().call(list.procedure, {idNum});
}

void setUpList(ui::FlexGrid &grid, const ResultList &list)
{
    clearList(grid, list);
    // Column 0 only carries the grid's fixed column: hidden.
    grid.setColWidthTwips(0, 0);
    for (int c = 0; c < list.columns.size(); ++c) {
        const ListColumn &column = list.columns.at(c);
        // A negative width means none is set, and the column keeps what the grid gives it. Zero is
        // a real width and is applied.
        if (column.widthTwips >= 0)
            grid.setColWidthTwips(c + 1, column.widthTwips);
    }
}

void clearList(ui::FlexGrid &grid, const ResultList &list)
{
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCols(list.cols);
    // One heading row and one empty data row, the same minimum that fillList passes as minRows.
    grid.setRows(2);
    // Sized by cols, not by the number of fields, so a column without a field, such as the
    // pulmonary list's column 9, gets an empty heading.
    QStringList headings(list.cols);
    headings[0] = QStringLiteral(" ");
    for (int c = 0; c < list.columns.size(); ++c)
        headings[c + 1] = list.columns.at(c).heading;
    grid.setHeaders(headings);
}

int fillList(ui::FlexGrid &grid, const ResultList &list, const db::Recordset &rs)
{
    ui::GridColumns columns;
    const ui::CellFormat dateText = listDateTimeText();
    for (int c = 0; c < list.columns.size(); ++c) {
        const ListColumn &column = list.columns.at(c);
        if (column.date)
            columns.add(c + 1, column.field, dateText);
        else
            columns.add(c + 1, column.field);
    }
    // Widths in twips were measured for a narrower font: numbers, names and
    // dates read whole. Measured on the first records, which show the
    // column's kind of text, so a long list costs no more than a short one.
    // Each column is sized once: a list loaded again keeps its widths.
    grid.setColWidthTwips(0, 0);
    constexpr int sampled = 20;
    for (int c = 0; c < list.columns.size(); ++c) {
        const ListColumn &column = list.columns.at(c);
        if (column.longText) {
            if (column.widthTwips >= 0)
                grid.setColWidthTwips(c + 1, column.widthTwips);
            // Readings skip the sampling below, so a long interpretation cannot stretch its
            // column.
            continue;
        }
        const int field = rs.fieldIndex(column.field);
        // A date column starts from the widest date and time text, so it has room for dates beyond
        // the sampled records. A field missing from the records gives a negative index, and the
        // loop then does not run.
        QString widest = column.date ? formats::widestDateTime() : QString();
        for (int r = 0; field >= 0 && r < std::min(rs.rowCount(), sampled); ++r) {
            const QVariant value = rs.valueAt(r, field);
            const QString text = column.date ? dateText(value) : db::Recordset::toText(value);
            // The longest text is chosen by its number of characters, not its drawn width, and
            // only that one is handed to the grid.
            if (text.size() > widest.size())
                widest = text;
        }
        if (column.widthTwips >= 0)
            grid.setFittedColWidthTwips(c + 1, column.widthTwips, widest);
        else
            grid.fitColWidth(c + 1, widest);
    }
    // Stays empty when the list has no section field or the records lack it; the rows then get no
    // colour of their own.
    std::function<QColor(const db::Recordset &, int)> rowColour;
    if (!list.sectionField.isEmpty()) {
        const int field = rs.fieldIndex(list.sectionField);
        if (field >= 0)
            // A long list holds a handful of sections: each one's colour is found once.
            rowColour = [field, colours = QHash<QString, QColor>()](const db::Recordset &records, int record) mutable {
                // The function keeps its colour cache between rows, which is why it is mutable.
                // Sections without a colour are cached as well, as invalid colours.
                const QString section = records.textAt(record, field);
                auto known = colours.constFind(section);
                if (known == colours.cend())
                    known = colours.insert(section, sectionColour(section));
                return *known;
            };
    }
    return ui::bindRecordset(grid, rs, {.columns = columns, .minRows = 2, .rowBackColor = rowColour});
}

QColor colourValue(quint32 value)
{
    // The lowest byte is red, the reverse of the usual RRGGBB order: 33023 is 0x0080FF and gives
    // red 255, green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor sectionColour(const QString &sectionName)
{
    struct Section {
        const char *name;
        quint32 colour;
    };
    // "MICBIOLOGY" is the laboratory's own section name, as its catalogue writes it.
    static const Section sections[] = {
        {"BLOOD CHEMISTRY", 12632319}, {"HEMATOLOGY", 8421631}, {"SEROLOGY", 33023},
        {"HISTOPATHOLOGY", 8454143},   {"MICBIOLOGY", 8454016}, {"BLOOD BANK", 16777088},
        {"VIROLOGY", 16744576},        {"CLINICAL MICROSCOPY", 16744703},
    };
    const QString name = sectionName.trimmed();
    for (const Section &s : sections) {
        if (name == QLatin1String(s.name))
            return colourValue(s.colour);
    }
    // An invalid QColor, which tells the caller that this section has no colour, unlike black,
    // which is a valid one.
    return {};
}

} // namespace results
