#include "PagedDocument.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The screen resolution report lengths in pixels are given for (QtGui's own,
// as HTML lengths in a QTextDocument): a pixel is that much of an inch on
// every device.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace report {

namespace {

const QRgb BorderColor = qRgb(0x80, 0x80, 0x80);
const QRgb HeadingBackground = qRgb(0xd9, 0xd9, 0xd9);
const QRgb GroupBackground = qRgb(0xee, 0xee, 0xee);
// Lengths of the page in screen pixels.
const qreal TablePadding = 3;
const qreal TableAbove = 6;
const qreal FieldsPadding = 2;
const qreal FieldsAbove = 4;
const qreal FieldValueRight = 24;
const qreal TextBelow = 2;
const qreal HeadingAbove = 6;
const qreal SubreportIndent = 18;

} // namespace

PagedDocument::PagedDocument(const Report &report, QPagedPaintDevice *device, Build build)
    : m_report(build == Build::Complete ? report.rendered() : report.renderedSoFar()), m_source(&report), m_device(device)
{
    QMarginsF margins = device->pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        device->setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    m_geometry = geometry(device);

    // 2 cm margins, as whole screen pixels scaled to the device.
    const qreal screenDpiX = qt_defaultDpiX();
    const qreal screenDpiY = qt_defaultDpiY();
    m_toDeviceX = device->logicalDpiX() / screenDpiX;
    m_toDeviceY = device->logicalDpiY() / screenDpiY;
    m_lineX = qMax<qreal>(1, std::round(m_toDeviceX));
    m_lineY = qMax<qreal>(1, std::round(m_toDeviceY));
    m_left = int(2 / 2.54 * screenDpiX) * m_toDeviceX;
    m_top = int(2 / 2.54 * screenDpiY) * m_toDeviceY;
    m_right = device->width() - m_left;
    m_bottom = device->height() - m_top;

    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setStyleHint(QFont::SansSerif);
    normal.setPointSizeF(8.5);
    auto styled = [&](qreal points, bool bold, bool italic) {
        QFont font = normal;
        if (points > 0)
            font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        return QFont(font, device);
    };
    m_fonts[Normal] = styled(0, false, false);
    m_fonts[Bold] = styled(0, true, false);
    m_fonts[Italic] = styled(0, false, true);
    m_fonts[Title] = styled(14, true, false);
    m_fonts[Subtitle] = styled(10, false, false);
    m_fonts[Heading] = styled(12, true, false);
    m_fonts[Small] = styled(7, false, false);
    for (int f = 0; f < FontCount; ++f) {
        const QFontMetricsF metrics(m_fonts[f], device);
        m_lineHeights[f] = metrics.ascent() + metrics.descent();
        m_glyphs[f] = keptGlyphs(m_fonts[f], device);
    }
    m_pageNumberAt = QPointF(m_right, m_bottom + QFontMetrics(m_fonts[Normal], device).ascent()
                                          + 5 * int(device->logicalDpiY()) / 72.0);

    // The closing lines: the texts and grids of the main report's footer at
    // the document's end.
    m_closingFrom = int(m_report.blocks.size());
    while (m_closingFrom > 0 && m_report.blocks[m_closingFrom - 1].closing
           && m_report.blocks[m_closingFrom - 1].kind != RenderedBlock::Kind::Table)
        --m_closingFrom;

    if (build == Build::Complete) {
        finish();
    } else {
        while (pageCount() == 0 && layOutMore()) {
        }
    }
}

PagedDocument::~PagedDocument() = default;

namespace {

// The kept measures of a font on a device: its name, size, weight and
// style (QFont::key) at the device's resolution.
QString glyphsKey(const QFont &font, const QPaintDevice *device)
{
    return QStringLiteral("%1@%2x%3").arg(font.key()).arg(device->logicalDpiX()).arg(device->logicalDpiY());
}

} // namespace

QHash<QString, std::shared_ptr<PagedDocument::Glyphs>> &PagedDocument::keptMeasures()
{
    static QHash<QString, std::shared_ptr<Glyphs>> kept;
    return kept;
}

std::shared_ptr<PagedDocument::Glyphs> PagedDocument::keptGlyphs(const QFont &font, const QPaintDevice *device)
{
    std::shared_ptr<Glyphs> &glyphs = keptMeasures()[glyphsKey(font, device)];
    if (!glyphs) {
        glyphs = std::make_shared<Glyphs>();
        glyphs->rightBearings.fill(std::numeric_limits<qreal>::quiet_NaN());
        glyphs->advances.fill(-1);
    }
    // The words shaped whole (those with an "f", other characters) are kept
    // up to a bound: a session's reports name tens of thousands of patients.
    if (glyphs->words.size() > 65536)
        glyphs->words.clear();
    return glyphs;
}

PagedDocument::ShortTexts<bool> &PagedDocument::breaksAfterSpacesOnly()
{
    static ShortTexts<bool> kept;
    if (kept.size() > 65536)   // the patterns of a session's texts, up to a bound
        kept.clear();
    return kept;
}

void PagedDocument::forgetKeptMeasures()
{
    // A document laid out already keeps its own.
    keptMeasures().clear();
    breaksAfterSpacesOnly().clear();
}

QString PagedDocument::shown(const QString &text) const
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    // "\n" breaks a line within its paragraph.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

namespace {

// An amount or a number ("1,500.00", "-90.00", "(1,500.00)", "22"): the
// line breaking rules allow a break after its comma ("1," / "500.00").
bool isFigure(const QString &text)
{
    qsizetype digits = 0;
    for (const QChar ch : text) {
        if (ch.isDigit())
            ++digits;
        else if (ch != QLatin1Char(',') && ch != QLatin1Char('.') && ch != QLatin1Char('-') && ch != QLatin1Char('(')
                 && ch != QLatin1Char(')'))
            return false;
    }
    return digits > 0;
}

} // namespace

void PagedDocument::setUpText(QTextLayout &layout, Qt::Alignment align) const
{
    // Lines break between words only: a word wider than its column widens
    // the column instead of being split ("Temperatur e"). An amount is one
    // word: never broken, it widens its column too.
    QTextOption option(align);
    option.setWrapMode(isFigure(layout.text()) ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(option);
}

qreal PagedDocument::layOutText(QTextLayout &layout, qreal width, qreal *widest) const
{
    qreal y = 0;
    qreal wide = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        wide = qMax(wide, line.naturalTextWidth());
    }
    layout.endLayout();
    if (widest)
        *widest = wide;
    return y;
}

qreal PagedDocument::asciiAdvance(Glyphs &glyphs, const QFontMetricsF &metrics, char16_t c)
{
    qreal &advance = glyphs.advances[c];
    if (advance < 0)
        advance = metrics.horizontalAdvance(QChar(c));
    return advance;
}

qreal PagedDocument::pairKerning(Glyphs &glyphs, const QFontMetricsF &metrics, char16_t a, char16_t b)
{
    const QChar both[] = {QChar(a), QChar(b)};
    return metrics.horizontalAdvance(QString(both, 2)) - asciiAdvance(glyphs, metrics, a) - asciiAdvance(glyphs, metrics, b);
}

