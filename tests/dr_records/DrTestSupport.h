#pragma once

// Shared set-up of the delivery-room record tests.

#include "dr_records/DrCommon.h"
#include "services/ProgramState.h"
#include "support/TestSupport.h"

#include <QString>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace drtest {

// Makes the user-validation step pass as `userCode` (an empty code refuses)
// and counts how often it was asked.
struct ValidationScript {
    QString userCode = QStringLiteral("N001");
    int asked = 0;

    void install()
    {
        dr_records::userValidationDialog() = [this](int) {
            ++asked;
            validation().ValidatedUserCode = userCode;
        };
    }
    ~ValidationScript() { dr_records::userValidationDialog() = nullptr; }
};

} // namespace drtest
