#pragma once

#include <QString>

// The keyed text cipher the hospital's databases store access codes in.
// Both the login and the user-validation dialogs encipher the typed code with
// it, so it must stay byte-for-byte what the shared databases hold.
//
// Mode "E" enciphers, "D" deciphers (exact, case-sensitive); any other mode
// gives the empty text. Characters are taken by their codes in the
// workstations' ANSI code page (Windows-1252).
QString CryptText(const QString &mode, const QString &key, const QString &text);

// The fixed key of the validation dialogs.
inline const QString ValidationCipherKey = QStringLiteral("QUANTILMORBEX");