std::optional<PagedDocument::TextSize> PagedDocument::latinLines(const QString &text, Font font, qreal width) const
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c > 0xff)
            return std::nullopt;
    }
    Glyphs &glyphs = *m_glyphs[font];
    const QFontMetricsF metrics(m_fonts[font], m_device);
    auto spaceAdvance = [&] {
        if (glyphs.space < 0)
            glyphs.space = metrics.horizontalAdvance(QLatin1Char(' '));
        return glyphs.space;
    };
    // Where a line's glyphs pass its end (a negative right bearing of its
    // last glyph), the line needs that much more room.
    auto overhang = [&](QChar last) {
        qreal &bearing = glyphs.rightBearings[last.unicode()];
        if (std::isnan(bearing))
            bearing = metrics.rightBearing(last);
        return qMax<qreal>(0, -bearing);
    };
    // Lengths are compared as the layout compares them, in 64ths of a pixel;
    // a comparison within half of one is left to the layout.
    const qreal room = std::round(width * 64) / 64;
    int lines = 1;
    qreal line = 0;     // the line so far, its trailing spaces included
    qreal ink = 0;      // the line so far without them
    qreal widest = 0;
    // The layout breaks a line after a run of spaces (also between
    // "12/13/2026" and "07:28 PM", where the line breaking rules have no
    // break) and where those rules allow it; elsewhere than after spaces
    // ("GASTRO-|G06", "2,|947.00") the glyphs each side are shaped together
    // (kerned): such a text is laid out. The rules go by kinds of
    // characters (all ASCII letters alike, all digits alike): they are
    // asked once for each pattern of kinds ("00/00/0000 00:00:00 aa").
    // Between letters and digits alone they allow none.
    // The pattern is written into one buffer kept for every cell (a cell's
    // own copy would be allocated and freed each time).
    QString &kinds = m_kinds;
    kinds.resize(text.size());
    QChar *kind = kinds.data();
    bool plain = true;
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80 && ch.isLetter())
            *kind = QLatin1Char('a');
        else if (ch.isDigit())
            *kind = QLatin1Char('0');
        else if ((*kind = ch) != QLatin1Char(' '))
            plain = false;
        ++kind;
    }
    if (!plain) {
        const bool *onlyAfterSpaces = breaksAfterSpacesOnly().find(kinds);
        if (!onlyAfterSpaces) {
            bool only = true;
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, kinds);
            for (qsizetype at = breaks.toNextBoundary(); only && at > 0 && at < kinds.size(); at = breaks.toNextBoundary())
                only = !(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity) || kinds.at(at - 1) == QLatin1Char(' ');
            onlyAfterSpaces = &breaksAfterSpacesOnly().insert(kinds, only);
        }
        if (!*onlyAfterSpaces)
            return std::nullopt;
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        while (end < text.size() && !(text.at(end - 1) == QLatin1Char(' ') && text.at(end) != QLatin1Char(' ')))
            ++end;
        // The piece up to the next break: a word (shaped once per font) and the spaces after it.
        qsizetype wordEnd = end;
        while (wordEnd > start && text.at(wordEnd - 1) == QLatin1Char(' '))
            --wordEnd;
        qreal word = 0;
        if (wordEnd > start) {
            // Numbers, dates and times (never kerned: the digits are all as
            // wide) add up their characters' advances; a word shaped once.
            bool figures = true;
            for (qsizetype i = start; i < wordEnd && figures; ++i) {
                const QChar ch = text.at(i);
                figures = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(':') || ch == QLatin1Char('/')
                          || ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-');
            }
            if (figures) {
                for (qsizetype i = start; i < wordEnd; ++i)
                    word += asciiAdvance(glyphs, metrics, text.at(i).unicode());
            } else {
                // Looked up in place: the word is copied only when it is new.
                word = wordAdvance(QString::fromRawData(text.constData() + start, wordEnd - start), font, metrics);
            }
        }
        const qreal spaces = qreal(end - wordEnd) * spaceAdvance();
        if (line > 0 && wordEnd > start) {
            const qreal needed = line + word + overhang(text.at(wordEnd - 1));
            if (std::abs(needed - room) < 0.5 / 64)
                return std::nullopt;
            if (needed > room) {
                widest = qMax(widest, ink);
                ++lines;
                line = 0;
            }
        }
        if (wordEnd > start)
            ink = line + word;
        line = (wordEnd > start ? ink : line) + spaces;
        start = end;
    }
    widest = qMax(widest, ink);
    if (glyphs.lineHeight == 0) {
        QTextLayout one(QStringLiteral("X"), m_fonts[font], m_device);
        setUpText(one, Qt::AlignLeft);
        glyphs.lineHeight = layOutText(one, width);
    }
    return TextSize{lines * glyphs.lineHeight, widest};
}

qreal PagedDocument::wordAdvance(const QString &word, Font font, const QFontMetricsF &metrics) const
{
    Glyphs &glyphs = *m_glyphs[font];
    // Shaping a word costs as much as laying out a line, and a long report
    // holds tens of thousands of different words (names, slip numbers). In
    // the report fonts a word of ASCII letters, digits and signs is its
    // characters' advances plus the kerning of each pair side by side
    // (each pair shaped once per font); ligatures begin with "f", so a word
    // with one is shaped, once per font. The first words of each font, and
    // one in 1024 after, are shaped as well: a font whose shaping differs
    // from its pairs is shaped from then on.
    bool byPairs = glyphs.pairsHold && word.size() > 1;
    for (qsizetype i = 0; byPairs && i < word.size(); ++i) {
        const char16_t c = word.at(i).unicode();
        byPairs = c > 0x20 && c < 0x7f && c != u'f';
    }
    if (!byPairs) {
        if (const qreal *known = glyphs.words.find(word))
            return *known;
        return glyphs.words.insert(word, metrics.horizontalAdvance(word));   // its own copy: `word` may lie in a cell's text
    }
    if (glyphs.kerning.empty())
        glyphs.kerning.assign(128 * 128, std::numeric_limits<qreal>::quiet_NaN());
    auto advanceOf = [&](char16_t c) { return asciiAdvance(glyphs, metrics, c); };
    qreal advance = advanceOf(word.at(0).unicode());
    for (qsizetype i = 1; i < word.size(); ++i) {
        const char16_t before = word.at(i - 1).unicode();
        const char16_t c = word.at(i).unicode();
        advance += advanceOf(c);
        qreal &kern = glyphs.kerning[size_t(before) << 7 | c];
        if (std::isnan(kern))
            kern = pairKerning(glyphs, metrics, before, c);
        advance += kern;
    }
    if (glyphs.pairWordsChecked < 64 || glyphs.pairWords % 1024 == 0) {
        ++glyphs.pairWordsChecked;
        const qreal shaped = metrics.horizontalAdvance(word);
        if (std::abs(shaped - advance) > 1e-9) {
            glyphs.pairsHold = false;
            advance = shaped;
        }
    }
    ++glyphs.pairWords;
    return advance;
}

