// Exact decimals: the cells' reading and writing and the money arithmetic.

#include "services/charging/Decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>

using charging::Decimal;

namespace {

// Operands are built from text with the lenient reader, so 0.1 enters a sum as exactly 0.1 and not
// as the nearest binary double.
Decimal d(const char *text)
{
    return Decimal::leading(QString::fromLatin1(text));
}

} // namespace

TEST(Decimal, ACellIsReadAsTheNumberItsTextBeginsWith)
{
    // Reading stops at the first character that cannot continue the number: the comma ends "1,500"
    // at 1 and the slash ends "1/2" at 1. Blanks are skipped even between digits, so "1 2" gives
    // 12, an exponent mark without digits is dropped, and text with no number at its start gives
    // 0.
    const struct { const char *text; const char *number; } cases[] = {
        {"1250", "1250"},   {" 12.5 ", "12.5"}, {"12AB", "12"},   {"0123", "123"}, {"1,500", "1"},
        {"ABC", "0"},       {"", "0"},          {"-3.25", "-3.25"}, {"1 2", "12"},  {".5", "0.5"},
        {"1e3", "1000"},    {"2.5e-1", "0.25"}, {"7e", "7"},      {"1/2", "1"},    {"99.999", "99.999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(d(c.text).toText(), QString::fromLatin1(c.number)) << c.text;
}

TEST(Decimal, OnlyAWholeNumberParsesStrictly)
{
    // The strict reader returns an optional. Blanks around the number are accepted, but "12AB",
    // which the lenient reader takes as 12, gives no value.
    EXPECT_EQ(Decimal::parse(QStringLiteral(" 1430 "))->toText(), QStringLiteral("1430"));
    EXPECT_FALSE(Decimal::parse(QString()));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("12AB")));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("abc")));
}

TEST(Decimal, ArithmeticIsExactAndTheWrittenTextKeepsFifteenDigits)
{
    EXPECT_EQ((d("1300") * d("1.1")).toText(), QStringLiteral("1430"));
    EXPECT_EQ((d("0.1") + d("0.2")).toText(), QStringLiteral("0.3"));
    EXPECT_EQ((d("3") * d("33.333")).toText(), QStringLiteral("99.999"));
    EXPECT_EQ((d("1000") * (Decimal(1) + d("0.3"))).toText(), QStringLiteral("1300"));
    EXPECT_EQ((d("150") + d("1250")).toText(), QStringLiteral("1400"));
    EXPECT_EQ((d("100") / d("3")).toText(), QStringLiteral("33.3333333333333"));
    // The last of the fifteen digits is rounded, not cut, so it becomes 7.
    EXPECT_EQ((d("200") / d("3")).toText(), QStringLiteral("66.6666666666667"));
    EXPECT_EQ((d("2") / d("3") * d("3")).toText(), QStringLiteral("2"));
    EXPECT_EQ((d("200") * (d("150") / d("100"))).toText(), QStringLiteral("300"));
    EXPECT_EQ((d("5") - d("7.5")).toText(), QStringLiteral("-2.5"));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toText(), QStringLiteral("0.3"));
    // A default Decimal is zero, and a zero divisor throws instead of giving a result.
    EXPECT_THROW(d("1") / Decimal(), std::domain_error);
}

TEST(Decimal, RoundingToTwoPlacesGoesHalfAwayFromZero)
{
    EXPECT_EQ(d("99.999").rounded(2).toText(), QStringLiteral("100"));
    EXPECT_EQ(d("2.345").rounded(2).toText(), QStringLiteral("2.35"));
    EXPECT_EQ(d("-2.345").rounded(2).toText(), QStringLiteral("-2.35"));
    EXPECT_EQ(d("2.344").rounded(2).toText(), QStringLiteral("2.34"));
    EXPECT_TRUE(d("99.99") < d("99.999").rounded(2));
}
