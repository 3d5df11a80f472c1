#pragma once

#include "Report.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QVector>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFontMetricsF;

class QPagedPaintDevice;
class QPainter;
class QTextLayout;

namespace report {

// A report laid out on the pages of one device (a printer, a PDF writer, the
// preview's printer): 2 cm margins and the page number at the foot of every
// page. The pages are laid out here, a page at a time, from the rendered
// report: texts, label/value grids and tables of wrapped cell texts with
// borders, measured with the report font on the device (so the printer, the
// PDF writer and the preview agree). A page's layout depends only on what
// comes before it, never on the rows after it.
//
// A table runs over as many pages as it needs, its heading row at the top of
// each; a row is never split across pages (it goes whole onto the next one)
// unless it is taller than a whole page below the heading, and a text or a
// label/value grid that does not fit on what is left of a page goes whole
// onto the next. A subtotal or a total never begins a page alone: when it
// does not fit, its group's last detail row goes onto the next page with it.
// Nor do the document's closing lines (its footer): when they do not fit
// below the last rows, those rows (or the text or grid before them) go onto
// the next page with them.
// The columns take the layout's percentages of the table's
// width (columns without one share what is left equally); a word wider than
// its column widens the column on the pages that hold it, taking the room
// from the others.
class PagedDocument {
public:
    enum class Build {
        Complete,      // every page now (printing, PDF files)
        Progressive,   // the first page now, the rest with layOutMore()
    };
    // Gives `device` 2 mm page margins when it has none, as print() does.
    // `device` and `report` must outlive this. Progressive reads a table's
    // further groups (Report::renderMore) only as its pages are laid out.
    PagedDocument(const Report &report, QPagedPaintDevice *device, Build build = Build::Complete);
    ~PagedDocument();

    // Forgets the measures of the report fonts kept for the session (tests:
    // a layout measuring everything anew).
    static void forgetKeptMeasures();

    // Whether `device` has the pages this was laid out on.
    bool fits(const QPagedPaintDevice *device) const;
    // The pages laid out so far; no later layout changes them.
    int pageCount() const { return int(m_pages.size()); }
    bool complete() const { return m_complete; }
    // Lays out the next page; false when the report is laid out whole.
    bool layOutMore();
    void finish();
    // Paints every page laid out (or the device's page ranges) on `device`.
    void print(QPagedPaintDevice *device) const;
    // Paints page `page` (from 1) with `painter`, its origin at the page's
    // printable area, in the device's pixels; only what lies in `part` of
    // it when given (the part of a page in sight).
    void paintPage(QPainter *painter, int page, const QRectF &part = {}) const;
    // The page (from 1) that shows the heading of group `group` (an index
    // into RenderedReport::groups); 0 while that page is not laid out yet.
    int pageOfGroup(int group) const { return m_groupPages.value(group); }

    // The area of a page the report is laid out in (inside the 2 cm margins), in the device's pixels.
    QRectF contentArea() const { return QRectF(m_left, m_top, m_right - m_left, m_bottom - m_top); }

private:
    enum Font : quint8 { Normal, Bold, Italic, Title, Subtitle, Heading, Small, FontCount };

    // What a page shows: filled rectangles (backgrounds, borders) and texts.
    struct Item {
        QRectF rect;            // on the page: the fill, or the text's area
        QString text;           // empty for a fill
        qreal firstLine = 0;    // a text continued from the page before: the top of its first line here
        QRgb color = 0;         // a fill's colour
        Qt::Alignment align = Qt::AlignLeft;
        Font font = Normal;
        bool partial = false;   // only some of the text's lines belong here
    };
    // Where a page's layout begins: enough to lay it out again.
    struct PageStart {
        int block = 0;
        int row = 0;
        QVector<int> fromLines;
        bool headingKnown = true;   // the widths the table's heading row needs were found on an earlier page
    };
    struct Page {
        QVector<Item> items;
        PageStart start;
        bool placed = true;   // false: laid out for where it ends alone, its items not kept yet
    };
    // A line of cells side by side: a text, a row of a label/value grid or of a table.
    struct Cell {
        QString text;
        Font font = Normal;
        Qt::Alignment align = Qt::AlignLeft;
        qreal x = 0;
        qreal width = 0;
    };
    struct Band {
        QVector<Cell> cells;
        qreal above = 0;     // from the band's top to its texts
        qreal below = 0;     // from its texts to its foot
        QRgb background = 0;
        const QVector<qreal> *grid = nullptr;   // a table row: its column edges (borders)
        bool spanning = false;                   // a table row of one cell across the table
        int kind = -2;                           // a table row's RenderedRow::Kind (-1: the heading row; -2: none)
        int firstSpan = 1;                       // the columns a table row's first cell covers (a total's label)
    };
    // A band's texts laid out: their height and, per cell, the widest of its lines.
    struct Measure {
        qreal height = 0;
        QVector<qreal> widest;
    };

