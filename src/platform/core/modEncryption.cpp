#include "modEncryption.h"

namespace {

constexpr int InitialSeed = 91;   // written first, as "5B"

// The workstations' ANSI code page (Windows-1252): bytes 0x80 to 0x9F hold
// typographic characters where Latin-1 has control codes. 0 marks the five
// bytes the code page leaves undefined (they stand for themselves).
constexpr char16_t AnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte a character is typed as; "?" for one the code page lacks.
int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (AnsiHigh[i] == u || (AnsiHigh[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    }
    return '?';
}

QChar ansiChar(int code)
{
    if (code >= 0x80 && code < 0xA0 && AnsiHigh[code - 0x80] != 0)
        return QChar(AnsiHigh[code - 0x80]);
    return QChar(char16_t(code));
}

// Two upper-case hex characters, a blank before a single digit.
QString hexPair(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

int keyCode(const QString &key, int index)
{
    return ansiCode(key.at(index % key.size()));
}

QString encipher(const QString &key, const QString &text)
{
    QString result = hexPair(InitialSeed);
    int seed = InitialSeed;
    for (int i = 0; i < text.size(); ++i) {
        int value = (ansiCode(text.at(i)) + seed) % 255;
        value ^= keyCode(key, i);
        result += hexPair(value);
        seed = value;
    }
    return result;
}

QString decipher(const QString &key, const QString &text)
{
    bool ok = false;
    int seed = text.left(2).trimmed().toInt(&ok, 16);
    if (!ok)
        return {};
    QString result;
    for (int pos = 2, i = 0; pos + 1 < text.size() + 1 && pos < text.size(); pos += 2, ++i) {
        const int pairValue = text.mid(pos, 2).trimmed().toInt(&ok, 16);
        if (!ok)
            return result;
        const int value = pairValue ^ keyCode(key, i);
        const int code = value <= seed ? value + 255 - seed : value - seed;
        result += ansiChar(code & 0xFF);
        seed = pairValue;
    }
    return result;
}

} // namespace

QString CryptText(const QString &mode, const QString &key, const QString &text)
{
    if (key.isEmpty())
        return {};
    if (mode == QLatin1String("E"))
        return encipher(key, text);
    if (mode == QLatin1String("D"))
        return decipher(key, text);
    return {};
}
