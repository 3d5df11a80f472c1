#include "platform/core/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

void pinLocalTimeZone()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsSet("TZ")) {
        // The zone the system uses when TZ is unset; Qt reads this value as
        // the system's zone too.
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
        tzset();
    }
#endif
}
