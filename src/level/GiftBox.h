#pragma once

#include <functional>
#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "level/GiftType.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

namespace tovarra {

// A gift box in a level: a hero who touches it opens the special-gift screen, which decides what
// becomes of the box. The screen sits above the level and fills in the hook from start-up.
class GiftBox : public eng::Component {
    TOVARRA_COMPONENT(GiftBox)
public:
    struct Hooks {
        std::function<void(eng::GameObject& box, GiftType type)> open;
    };
    static Hooks& hooks();

    void Reflect(eng::Archive& archive) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    std::string collectSFX = "unlock";
    GiftType type = GiftType::Coin;
};

}  // namespace tovarra