PagedDocument::TextSize PagedDocument::textSize(const QString &text, Font font, qreal width) const
{
    // A long report shows the same texts in a column many rows apart (a
    // patient, an item, a department, who posted): each is measured once per
    // font and width while it stays among the texts measured lately (two
    // places by its length and its first and last characters; a text measured
    // again comes out the same, its words' advances being kept).
    // A date, a time or a number measures as any other of its shape
    // ("12/03/2026 07:49:01 PM" as "00/00/0000 00:00:00 PM") where the
    // font's digits are all alike: the texts of a column of dates are
    // measured once. A shape whose texts latinLines does not measure is
    // marked so, and its texts kept one by one.
    if (m_measured.empty())
        m_measured.resize(MeasuredPairs * 2);
    auto pairOf = [&](QStringView key) {
        quint64 head = 0, tail = 0;
        if (key.size() >= 4) {   // as one load each
            std::memcpy(&head, key.constData(), 8);
            std::memcpy(&tail, key.constData() + key.size() - 4, 8);
        } else {
            std::memcpy(&head, key.constData(), size_t(key.size()) * 2);
            tail = head;
        }
        const quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(key.size()) ^ (quint64(font) << 56);
        return &m_measured[((h ^ (h >> 29)) % MeasuredPairs) * 2];
    };
    auto find = [&](Measured *pair, QStringView key) -> Measured * {
        for (int i = 0; i < 2; ++i) {
            const QString &known = pair[i].text;
            if (pair[i].font == font && pair[i].width == width && known.size() == key.size()
                && std::memcmp(known.constData(), key.constData(), size_t(key.size()) * 2) == 0) {
                pair[i].recent = true;
                pair[1 - i].recent = false;
                return &pair[i];
            }
        }
        return nullptr;
    };
    // In place of the one of the pair used less lately.
    auto keep = [&](Measured *pair, QString key, const TextSize &size, bool byText) {
        const int into = pair[0].recent ? 1 : 0;
        pair[into] = Measured{std::move(key), font, width, size, true, byText};
        pair[1 - into].recent = false;
    };
    if (!text.isEmpty() && (text.front().isDigit() || text.back().isDigit()) && figureShape(text, font)) {
        const QStringView shape(m_shape.data(), text.size());
        Measured *pair = pairOf(shape);
        if (const Measured *known = find(pair, shape); known && !known->byText)
            return known->size;
        else if (!known) {
            // A font found to shape a word otherwise than its pairs add up
            // measures each text of the shape (its words may shape apart).
            const bool pairsHeld = m_glyphs[font]->pairsHold;
            const std::optional<TextSize> lines = latinLines(text, font, width);
            const bool alike = lines && m_glyphs[font]->pairsHold == pairsHeld;
            keep(pair, shape.toString(), alike ? *lines : TextSize{}, !alike);
            if (lines)
                return *lines;
        }
    }
    Measured *pair = pairOf(text);
    if (const Measured *known = find(pair, text); known && !known->byText)   // not a shape that is the text itself
        return known->size;
    const TextSize size = measureText(TextKey{text, font, width});
    keep(pair, text, size, false);
    return size;
}

bool PagedDocument::figureShape(const QString &text, Font font) const
{
    // Each word holding a digit must be one latinLines adds up from its
    // characters' advances (digits and ":/.,-"), or one wordAdvance adds up
    // from its pairs (a slip "DR2-6025895", an admission "30259467B") where
    // every pair with a digit kerns as the same pair with "0" does.
    Glyphs &glyphs = *m_glyphs[font];
    if (glyphs.digitsAlike == 0)
        return false;
    const qsizetype size = text.size();
    if (m_shape.size() < size_t(size))
        m_shape.resize(size_t(size));
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    char16_t *out = m_shape.data();
    bool digits = false, wordDigits = false, wordFigures = true, wordPairs = true;
    qsizetype wordStart = 0;
    for (qsizetype i = 0;; ++i) {
        const char16_t c = i < size ? in[i] : u' ';
        if (c == u' ') {
            if (wordDigits && !wordFigures && !(wordPairs && pairsKernAsZero(in + wordStart, i - wordStart, glyphs, font)))
                return false;
            if (i == size)
                break;
            out[i] = c;
            digits = digits || wordDigits;
            wordDigits = false;
            wordFigures = wordPairs = true;
            wordStart = i + 1;
        } else if (c >= u'0' && c <= u'9') {
            out[i] = u'0';
            wordDigits = true;
        } else {
            out[i] = c;
            if (c != u':' && c != u'/' && c != u'.' && c != u',' && c != u'-') {
                wordFigures = false;
                wordPairs = wordPairs && c > 0x20 && c < 0x7f && c != u'f';
            }
        }
    }
    if (!digits && !wordDigits)
        return false;
    if (glyphs.digitsAlike < 0) {
        // The same advance and the same room past the end, to the last bit.
        const QFontMetricsF metrics(m_fonts[font], m_device);
        glyphs.digitsAlike = 1;
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (asciiAdvance(glyphs, metrics, d) != asciiAdvance(glyphs, metrics, u'0')
                || qMax<qreal>(0, -metrics.rightBearing(QChar(d))) != qMax<qreal>(0, -metrics.rightBearing(QChar(u'0'))))
                glyphs.digitsAlike = 0;
        }
    }
    return glyphs.digitsAlike == 1;
}

bool PagedDocument::pairsKernAsZero(const char16_t *word, qsizetype size, Glyphs &glyphs, Font font) const
{
    // As wordAdvance measures it: from its pairs.
    if (!glyphs.pairsHold || size < 2)
        return false;
    if (glyphs.kerning.empty())
        glyphs.kerning.assign(128 * 128, std::numeric_limits<qreal>::quiet_NaN());
    if (glyphs.kernsAsZero.empty())
        glyphs.kernsAsZero.assign(128 * 128, -1);
    std::optional<QFontMetricsF> metrics;   // made only for a pair not shaped yet
    auto kerning = [&](char16_t a, char16_t b) {
        qreal &kern = glyphs.kerning[size_t(a) << 7 | b];
        if (std::isnan(kern)) {
            if (!metrics)
                metrics.emplace(m_fonts[font], m_device);
            kern = pairKerning(glyphs, *metrics, a, b);
        }
        return kern;
    };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 1; i < size; ++i) {
        const char16_t a = word[i - 1], b = word[i];
        if (!isDigit(a) && !isDigit(b))
            continue;
        qint8 &alike = glyphs.kernsAsZero[size_t(a) << 7 | b];
        if (alike < 0)
            alike = kerning(a, b) == kerning(isDigit(a) ? u'0' : a, isDigit(b) ? u'0' : b);
        if (!alike)
            return false;
    }
    return true;
}

