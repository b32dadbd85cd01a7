#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class ParticleSystem;
}

namespace tovarra {

// An exit door, on an object tagged "Door". The hero carrying the key of the same id enters it
// and counts as done while it stays inside.
class Door : public eng::Component {
    TOVARRA_COMPONENT(Door)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // The hero with the matching key came in; a second call while open is ignored.
    void OnActivated(eng::GameObject& hero);
    // That hero left again. A finished level leaves its doors open.
    void OnReleased(eng::GameObject& hero);
    // The celebration sparkle while the hero wins in this door.
    void PlayPS();

    int id = 0;
    std::string doorOpenSFX = "door_open";
    std::string doorCloseSFX = "door_close";
    eng::Handle<eng::ParticleSystem> ps;
    bool isTriggered = false;

private:
    void PlaySFX(const std::string& clip) const;
};

}  // namespace tovarra
