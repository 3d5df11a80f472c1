#pragma once

#include <QString>

namespace prompts {

// A question about one line with the line's item under it, so that the
// nurse sees what goes before she answers.
inline QString naming(const QString &question, const QString &item)
{
    const QString shown = item.trimmed();
    return shown.isEmpty() ? question : question + QLatin1Char('\n') + shown;
}

} // namespace prompts