    // A cell text's height and widest line at a width, as measure() lays it
    // out: a Latin text from its words' advances (latinLines); any other
    // text laid out once whatever the width where it fits on one line, else
    // at the width; a text measured lately at the same font and width is not
    // measured again.
    struct TextSize {
        qreal height = 0;
        qreal widest = 0;
    };
    struct TextKey {
        QString text;
        Font font = Normal;
        qreal width = 0;   // < 0: unbounded (the text on as few lines as it has)
        bool operator==(const TextKey &other) const
        {
            return font == other.font && width == other.width && text == other.text;
        }
        friend size_t qHash(const TextKey &key, size_t seed = 0) { return qHashMulti(seed, key.text, int(key.font), key.width); }
    };
    struct Unbounded {
        TextSize size;
        bool oneLine = false;
    };
    TextSize textSize(const QString &text, Font font, qreal width) const;
    TextSize measureText(const TextKey &key) const;   // textSize's work, for a text not measured lately
    // Into m_shape, `text` with each digit as "0" when latinLines measures
    // every text of that shape alike; false otherwise.
    bool figureShape(const QString &text, Font font) const;

    // A text of printable Latin-1 characters broken into lines as
    // QTextLayout breaks it, from its words' advances (each word shaped once
    // per font); nothing where that is not sure (a line's end at the width
    // to half a 64th of a pixel) or for other characters.
    std::optional<TextSize> latinLines(const QString &text, Font font, qreal width) const;
    // A word's advance (no spaces in it), shaped once per font.
    qreal wordAdvance(const QString &word, Font font, const QFontMetricsF &metrics) const;

    static QString geometry(const QPagedPaintDevice *device);
    QString shown(const QString &text) const;
    // Lays `text` out in lines of `width` from the top; its height, and the widest line in `widest`.
    qreal layOutText(QTextLayout &layout, qreal width, qreal *widest = nullptr) const;
    void setUpText(QTextLayout &layout, Qt::Alignment align) const;
    Measure measure(const Band &band, const QVector<int> &from = {}) const;
    void measure(const Band &band, const QVector<int> &from, Measure &m) const;   // into `m`, its room kept
    // Places `band` at `y` on `page`, its cells from lines `from` (none: all):
    // all of it when `room` allows, else the lines that fit, `from` then
    // holding the first lines left. True when placed whole.
    // `whole` is the band measured from `from`.
    bool place(Page &page, const Band &band, const Measure &whole, qreal &y, qreal room, QVector<int> &from);
    void addFill(Page &page, const QRectF &rect, QRgb color);
    void addBorders(Page &page, const Band &band, qreal top, qreal height);

