#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace eng {
class Collider2D;
}

namespace tovarra {

// A coin lying in a level (placed by hand or by the spawner's markers). A hero who touches it
// counts it into the run's earnings, which a first completion multiplies by 100; the burst
// shows what the coin will be worth, 100 on a first play and 1 on a replay.
class Coin : public eng::Component {
    TOVARRA_COMPONENT(Coin)
public:
    static constexpr int kSparkleEffect = 1;
    static constexpr int kBurstEffect = 3;
    static constexpr int kFirstPlayWorth = 100;
    static constexpr int kReplayWorth = 1;

    void Reflect(eng::Archive& archive) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // One is played at random per pickup.
    std::vector<std::string> sfxs{"coin"};
    // Coins this pickup counts into the run.
    int amount = 1;

private:
    void PlayPickSound();
};

}  // namespace tovarra
