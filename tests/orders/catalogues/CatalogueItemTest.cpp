// The fixed-width item texts of the examination lists.

#include "orders/CatalogueItem.h"

#include <gtest/gtest.h>

using orders::catalogueItem;

namespace {

// Checks the text that catalogueItem builds for one examination: a description fifty characters
// wide, then the department, the section and the code. The description tests compare those fifty
// characters apart from the total length, and the place tests mostly read the tail from position
// 50. blanks writes the padding out as a number, so each expected value shows how much of the
// width the words take. Everything here is plain string work without a database or a window.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST(CatalogueItem, DescriptionsAreCasedCutAndPaddedToFiftyCharacters)
{
    struct Case { QVariant description; QString expected; };
    const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);
    const QString fortyFive = QStringLiteral("X").repeated(45);
    // Casing comes before trimming: with two leading blanks the capital falls on a blank, so
    // "x-ray chest" stays small and gets 39 blanks. At most 45 characters are kept, so the text of
    // sixty still ends in five blanks. The capital of "ß" is "SS", which makes that text 12
    // characters long and leaves 38 blanks.
    const Case cases[] = {
        {QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("Complete blood count") + blanks(30)},
        {sixty, QStringLiteral("A") + sixty.mid(1, 44).toLower() + blanks(5)},
        {fortyFive, QStringLiteral("X") + fortyFive.mid(1).toLower() + blanks(5)},
        {QString(), blanks(50)},
        {QVariant(), blanks(50)},
        {QStringLiteral("  X-RAY CHEST"), QStringLiteral("x-ray chest") + blanks(39)},
        {QStringLiteral("x-RAY 2 VIEWS (AP/LAT) @ [BEDSIDE]"), QStringLiteral("X-ray 2 views (ap/lat) @ [bedside]") + blanks(16)},
        // Beyond ASCII, Qt's own case mapping.
        {QStringLiteral("ÉCHOGRAPHIE PELVIENNE"), QStringLiteral("Échographie pelvienne") + blanks(29)},
        {QStringLiteral("ßLUT STRAẞE"), QStringLiteral("SSlut straße") + blanks(38)},
    };
    for (const Case &c : cases) {
        const QString item = catalogueItem(c.description, QStringLiteral("XR"), QStringLiteral("7"));
        EXPECT_EQ(item.left(50), c.expected) << c.description.toString().toStdString();
        // Without a section argument the tail is seven characters: two for the department, one
        // blank and four for the code, so 50 + 7 = 57.
        EXPECT_EQ(item.size(), 57);
    }
}

TEST(CatalogueItem, CodesAndSectionsTakeTheirFixedPlaces)
{
    EXPECT_EQ(catalogueItem(QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("LB"), QStringLiteral("12"), QStringLiteral("HEM")),
              QStringLiteral("Complete blood count") + blanks(30) + QStringLiteral("LBHEM  12"));
    // The section is trimmed before it is padded to three places, so " H " is written as "H" and
    // two blanks.
    EXPECT_EQ(catalogueItem(QStringLiteral("CBC"), QStringLiteral("LB"), QStringLiteral("1234"), QStringLiteral(" H ")).mid(50),
              QStringLiteral("LBH  1234"));
    // A long section is written as stored and shifts the code one place.
    EXPECT_EQ(catalogueItem(QStringLiteral("CBC"), QStringLiteral("LB"), QStringLiteral("7"), QStringLiteral("HEMA")).mid(50),
              QStringLiteral("LBHEMA   7"));
    // A null section still takes its three places, while leaving the argument out, as in the "NU"
    // case below, gives one blank only.
    EXPECT_EQ(catalogueItem(QStringLiteral("CBC"), QStringLiteral("LB"), QStringLiteral("7"), QVariant()).mid(50),
              QStringLiteral("LB      7"));
    // A code of five characters is written whole from position 53 and makes the text 58 long.
    // Reading the last four characters then gives "2345" and loses the first digit.
    const QString longCode = catalogueItem(QStringLiteral("SCAN"), QStringLiteral("CT"), QStringLiteral("12345"));
    EXPECT_EQ(longCode.size(), 58);
    EXPECT_EQ(longCode.mid(53, 4), QStringLiteral("1234"));
    EXPECT_EQ(longCode.right(4), QStringLiteral("2345"));
    EXPECT_EQ(catalogueItem(QStringLiteral("SCAN"), QStringLiteral("NU"), QStringLiteral("7")).mid(50), QStringLiteral("NU    7"));
}

TEST(CatalogueItem, OtherDepartmentItemsEndInTheirCode)
{
    // Both parts are trimmed, and the gap is always a hundred blanks after the name, not a padding
    // to a fixed width.
    EXPECT_EQ(orders::otherDepartmentItem(QStringLiteral(" HEART STATION "), QStringLiteral("HS ")),
              QStringLiteral("HEART STATION") + blanks(100) + QStringLiteral("HS"));
}

}   // namespace
