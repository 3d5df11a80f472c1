#include "modEncryption.h"

namespace {

constexpr int InitialSeed = 91;   // written first, as "5B"

// Two upper-case hex characters, a blank before a single digit.
QString hexPair(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

int keyCode(const QString &key, int index)
{
    return key.at(index % key.size()).toLatin1() & 0xFF;
}

QString encipher(const QString &key, const QString &text)
{
    QString result = hexPair(InitialSeed);
    int seed = InitialSeed;
    for (int i = 0; i < text.size(); ++i) {
        int value = ((text.at(i).toLatin1() & 0xFF) + seed) % 255;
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
        result += QChar::fromLatin1(char(code & 0xFF));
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
