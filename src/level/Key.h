#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "hero/IHeroKey.h"

namespace tovarra {

class PlayerController;

// A key lying in the level, on an object tagged "Key". Only the hero with the same id takes it;
// the hero then flies it to the HUD. Its picture bobs gently above the spot so it reads as
// something to pick up; the trigger stays put.
class Key : public eng::Component, public IHeroKey {
    TOVARRA_COMPONENT(Key)
public:
    static constexpr float kFloatAmplitudeUnits = 0.08f;
    static constexpr float kFloatPeriodSeconds = 1.6f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;

    // The picture's height above its rest position `seconds` into the level.
    static float FloatOffset(double seconds);

    int KeyId() const override { return id; }
    // Taken by `hero`: the key leaves the level for the rest of the run.
    void OnCollected(PlayerController& hero) override;

    int id = 0;
    std::string sfx = "key_pick";
    // The floating picture, a child of the key.
    eng::Handle<eng::GameObject> look;
};

}  // namespace tovarra
