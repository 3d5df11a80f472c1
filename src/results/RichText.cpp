/*
 * Shows a reading that may be RTF or plain text in a text box. isRichText decides by the opening
 * characters; RTF goes through RtfToHtml, a single pass that keeps bold, italic, underline, tabs
 * and line breaks and ignores control words it does not know. The converter keeps one Style per
 * open group on a stack, so a closing brace brings back the formatting that was in force before
 * the group.
 */
#include "results/RichText.h"

#include <QTextEdit>

#include <vector>

namespace results {

namespace {

// Groups whose text is not part of the document.
bool isSkippedDestination(const QString &word)
{
    static const char *const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl"};
    for (const char *s : skipped) {
        if (word == QLatin1String(s))
            return true;
    }
    return false;
}

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Set for a group whose text must not appear. Nested groups copy their parent's Style, so the
    // skip covers them too.
    bool skip = false;
    int skipAfterUnicode = 1;   // \ucN: characters that stand in for a \u character
};

class RtfToHtml {
public:
    explicit RtfToHtml(const QString &rtf) : m_in(rtf) {}

    QString run()
    {
        // The bottom entry is the style outside every group and is never popped, so stack.back()
        // is valid throughout.
        std::vector<Style> stack{Style{}};
        int pendingSkips = 0;
        while (m_pos < m_in.size()) {
            const QChar ch = m_in.at(m_pos);
            Style &style = stack.back();
            if (ch == u'{') {
                stack.push_back(style);
                ++m_pos;
                // A group opening with \* marks a destination that readers may ignore if they
                // don't know it; here all such groups are left out.
                if (m_in.mid(m_pos, 2) == QLatin1String("\\*"))
                    stack.back().skip = true;
            } else if (ch == u'}') {
                // A surplus closing brace is passed over instead of emptying the stack.
                if (stack.size() > 1)
                    stack.pop_back();
                ++m_pos;
            } else if (ch == u'\\') {
                controlWord(stack, pendingSkips);
            } else if (ch == u'\r' || ch == u'\n') {
                // Raw line ends in RTF are only layout of the source; real breaks come from \par,
                // \line or an escaped line end.
                ++m_pos;
            } else {
                ++m_pos;
                if (pendingSkips > 0) {
                    --pendingSkips;
                    continue;
                }
                emitText(style, QString(ch));
            }
        }
        return m_out;
    }

private:
    void controlWord(std::vector<Style> &stack, int &pendingSkips)
    {
        Style &style = stack.back();
        ++m_pos;   // the backslash
        if (m_pos >= m_in.size())
            return;
        const QChar next = m_in.at(m_pos);
        if (!next.isLetter()) {
            ++m_pos;
            if (next == u'\'') {   // \'hh: a character of the code page
                bool ok = false;
                const int code = m_in.mid(m_pos, 2).toInt(&ok, 16);
                // This can step past the end of a cut-off text, so the loops compare the position
                // with the size before reading.
                m_pos += 2;
                if (ok)
                    emitText(style, QString(QChar(code)));
            } else if (next == u'\\' || next == u'{' || next == u'}') {
                emitText(style, QString(next));
            } else if (next == u'~') {
                emitText(style, QStringLiteral(" "));
            } else if (next == u'\n' || next == u'\r') {
                emitBreak(style);
            }
            return;
        }
        QString word;
        while (m_pos < m_in.size() && m_in.at(m_pos).isLetter())
            word += m_in.at(m_pos++);
        QString digits;
        if (m_pos < m_in.size() && (m_in.at(m_pos) == u'-' || m_in.at(m_pos).isDigit())) {
            digits += m_in.at(m_pos++);
            while (m_pos < m_in.size() && m_in.at(m_pos).isDigit())
                digits += m_in.at(m_pos++);
        }
        if (m_pos < m_in.size() && m_in.at(m_pos) == u' ')
            ++m_pos;   // the delimiter belongs to the word
        // A switch with no number turns its format on, with 0 off: \b starts bold, \b0 ends it.
        const bool off = digits == QLatin1String("0");
        if (isSkippedDestination(word)) {
            // Marks the current group only, so text resumes after its closing brace.
            style.skip = true;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
            emitBreak(style);
        } else if (word == QLatin1String("tab")) {
            emitText(style, QStringLiteral("\t"));
        } else if (word == QLatin1String("b")) {
            style.bold = !off;
        } else if (word == QLatin1String("i")) {
            style.italic = !off;
        } else if (word == QLatin1String("ul")) {
            style.underline = !off;
        } else if (word == QLatin1String("ulnone")) {
            style.underline = false;
        } else if (word == QLatin1String("plain")) {
            style.bold = style.italic = style.underline = false;
        } else if (word == QLatin1String("uc")) {
            style.skipAfterUnicode = digits.toInt();
        } else if (word == QLatin1String("u")) {
            int code = digits.toInt();
            // RTF writes the number as a signed 16-bit value, so codes above 32767 arrive
            // negative: -3913 becomes 61623.
            if (code < 0)
                code += 65536;
            emitText(style, QString(QChar(code)));
            pendingSkips = style.skipAfterUnicode;
        }
    }

    void emitText(const Style &style, const QString &text)
    {
        if (style.skip)
            return;
        // Escaped before the tags are added, so a "<" in the reading stays text. Text arrives one
        // character at a time, so each formatted character carries its own tags.
        QString html = text.toHtmlEscaped();
        if (style.underline)
            html = QStringLiteral("<u>") + html + QStringLiteral("</u>");
        if (style.italic)
            html = QStringLiteral("<i>") + html + QStringLiteral("</i>");
        if (style.bold)
            html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
        m_out += html;
    }

    void emitBreak(const Style &style)
    {
        if (!style.skip)
            m_out += QStringLiteral("<br>");
    }

    // A reference, not a copy: the text must outlive the converter.
    const QString &m_in;
    qsizetype m_pos = 0;
    QString m_out;
};

} // namespace

bool isRichText(const QString &text)
{
    // Leading blanks don't count, which is why richTextToHtml trims the text before converting it.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

QString richTextToHtml(const QString &text)
{
    // Plain text is escaped first and its line ends replaced after, or the <br> tags would be
    // escaped too.
    if (!isRichText(text))
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // The trimmed temporary lives until the end of this statement, long enough for run() to read
    // it.
    return RtfToHtml(text.trimmed()).run();
}

void showReading(QTextEdit &box, const QString &text)
{
    if (isRichText(text))
        box.setHtml(richTextToHtml(text));
    else
        box.setPlainText(text);
}

} // namespace results
