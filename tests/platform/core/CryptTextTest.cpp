#include "platform/core/modEncryption.h"

#include <gtest/gtest.h>

namespace {
const QString Key = ValidationCipherKey;
}

TEST(CryptText, EnciphersAsTheSharedDatabasesHoldTheCodes)
{
    struct Case { QString plain; const char *enciphered; QString deciphered; };
    const Case cases[] = {
        {QStringLiteral("admin"), "5BED 735D06B", {}},   // a byte below 16 is a blank and one digit
        {QStringLiteral("1234"), "5BDD453923", {}},
        {QStringLiteral("A"), "5BCD", {}},
        {QString(), "5B", {}},
        {QStringLiteral("nurse1"), "5B985B8C4EE750", {}},
        // Longer than the key: the key starts again at its first letter.
        {QStringLiteral("zzzzzzzzzzzzzzzz"), "5B84AB67AF7EB160975D8542F92CF727E0", {}},
        // Characters go by their byte in the workstations' code page:
        // the euro sign is 0x80, the OE ligature 0x8C, n-tilde 0xF1 ...
        {QStringLiteral("\u20AC"), "5B8A", {}},
        {QStringLiteral("\u0152"), "5BB6", {}},
        {QStringLiteral("\u00F1"), "5B1C", {}},
        // ... and a character the code page lacks is typed as "?".
        {QStringLiteral("\u4F60"), "5BCB", QStringLiteral("?")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CryptText(QStringLiteral("E"), Key, c.plain), QLatin1String(c.enciphered)) << c.plain.toStdString();
        EXPECT_EQ(CryptText(QStringLiteral("D"), Key, QLatin1String(c.enciphered)),
                  c.deciphered.isNull() ? c.plain : c.deciphered)
            << c.plain.toStdString();
    }
}

TEST(CryptText, DeciphersWhatItEnciphersForAnyKeyAndText)
{
    const QString texts[] = {QStringLiteral("N001"), QStringLiteral("p@ss word!"), QStringLiteral("~~~~"),
                             QString::fromLatin1("ma\xf1" "ana"), QString(QChar(1)) + QStringLiteral("x"),
                             QStringLiteral("\u20AC5 \u2018ok\u2019 \u0081"),
                             QString(40, QLatin1Char('z'))};
    const QString keys[] = {Key, QStringLiteral("K"), QStringLiteral("anotherkey")};
    for (const QString &key : keys)
        for (const QString &text : texts)
            EXPECT_EQ(CryptText(QStringLiteral("D"), key, CryptText(QStringLiteral("E"), key, text)), text)
                << text.toStdString() << " / " << key.toStdString();
}

TEST(CryptText, OnlyTheUpperCaseModesWork)
{
    for (const char *mode : {"e", "d", "", "X", "ED"})
        EXPECT_EQ(CryptText(QLatin1String(mode), Key, QStringLiteral("admin")), QString()) << mode;
}
