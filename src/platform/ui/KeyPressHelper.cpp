/*
 * Capitalizes key codes in place and tests for ASCII digits.
 */
#include "platform/ui/KeyPressHelper.h"

#include <QChar>

namespace ui {

int KeyPressHelper::AllUppers(int &keyAscii)
{
    // A code above 0xFFFF would be truncated by the char16_t cast.
    if (keyAscii > 0 && keyAscii <= 0xFFFF) {
        const QChar ch{char16_t(keyAscii)};
        if (ch.isLower())
            keyAscii = ch.toUpper().unicode();
    }
    return keyAscii;
}

bool KeyPressHelper::IsNumber(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

} // namespace ui
