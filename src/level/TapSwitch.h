#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "level/ColorType.h"
#include "level/IChannelOwner.h"
#include "level/IOnTriggered.h"

namespace tovarra {

// A switch the player works with a finger instead of a hero: each time the world button on its
// object fires (a tap, or the release of a held one) it turns its channel's mechanisms on, and
// the next time off again. Its lamp shows which way it stands.
class TapSwitch : public eng::Component, public IChannelOwner {
    TOVARRA_COMPONENT(TapSwitch)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    ColorType Channel() const override { return type; }

    void Toggle();
    bool isOn() const { return isOn_; }

    ColorType type = ColorType::Red;
    // Shown while the switch is on.
    eng::Handle<eng::GameObject> onLamp;
    std::string tapSFX = "world_tap";

private:
    eng::Event<>* ButtonEvent() const;

    std::vector<eng::Handle<IOnTriggered>> listeners_;
    bool isOn_ = false;
};

}  // namespace tovarra