PagedDocument::TextSize PagedDocument::measureText(const TextKey &key) const
{
    const QString &text = key.text;
    const Font font = key.font;
    const qreal width = key.width;
    auto layOut = [&](qreal lineWidth, int *lines) {
        QTextLayout layout(shown(text), m_fonts[font], m_device);
        setUpText(layout, Qt::AlignLeft);   // the alignment moves lines, never breaks them
        TextSize size;
        size.height = layOutText(layout, lineWidth, &size.widest);
        if (lines)
            *lines = layout.lineCount();
        return size;
    };
    // Most cells hold a short Latin text: laying it out (the most of a long
    // report's layout, shaping the same words again and again) is left out
    // where its lines are sure from its words' advances.
    if (const std::optional<TextSize> lines = latinLines(text, font, width))
        return *lines;
    auto one = m_unbounded.find(TextKey{text, font, -1});
    if (one == m_unbounded.end()) {
        Unbounded unbounded;
        int lines = 0;
        unbounded.size = layOut(std::numeric_limits<qreal>::max() / 4, &lines);
        unbounded.oneLine = lines == 1;
        one = m_unbounded.insert(TextKey{text, font, -1}, unbounded);
    }
    // A line breaks where its glyphs' ink passes the width, a little beyond
    // their advances: a text closer than a quarter line to the width is laid
    // out at it.
    if (one->oneLine && one->size.widest <= width - m_lineHeights[font] / 4)
        return one->size;
    return layOut(width, nullptr);
}

PagedDocument::Measure PagedDocument::measure(const Band &band, const QVector<int> &from) const
{
    Measure m;
    measure(band, from, m);
    return m;
}

void PagedDocument::measure(const Band &band, const QVector<int> &from, Measure &m) const
{
    m.widest.fill(0, band.cells.size());
    qreal *widest = m.widest.data();
    qreal tallest = 0;
    for (int c = 0; c < band.cells.size(); ++c) {
        const Cell &cell = band.cells[c];
        if (cell.text.isEmpty()) {
            if (from.isEmpty())
                tallest = qMax(tallest, m_lineHeights[cell.font]);
            continue;
        }
        if (from.isEmpty()) {
            // A column often holds the same text as on the row before (the
            // patient of several lines, her nurse, a quantity): measured once.
            if (c >= m_cellsBefore.size())
                m_cellsBefore.resize(c + 1);
            CellBefore &before = m_cellsBefore[c];
            if (before.font != cell.font || before.width != cell.width || before.text.size() != cell.text.size()
                || (before.text.constData() != cell.text.constData()
                    && std::memcmp(before.text.constData(), cell.text.constData(), size_t(cell.text.size()) * 2) != 0)) {
                before.size = textSize(cell.text, cell.font, cell.width);
                before.text = cell.text;
                before.font = cell.font;
                before.width = cell.width;
            }
            const TextSize size = before.size;
            widest[c] = size.widest;
            tallest = qMax(tallest, size.height);
            continue;
        }
        // The rest of a band begun on the page before.
        QTextLayout layout(shown(cell.text), m_fonts[cell.font], m_device);
        setUpText(layout, cell.align);
        qreal height = layOutText(layout, cell.width, &widest[c]);
        const int first = from.value(c);
        height = first < layout.lineCount() ? height - layout.lineAt(first).y() : 0;
        tallest = qMax(tallest, height);
    }
    m.height = band.above + tallest + band.below;
}

void PagedDocument::addFill(Page &page, const QRectF &rect, QRgb color)
{
    if (!m_placing)
        return;
    Item item;
    item.rect = rect;
    item.color = color;
    page.items << item;
}

void PagedDocument::addBorders(Page &page, const Band &band, qreal top, qreal height)
{
    if (!band.grid)
        return;
    // Collapsed borders: each row draws the line above it and those at the
    // left of its cells; the table's right edge and foot close it.
    const QVector<qreal> &edges = *band.grid;
    const qreal left = edges.first();
    const qreal right = edges.last();
    // On whole pixels of the device, so that every line is as thick as the others.
    const qreal y = std::round(top);
    const qreal below = std::round(top + height);
    addFill(page, QRectF(std::round(left), y, std::round(right) - std::round(left), m_lineY), BorderColor);
    for (int c = 0; c + 1 < edges.size(); ++c) {
        if (band.spanning && c > 0)
            break;
        if (c > 0 && c < band.firstSpan)
            continue;
        addFill(page, QRectF(std::round(edges[c]), y, m_lineX, below - y), BorderColor);
    }
    addFill(page, QRectF(std::round(right) - m_lineX, y, m_lineX, below - y), BorderColor);
}

bool PagedDocument::place(Page &page, const Band &band, const Measure &whole, qreal &y, qreal room, QVector<int> &from)
{
    // The lines each cell shows here, from `from` on, and where the first begins.
    // (Kept only for a band split between pages: a whole one, the most of
    // them, allocates nothing.)
    const int cells = int(band.cells.size());
    QVector<int> until;
    QVector<qreal> firstTop;
    qreal content = 0;
    bool all = whole.height <= room;
    if (all && from.isEmpty()) {
        content = whole.height - band.above - band.below;
    } else {
        // Only what fits (a band taller than a page), or the rest of one begun before.
        until.fill(std::numeric_limits<int>::max(), cells);
        firstTop.fill(0, cells);
        const qreal space = room - band.above - band.below;
        for (int c = 0; c < cells; ++c) {
            const Cell &cell = band.cells[c];
            if (cell.text.isEmpty())
                continue;
            QTextLayout layout(shown(cell.text), m_fonts[cell.font], m_device);
            setUpText(layout, cell.align);
            layOutText(layout, cell.width);
            const int first = from.value(c);
            if (first >= layout.lineCount()) {
                until[c] = first;
                continue;
            }
            firstTop[c] = layout.lineAt(first).y();
            int last = first;
            while (last < layout.lineCount()
                   && (all || layout.lineAt(last).y() + layout.lineAt(last).height() - firstTop[c] <= space))
                ++last;
            if (last == first && !all)
                last = first + 1;   // a line taller than the page: shown cut rather than never
            until[c] = last;
            content = qMax(content, layout.lineAt(last - 1).y() + layout.lineAt(last - 1).height() - firstTop[c]);
            if (last < layout.lineCount())
                all = false;
        }
    }
    const qreal height = band.above + content + band.below;
    // A page Last passes over needs only where the band ends.
    if (m_placing) {
        if (band.background)
            addFill(page, QRectF(band.grid ? band.grid->first() : band.cells.value(0).x, y,
                                 band.grid ? band.grid->last() - band.grid->first() : band.cells.value(0).width, height),
                    band.background);
        addBorders(page, band, y, height);
        const bool split = !from.isEmpty() || !all;
        for (int c = 0; c < cells; ++c) {
            const Cell &cell = band.cells[c];
            if (cell.text.isEmpty() || (split && from.value(c) >= until[c]))
                continue;
            Item item;
            item.rect = QRectF(cell.x, y + band.above, cell.width, content);
            item.text = cell.text;
            item.font = cell.font;
            item.align = cell.align;
            item.firstLine = firstTop.value(c);
            item.partial = split;
            page.items << item;
        }
    }
    y += height;
    if (all) {
        from.clear();
        return true;
    }
    from.resize(cells);
    for (int c = 0; c < cells; ++c)
        from[c] = band.cells[c].text.isEmpty() ? std::numeric_limits<int>::max() : until[c];
    return false;
}

void PagedDocument::nextBlock()
{
    ++m_block;
    m_row = 0;
    m_fromLines.clear();
}

