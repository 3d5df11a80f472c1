/*
 * Turns the blocks of a rendered report into HTML strings and sets up the empty QTextDocument
 * meant for such text. blockHtml() chooses the markup by the block's kind; a table is put together
 * from its opening tag with the heading row, its rows and its closing tag. Texts from the report
 * pass through escaped() before they enter the markup, so a name with "<" or "&" in it shows as
 * typed. Nothing is kept between calls.
 */
#include "ReportHtml.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>

namespace report::html {

namespace {

// The names are compared exactly, in lower case, as the layout reader stores them. "normal" and an
// empty style have no entry and give no CSS, which leaves such a text in the document's default
// font.
QString styleCss(const QString &style)
{
    if (style == QLatin1String("title"))
        return QStringLiteral("font-size:14pt; font-weight:bold;");
    if (style == QLatin1String("subtitle"))
        return QStringLiteral("font-size:10pt;");
    if (style == QLatin1String("heading"))
        return QStringLiteral("font-size:12pt; font-weight:bold; margin-top:6px;");
    if (style == QLatin1String("bold"))
        return QStringLiteral("font-weight:bold;");
    if (style == QLatin1String("small"))
        return QStringLiteral("font-size:7pt;");
    return {};
}

// Tests single flags because an alignment may combine several. What is neither right nor centred,
// justified text included, counts as left.
QString alignAttr(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString escaped(const QString &text)
{
    // Escaping comes first: done after the replacements it would turn the "<br>" tags themselves
    // into visible text.
    QString out = text.toHtmlEscaped();
    // The pair goes before the single "\n", so a Windows line break gives one "<br>" and leaves no
    // "\r" behind.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

// The leading space and the closing semicolon let the result be put straight into a style list.
QString blockIndent(const RenderedBlock &b)
{
    return b.inSubreport ? QStringLiteral(" margin-left:18px;") : QString();
}

// A report table opens with its heading row, which repeats on every page it
// runs onto.
QString tableStart(const RenderedBlock &b)
{
    const int cols = int(b.headers.size());
    QString out = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                 "style=\"border-collapse:collapse; border-color:#808080; margin-top:6px;%1%2\">")
                      .arg(blockIndent(b), QString());
    out += QStringLiteral("<thead><tr>");
    // widths and aligns are read by the header's index, so both must hold at least as many entries
    // as headers.
    for (int c = 0; c < cols; ++c) {
        // A width is a percentage of the table: 25 gives width="25%". With 0 or less the attribute
        // is left out and the column takes its width from its content.
        const QString width = b.widths[c] > 0 ? QStringLiteral(" width=\"%1%\"").arg(b.widths[c]) : QString();
        out += QStringLiteral("<th bgcolor=\"#d9d9d9\" align=\"%1\"%2>%3</th>")
                   .arg(alignAttr(b.aligns[c]), width, escaped(b.headers[c]));
    }
    out += QStringLiteral("</tr></thead>");
    return out;
}

// Writes the rows from `from` up to, but not including, `to`.
QString tableRows(const RenderedBlock &b, int from, int to)
{
    const int cols = int(b.headers.size());
    QString out;
    for (int i = from; i < to; ++i) {
        const RenderedRow &row = b.rows[i];
        switch (row.kind) {
        case RenderedRow::Kind::Group:
            // The anchor carries the index of the heading in RenderedReport::groups: index 3 gives
            // "group3". The heading text is filled in last, so a "%1" inside it is not taken for a
            // place marker.
            out += QStringLiteral("<tr><td colspan=\"%1\" bgcolor=\"#eeeeee\"><a name=\"group%2\"></a><b>%3</b></td></tr>")
                       .arg(cols).arg(row.groupIndex).arg(escaped(row.cells.value(0)));
            break;
        case RenderedRow::Kind::Empty:
            out += QStringLiteral("<tr><td colspan=\"%1\" align=\"center\"><i>%2</i></td></tr>")
                       .arg(cols).arg(escaped(row.cells.value(0)));
            break;
        case RenderedRow::Kind::Detail:
        case RenderedRow::Kind::Subtotal:
        case RenderedRow::Kind::Total: {
            const bool bold = row.kind != RenderedRow::Kind::Detail;
            out += QStringLiteral("<tr>");
            for (int c = 0; c < cols; ++c) {
                // value() gives an empty text past the end, so a row with too few cells still
                // fills all columns.
                const QString text = escaped(row.cells.value(c));
                out += QStringLiteral("<td align=\"%1\">%2</td>")
                           .arg(alignAttr(b.aligns[c]), bold ? QStringLiteral("<b>%1</b>").arg(text) : text);
            }
            out += QStringLiteral("</tr>");
            break;
        }
        }
    }
    return out;
}

QString tableEnd()
{
    return QStringLiteral("</table>");
}

} // namespace

// A text, a fields grid or a whole table.
QString blockHtml(const RenderedBlock &b)
{
    const QString indent = blockIndent(b);
    switch (b.kind) {
    case RenderedBlock::Kind::Text:
        // An empty text becomes a non-breaking space, so that the paragraph keeps the height of a
        // line.
        return QStringLiteral("<p align=\"%1\" style=\"margin-top:0; margin-bottom:2px;%2 %3\">%4</p>")
            .arg(alignAttr(b.align), indent, styleCss(b.style), b.text.isEmpty() ? QStringLiteral("&nbsp;") : escaped(b.text));
    case RenderedBlock::Kind::Fields: {
        QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"margin-top:4px; margin-bottom:4px;%1\">")
                          .arg(indent);
        for (int i = 0; i < b.fields.size(); ++i) {
            // With 5 fields in 2 columns, rows open at fields 0, 2 and 4 and close at 1, 3 and 4:
            // the last field closes its row even when the row is not full. fieldColumns must be at
            // least 1, as it divides here.
            if (i % b.fieldColumns == 0)
                out += QStringLiteral("<tr>");
            out += QStringLiteral("<td><b>%1:</b></td><td style=\"padding-right:24px\">%2</td>")
                       .arg(escaped(b.fields[i].first), escaped(b.fields[i].second));
            if (i % b.fieldColumns == b.fieldColumns - 1 || i == b.fields.size() - 1)
                out += QStringLiteral("</tr>");
        }
        out += QStringLiteral("</table>");
        return out;
    }
    case RenderedBlock::Kind::Table:
        return tableStart(b) + tableRows(b, 0, int(b.rows.size())) + tableEnd();
    }
    return {};
}



QString wholeDocument(const QString &body)
{
    // The body is joined on rather than filled in with arg(), so percent signs in it stay as they
    // are.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + body + QStringLiteral("</body></html>");
}

// An empty document in the reports' font and wrapping.
std::unique_ptr<QTextDocument> blankDocument(const QString &title)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    // The hint asks for another sans-serif font where the named one is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.5);
    doc->setDefaultFont(font);
    // Lines break between words only: a column too narrow for its longest
    // word grows to it instead of splitting the word ("Temperatur e").
    QTextOption wrapping = doc->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(wrapping);
    // The title is kept as a property of the document and adds nothing to its text.
    doc->setMetaInformation(QTextDocument::DocumentTitle, title);
    return doc;
}

} // namespace report::html
