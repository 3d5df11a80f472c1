/*
 * Checks CryptText() against fixed cipher texts in both directions, then by round trips, and last
 * for its mode argument. Mode "E" enciphers and "D" deciphers with the same key. In the fixed
 * cases the result starts with one leading byte and adds two characters for each letter, so "A"
 * gives four characters and an empty text two.
 */
#include "platform/core/modEncryption.h"

#include <gtest/gtest.h>

namespace {
const QString Key = ValidationCipherKey;
}

TEST(CryptText, EnciphersAsTheSharedDatabasesHoldTheCodes)
{
    struct Case { const char *plain; const char *enciphered; };
    const Case cases[] = {
        {"admin", "5BED 735D06B"},   // a byte below 16 is a blank and one digit
        {"1234", "5BDD453923"},
        {"A", "5BCD"},
        {"", "5B"},
        {"nurse1", "5B985B8C4EE750"},
        // Longer than the key: the key starts again at its first letter.
        {"zzzzzzzzzzzzzzzz", "5B84AB67AF7EB160975D8542F92CF727E0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CryptText(QStringLiteral("E"), Key, QLatin1String(c.plain)), QLatin1String(c.enciphered)) << c.plain;
        EXPECT_EQ(CryptText(QStringLiteral("D"), Key, QLatin1String(c.enciphered)), QLatin1String(c.plain)) << c.plain;
    }
}

TEST(CryptText, DeciphersWhatItEnciphersForAnyKeyAndText)
{
    // The texts include a letter beyond ASCII, a control character and a run of 40 letters; the
    // key "K" repeats at every letter.
    const QString texts[] = {QStringLiteral("N001"), QStringLiteral("p@ss word!"), QStringLiteral("~~~~"),
                             QString::fromLatin1("ma\xf1ana"), QString(QChar(1)) + QStringLiteral("x"),
                             QString(40, QLatin1Char('z'))};
    const QString keys[] = {Key, QStringLiteral("K"), QStringLiteral("anotherkey")};
    for (const QString &key : keys)
        for (const QString &text : texts)
            EXPECT_EQ(CryptText(QStringLiteral("D"), key, CryptText(QStringLiteral("E"), key, text)), text)
                << text.toStdString() << " / " << key.toStdString();
}

TEST(CryptText, OnlyTheUpperCaseModesWork)
{
    // Any other mode gives an empty text and not the input, so a wrong mode cannot pass for a
    // result.
    for (const char *mode : {"e", "d", "", "X", "ED"})
        EXPECT_EQ(CryptText(QLatin1String(mode), Key, QStringLiteral("admin")), QString()) << mode;
}