bool PagedDocument::layOutMore()
{
    if (m_complete)
        return false;
    layOutPage();
    return !m_complete;
}

void PagedDocument::finish()
{
    // The pages between those laid out and the last need no items until
    // they are shown (Last shows the last page): only where each ends.
    const bool placing = m_placing;
    m_placing = m_pages.isEmpty();
    while (layOutMore()) {
    }
    m_placing = placing;
    if (!m_pages.isEmpty())
        placeItems(int(m_pages.size()) - 1);
}

qreal PagedDocument::spaceAbove(qreal pixels) const
{
    // The margin between two blocks is the larger of the two, not their sum.
    return qMax<qreal>(0, pixels * m_toDeviceY - m_below);
}

bool PagedDocument::layOutPage()
{
    Page page;
    page.start = PageStart{m_block, m_row, m_fromLines, m_headingLeast.contains(m_block)};
    page.placed = m_placing;
    // A page of a long report holds about as many items as the one before:
    // room for them at once, rather than copying them each time it grows.
    if (m_placing && !m_pages.isEmpty())
        page.items.reserve(m_pages.last().items.size());
    layOutPageItems(page, int(m_pages.size()) + 1);
    m_complete = m_block >= m_report.blocks.size();
    m_pages << page;
    return !m_complete;
}

void PagedDocument::placeItems(int index)
{
    Page &page = m_pages[index];
    if (page.placed)
        return;
    // The page is laid out again from where it began, as it was the first
    // time (the same rows, widths and breaks), and the layout's place put back.
    const int block = m_block, row = m_row;
    const QVector<int> fromLines = m_fromLines;
    const qreal below = m_below;
    const bool placing = m_placing;
    const PageStart start = page.start;
    std::optional<QVector<qreal>> headingLeast;
    if (!start.headingKnown && m_headingLeast.contains(start.block))
        headingLeast = m_headingLeast.take(start.block);
    m_block = start.block;
    m_row = start.row;
    m_fromLines = start.fromLines;
    m_placing = true;
    Page again;
    layOutPageItems(again, index + 1);
    page.items = std::move(again.items);
    page.placed = true;
    m_block = block;
    m_row = row;
    m_fromLines = fromLines;
    m_below = below;
    m_placing = placing;
    if (headingLeast)
        m_headingLeast.insert(start.block, *headingLeast);
}

const PagedDocument::Page &PagedDocument::placedPage(int index) const
{
    // Laying a page's items out again changes nothing else paintPage or a
    // later layout uses: the layout's place is put back.
    if (!m_pages[index].placed)
        const_cast<PagedDocument *>(this)->placeItems(index);
    return m_pages[index];
}

namespace {

// A heading of what follows it ("PROFESSIONAL FEES" over its table).
bool isHeading(const RenderedBlock &block)
{
    return block.kind == RenderedBlock::Kind::Text && block.style == QLatin1String("heading");
}

} // namespace

void PagedDocument::layOutPageItems(Page &page, int number)
{
    m_pageNumber = number;
    qreal y = m_top;
    m_below = 0;
    const QVector<RenderedBlock> &blocks = m_report.blocks;
    // The headings placed last on the page, nothing of what they head yet:
    // where the first of them began.
    struct Headings {
        int block = -1;
        qsizetype items = 0;
        qreal top = 0;
        qreal below = 0;
    } headings;
    for (bool room = true; room && m_block < blocks.size();) {
        const RenderedBlock &block = blocks[m_block];
        const int before = m_block;
        const qreal top = y;
        const qsizetype items = page.items.size();
        const qreal below = m_below;
        const bool begins = m_row == 0 && m_fromLines.isEmpty();
        switch (block.kind) {
        case RenderedBlock::Kind::Text:
            room = layOutTextBlock(page, block, y);
            break;
        case RenderedBlock::Kind::Fields:
            room = layOutFields(page, block, y);
            break;
        case RenderedBlock::Kind::Table:
            room = layOutTable(page, block, y);
            break;
        }
        bool nothingPlaced = m_block == before && m_row == 0 && m_fromLines.isEmpty() && page.items.size() == items;
        if (room && m_block == before + 1 && isHeading(block)) {
            if (headings.block < 0)
                headings = {before, items, top, below};
            continue;
        }
        // The closing lines never begin a page alone: the text or grid they
        // follow goes onto the next page with them, unless nothing but its
        // headings stands above it here (a table keeps its last rows with
        // them itself).
        if (room && begins && m_block == m_closingFrom && before + 1 == m_closingFrom
            && block.kind != RenderedBlock::Kind::Table && (headings.block >= 0 ? headings.top : top) > m_top
            && !closingLinesFit(y, m_below)) {
            page.items.resize(items);
            m_block = before;
            y = top;
            m_below = below;
            room = false;
            nothingPlaced = true;
        }
        // A heading stays with the first lines of what it heads: when none
        // of them fits below it, it goes onto the next page with them
        // (unless it began the page: then they go on without it).
        if (!room && nothingPlaced && headings.block >= 0 && headings.top > m_top) {
            page.items.resize(headings.items);
            m_block = headings.block;
            y = headings.top;
            m_below = headings.below;
            break;
        }
        headings.block = -1;
        // Nothing fits on an empty page: never a page after page of nothing.
        if (!room && top <= m_top && y <= m_top && m_block == before)
            nextBlock();
    }
}

bool PagedDocument::layOutTextBlock(Page &page, const RenderedBlock &block, qreal &y)
{
    Band band;
    Cell cell;
    cell.text = block.text;
    const QString &style = block.style;
    cell.font = style == QLatin1String("title")      ? Title
                : style == QLatin1String("subtitle") ? Subtitle
                : style == QLatin1String("heading")  ? Heading
                : style == QLatin1String("bold")     ? Bold
                : style == QLatin1String("small")    ? Small
                                                     : Normal;
    cell.align = block.align;
    const qreal indent = block.inSubreport ? SubreportIndent * m_toDeviceX : 0;
    cell.x = m_left + indent;
    cell.width = m_right - m_left - indent;
    band.cells << cell;
    band.above = cell.font == Heading ? spaceAbove(HeadingAbove) : 0;
    band.below = TextBelow * m_toDeviceY;
    // A text that does not fit goes whole onto the next page; one taller
    // than a page begins at the top of one and goes on over the next.
    const Measure size = measure(band, m_fromLines);
    if (m_fromLines.isEmpty() && y > m_top && size.height > m_bottom - y)
        return false;
    if (!place(page, band, size, y, m_bottom - y, m_fromLines))
        return false;
    nextBlock();
    m_below = band.below;
    return true;
}