    bool layOutPage();
    // Lays out from the current place the page numbered `number`, into `page`.
    void layOutPageItems(Page &page, int number);
    // Gives page `index` (from 0) its items when it was laid out without them.
    void placeItems(int index);
    const Page &placedPage(int index) const;
    // Each places what of the current block fits on `page` from `y`; false when the page is full.
    bool layOutTextBlock(Page &page, const RenderedBlock &block, qreal &y);
    bool layOutFields(Page &page, const RenderedBlock &block, qreal &y);
    bool layOutTable(Page &page, const RenderedBlock &block, qreal &y);
    QVector<qreal> columnEdges(const RenderedBlock &block, const QVector<qreal> &least) const;
    // Row `row` of a table (-1: its heading row) into `band`.
    void tableBand(const RenderedBlock &block, int row, const QVector<qreal> &edges, Band &band) const;
    // A table's column edges for the widths `least` its words need, its heading row and that row measured.
    struct TableColumns {
        int block = -1;
        QVector<qreal> least;
        QVector<qreal> edges;
        Band heading;   // its grid: `edges`
        Measure headingSize;
    };
    // Of the current block, made once while it stays among the last few made.
    const TableColumns &tableColumns(const RenderedBlock &block, const QVector<qreal> &least) const;
    void nextBlock();
    // What a block's margin of `pixels` adds below the one before it.
    qreal spaceAbove(qreal pixels) const;

    // The first of the rows that go onto the next page when a table's page
    // ends before row `row`: a subtotal or a total takes the rows back to
    // its group's last detail row and the group headings above that row
    // (none before `first`, the page's first row); any other row goes alone.
    // Past the last row, `row` stands for the closing lines after the
    // table, which take its last rows as a total does.
    static int rowsKeptWith(const RenderedBlock &block, int row, int first);
    // Whether the document's closing lines fit on the page below `y`, the
    // block before them leaving a margin of `below` (nothing placed).
    bool closingLinesFit(qreal y, qreal below);

    // Adds to an open table the rows of the groups the report has read since,
    // reading the next group when there are none; closes it when no more come.
    void readMoreRows(int blockIndex);

    RenderedReport m_report;   // the rows so far; an open table grows as its pages are laid out
    const Report *m_source;    // where an open table's further rows come from
    QPagedPaintDevice *m_device;
    QString m_geometry;
    std::array<QFont, FontCount> m_fonts;
    std::array<qreal, FontCount> m_lineHeights {};
    qreal m_toDeviceX = 1;
    qreal m_toDeviceY = 1;
    qreal m_lineX = 1;   // a border's width and height: a screen pixel in whole pixels of the device
    qreal m_lineY = 1;
    qreal m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    QPointF m_pageNumberAt;

    // Short texts (words, patterns of kinds of characters) and a value for
    // each, found again by a hash of their characters: the report's tens of
    // thousands of words are looked up a few times each.
    template <typename Value>
    class ShortTexts {
    public:
        const Value *find(QStringView text) const
        {
            if (m_slots.empty())
                return nullptr;
            const quint64 h = hashOf(text);
            for (size_t at = h & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
                const Slot &slot = m_slots[at];
                if (!slot.used)
                    return nullptr;
                if (slot.hash == h && QStringView(slot.text) == text)
                    return &slot.value;
            }
        }
        // `text` must not be there yet; it is copied.
        const Value &insert(QStringView text, const Value &value)
        {
            if ((m_count + 1) * 2 > m_slots.size())
                grow();
            ++m_count;
            return place(Slot{text.toString(), value, hashOf(text), true});
        }
        qsizetype size() const { return qsizetype(m_count); }
        void clear()
        {
            m_slots.clear();
            m_count = 0;
        }

    private:
        struct Slot {
            QString text;
            Value value {};
            quint64 hash = 0;
            bool used = false;
        };
        static quint64 hashOf(QStringView text)
        {
            quint64 h = 0xcbf29ce484222325ull;
            for (const QChar ch : text)
                h = (h ^ ch.unicode()) * 0x100000001b3ull;
            return h ^ (h >> 32);
        }
        const Value &place(Slot &&slot)
        {
            size_t at = slot.hash & (m_slots.size() - 1);
            while (m_slots[at].used)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = std::move(slot);
            return m_slots[at].value;
        }
        void grow()
        {
            std::vector<Slot> old(m_slots.empty() ? 64 : m_slots.size() * 2);
            old.swap(m_slots);
            for (Slot &slot : old)
                if (slot.used)
                    place(std::move(slot));
        }
        std::vector<Slot> m_slots;   // a power of two of them, at most half used
        size_t m_count = 0;
    };

