#pragma once

// What a save refused because another workstation changed the record kept
// within the nurse's reach: its message names her entries under the refusal,
// and the clipboard holds them (platform/ui/KeptEntries.h).

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace testsupport {

// The refusal with her entries under it, one line each ("Anesthesia Type: SPINAL").
inline QString refusalKeeping(const QString &refusal, const QStringList &entries)
{
    return refusal + QStringLiteral("\n\nWhat you typed, copied to the clipboard:\n") + entries.join(QLatin1Char('\n'));
}

// A message as the refusal it begins with and the entries listed under it.
struct RefusalShown {
    QString refusal;
    QStringList entries;
};

inline RefusalShown refusalShown(const QString &message)
{
    const QString heading = QStringLiteral("\n\nWhat you typed, copied to the clipboard:\n");
    const qsizetype at = message.indexOf(heading);
    if (at < 0)
        return {message, {}};
    return {message.left(at), message.mid(at + heading.size()).split(QLatin1Char('\n'))};
}

inline QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

inline void emptyClipboard()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace testsupport
