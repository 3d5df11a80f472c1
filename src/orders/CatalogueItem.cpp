#include "orders/CatalogueItem.h"

namespace orders {

namespace {

constexpr int DescriptionLength = 45;
constexpr int DescriptionField = 50;
constexpr int CodeField = 4;
constexpr int SectionField = 3;

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// First character upper-cased, the next 44 lower-cased, then trimmed: a
// leading blank therefore leaves the first letter in lower case.
QString listedDescription(const QVariant &description)
{
    const QString text = description.isNull() ? QStringLiteral(" ") : description.toString();
    // A catalogue of plain ASCII (nearly every one) is cased in one pass
    // over one copy; anything else goes through Qt's full case mapping,
    // which may change a text's length.
    const qsizetype length = qMin<qsizetype>(text.size(), DescriptionLength);
    QString listed(length, Qt::Uninitialized);
    QChar *out = listed.data();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return (text.left(1).toUpper() + text.mid(1, DescriptionLength - 1).toLower()).trimmed();
        const bool upper = c >= u'A' && c <= u'Z', lower = c >= u'a' && c <= u'z';
        out[i] = QChar(i == 0 ? (lower ? c - 32 : c) : (upper ? c + 32 : c));
    }
    return std::move(listed).trimmed();
}

}   // namespace

QString catalogueItem(const QVariant &description, const QString &department, const QString &code,
                      const QVariant &sectionCode)
{
    QString item = listedDescription(description);
    item.reserve(DescriptionField + department.size() + SectionField + CodeField + 2);
    if (item.size() < DescriptionField)
        item.resize(DescriptionField, QLatin1Char(' '));
    item += department;
    if (department == QLatin1String("LB")) {
        const QString section = textOf(sectionCode);
        const QString trimmed = section.trimmed();
        item += trimmed.size() < SectionField ? trimmed.leftJustified(SectionField, QLatin1Char(' ')) : section;
    } else {
        item += QLatin1Char(' ');
    }
    if (code.size() < CodeField)
        item.resize(item.size() + CodeField - code.size(), QLatin1Char(' '));
    item += code;
    return item;
}

QString otherDepartmentItem(const QVariant &itemName, const QVariant &revenueId)
{
    return textOf(itemName).trimmed() + QString(100, QLatin1Char(' ')) + textOf(revenueId).trimmed();
}

}   // namespace orders
