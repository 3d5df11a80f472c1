#pragma once

// Readings that the radiology and other departments store as rich text
// (RTF, "{\rtf1 ..."): shown with their paragraphs, bold, italics and
// underline; any other text shows as it is.

#include <QString>

class QTextEdit;

namespace results {

// True when the text is an RTF document.
bool isRichText(const QString &text);
// The RTF document as HTML; a text that is not RTF, escaped as plain text.
QString richTextToHtml(const QString &text);
// Puts a reading into a box: RTF rendered, plain text unchanged, empty for
// an empty (Null) reading.
void showReading(QTextEdit &box, const QString &text);

} // namespace results
