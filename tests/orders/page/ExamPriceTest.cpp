// Prices of exams added to the order list, and the international surcharge.

#include "orders/ExamPrice.h"
#include "services/Parameters.h"

#include "support/TestSupport.h"

using namespace orders;
using namespace testsupport;

namespace {

// Checks how an examination's price becomes the text of the order list, first by pure conversion
// and then from the demo catalogue. A price that is not negative gets a blank where the sign would
// stand, and a missing price stays empty instead of becoming zero.
TEST(ExamPrice, AmountsAreWrittenWithABlankForTheSignAndSurchargedExactly)
{
    EXPECT_EQ(examAmountText(250), QStringLiteral(" 250"));
    EXPECT_EQ(examAmountText(123.45), QStringLiteral(" 123.45"));
    EXPECT_EQ(examAmountText(0), QStringLiteral(" 0"));
    EXPECT_EQ(examAmountText(-5), QStringLiteral("-5"));
    EXPECT_EQ(examAmountText(QVariant()), QString());
    EXPECT_EQ(examAmountText(QString()), QString());

    EXPECT_EQ(withInternationalSurcharge(QStringLiteral(" 1500")), QStringLiteral("1650"));
    // The surcharge is a tenth and is not rounded: 123.45 + 12.345 = 135.795. The result has no
    // leading blank, unlike the amount it was made from.
    EXPECT_EQ(withInternationalSurcharge(QStringLiteral(" 123.45")), QStringLiteral("135.795"));
    EXPECT_EQ(withInternationalSurcharge(QStringLiteral(" 250")), QStringLiteral("275"));
    EXPECT_EQ(withInternationalSurcharge(QString()), QString()) << "an unpriced row gets no surcharge";
}

class ExamPriceOnTheCatalogue : public DemoStationTest {};

TEST_F(ExamPriceOnTheCatalogue, TheCataloguePriceOfTheRoomClass)
{
    // The laboratory price of room class B is 400. An unknown code or an unknown room class gives
    // an empty text below, so the row stays unpriced.
    EXPECT_EQ(priceExam(QStringLiteral("LB"), QStringLiteral("B"), QStringLiteral("CBC"), QStringLiteral("400101")), QStringLiteral(" 400"));
    EXPECT_EQ(priceExam(QStringLiteral("XR"), QStringLiteral("A"), QStringLiteral("NONE"), QStringLiteral("400101")), QString());
    EXPECT_EQ(priceExam(QStringLiteral("LB"), QStringLiteral("Z"), QStringLiteral("CBC"), QStringLiteral("400101")), QString());
}

}   // namespace