bool PagedDocument::layOutFields(Page &page, const RenderedBlock &block, qreal &y)
{
    const int columns = qMax(1, block.fieldColumns) * 2;
    const qreal indent = block.inSubreport ? SubreportIndent * m_toDeviceX : 0;
    const qreal padX = FieldsPadding * m_toDeviceX;
    const qreal padY = FieldsPadding * m_toDeviceY;
    auto cellAt = [&](int i) {
        Cell cell;
        const auto &field = block.fields[i / 2];
        if (i % 2 == 0) {
            cell.text = field.first + QLatin1Char(':');
            cell.font = Bold;
        } else {
            cell.text = field.second;
        }
        return cell;
    };
    // Columns as wide as their texts; narrower down to their longest words
    // when the texts are wider than the page.
    QVector<qreal> widest(columns, 0), least(columns, 0);
    for (int i = 0; i < block.fields.size() * 2; ++i) {
        const Cell cell = cellAt(i);
        const int c = (i % columns);
        const qreal chrome = padX + (c % 2 ? FieldValueRight * m_toDeviceX : padX);
        QTextLayout layout(shown(cell.text), m_fonts[cell.font], m_device);
        setUpText(layout, cell.align);
        qreal wide = 0, word = 0;
        layOutText(layout, std::numeric_limits<qreal>::max() / 4, &wide);
        layOutText(layout, 0, &word);
        widest[c] = qMax(widest[c], wide + chrome);
        least[c] = qMax(least[c], word + chrome);
    }
    const qreal available = m_right - m_left - indent;
    qreal sumWidest = 0, sumLeast = 0;
    for (int c = 0; c < columns; ++c) {
        sumWidest += widest[c];
        sumLeast += least[c];
    }
    QVector<qreal> widths = widest;
    if (sumWidest > available) {
        const qreal share = sumWidest > sumLeast ? qMax<qreal>(0, available - sumLeast) / (sumWidest - sumLeast) : 0;
        for (int c = 0; c < columns; ++c)
            widths[c] = least[c] + (widest[c] - least[c]) * share;
    }
    auto rowBand = [&](int row) {
        Band band;
        band.above = padY;
        band.below = padY;
        qreal x = m_left + indent;
        for (int c = 0; c < columns && row * columns + c < block.fields.size() * 2; ++c) {
            Cell cell = cellAt(row * columns + c);
            cell.x = x + padX;
            cell.width = widths[c] - padX - (c % 2 ? FieldValueRight * m_toDeviceX : padX);
            band.cells << cell;
            x += widths[c];
        }
        return band;
    };
    const int rows = int((block.fields.size() * 2 + columns - 1) / columns);
    const qreal margin = FieldsAbove * m_toDeviceY;
    const qreal above = spaceAbove(FieldsAbove);
    QVector<Band> bands;
    QVector<Measure> sizes;
    qreal total = above + margin;
    for (int r = m_row; r < rows; ++r) {
        bands << rowBand(r);
        sizes << measure(bands.last(), r == m_row ? m_fromLines : QVector<int>());
        total += sizes.last().height;
    }
    // The grid goes whole onto the next page when it does not fit here; a
    // grid taller than a page goes on over the next, a row at a time.
    const bool pageEmpty = y <= m_top;
    if (m_row == 0 && m_fromLines.isEmpty()) {
        if (!pageEmpty && total > m_bottom - y)
            return false;
        y += above;
    }
    for (int i = 0; i < bands.size(); ++i) {
        if (sizes[i].height > m_bottom - y && (!pageEmpty || i > 0))
            return false;
        if (!place(page, bands[i], sizes[i], y, m_bottom - y, m_fromLines))
            return false;
        ++m_row;
    }
    y += margin;
    nextBlock();
    m_below = margin;
    return true;
}

QVector<qreal> PagedDocument::columnEdges(const RenderedBlock &block, const QVector<qreal> &least) const
{
    const int columns = int(block.headers.size());
    const qreal indent = block.inSubreport ? SubreportIndent * m_toDeviceX : 0;
    const qreal width = m_right - m_left - indent;
    // The layout's percentages of the table's width; columns without one share what is left equally.
    QVector<qreal> widths(columns, 0);
    int percent = 0, free = 0;
    for (int c = 0; c < columns; ++c) {
        const int w = block.widths.value(c);
        if (w > 0)
            percent += w;
        else
            ++free;
    }
    for (int c = 0; c < columns; ++c) {
        const int w = block.widths.value(c);
        if (free == 0)
            widths[c] = percent > 0 ? width * w / percent : width / columns;
        else if (w > 0)
            widths[c] = width * w / 100;
        else
            widths[c] = qMax<qreal>(0, width * (100 - percent) / 100) / free;
    }
    // A column narrower than its longest word on the page widens to it and
    // the others give the room, each in proportion to its width, none
    // narrower than its own longest word.
    QVector<bool> fixed(columns, false);
    for (bool again = true; again;) {
        again = false;
        qreal taken = 0, shared = 0;
        for (int c = 0; c < columns; ++c) {
            if (!fixed[c] && least.value(c) > widths[c] + 0.01) {
                fixed[c] = true;
                again = true;
            }
        }
        if (!again)
            break;
        for (int c = 0; c < columns; ++c) {
            if (fixed[c]) {
                widths[c] = qMax(widths[c], least.value(c));
                taken += widths[c];
            } else {
                shared += widths[c];
            }
        }
        const qreal left = qMax<qreal>(0, width - taken);
        for (int c = 0; c < columns; ++c) {
            if (!fixed[c])
                widths[c] = shared > 0 ? widths[c] * left / shared : 0;
        }
    }
    QVector<qreal> edges(columns + 1);
    edges[0] = m_left + indent;
    for (int c = 0; c < columns; ++c)
        edges[c + 1] = edges[c] + widths[c];
    return edges;
}

void PagedDocument::tableBand(const RenderedBlock &block, int row, const QVector<qreal> &edges, Band &band) const
{
    // Filled in place: the band of the row before gives its cells (no
    // allocation per row), and when it was a row of the same kind on the
    // same columns, their places and fonts too: only the texts change.
    const int kind = row < 0 ? -1 : int(block.rows[row].kind);
    const bool totals = kind == int(RenderedRow::Kind::Subtotal) || kind == int(RenderedRow::Kind::Total);
    if (band.grid == &edges && band.kind == kind && kind >= 0 && !totals) {
        const RenderedRow &r = block.rows[row];
        const qsizetype texts = r.cells.size();
        for (qsizetype c = 0; c < band.cells.size(); ++c) {
            QString &text = band.cells[c].text;
            if (c < texts)
                text = r.cells[c];
            else
                text.clear();
        }
        return;
    }
    const qreal padX = TablePadding * m_toDeviceX;
    const int columns = int(edges.size()) - 1;
    band.grid = &edges;
    band.kind = kind;
    band.above = m_lineY + TablePadding * m_toDeviceY;
    band.below = TablePadding * m_toDeviceY;
    band.background = 0;
    band.spanning = false;
    band.firstSpan = 1;
    auto cellIn = [&](Cell &cell, int first, int last, const QString &text, Font font, Qt::Alignment align) {
        cell.text = text;
        cell.font = font;
        cell.align = align;
        cell.x = edges[first] + m_lineX + padX;
        cell.width = edges[last + 1] - edges[first] - m_lineX - 2 * padX - (last == columns - 1 ? m_lineX : 0);
    };
    if (row < 0) {
        band.background = HeadingBackground;
        band.cells.resize(columns);
        for (int c = 0; c < columns; ++c)
            cellIn(band.cells[c], c, c, block.headers[c], Bold, block.aligns.value(c, Qt::AlignLeft));
        return;
    }
    const RenderedRow &r = block.rows[row];
    switch (r.kind) {
    case RenderedRow::Kind::Group:
        band.spanning = true;
        band.background = GroupBackground;
        band.cells.resize(1);
        cellIn(band.cells[0], 0, columns - 1, r.cells.value(0), Bold, Qt::AlignLeft);
        break;
    case RenderedRow::Kind::Empty:
        band.spanning = true;
        band.cells.resize(1);
        cellIn(band.cells[0], 0, columns - 1, r.cells.value(0), Italic, Qt::AlignHCenter);
        break;
    case RenderedRow::Kind::Detail:
    case RenderedRow::Kind::Subtotal:
    case RenderedRow::Kind::Total: {
        const Font font = r.kind == RenderedRow::Kind::Detail ? Normal : Bold;
        band.cells.resize(columns);
        for (int c = 0; c < columns; ++c)
            cellIn(band.cells[c], c, c, r.cells.value(c), font, block.aligns.value(c, Qt::AlignLeft));
        // A total's label ("Total Hospital Bill") takes the empty cells
        // beside it, up to the first sum: on one line, not wrapped in its column.
        const QString label = r.cells.value(0);
        if (r.kind != RenderedRow::Kind::Detail && !label.isEmpty() && !isFigure(label)) {
            while (band.firstSpan < columns && r.cells.value(band.firstSpan).isEmpty())
                ++band.firstSpan;
            cellIn(band.cells[0], 0, band.firstSpan - 1, label, font, block.aligns.value(0, Qt::AlignLeft));
            for (int c = 1; c < band.firstSpan; ++c)
                band.cells[c].width = 0;
        }
        break;
    }
    }
}

