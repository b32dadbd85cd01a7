#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

// Where water meets lava: each lava drop a water drop touches cools to grey stone, and a puff
// of steam rises where they met. Listens to the lava pools under this object.
class LavaEvents : public eng::Component {
    TOVARRA_COMPONENT(LavaEvents)
public:
    static constexpr const char* kLiquidTag = "Metaball_liquid";
    static constexpr const char* kLavaTag = "Player";
    // In fever mode a cooled drop crumbles away this soon (seconds).
    static constexpr float kFeverDropSeconds = 0.2f;
    static constexpr int kDefaultSteamPuffs = 4;

    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Two fluid drops touched: `p1` of the liquid, `p2` of the lava.
    void OnCollideLava(eng::GameObject& p1, eng::GameObject& p2);

    bool feverMode = false;
    // Steam puffs; the first is the model, copied into every later slot at start.
    std::vector<eng::Handle<eng::ParticleSystem>> steamP;
    int steamPuffs = kDefaultSteamPuffs;

private:
    void FillSteamSlots();
    void ListenToPools();
    void PuffAt(const eng::GameObject& where);
};

}  // namespace tovarra
