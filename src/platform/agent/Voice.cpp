#include "platform/agent/Voice.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef DR_HAVE_SPEECH
#include <QTextToSpeech>
#endif

namespace agent {

namespace {

Voice *g_installed = nullptr;

#ifdef DR_HAVE_SPEECH
// One engine for the program, made at the first word and gone with the application.
QTextToSpeech *engine(bool make)
{
    static QPointer<QTextToSpeech> speech;
    if (!speech && make && qApp && !QTextToSpeech::availableEngines().isEmpty())
        speech = new QTextToSpeech(qApp);
    return speech.data();
}
#endif

} // namespace

bool Voice::available() const
{
#ifdef DR_HAVE_SPEECH
    return !QTextToSpeech::availableEngines().isEmpty();
#else
    return false;
#endif
}

void Voice::say(const QString &text)
{
#ifdef DR_HAVE_SPEECH
    // An engine without a sound device reports an error and stays silent;
    // the balloon still shows the words.
    if (QTextToSpeech *speech = engine(true))
        speech->say(text);
#else
    Q_UNUSED(text);
#endif
}

void Voice::stop()
{
#ifdef DR_HAVE_SPEECH
    if (QTextToSpeech *speech = engine(false))
        speech->stop();
#endif
}

Voice &voice()
{
    static Voice engineVoice;
    return g_installed ? *g_installed : engineVoice;
}

void installVoice(Voice *replacement)
{
    g_installed = replacement;
}

} // namespace agent
