#pragma once

// Writing the clinical summary: text pieces with their font, size, colour
// and emphasis, and the left-aligned columns of its tables.

#include <QColor>
#include <QString>

class QTextEdit;

// Colours as the summary gives them: blue-green-red packed in one number.
constexpr quint32 ClinicalBlue = 16711680;   // &HFF0000: blue
constexpr quint32 ClinicalBlack = 0;
QColor clinicalColour(quint32 bgr);

// Sets the font name, colour, size and emphasis (bold when `flag`) of the
// box's selection and replaces the selection by the selected text followed
// by `text` (or, with `inFront`, `text` followed by it). Written with nothing
// selected it inserts at the caret, which then stands after the text, so
// successive calls write the document from top to bottom.
void AppendClinicalText(QTextEdit *rtbClinical, const QString &text, int fontSize, const QString &fontName,
                        quint32 colour, bool flag, bool inFront = false);

// With alignment 1: the trimmed text padded with blanks to `width`, or the
// text as given (neither trimmed nor cut) when its trimmed length reaches
// the width. Any other alignment gives the empty text.
QString PadRight(const QString &text, int width, int alignment);

// The blanks that centre a text on the summary's 80-character line: 40
// minus half its trimmed length, halves to the even number, never below 0.
int CentringBlanks(const QString &text);
