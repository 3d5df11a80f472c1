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
    return (text.left(1).toUpper() + text.mid(1, DescriptionLength - 1).toLower()).trimmed();
}

}   // namespace

QString catalogueItem(const QVariant &description, const QString &department, const QString &code,
                      const QVariant &sectionCode)
{
    const QString name = listedDescription(description);
    QString item = name + QString(DescriptionField - name.size(), QLatin1Char(' '));
    if (department == QLatin1String("LB")) {
        const QString section = textOf(sectionCode);
        const QString trimmed = section.trimmed();
        item += department + (trimmed.size() < SectionField ? trimmed.leftJustified(SectionField, QLatin1Char(' ')) : section);
    } else {
        item += department + QLatin1Char(' ');
    }
    return item + code.rightJustified(CodeField, QLatin1Char(' '));
}

QString otherDepartmentItem(const QVariant &itemName, const QVariant &revenueId)
{
    return textOf(itemName).trimmed() + QString(100, QLatin1Char(' ')) + textOf(revenueId).trimmed();
}

}   // namespace orders
