/*
 * Puts formatted pieces of text into a rich-text box and works out, without touching the box, the
 * colours, padding and centring blanks that go with them.
 */
#include "chart/pages/summary/ClinicalText.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

QColor clinicalColour(quint32 bgr)
{
    // Red sits in the lowest byte: 16711680 is 0xFF0000, which gives red 0, green 0, blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void AppendClinicalText(QTextEdit *rtbClinical, const QString &text, int fontSize, const QString &fontName,
                        quint32 colour, bool flag, bool inFront)
{
    QTextCursor cursor = rtbClinical->textCursor();
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    format.setForeground(clinicalColour(colour));
    format.setFontPointSize(fontSize);
    format.setFontWeight(flag ? QFont::Bold : QFont::Normal);
    // Read before the insertion, because insertText removes the selection it replaces.
    const QString selected = cursor.selectedText();
    cursor.insertText(inFront ? text + selected : selected + text, format);
    rtbClinical->setTextCursor(cursor);
}

QString PadRight(const QString &text, int width, int alignment)
{
    if (alignment != 1)
        return QString();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < width)
        return trimmed.leftJustified(width, QLatin1Char(' '));
    return text;
}

// 5 characters give 37.5, rounded to 38; 90 characters give -5, raised to 0.
int CentringBlanks(const QString &text)
{
    // nearbyint rounds halves to the even number in the default rounding mode.
    return std::max(0, int(std::nearbyint(40.0 - text.trimmed().size() / 2.0)));
}
