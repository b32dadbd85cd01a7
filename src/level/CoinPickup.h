#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace eng {
class Collider2D;
}

namespace tovarra {

// A coin lying in a level: a hero who touches it picks it up, and it goes back to its pool
// hidden. Counting it into the run's earnings belongs to the wallet.
class CoinPickup : public eng::Component {
    TOVARRA_COMPONENT(CoinPickup)
public:
    static constexpr int kSparkleEffect = 1;

    void Reflect(eng::Archive& archive) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    std::string pickSFX = "coin";
};

}  // namespace tovarra
