/*
 * Restricts a line edit to numeric text through a regular-expression validator, and reads the
 * number at the start of such text.
 */
#include "platform/ui/NumberBoxes.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui {

void acceptNumbersOnly(QLineEdit *box, Numbers kind)
{
    // All three patterns match empty text, so a box can be cleared.
    static const QRegularExpression whole(QStringLiteral(R"(\d*)"));
    static const QRegularExpression decimal(QStringLiteral(R"(\d*\.?\d*)"));
    static const QRegularExpression reading(QStringLiteral(R"([\d./]*)"));
    const QRegularExpression &pattern = kind == Numbers::Whole ? whole : kind == Numbers::Decimal ? decimal : reading;
    // One validator per box, reused when the kind changes.
    auto *validator = qobject_cast<QRegularExpressionValidator *>(const_cast<QValidator *>(box->validator()));
    // A validator with another parent may serve other boxes, so it is left unchanged and this box
    // gets its own.
    if (!validator || validator->parent() != box)
        validator = new QRegularExpressionValidator(box);
    validator->setRegularExpression(pattern);
    box->setValidator(validator);
}

void acceptAnyText(QLineEdit *box)
{
    box->setValidator(nullptr);
}

double leadingNumber(const QString &text)
{
    const QString s = text.trimmed();
    qsizetype end = 0;
    bool point = false;
    while (end < s.size()) {
        // A second point ends the number: "1.2.3" gives 1.2, while "-5" stops at once and gives 0.
        const QChar c = s.at(end);
        if (c.isDigit()) {
            ++end;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = s.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace ui
