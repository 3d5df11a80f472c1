#pragma once

#include <QString>

namespace agent {

// What the announcing character speaks with: the speech engine, where one
// is installed (Qt's text-to-speech with an engine plugin such as Flite).
// A test installs its own voice to hear what would be said.
class Voice {
public:
    virtual ~Voice() = default;
    // An engine is installed to speak with.
    virtual bool available() const;
    virtual void say(const QString &text);
    virtual void stop();
};

// The voice in use: the engine unless a test installed another.
Voice &voice();
// Installs `replacement` (not owned); nullptr puts the engine back.
void installVoice(Voice *replacement);

} // namespace agent
