#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

class PlayerController;

// A key lying in the level, on an object tagged "Key". Only the hero with the same id takes it;
// the hero then flies it to the HUD.
class Key : public eng::Component {
    TOVARRA_COMPONENT(Key)
public:
    void Reflect(eng::Archive& archive) override;

    // Taken by `hero`: the key leaves the level for the rest of the run.
    void OnCollected(PlayerController& hero);

    int id = 0;
    std::string sfx = "key_pick";
};

}  // namespace tovarra
