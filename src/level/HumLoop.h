#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class AudioSource;
}

namespace tovarra {

// Keeps a machine's looping hum (a fan, a portal, a lift) in step with the sound switch: the
// hum falls silent the moment sound is switched off mid-level and starts again when it comes
// back on, instead of playing on, or staying off for the rest of the level.
class HumLoop : public eng::Component {
    TOVARRA_COMPONENT(HumLoop)
public:
    void Reflect(eng::Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the hum should sound now; the machine says when it runs.
    void SetRunning(bool running);
    bool isRunning() const { return running; }

    eng::Handle<eng::AudioSource> hum;  // empty: the AudioSource on this object
    bool running = true;

private:
    eng::AudioSource* Source() const;
    void Apply(bool soundOn) const;

    int listener_ = 0;
};

}  // namespace tovarra