const PagedDocument::TableColumns &PagedDocument::tableColumns(const RenderedBlock &block, const QVector<qreal> &least) const
{
    // A long table's pages widen the same columns to the same words (a slip
    // number, an amount) again and again: their widths are found once.
    for (const std::unique_ptr<TableColumns> &known : m_tableColumns) {
        if (known->block == m_block && known->least == least)
            return *known;
    }
    auto made = std::make_unique<TableColumns>();
    made->block = m_block;
    made->least = least;
    made->edges = columnEdges(block, least);
    tableBand(block, -1, made->edges, made->heading);
    made->headingSize = measure(made->heading);
    constexpr size_t Kept = 8;
    if (m_tableColumns.size() < Kept) {
        m_tableColumns.push_back(std::move(made));
        return *m_tableColumns.back();
    }
    std::unique_ptr<TableColumns> &oldest = m_tableColumns[m_nextTableColumns];
    m_nextTableColumns = (m_nextTableColumns + 1) % Kept;
    oldest = std::move(made);
    return *oldest;
}

bool PagedDocument::layOutTable(Page &page, const RenderedBlock &block, qreal &y)
{
    const int columns = int(block.headers.size());
    int total = int(block.rows.size());
    // Whether row `row` is there, reading the next groups of an open table for it.
    auto hasRow = [&](int row) {
        while (row >= total && block.open) {
            readMoreRows(m_block);
            total = int(block.rows.size());
        }
        return row < total;
    };
    if (columns == 0) {
        nextBlock();
        return true;
    }
    const bool pageEmpty = y <= m_top;
    const qreal top = y + (m_row == 0 && m_fromLines.isEmpty() ? spaceAbove(TableAbove) : 0);
    const qreal foot = m_lineY;   // the border that closes the table on a page
    // The width each column needs for the longest word of the rows on this
    // page; a row that needs more lays the page's part of the table out again.
    // The heading row is the same on every page: the widths it needs are
    // found on the first page and every later one starts from them.
    const QVector<qreal> startLeast = m_headingLeast.value(m_block, QVector<qreal>(columns, 0));
    QVector<qreal> least = startLeast;
    bool rowWidened = false;
    // The page ends before this row: its group's last rows go onto the next
    // page with the subtotals and the total that follow them.
    int endBefore = std::numeric_limits<int>::max();
    auto widen = [&](const Band &band, const Measure &m) {
        if (band.spanning)
            return false;
        bool wider = false;
        const qreal *widest = m.widest.constData();
        const Cell *cells = band.cells.constData();
        for (int c = 0; c < columns; ++c) {
            if (widest[c] > cells[c].width + 0.01) {
                const qreal needed = widest[c] + (band.grid->at(c + 1) - band.grid->at(c)) - cells[c].width;
                if (needed > least[c] + 0.01) {
                    least[c] = needed;
                    wider = true;
                }
            }
        }
        return wider;
    };
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt > 2 * columns + 2;   // no more widening: the widths stay as they are
        const TableColumns &laid = tableColumns(block, least);
        const QVector<qreal> &edges = laid.edges;
        const int mark = int(page.items.size());
        qreal at = top;
        int row = m_row;
        QVector<int> from = m_fromLines;
        bool full = false, widened = false;
        const Band &heading = laid.heading;
        const Measure &headingSize = laid.headingSize;
        if (!last && widen(heading, headingSize))
            continue;
        if (!rowWidened && !m_headingLeast.contains(m_block))
            m_headingLeast.insert(m_block, least);
        if (!pageEmpty && headingSize.height + foot > m_bottom - at)
            return false;
        QVector<int> none;
        place(page, heading, headingSize, at, std::numeric_limits<qreal>::max(), none);
        const qreal pageRoom = m_bottom - m_top - headingSize.height - foot;
        int placed = 0;
        Band band, ahead;
        Measure size, aheadSize;
        bool keptTogether = false;
        while (hasRow(row)) {
            if (row >= endBefore) {
                full = true;
                break;
            }
            tableBand(block, row, edges, band);
            measure(band, from, size);
            if (!last && widen(band, size)) {
                widened = rowWidened = true;
                break;
            }
            const qreal room = m_bottom - at - foot;
            // A group's heading row goes onto the page of its first row,
            // with the heading rows of the groups within it: never the last
            // line of a page (unless the page holds nothing else).
            if (band.kind == int(RenderedRow::Kind::Group) && from.isEmpty() && (placed > 0 || !pageEmpty)
                && size.height <= room) {
                qreal needed = size.height;
                for (int next = row + 1; needed <= room && hasRow(next); ++next) {
                    tableBand(block, next, edges, ahead);
                    measure(ahead, {}, aheadSize);
                    needed += aheadSize.height;
                    if (block.rows[next].kind != RenderedRow::Kind::Group)
                        break;
                }
                if (needed > room) {
                    full = true;
                    break;
                }
            }
            if (size.height > room) {
                full = true;
                // A row goes whole onto the next page, unless it is taller
                // than a page below the heading: then it begins on a page
                // of its own and goes on over the next.
                if (size.height <= pageRoom || placed > 0 || !pageEmpty) {
                    // A subtotal or a total never begins a page alone: the
                    // rows it sums up to its group's last detail row (and
                    // the headings of that row's groups) go with it.
                    const int with = rowsKeptWith(block, row, m_row);
                    if (with < row && with > m_row) {
                        endBefore = with;
                        keptTogether = true;
                    } else if (with == m_row && !pageEmpty) {
                        // Nothing of the table would stay here: it all goes onto the next page.
                        page.items.resize(mark);
                        return false;
                    }
                    break;
                }
                place(page, band, size, at, room, from);
                ++placed;
                break;
            }
            place(page, band, size, at, room, from);
            ++row;
            ++placed;
        }
        if (widened) {
            page.items.resize(mark);
            continue;
        }
        // The table ends here: when the closing lines that follow do not fit
        // below it, its last rows go onto the next page with them, as with a
        // total; on a page of nothing else the closing lines begin the next.
        if (!full && !keptTogether && m_block + 1 == m_closingFrom && !closingLinesFit(at + foot, 0)) {
            const int with = rowsKeptWith(block, total, m_row);
            if (with > m_row) {
                endBefore = with;
                keptTogether = true;
            } else if (!pageEmpty) {
                page.items.resize(mark);
                return false;
            }
        }
        if (keptTogether) {
            // Laid out again without the rows that go: the columns only as
            // wide as the words of the rows that stay need.
            page.items.resize(mark);
            least = startLeast;
            rowWidened = false;
            attempt = -1;
            continue;
        }
        if (placed == 0 && hasRow(row) && !pageEmpty) {
            page.items.resize(mark);
            return false;
        }
        addFill(page, QRectF(std::round(edges.first()), std::round(at), std::round(edges.last()) - std::round(edges.first()), foot),
                BorderColor);
        at += foot;
        // The groups whose heading rows begin on this page.
        const int pageNumber = m_pageNumber;
        for (int r = m_row; r < row + (full && !from.isEmpty() ? 1 : 0) && r < total; ++r) {
            const RenderedRow &rendered = block.rows[r];
            if (rendered.kind == RenderedRow::Kind::Group && !(r == m_row && !m_fromLines.isEmpty()))
                m_groupPages.insert(rendered.groupIndex, pageNumber);
        }
        y = at;
        m_below = 0;
        m_row = row;
        m_fromLines = from;
        if (!hasRow(row)) {
            nextBlock();
            return true;
        }
        return !full;
    }
}