    struct Glyphs {
        ShortTexts<qreal> words;                   // a shaped word's advance
        std::array<qreal, 128> advances {};        // of the ASCII characters alone (< 0: not measured yet)
        std::vector<qreal> kerning;                // of two ASCII characters side by side ([a << 7 | b], NaN: not measured yet)
        std::vector<qint8> kernsAsZero;            // a pair with a digit kerns as the pair with "0" for it ([a << 7 | b], -1: not known yet)
        int pairWordsChecked = 0;                  // words whose sum of pairs was checked against shaping
        qint64 pairWords = 0;                      // words measured from their pairs
        int digitsAlike = -1;                      // the ten digits measure alike (-1: not known yet)
        bool pairsHold = true;                     // false once a word's shaping differed from its sum of pairs
        std::array<qreal, 256> rightBearings {};   // of the Latin-1 characters (NaN: not measured yet)
        qreal space = -1;
        qreal lineHeight = 0;                      // a line laid out (0: not yet)
    };
    // An ASCII character's advance alone, measured once per font.
    static qreal asciiAdvance(Glyphs &glyphs, const QFontMetricsF &metrics, char16_t c);
    // Whether a word wordAdvance measures from its pairs, each pair with a
    // digit kerning as the pair with "0" for it.
    bool pairsKernAsZero(const char16_t *word, qsizetype size, Glyphs &glyphs, Font font) const;
    // The kerning of two ASCII characters side by side, shaped.
    static qreal pairKerning(Glyphs &glyphs, const QFontMetricsF &metrics, char16_t a, char16_t b);
    // Each font's measures on the device, kept for the session: every
    // preview of the same font and resolution measures the same words.
    std::array<std::shared_ptr<Glyphs>, FontCount> m_glyphs;
    static std::shared_ptr<Glyphs> keptGlyphs(const QFont &font, const QPaintDevice *device);
    static QHash<QString, std::shared_ptr<Glyphs>> &keptMeasures();   // by font and resolution
    // Where the line breaking rules break, by pattern of kinds of characters: the same for every font.
    static ShortTexts<bool> &breaksAfterSpacesOnly();
    mutable QString m_kinds;                                  // the pattern of the text being measured
    mutable std::vector<char16_t> m_shape;                    // the shape of the text being measured (figureShape), as long as it at least
    mutable QHash<TextKey, Unbounded> m_unbounded;
    // Cell texts measured lately, as textSize gave them.
    struct Measured {
        QString text;
        Font font = Normal;
        qreal width = -1;
        TextSize size;
        bool recent = false;   // used after the other of its pair
        bool byText = false;   // a shape (figureShape) whose texts are measured one by one
    };
    static constexpr size_t MeasuredPairs = 8191;
    mutable std::vector<Measured> m_measured;   // made at the first text measured
    // The text last measured in each cell of a band, and its size.
    struct CellBefore {
        QString text;
        Font font = Normal;
        qreal width = -1;
        TextSize size;
    };
    mutable QVector<CellBefore> m_cellsBefore;
    mutable std::vector<std::unique_ptr<TableColumns>> m_tableColumns;   // the column edges made lately
    mutable size_t m_nextTableColumns = 0;                               // the one made longest ago, when all are kept

    QVector<Page> m_pages;
    // Whether the pages being laid out keep their items: the pages Last
    // passes over are laid out for where they end alone, and get their
    // items when shown.
    bool m_placing = true;
    int m_pageNumber = 0;     // of the page being laid out (from 1)
    QHash<int, int> m_groupPages;   // group index -> page (from 1)
    QHash<int, QVector<qreal>> m_headingLeast;   // a table's block index -> the column widths its heading row needs
    int m_block = 0;          // the next block to lay out
    int m_closingFrom = 0;    // the first block of the document's closing lines (the blocks' count: none)
    int m_row = 0;            // its next row (a table, a label/value grid)
    QVector<int> m_fromLines; // the first lines left of a band taller than a page
    qreal m_below = 0;        // the margin below the last block placed on the page
    bool m_complete = false;
};

} // namespace report