int PagedDocument::rowsKeptWith(const RenderedBlock &block, int row, int first)
{
    // Back over the totals before it to the detail row they follow, then
    // over the group heading rows above that row.
    auto isTotal = [&](int r) {
        if (r >= block.rows.size())
            return true;   // the closing lines after the table
        const RenderedRow::Kind kind = block.rows[r].kind;
        return kind == RenderedRow::Kind::Subtotal || kind == RenderedRow::Kind::Total;
    };
    if (!isTotal(row))
        return row;
    int with = row;
    while (with > first && isTotal(with))
        --with;
    while (with > first && block.rows[with - 1].kind == RenderedRow::Kind::Group)
        --with;
    return with;
}

bool PagedDocument::closingLinesFit(qreal y, qreal below)
{
    if (m_closingFrom >= m_report.blocks.size())
        return true;
    // Laid out on a page thrown away, nothing kept, the layout's place put back.
    const int block = m_block, row = m_row;
    const QVector<int> fromLines = m_fromLines;
    const qreal wasBelow = m_below;
    const bool placing = m_placing;
    m_block = m_closingFrom;
    m_row = 0;
    m_fromLines.clear();
    m_below = below;
    m_placing = false;
    Page scratch;
    bool fits = true;
    while (fits && m_block < m_report.blocks.size()) {
        const RenderedBlock &closing = m_report.blocks[m_block];
        fits = closing.kind == RenderedBlock::Kind::Text ? layOutTextBlock(scratch, closing, y) : layOutFields(scratch, closing, y);
    }
    m_block = block;
    m_row = row;
    m_fromLines = fromLines;
    m_below = wasBelow;
    m_placing = placing;
    return fits;
}

void PagedDocument::readMoreRows(int blockIndex)
{
    RenderedBlock &mine = m_report.blocks[blockIndex];
    const RenderedReport &source = m_source->renderedSoFar();
    const qsizetype had = mine.rows.size();
    mine.open = false;
    if (blockIndex < source.blocks.size()) {
        const RenderedBlock &theirs = source.blocks[blockIndex];
        while (theirs.rows.size() <= had && theirs.open && m_source->renderMore()) {
        }
        mine.rows.append(theirs.rows.mid(had));
        // Nothing more to come, or nothing came: never wait on it again.
        mine.open = theirs.open && mine.rows.size() > had;
    }
}

QString PagedDocument::geometry(const QPagedPaintDevice *device)
{
    const QPageLayout page = device->pageLayout();
    const QMarginsF m = page.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1 %2 %3x%4 %5 %6 %7 %8 %9 %10")
        .arg(device->logicalDpiX())
        .arg(device->logicalDpiY())
        .arg(device->width())
        .arg(device->height())
        .arg(page.pageSize().id())
        .arg(int(page.orientation()))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

bool PagedDocument::fits(const QPagedPaintDevice *device) const
{
    return geometry(device) == m_geometry;
}

void PagedDocument::print(QPagedPaintDevice *device) const
{
    QPainter painter(device);
    if (!painter.isActive())
        return;
    const QPageRanges ranges = device->pageRanges();
    int first = ranges.firstPage();
    int last = ranges.lastPage();
    if (first == 0 && last == 0) {
        first = 1;
        last = pageCount();
    }
    first = qMax(1, first);
    last = qMin(pageCount(), last);
    if (last < first)
        return;
    for (int page = first;; ++page) {
        if (ranges.isEmpty() || ranges.contains(page))
            paintPage(&painter, page);
        if (page == last || !device->newPage())
            break;
    }
}

void PagedDocument::paintPage(QPainter *painter, int page, const QRectF &part) const
{
    if (page < 1 || page > pageCount())
        return;
    painter->save();
    painter->setPen(Qt::black);
    for (const Item &item : placedPage(page - 1).items) {
        if (part.isValid() && !part.intersects(item.rect))
            continue;
        if (item.text.isEmpty()) {
            painter->fillRect(item.rect, QColor(item.color));
            continue;
        }
        QTextLayout layout(shown(item.text), m_fonts[item.font], m_device);
        setUpText(layout, item.align);
        layOutText(layout, item.rect.width());
        if (item.partial) {
            // Only the lines that belong to this page: the others are not sent to the printer at all.
            const QPointF origin = item.rect.topLeft() - QPointF(0, item.firstLine);
            const qreal end = item.firstLine + item.rect.height() + 0.01;
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                if (line.y() >= item.firstLine - 0.01 && line.y() + line.height() <= end)
                    line.draw(painter, origin);
            }
        } else {
            layout.draw(painter, item.rect.topLeft());
        }
    }
    // The page number at the foot, right.
    if (!part.isValid() || part.bottom() >= m_pageNumberAt.y() - m_lineHeights[Normal]) {
        QTextLayout layout(QString::number(page), m_fonts[Normal], m_device);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        layout.draw(painter, QPointF(m_pageNumberAt.x() - line.naturalTextWidth(), m_pageNumberAt.y() - line.ascent()));
    }
    painter->restore();
}

} // namespace report
